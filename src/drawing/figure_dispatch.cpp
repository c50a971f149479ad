// The figure dispatcher: one figure id, any rectangle of any canvas.
#include <algorithm>

#include "core/calculation.h"
#include "drawing/figures.h"

namespace fidu::drawing {

void FigureSizes(const TPravokutnik& r, int& fontH, int& penW) {
    const int W = r.Width(), H = r.Height();
    // At least 7 pt when a diagram of 1600 × 900 px (or the plan, 1400 px wide) fills 16 cm of A4.
    fontH = std::max(10, std::min(W, (3 * H) / 2) / 54);
    penW = std::max(1, W / 700);
}

void PaintFigure(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun* calc,
                 const report::TFigureId& figure) {
    c.FillRect(r, Bijela);
    FigureSizes(r, c.FontH, c.PenW);
    c.SetFont(c.FontH, false, Crna);
    c.SetPen(Crna, 1);
    c.SetBrush(Bijela);

    // Nothing to draw before a successful run.
    if (!calc || !calc->Rog()) return;

    using report::TFigureKind;
    const report::TFigureModel model = figure.Model;
    switch (figure.Kind) {
        case TFigureKind::Plan:
            return PaintPlan(c, r, *calc);
        case TFigureKind::Section:
            return PaintSection(c, r, *calc);
        case TFigureKind::StaticSystem:
            return PaintStaticSystem(c, r, *calc, model);
        case TFigureKind::Loads:
            return PaintLoads(c, r, *calc, model, figure.Action);
        case TFigureKind::Moments:
        case TFigureKind::ShearForces:
        case TFigureKind::AxialForces:
            return PaintForces(c, r, *calc, model, figure.Kind);
        case TFigureKind::Reactions:
            return PaintReactions(c, r, *calc, model);
    }
}

}  // namespace fidu::drawing
