// Draws a figure on a metafile canvas and saves the result.
#include "export/figure_metafile.h"

#include "drawing/figures.h"
#include "text/file_io.h"

namespace fidu::exporter {

namespace {

std::string Record(const core::TFiduProracun* calc, const report::TFigureId& figure, int width,
                   int height, const TextMeasure& measure) {
    TEmfCanvas canvas(width, height, measure);
    drawing::PaintFigure(canvas, drawing::TPravokutnik{0, 0, width, height}, calc, figure);
    return canvas.Finish();
}

}  // namespace

std::string FigureMetafile(const core::TFiduProracun& calc, const report::TFigureId& figure,
                           int width, int height, const TextMeasure& measure) {
    return Record(&calc, figure, width, height, measure);
}

std::string BlankFigureMetafile(int width, int height, const TextMeasure& measure) {
    // Without a calculation the dispatcher only clears the rectangle, whatever the figure.
    return Record(nullptr, report::PlanFigure(), width, height, measure);
}

void SaveFigureMetafile(const std::filesystem::path& path, const core::TFiduProracun& calc,
                        const report::TFigureId& figure, int width, int height,
                        const TextMeasure& measure) {
    text::WriteFileAtomic(path, FigureMetafile(calc, figure, width, height, measure));
}

}  // namespace fidu::exporter
