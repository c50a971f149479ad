// Draws a figure on a metafile canvas and saves the result.
#include "export/figure_metafile.h"

#include "drawing/figures.h"
#include "text/file_io.h"

namespace fidu::exporter {

namespace {

// The canvas lives only for this call, so Finish has to take its bytes after the last drawing
// step. The cache belongs to the caller and outlives the canvas, which lets a later call fill a
// new canvas by playback.
std::string Record(const core::TFiduProracun* calc, const report::TFigureId& figure, int width,
                   int height, const TextMeasure& measure, TFigureCache* cache = nullptr) {
    TEmfCanvas canvas(width, height, measure);
    if (cache)
        cache->Paint(canvas, width, height, calc, figure);
    else
        drawing::PaintFigure(canvas, drawing::TPravokutnik{0, 0, width, height}, calc, figure);
    return canvas.Finish();
}

}  // namespace

void FigurePixelSize(const std::optional<report::TFigureId>& figure, int& w, int& h) {
    // The diagrams' size is set first, so nullopt and every kind other than plan and section leave
    // with 1600 by 900.
    w = 1600, h = 900;
    if (!figure) return;
    if (figure->Kind == report::TFigureKind::Plan)
        w = 1400, h = 1500;
    else if (figure->Kind == report::TFigureKind::Section)
        w = 1600, h = 1000;
}

std::string FigureMetafile(const core::TFiduProracun& calc, const report::TFigureId& figure,
                           int width, int height, const TextMeasure& measure,
                           TFigureCache* cache) {
    return Record(&calc, figure, width, height, measure, cache);
}

std::string BlankFigureMetafile(int width, int height, const TextMeasure& measure) {
    // Without a calculation the dispatcher only clears the rectangle, whatever the figure.
    return Record(nullptr, report::PlanFigure(), width, height, measure);
}

void SaveFigureMetafile(const std::filesystem::path& path, const core::TFiduProracun& calc,
                        const report::TFigureId& figure, int width, int height,
                        const TextMeasure& measure, TFigureCache* cache) {
    // The whole metafile is built in memory before WriteFileAtomic is entered, so a drawing that
    // throws never reaches the file.
    text::WriteFileAtomic(path, FigureMetafile(calc, figure, width, height, measure, cache),
                          text::TTrajnost::Sustav);
}

}  // namespace fidu::exporter
