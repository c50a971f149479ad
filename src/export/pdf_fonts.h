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

enum class TPdfFont : std::uint8_t { Sans, SansBold, SansItalic, Serif };
inline constexpr int BrojPdfFontova = 4;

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
    // Borrowed: valid while this object lives.
    cairo_font_face_t* Face(TPdfFont font) const;

  private:
    double Advance(char32_t cp, TPdfFont font);  // in ems

    struct TFaces;
    std::unique_ptr<TFaces> ft_;
    std::unordered_map<std::uint64_t, double> advances_;
};

}  // namespace fidu::exporter
