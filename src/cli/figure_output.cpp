// Figure codes from the command line, and the metafiles written for them.
#include "cli/figure_output.h"

#include <charconv>
#include <functional>
#include <stdexcept>

#include "core/calculation.h"
#include "export/figure_metafile.h"
#include "export/pdf_export.h"
#include "export/word_export.h"

namespace fidu::cli {

namespace {

// Turns typed figure codes into figure ids and hands a finished calculation to the metafile, Word
// and PDF exporters. An unreadable code comes back as nullopt, while a figure whose model the
// calculation lacks ends in an exception. The caller's font measure is passed on by reference
// throughout.
constexpr int kWidth = 1600, kHeight = 1000;  // pixels, as the window saves pictures

}  // namespace

std::optional<report::TFigureId> ParseFigureCode(const std::string& text) {
    int code = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, code);
    // The whole text must be one int: "1200" passes, while "1200x", " 1200", an empty text and a
    // number too large for int are refused.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return report::FigureFromCode(code);
}

void CheckFigures(const core::TFiduProracun& calc, const std::vector<TFigureRequest>& figures) {
    for (const TFigureRequest& f : figures)
        if (f.Figure.Model != report::TFigureModel::Roof && !calc.Model(f.Figure.Model))
            throw std::runtime_error("Slika " + std::to_string(report::FigureCode(f.Figure)) +
                                     " ne postoji za ovo krovište (nema modela podrožnice).");
}

void WriteFigures(const core::TFiduProracun& calc, const std::vector<TFigureRequest>& figures,
                  exporter::TFontMeasure& fonts) {
    // Checked before the first save, so one absent figure leaves none written.
    CheckFigures(calc, figures);
    for (const TFigureRequest& f : figures)
        exporter::SaveFigureMetafile(f.File, calc, f.Figure, kWidth, kHeight, std::ref(fonts));
}

void WriteWord(const core::TFiduProracun& calc, const std::string& file,
               exporter::TFontMeasure& fonts, exporter::TFigureCache* cache) {
    exporter::ExportWord(calc, file, nullptr, std::ref(fonts), cache);
}

void WritePdf(const core::TFiduProracun& calc, const std::string& file,
              exporter::TFontMeasure& fonts, exporter::TFigureCache* cache) {
    exporter::ExportPdf(calc, file, nullptr, std::ref(fonts), cache);
}

}  // namespace fidu::cli
