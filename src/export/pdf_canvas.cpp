// The PDF canvas: GDI's pens, brushes and text rules as PDF paths and glyphs.
#include "export/pdf_canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "export/pdf_fonts.h"
#include "export/pdf_writer.h"
#include "text/utf8.h"

namespace fidu::exporter {

namespace {

constexpr double kHatchStep = 8;  // pixels between the lines of a hatch, as GDI's 8 × 8 pattern

}  // namespace

std::string CleanUtf8(std::string_view utf8) {
    // ASCII without NUL, most of a report, comes out as it went in
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) - 1u < 0x7Fu; };
    if (std::all_of(utf8.begin(), utf8.end(), ascii)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        if (ascii(utf8[i])) {
            out += utf8[i++];
            continue;
        }
        const char32_t cp = text::NextCodePoint(utf8, i);
        text::AppendUtf8(out, cp == 0 ? text::kReplacementCharacter : cp);
    }
    return out;
}

TPdfCanvas::TPdfCanvas(TPdfPisac& pdf, TPdfFonts& fonts, TextMeasure measure, TPdfPlacement at)
    : pdf_(pdf), fonts_(fonts), measure_(std::move(measure)), at_(at) {
    pdf_.Save();
    pdf_.Transform(at_.Scale, at_.X, at_.Y);
}

TPdfCanvas::~TPdfCanvas() {
    Flush();
    pdf_.Restore();
}

void TPdfCanvas::Extend(double x, double y) {
    if (!extents_) return;
    minX_ = std::min(minX_, x);
    minY_ = std::min(minY_, y);
    maxX_ = std::max(maxX_, x);
    maxY_ = std::max(maxY_, y);
}

void TPdfCanvas::MoveTo(double x, double y) {
    Extend(x, y);
    pdf_.MoveTo(x, y);
}

void TPdfCanvas::LineTo(double x, double y) {
    Extend(x, y);
    pdf_.LineTo(x, y);
}

void TPdfCanvas::Path(const std::vector<drawing::TTockaPx>& pts) {
    if (!extents_) {
        pdf_.PolyPath(pts);
        return;
    }
    int minX = pts[0].X, maxX = pts[0].X, minY = pts[0].Y, maxY = pts[0].Y;
    for (const drawing::TTockaPx& t : pts) {
        minX = std::min(minX, t.X);
        maxX = std::max(maxX, t.X);
        minY = std::min(minY, t.Y);
        maxY = std::max(maxY, t.Y);
    }
    Extend(minX, minY);
    Extend(maxX, maxY);
    pdf_.PolyPath(pts);
}

// Solid pens have round ends and joins as GDI's wide pens; dash-dot is the screen's pattern of
// 9 on, 6 off, 3 on, 6 off times the width, with flat ends.
void TPdfCanvas::StrokeStyle(const TPen& pen) {
    const double w = pen.Width;
    pdf_.LineWidth(w);
    if (pen.Style == drawing::StilOlovke::CrtaTocka) {
        pdf_.Dash({9 * w, 6 * w, 3 * w, 6 * w});
        pdf_.Cap(TKrajCrte::Ravan);
        pdf_.Join(TSpojCrta::Siljasti);
    } else {
        pdf_.Dash({});
        pdf_.Cap(pen.Width <= 1 ? TKrajCrte::Kvadratni : TKrajCrte::Obli);
        pdf_.Join(pen.Width <= 1 ? TSpojCrta::Siljasti : TSpojCrta::Obli);
    }
    pdf_.StrokeColour(pen.Colour);
}

void TPdfCanvas::Flush() {
    if (!pending_) return;
    pending_ = false;
    StrokeStyle(pendingPen_);
    pdf_.Stroke();
}

// The diagonal hatch as lines "/" on the brush's 8-pixel grid, clipped to the path: vector
// lines, never a bitmap pattern. The clip lives in a saved state, which must begin before the
// path does.
template <typename MakePath>
void TPdfCanvas::HatchClip(MakePath path) {
    pdf_.Save();
    extents_ = true;
    path();
    extents_ = false;
    pdf_.Clip(true);
    // The grid in pixels of the figure, as GDI aligns it.
    const double px1 = minX_, py1 = minY_, px2 = maxX_, py2 = maxY_;
    const double first = std::floor((px1 + py1) / kHatchStep) * kHatchStep;
    for (double d = first; d <= px2 + py2; d += kHatchStep) {
        MoveTo(d - py2, py2);  // x + y = d
        LineTo(d - py1, py1);
    }
    pdf_.LineWidth(1);
    pdf_.Dash({});
    pdf_.StrokeColour(KistBoja);
    pdf_.Stroke();
    pdf_.Restore();
}

// A solid brush fills and strokes the one path (GDI's ALTERNATE is the even-odd rule).
template <typename MakePath>
void TPdfCanvas::FillAndStroke(MakePath path) {
    Flush();
    constexpr double inf = std::numeric_limits<double>::infinity();
    minX_ = minY_ = inf;
    maxX_ = maxY_ = -inf;
    if (KistStil == drawing::StilKista::KosaSrafura) HatchClip(path);
    path();
    StrokeStyle(Pen());
    if (KistStil == drawing::StilKista::Pun) {
        pdf_.FillColour(KistBoja);
        pdf_.FillStroke(true);
    } else {
        pdf_.Stroke();
    }
}

void TPdfCanvas::Line(int x1, int y1, int x2, int y2) {
    if (pending_ && !(pendingPen_ == Pen())) Flush();
    // Whole pixels: the text MoveTo and LineTo would give, without going through doubles.
    const drawing::TTockaPx pts[] = {{x1, y1}, {x2, y2}};
    pdf_.PolyPath(pts);
    pending_ = true;
    pendingPen_ = Pen();
}

void TPdfCanvas::Polyline(const std::vector<drawing::TTockaPx>& pts) {
    if (pts.size() < 2) return;
    Flush();
    Path(pts);
    StrokeStyle(Pen());
    pdf_.Stroke();
}

void TPdfCanvas::Polygon(const std::vector<drawing::TTockaPx>& pts) {
    if (pts.size() < 2) return;
    FillAndStroke([&] {
        Path(pts);
        pdf_.ClosePath();
    });
}

// Outlines run through the centres of the first and the last pixel inside the box, as on
// the screen.
void TPdfCanvas::Rectangle(int l, int t, int r, int b) {
    if (r <= l || b <= t) return;
    FillAndStroke([&] {
        const double x = l + 0.5, y = t + 0.5;
        const double w = r - l - 1, h = b - t - 1;
        Extend(x, y);
        Extend(x + w, y + h);
        pdf_.Rect(x, y, w, h);
    });
}

void TPdfCanvas::Ellipse(int l, int t, int r, int b) {
    if (r <= l || b <= t) return;
    const double least = 0.01 / at_.Scale;  // a point's hundredth
    const double rx = std::max((r - l - 1) / 2.0, least), ry = std::max((b - t - 1) / 2.0, least);
    const double cx = l + 0.5 + rx, cy = t + 0.5 + ry;
    FillAndStroke([&] {
        Extend(cx - rx, cy - ry);
        Extend(cx + rx, cy + ry);
        pdf_.Ellipse(cx, cy, rx, ry);
    });
}

void TPdfCanvas::FillRect(const drawing::TPravokutnik& r, drawing::TBoja c) {
    if (r.Width() <= 0 || r.Height() <= 0) return;
    Flush();
    pdf_.Rect(r.Left, r.Top, r.Width(), r.Height());
    pdf_.FillColour(c);
    pdf_.Fill(false);
}

// (x, y) is the top-left corner: the baseline lies the font's whole-pixel ascent below it,
// as the screen places it.
void TPdfCanvas::Text(int x, int y, const std::string& utf8) {
    if (utf8.empty()) return;
    Flush();
    const TPdfFont font = FontBold ? TPdfFont::SansBold : TPdfFont::Sans;
    const double ascent = std::round(fonts_.Metrics(font).Ascent * FontVisina);
    pdf_.FillColour(FontBoja);
    pdf_.Text(font, FontVisina, x, y + ascent, CleanUtf8(utf8));
}

int TPdfCanvas::TextWidth(const std::string& utf8) {
    if (measure_) return measure_(utf8, FontVisina, FontBold);
    const TPdfFont font = FontBold ? TPdfFont::SansBold : TPdfFont::Sans;
    return static_cast<int>(std::lround(fonts_.Width(utf8, font, FontVisina)));
}

}  // namespace fidu::exporter
