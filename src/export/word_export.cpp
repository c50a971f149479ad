// The report walk of the Word export and the markup-to-runs conversion it types with.
#include "export/word_export.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "core/calculation.h"
#include "export/figure_metafile.h"
#include "report/figure_id.h"
#include "report/markup.h"
#include "report/report.h"
#include "text/file_io.h"

namespace fidu::exporter {

namespace {

// Walks a report's items in order and types them into a Word document by changing the document's
// current style, font and paragraph settings and then typing. Those settings are shared state, so
// a branch that changes font or indentation puts the values back before the next item. Text passes
// through SplitSegments, which strips the markup into one plain buffer with spans, and
// TypeSegments, which types span by span; tables are first cut into rows and cells that take the
// same path. BuildWordDocument sets up page and styles before the walk, and ExportWord adds saving
// and the last progress call.
constexpr double IndentPt = 28;
// Blue is the high byte and red the low one: 32768 is 0x008000, half-strength green, and 255 is
// 0x0000FF, full red.
constexpr std::int32_t Green = 32768, Red = 255;  // Word's 0xBBGGRR

std::string IntText(long long v) {
    // The longest value, the lowest 64-bit number, takes 20 characters, so the conversion cannot
    // run out of room. Nothing writes a terminator; the length comes from r.ptr.
    std::array<char, 24> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return std::string(buf.data(), r.ptr);
}

// 100·i/n rounded to the nearest integer, ties to even.
int Percent(std::size_t i, std::size_t n) {
    // Whole-number arithmetic keeps ties exact: 10 of 16 is 62.5 and stays at the even 62, while
    // 30 of 80 is 37.5 and goes up to 38. n must not be 0.
    const std::size_t num = 100 * i;
    std::size_t q = num / n;
    const std::size_t twiceRest = 2 * (num % n);
    if (twiceRest > n || (twiceRest == n && q % 2 == 1)) ++q;
    return static_cast<int>(q);
}

// Pieces of `text` ended by a character `isEnd` accepts; CR LF counts as one end, and an end at
// the very end of the text adds no empty piece.
template <class TIsEnd>
void SplitPieces(std::string_view text, TIsEnd isEnd, std::vector<std::string_view>& out) {
    // "a||b|" split at bars gives "a", "" and "b"; empty text gives no piece at all. The pieces
    // are views, valid only as long as the text behind them.
    out.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t e = start;
        while (e < text.size() && !isEnd(text[e])) ++e;
        out.push_back(text.substr(start, e - start));
        if (e == text.size()) break;
        start = e + 1;
        // Applies only where CR itself ended the piece, so splitting into cells is not affected.
        // LF followed by CR still counts as two ends, with an empty piece between them.
        if (text[e] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

constexpr auto kRowEnd = [](char c) { return c == '\r' || c == '\n'; };
constexpr auto kCellEnd = [](char c) { return c == '|'; };

// Copies the pieces into strings, for callers that need them to outlive the text.
template <class TIsEnd>
std::vector<std::string> SplitPieces(std::string_view text, TIsEnd isEnd) {
    std::vector<std::string_view> views;
    SplitPieces(text, isEnd, views);
    return std::vector<std::string>(views.begin(), views.end());
}

void TypeLine(TDocxDocument& doc, std::string_view markup) {
    TypeSegments(doc, markup);
    doc.TypeParagraph();
}

void RenderTable(TDocxDocument& doc, std::string_view text) {
    // Rows and cells as views of the item's text, all the cells in one vector, in buffers kept
    // for their capacity.
    thread_local std::vector<std::string_view> rows, cells, rowCells;
    // The rows "a|b" and "c" give the cells a, b, c and the starts 0, 2, 3. The closing entry lets
    // the last row's length be found like the others.
    thread_local std::vector<std::size_t> rowStart;  // row r: cells [rowStart[r], rowStart[r + 1])
    TableRows(text, rows);
    // Text without rows adds nothing to the document; past this point row 1 exists, which the
    // heading settings below rely on.
    if (rows.empty()) return;
    cells.clear();
    rowStart.clear();
    // Starts at 1 because an empty row has no cells, and a table of such rows still needs a
    // column.
    std::size_t cols = 1;
    for (const std::string_view row : rows) {
        // Cells are cut before markup is read, so a bar inside braces also ends a cell.
        TableCells(row, rowCells);
        rowStart.push_back(cells.size());
        // rowCells is overwritten by the next row, so its views are gathered here. AddTable needs
        // the widest row's count, so every row is split before anything is typed.
        cells.insert(cells.end(), rowCells.begin(), rowCells.end());
        cols = std::max(cols, rowCells.size());
    }
    rowStart.push_back(cells.size());
    doc.SetStyle(TDocxStyle::Normal);
    TDocxTable& t = doc.AddTable(static_cast<int>(rows.size()), static_cast<int>(cols));
    t.Borders = true;
    t.FontSize = 9;
    t.SpaceAfter = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // short rows end in empty cells
        for (std::size_t c = 0; c < rowStart[r + 1] - rowStart[r]; ++c) {
            const std::string_view cell = cells[rowStart[r] + c];
            if (cell.empty()) continue;
            // Rows and columns of the table count from 1, those of the buffers from 0.
            doc.SelectCell(t, static_cast<int>(r) + 1, static_cast<int>(c) + 1);
            TypeSegments(doc, cell);
        }
    }
    t.Row(1).Bold = true;
    t.Row(1).Shading = 14277081;  // light grey D9D9D9
    t.Row(1).HeadingFormat = true;
    t.AutoFit = true;
    doc.EndKey();
    doc.TypeParagraph();
}

void RenderFigure(TDocxDocument& doc, const core::TFiduProracun& calc, const report::TRepItem& item,
                  int k, const TextMeasure& measure, TFigureCache* cache) {
    // The document carries the figure's code; one that names no figure gets a white picture.
    const std::optional<report::TFigureId> figure = report::FigureFromCode(item.Number);
    int w = 0, h = 0;
    FigurePixelSize(figure, w, h);
    std::string emf = figure ? FigureMetafile(calc, *figure, w, h, measure, cache)
                             : BlankFigureMetafile(w, h, measure);

    doc.SetStyle(TDocxStyle::Normal);
    doc.ParagraphFormat().Alignment = TDocxAlign::Centre;
    // Set before the picture's paragraph and cleared after it, so the picture stays on the same
    // page as its caption while the caption is not tied to what follows.
    doc.ParagraphFormat().KeepWithNext = true;
    doc.AddPicture(std::move(emf), FigureWidthPt);
    doc.EndKey();
    doc.TypeParagraph();
    doc.ParagraphFormat().KeepWithNext = false;

    doc.Font().Italic = true;
    doc.Font().Size = 9;
    // The caption text may hold markup too. For the third figure it begins "Slika 3: ".
    TypeSegments(doc, "Slika " + IntText(k) + ": " + item.Text);
    doc.TypeParagraph();
    doc.Font().Italic = false;
    doc.Font().Size = 10;
    doc.ParagraphFormat().Alignment = TDocxAlign::Left;
}

void RenderItem(TDocxDocument& doc, const core::TFiduProracun& calc, const report::TRepItem& item,
                int& figures, const TextMeasure& measure, TFigureCache* cache) {
    using namespace report;
    switch (item.Kind) {
        case rkTitle:
        case rkChapter:
        case rkSection: {
            static constexpr TDocxStyle heading[] = {TDocxStyle::Heading1, TDocxStyle::Heading2,
                                                     TDocxStyle::Heading3};
            // The kind is the index into the array, so rkTitle, rkChapter and rkSection must keep
            // the values 0, 1 and 2.
            doc.SetStyle(heading[item.Kind]);
            TypeLine(doc, item.Text);
            doc.SetStyle(TDocxStyle::Normal);
            break;
        }
        case rkParagraph:
            doc.SetStyle(TDocxStyle::Normal);
            TypeLine(doc, item.Text);
            break;
        case rkFormula:
            doc.SetStyle(TDocxStyle::Normal);
            doc.ParagraphFormat().LeftIndent = IndentPt;
            doc.Font().Name = "Cambria";
            doc.Font().Size = 10.5;
            TypeLine(doc, item.Text);
            doc.ParagraphFormat().LeftIndent = 0;
            // Arial 10 is what BuildWordDocument gives the Normal style; a change there has to be
            // repeated here and after the figure caption.
            doc.Font().Name = "Arial";
            doc.Font().Size = 10;
            break;
        case rkTable:
            RenderTable(doc, item.Text);
            break;
        case rkFigure:
            // Counted up before use, so captions start at 1 and only figure items take a number.
            RenderFigure(doc, calc, item, ++figures, measure, cache);
            break;
        case rkPageBreak:
            doc.InsertPageBreak();
            break;
        case rkCheck:
            doc.SetStyle(TDocxStyle::Normal);
            doc.ParagraphFormat().LeftIndent = IndentPt;
            doc.Font().Bold = true;
            doc.Font().Color = item.Ok ? Green : Red;
            TypeLine(doc, item.Text);
            doc.Font().Bold = false;
            doc.Font().Color = DocxColorAuto;
            doc.ParagraphFormat().LeftIndent = 0;
            break;
        default:
            break;
    }
}

}  // namespace

// An unknown name gives an empty string and sets found to false, whereas SplitSegments puts the
// name itself into the text.
std::string SymbolChar(std::string_view name, bool& found) {
    const report::TMarkupSymbol* s = report::FindMarkupSymbol(name);
    found = s != nullptr;
    return found ? s->Character : std::string();
}

// One pass over the markup: "A_{s}=2" becomes the text "As=2" with the spans (0, 1, Normal), (1,
// 1, Subscript) and (2, 2, Normal). Spans hold offsets, not pointers, so the text may reallocate
// as it grows.
void SplitSegments(std::string_view t, std::string& text, std::vector<TSegmentSpan>& spans) {
    text.clear();
    spans.clear();
    int kind = TSegment::Normal;
    std::size_t start = 0;  // where the text not yet in a segment begins
    // Text of the same kind as the segment before joins it.
    auto flush = [&] {
        const std::size_t len = text.size() - start;
        if (len == 0) return;
        // In "x_{1}_{2}" the second group joins the first, giving the text "x12" with one
        // subscript span of length 2.
        if (!spans.empty() && spans.back().SegKind == kind)
            spans.back().Len += len;
        else
            spans.push_back({start, len, kind});
        start = text.size();
    };
    // A symbol name from `i` up to the next "}" (or the end); `i` moves past it.
    auto symbol = [&](std::size_t& i) {
        // `i` must already be past the "{". Without a closing brace the rest of the markup is the
        // name, and a name not found is typed without its braces.
        const std::size_t close = t.find('}', i);
        const std::string_view name =
            close == std::string_view::npos ? t.substr(i) : t.substr(i, close - i);
        i = close == std::string_view::npos ? t.size() : close + 1;
        const report::TMarkupSymbol* s = report::FindMarkupSymbol(name);
        text += s ? std::string_view(s->Character) : name;
    };

    text.reserve(t.size());
    std::size_t i = 0;
    while (i < t.size()) {
        const char c = t[i];
        // Without a "{" right after it, the sign is ordinary text and falls to the last branch,
        // which takes at least one character and so always moves on.
        if ((c == '_' || c == '^') && i + 1 < t.size() && t[i + 1] == '{') {
            flush();
            kind = c == '_' ? TSegment::Subscript : TSegment::Superscript;
            i += 2;
            while (i < t.size()) {
                // up to the next brace (find_first_of would look each character up in "{}")
                std::size_t e = i;
                while (e < t.size() && t[e] != '{' && t[e] != '}') ++e;
                text.append(t.substr(i, e - i));
                i = e;
                if (i == t.size()) break;
                if (t[i] == '}') {
                    ++i;
                    break;
                }
                // The symbol consumes its own "}", so in "_{a{x}b}" the group ends only at the
                // second one, and a, the symbol and b are all subscript. A group never closed runs
                // to the end of the markup.
                symbol(++i);
            }
            flush();
            kind = TSegment::Normal;
        } else if (c == '{') {
            symbol(++i);
        } else {
            // Plain text up to the next character that may start markup, at once.
            std::size_t e = i + 1;
            while (e < t.size() && !report::MayStartMarkup(t[e])) ++e;
            text.append(t.substr(i, e - i));
            i = e;
        }
    }
    flush();
}

TSegmenti SplitSegments(std::string_view markup) {
    std::string text;
    std::vector<TSegmentSpan> spans;
    SplitSegments(markup, text, spans);
    TSegmenti out;
    out.reserve(spans.size());
    for (const TSegmentSpan& s : spans) out.push_back({text.substr(s.Start, s.Len), s.SegKind});
    return out;
}

void TypeSegments(TDocxDocument& doc, std::string_view markup) {
    // The segments as pieces of one text, in buffers kept for their capacity.
    thread_local std::string text;
    thread_local std::vector<TSegmentSpan> spans;
    SplitSegments(markup, text, spans);
    TDocxFont& f = doc.Font();
    for (const TSegmentSpan& s : spans) {
        // Both flags are set for each span, so none inherits the last one's position; other font
        // settings, such as a caller's bold or colour, are left alone.
        f.Subscript = s.SegKind == TSegment::Subscript;
        f.Superscript = s.SegKind == TSegment::Superscript;
        doc.TypeText(std::string_view(text).substr(s.Start, s.Len));
    }
    // Cleared so that text typed later does not stay lowered or raised when the markup ends in a
    // group.
    f.Subscript = false;
    f.Superscript = false;
}

std::vector<std::string> TableRows(std::string_view text) {
    return SplitPieces(text, kRowEnd);
}

std::vector<std::string> TableCells(std::string_view row) {
    return SplitPieces(row, kCellEnd);
}

// Replaces what `out` held but keeps its capacity; the views point into `text`, which the caller
// must keep alive.
void TableRows(std::string_view text, std::vector<std::string_view>& out) {
    SplitPieces(text, kRowEnd, out);
}

void TableCells(std::string_view row, std::vector<std::string_view>& out) {
    SplitPieces(row, kCellEnd, out);
}

void BuildWordDocument(TDocxDocument& doc, const core::TFiduProracun& calc,
                       const TExportProgress& progress, const TextMeasure& measure,
                       TFigureCache* cache) {
    BuildWordDocument(doc, calc, calc.Izvjestaj(), progress, measure, cache);
}

// Takes a report already made; calc is still needed for the project name in the header and for
// drawing the figures.
void BuildWordDocument(TDocxDocument& doc, const core::TFiduProracun& calc,
                       const report::TIzvjestaj& izvjestaj, const TExportProgress& progress,
                       const TextMeasure& measure, TFigureCache* cache) {
    doc.SetTextMeasure(measure);
    doc.SetPageMargins(56.7, 56.7, 70.9, 56.7);  // 2, 2, 2.5, 2 cm
    doc.SetStyleFont(TDocxStyle::Normal, "Arial", 10);
    doc.SetStyleSpaceAfter(TDocxStyle::Normal, 3);
    doc.SetStyleFont(TDocxStyle::Heading1, "Arial", 16);
    doc.SetStyleFont(TDocxStyle::Heading2, "Arial", 13);
    doc.SetStyleFont(TDocxStyle::Heading3, "Arial", 11);
    doc.SetHeader("Statički proračun krovišta - " + calc.Ulaz().Naziv, 8);
    doc.AddPageNumbers(TDocxAlign::Centre, true);

    const std::vector<report::TRepItem>& items = izvjestaj.Items;
    int figures = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // With 40 items this reports 0, 25, 50 and 75. Percent is called only inside the loop, so
        // its divisor is at least 1.
        if (progress && i % 10 == 0) progress(Percent(i, items.size()), "Izvoz u Word...");
        RenderItem(doc, calc, items[i], figures, measure, cache);
    }
}

void ExportWord(const core::TFiduProracun& calc, const std::filesystem::path& path,
                const TExportProgress& progress, const TextMeasure& measure, TFigureCache* cache) {
    ExportWord(calc, calc.Izvjestaj(), path, progress, measure, cache);
}

void ExportWord(const core::TFiduProracun& calc, const report::TIzvjestaj& izvjestaj,
                const std::filesystem::path& path, const TExportProgress& progress,
                const TextMeasure& measure, TFigureCache* cache) {
    TDocxDocument doc;
    BuildWordDocument(doc, calc, izvjestaj, progress, measure, cache);
    // An empty path builds the whole document without saving it, and errors from the building
    // still reach the caller.
    if (!path.empty()) {
        // Covers only the saving, so errors from building the document pass on without the prefix.
        // WriteError is caught first and thrown again as its own type, so callers can tell it from
        // other failures, which become std::runtime_error.
        try {
            doc.Save(path);
        } catch (const text::WriteError& e) {
            throw text::WriteError(std::string("Dokument nije spremljen: ") + e.what());
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string("Dokument nije spremljen: ") + e.what());
        }
    }
    // Reached only when saving, if asked for, has not thrown.
    if (progress) progress(100, "Gotovo.");
}

}  // namespace fidu::exporter
