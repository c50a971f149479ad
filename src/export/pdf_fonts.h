// The fonts of the PDF report: Liberation Sans and Serif loaded with FreeType, for measuring in
// points and for the glyphs and font data the PDF writer embeds.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fidu::exporter {

// The Liberation faces, and a face for characters they lack (✔, ✘ of the markup, or whatever a
// roof's name holds): DejaVu Sans where it is installed.
enum class TPdfFont : std::uint8_t { Sans, SansBold, SansItalic, Serif, Fallback };
inline constexpr int BrojPdfFontova = 5;

// Line metrics of a font as fractions of its size.
struct TPdfFontMetrics {
    double Ascent = 0, Descent = 0, LineHeight = 0;  // descent positive, below the baseline
};

// What a PDF font descriptor says of a face, in thousandths of an em.
struct TPdfFontFile {
    std::filesystem::path Path;
    std::string PostScriptName;
    int Glyphs = 0;
    double BBox[4] = {0, 0, 0, 0};
    double ItalicAngle = 0, Ascent = 0, Descent = 0, CapHeight = 0;
    bool Serif = false, Italic = false, FixedPitch = false;
};

class TPdfFonts {
  public:
    // The Liberation files from the first of `folders` holding them all, else from fontconfig.
    // Throws std::runtime_error with a Croatian message when a font is missing or unreadable.
    explicit TPdfFonts(const std::vector<std::filesystem::path>& folders);
    // The same with Debian's folders of the fonts-liberation packages.
    TPdfFonts();
    ~TPdfFonts();
    TPdfFonts(const TPdfFonts&) = delete;
    TPdfFonts& operator=(const TPdfFonts&) = delete;

    // The width in points of a UTF-8 text at `size` points: unhinted advances, no kerning, as
    // the PDF places the glyphs. Malformed bytes count as U+FFFD.
    double Width(std::string_view utf8, TPdfFont font, double size);
    const TPdfFontMetrics& Metrics(TPdfFont font) const;
    // The face that draws that character in place of `font`: the font itself, else the
    // fallback face when it has the character, else the font (which shows its missing-glyph
    // box). The fallback is loaded at the first character that needs it.
    TPdfFont FaceFor(char32_t cp, TPdfFont font) {
        if (cp < kLowChars) {
            const std::vector<std::uint8_t>& low = lowFaces_[static_cast<std::size_t>(font)];
            if (!low.empty() && low[cp] != kUnknownFace) return static_cast<TPdfFont>(low[cp]);
        }
        return FindFace(cp, font);
    }
    // The glyph that draws a character in that very font (0, the missing glyph, when it has
    // none) and a glyph's unhinted advance in ems.
    std::uint32_t Glyph(TPdfFont font, char32_t cp) {
        if (cp < kLowChars) {
            const std::vector<std::uint32_t>& low = lowGlyphs_[static_cast<std::size_t>(font)];
            if (!low.empty() && low[cp] != kUnknownGlyph) return low[cp];
        }
        return FindGlyph(font, cp);
    }
    double GlyphAdvance(TPdfFont font, std::uint32_t glyph) const;
    // A character's advance in that very font, in ems: Width is the sum of these times size.
    double Advance(char32_t cp, TPdfFont font) {
        if (cp < kLowChars) {
            const std::vector<double>& low = lowAdvances_[static_cast<std::size_t>(font)];
            if (!low.empty() && !std::isnan(low[cp])) return low[cp];
        }
        return FindAdvance(cp, font);
    }
    const TPdfFontFile& File(TPdfFont font) const;

  private:
    // The lookups above when the character is not in their tables yet; the inline parts
    // answer the text's common characters without a call.
    TPdfFont FindFace(char32_t cp, TPdfFont font);
    std::uint32_t FindGlyph(TPdfFont font, char32_t cp);
    double FindAdvance(char32_t cp, TPdfFont font);
    bool Has(TPdfFont font, char32_t cp);
    void LoadFallback();

    struct TFaces;
    std::unique_ptr<TFaces> ft_;
    std::unordered_map<std::uint64_t, double> advances_;
    // Glyph ids of the first 2048 characters (Latin, Greek) in arrays, the rest in a map: the
    // lookup runs for every character the report sets.
    static constexpr char32_t kLowChars = 0x800;
    static constexpr std::uint32_t kUnknownGlyph = 0xFFFFFFFF;
    static constexpr std::uint8_t kUnknownFace = 0xFF;
    std::array<std::vector<std::uint32_t>, BrojPdfFontova> lowGlyphs_;
    std::array<std::vector<double>, BrojPdfFontova> lowAdvances_;  // NaN until needed
    // FaceFor's answers: final once given, as the fallback is loaded before the first answer
    // that needs it.
    std::array<std::vector<std::uint8_t>, BrojPdfFontova> lowFaces_;
    std::unordered_map<std::uint64_t, std::uint32_t> glyphs_;
    bool fallbackTried_ = false;
};

}  // namespace fidu::exporter
