// TDxf: an AutoCAD R12 ASCII DXF drawing built in memory as one text, saved in one step.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fidu::exporter {

// Call order: WriteHeader, any entity and dimension calls, WriteEnd, Save. Coordinates are
// drawing units. Lines are held as UTF-8 and turned into Windows-1250 only by Bytes/Save.
class TDxf {
  public:
    // Height of the dimension texts; the tick half-size is 0.4 of it.
    static constexpr double DimTextHeight = 12.0;

    // Two lines: the code right-aligned in three characters, then the value as it stands.
    void AddGroup(int code, std::string_view value);
    // The value with four decimals and a point; |x| < 1e-9 (and anything that rounds to zero)
    // is written "0.0000" without a sign. Throws std::runtime_error for a non-finite x.
    void AddReal(int code, double x);

    void AddLine(std::string_view layer, double x1, double y1, double x2, double y2);
    // xy holds x0, y0, x1, y1, ...; an odd last value is ignored.
    void AddPolyline(std::string_view layer, const std::vector<double>& xy, bool closed);
    void AddRect(std::string_view layer, double x1, double y1, double x2, double y2);
    // Text in report markup ("{deg}" becomes the DXF degree sign); centred = 1 makes (x, y)
    // the alignment point of a centred text. Angle in degrees.
    void AddText(std::string_view layer, std::string_view text, double x, double y, double height,
                 int centred, double angle);
    // Dimension of x1..x2 measured at height y, dimension line at y + offset (layer "KOTE"),
    // text `textH` high. A length that would print as "0" is not dimensioned; the extension
    // lines start a small gap off the measured points.
    void AddDimH(double x1, double x2, double y, double offset, double textH = DimTextHeight);
    // Dimension of y1..y2 measured at x, dimension line at x + offset (layer "KOTE").
    void AddDimV(double y1, double y2, double x, double offset, double textH = DimTextHeight);

    // HEADER and TABLES sections and the opening of the ENTITIES section.
    void WriteHeader();
    // Closes ENTITIES and ends the file.
    void WriteEnd();

    // The lines without their CR LF (a value holds no line break).
    std::vector<std::string> Lines() const;
    // The file: every line in Windows-1250, each ended with CR LF, no byte-order mark.
    std::string Bytes() const;
    // Bytes written atomically; throws std::runtime_error with a Croatian message on failure.
    void Save(const std::filesystem::path& path) const;

  private:
    void AddCode(int code);
    void AddPolyline(std::string_view layer, const double* xy, std::size_t size, bool closed);
    void AddInt(int code, int value);

    std::string text_;  // every line in UTF-8 with its CR LF
    // Offset and length in text_ of each value that is not plain ASCII: only they need
    // converting to Windows-1250.
    std::vector<std::pair<std::size_t, std::size_t>> nonAscii_;
};

}  // namespace fidu::exporter
