// Finding Liberation Sans and measuring text with FreeType.
#include "export/font_measure.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <climits>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "text/utf8.h"

namespace fidu::exporter {

namespace {

constexpr const char* kFamily = "Liberation Sans";
constexpr const char* kRegularFile = "LiberationSans-Regular.ttf";
constexpr const char* kBoldFile = "LiberationSans-Bold.ttf";

[[noreturn]] void Missing() {
    throw std::runtime_error(
        "Nije pronađen font Liberation Sans (obični i podebljani) za mjerenje teksta na "
        "slikama: instalirajte paket fonts-liberation.");
}

// The error_code overload turns a missing folder or an unreadable path into false instead of an
// exception, so the search can go on to the next folder.
bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// fontconfig substitutes another family when the one asked for is missing: only a real
// Liberation Sans of that weight counts, so the widths never silently come from another font.
std::optional<std::filesystem::path> FontconfigFile(FcConfig* config, int weight) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions have to run before FcFontMatch, which expects a completed pattern. The
    // match is a separate pattern with its own FcPatternDestroy, so the request can be released at
    // once.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<std::filesystem::path> file;
    FcChar8* family = nullptr;
    FcChar8* path = nullptr;
    int found = -1;
    // The family and path strings belong to match, so the path is copied into file before match is
    // destroyed. The family comparison is exact, as is the weight: a regular face offered for a
    // bold request gives nullopt.
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetInteger(match, FC_WEIGHT, 0, &found) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        std::string(reinterpret_cast<const char*>(family)) == kFamily && found == weight)
        file = std::filesystem::path(reinterpret_cast<const char*>(path));
    FcPatternDestroy(match);
    return file;
}

std::optional<TFontFiles> FromFontconfig() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    const std::optional<std::filesystem::path> regular = FontconfigFile(config, FC_WEIGHT_REGULAR);
    const std::optional<std::filesystem::path> bold = FontconfigFile(config, FC_WEIGHT_BOLD);
    FcConfigDestroy(config);
    if (!regular || !bold) return std::nullopt;
    return TFontFiles{*regular, *bold};
}

}  // namespace

// Folders are tried in order, and both files must come from the same one: a folder with only the
// regular face is skipped. fontconfig is asked only when no folder has the pair.
TFontFiles FindLiberationSans(const std::vector<std::filesystem::path>& folders) {
    for (const std::filesystem::path& folder : folders) {
        TFontFiles files{folder / kRegularFile, folder / kBoldFile};
        if (IsFile(files.Regular) && IsFile(files.Bold)) return files;
    }
    if (const std::optional<TFontFiles> files = FromFontconfig()) return *files;
    Missing();
}

TFontFiles FindLiberationSans() {
    return FindLiberationSans(
        {"/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/liberation2"});
}

// Owns the FreeType handles. Faces are released before the library they came from, and null
// entries are skipped, so a constructor that throws after opening only the regular face still
// releases what it had.
struct TFontMeasure::TFaces {
    FT_Library library = nullptr;
    FT_Face face[2] = {nullptr, nullptr};  // regular, bold
    int pixels[2] = {0, 0};                // the size each face is set to

    ~TFaces() {
        for (FT_Face f : face)
            if (f) FT_Done_Face(f);
        if (library) FT_Done_FreeType(library);
    }
};

TFontMeasure::TFontMeasure() : TFontMeasure(FindLiberationSans()) {}

TFontMeasure::TFontMeasure(const TFontFiles& files) : ft_(std::make_unique<TFaces>()) {
    if (FT_Init_FreeType(&ft_->library) != 0)
        throw std::runtime_error("Biblioteka FreeType za mjerenje teksta nije pokrenuta.");
    const std::filesystem::path* paths[2] = {&files.Regular, &files.Bold};
    for (int i = 0; i < 2; ++i)
        if (FT_New_Face(ft_->library, paths[i]->c_str(), 0, &ft_->face[i]) != 0 ||
            !FT_IS_SCALABLE(ft_->face[i]))
            throw std::runtime_error("Font za mjerenje teksta nije učitan: " + paths[i]->string());
}

TFontMeasure::~TFontMeasure() = default;

std::int32_t TFontMeasure::Advance(char32_t cp, int heightPx, bool bold) {
    // The fields do not overlap: a code point takes at most 21 bits, a positive height the 31
    // above them, and bold is bit 52. Regular "A" (65) at 16 pixels gives 16 · 2^21 + 65 =
    // 33554497. A negative height would spill into the bold bit, so callers raise it to at least
    // 1.
    const std::uint64_t key = (std::uint64_t{bold} << 52) |
                              (static_cast<std::uint64_t>(heightPx) << 21) |
                              static_cast<std::uint64_t>(cp);
    if (const auto it = advances_.find(key); it != advances_.end()) return it->second;
    const int style = bold ? 1 : 0;
    FT_Face face = ft_->face[style];
    // A face keeps its size between calls, so it is set only on a change. The stored 0 never
    // equals a height of 1 or more, which forces the first setting; the new size is noted only
    // after FreeType accepts it.
    if (ft_->pixels[style] != heightPx) {
        // Sizes beyond 0xFFFF are clamped by FreeType itself.
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(heightPx)) != 0)
            throw std::runtime_error("Veličina fonta za mjerenje teksta nije postavljena.");
        ft_->pixels[style] = heightPx;
    }
    // The unhinted advance in 16.16 pixels; a missing character gets glyph 0, the box.
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face, FT_Get_Char_Index(face, cp), FT_LOAD_NO_HINTING, &advance) != 0)
        advance = 0;
    // Cut to 1/64 pixel as Qt keeps advances, so both measures agree to the pixel.
    const auto a64 = static_cast<std::int32_t>(advance >> 10);
    // A shift by 10 leaves 6 of the 16 fraction bits: 583270 (about 8.9 pixels) becomes 569. A
    // failed lookup is kept too, as 0, and is not tried again.
    advances_.emplace(key, a64);
    return a64;
}

std::int32_t* TFontMeasure::AsciiAdvances(int heightPx, bool bold) {
    // One table per height and weight: 16 pixels bold gives key 33, regular 32. The last table is
    // remembered because texts often share a font, and last_ relies on ascii_ keeping its tables
    // in place as it grows.
    const std::uint64_t kljuc = (static_cast<std::uint64_t>(heightPx) << 1) | std::uint64_t{bold};
    if (kljuc == lastKey_) return last_;
    auto [it, nov] = ascii_.try_emplace(kljuc);
    TAscii& ascii = it->second;
    if (nov) ascii.fill(kNijeUcitan);
    lastKey_ = kljuc;
    last_ = ascii.data();
    return last_;
}

std::int32_t TFontMeasure::NonAsciiAdvance(std::string_view utf8, std::size_t& i, int heightPx,
                                           bool bold) {
    return Advance(text::NextCodePoint(utf8, i), heightPx, bold);
}

int TFontMeasure::operator()(const std::string& utf8, int heightPx, bool bold) {
    return Width(utf8, heightPx, bold);
}

int TFontMeasure::Width(std::string_view utf8, int heightPx, bool bold) {
    heightPx = std::max(heightPx, 1);
    std::int32_t* ascii = AsciiAdvances(heightPx, bold);
    std::int64_t sum = 0;
    // The loop has no step of its own: NextAdvance must move i past the character it measures. The
    // sum stays in 1/64 pixel and is converted once, so rounding does not pile up over a long
    // text.
    for (std::size_t i = 0; i < utf8.size();) sum += NextAdvance(utf8, i, ascii, heightPx, bold);
    return Pixels(sum);
}

void TFontMeasure::PrefixWidths(std::string_view utf8, int heightPx, bool bold,
                                std::vector<int>& widths) {
    widths.clear();
    heightPx = std::max(heightPx, 1);
    std::int32_t* ascii = AsciiAdvances(heightPx, bold);
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        sum += NextAdvance(utf8, i, ascii, heightPx, bold);
        // Each entry converts the running total, not a single character, so the last one equals
        // Width of the whole text. There is one entry per NextAdvance step, not per byte, and
        // empty text leaves the vector empty.
        widths.push_back(Pixels(sum));
    }
}

}  // namespace fidu::exporter
