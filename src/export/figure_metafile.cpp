// Draws a figure on a metafile canvas and saves the result.
#include "export/figure_metafile.h"

#include "drawing/figures.h"
#include "text/file_io.h"

namespace fidu::exporter {

std::string FigureMetafile(const core::TFiduProracun& calc, int code, int width, int height,
                           const TextMeasure& measure) {
    TEmfCanvas canvas(width, height, measure);
    drawing::PaintFigure(canvas, drawing::TPravokutnik{0, 0, width, height}, &calc, code);
    return canvas.Finish();
}

void SaveFigureMetafile(const std::filesystem::path& path, const core::TFiduProracun& calc,
                        int code, int width, int height, const TextMeasure& measure) {
    text::WriteFileAtomic(path, FigureMetafile(calc, code, width, height, measure));
}

}  // namespace fidu::exporter
