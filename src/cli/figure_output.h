// What fidu-calc writes besides the report text: figures as Enhanced Metafiles, the Word
// document and the PDF, all of which need font metrics.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "export/figure_cache.h"
#include "export/font_measure.h"
#include "report/figure_id.h"

namespace fidu::core {
class TFiduProracun;
}

namespace fidu::cli {

struct TFigureRequest {
    report::TFigureId Figure;
    std::string File;
};

// The figure whose code (report::FigureFromCode) is written in `text`: 1, 2, or model (1, 2)
// × 1000 + kind (0 to 5) × 100 + sub, where sub is an action 0 to 7 for kind 1 and 0 otherwise.
std::optional<report::TFigureId> ParseFigureCode(const std::string& text);

// Throws std::runtime_error with a Croatian message when a figure's model is absent from this
// roof.
void CheckFigures(const core::TFiduProracun& calc, const std::vector<TFigureRequest>& figures);

// Writes each figure of a successful run at 1600 × 1000 pixels, text widths from `fonts`.
// Throws std::runtime_error with a Croatian message when a figure is absent (CheckFigures) or
// a file cannot be written.
void WriteFigures(const core::TFiduProracun& calc, const std::vector<TFigureRequest>& figures,
                  exporter::TFontMeasure& fonts);

// The report as a Word document (.docx) with its figures, text widths from `fonts`; figures
// through `cache` when given (one cache per calculation and `fonts`).
void WriteWord(const core::TFiduProracun& calc, const std::string& file,
               exporter::TFontMeasure& fonts, exporter::TFigureCache* cache = nullptr);

// The report as a PDF document with its figures, the figures' text widths from `fonts`.
void WritePdf(const core::TFiduProracun& calc, const std::string& file,
              exporter::TFontMeasure& fonts, exporter::TFigureCache* cache = nullptr);

}  // namespace fidu::cli
