// A drawing canvas over the PDF writer: every figure becomes vector paths and real text, as
// the PDF report draws it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drawing/canvas.h"
#include "export/emf_canvas.h"

namespace fidu::exporter {

class TPdfFonts;
class TPdfPisac;

// Where a figure lies on the page: its top-left corner and points per pixel.
struct TPdfPlacement {
    double X = 0, Y = 0, Scale = 1;
};

// Draws in pixels of the figure, placed on the page by `at` (one matrix for the figure, so
// paths go to the file in whole pixels). Text widths come from `measure` (the files' measure, so
// labels are placed as in the metafiles), the glyphs from `fonts`. Consecutive lines of one
// pen become one path.
class TPdfCanvas : public drawing::TCanvas {
  public:
    TPdfCanvas(TPdfPisac& pdf, TPdfFonts& fonts, TextMeasure measure, TPdfPlacement at);
    ~TPdfCanvas() override;
    TPdfCanvas(const TPdfCanvas&) = delete;
    TPdfCanvas& operator=(const TPdfCanvas&) = delete;

    void Line(int x1, int y1, int x2, int y2) override;
    void Polyline(const std::vector<drawing::TTockaPx>& pts) override;
    void Polygon(const std::vector<drawing::TTockaPx>& pts) override;
    void Rectangle(int l, int t, int r, int b) override;
    void Ellipse(int l, int t, int r, int b) override;
    void FillRect(const drawing::TPravokutnik& r, drawing::TBoja c) override;
    void Text(int x, int y, const std::string& utf8) override;
    int TextWidth(const std::string& utf8) override;

  private:
    struct TPen {
        drawing::TBoja Colour;
        int Width = 1;
        drawing::StilOlovke Style = drawing::StilOlovke::Puna;
        bool operator==(const TPen&) const = default;
    };

    TPen Pen() const { return {PenBoja, PenSirina, PenStil}; }
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void Extend(double x, double y);  // the path's extents, in pixels, when they are gathered
    void Path(const std::vector<drawing::TTockaPx>& pts);
    template <typename MakePath>
    void FillAndStroke(MakePath path);
    void StrokeStyle(const TPen& pen);
    template <typename MakePath>
    void HatchClip(MakePath path);
    // Strokes the lines gathered so far.
    void Flush();

    TPdfPisac& pdf_;
    TPdfFonts& fonts_;
    TextMeasure measure_;
    TPdfPlacement at_;
    bool pending_ = false;
    TPen pendingPen_;
    // The extents of the path a hatch clips to, gathered only while extents_ is set.
    bool extents_ = false;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
};

// Well-formed UTF-8 of a text: each malformed byte becomes U+FFFD.
std::string CleanUtf8(std::string_view utf8);

}  // namespace fidu::exporter
