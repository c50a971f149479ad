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

// Draws in pixels of the figure through the context's current transformation, which the
// caller sets to map the figure's rectangle onto the page. Text widths come from `measure`
// (the files' measure, so labels are placed as in the metafiles), the glyphs from `fonts`.
class TCairoCanvas : public drawing::TCanvas {
  public:
    TCairoCanvas(cairo_t* cr, TPdfFonts& fonts, TextMeasure measure);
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
    template <typename MakePath>
    void FillAndStroke(MakePath path);
    void Stroke();
    void HatchClip();

    cairo_t* cr_;
    TPdfFonts& fonts_;
    TextMeasure measure_;
};

// Well-formed UTF-8 of a text: each malformed byte becomes U+FFFD (cairo refuses the whole
// text otherwise and stops drawing).
std::string CleanUtf8(const std::string& utf8);

}  // namespace fidu::exporter
