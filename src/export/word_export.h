// The calculation report as a word-processor document: each report item with its own
// formatting, the markup as real subscripts, superscripts and symbols, figures as pictures.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "export/docx_document.h"
#include "export/emf_canvas.h"
#include "export/figure_cache.h"

namespace fidu::core {
class TFiduProracun;
}

namespace fidu::report {
class TIzvjestaj;
}

namespace fidu::exporter {

// The width of a figure's picture in the Word report, pt (16 cm).
inline constexpr double FigureWidthPt = 453;

// One run of text with one vertical position.
struct TSegment {
    enum : int { Normal = 0, Subscript = 1, Superscript = 2 };
    std::string SegText;  // UTF-8
    int SegKind = Normal;

    bool operator==(const TSegment&) const = default;
};
using TSegmenti = std::vector<TSegment>;

// Percentage and text of the export's progress.
using TExportProgress = std::function<void(int percent, const std::string& text)>;

// The Unicode character (UTF-8) of a markup symbol name; found = false and an empty text for a
// name outside the table.
std::string SymbolChar(std::string_view name, bool& found);

// Markup text to runs of normal, subscript and superscript text.
TSegmenti SplitSegments(std::string_view markup);

// A segment as a piece of the text its markup became.
struct TSegmentSpan {
    std::size_t Start = 0, Len = 0;
    int SegKind = TSegment::Normal;
};

// The same segments without a string each: `text` becomes their texts one after another and
// `spans` their places in it (both are cleared first, so a caller can reuse them).
void SplitSegments(std::string_view markup, std::string& text, std::vector<TSegmentSpan>& spans);

// Types the runs at the document's insertion point with their vertical positions.
void TypeSegments(TDocxDocument& doc, std::string_view markup);

// Rows of a table item and the cells of one row: a line break or "|" ends a piece, and one at
// the very end adds no empty piece.
std::vector<std::string> TableRows(std::string_view text);
std::vector<std::string> TableCells(std::string_view row);
// The same pieces as views of the text, into `out` (cleared first).
void TableRows(std::string_view text, std::vector<std::string_view>& out);
void TableCells(std::string_view row, std::vector<std::string_view>& out);

// Builds the report of a calculation into the document, calling `progress` (when given) for
// every tenth item; the picture of each figure is drawn with `measure` for its texts (through
// `cache` when one is given: figures another export of the same command drew already).
void BuildWordDocument(TDocxDocument& doc, const core::TFiduProracun& calc,
                       const TExportProgress& progress, const TextMeasure& measure,
                       TFigureCache* cache = nullptr);
// The same for a report document of that calculation given apart from it: its figures are
// drawn from `calc`, the page header names calc's roof.
void BuildWordDocument(TDocxDocument& doc, const core::TFiduProracun& calc,
                       const report::TIzvjestaj& izvjestaj, const TExportProgress& progress,
                       const TextMeasure& measure, TFigureCache* cache = nullptr);

// The whole export: builds the document and, when `path` is not empty, saves it there as a
// .docx file, then reports 100 and "Gotovo.". A failed save throws std::runtime_error
// "Dokument nije spremljen: " + the reason (text::WriteError when the file could not be
// written); other errors pass on unchanged.
void ExportWord(const core::TFiduProracun& calc, const std::filesystem::path& path,
                const TExportProgress& progress, const TextMeasure& measure,
                TFigureCache* cache = nullptr);
void ExportWord(const core::TFiduProracun& calc, const report::TIzvjestaj& izvjestaj,
                const std::filesystem::path& path, const TExportProgress& progress,
                const TextMeasure& measure, TFigureCache* cache = nullptr);

}  // namespace fidu::exporter
