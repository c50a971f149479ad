// Figures as Enhanced Metafiles: in memory, and saved to a file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "export/emf_canvas.h"
#include "export/figure_cache.h"
#include "report/figure_id.h"

namespace fidu::core {
class TFiduProracun;
}

namespace fidu::exporter {

// The pixel size a report figure is drawn at, in Word and PDF alike: the plan is tall, the
// cross-section wider, the diagrams wider still; a code that names no figure (nullopt) gets
// the diagrams' size.
void FigurePixelSize(const std::optional<report::TFigureId>& figure, int& w, int& h);

// The file bytes of the metafile of one figure drawn into (0, 0, width, height), through
// `cache` when one is given. When drawing throws, the recording is discarded and the error
// passes on.
std::string FigureMetafile(const core::TFiduProracun& calc, const report::TFigureId& figure,
                           int width, int height, const TextMeasure& measure,
                           TFigureCache* cache = nullptr);

// The white picture of that size: what a figure code that names no figure gets.
std::string BlankFigureMetafile(int width, int height, const TextMeasure& measure);

// FigureMetafile written atomically to `path`; throws std::runtime_error with a Croatian
// message when the file cannot be written (an existing file then stays as it was).
void SaveFigureMetafile(const std::filesystem::path& path, const core::TFiduProracun& calc,
                        const report::TFigureId& figure, int width, int height,
                        const TextMeasure& measure, TFigureCache* cache = nullptr);

}  // namespace fidu::exporter
