// Lays the report out on A4 pages as the Word export formats it and draws it with our PDF
// writer: text is broken into lines here, tables and figures never split.
#include "export/pdf_export.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <variant>
#include <vector>

#include "core/calculation.h"
#include "drawing/figures.h"
#include "export/pdf_canvas.h"
#include "export/figure_metafile.h"
#include "export/pdf_fonts.h"
#include "export/pdf_writer.h"
#include "report/figure_id.h"
#include "report/report.h"
#include "text/file_io.h"
#include "text/utf8.h"

namespace fidu::exporter {

namespace {

// The page in points, with the Word export's margins (2, 2, 2,5, 2 cm) and the 1 cm
// distances of its header and footer from the paper's edge.
constexpr double kPageW = 595.276, kPageH = 841.89;
constexpr double kTop = 56.7, kBottom = 56.7, kLeft = 70.9, kRight = 56.7;
constexpr double kHeaderDist = 28.35, kFooterDist = 28.35;
constexpr double kTextW = kPageW - kLeft - kRight;
constexpr double kIndent = 28;
constexpr double kFigureW = 453;  // 16 cm
constexpr double kBodySize = 10, kHeaderSize = 8, kTableSize = 9, kCaptionSize = 9;
constexpr double kFormulaSize = 10.5;
constexpr double kSpaceAfter = 3;
// Subscripts and superscripts: their size and shift as fractions of the text's size.
constexpr double kScriptSize = 0.65, kSubDrop = 0.15, kSupRise = 0.35;
// Cells: Word's side margins, a little air above and below, half-point rules.
constexpr double kCellPadX = 5.4, kCellPadY = 1.5, kRule = 0.5;
// A line exactly as wide as its room fits, whatever the rounding of the sums.
constexpr double kSlack = 1e-6;

constexpr drawing::TBoja kGreen{0, 128, 0}, kShade{0xD9, 0xD9, 0xD9};

struct TStyle {
    TPdfFont Font = TPdfFont::Sans;
    double Size = kBodySize;
    drawing::TBoja Colour = drawing::Crna;
};

// Text of one font, size, colour and baseline shift; a run is either all spaces or none.
struct TRun {
    std::string Text;
    TPdfFont Font = TPdfFont::Sans;
    double Size = kBodySize, Rise = 0, Width = 0;
    drawing::TBoja Colour = drawing::Crna;
    bool Space = false;
};

struct TLine {
    std::vector<TRun> Runs;
    double Width = 0;
};

struct TTextBlock {
    std::vector<TLine> Lines;
    double LineHeight = 0, Ascent = 0;
    double Indent = 0;
    bool Centre = false;
    double SpaceBefore = 0, SpaceAfter = kSpaceAfter;
    bool Heading = false;  // kept whole and with the first line of what follows
    // An outline entry: 0 none, 1 a chapter, 2 a section.
    int Outline = 0;
    std::string OutlineText;

    double Height() const { return LineHeight * static_cast<double>(Lines.size()); }
};

struct TTableBlock {
    std::vector<double> ColW;
    std::vector<std::vector<std::vector<TLine>>> Cells;  // row, column, lines
    std::vector<double> RowH;
    double LineHeight = 0, Ascent = 0;
};

struct TFigureBlock {
    std::optional<report::TFigureId> Figure;
    int PxW = 0, PxH = 0;
    double W = 0, H = 0;
    TTextBlock Caption;

    double Height() const { return H + kSpaceAfter + Caption.Height(); }
};

struct TPageBreak {};

using TBlock = std::variant<TTextBlock, TTableBlock, TFigureBlock, TPageBreak>;

std::string IntText(long long v) {
    std::array<char, 24> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return std::string(buf.data(), r.ptr);
}

// ---- text into runs and lines -----------------------------------------------------------------

class TTypesetter {
  public:
    explicit TTypesetter(TPdfFonts& fonts) : fonts_(fonts) {}

    // The markup as runs: symbols as their characters, subscripts and superscripts smaller
    // and shifted.
    std::vector<TRun> Runs(std::string_view markup, const TStyle& st) {
        std::vector<TRun> out;
        for (const TSegment& seg : SplitSegments(markup)) {
            const bool script = seg.SegKind != TSegment::Normal;
            const double rise = seg.SegKind == TSegment::Subscript     ? -kSubDrop * st.Size
                                : seg.SegKind == TSegment::Superscript ? kSupRise * st.Size
                                                                       : 0;
            AddChunks(seg.SegText, st, script ? st.Size * kScriptSize : st.Size, rise, out);
        }
        return out;
    }

    // A text taken as it stands, without markup.
    std::vector<TRun> PlainRuns(std::string_view text, const TStyle& st) {
        std::vector<TRun> out;
        AddChunks(text, st, st.Size, 0, out);
        return out;
    }

    // Greedy lines no wider than maxW, broken at spaces; a word wider than a line is broken
    // between characters. Spaces at the end of a line, and at the start of a continued one,
    // are dropped.
    std::vector<TLine> Break(const std::vector<TRun>& runs, double maxW) {
        std::vector<TLine> lines(1);
        std::size_t i = 0;
        while (i < runs.size()) {
            if (runs[i].Space) {
                if (lines.size() == 1 || HasWord(lines.back())) Append(lines.back(), runs[i]);
                ++i;
                continue;
            }
            std::size_t j = i;
            double w = 0;
            while (j < runs.size() && !runs[j].Space) w += runs[j++].Width;
            if (HasWord(lines.back()) && lines.back().Width + w > maxW + kSlack) {
                TrimEnd(lines.back());
                lines.emplace_back();
            }
            if (lines.back().Width + w > maxW + kSlack) {
                for (std::size_t k = i; k < j; ++k) BreakWord(runs[k], maxW, lines);
            } else {
                for (std::size_t k = i; k < j; ++k) Append(lines.back(), runs[k]);
            }
            i = j;
        }
        for (TLine& l : lines) TrimEnd(l);
        return lines;
    }

    // The widest run of non-space text: no line can be narrower without breaking a word.
    static double LongestWord(const std::vector<TRun>& runs) {
        double best = 0, cur = 0;
        for (const TRun& r : runs) {
            cur = r.Space ? 0 : cur + r.Width;
            best = std::max(best, cur);
        }
        return best;
    }

    static double TotalWidth(const std::vector<TRun>& runs) {
        double w = 0;
        for (const TRun& r : runs) w += r.Width;
        return w;
    }

    TPdfFonts& Fonts() { return fonts_; }

  private:
    // Runs of spaces and of other characters, measured; a character the style's font lacks
    // gets a run in the fallback face.
    void AddChunks(std::string_view raw, const TStyle& st, double size, double rise,
                   std::vector<TRun>& out) {
        const std::string text = CleanUtf8(raw);
        std::size_t i = 0;
        while (i < text.size()) {
            const bool space = text[i] == ' ';
            std::size_t j = i;
            TPdfFont font = st.Font;
            double ems = 0;  // the run's advances, summed as TPdfFonts::Width sums them
            while (j < text.size() && (text[j] == ' ') == space) {
                std::size_t next = j;
                const char32_t cp = text::NextCodePoint(text, next);
                const TPdfFont f = space ? st.Font : fonts_.FaceFor(cp, st.Font);
                if (j > i && f != font) break;
                font = f;
                ems += fonts_.Advance(cp, font);
                j = next;
            }
            TRun r{text.substr(i, j - i), font, size, rise, 0, st.Colour, space};
            r.Width = ems * size;
            out.push_back(std::move(r));
            i = j;
        }
    }

    static bool HasWord(const TLine& l) {
        return std::any_of(l.Runs.begin(), l.Runs.end(), [](const TRun& r) { return !r.Space; });
    }

    static void Append(TLine& l, const TRun& r) {
        l.Runs.push_back(r);
        l.Width += r.Width;
    }

    static void TrimEnd(TLine& l) {
        while (!l.Runs.empty() && l.Runs.back().Space) {
            l.Width -= l.Runs.back().Width;
            l.Runs.pop_back();
        }
    }

    void BreakWord(const TRun& run, double maxW, std::vector<TLine>& lines) {
        TRun piece = run;
        piece.Text.clear();
        piece.Width = 0;
        for (std::size_t i = 0; i < run.Text.size();) {
            const std::size_t start = i;
            text::NextCodePoint(run.Text, i);
            const std::string ch = run.Text.substr(start, i - start);
            const double w = fonts_.Width(ch, run.Font, run.Size);
            if (lines.back().Width + piece.Width + w > maxW + kSlack &&
                (HasWord(lines.back()) || !piece.Text.empty())) {
                if (!piece.Text.empty()) Append(lines.back(), piece);
                lines.emplace_back();
                piece.Text.clear();
                piece.Width = 0;
            }
            piece.Text += ch;
            piece.Width += w;
        }
        if (!piece.Text.empty()) Append(lines.back(), piece);
    }

    TPdfFonts& fonts_;
};

// ---- report items into blocks ----------------------------------------------------------------

class TBlockBuilder {
  public:
    explicit TBlockBuilder(TPdfFonts& fonts) : ts_(fonts) {}

    TTextBlock Text(std::string_view markup, const TStyle& st, double indent = 0,
                    bool centre = false) {
        return Lines(ts_.Runs(markup, st), st, indent, centre);
    }

    // The page header: a roof's name is not markup.
    TTextBlock PlainText(std::string_view text, const TStyle& st) {
        return Lines(ts_.PlainRuns(text, st), st, 0, false);
    }

    TTextBlock Lines(const std::vector<TRun>& runs, const TStyle& st, double indent, bool centre) {
        TTextBlock b;
        b.Lines = ts_.Break(runs, kTextW - indent);
        const TPdfFontMetrics& m = ts_.Fonts().Metrics(st.Font);
        b.LineHeight = m.LineHeight * st.Size;
        b.Ascent = m.Ascent * st.Size;
        b.Indent = indent;
        b.Centre = centre;
        return b;
    }

    TTextBlock Heading(const report::TRepItem& item) {
        // Word's heading styles 1 to 3: size, space before and after.
        static constexpr double size[] = {16, 13, 11}, before[] = {12, 6, 6};
        const std::size_t k = item.Kind;
        TTextBlock b = Text(item.Text, {TPdfFont::SansBold, size[k], drawing::Crna});
        b.SpaceBefore = before[k];
        b.Heading = true;
        b.Outline = static_cast<int>(k);  // the title gets no entry (0)
        b.OutlineText = CleanUtf8(MarkupToRich(item.Text));
        return b;
    }

    TTableBlock Table(std::string_view text) {
        TTableBlock t;
        const std::vector<std::string> rows = TableRows(text);
        std::vector<std::vector<std::vector<TRun>>> runs;
        std::size_t cols = 1;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const TStyle st{r == 0 ? TPdfFont::SansBold : TPdfFont::Sans, kTableSize,
                            drawing::Crna};
            runs.emplace_back();
            for (const std::string& cell : TableCells(rows[r]))
                runs.back().push_back(ts_.Runs(cell, st));
            cols = std::max(cols, runs.back().size());
        }
        for (auto& row : runs) row.resize(cols);  // short rows are padded with empty cells
        t.ColW = ColumnWidths(runs, cols);
        const TPdfFontMetrics& m = ts_.Fonts().Metrics(TPdfFont::Sans);
        t.LineHeight = m.LineHeight * kTableSize;
        t.Ascent = m.Ascent * kTableSize;
        for (const auto& row : runs) {
            t.Cells.emplace_back();
            std::size_t most = 1;
            for (std::size_t c = 0; c < cols; ++c) {
                t.Cells.back().push_back(ts_.Break(row[c], t.ColW[c] - 2 * kCellPadX));
                most = std::max(most, t.Cells.back().back().size());
            }
            t.RowH.push_back(static_cast<double>(most) * t.LineHeight + 2 * kCellPadY);
        }
        return t;
    }

    TFigureBlock Figure(const report::TRepItem& item, int number, double bodyHeight) {
        TFigureBlock f;
        f.Figure = report::FigureFromCode(item.Number);
        FigurePixelSize(f.Figure, f.PxW, f.PxH);
        f.Caption = Text("Slika " + IntText(number) + ": " + item.Text,
                         {TPdfFont::SansItalic, kCaptionSize, drawing::Crna}, 0, true);
        f.W = kFigureW;
        f.H = f.W * f.PxH / f.PxW;
        // A figure always fits on a page together with its caption.
        const double room = bodyHeight - kSpaceAfter - f.Caption.Height();
        if (f.H > room && room > 0) {
            f.W *= room / f.H;
            f.H = room;
        }
        return f;
    }

  private:
    // Column widths from the contents, as Word's autofit: each column as wide as its longest
    // line when the table fits, else the space beyond the longest words shared out by what
    // each column would need more; words are broken only when even they do not fit.
    std::vector<double> ColumnWidths(const std::vector<std::vector<std::vector<TRun>>>& runs,
                                     std::size_t cols) {
        std::vector<double> natural(cols, 0), least(cols, 0);
        for (const auto& row : runs)
            for (std::size_t c = 0; c < cols; ++c) {
                natural[c] = std::max(natural[c], TTypesetter::TotalWidth(row[c]) + 2 * kCellPadX);
                least[c] = std::max(least[c], TTypesetter::LongestWord(row[c]) + 2 * kCellPadX);
            }
        double sumNatural = 0, sumLeast = 0;
        for (std::size_t c = 0; c < cols; ++c) {
            natural[c] = std::max(natural[c], 3 * kCellPadX);
            least[c] = std::max(least[c], 3 * kCellPadX);
            sumNatural += natural[c];
            sumLeast += least[c];
        }
        if (sumNatural <= kTextW) return natural;
        std::vector<double> w(cols);
        if (sumLeast >= kTextW) {
            // The widest columns give way first, down to a common cap; narrower ones keep
            // what their words need.
            std::vector<double> sorted = least;
            std::sort(sorted.begin(), sorted.end());
            double rest = kTextW, cap = kTextW;
            for (std::size_t i = 0; i < cols; ++i) {
                const double others = static_cast<double>(cols - i);
                if (sorted[i] * others > rest) {
                    cap = rest / others;
                    break;
                }
                rest -= sorted[i];
            }
            for (std::size_t c = 0; c < cols; ++c) w[c] = std::min(least[c], cap);
            return w;
        }
        const double share = (kTextW - sumLeast) / (sumNatural - sumLeast);
        for (std::size_t c = 0; c < cols; ++c) w[c] = least[c] + (natural[c] - least[c]) * share;
        return w;
    }

    // The markup with its symbols as characters and its scripts inline, for the outline.
    static std::string MarkupToRich(std::string_view markup) {
        std::string s;
        for (const TSegment& seg : SplitSegments(markup)) s += seg.SegText;
        return s;
    }

    TTypesetter ts_;
};

// ---- pages ---------------------------------------------------------------------------------

class TPageWriter {
  public:
    TPageWriter(TPdfPisac& pdf, TPdfFonts& fonts, TTextBlock header,
                const core::TFiduProracun& calc, const TextMeasure& measure, TFigureCache* cache)
        : pdf_(pdf),
          fonts_(fonts),
          header_(std::move(header)),
          calc_(calc),
          measure_(measure),
          cache_(cache) {
        // Word moves the body down when the page header grows past the top margin.
        bodyTop_ = std::max(kTop, kHeaderDist + header_.Height() + kSpaceAfter);
        NewPage();
    }

    double BodyHeight() const { return Limit() - bodyTop_; }

    // A page break takes effect at the next block: a page is never left empty, not even
    // at the end.
    void Place(const TBlock& block, const TBlock* next) {
        if (std::holds_alternative<TPageBreak>(block)) {
            breakPending_ = true;
            return;
        }
        if (breakPending_ && !empty_) NewPage();
        breakPending_ = false;
        if (const auto* t = std::get_if<TTextBlock>(&block)) PlaceText(*t, next);
        if (const auto* t = std::get_if<TTableBlock>(&block)) PlaceTable(*t);
        if (const auto* f = std::get_if<TFigureBlock>(&block)) PlaceFigure(*f);
    }

  private:
    double Limit() const { return kPageH - kBottom; }
    bool Fits(double h) const { return y_ + h <= Limit() + 1e-6; }

    void NewPage() {
        ++page_;
        pdf_.NewPage();
        y_ = bodyTop_;
        empty_ = true;
        DrawLines(header_, kLeft, kHeaderDist);
        const TFooter footer = PageNumberLine();
        DrawLine(footer.Line, kLeft + (kTextW - footer.Line.Width) / 2,
                 kPageH - kFooterDist - footer.Descent);
    }

    // The page number, centred on the footer's baseline.
    struct TFooter {
        TLine Line;
        double Descent = 0;
    };

    TFooter PageNumberLine() {
        TFooter b;
        TRun r{IntText(page_), TPdfFont::Sans, kBodySize, 0, 0, drawing::Crna, false};
        r.Width = fonts_.Width(r.Text, r.Font, r.Size);
        b.Line.Width = r.Width;
        b.Line.Runs.push_back(std::move(r));
        b.Descent = fonts_.Metrics(TPdfFont::Sans).Descent * kBodySize;
        return b;
    }

    // The height a block needs at the foot of a page so that a heading before it is not
    // left alone there: its first line, the header and first row of a table, a whole figure.
    static double FirstPart(const TBlock* block) {
        if (!block) return 0;
        if (const auto* t = std::get_if<TTextBlock>(block))
            return t->SpaceBefore + (t->Heading ? t->Height() : t->LineHeight);
        if (const auto* t = std::get_if<TTableBlock>(block))
            return t->RowH[0] + (t->RowH.size() > 1 ? t->RowH[1] : 0);
        if (const auto* f = std::get_if<TFigureBlock>(block)) return f->Height();
        return 0;
    }

    void PlaceText(const TTextBlock& b, const TBlock* next) {
        if (b.Lines.empty()) return;
        if (b.Heading) {
            const double need = b.SpaceBefore + b.Height() + b.SpaceAfter + FirstPart(next);
            if (!Fits(need) && !empty_) NewPage();
            if (!empty_) y_ += b.SpaceBefore;
            AddOutline(b);
            DrawLines(b, kLeft + b.Indent, y_);
            y_ += b.Height() + b.SpaceAfter;
            empty_ = false;
            return;
        }
        if (!empty_) y_ += b.SpaceBefore;
        const std::size_t n = b.Lines.size();
        std::size_t i = 0;
        while (i < n) {
            auto fit =
                static_cast<std::size_t>(std::max(0.0, (Limit() - y_ + 1e-6) / b.LineHeight));
            std::size_t take = std::min(fit, n - i);
            // No first line of a paragraph alone at the foot of a page, no last line alone at
            // the top of the next.
            if (take < n - i) {
                if (take >= 2 && n - i - take == 1) --take;
                if (i == 0 && take < 2 && !empty_) take = 0;
            }
            if (take == 0) {
                if (empty_)
                    take = 1;  // a line taller than the page still goes somewhere
                else {
                    NewPage();
                    continue;
                }
            }
            for (std::size_t k = 0; k < take; ++k, ++i) {
                DrawLine(b.Lines[i], LineX(b, b.Lines[i]), y_ + b.Ascent);
                y_ += b.LineHeight;
            }
            empty_ = false;
            if (i < n) NewPage();
        }
        y_ += b.SpaceAfter;
    }

    void PlaceTable(const TTableBlock& t) {
        if (t.Cells.empty()) return;
        if (!Fits(t.RowH[0] + (t.RowH.size() > 1 ? t.RowH[1] : 0)) && !empty_) NewPage();
        DrawRow(t, 0);
        for (std::size_t r = 1; r < t.Cells.size(); ++r) {
            if (!Fits(t.RowH[r])) {
                NewPage();
                DrawRow(t, 0);  // the header row again on every page the table runs on
            }
            DrawRow(t, r);
        }
        // The empty paragraph Word keeps after a table.
        y_ += fonts_.Metrics(TPdfFont::Sans).LineHeight * kBodySize + kSpaceAfter;
    }

    void DrawRow(const TTableBlock& t, std::size_t r) {
        const double h = t.RowH[r];
        double x = kLeft;
        if (r == 0) {
            double total = 0;
            for (double w : t.ColW) total += w;
            pdf_.Rect(kLeft, y_, total, h);
            pdf_.FillColour(kShade);
            pdf_.Fill(false);
        }
        for (std::size_t c = 0; c < t.ColW.size(); ++c) {
            const std::vector<TLine>& lines = t.Cells[r][c];
            for (std::size_t k = 0; k < lines.size(); ++k)
                DrawLine(lines[k], x + kCellPadX,
                         y_ + kCellPadY + t.Ascent + static_cast<double>(k) * t.LineHeight);
            x += t.ColW[c];
        }
        // The rules after the text, all cells one path.
        x = kLeft;
        for (double w : t.ColW) {
            pdf_.Rect(x, y_, w, h);
            x += w;
        }
        pdf_.LineWidth(kRule);
        pdf_.Dash({});
        pdf_.StrokeColour(drawing::Crna);
        pdf_.Stroke();
        y_ += h;
        empty_ = false;
    }

    void PlaceFigure(const TFigureBlock& f) {
        if (!Fits(f.Height()) && !empty_) NewPage();
        const double x = kLeft + (kTextW - f.W) / 2;
        pdf_.Save();
        pdf_.Rect(x, y_, f.W, f.H);
        pdf_.Clip(false);
        {
            TPdfCanvas canvas(pdf_, fonts_, measure_, {x, y_, f.W / f.PxW});
            // A code that names no figure gets a white picture, as in Word.
            const core::TFiduProracun* calc = f.Figure ? &calc_ : nullptr;
            const report::TFigureId figure = f.Figure.value_or(report::PlanFigure());
            if (cache_ && f.Figure)
                cache_->Paint(canvas, f.PxW, f.PxH, calc, figure);
            else
                drawing::PaintFigure(canvas, {0, 0, f.PxW, f.PxH}, calc, figure);
        }
        pdf_.Restore();
        y_ += f.H + kSpaceAfter;
        DrawLines(f.Caption, kLeft, y_);
        y_ += f.Caption.Height() + kSpaceAfter;
        empty_ = false;
    }

    double LineX(const TTextBlock& b, const TLine& l) const {
        return b.Centre ? kLeft + (kTextW - l.Width) / 2 : kLeft + b.Indent;
    }

    void DrawLines(const TTextBlock& b, double x, double top) {
        for (std::size_t k = 0; k < b.Lines.size(); ++k) {
            const TLine& l = b.Lines[k];
            DrawLine(l, b.Centre ? kLeft + (kTextW - l.Width) / 2 : x,
                     top + b.Ascent + static_cast<double>(k) * b.LineHeight);
        }
    }

    // Runs of one style, spaces included, go out as one text: every text operation costs
    // the file a font, a matrix and a colour.
    void DrawLine(const TLine& l, double x, double baseline) {
        for (std::size_t i = 0; i < l.Runs.size();) {
            const TRun& r = l.Runs[i];
            std::string text = r.Text;
            double width = r.Width;
            std::size_t j = i + 1;
            for (; j < l.Runs.size() && SameStyle(l.Runs[j], r); ++j) {
                text += l.Runs[j].Text;
                width += l.Runs[j].Width;
            }
            pdf_.FillColour(r.Colour);
            pdf_.Text(r.Font, r.Size, x, baseline - r.Rise, text);
            x += width;
            i = j;
        }
    }

    static bool SameStyle(const TRun& a, const TRun& b) {
        return a.Font == b.Font && a.Size == b.Size && a.Rise == b.Rise && a.Colour == b.Colour;
    }

    // Chapters and their sections as the document's bookmarks.
    void AddOutline(const TTextBlock& b) {
        if (b.Outline == 0 || b.OutlineText.empty()) return;
        // Whole points, as the bookmarks have always pointed.
        const int parent = b.Outline == 2 ? chapterOutline_ : 0;
        const int id = pdf_.AddOutline(parent, b.OutlineText, std::trunc(kLeft), std::trunc(y_));
        if (b.Outline == 1) chapterOutline_ = id;
    }

    TPdfPisac& pdf_;
    TPdfFonts& fonts_;
    TTextBlock header_;
    const core::TFiduProracun& calc_;
    const TextMeasure& measure_;
    TFigureCache* cache_;
    double bodyTop_ = kTop, y_ = kTop;
    bool empty_ = true;
    bool breakPending_ = false;
    int page_ = 0;
    int chapterOutline_ = 0;
};

std::vector<TBlock> Blocks(const report::TIzvjestaj& izvjestaj, TBlockBuilder& build,
                           double bodyHeight) {
    using namespace report;
    std::vector<TBlock> out;
    int figures = 0;
    for (const TRepItem& item : izvjestaj.Items) {
        switch (item.Kind) {
            case rkTitle:
            case rkChapter:
            case rkSection:
                out.emplace_back(build.Heading(item));
                break;
            case rkParagraph:
                out.emplace_back(build.Text(item.Text, {}));
                break;
            case rkFormula:
                out.emplace_back(
                    build.Text(item.Text, {TPdfFont::Serif, kFormulaSize, drawing::Crna}, kIndent));
                break;
            case rkTable:
                if (!TableRows(item.Text).empty()) out.emplace_back(build.Table(item.Text));
                break;
            case rkFigure:
                out.emplace_back(build.Figure(item, ++figures, bodyHeight));
                break;
            case rkPageBreak:
                out.emplace_back(TPageBreak{});
                break;
            case rkCheck:
                out.emplace_back(build.Text(
                    item.Text, {TPdfFont::SansBold, kBodySize, item.Ok ? kGreen : drawing::Crvena},
                    kIndent));
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace

std::string PdfDocumentBytes(const core::TFiduProracun& calc, const report::TIzvjestaj& izvjestaj,
                             TPdfFonts& fonts, const TextMeasure& measure,
                             const TExportProgress& progress, TFigureCache* cache) {
    TPdfPisac pdf(fonts, kPageW, kPageH);
    const std::string title = CleanUtf8("Statički proračun krovišta - " + calc.Ulaz().Naziv);
    pdf.SetInfo(title, "FIDU");

    TBlockBuilder build(fonts);
    const TTextBlock header = build.PlainText(title, {TPdfFont::Sans, kHeaderSize, drawing::Crna});
    TPageWriter writer(pdf, fonts, header, calc, measure, cache);
    const std::vector<TBlock> blocks = Blocks(izvjestaj, build, writer.BodyHeight());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (progress && i % 10 == 0)
            progress(static_cast<int>(100 * i / blocks.size()), "Izvoz u PDF...");
        writer.Place(blocks[i], i + 1 < blocks.size() ? &blocks[i + 1] : nullptr);
    }
    return pdf.Bytes();
}

void ExportPdf(const core::TFiduProracun& calc, const std::filesystem::path& path,
               const TExportProgress& progress, const TextMeasure& measure, TFigureCache* cache) {
    ExportPdf(calc, calc.Izvjestaj(), path, progress, measure, cache);
}

void ExportPdf(const core::TFiduProracun& calc, const report::TIzvjestaj& izvjestaj,
               const std::filesystem::path& path, const TExportProgress& progress,
               const TextMeasure& measure, TFigureCache* cache) {
    TPdfFonts fonts;
    const std::string bytes = PdfDocumentBytes(calc, izvjestaj, fonts, measure, progress, cache);
    try {
        text::WriteFileAtomic(path, bytes);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("PDF dokument nije spremljen: ") + e.what());
    }
    if (progress) progress(100, "Gotovo.");
}

}  // namespace fidu::exporter
