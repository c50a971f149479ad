// Drawing primitives in device pixels computed from world coordinates.
#include "drawing/primitives.h"

#include <algorithm>
#include <cmath>

#include "report/markup.h"
#include "report/number_format.h"

namespace fidu::drawing {

namespace {

// Nearest integer, an exact half to the even neighbour.
int Round(double v) {
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

void FitView(TView& v, const TPravokutnik& r, int margin, double xmin, double ymin, double xmax,
             double ymax) {
    v.Bounds = r;
    // A window thinner than 1e-6, or one given in reverse, is widened to one unit, so the
    // divisions below get a positive divisor.
    if (xmax - xmin < 1e-6) xmax = xmin + 1;
    if (ymax - ymin < 1e-6) ymax = ymin + 1;
    v.XMin = xmin;
    v.YMin = ymin;
    v.XMax = xmax;
    v.YMax = ymax;
    // The floor of 10 pixels keeps the scale positive when the margins use up the whole rectangle.
    const double W = std::max(10, r.Width() - 2 * margin);
    const double H = std::max(10, r.Height() - 2 * margin);
    // The smaller ratio serves both axes, so shapes keep their proportions. A 200 x 100 rectangle
    // at the origin with margin 10 and a 4 x 2 window gives min(180 / 4, 80 / 2) = 40, and OX = 10
    // + 10 = 20 centres the 160 pixels used.
    v.Scale = std::min(W / (xmax - xmin), H / (ymax - ymin));
    v.OX = Round((W - (xmax - xmin) * v.Scale) / 2) + margin + r.Left;
    // World y grows upwards and pixel y downwards, so the origin sits at the bottom and SY
    // subtracts from it.
    v.OY = r.Bottom - margin - Round((H - (ymax - ymin) * v.Scale) / 2);
}

std::string CmText(double x) {
    return report::FmtNum(0, x * 100);
}

std::string MarkupToCanvasText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char ch = text[i];
        if (ch == '{') {
            std::size_t close = text.find('}', i + 1);
            // An unclosed brace takes the rest of the text as its name, and the index then lands
            // on the end, which stops the loop.
            if (close == std::string::npos) close = text.size();
            const std::string name = text.substr(i + 1, close - i - 1);
            const report::TMarkupSymbol* s = report::FindMarkupSymbol(name);
            // An unknown name is kept without its braces, so the reader still sees it.
            out += s ? std::string(s->Character) : name;
            i = close < text.size() ? close + 1 : close;
        } else if (ch == '_' || ch == '^') {
            ++i;
        } else {
            out += ch;
            ++i;
        }
    }
    return out;
}

void DrawMarkupText(TCanvas& c, int x, int y, const std::string& text) {
    c.Text(x, y, MarkupToCanvasText(text));
}

int MarkupTextWidth(TCanvas& c, const std::string& text) {
    return c.TextWidth(report::MarkupToPlain(text));
}

void DrawLine(TCanvas& c, int x1, int y1, int x2, int y2) {
    c.Line(x1, y1, x2, y2);
}

void DrawArrow(TCanvas& c, int x1, int y1, int x2, int y2, int size) {
    c.Line(x1, y1, x2, y2);
    const double dx = x2 - x1, dy = y2 - y1;
    const double d = std::hypot(dx, dy);
    // With whole-pixel ends this means both points coincide: there is no direction, and the
    // division below would be by zero.
    if (d < 1) return;
    const double ux = dx / d, uy = dy / d;
    // one path for every arrow head: the canvas takes a vector
    static thread_local std::vector<TTockaPx> head;
    // The tip, then two corners set back by size and 0.4 * size to either side. From (0, 0) to
    // (10, 0) with size 5 they are (10, 0), (5, 2) and (5, -2).
    head = {
        {x2, y2},
        {Round(x2 - size * ux - 0.4 * size * uy), Round(y2 - size * uy + 0.4 * size * ux)},
        {Round(x2 - size * ux + 0.4 * size * uy), Round(y2 - size * uy - 0.4 * size * ux)},
    };
    c.SetBrush(c.PenBoja, StilKista::Pun);
    c.Polygon(head);
}

void DrawDimH(TCanvas& c, const TView& v, int offset, double x1, double x2, double y,
              const std::string& text) {
    // The offset is in pixels, not metres, and a positive one moves the line down.
    const int a = SX(v, x1), b = SX(v, x2), r = SY(v, y) + offset, h = c.FontH / 2;
    c.SetPen(Crna, 1);
    c.Line(a, r, b, r);
    for (int p : {a, b}) {
        c.Line(p - h, r + h, p + h, r - h);
        c.Line(p, r - h, p, r + h);
    }
    const std::string shown = MarkupToCanvasText(text);
    const int w = c.TextWidth(shown), fh = c.FontVisina;
    // A text too wide for its line is left out, while the line and ticks stay. With 40 pixels
    // between the ends and FontH 10, the limit is 80 pixels.
    if (w >= std::abs(b - a) + 4 * c.FontH) return;
    // Above the line, else below it, else beside the middle.
    const int x = (a + b) / 2 - w / 2;
    // Candidate top-left corners of the text. For ends 100 and 200, w = 30 and fh = 12, x is 135
    // and the shifted ones start at 108 and 162.
    c.Label({{x, r - fh - 2},
             {x, r + 3},
             {x - w / 2 - fh, r - fh - 2},
             {x + w / 2 + fh, r - fh - 2},
             {x - w / 2 - fh, r + 3},
             {x + w / 2 + fh, r + 3}},
            {(a + b) / 2, r}, shown);
}

void DrawDimV(TCanvas& c, const TView& v, int offset, double y1, double y2, double x,
              const std::string& text) {
    const int a = SY(v, y1), b = SY(v, y2), cx = SX(v, x) + offset, h = c.FontH / 2;
    c.SetPen(Crna, 1);
    c.Line(cx, a, cx, b);
    for (int p : {a, b}) {
        c.Line(cx - h, p + h, cx + h, p - h);
        c.Line(cx - h, p, cx + h, p);
    }
    const std::string shown = MarkupToCanvasText(text);
    const int w = c.TextWidth(shown), fh = c.FontVisina, y = (a + b) / 2 - fh / 2;
    // Beside the middle of the line, right first, else left; then higher or lower.
    std::vector<TTockaPx> corners;
    // The height is the outer loop, so both sides at one height come before the next height.
    for (const int dy : {0, -fh - 3, fh + 3})
        for (const int x : {cx + 4, cx - 4 - w}) corners.push_back({x, y + dy});
    c.Label(corners, {cx, (a + b) / 2}, shown);
}

void FillRectW(TCanvas& c, const TView& v, TBoja colour, double x1, double y1, double x2,
               double y2) {
    c.SetBrush(colour, StilKista::Pun);
    // The larger world y is the upper edge in pixels. The canvas leaves out the right and bottom
    // edges of the box, so adding 1 brings the last mapped pixel in.
    c.Rectangle(SX(v, std::min(x1, x2)), SY(v, std::max(y1, y2)), SX(v, std::max(x1, x2)) + 1,
                SY(v, std::min(y1, y2)) + 1);
}

void FillPolyW(TCanvas& c, const TView& v, const std::vector<double>& points, TBoja colour) {
    std::vector<TTockaPx> pts;
    // A last number without a partner is ignored: five numbers give two corners.
    for (std::size_t i = 0; i + 1 < points.size(); i += 2)
        pts.push_back({SX(v, points[i]), SY(v, points[i + 1])});
    c.SetBrush(colour, StilKista::Pun);
    c.Polygon(pts);
}

void DrawTitle(TCanvas& c, const TPravokutnik& r, const std::string& text) {
    // Only the weight changes for the title; size and colour are passed through, and bold is off
    // afterwards whatever it was before.
    c.SetFont(c.FontVisina, true, c.FontBoja);
    c.FixedText(r.Left + c.FontH, r.Top + c.FontH / 2, MarkupToCanvasText(text));
    c.SetFont(c.FontVisina, false, c.FontBoja);
}

}  // namespace fidu::drawing
