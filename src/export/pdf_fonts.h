// The fonts of the PDF report: Liberation Sans and Serif loaded with FreeType, as cairo font
// faces for drawing and as advance tables for measuring in points.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _cairo_font_face cairo_font_face_t;

namespace fidu::exporter {

// The Liberation faces, and a face for characters they lack (✔, ✘ of the markup, or whatever a
// roof's name holds): DejaVu Sans where it is installed.
enum class TPdfFont : std::uint8_t { Sans, SansBold, SansItalic, Serif, Fallback };
inline constexpr int BrojPdfFontova = 5;

// Line metrics of a font as fractions of its size.
struct TPdfFontMetrics {
    double Ascent = 0, Descent = 0, LineHeight = 0;  // descent positive, below the baseline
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
    // cairo places the glyphs. Malformed bytes count as U+FFFD.
    double Width(std::string_view utf8, TPdfFont font, double size);
    const TPdfFontMetrics& Metrics(TPdfFont font) const;
    // The face that draws that character in place of `font`: the font itself, else the
    // fallback face when it has the character, else the font (which shows its missing-glyph
    // box). The fallback is loaded at the first character that needs it.
    TPdfFont FaceFor(char32_t cp, TPdfFont font);
    // Borrowed: valid while this object lives.
    cairo_font_face_t* Face(TPdfFont font) const;

  private:
    double Advance(char32_t cp, TPdfFont font);  // in ems
    bool Has(TPdfFont font, char32_t cp) const;
    void LoadFallback();

    struct TFaces;
    std::unique_ptr<TFaces> ft_;
    std::unordered_map<std::uint64_t, double> advances_;
    bool fallbackTried_ = false;
};

}  // namespace fidu::exporter
