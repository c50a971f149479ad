// The .docx document: insertion-point editing and the WordprocessingML parts of the package.
#include "export/docx_document.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <span>
#include <stdexcept>
#include <utility>
#include <variant>

#include "export/font_measure.h"
#include "export/zip_writer.h"
#include "text/file_io.h"
#include "text/utf8.h"

namespace fidu::exporter {

namespace {

constexpr int A4WidthTw = 11906, A4HeightTw = 16838;  // twentieths of a point
constexpr long long EmuPerPoint = 12700;

constexpr const char* NsW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* NsR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* XmlDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

std::string Int(long long v) {
    std::array<char, 24> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    return std::string(buf.data(), r.ptr);
}

long long Twips(double pt) {
    return std::llround(pt * 20);
}
long long HalfPoints(double pt) {
    return std::llround(pt * 2);
}

// Word's 0xBBGGRR as the RRGGBB hex of OOXML.
std::string HexRgb(std::int32_t wordColor) {
    const auto c = static_cast<std::uint32_t>(wordColor);
    const std::uint32_t rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string s(6, '0');
    for (int i = 0; i < 6; ++i) s[5 - i] = digits[(rgb >> (4 * i)) & 0xF];
    return s;
}

std::string Attr(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + value + "\"";
}

using namespace std::string_view_literals;

struct TStyleDef {
    const char* Id;
    const char* Name;
    std::string Font;
    double Size;
    double SpaceAfter;
    double SpaceBefore;
    int Outline;  // -1: body text
};

struct TPicture {
    std::string Emf;
};

using TBlock = std::variant<TDocxParagraph, std::unique_ptr<TDocxTable>>;

// The document's text measure; its TFontMeasure when it is one (as the front ends hand it
// down), measured straight from views of the text.
struct TTextMeasure {
    const TDocxMeasure* Fn = nullptr;
    TFontMeasure* Fonts = nullptr;
};

// The runs of the document's paragraphs and their text.
struct TContent {
    std::span<const TDocxRun> Runs;
    std::string_view Text;

    std::span<const TDocxRun> RunsOf(const TDocxParagraph& p) const {
        return Runs.subspan(p.RunAt, p.RunCount);
    }
    std::string_view TextOf(const TDocxRun& r) const { return Text.substr(r.TextAt, r.TextLen); }
};

// Character formatting a table lends to the runs of one of its cells.
struct TCellContext {
    double FontSize = 0;
    bool Bold = false;
    std::optional<double> SpaceAfter;
};

}  // namespace

struct TDocxDocument::TState {
    double Top = 72, Bottom = 72, Left = 72, Right = 72;
    std::array<TStyleDef, 4> Styles{{
        {"Normal", "Normal", "Calibri", 11, 8, 0, -1},
        {"Heading1", "heading 1", "Calibri Light", 16, 3, 12, 0},
        {"Heading2", "heading 2", "Calibri Light", 13, 3, 6, 1},
        {"Heading3", "heading 3", "Calibri Light", 12, 3, 6, 2},
    }};
    std::string Header;
    double HeaderSize = 0;
    bool PageNumbers = false;
    TDocxAlign PageNumberAlign = TDocxAlign::Centre;
    bool PageNumberOnFirst = true;

    TDocxMeasure Measure;        // empty: estimate text widths
    std::string Text;            // the text of every run, one after another
    std::vector<TDocxRun> Runs;  // the runs of every paragraph, each paragraph's together
    TFontMeasure* Fonts = nullptr;  // Measure's TFontMeasure, when it is one
    std::vector<TBlock> Blocks;  // finished paragraphs and tables
    TDocxParagraph Open;         // the last paragraph, holding the end of the document
    TDocxFont BodyFont;          // formatting at the end of the document
    std::vector<TPicture> Pictures;

    // Insertion point in a cell, or nullptr for the end of the document.
    TDocxTable* CellTable = nullptr;
    int CellRow = 0, CellCol = 0;
    TDocxFont CellFont;

    TDocxParagraph& Here() { return CellTable ? CellTable->Cell(CellRow, CellCol) : Open; }

    // A new run at the end of the paragraph at the insertion point.
    TDocxRun& NewRun() {
        TDocxParagraph& p = Here();
        if (p.RunCount == 0) {
            p.RunAt = Runs.size();
        } else if (p.RunAt + p.RunCount != Runs.size()) {
            // Other paragraphs' runs came after its own (a table's cells): its runs move to
            // the end.
            Runs.reserve(Runs.size() + p.RunCount + 1);
            for (std::size_t k = 0; k < p.RunCount; ++k) Runs.push_back(Runs[p.RunAt + k]);
            p.RunAt = Runs.size() - p.RunCount;
        }
        ++p.RunCount;
        return Runs.emplace_back();
    }
    // The last run of the paragraph at the insertion point, or nullptr.
    TDocxRun* LastRun() {
        const TDocxParagraph& p = Here();
        return p.RunCount ? &Runs[p.RunAt + p.RunCount - 1] : nullptr;
    }
    TDocxFont& HereFont() { return CellTable ? CellFont : BodyFont; }
    long long TextWidthTw() const { return A4WidthTw - Twips(Left) - Twips(Right); }
};

// ---- table ----------------------------------------------------------------------------------

TDocxTable::TDocxTable(int rows, int cols)
    : rows_(std::max(rows, 1)),
      cols_(std::max(cols, 1)),
      rowFormat_(static_cast<std::size_t>(rows_)),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_)) {}

TDocxTable::TRowFormat& TDocxTable::Row(int r) {
    if (r < 1 || r > rows_) throw std::out_of_range("TDocxTable::Row");
    return rowFormat_[static_cast<std::size_t>(r - 1)];
}
const TDocxTable::TRowFormat& TDocxTable::Row(int r) const {
    return const_cast<TDocxTable*>(this)->Row(r);
}

TDocxParagraph& TDocxTable::Cell(int r, int c) {
    if (r < 1 || r > rows_ || c < 1 || c > cols_) throw std::out_of_range("TDocxTable::Cell");
    return cells_[static_cast<std::size_t>((r - 1) * cols_ + (c - 1))];
}
const TDocxParagraph& TDocxTable::Cell(int r, int c) const {
    return const_cast<TDocxTable*>(this)->Cell(r, c);
}

// ---- editing --------------------------------------------------------------------------------

TDocxDocument::TDocxDocument() : s_(std::make_unique<TState>()) {
    // A report's document holds ~2000 runs with ~30 kB of text: room for them at once.
    s_->Runs.reserve(2048);
    s_->Text.reserve(32768);
}
TDocxDocument::~TDocxDocument() = default;

void TDocxDocument::SetTextMeasure(TDocxMeasure measure) {
    s_->Measure = std::move(measure);
    const auto* ref = s_->Measure.target<std::reference_wrapper<TFontMeasure>>();
    s_->Fonts = ref ? &ref->get() : nullptr;
}

void TDocxDocument::SetPageMargins(double top, double bottom, double left, double right) {
    s_->Top = top, s_->Bottom = bottom, s_->Left = left, s_->Right = right;
}

void TDocxDocument::SetStyleFont(TDocxStyle style, std::string name, double size) {
    TStyleDef& d = s_->Styles[static_cast<std::size_t>(style)];
    d.Font = std::move(name);
    d.Size = size;
}

void TDocxDocument::SetStyleSpaceAfter(TDocxStyle style, double points) {
    s_->Styles[static_cast<std::size_t>(style)].SpaceAfter = points;
}

void TDocxDocument::SetHeader(std::string utf8, double size) {
    s_->Header = std::move(utf8);
    s_->HeaderSize = size;
}

void TDocxDocument::AddPageNumbers(TDocxAlign alignment, bool onFirstPage) {
    s_->PageNumbers = true;
    s_->PageNumberAlign = alignment;
    s_->PageNumberOnFirst = onFirstPage;
}

TDocxFont& TDocxDocument::Font() {
    return s_->HereFont();
}
TDocxParagraphFormat& TDocxDocument::ParagraphFormat() {
    return s_->Here().Format;
}

void TDocxDocument::SetStyle(TDocxStyle style) {
    s_->Here().Format = TDocxParagraphFormat{};
    s_->Here().Format.Style = style;
    s_->HereFont() = TDocxFont{};
}

namespace {

// TDocxFont's == (every field), the name, which needs a call, compared last.
bool SameFont(const TDocxFont& a, const TDocxFont& b) {
    return a.Subscript == b.Subscript && a.Superscript == b.Superscript && a.Size == b.Size &&
           a.Bold == b.Bold && a.Italic == b.Italic && a.Color == b.Color && a.Name == b.Name;
}

}  // namespace

void TDocxDocument::TypeText(std::string_view utf8) {
    if (utf8.empty()) return;
    const TDocxFont& f = s_->HereFont();
    std::string& text = s_->Text;
    TDocxRun* last = s_->LastRun();
    if (last && last->Type == TDocxRun::Text && SameFont(last->Font, f)) {
        TDocxRun& r = *last;
        if (r.TextAt + r.TextLen != text.size()) {
            // Other text came after it (a table's cells): the run moves to the end.
            text.append(text, r.TextAt, r.TextLen);
            r.TextAt = text.size() - r.TextLen;
        }
        text += utf8;
        r.TextLen += utf8.size();
    } else {
        // Built in place: a run holds a font name, costly to move.
        TDocxRun& r = s_->NewRun();
        r.Font = f;
        r.TextAt = text.size();
        r.TextLen = utf8.size();
        text += utf8;
    }
}

void TDocxDocument::TypeParagraph() {
    if (s_->CellTable) {
        // A cell holds one paragraph: a line break stands for the paragraph mark.
        TypeText("\n");
        return;
    }
    TDocxParagraph next;
    next.Format = s_->Open.Format;
    s_->Blocks.emplace_back(std::move(s_->Open));
    s_->Open = std::move(next);
}

void TDocxDocument::InsertPageBreak() {
    s_->NewRun().Type = TDocxRun::PageBreak;
    if (!s_->CellTable) TypeParagraph();
}

void TDocxDocument::AddPicture(std::string emf, double widthPt) {
    const std::optional<double> aspect = EmfAspectRatio(emf);
    if (!aspect) throw std::invalid_argument("Slika nije Enhanced Metafile.");
    s_->Pictures.push_back({std::move(emf)});
    TDocxRun& r = s_->NewRun();
    r.Type = TDocxRun::Picture;
    r.Font = s_->HereFont();
    r.Image = static_cast<int>(s_->Pictures.size());
    r.WidthPt = widthPt;
    r.HeightPt = widthPt * *aspect;
}

TDocxTable& TDocxDocument::AddTable(int rows, int cols) {
    EndKey();
    if (s_->Open.RunCount != 0) TypeParagraph();
    auto t = std::make_unique<TDocxTable>(rows, cols);
    for (int r = 1; r <= t->Rows(); ++r)
        for (int c = 1; c <= t->Columns(); ++c) t->Cell(r, c).Format = s_->Open.Format;
    TDocxTable& ref = *t;
    s_->Blocks.emplace_back(std::move(t));
    return ref;
}

void TDocxDocument::SelectCell(TDocxTable& table, int r, int c) {
    table.Cell(r, c);  // range check
    s_->CellTable = &table;
    s_->CellRow = r, s_->CellCol = c;
    s_->CellFont = TDocxFont{};
}

void TDocxDocument::EndKey() {
    s_->CellTable = nullptr;
}

// ---- XML ------------------------------------------------------------------------------------

namespace {

// Appends to a string through a small buffer of its own, handed over a couple of kilobytes at a
// time and when the writer goes: a literal costs a few stores rather than a library call, and
// the string is never filled ahead (zeroing room first would cost as much as the text). Nothing
// else may append to the string meanwhile.
class TXmlOut {
  public:
    explicit TXmlOut(std::string& s) : s_(s), flushed_(s.size()) {}
    ~TXmlOut() { Flush(); }
    TXmlOut(const TXmlOut&) = delete;
    TXmlOut& operator=(const TXmlOut&) = delete;

    // Position in the whole string, and back to one (an element left empty is taken back).
    std::size_t Pos() const { return flushed_ + static_cast<std::size_t>(p_ - buf_); }
    void Rewind(std::size_t pos) {
        if (pos >= flushed_) {
            p_ = buf_ + (pos - flushed_);
        } else {
            s_.resize(pos);
            flushed_ = pos;
            p_ = buf_;
        }
    }

    template <std::size_t N>
    void Lit(const char (&lit)[N]) {
        static_assert(N - 1 <= kSize);
        std::memcpy(Room(N - 1), lit, N - 1);
        p_ += N - 1;
    }
    void Put(const char* d, std::size_t n) {
        if (n > kSize / 2) {
            Flush();
            s_.append(d, n);
            flushed_ += n;
            return;
        }
        std::memcpy(Room(n), d, n);
        p_ += n;
    }
    void Put(std::string_view v) { Put(v.data(), v.size()); }
    void Ch(char c) {
        *Room(1) = c;
        ++p_;
    }
    void Int(long long v) {
        constexpr std::size_t kDigits = 24;
        char* d = Room(kDigits);
        p_ = std::to_chars(d, d + kDigits, v).ptr;
    }

  private:
    // Below glibc's size for copying byte by byte (rep movsb), which costs an instruction a byte.
    static constexpr std::size_t kSize = 2048;

    [[gnu::always_inline]] char* Room(std::size_t n) {
        if (static_cast<std::size_t>(buf_ + kSize - p_) < n) [[unlikely]]
            Flush();
        return p_;
    }
    [[gnu::noinline]] void Flush() {
        const auto n = static_cast<std::size_t>(p_ - buf_);
        s_.append(buf_, n);
        flushed_ += n;
        p_ = buf_;
    }

    std::string& s_;
    std::size_t flushed_;  // the string's size: what the buffer holds comes after it
    char buf_[kSize];
    char* p_ = buf_;
};

// What a byte is to XML text: printable ASCII goes over as it is.
enum : unsigned char { kPlain, kMarkup, kTab, kLineEnd, kControl, kMultiByte };
constexpr std::array<unsigned char, 256> kXmlClass = [] {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 0x20; ++b) t[b] = kControl;
    t['\t'] = kTab;
    t['\n'] = t['\r'] = kLineEnd;
    for (const char c : {'&', '<', '>', '"', '\''}) t[static_cast<unsigned char>(c)] = kMarkup;
    for (int b = 0x80; b < 0x100; ++b) t[b] = kMultiByte;
    return t;
}();

unsigned char XmlClass(char c) {
    return kXmlClass[static_cast<unsigned char>(c)];
}

void PutEntity(TXmlOut& out, char c) {
    switch (c) {
        case '&':
            out.Lit("&amp;");
            break;
        case '<':
            out.Lit("&lt;");
            break;
        case '>':
            out.Lit("&gt;");
            break;
        case '"':
            out.Lit("&quot;");
            break;
        default:
            out.Lit("&apos;");
    }
}

// The character at s[i], not ASCII; i moves past it. A well-formed one goes over as its own
// bytes (they are what encoding it again gives), a malformed byte as U+FFFD; U+FFFE and U+FFFF
// are not allowed anywhere in XML 1.0.
void PutMultiByte(TXmlOut& out, std::string_view s, std::size_t& i) {
    const std::size_t start = i;
    const char32_t cp = text::NextCodePoint(s, i);
    if (cp == 0xFFFE || cp == 0xFFFF) return;
    if (cp == text::kReplacementCharacter)
        out.Lit("\xEF\xBF\xBD");
    else
        out.Put(s.data() + start, i - start);
}

// Markup characters escaped, the control characters XML forbids dropped (tab and line ends
// kept), malformed UTF-8 as U+FFFD.
void PutXmlEscaped(TXmlOut& out, std::string_view utf8) {
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j < n && XmlClass(utf8[j]) == kPlain) ++j;
        out.Put(utf8.data() + i, j - i);
        i = j;
        if (i == n) break;
        switch (XmlClass(utf8[i])) {
            case kMarkup:
                PutEntity(out, utf8[i++]);
                break;
            case kTab:
            case kLineEnd:
                out.Ch(utf8[i++]);
                break;
            case kControl:
                ++i;
                break;
            default:
                PutMultiByte(out, utf8, i);
        }
    }
}

void AppendXmlEscaped(std::string& out, std::string_view utf8) {
    TXmlOut w(out);
    PutXmlEscaped(w, utf8);
}

}  // namespace

std::string XmlEscape(std::string_view utf8) {
    std::string out;
    AppendXmlEscaped(out, utf8);
    return out;
}

std::optional<double> EmfAspectRatio(std::string_view emf) {
    if (emf.size() < 88) return std::nullopt;
    auto i32 = [&](std::size_t at) {
        std::int32_t v = 0;
        std::memcpy(&v, emf.data() + at, 4);  // EMF is little-endian
        return v;
    };
    if (i32(0) != 1 || emf.substr(40, 4) != " EMF") return std::nullopt;
    // rclFrame: left, top, right, bottom in hundredths of a millimetre.
    const double w = static_cast<double>(i32(32)) - i32(24);
    const double h = static_cast<double>(i32(36)) - i32(28);
    if (w <= 0 || h <= 0) return std::nullopt;
    return h / w;
}

namespace {

const char* StyleId(TDocxStyle s) {
    static constexpr const char* ids[] = {"Normal", "Heading1", "Heading2", "Heading3"};
    return ids[static_cast<int>(s)];
}

// Text of one run in one pass: tabs and line feeds become Word's own elements, the text between
// them a <w:t> each (also when nothing of it is left to show).
void PutRunContent(TXmlOut& out, std::string_view utf8) {
    const std::size_t n = utf8.size();
    bool open = false;  // inside a <w:t>
    auto openText = [&] {
        if (open) return;
        out.Lit("<w:t xml:space=\"preserve\">");
        open = true;
    };
    auto closeText = [&] {
        if (!open) return;
        out.Lit("</w:t>");
        open = false;
    };
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j < n && XmlClass(utf8[j]) == kPlain) ++j;
        if (j > i) {
            openText();
            out.Put(utf8.data() + i, j - i);
            i = j;
            if (i == n) break;
        }
        const char ch = utf8[i];
        switch (XmlClass(ch)) {
            case kTab:
                closeText();
                out.Lit("<w:tab/>");
                ++i;
                break;
            case kLineEnd:
                closeText();
                out.Lit("<w:br/>");
                if (ch == '\r' && i + 1 < n && utf8[i + 1] == '\n') ++i;
                ++i;
                break;
            case kMarkup:
                openText();
                PutEntity(out, ch);
                ++i;
                break;
            case kControl:
                openText();  // dropped, but its piece of text still gets its element
                ++i;
                break;
            default:
                openText();
                PutMultiByte(out, utf8, i);
        }
    }
    closeText();
}

void PutHexRgb(TXmlOut& out, std::int32_t wordColor) {
    out.Put(HexRgb(wordColor));
}

void PutRunProperties(TXmlOut& out, const TDocxFont& f, const TCellContext& cell) {
    const std::size_t pocetak = out.Pos();
    out.Lit("<w:rPr>");
    const std::size_t sadrzaj = out.Pos();
    if (!f.Name.empty()) {
        // Most runs name the font the run before named: its element is made once.
        thread_local std::string lastName, lastElement;
        if (f.Name != lastName) {
            lastElement.clear();
            TXmlOut e(lastElement);
            e.Lit("<w:rFonts w:ascii=\"");
            PutXmlEscaped(e, f.Name);
            e.Lit("\" w:hAnsi=\"");
            PutXmlEscaped(e, f.Name);
            e.Lit("\" w:cs=\"");
            PutXmlEscaped(e, f.Name);
            e.Lit("\"/>");
            lastName = f.Name;
        }
        out.Put(lastElement);
    }
    if (f.Bold || cell.Bold) out.Lit("<w:b/><w:bCs/>");
    if (f.Italic) out.Lit("<w:i/><w:iCs/>");
    if (f.Color != DocxColorAuto) {
        out.Lit("<w:color w:val=\"");
        PutHexRgb(out, f.Color);
        out.Lit("\"/>");
    }
    const double size = f.Size > 0 ? f.Size : cell.FontSize;
    if (size > 0) {
        // Runs mostly keep the size of the run before: rounded once for them.
        thread_local double lastSize = 0;
        thread_local long long lastHp = 0;
        if (size != lastSize) {
            lastHp = HalfPoints(size);
            lastSize = size;
        }
        const long long hp = lastHp;
        out.Lit("<w:sz w:val=\"");
        out.Int(hp);
        out.Lit("\"/><w:szCs w:val=\"");
        out.Int(hp);
        out.Lit("\"/>");
    }
    if (f.Subscript)
        out.Lit("<w:vertAlign w:val=\"subscript\"/>");
    else if (f.Superscript)
        out.Lit("<w:vertAlign w:val=\"superscript\"/>");
    if (out.Pos() == sadrzaj)
        out.Rewind(pocetak);  // no properties: no element
    else
        out.Lit("</w:rPr>");
}

void PutPictureXml(TXmlOut& out, const TDocxRun& r) {
    const long long cx = std::llround(r.WidthPt * EmuPerPoint);
    const long long cy = std::llround(r.HeightPt * EmuPerPoint);
    auto extent = [&] {
        out.Lit(" cx=\"");
        out.Int(cx);
        out.Lit("\" cy=\"");
        out.Int(cy);
        out.Lit("\"/>");
    };
    out.Lit("<w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent");
    extent();
    out.Lit("<wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:docPr id=\"");
    out.Int(r.Image);
    out.Lit("\" name=\"Slika ");
    out.Int(r.Image);
    out.Lit("\"/><wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/>"
            "</wp:cNvGraphicFramePr><a:graphic><a:graphicData "
            "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
            "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"0\" name=\"image");
    out.Int(r.Image);
    out.Lit(".emf\"/><pic:cNvPicPr><a:picLocks noChangeAspect=\"1\"/></pic:cNvPicPr>"
            "</pic:nvPicPr><pic:blipFill><a:blip r:embed=\"rIdImg");
    out.Int(r.Image);
    out.Lit("\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
            "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext");
    extent();
    out.Lit("</a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
            "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing>");
}

void PutParagraphXml(TXmlOut& out, const TDocxParagraph& p, const TContent& content,
                     const TCellContext& cell = {}) {
    const TDocxParagraphFormat& f = p.Format;
    out.Lit("<w:p>");
    const std::size_t pocetak = out.Pos();
    out.Lit("<w:pPr>");
    const std::size_t sadrzaj = out.Pos();
    if (f.Style != TDocxStyle::Normal) {
        out.Lit("<w:pStyle w:val=\"");
        out.Put(std::string_view(StyleId(f.Style)));
        out.Lit("\"/>");
    }
    if (f.KeepWithNext) out.Lit("<w:keepNext/>");
    const std::optional<double> after = cell.SpaceAfter ? cell.SpaceAfter : f.SpaceAfter;
    if (after) {
        out.Lit("<w:spacing w:after=\"");
        out.Int(Twips(*after));
        out.Lit("\"/>");
    }
    if (f.LeftIndent != 0) {
        out.Lit("<w:ind w:left=\"");
        out.Int(Twips(f.LeftIndent));
        out.Lit("\"/>");
    }
    if (f.Alignment == TDocxAlign::Centre) out.Lit("<w:jc w:val=\"center\"/>");
    if (out.Pos() == sadrzaj)
        out.Rewind(pocetak);  // no properties: no element
    else
        out.Lit("</w:pPr>");

    for (const TDocxRun& r : content.RunsOf(p)) {
        out.Lit("<w:r>");
        PutRunProperties(out, r.Font, cell);
        switch (r.Type) {
            case TDocxRun::Text:
                PutRunContent(out, content.TextOf(r));
                break;
            case TDocxRun::PageBreak:
                out.Lit("<w:br w:type=\"page\"/>");
                break;
            case TDocxRun::Picture:
                PutPictureXml(out, r);
                break;
        }
        out.Lit("</w:r>");
    }
    out.Lit("</w:p>");
}

std::string ParagraphXml(const TDocxParagraph& p, const TContent& content) {
    std::string out;
    {
        TXmlOut w(out);
        PutParagraphXml(w, p, content);
    }
    return out;
}

// Width of a text in twips at a size in points: measured at a pixel height of 20 × the size, so
// that pixels are twips; estimated from Arial's average advance (0.5 em, bold 0.56 em) without a
// measure.
double TextTw(const TTextMeasure& measure, std::string_view utf8, double sizePt, bool bold) {
    if (utf8.empty()) return 0;
    if (measure.Fonts)
        return measure.Fonts->Width(utf8, static_cast<int>(std::lround(sizePt * 20)), bold);
    if (measure.Fn && *measure.Fn)
        return (*measure.Fn)(std::string(utf8), static_cast<int>(std::lround(sizePt * 20)), bold);
    return static_cast<double>(text::CodePointCount(utf8)) * sizePt * (bold ? 0.56 : 0.5) * 20;
}

// The width of a cell's whole text and of its longest word (twips); a word runs across runs
// (a symbol with its subscript) up to a space.
struct TSirinaCelije {
    double Cijela = 0, Rijec = 0;
};

TSirinaCelije CellWidth(const TDocxTable& t, int r, int c, double size, const TContent& content,
                        const TTextMeasure& measure) {
    TSirinaCelije w;
    double word = 0;
    for (const TDocxRun& run : content.RunsOf(t.Cell(r, c))) {
        if (run.Type == TDocxRun::Picture) {
            w.Cijela += run.WidthPt * 20;
            word += run.WidthPt * 20;
            w.Rijec = std::max(w.Rijec, word);
        }
        if (run.Type != TDocxRun::Text) continue;
        const bool bold = run.Font.Bold || t.Row(r).Bold;
        const double pt = size * (run.Font.Subscript || run.Font.Superscript ? 0.65 : 1);
        const std::string_view utf8 = content.TextOf(run);
        if (measure.Fonts) {
            // The whole text and its pieces between spaces in one pass, measured as apart.
            w.Cijela += measure.Fonts->WidthAndPieces(
                utf8, static_cast<int>(std::lround(pt * 20)), bold, [&](int piece, bool last) {
                    word += piece;
                    w.Rijec = std::max(w.Rijec, word);
                    if (!last) word = 0;
                });
            continue;
        }
        w.Cijela += TextTw(measure, utf8, pt, bold);
        std::size_t i = 0;
        while (i <= utf8.size()) {
            const std::size_t sp = std::min(utf8.find(' ', i), utf8.size());
            word += TextTw(measure, utf8.substr(i, sp - i), pt, bold);
            w.Rijec = std::max(w.Rijec, word);
            if (sp < utf8.size()) word = 0;
            i = sp + 1;
        }
    }
    return w;
}

// Widths of the columns (twips) as content-fitted or equal shares of the text width. A table too
// wide for the page narrows its columns, but none below its longest word where the page allows.
std::vector<long long> ColumnWidths(const TDocxTable& t, long long textWidth,
                                    const TContent& content, const TTextMeasure& measure) {
    const auto cols = static_cast<std::size_t>(t.Columns());
    std::vector<long long> w(cols, textWidth / t.Columns());
    if (!t.AutoFit) return w;
    const double size = t.FontSize > 0 ? t.FontSize : 10;
    constexpr long long margins = 2 * 108 + 60;  // default cell margins and some air
    std::vector<long long> least(cols, 360);
    for (std::size_t c = 0; c < cols; ++c) {
        double widest = 0, word = 0;
        for (int r = 1; r <= t.Rows(); ++r) {
            const TSirinaCelije cw = CellWidth(t, r, static_cast<int>(c) + 1, size, content, measure);
            widest = std::max(widest, cw.Cijela);
            word = std::max(word, cw.Rijec);
        }
        w[c] = std::max<long long>(360, std::llround(std::ceil(widest)) + margins);
        least[c] = std::max<long long>(360, std::llround(std::ceil(word)) + margins);
    }
    long long total = 0, totalLeast = 0;
    for (std::size_t c = 0; c < cols; ++c) {
        total += w[c];
        totalLeast += least[c];
    }
    if (total <= textWidth) return w;
    if (totalLeast >= textWidth) {
        for (long long& x : least) x = x * textWidth / totalLeast;
        return least;
    }
    // every column keeps its longest word and gets a share of the rest
    const long long rest = textWidth - totalLeast, wanted = total - totalLeast;
    for (std::size_t c = 0; c < cols; ++c) w[c] = least[c] + (w[c] - least[c]) * rest / wanted;
    return w;
}

void PutTableXml(TXmlOut& out, const TDocxTable& t, long long textWidth, const TContent& content,
                 const TTextMeasure& measure) {
    const std::vector<long long> widths = ColumnWidths(t, textWidth, content, measure);
    out.Lit("<w:tbl><w:tblPr>");
    if (t.AutoFit) {
        out.Lit("<w:tblW w:w=\"0\" w:type=\"auto\"/>");
    } else {
        out.Lit("<w:tblW w:w=\"");
        out.Int(textWidth);
        out.Lit("\" w:type=\"dxa\"/>");
    }
    if (t.Borders) {
        out.Lit("<w:tblBorders>");
        for (const std::string_view side : {"top"sv, "left"sv, "bottom"sv, "right"sv, "insideH"sv,
                                            "insideV"sv}) {
            out.Lit("<w:");
            out.Put(side);
            out.Lit(" w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>");
        }
        out.Lit("</w:tblBorders>");
    }
    if (t.AutoFit)
        out.Lit("<w:tblLayout w:type=\"autofit\"/>");
    else
        out.Lit("<w:tblLayout w:type=\"fixed\"/>");
    out.Lit(
        "<w:tblLook w:val=\"0000\" w:firstRow=\"0\" w:lastRow=\"0\" w:firstColumn=\"0\" "
        "w:lastColumn=\"0\" w:noHBand=\"1\" w:noVBand=\"1\"/></w:tblPr><w:tblGrid>");
    for (long long w : widths) {
        out.Lit("<w:gridCol w:w=\"");
        out.Int(w);
        out.Lit("\"/>");
    }
    out.Lit("</w:tblGrid>");
    for (int r = 1; r <= t.Rows(); ++r) {
        const TDocxTable::TRowFormat& rf = t.Row(r);
        out.Lit("<w:tr>");
        if (rf.HeadingFormat) out.Lit("<w:trPr><w:tblHeader/></w:trPr>");
        const TCellContext cell{t.FontSize, rf.Bold, t.SpaceAfter};
        for (int c = 1; c <= t.Columns(); ++c) {
            out.Lit("<w:tc><w:tcPr><w:tcW w:w=\"");
            out.Int(widths[static_cast<std::size_t>(c - 1)]);
            out.Lit("\" w:type=\"dxa\"/>");
            if (rf.Shading != DocxColorAuto) {
                out.Lit("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"");
                PutHexRgb(out, rf.Shading);
                out.Lit("\"/>");
            }
            out.Lit("</w:tcPr>");
            PutParagraphXml(out, t.Cell(r, c), content, cell);
            out.Lit("</w:tc>");
        }
        out.Lit("</w:tr>");
    }
    out.Lit("</w:tbl>");
}

std::string RelationshipsXml(const std::vector<std::array<std::string, 3>>& rels) {
    std::string out = std::string(XmlDecl) +
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                      "relationships\">";
    for (const auto& [id, type, target] : rels)
        out += "<Relationship" + Attr("Id", id) + Attr("Type", std::string(NsR) + "/" + type) +
               Attr("Target", target) + "/>";
    return out + "</Relationships>";
}

}  // namespace

std::string TDocxDocument::DocumentXml() const {
    std::string out =
        std::string(XmlDecl) + "<w:document" + Attr("xmlns:w", NsW) + Attr("xmlns:r", NsR) +
        Attr("xmlns:wp",
             "http://schemas.openxmlformats.org/drawingml/2006/"
             "wordprocessingDrawing") +
        Attr("xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main") +
        Attr("xmlns:pic", "http://schemas.openxmlformats.org/drawingml/2006/picture") + "><w:body>";
    // Room for the whole text at once (a report's blocks take ~1,4 kB each): grown by doubling,
    // it would be copied and written over twice; room not used is never touched.
    out.reserve(out.size() + 2048 * s_->Blocks.size() + 4096);
    {
        TXmlOut w(out);
        const long long textWidth = s_->TextWidthTw();
        const TTextMeasure measure{&s_->Measure, s_->Fonts};
        const TContent content{s_->Runs, s_->Text};
        for (const TBlock& b : s_->Blocks) {
            if (const auto* p = std::get_if<TDocxParagraph>(&b))
                PutParagraphXml(w, *p, content);
            else
                PutTableXml(w, *std::get<std::unique_ptr<TDocxTable>>(b), textWidth, content,
                            measure);
        }
        PutParagraphXml(w, s_->Open, content);
    }
    out +=
        "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdHeader\"/>"
        "<w:footerReference w:type=\"default\" r:id=\"rIdFooter\"/>";
    out += "<w:pgSz" + Attr("w:w", Int(A4WidthTw)) + Attr("w:h", Int(A4HeightTw)) + "/>";
    out += "<w:pgMar" + Attr("w:top", Int(Twips(s_->Top))) +
           Attr("w:right", Int(Twips(s_->Right))) + Attr("w:bottom", Int(Twips(s_->Bottom))) +
           Attr("w:left", Int(Twips(s_->Left))) +
           " w:header=\"567\" w:footer=\"567\" w:gutter=\"0\"/>";
    // Without a first-page footer of its own the default footer also numbers the first page.
    if (s_->PageNumbers && !s_->PageNumberOnFirst) out += "<w:titlePg/>";
    out += "</w:sectPr></w:body></w:document>";
    return out;
}

std::string TDocxDocument::StylesXml() const {
    std::string out = std::string(XmlDecl) + "<w:styles" + Attr("xmlns:w", NsW) + ">";
    const TStyleDef& normal = s_->Styles[0];
    const std::string nf = XmlEscape(normal.Font);
    out += "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts" + Attr("w:ascii", nf) +
           Attr("w:hAnsi", nf) + Attr("w:cs", nf) + Attr("w:eastAsia", nf) +
           "/><w:lang w:val=\"hr-HR\"/></w:rPr></w:rPrDefault>"
           "<w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" "
           "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>";
    for (const TStyleDef& d : s_->Styles) {
        const bool normalStyle = d.Outline < 0;
        out += "<w:style w:type=\"paragraph\"" + Attr("w:styleId", d.Id);
        if (normalStyle) out += " w:default=\"1\"";
        out += "><w:name" + Attr("w:val", d.Name) + "/>";
        if (!normalStyle) out += "<w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/>";
        out += "<w:qFormat/><w:pPr>";
        if (!normalStyle) out += "<w:keepNext/><w:keepLines/>";
        out += "<w:spacing" + Attr("w:before", Int(Twips(d.SpaceBefore))) +
               Attr("w:after", Int(Twips(d.SpaceAfter))) + "/>";
        if (!normalStyle) out += "<w:outlineLvl" + Attr("w:val", Int(d.Outline)) + "/>";
        const std::string f = XmlEscape(d.Font), hp = Int(HalfPoints(d.Size));
        out += "</w:pPr><w:rPr><w:rFonts" + Attr("w:ascii", f) + Attr("w:hAnsi", f) +
               Attr("w:cs", f) + "/>";
        if (!normalStyle) out += "<w:b/><w:bCs/>";
        out += "<w:sz" + Attr("w:val", hp) + "/><w:szCs" + Attr("w:val", hp) + "/>";
        out += "</w:rPr></w:style>";
    }
    out +=
        "<w:style w:type=\"character\" w:default=\"1\" w:styleId=\"DefaultParagraphFont\">"
        "<w:name w:val=\"Default Paragraph Font\"/><w:uiPriority w:val=\"1\"/>"
        "<w:semiHidden/></w:style>"
        "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\">"
        "<w:name w:val=\"Normal Table\"/><w:semiHidden/><w:tblPr><w:tblInd w:w=\"0\" "
        "w:type=\"dxa\"/><w:tblCellMar><w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"108\" "
        "w:type=\"dxa\"/><w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"108\" "
        "w:type=\"dxa\"/></w:tblCellMar></w:tblPr></w:style>";
    return out + "</w:styles>";
}

std::string TDocxDocument::HeaderXml() const {
    TDocxParagraph p;
    p.Format.SpaceAfter = 0;
    TDocxRun r;
    r.Font.Size = s_->HeaderSize;
    r.TextLen = s_->Header.size();  // all of the header text
    p.RunCount = r.TextLen > 0 ? 1 : 0;
    return std::string(XmlDecl) + "<w:hdr" + Attr("xmlns:w", NsW) + Attr("xmlns:r", NsR) + ">" +
           ParagraphXml(p, TContent{std::span(&r, 1), s_->Header}) + "</w:hdr>";
}

std::string TDocxDocument::FooterXml() const {
    std::string p = "<w:p>";
    if (s_->PageNumbers) {
        p += "<w:pPr><w:spacing w:after=\"0\"/>";
        if (s_->PageNumberAlign == TDocxAlign::Centre) p += "<w:jc w:val=\"center\"/>";
        p += "</w:pPr><w:fldSimple w:instr=\" PAGE \"><w:r><w:t>1</w:t></w:r></w:fldSimple>";
    }
    p += "</w:p>";
    return std::string(XmlDecl) + "<w:ftr" + Attr("xmlns:w", NsW) + Attr("xmlns:r", NsR) + ">" + p +
           "</w:ftr>";
}

namespace {

// The XML parts' level (the metafiles have codes fitted to them: TSadrzaj::Metafile). Measured
// side by side on the default roof's document (867 kB unpacked): igzip's level 1 packs it to
// 110 kB in 0,94 ms, its level 0 to 130 kB in 0,62 ms, its levels 2 and 3 no smaller for more
// time; libdeflate's level 1 took 1,8 ms for 102 kB. The document's XML alone: 25 kB in
// 0,14 ms at level 1, 28 kB in 0,13 ms at level 0.
constexpr int kDeflateLevel = 1;

}  // namespace

std::string TDocxDocument::PackageBytes() const {
    const std::string ct = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
    std::string types = std::string(XmlDecl) +
                        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                        "content-types\">"
                        "<Default Extension=\"rels\" ContentType=\"application/"
                        "vnd.openxmlformats-package.relationships+xml\"/>"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Default Extension=\"emf\" ContentType=\"image/x-emf\"/>";
    types += "<Override PartName=\"/word/document.xml\"" +
             Attr("ContentType", ct + "document.main+xml") + "/>";
    types +=
        "<Override PartName=\"/word/styles.xml\"" + Attr("ContentType", ct + "styles+xml") + "/>";
    types +=
        "<Override PartName=\"/word/header1.xml\"" + Attr("ContentType", ct + "header+xml") + "/>";
    types +=
        "<Override PartName=\"/word/footer1.xml\"" + Attr("ContentType", ct + "footer+xml") + "/>";
    types += "</Types>";

    const std::string rootRels =
        RelationshipsXml({{"rId1", "officeDocument", "word/document.xml"}});
    std::vector<std::array<std::string, 3>> rels = {{"rIdStyles", "styles", "styles.xml"},
                                                    {"rIdHeader", "header", "header1.xml"},
                                                    {"rIdFooter", "footer", "footer1.xml"}};
    std::vector<std::string> mediaNames;
    for (std::size_t i = 1; i <= s_->Pictures.size(); ++i) {
        const std::string n = Int(static_cast<long long>(i));
        rels.push_back({"rIdImg" + n, "image", "media/image" + n + ".emf"});
        mediaNames.push_back("word/media/image" + n + ".emf");
    }
    const std::string docRels = RelationshipsXml(rels);
    const std::string document = DocumentXml(), styles = StylesXml(), header = HeaderXml(),
                      footer = FooterXml();

    TZipWriter zip(kDeflateLevel);
    zip.Add("[Content_Types].xml", types);
    zip.Add("_rels/.rels", rootRels);
    zip.Add("word/document.xml", document);
    zip.Add("word/styles.xml", styles);
    zip.Add("word/header1.xml", header);
    zip.Add("word/footer1.xml", footer);
    zip.Add("word/_rels/document.xml.rels", docRels);
    for (std::size_t i = 0; i < mediaNames.size(); ++i)
        zip.Add(mediaNames[i], s_->Pictures[i].Emf, TSadrzaj::Metafile);
    return zip.Finish();
}

void TDocxDocument::Save(const std::filesystem::path& path) const {
    text::WriteFileAtomic(path, PackageBytes(), text::TTrajnost::Sustav);
}

}  // namespace fidu::exporter
