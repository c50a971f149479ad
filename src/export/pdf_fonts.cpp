// Loading the report's fonts once and measuring text in them.
#include "export/pdf_fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_FONT_FORMATS_H

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "text/utf8.h"

namespace fidu::exporter {

namespace {

// A font is named twice: File is looked up in the folders, while Family, Weight and Slant are what
// fontconfig must match when no folder has it.
struct TFontFile {
    const char* File;
    const char* Family;
    int Weight, Slant;
};

constexpr std::size_t kLiberation = 4;  // the faces that must be there
// The order is that of TPdfFont, since the constructor loads entry i into slot i and the lookups
// index by the enum's value: Serif, 3, must stay fourth. The last slot, Fallback, is filled by
// LoadFallback.
constexpr std::array<TFontFile, kLiberation> kFiles{{
    {"LiberationSans-Regular.ttf", "Liberation Sans", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN},
    {"LiberationSans-Bold.ttf", "Liberation Sans", FC_WEIGHT_BOLD, FC_SLANT_ROMAN},
    {"LiberationSans-Italic.ttf", "Liberation Sans", FC_WEIGHT_REGULAR, FC_SLANT_ITALIC},
    {"LiberationSerif-Regular.ttf", "Liberation Serif", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN},
}};
constexpr TFontFile kFallbackFile{"DejaVuSans.ttf", "DejaVu Sans", FC_WEIGHT_REGULAR,
                                  FC_SLANT_ROMAN};

// Being noreturn lets FindFont end with this call instead of a return.
[[noreturn]] void Missing(const char* file) {
    throw std::runtime_error(std::string("Nije pronađen font ") + file +
                             " za PDF izvještaj: instalirajte paket fonts-liberation.");
}

// The error_code overload turns a folder that is absent or cannot be read into false, so the
// search goes on to the next place instead of throwing.
bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// fontconfig substitutes another family for a missing one: only the very family, weight and
// slant count, so the report never silently comes out in another font.
std::optional<std::filesystem::path> FontconfigFile(const TFontFile& f) {
    // This configuration belongs to the function, which destroys it at the end on every path past
    // the null check.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    std::optional<std::filesystem::path> file;
    if (FcPattern* pattern = FcPatternCreate()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(f.Family));
        FcPatternAddInteger(pattern, FC_WEIGHT, f.Weight);
        FcPatternAddInteger(pattern, FC_SLANT, f.Slant);
        // FcFontMatch expects both substitutions to have been applied to the pattern first.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcPatternDestroy(pattern);
        FcChar8* family = nullptr;
        FcChar8* path = nullptr;
        int weight = -1, slant = -1;
        // The family and path strings belong to the match, so they are compared and copied into
        // `file` before the match is destroyed.
        if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
            FcPatternGetInteger(match, FC_SLANT, 0, &slant) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            std::string(reinterpret_cast<const char*>(family)) == f.Family && weight == f.Weight &&
            slant == f.Slant)
            file = std::filesystem::path(reinterpret_cast<const char*>(path));
        if (match) FcPatternDestroy(match);
    }
    FcConfigDestroy(config);
    return file;
}

// Each file is searched for on its own, folders in the order given, so the faces may come from
// different folders. Fontconfig is asked only after the last folder, and its configuration is
// loaded anew for each such font.
std::filesystem::path FindFont(const TFontFile& f,
                               const std::vector<std::filesystem::path>& folders) {
    for (const std::filesystem::path& folder : folders)
        if (IsFile(folder / f.File)) return folder / f.File;
    if (std::optional<std::filesystem::path> p = FontconfigFile(f)) return *p;
    Missing(f.File);
}

}  // namespace

// Owns the FreeType library and its faces, which keeps FreeType's types out of the header. The
// three arrays share the index of TPdfFont; a null face marks a slot not loaded, and the lookups
// rely on that.
struct TPdfFonts::TFaces {
    FT_Library library = nullptr;
    std::array<FT_Face, BrojPdfFontova> face{};
    std::array<TPdfFontFile, BrojPdfFontova> files{};
    std::array<TPdfFontMetrics, BrojPdfFontova> metrics{};

    // Loads a face into slot i; throws std::runtime_error naming the file when it cannot.
    void Load(std::size_t i, const std::filesystem::path& path) {
        FT_Face& f = face[i];
        // A face that opens but has no scalable outlines must still be closed. The slot is then
        // set to null, so that the destructor does not free it a second time.
        if (FT_New_Face(library, path.c_str(), 0, &f) != 0 || !FT_IS_SCALABLE(f)) {
            if (f) FT_Done_Face(f);
            f = nullptr;
            throw std::runtime_error("Font za PDF izvještaj nije učitan: " + path.string());
        }
        // The line height Word gives a single-spaced line: the font's ascent, descent and gap.
        const double em = f->units_per_EM;
        TPdfFontMetrics& m = metrics[i];
        // Font units become fractions of an em: with 2048 units to the em, an ascent of 1854 is
        // 0.905. FreeType's descender is negative below the baseline, hence the sign change;
        // usWinDescent below is already positive.
        m.Ascent = f->ascender / em;
        m.Descent = -f->descender / em;
        m.LineHeight = f->height / em;
        if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2))) {
            m.Ascent = os2->usWinAscent / em;
            m.Descent = os2->usWinDescent / em;
        }
        // Keeps a line at least as tall as its parts: ascent 0.9 and descent 0.2 raise a height of
        // 1.05 to 1.1.
        if (m.LineHeight < m.Ascent + m.Descent) m.LineHeight = m.Ascent + m.Descent;
        Describe(i, path);
    }

    // The font descriptor's values; only TrueType outlines can be embedded as they are.
    void Describe(std::size_t i, const std::filesystem::path& path) {
        FT_Face f = face[i];
        const char* format = FT_Get_Font_Format(f);
        const char* ps = FT_Get_Postscript_Name(f);
        if (!format || std::string_view(format) != "TrueType" || !ps) {
            FT_Done_Face(f);
            face[i] = nullptr;
            throw std::runtime_error("Font za PDF izvještaj nije TrueType: " + path.string());
        }
        // Scales to thousandths of an em: at 2048 units, 1434 becomes 700. Descent keeps its
        // negative sign here, unlike the one in the metrics.
        const double k = 1000.0 / f->units_per_EM;
        TPdfFontFile& d = files[i];
        d.Path = path;
        d.PostScriptName = ps;
        d.Glyphs = static_cast<int>(f->num_glyphs);
        d.BBox[0] = f->bbox.xMin * k;
        d.BBox[1] = f->bbox.yMin * k;
        d.BBox[2] = f->bbox.xMax * k;
        d.BBox[3] = f->bbox.yMax * k;
        d.Ascent = f->ascender * k;
        d.Descent = f->descender * k;
        d.CapHeight = d.Ascent;
        // sCapHeight exists only from version 2 of the OS/2 table; without a usable value the
        // ascent set above stays.
        if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
            os2 && os2->version >= 2 && os2->sCapHeight > 0)
            d.CapHeight = os2->sCapHeight * k;
        // The angle is 16.16 fixed point: -786432 / 65536 is -12 degrees.
        if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(f, FT_SFNT_POST)))
            d.ItalicAngle = post->italicAngle / 65536.0;
        d.Italic = (f->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        d.FixedPitch = FT_IS_FIXED_WIDTH(f);
        d.Serif = std::string_view(f->family_name ? f->family_name : "").find("Serif") !=
                  std::string_view::npos;
    }

    // Faces go before the library, because FT_Done_FreeType also frees the faces still open and
    // would leave these pointers dangling.
    ~TFaces() {
        for (FT_Face f : face)
            if (f) FT_Done_Face(f);
        if (library) FT_Done_FreeType(library);
    }
};

TPdfFonts::TPdfFonts()
    : TPdfFonts({"/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/liberation2"}) {
}

TPdfFonts::TPdfFonts(const std::vector<std::filesystem::path>& folders)
    : ft_(std::make_unique<TFaces>()) {
    if (FT_Init_FreeType(&ft_->library) != 0)
        throw std::runtime_error("Biblioteka FreeType za PDF izvještaj nije pokrenuta.");
    // When a font is missing or fails to load, the exception destroys ft_, which closes the faces
    // loaded so far.
    for (std::size_t i = 0; i < kFiles.size(); ++i) ft_->Load(i, FindFont(kFiles[i], folders));
}

// Defined here because unique_ptr needs the complete TFaces to delete it.
TPdfFonts::~TPdfFonts() = default;

// The Fallback slot holds zeros until LoadFallback has filled it; the same goes for File.
const TPdfFontMetrics& TPdfFonts::Metrics(TPdfFont font) const {
    return ft_->metrics[static_cast<std::size_t>(font)];
}

const TPdfFontFile& TPdfFonts::File(TPdfFont font) const {
    return ft_->files[static_cast<std::size_t>(font)];
}

// Nothing is stored while the face is null. FindFace with Fallback as its font asks once before
// the load and once after it, and a stored 0 would hide the glyph the second time. With a face
// loaded, 0 is a real answer and is kept, so the unknown mark is another value.
std::uint32_t TPdfFonts::FindGlyph(TPdfFont font, char32_t cp) {
    FT_Face face = ft_->face[static_cast<std::size_t>(font)];
    if (!face) return 0;  // asked again once the face is loaded
    if (cp < kLowChars) {
        std::vector<std::uint32_t>& low = lowGlyphs_[static_cast<std::size_t>(font)];
        if (low.empty()) low.assign(kLowChars, kUnknownGlyph);
        if (low[cp] == kUnknownGlyph) low[cp] = FT_Get_Char_Index(face, cp);
        return low[cp];
    }
    // The font sits above the 32 bits of the character, so fonts never share a key: Serif with
    // U+2714 is 0x300002714.
    const std::uint64_t key = (std::uint64_t{static_cast<std::uint8_t>(font)} << 32) | cp;
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    const std::uint32_t g = FT_Get_Char_Index(face, cp);
    glyphs_.emplace(key, g);
    return g;
}

// FT_LOAD_NO_SCALE gives the advance in font units, not 16.16: 1139 of 2048 is 0.556 em. A face
// not loaded or a failed query counts as 0.
double TPdfFonts::GlyphAdvance(TPdfFont font, std::uint32_t glyph) const {
    FT_Face face = ft_->face[static_cast<std::size_t>(font)];
    FT_Fixed advance = 0;
    if (!face || FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
    return static_cast<double>(advance) / face->units_per_EM;
}

// A character the font lacks gets the advance of glyph 0, the box drawn in its place. NaN marks an
// empty entry because 0 is a valid advance; it never equals itself, hence isnan.
double TPdfFonts::FindAdvance(char32_t cp, TPdfFont font) {
    if (cp < kLowChars) {
        std::vector<double>& low = lowAdvances_[static_cast<std::size_t>(font)];
        if (low.empty()) low.assign(kLowChars, std::numeric_limits<double>::quiet_NaN());
        if (std::isnan(low[cp])) low[cp] = GlyphAdvance(font, Glyph(font, cp));
        return low[cp];
    }
    const std::uint64_t key = (std::uint64_t{static_cast<std::uint8_t>(font)} << 32) | cp;
    if (const auto it = advances_.find(key); it != advances_.end()) return it->second;
    const double ems = GlyphAdvance(font, Glyph(font, cp));
    advances_.emplace(key, ems);
    return ems;
}

bool TPdfFonts::Has(TPdfFont font, char32_t cp) {
    return Glyph(font, cp) != 0;
}

void TPdfFonts::LoadFallback() {
    // Set before the attempt, so a missing or unreadable fallback is not searched for again at
    // each character the fonts lack.
    fallbackTried_ = true;
    std::optional<std::filesystem::path> path =
        std::filesystem::path("/usr/share/fonts/truetype/dejavu") / kFallbackFile.File;
    if (!IsFile(*path)) path = FontconfigFile(kFallbackFile);
    if (!path) return;  // without it a missing character shows the missing-glyph box
    try {
        // On failure Load leaves the slot null, so Has then answers false for the fallback and
        // FindFace keeps the font asked for.
        ft_->Load(static_cast<std::size_t>(TPdfFont::Fallback), *path);
    } catch (const std::runtime_error&) {
        // An unreadable fallback is as good as none.
    }
}

// The answer is stored only after any fallback load, as FaceFor returns a stored one without
// asking again. Characters from U+0800 up are not stored: they come here each time and rely on the
// glyph map.
TPdfFont TPdfFonts::FindFace(char32_t cp, TPdfFont font) {
    TPdfFont face = font;
    if (!Has(font, cp)) {
        if (!fallbackTried_) LoadFallback();
        if (Has(TPdfFont::Fallback, cp)) face = TPdfFont::Fallback;
    }
    if (cp < kLowChars) {
        std::vector<std::uint8_t>& low = lowFaces_[static_cast<std::size_t>(font)];
        if (low.empty()) low.assign(kLowChars, kUnknownFace);
        low[cp] = static_cast<std::uint8_t>(face);
    }
    return face;
}

// NextCodePoint moves i forward, so the loop has no step of its own. Every character is measured
// in `font` itself, without FaceFor. Two characters of 0.5 em at size 12 give 12 points; an empty
// text gives 0.
double TPdfFonts::Width(std::string_view utf8, TPdfFont font, double size) {
    double ems = 0;
    for (std::size_t i = 0; i < utf8.size();) ems += Advance(text::NextCodePoint(utf8, i), font);
    return ems * size;
}

}  // namespace fidu::exporter
