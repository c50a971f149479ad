// The calculation report as a PDF document with the Word export's page layout: headings, body
// text, formulas with real subscripts and symbols, tables, check lines and vector figures.
#pragma once

#include <filesystem>
#include <string>

#include "export/emf_canvas.h"
#include "export/figure_cache.h"
#include "export/word_export.h"

namespace fidu::core {
class TFiduProracun;
}

namespace fidu::report {
class TIzvjestaj;
}

namespace fidu::exporter {

class TPdfFonts;

// The bytes of the PDF of a report document of `calc` (whose figures and roof name it uses),
// calling `progress` (when given) for every tenth item. Glyphs come from `fonts`, the text
// widths inside figures from `measure`, as the metafiles measure them; figures through `cache`
// when one is given. Throws std::runtime_error with a Croatian message when a font cannot be
// embedded.
std::string PdfDocumentBytes(const core::TFiduProracun& calc, const report::TIzvjestaj& izvjestaj,
                             TPdfFonts& fonts, const TextMeasure& measure,
                             const TExportProgress& progress, TFigureCache* cache = nullptr);

// The whole export of calc's report: loads the fonts, builds the document, writes it
// atomically to `path`, then reports 100 and "Gotovo.". A failed write throws
// std::runtime_error "PDF dokument nije spremljen: " + the reason (an existing file stays as
// it was); missing fonts throw their own message.
void ExportPdf(const core::TFiduProracun& calc, const std::filesystem::path& path,
               const TExportProgress& progress, const TextMeasure& measure,
               TFigureCache* cache = nullptr);
void ExportPdf(const core::TFiduProracun& calc, const report::TIzvjestaj& izvjestaj,
               const std::filesystem::path& path, const TExportProgress& progress,
               const TextMeasure& measure, TFigureCache* cache = nullptr);

}  // namespace fidu::exporter
