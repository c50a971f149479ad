// A drawing canvas over a cairo context: every figure becomes vector paths and real text, as
// the PDF report draws it.
#pragma once

#include <string>
#include <vector>

#include "drawing/canvas.h"
#include "export/emf_canvas.h"

typedef struct _cairo cairo_t;

namespace fidu::exporter {

class TPdfFonts;

// Where a figure lies on the page: its top-left corner and points per pixel.
struct TCairoPlacement {
    double X = 0, Y = 0, Scale = 1;
};

// Draws in pixels of the figure, placed on the page by `at` (the context's own transformation
// stays the identity, so paths go to the file as they are, without a matrix each). Text
// widths come from `measure` (the files' measure, so labels are placed as in the metafiles),
// the glyphs from `fonts`. Consecutive lines of one pen become one path.
class TCairoCanvas : public drawing::TCanvas {
  public:
    TCairoCanvas(cairo_t* cr, TPdfFonts& fonts, TextMeasure measure, TCairoPlacement at);
    ~TCairoCanvas() override;
    TCairoCanvas(const TCairoCanvas&) = delete;
    TCairoCanvas& operator=(const TCairoCanvas&) = delete;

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
    void Path(const std::vector<drawing::TTockaPx>& pts);
    template <typename MakePath>
    void FillAndStroke(MakePath path);
    void Stroke(const TPen& pen);
    void HatchClip();
    // Strokes the lines gathered so far.
    void Flush();

    cairo_t* cr_;
    TPdfFonts& fonts_;
    TextMeasure measure_;
    TCairoPlacement at_;
    bool pending_ = false;
    TPen pendingPen_;
};

// Well-formed UTF-8 of a text: each malformed byte becomes U+FFFD (cairo refuses the whole
// text otherwise and stops drawing).
std::string CleanUtf8(const std::string& utf8);

}  // namespace fidu::exporter
