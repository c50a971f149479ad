// The figure cache.
#include "export/figure_cache.h"

#include "drawing/figures.h"

namespace fidu::exporter {

void TFigureCache::Paint(drawing::TCanvas& c, int width, int height,
                         const core::TFiduProracun* calc, const report::TFigureId& figure) {
    // The key records only whether a calculation is given, not which one, so a cache used with a
    // second calculation would replay the first one's figures. Sizes must match exactly; a new
    // width or height draws afresh.
    const std::array<int, 4> key{report::FigureCode(figure), width, height, calc ? 1 : 0};
    if (const auto it = tapes_.find(key); it != tapes_.end()) {
        it->second.Play(c);
        return;
    }
    drawing::TCanvasTape tape;
    drawing::TTapeCanvas recorder(c, tape);
    drawing::PaintFigure(recorder, drawing::TPravokutnik{0, 0, width, height}, calc, figure);
    tapes_.emplace(key, std::move(tape));
}

}  // namespace fidu::exporter
