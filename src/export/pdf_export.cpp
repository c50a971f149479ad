// Lays the report out on A4 pages as the Word export formats it and draws it with our PDF
// writer: text is broken into lines here, tables and figures never split.
#include "export/pdf_export.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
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

// Text of one font, size, colour and baseline shift; a run is either all spaces or none. Its
// bytes are a piece of the text its block keeps: no string of its own to copy.
struct TRun {
    std::uint32_t Start = 0, Len = 0;
    TPdfFont Font = TPdfFont::Sans;
    bool Space = false;
    drawing::TBoja Colour = drawing::Crna;
    double Size = kBodySize, Rise = 0, Width = 0;
};

// A line as a range of its block's runs.
struct TLine {
    std::uint32_t First = 0, Count = 0;
    double Width = 0;
};

// Set text: the bytes, the runs over them and the lines over the runs.
struct TSetText {
    std::string Text;
    std::vector<TRun> Runs;
    std::vector<TLine> Lines;
};

struct TTextBlock {
    TSetText Set;
    double LineHeight = 0, Ascent = 0;
    double Indent = 0;
    bool Centre = false;
    double SpaceBefore = 0, SpaceAfter = kSpaceAfter;
    bool Heading = false;  // kept whole and with the first line of what follows
    // An outline entry: 0 none, 1 a chapter, 2 a section.
    int Outline = 0;
    std::string OutlineText;

    double Height() const { return LineHeight * static_cast<double>(Set.Lines.size()); }
};

struct TTableBlock {
    std::vector<double> ColW;
    TSetText Set;
    // The lines of row r, column c: from CellLines[r * columns + c] up to the next entry.
    std::vector<std::uint32_t> CellLines;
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
    explicit TTypesetter(TPdfFonts& fonts) : fonts_(fonts) {
        for (auto& font : ownAscii_) font.fill(std::numeric_limits<double>::quiet_NaN());
    }

    // The markup as runs appended to `runs`, their bytes to `text`: symbols as their
    // characters, subscripts and superscripts smaller and shifted.
    void Runs(std::string_view markup, const TStyle& st, std::string& text,
              std::vector<TRun>& runs) {
        // Without a brace there is no symbol and no script: the markup is one normal segment
        // of its own text, as SplitSegments would make it.
        if (markup.find('{') == std::string_view::npos) {
            AddChunks(markup, st, st.Size, 0, text, runs);
            return;
        }
        SplitSegments(markup, segText_, segs_);
        text.reserve(text.size() + segText_.size());
        for (const TSegmentSpan& seg : segs_) {
            const bool script = seg.SegKind != TSegment::Normal;
            const double rise = seg.SegKind == TSegment::Subscript     ? -kSubDrop * st.Size
                                : seg.SegKind == TSegment::Superscript ? kSupRise * st.Size
                                                                       : 0;
            AddChunks(std::string_view(segText_).substr(seg.Start, seg.Len), st,
                      script ? st.Size * kScriptSize : st.Size, rise, text, runs);
        }
    }

    // A text taken as it stands, without markup.
    void PlainRuns(std::string_view plain, const TStyle& st, std::string& text,
                   std::vector<TRun>& runs) {
        AddChunks(plain, st, st.Size, 0, text, runs);
    }

    // Greedy lines no wider than maxW, broken at spaces, appended to set.Lines with their runs
    // to set.Runs; a word wider than a line is broken between characters. Spaces at the end
    // of a line, and at the start of a continued one, are dropped. `runs` are pieces of
    // set.Text.
    void Break(std::span<const TRun> runs, double maxW, TSetText& set) {
        TLineBuilder out{set};
        std::size_t i = 0;
        while (i < runs.size()) {
            if (runs[i].Space) {
                if (out.First() || out.Word()) out.Append(runs[i]);
                ++i;
                continue;
            }
            std::size_t j = i;
            double w = 0;
            while (j < runs.size() && !runs[j].Space) w += runs[j++].Width;
            if (out.Word() && out.Width() + w > maxW + kSlack) out.NewLine();
            if (out.Width() + w > maxW + kSlack) {
                for (std::size_t k = i; k < j; ++k) BreakWord(runs[k], maxW, set.Text, out);
            } else {
                for (std::size_t k = i; k < j; ++k) out.Append(runs[k]);
            }
            i = j;
        }
        out.TrimEnd();
    }

    // The widest run of non-space text: no line can be narrower without breaking a word.
    static double LongestWord(std::span<const TRun> runs) {
        double best = 0, cur = 0;
        for (const TRun& r : runs) {
            cur = r.Space ? 0 : cur + r.Width;
            best = std::max(best, cur);
        }
        return best;
    }

    static double TotalWidth(std::span<const TRun> runs) {
        double w = 0;
        for (const TRun& r : runs) w += r.Width;
        return w;
    }

    TPdfFonts& Fonts() { return fonts_; }

  private:
    // The lines of one text as Break grows them: only the last is ever changed.
    class TLineBuilder {
      public:
        explicit TLineBuilder(TSetText& set) : set_(set), first_(set.Lines.size()) { Start(); }
        bool First() const { return set_.Lines.size() == first_ + 1; }
        bool Word() const { return word_; }  // the last line holds a run that is no space
        double Width() const { return set_.Lines.back().Width; }
        void Append(const TRun& r) {
            set_.Runs.push_back(r);
            TLine& l = set_.Lines.back();
            ++l.Count;
            l.Width += r.Width;
            word_ = word_ || !r.Space;
        }
        // A line is trimmed as the next one starts: nothing is added to it after that.
        void NewLine() {
            TrimEnd();
            Start();
        }
        void TrimEnd() {
            TLine& l = set_.Lines.back();
            while (l.Count > 0 && set_.Runs.back().Space) {
                l.Width -= set_.Runs.back().Width;
                set_.Runs.pop_back();
                --l.Count;
            }
        }

      private:
        void Start() {
            set_.Lines.push_back({static_cast<std::uint32_t>(set_.Runs.size()), 0, 0});
            word_ = false;
        }
        TSetText& set_;
        std::size_t first_;
        bool word_ = false;
    };

    // Runs of spaces and of other characters, measured; a character the style's font lacks
    // gets a run in the fallback face. The bytes go to `text` made well-formed as CleanUtf8
    // makes them (each malformed byte and NUL as U+FFFD), decoded once; clean ASCII, nearly
    // all of it, is copied in pieces as long as it lasts.
    void AddChunks(std::string_view raw, const TStyle& st, double size, double rise,
                   std::string& text, std::vector<TRun>& out) {
        const double spaceEms = fonts_.Advance(' ', st.Font);
        std::array<double, 256>& own = ownAscii_[static_cast<std::size_t>(st.Font)];
        std::size_t copied = 0;  // raw bytes from here on are clean and not yet in text
        // Where raw byte k (at or after `copied`) goes in the text.
        const auto at = [&](std::size_t k) { return text.size() + (k - copied); };
        std::size_t i = 0;
        while (i < raw.size()) {
            // A space byte is a space character, in the raw text as in the clean one.
            const bool space = raw[i] == ' ';
            const std::size_t start = at(i);
            std::size_t j = i;
            TPdfFont font = st.Font;
            double ems = 0;  // the run's advances, summed as TPdfFonts::Width sums them
            if (space) {
                for (; j < raw.size() && raw[j] == ' '; ++j) ems += spaceEms;
            }
            while (!space && j < raw.size() && raw[j] != ' ') {
                // The style's own ASCII characters, nearly all of a word, in a tight loop.
                if (j == i || font == st.Font) {
                    const std::size_t from = j;
                    double e = ems;
                    for (; j < raw.size(); ++j) {
                        // NaN for a space, NUL and every byte past ASCII, too.
                        const double a = own[static_cast<unsigned char>(raw[j])];
                        if (std::isnan(a)) break;
                        e += a;
                    }
                    ems = e;
                    if (j > from) {
                        font = st.Font;
                        continue;
                    }
                }
                const auto lead = static_cast<unsigned char>(raw[j]);
                const bool ascii = lead - 1u < 0x7Fu;
                if (ascii && !std::isnan(own[lead])) {  // FaceFor gives the style's font
                    if (j > i && font != st.Font) break;
                    font = st.Font;
                    ems += own[lead];
                    ++j;
                    continue;
                }
                std::size_t next = j + 1;
                char32_t cp = lead;
                if (!ascii) {
                    next = j;
                    cp = text::NextCodePoint(raw, next);
                    if (cp == 0) cp = text::kReplacementCharacter;
                }
                const TPdfFont f = fonts_.FaceFor(cp, st.Font);
                if (j > i && f != font) break;
                font = f;
                const double advance = fonts_.Advance(cp, font);
                ems += advance;
                if (ascii && f == st.Font) own[lead] = advance;
                if (!ascii) {
                    text.append(raw.substr(copied, j - copied));
                    text::AppendUtf8(text, cp);
                    copied = next;
                }
                j = next;
            }
            TRun r{static_cast<std::uint32_t>(start),
                   static_cast<std::uint32_t>(at(j) - start),
                   font,
                   space,
                   st.Colour,
                   size,
                   rise,
                   0};
            r.Width = ems * size;
            out.push_back(r);
            i = j;
        }
        text.append(raw.substr(copied));
    }

    void BreakWord(const TRun& run, double maxW, std::string_view text, TLineBuilder& out) {
        const std::string_view word = text.substr(run.Start, run.Len);
        TRun piece = run;
        piece.Len = 0;
        piece.Width = 0;
        for (std::size_t i = 0; i < word.size();) {
            const std::size_t start = i;
            text::NextCodePoint(word, i);
            const double w = fonts_.Width(word.substr(start, i - start), run.Font, run.Size);
            if (out.Width() + piece.Width + w > maxW + kSlack && (out.Word() || piece.Len > 0)) {
                if (piece.Len > 0) out.Append(piece);
                out.NewLine();
                piece.Start = static_cast<std::uint32_t>(run.Start + start);
                piece.Len = 0;
                piece.Width = 0;
            }
            piece.Len += static_cast<std::uint32_t>(i - start);
            piece.Width += w;
        }
        if (piece.Len > 0) out.Append(piece);
    }

    TPdfFonts& fonts_;
    // The advances of the ASCII characters each font draws itself, NaN until met: most
    // characters need neither FaceFor nor Advance. By every byte: a space, NUL and the bytes
    // past ASCII are never set, so one test ends a word's own characters.
    std::array<std::array<double, 256>, BrojPdfFontova> ownAscii_;
    // SplitSegments' results, kept for their capacity.
    std::string segText_;
    std::vector<TSegmentSpan> segs_;
};

// ---- report items into blocks ----------------------------------------------------------------

class TBlockBuilder {
  public:
    explicit TBlockBuilder(TPdfFonts& fonts) : ts_(fonts) {}

    TTextBlock Text(std::string_view markup, const TStyle& st, double indent = 0,
                    bool centre = false) {
        TTextBlock b;
        runs_.clear();
        ts_.Runs(markup, st, b.Set.Text, runs_);
        Lines(b, st, indent, centre);
        return b;
    }

    // The page header: a roof's name is not markup.
    TTextBlock PlainText(std::string_view text, const TStyle& st) {
        TTextBlock b;
        runs_.clear();
        ts_.PlainRuns(text, st, b.Set.Text, runs_);
        Lines(b, st, 0, false);
        return b;
    }

    // Breaks the runs gathered for the block into its lines.
    void Lines(TTextBlock& b, const TStyle& st, double indent, bool centre) {
        b.Set.Runs.reserve(runs_.size());
        ts_.Break(runs_, kTextW - indent, b.Set);
        const TPdfFontMetrics& m = ts_.Fonts().Metrics(st.Font);
        b.LineHeight = m.LineHeight * st.Size;
        b.Ascent = m.Ascent * st.Size;
        b.Indent = indent;
        b.Centre = centre;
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
        TableRows(text, rows_);
        // The cells of every row one after another, row r's from rowCells_[r] on.
        cells_.clear();
        rowCells_.clear();
        std::size_t cols = 1;
        for (const std::string_view row : rows_) {
            rowCells_.push_back(cells_.size());
            TableCells(row, rowPieces_);
            cells_.insert(cells_.end(), rowPieces_.begin(), rowPieces_.end());
            cols = std::max(cols, rowPieces_.size());
        }
        rowCells_.push_back(cells_.size());
        // Every cell's runs one after another in runs_; cell k's from cellRuns_[k] on, short
        // rows padded with empty cells.
        runs_.clear();
        cellRuns_.clear();
        t.Set.Text.reserve(text.size());
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            const TStyle st{r == 0 ? TPdfFont::SansBold : TPdfFont::Sans, kTableSize,
                            drawing::Crna};
            const std::size_t have = rowCells_[r + 1] - rowCells_[r];
            for (std::size_t c = 0; c < cols; ++c) {
                cellRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
                if (c < have) ts_.Runs(cells_[rowCells_[r] + c], st, t.Set.Text, runs_);
            }
        }
        cellRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
        t.ColW = ColumnWidths(rows_.size(), cols);
        const TPdfFontMetrics& m = ts_.Fonts().Metrics(TPdfFont::Sans);
        t.LineHeight = m.LineHeight * kTableSize;
        t.Ascent = m.Ascent * kTableSize;
        t.Set.Runs.reserve(runs_.size());
        t.CellLines.reserve(rows_.size() * cols + 1);
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            std::size_t most = 1;
            for (std::size_t c = 0; c < cols; ++c) {
                const std::size_t before = t.Set.Lines.size();
                t.CellLines.push_back(static_cast<std::uint32_t>(before));
                ts_.Break(CellRuns(r * cols + c), t.ColW[c] - 2 * kCellPadX, t.Set);
                most = std::max(most, t.Set.Lines.size() - before);
            }
            t.RowH.push_back(static_cast<double>(most) * t.LineHeight + 2 * kCellPadY);
        }
        t.CellLines.push_back(static_cast<std::uint32_t>(t.Set.Lines.size()));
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
    std::vector<double> ColumnWidths(std::size_t rows, std::size_t cols) {
        std::vector<double> natural(cols, 0), least(cols, 0);
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t c = 0; c < cols; ++c) {
                const std::span<const TRun> cell = CellRuns(r * cols + c);
                natural[c] = std::max(natural[c], TTypesetter::TotalWidth(cell) + 2 * kCellPadX);
                least[c] = std::max(least[c], TTypesetter::LongestWord(cell) + 2 * kCellPadX);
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
        std::vector<TSegmentSpan> spans;
        SplitSegments(markup, s, spans);  // the segments lie one after another in s
        return s;
    }

    std::span<const TRun> CellRuns(std::size_t k) const {
        return std::span<const TRun>(runs_).subspan(cellRuns_[k], cellRuns_[k + 1] - cellRuns_[k]);
    }

    TTypesetter ts_;
    // The runs of the block being built, and a table's pieces; kept for their capacity.
    std::vector<TRun> runs_;
    std::vector<std::uint32_t> cellRuns_;
    std::vector<std::string_view> rows_, rowPieces_, cells_;
    std::vector<std::size_t> rowCells_;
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
        DrawPageNumber();
    }

    // The page number, centred, its descent on the footer's distance from the edge.
    void DrawPageNumber() {
        const std::string number = IntText(page_);
        const double width = fonts_.Width(number, TPdfFont::Sans, kBodySize);
        const double descent = fonts_.Metrics(TPdfFont::Sans).Descent * kBodySize;
        pdf_.FillColour(drawing::Crna);
        pdf_.Text(TPdfFont::Sans, kBodySize, kLeft + (kTextW - width) / 2,
                  kPageH - kFooterDist - descent, number);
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
        const std::vector<TLine>& lines = b.Set.Lines;
        if (lines.empty()) return;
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
        const std::size_t n = lines.size();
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
                DrawLine(b.Set, lines[i], LineX(b, lines[i]), y_ + b.Ascent);
                y_ += b.LineHeight;
            }
            empty_ = false;
            if (i < n) NewPage();
        }
        y_ += b.SpaceAfter;
    }

    void PlaceTable(const TTableBlock& t) {
        if (t.RowH.empty()) return;
        if (!Fits(t.RowH[0] + (t.RowH.size() > 1 ? t.RowH[1] : 0)) && !empty_) NewPage();
        DrawRow(t, 0);
        for (std::size_t r = 1; r < t.RowH.size(); ++r) {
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
        const std::size_t cols = t.ColW.size();
        for (std::size_t c = 0; c < cols; ++c) {
            const std::uint32_t first = t.CellLines[r * cols + c];
            const std::uint32_t end = t.CellLines[r * cols + c + 1];
            for (std::uint32_t k = first; k < end; ++k)
                DrawLine(t.Set, t.Set.Lines[k], x + kCellPadX,
                         y_ + kCellPadY + t.Ascent + static_cast<double>(k - first) * t.LineHeight);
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
        for (std::size_t k = 0; k < b.Set.Lines.size(); ++k) {
            const TLine& l = b.Set.Lines[k];
            DrawLine(b.Set, l, b.Centre ? kLeft + (kTextW - l.Width) / 2 : x,
                     top + b.Ascent + static_cast<double>(k) * b.LineHeight);
        }
    }

    // Runs of one style, spaces included, go out as one text: every text operation costs
    // the file a font, a matrix and a colour. A line's runs follow one another in the
    // block's text (Break drops spaces only at a line's ends and splits a word into
    // adjoining pieces), so their bytes are one piece of it.
    void DrawLine(const TSetText& set, const TLine& l, double x, double baseline) {
        const std::size_t end = std::size_t{l.First} + l.Count;
        for (std::size_t i = l.First; i < end;) {
            const TRun& r = set.Runs[i];
            std::size_t stop = std::size_t{r.Start} + r.Len;
            double width = r.Width;
            std::size_t j = i + 1;
            for (; j < end && SameStyle(set.Runs[j], r); ++j) {
                assert(set.Runs[j].Start == stop);
                stop = std::size_t{set.Runs[j].Start} + set.Runs[j].Len;
                width += set.Runs[j].Width;
            }
            pdf_.FillColour(r.Colour);
            pdf_.Text(r.Font, r.Size, x, baseline - r.Rise,
                      std::string_view(set.Text).substr(r.Start, stop - r.Start));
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
    out.reserve(izvjestaj.Items.size());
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
                // A table has rows unless its text is empty.
                if (!item.Text.empty()) out.emplace_back(build.Table(item.Text));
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
        text::WriteFileAtomic(path, bytes, text::TTrajnost::Sustav);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("PDF dokument nije spremljen: ") + e.what());
    }
    if (progress) progress(100, "Gotovo.");
}

}  // namespace fidu::exporter
