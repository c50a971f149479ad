// What every figure shares: the world-to-pixel view, lines, arrows, dimension lines, filled
// shapes in world coordinates, markup text on the canvas and the figure title.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "drawing/canvas.h"

namespace fidu::drawing {

// The mapping of one figure: a world window in metres fitted into a pixel rectangle.
struct TView {
    double XMin = 0, YMin = 0, XMax = 1, YMax = 1;
    double Scale = 1;    // pixels per metre, both axes
    int OX = 0, OY = 0;  // pixel position of (XMin, YMin)
    TPravokutnik Bounds;
};

void FitView(TView& v, const TPravokutnik& r, int margin, double xmin, double ymin, double xmax,
             double ymax);
// Pixel coordinates of a world point, the nearest whole pixel (an exact half to the even
// neighbour); inline, as every figure maps thousands of points.
inline int SX(const TView& v, double x) {
    return v.OX + static_cast<int>(std::nearbyint((x - v.XMin) * v.Scale));
}
inline int SY(const TView& v, double y) {
    return v.OY - static_cast<int>(std::nearbyint((y - v.YMin) * v.Scale));
}
// A length in metres as whole centimetres (0.16 -> "16").
std::string CmText(double x);

// Markup drawn on the canvas: symbols as their characters, "_" and "^" dropped.
std::string MarkupToCanvasText(const std::string& text);
void DrawMarkupText(TCanvas& c, int x, int y, const std::string& text);
int MarkupTextWidth(TCanvas& c, const std::string& text);

void DrawLine(TCanvas& c, int x1, int y1, int x2, int y2);
void DrawArrow(TCanvas& c, int x1, int y1, int x2, int y2, int size);
void DrawDimH(TCanvas& c, const TView& v, int offset, double x1, double x2, double y,
              const std::string& text);
void DrawDimV(TCanvas& c, const TView& v, int offset, double y1, double y2, double x,
              const std::string& text);
void FillRectW(TCanvas& c, const TView& v, TBoja colour, double x1, double y1, double x2,
               double y2);
// Corners as one flat array x0, y0, x1, y1, ...
void FillPolyW(TCanvas& c, const TView& v, const std::vector<double>& points, TBoja colour);
void DrawTitle(TCanvas& c, const TPravokutnik& r, const std::string& text);

}  // namespace fidu::drawing
