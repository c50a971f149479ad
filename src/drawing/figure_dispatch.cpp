// The figure dispatcher: one code, any rectangle of any canvas.
#include <algorithm>

#include "core/calculation.h"
#include "drawing/figures.h"

namespace fidu::drawing {

int FigureCode(int model, int kind, int sub) {
    return model * 1000 + kind * 100 + sub;
}

void FigureSizes(const TPravokutnik& r, int& fontH, int& penW) {
    const int W = r.Width(), H = r.Height();
    fontH = std::max(10, std::min(W, (3 * H) / 2) / 70);
    penW = std::max(1, W / 700);
}

void PaintFigure(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun* calc, int code) {
    // 1-3. white rectangle, sizes, font
    c.FillRect(r, Bijela);
    FigureSizes(r, c.FontH, c.PenW);
    c.SetFont(c.FontH, false, Crna);
    c.SetPen(Crna, 1);
    c.SetBrush(Bijela);

    // 4. nothing to draw before a successful run
    if (!calc || !calc->Model(1)) return;

    // 5. by code
    if (code == 1) return PaintPlan(c, r, *calc);
    if (code == 2) return PaintSection(c, r, *calc);
    const int model = code / 1000, kind = (code % 1000) / 100, sub = code % 100;
    if (!calc->Model(model)) return;
    switch (kind) {
        case 0:
            return PaintStaticSystem(c, r, *calc, model);
        case 1:
            return PaintLoads(c, r, *calc, model, sub);
        case 2:
        case 3:
        case 4:
            return PaintForces(c, r, *calc, model, kind);
        case 5:
            return PaintReactions(c, r, *calc, model);
        default:
            return;
    }
}

}  // namespace fidu::drawing
