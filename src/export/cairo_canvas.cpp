// The cairo canvas: GDI's pens, brushes and text rules as cairo paths and glyphs.
#include "export/cairo_canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "export/pdf_fonts.h"
#include "text/utf8.h"

namespace fidu::exporter {

namespace {

constexpr double kHatchStep = 8;  // pixels between the lines of a hatch, as GDI's 8 × 8 pattern

void SetColour(cairo_t* cr, drawing::TBoja c) {
    cairo_set_source_rgb(cr, c.R / 255.0, c.G / 255.0, c.B / 255.0);
}

}  // namespace

std::string CleanUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = text::NextCodePoint(utf8, i);
        text::AppendUtf8(out, cp == 0 ? text::kReplacementCharacter : cp);
    }
    return out;
}

TCairoCanvas::TCairoCanvas(cairo_t* cr, TPdfFonts& fonts, TextMeasure measure, TCairoPlacement at)
    : cr_(cr), fonts_(fonts), measure_(std::move(measure)), at_(at) {
    cairo_save(cr_);
}

TCairoCanvas::~TCairoCanvas() {
    Flush();
    cairo_restore(cr_);
}

void TCairoCanvas::MoveTo(double x, double y) {
    cairo_move_to(cr_, at_.X + x * at_.Scale, at_.Y + y * at_.Scale);
}

void TCairoCanvas::LineTo(double x, double y) {
    cairo_line_to(cr_, at_.X + x * at_.Scale, at_.Y + y * at_.Scale);
}

void TCairoCanvas::Path(const std::vector<drawing::TTockaPx>& pts) {
    MoveTo(pts[0].X, pts[0].Y);
    for (std::size_t i = 1; i < pts.size(); ++i) LineTo(pts[i].X, pts[i].Y);
}

// Solid pens have round ends and joins as GDI's wide pens; dash-dot is the screen's pattern of
// 9 on, 6 off, 3 on, 6 off times the width, with flat ends.
void TCairoCanvas::Stroke(const TPen& pen) {
    const double w = pen.Width * at_.Scale;
    cairo_set_line_width(cr_, w);
    if (pen.Style == drawing::StilOlovke::CrtaTocka) {
        const double dashes[] = {9 * w, 6 * w, 3 * w, 6 * w};
        cairo_set_dash(cr_, dashes, 4, 0);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    } else {
        cairo_set_dash(cr_, nullptr, 0, 0);
        cairo_set_line_cap(cr_, pen.Width <= 1 ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr_, pen.Width <= 1 ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
    }
    SetColour(cr_, pen.Colour);
    cairo_stroke(cr_);
}

void TCairoCanvas::Flush() {
    if (!pending_) return;
    pending_ = false;
    Stroke(pendingPen_);
}

// The diagonal hatch as lines "/" on the brush's 8-pixel grid, clipped to the current path
// (which it consumes): vector lines, never a bitmap pattern.
void TCairoCanvas::HatchClip() {
    cairo_save(cr_);
    cairo_clip(cr_);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    // The grid in pixels of the figure, as GDI aligns it.
    const double s = at_.Scale;
    const double px1 = (x1 - at_.X) / s, py1 = (y1 - at_.Y) / s;
    const double px2 = (x2 - at_.X) / s, py2 = (y2 - at_.Y) / s;
    const double first = std::floor((px1 + py1) / kHatchStep) * kHatchStep;
    for (double d = first; d <= px2 + py2; d += kHatchStep) {
        MoveTo(d - py2, py2);  // x + y = d
        LineTo(d - py1, py1);
    }
    cairo_set_line_width(cr_, s);
    cairo_set_dash(cr_, nullptr, 0, 0);
    SetColour(cr_, KistBoja);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

template <typename MakePath>
void TCairoCanvas::FillAndStroke(MakePath path) {
    Flush();
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);  // GDI's ALTERNATE
    if (KistStil == drawing::StilKista::Pun) {
        path();
        SetColour(cr_, KistBoja);
        cairo_fill(cr_);
    } else if (KistStil == drawing::StilKista::KosaSrafura) {
        path();
        HatchClip();
    }
    path();
    Stroke(Pen());
}

void TCairoCanvas::Line(int x1, int y1, int x2, int y2) {
    if (pending_ && !(pendingPen_ == Pen())) Flush();
    MoveTo(x1, y1);
    LineTo(x2, y2);
    pending_ = true;
    pendingPen_ = Pen();
}

void TCairoCanvas::Polyline(const std::vector<drawing::TTockaPx>& pts) {
    if (pts.size() < 2) return;
    Flush();
    Path(pts);
    Stroke(Pen());
}

void TCairoCanvas::Polygon(const std::vector<drawing::TTockaPx>& pts) {
    if (pts.size() < 2) return;
    FillAndStroke([&] {
        Path(pts);
        cairo_close_path(cr_);
    });
}

// Outlines run through the centres of the first and the last pixel inside the box, as on
// the screen.
void TCairoCanvas::Rectangle(int l, int t, int r, int b) {
    if (r <= l || b <= t) return;
    FillAndStroke([&] {
        const double s = at_.Scale;
        cairo_rectangle(cr_, at_.X + (l + 0.5) * s, at_.Y + (t + 0.5) * s, (r - l - 1) * s,
                        (b - t - 1) * s);
    });
}

void TCairoCanvas::Ellipse(int l, int t, int r, int b) {
    if (r <= l || b <= t) return;
    const double s = at_.Scale;
    const double rx = (r - l - 1) / 2.0 * s, ry = (b - t - 1) / 2.0 * s;
    FillAndStroke([&] {
        cairo_save(cr_);
        cairo_translate(cr_, at_.X + (l + 0.5) * s + rx, at_.Y + (t + 0.5) * s + ry);
        cairo_scale(cr_, std::max(rx, 0.01), std::max(ry, 0.01));
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr_);
        cairo_restore(cr_);  // the path stays, in page space; the pen is not scaled
    });
}

void TCairoCanvas::FillRect(const drawing::TPravokutnik& r, drawing::TBoja c) {
    if (r.Width() <= 0 || r.Height() <= 0) return;
    Flush();
    const double s = at_.Scale;
    cairo_rectangle(cr_, at_.X + r.Left * s, at_.Y + r.Top * s, r.Width() * s, r.Height() * s);
    SetColour(cr_, c);
    cairo_fill(cr_);
}

// (x, y) is the top-left corner: the baseline lies the font's whole-pixel ascent below it,
// as the screen places it.
void TCairoCanvas::Text(int x, int y, const std::string& utf8) {
    if (utf8.empty()) return;
    Flush();
    const TPdfFont font = FontBold ? TPdfFont::SansBold : TPdfFont::Sans;
    const double ascent = std::round(fonts_.Metrics(font).Ascent * FontVisina);
    cairo_set_font_face(cr_, fonts_.Face(font));
    cairo_set_font_size(cr_, FontVisina * at_.Scale);
    SetColour(cr_, FontBoja);
    MoveTo(x, y + ascent);
    cairo_show_text(cr_, CleanUtf8(utf8).c_str());
    cairo_new_path(cr_);
}

int TCairoCanvas::TextWidth(const std::string& utf8) {
    if (measure_) return measure_(utf8, FontVisina, FontBold);
    const TPdfFont font = FontBold ? TPdfFont::SansBold : TPdfFont::Sans;
    return static_cast<int>(std::lround(fonts_.Width(utf8, font, FontVisina)));
}

}  // namespace fidu::exporter
