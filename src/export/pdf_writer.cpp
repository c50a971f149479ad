// The PDF file itself: objects written as they are finished, deflated streams, a
// cross-reference table of byte offsets; fonts and the outline go out at the end, when it is
// known what they hold.
#include "export/pdf_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <optional>
#include <stdexcept>

#include "export/font_subset.h"
#include "text/file_io.h"
#include "text/utf8.h"

namespace fidu::exporter {

namespace {

// The level of the streams that are neither pages nor fonts (those have codes fitted to them:
// TSadrzaj). On the default roof's pages and fonts (522 kB) igzip's level 1 took 1,13 ms for
// 184 kB, its level 0 with its general fixed codes 0,87 ms for 217 kB, with the fitted codes
// 0,86 ms for 188 kB.
constexpr int kDeflateLevel = 1;
// Bézier handles of a quarter circle: 4/3 · (√2 − 1).
constexpr double kKappa = 0.5522847498307936;
constexpr char kHex[] = "0123456789ABCDEF";

void Hex4(std::string& out, std::uint32_t v) {
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(v >> shift) & 0xF];
}

void Int(std::string& out, long long v) {
    AppendPdfNumber(out, static_cast<double>(v), 0);
}

// A reference to an object: "N 0 R".
void Ref(std::string& out, int id) {
    Int(out, id);
    out += " 0 R";
}

// UTF-16 code units in hex, for text strings and ToUnicode maps.
void Utf16Hex(std::string& out, std::u16string_view units) {
    for (const char16_t u : units) Hex4(out, u);
}

// A text string: literal when it is printable ASCII, else UTF-16BE with its byte-order mark.
void TextString(std::string& out, std::string_view utf8) {
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
    });
    if (ascii) {
        out += '(';
        for (char c : utf8) {
            if (c == '(' || c == ')' || c == '\\') out += '\\';
            out += c;
        }
        out += ')';
        return;
    }
    out += "<FEFF";
    Utf16Hex(out, text::Utf8ToUtf16(utf8));
    out += '>';
}

std::uint64_t Fnv(std::string_view s, std::uint64_t h = 0xcbf29ce484222325ull) {
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return h;
}

}  // namespace

namespace {

// The thousandths 0 to 999 as PDF numbers write them after the whole part: ".5", ".25",
// ".125", nothing for 0; four bytes each, so one copy of four puts any of them.
struct TThousandths {
    std::array<std::array<char, 4>, 1000> Text{};
    std::array<std::uint8_t, 1000> Len{};
};

constexpr TThousandths MakeThousandths() {
    TThousandths t;
    for (int f = 1; f < 1000; ++f) {
        const char digits[3] = {static_cast<char>('0' + f / 100),
                                static_cast<char>('0' + f / 10 % 10),
                                static_cast<char>('0' + f % 10)};
        int n = 3;
        while (digits[n - 1] == '0') --n;
        t.Text[f][0] = '.';
        for (int i = 0; i < n; ++i) t.Text[f][i + 1] = digits[i];
        t.Len[f] = static_cast<std::uint8_t>(n + 1);
    }
    return t;
}

constexpr TThousandths kThousandths = MakeThousandths();

// The numbers 0 to 9999 as text, four bytes each (the digits, then padding) and their
// length: a pixel coordinate, most of the numbers, in one copy of four.
struct TSmallInts {
    std::array<std::array<char, 4>, 10000> Text{};
    std::array<std::uint8_t, 10000> Len{};
};

constexpr TSmallInts MakeSmallInts() {
    TSmallInts t;
    for (int v = 0; v < 10000; ++v) {
        const int len = v >= 1000 ? 4 : v >= 100 ? 3 : v >= 10 ? 2 : 1;
        for (int i = len - 1, r = v; i >= 0; --i, r /= 10)
            t.Text[v][i] = static_cast<char>('0' + r % 10);
        t.Len[v] = static_cast<std::uint8_t>(len);
    }
    return t;
}

constexpr TSmallInts kSmallInts = MakeSmallInts();

// Writes v in decimal as std::to_chars does at p (room for 11 characters) and returns its end.
[[gnu::always_inline]] inline char* PutInt(char* p, std::int32_t v) {
    std::uint32_t u = static_cast<std::uint32_t>(v);
    if (v < 0) {
        *p++ = '-';
        u = 0u - u;
    }
    if (u >= 10000) return std::to_chars(p, p + 11, u).ptr;
    std::memcpy(p, kSmallInts.Text[u].data(), 4);
    return p + kSmallInts.Len[u];
}

// Writes v as AppendPdfNumber describes it at p (room for 32 characters) and returns its end.
char* PutPdfNumber(char* p, double v, int decimals) {
    static constexpr std::uint64_t kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    // Whole numbers, most coordinates of a figure drawn in its own pixels, need no rounding.
    if (std::fabs(v) < 1e9) {
        const auto whole = static_cast<std::int32_t>(v);
        if (static_cast<double>(whole) == v) return PutInt(p, whole);
        // Three places, nearly all the others: the same rounding as below, the thousandths
        // from the table.
        if (decimals == 3) {
            // Below 1e12: a signed conversion truncates as the unsigned one, without its
            // test for values past 2^63.
            const auto n =
                static_cast<std::uint64_t>(static_cast<std::int64_t>(std::fabs(v) * 1000.0 + 0.5));
            if (n == 0) {
                *p = '0';
                return p + 1;
            }
            if (v < 0) *p++ = '-';
            const auto frac = static_cast<std::uint32_t>(n % 1000);
            p = PutInt(p, static_cast<std::int32_t>(n / 1000));  // below 1e9
            std::memcpy(p, kThousandths.Text[frac].data(), 4);
            return p + kThousandths.Len[frac];
        }
    }
    decimals = std::clamp(decimals, 0, 6);
    if (std::isnan(v)) v = 0;
    v = std::clamp(v, -1e12, 1e12);
    const auto n =
        static_cast<std::uint64_t>(std::fabs(v) * static_cast<double>(kScale[decimals]) + 0.5);
    if (n == 0) {
        *p = '0';
        return p + 1;
    }
    char buf[32];  // written from its end backwards
    char* const end = buf + sizeof buf;
    char* q = end;
    std::uint64_t whole = n / kScale[decimals], frac = n % kScale[decimals];
    int digits = decimals;
    while (digits > 0 && frac % 10 == 0) {
        frac /= 10;
        --digits;
    }
    if (digits > 0) {
        for (int i = 0; i < digits; ++i, frac /= 10) *--q = static_cast<char>('0' + frac % 10);
        *--q = '.';
    }
    do {
        *--q = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole);
    if (v < 0) *--q = '-';
    std::memcpy(p, q, static_cast<std::size_t>(end - q));
    return p + (end - q);
}

}  // namespace

void AppendPdfNumber(std::string& out, double v, int decimals) {
    char buf[32];
    out.append(buf, static_cast<std::size_t>(PutPdfNumber(buf, v, decimals) - buf));
}

TPdfPisac::TPdfPisac(TPdfFonts& fonts, double pageW, double pageH)
    : fonts_(fonts), pageW_(pageW), pageH_(pageH), deflate_(kDeflateLevel) {
    // Room for a report's whole file (a default roof's is ~200 kB): grown by doubling it would
    // be copied over and over.
    out_.reserve(std::size_t{512} << 10);
    // A comment of high bytes marks the file as binary for whoever copies it.
    out_ = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n";
    offsets_.assign(5, 0);  // 1 catalog, 2 page tree, 3 resources, 4 information
}

TPdfPisac::~TPdfPisac() = default;

void TPdfPisac::SetInfo(std::string title, std::string creator) {
    title_ = std::move(title);
    creator_ = std::move(creator);
}

int TPdfPisac::NewObject() {
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size() - 1);
}

void TPdfPisac::BeginObject(int id) {
    offsets_[static_cast<std::size_t>(id)] = out_.size();
    Int(out_, id);
    out_ += " 0 obj\n";
}

void TPdfPisac::Stream(int id, std::string_view dict, std::string_view data, TSadrzaj sadrzaj) {
    const std::string_view packed = deflate_.Pack(data, TDeflate::TOmot::Zlib, sadrzaj);
    BeginObject(id);
    out_ += "<< /Length ";
    Int(out_, static_cast<long long>(packed.size()));
    out_ += " /Filter /FlateDecode";
    out_ += dict;
    out_ += " >>\nstream\n";
    out_ += packed;
    out_ += "\nendstream\nendobj\n";
}

void TPdfPisac::TContent::Grow(std::size_t n) {
    // A figure's page holds some hundred kilobytes: start there and double.
    const std::size_t cap = std::max({cap_ * 2, size_ + n, std::size_t{128} << 10});
    auto data = std::make_unique_for_overwrite<char[]>(cap);
    if (size_) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    cap_ = cap;
}

void TPdfPisac::TContent::Append(std::string_view s) {
    char* p = Room(s.size());
    if (!s.empty()) std::memcpy(p, s.data(), s.size());
    size_ += s.size();
}

void TPdfPisac::Num(double v, int decimals) {
    char* p = content_.Room(33);
    p = PutPdfNumber(p, v, decimals);
    *p++ = ' ';
    content_.Commit(p);
}

void TPdfPisac::Op(std::string_view op) {
    char* p = content_.Room(op.size() + 1);
    std::memcpy(p, op.data(), op.size());
    p[op.size()] = '\n';
    content_.Commit(p + op.size() + 1);
}

void TPdfPisac::NewPage() {
    if (!pages_.empty()) FinishPage();
    pages_.push_back(NewObject());
    states_.assign(1, TState{});
    content_.Clear();
    content_.Append("1 0 0 -1 0 ");
    Num(pageH_);
    Op("cm");
}

void TPdfPisac::FinishPage() {
    const int contents = NewObject();
    Stream(contents, {}, content_.View(), TSadrzaj::PdfStranica);
    BeginObject(pages_.back());
    out_ += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    AppendPdfNumber(out_, pageW_);
    out_ += ' ';
    AppendPdfNumber(out_, pageH_);
    out_ += "] /Resources 3 0 R /Contents ";
    Ref(out_, contents);
    out_ += " >>\nendobj\n";
}

void TPdfPisac::Save() {
    states_.push_back(states_.back());
    Op("q");
}

void TPdfPisac::Restore() {
    if (states_.size() < 2) return;  // unbalanced: the page's own state stays
    states_.pop_back();
    Op("Q");
}

void TPdfPisac::Transform(double scale, double x, double y) {
    Num(scale, 6);
    content_.Append("0 0 ");
    Num(scale, 6);
    Num(x);
    Num(y);
    Op("cm");
    // Widths, dashes and font sizes are in the new units: the next one set is written even
    // when its number equals the last.
    TState& st = states_.back();
    st.Width = -1;
    st.DashPattern = {-1};
    st.FontSize = -1;
}

// A path operator with its operands: these are most of a figure's content.
void TPdfPisac::PathOp(std::initializer_list<double> operands, std::string_view op) {
    char* p = content_.Room(6 * 33 + op.size() + 1);
    for (const double v : operands) {
        p = PutPdfNumber(p, v, 3);
        *p++ = ' ';
    }
    std::memcpy(p, op.data(), op.size());
    p += op.size();
    *p++ = '\n';
    content_.Commit(p);
}

void TPdfPisac::MoveTo(double x, double y) {
    PathOp({x, y}, "m");
}

void TPdfPisac::LineTo(double x, double y) {
    PathOp({x, y}, "l");
}

void TPdfPisac::PolyPath(std::span<const drawing::TTockaPx> pts) {
    // "x y m" then "x y l" lines: at most 11 characters a number and 4 more
    char* p = content_.Room(26 * pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        p = PutInt(p, pts[i].X);
        *p++ = ' ';
        p = PutInt(p, pts[i].Y);
        *p++ = ' ';
        *p++ = i == 0 ? 'm' : 'l';
        *p++ = '\n';
    }
    content_.Commit(p);
}

void TPdfPisac::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    PathOp({x1, y1, x2, y2, x3, y3}, "c");
}

void TPdfPisac::ClosePath() {
    Op("h");
}

void TPdfPisac::Rect(double x, double y, double w, double h) {
    PathOp({x, y, w, h}, "re");
}

void TPdfPisac::Ellipse(double cx, double cy, double rx, double ry) {
    const double kx = kKappa * rx, ky = kKappa * ry;
    MoveTo(cx + rx, cy);
    CurveTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    CurveTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    CurveTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    CurveTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    ClosePath();
}

void TPdfPisac::Stroke() {
    Op("S");
}

void TPdfPisac::Fill(bool evenOdd) {
    Op(evenOdd ? "f*" : "f");
}

void TPdfPisac::FillStroke(bool evenOdd) {
    Op(evenOdd ? "B*" : "B");
}

void TPdfPisac::Clip(bool evenOdd) {
    Op(evenOdd ? "W* n" : "W n");
}

void TPdfPisac::SetLineWidth(double w) {
    states_.back().Width = w;
    Num(w);
    Op("w");
}

void TPdfPisac::SetDash(const std::vector<double>& pattern) {
    states_.back().DashPattern = pattern;
    char* p = content_.Room(1 + 33 * pattern.size());
    *p++ = '[';
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (i) *p++ = ' ';
        p = PutPdfNumber(p, pattern[i], 3);
    }
    content_.Commit(p);
    Op("] 0 d");
}

void TPdfPisac::SetCap(TKrajCrte cap) {
    states_.back().CapStyle = cap;
    Num(static_cast<int>(cap), 0);
    Op("J");
}

void TPdfPisac::SetJoin(TSpojCrta join) {
    states_.back().JoinStyle = join;
    Num(static_cast<int>(join), 0);
    Op("j");
}

void TPdfPisac::SetFillColour(drawing::TBoja c) {
    states_.back().FillRgb = c;
    Colour(c, "rg\n");
}

void TPdfPisac::SetStrokeColour(drawing::TBoja c) {
    states_.back().StrokeRgb = c;
    Colour(c, "RG\n");
}

// Each component as Num writes v / 255, formatted the first time it is met: a figure sets a
// handful of colours thousands of times.
void TPdfPisac::Colour(drawing::TBoja c, std::string_view op) {
    char* p = content_.Room(3 * sizeof(TComponentText::Text) + op.size());
    for (const std::uint8_t v : {c.R, c.G, c.B}) {
        TComponentText& t = components_[v];
        if (t.Len == 0) {
            char num[32];
            char* end = PutPdfNumber(num, v / 255.0, 3);
            *end++ = ' ';
            t.Len = static_cast<std::uint8_t>(end - num);
            std::memcpy(t.Text, num, t.Len);
        }
        std::memcpy(p, t.Text, sizeof t.Text);
        p += t.Len;
    }
    std::memcpy(p, op.data(), op.size());
    content_.Commit(p + op.size());
}

// The text matrix turns the page's flipped y back, so glyphs stand upright. Glyph ids go out
// as two raw bytes each in a literal string: half the bytes of hex for the deflater.
void TPdfPisac::Text(TPdfFont font, double size, double x, double y, std::string_view utf8) {
    const auto f = static_cast<std::size_t>(font);
    TFontUse& use = fontsUsed_[f];
    if (use.Used.empty()) {
        const auto n = static_cast<std::size_t>(std::max(fonts_.File(font).Glyphs, 1));
        use.Used.assign(n, false);
        use.Unicode.assign(n, 0);
    }
    // Written in place: at most 128 bytes before the glyphs, 4 for each byte of the text (an
    // ASCII glyph's four bytes are copied whole) and 8 after them.
    char* p = content_.Room(128 + 4 * utf8.size() + 8);
    const auto put = [&p](std::string_view s) {
        std::memcpy(p, s.data(), s.size());
        p += s.size();
    };
    put("BT ");
    TState& st = states_.back();
    if (st.Font != static_cast<int>(f) || st.FontSize != size) {
        st.Font = static_cast<int>(f);
        st.FontSize = size;
        put("/F");
        *p++ = static_cast<char>('0' + f);
        *p++ = ' ';
        p = PutPdfNumber(p, size, 3);
        put(" Tf ");
    }
    put("1 0 0 -1 ");
    p = PutPdfNumber(p, x, 3);
    *p++ = ' ';
    p = PutPdfNumber(p, y, 3);
    put(" Tm (");
    // The bytes walked by a pointer that stays in a register: NextCodePoint moves a copy.
    TFontUse::TAsciiBytes* const ascii = use.Ascii.data();
    const auto* const begin = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = begin + utf8.size();
    for (const unsigned char* s = begin; s < end;) {
        const unsigned lead = *s;
        TFontUse::TAsciiBytes& a = ascii[lead];
        if (a.Len != 0) [[likely]] {
            std::memcpy(p, a.Bytes, sizeof a.Bytes);
            p += a.Len;
            ++s;
            continue;
        }
        if (lead < 0x80) {  // met for the first time
            a.Len = static_cast<std::uint8_t>(PutGlyph(use, font, lead, a.Bytes) - a.Bytes);
            continue;
        }
        auto next = static_cast<std::size_t>(s - begin);
        const char32_t cp = text::NextCodePoint(utf8, next);
        s = begin + next;
        p = PutGlyph(use, font, cp, p);
    }
    put(") Tj ET\n");
    content_.Commit(p);
}

char* TPdfPisac::PutGlyph(TFontUse& use, TPdfFont font, char32_t cp, char* p) {
    std::uint32_t g = fonts_.Glyph(font, cp);
    if (g >= use.Used.size()) g = 0;
    if (!use.Used[g]) {
        use.Used[g] = true;
        use.Unicode[g] = cp;
    }
    for (const auto byte : {static_cast<char>(g >> 8), static_cast<char>(g & 0xFF)}) {
        // A bare CR would be read as a line end, parentheses and backslashes as syntax.
        if (byte == '\r') {
            *p++ = '\\';
            *p++ = 'r';
            continue;
        }
        if (byte == '(' || byte == ')' || byte == '\\') *p++ = '\\';
        *p++ = byte;
    }
    return p;
}

int TPdfPisac::AddOutline(int parent, std::string_view title, double x, double y) {
    if (pages_.empty()) NewPage();
    TOutline o{parent, std::string(title), pages_.back(), x, y, {}};
    outlines_.push_back(std::move(o));
    const int id = static_cast<int>(outlines_.size());
    if (parent > 0 && parent < id)
        outlines_[static_cast<std::size_t>(parent - 1)].Kids.push_back(id);
    else
        outlines_.back().Parent = 0;  // an unknown parent: at the top
    return id;
}

int TPdfPisac::VisibleCount(int id) const {
    int n = 0;
    for (int kid : outlines_[static_cast<std::size_t>(id - 1)].Kids) n += 1 + VisibleCount(kid);
    return n;
}

// An entry and its kids, siblings chained; every entry is open.
void TPdfPisac::WriteOutline(const std::vector<int>& objects, int id, int parentObj) {
    const TOutline& o = outlines_[static_cast<std::size_t>(id - 1)];
    const std::vector<int>* siblings = nullptr;
    std::vector<int> top;
    if (o.Parent == 0) {
        for (std::size_t i = 0; i < outlines_.size(); ++i)
            if (outlines_[i].Parent == 0) top.push_back(static_cast<int>(i + 1));
        siblings = &top;
    } else {
        siblings = &outlines_[static_cast<std::size_t>(o.Parent - 1)].Kids;
    }
    const auto at = std::find(siblings->begin(), siblings->end(), id);
    auto obj = [&](int entry) { return objects[static_cast<std::size_t>(entry - 1)]; };
    BeginObject(obj(id));
    out_ += "<< /Title ";
    TextString(out_, o.Title);
    out_ += " /Parent ";
    Ref(out_, parentObj);
    if (at != siblings->begin()) {
        out_ += " /Prev ";
        Ref(out_, obj(*(at - 1)));
    }
    if (at + 1 != siblings->end()) {
        out_ += " /Next ";
        Ref(out_, obj(*(at + 1)));
    }
    if (!o.Kids.empty()) {
        out_ += " /First ";
        Ref(out_, obj(o.Kids.front()));
        out_ += " /Last ";
        Ref(out_, obj(o.Kids.back()));
        out_ += " /Count ";
        Int(out_, VisibleCount(id));
    }
    out_ += " /Dest [";
    Ref(out_, o.PageObject);
    out_ += " /XYZ ";
    AppendPdfNumber(out_, o.X);
    out_ += ' ';
    AppendPdfNumber(out_, pageH_ - o.Y);
    out_ += " 0] >>\nendobj\n";
    for (int kid : o.Kids) WriteOutline(objects, kid, obj(id));
}

// A Type 0 font over a CIDFontType2 whose CIDs are the glyph ids, with the widths and the
// characters of the glyphs used and the subset of the TrueType file.
void TPdfPisac::WriteFont(TPdfFont font, int id) {
    const TFontUse& use = fontsUsed_[static_cast<std::size_t>(font)];
    const TPdfFontFile& file = fonts_.File(font);
    std::optional<text::TFileBytes> bytes;
    try {
        bytes.emplace(file.Path);
    } catch (const std::exception&) {
        throw std::runtime_error("Font za PDF izvještaj nije učitan: " + file.Path.string());
    }
    const std::string subset = TrueTypeSubset(bytes->View(), use.Used);
    // The glyphs used, in order: a few hundred of some thousands, gone through three times.
    std::vector<std::size_t> used;
    for (std::size_t g = 0; g < use.Used.size(); ++g)
        if (use.Used[g]) used.push_back(g);

    // Six capitals from the glyphs used: another subset, another name.
    std::uint64_t h = Fnv(file.PostScriptName);
    for (const std::size_t g : used)
        h = Fnv(std::string_view(reinterpret_cast<const char*>(&g), sizeof g), h);
    std::string name;
    for (int i = 0; i < 6; ++i, h /= 26) name += static_cast<char>('A' + h % 26);
    name += '+';
    name += file.PostScriptName;

    const int cid = NewObject(), descriptor = NewObject(), fontFile = NewObject(),
              toUnicode = NewObject();
    BeginObject(id);
    out_ += "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
            " /Encoding /Identity-H /DescendantFonts [";
    Ref(out_, cid);
    out_ += "] /ToUnicode ";
    Ref(out_, toUnicode);
    out_ += " >>\nendobj\n";

    BeginObject(cid);
    out_ += "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
            " /CIDToGIDMap /Identity /FontDescriptor ";
    Ref(out_, descriptor);
    out_ += " /W [";
    // Runs of consecutive glyphs share one array.
    for (std::size_t k = 0; k < used.size();) {
        Int(out_, static_cast<long long>(used[k]));
        out_ += " [";
        for (bool first = true; first || (k < used.size() && used[k] == used[k - 1] + 1);
             ++k, first = false) {
            if (!first) out_ += ' ';
            AppendPdfNumber(
                out_, 1000 * fonts_.GlyphAdvance(font, static_cast<std::uint32_t>(used[k])), 4);
        }
        out_ += "] ";
    }
    out_ += "] >>\nendobj\n";

    // Symbolic: the glyphs are addressed by id, not by a standard encoding.
    const int flags = (file.FixedPitch ? 1 : 0) | (file.Serif ? 2 : 0) | 4 | (file.Italic ? 64 : 0);
    BeginObject(descriptor);
    out_ += "<< /Type /FontDescriptor /FontName /" + name + " /Flags ";
    Int(out_, flags);
    out_ += " /FontBBox [";
    for (int i = 0; i < 4; ++i) {
        if (i) out_ += ' ';
        AppendPdfNumber(out_, file.BBox[i], 0);
    }
    out_ += "] /ItalicAngle ";
    AppendPdfNumber(out_, file.ItalicAngle, 2);
    out_ += " /Ascent ";
    AppendPdfNumber(out_, file.Ascent, 0);
    out_ += " /Descent ";
    AppendPdfNumber(out_, file.Descent, 0);
    out_ += " /CapHeight ";
    AppendPdfNumber(out_, file.CapHeight, 0);
    // The file carries no stem width; 80 is the usual guess for a regular weight.
    out_ += " /StemV 80 /FontFile2 ";
    Ref(out_, fontFile);
    out_ += " >>\nendobj\n";

    std::string length1 = " /Length1 ";
    Int(length1, static_cast<long long>(subset.size()));
    Stream(fontFile, length1, subset, TSadrzaj::Font);

    std::string cmap =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::size_t> mapped;
    for (const std::size_t g : used)
        if (use.Unicode[g]) mapped.push_back(g);
    // At most a hundred entries to a block.
    for (std::size_t i = 0; i < mapped.size(); i += 100) {
        const std::size_t n = std::min<std::size_t>(100, mapped.size() - i);
        Int(cmap, static_cast<long long>(n));
        cmap += " beginbfchar\n";
        std::u16string units;
        for (std::size_t k = i; k < i + n; ++k) {
            cmap += '<';
            Hex4(cmap, static_cast<std::uint32_t>(mapped[k]));
            cmap += "> <";
            units.clear();
            text::AppendUtf16(units, use.Unicode[mapped[k]]);
            Utf16Hex(cmap, units);
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    Stream(toUnicode, {}, cmap);
}

std::string TPdfPisac::Bytes() {
    if (pages_.empty()) NewPage();
    FinishPage();

    BeginObject(3);
    out_ += "<< /Font <<";
    std::vector<std::pair<TPdfFont, int>> fonts;
    for (std::size_t f = 0; f < fontsUsed_.size(); ++f) {
        if (fontsUsed_[f].Used.empty()) continue;
        fonts.emplace_back(static_cast<TPdfFont>(f), NewObject());
        out_ += " /F";
        out_ += static_cast<char>('0' + f);
        out_ += ' ';
        Ref(out_, fonts.back().second);
    }
    out_ += " >> >>\nendobj\n";
    for (const auto& [font, id] : fonts) WriteFont(font, id);

    BeginObject(2);
    out_ += "<< /Type /Pages /Count ";
    Int(out_, static_cast<long long>(pages_.size()));
    out_ += " /Kids [";
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (i) out_ += ' ';
        Ref(out_, pages_[i]);
    }
    out_ += "] >>\nendobj\n";

    int outlineRoot = 0;
    if (!outlines_.empty()) {
        outlineRoot = NewObject();
        std::vector<int> objects;
        for (std::size_t i = 0; i < outlines_.size(); ++i) objects.push_back(NewObject());
        std::vector<int> top;
        for (std::size_t i = 0; i < outlines_.size(); ++i)
            if (outlines_[i].Parent == 0) top.push_back(static_cast<int>(i + 1));
        int visible = 0;
        for (int t : top) visible += 1 + VisibleCount(t);
        BeginObject(outlineRoot);
        out_ += "<< /Type /Outlines /First ";
        Ref(out_, objects[static_cast<std::size_t>(top.front() - 1)]);
        out_ += " /Last ";
        Ref(out_, objects[static_cast<std::size_t>(top.back() - 1)]);
        out_ += " /Count ";
        Int(out_, visible);
        out_ += " >>\nendobj\n";
        for (int t : top) WriteOutline(objects, t, outlineRoot);
    }

    // The creation time in UTC, as "D:YYYYMMDDHHmmSSZ".
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char date[32];
    std::strftime(date, sizeof date, "D:%Y%m%d%H%M%SZ", &utc);
    BeginObject(4);
    out_ += "<< /Title ";
    TextString(out_, title_);
    out_ += " /Creator ";
    TextString(out_, creator_);
    out_ += " /Producer ";
    TextString(out_, creator_);
    out_ += " /CreationDate (";
    out_ += date;
    out_ += ") >>\nendobj\n";

    BeginObject(1);
    out_ += "<< /Type /Catalog /Pages 2 0 R";
    if (outlineRoot) {
        out_ += " /Outlines ";
        Ref(out_, outlineRoot);
    }
    out_ += " >>\nendobj\n";

    const std::size_t xref = out_.size();
    out_ += "xref\n0 ";
    Int(out_, static_cast<long long>(offsets_.size()));
    out_ += "\n0000000000 65535 f \n";
    for (std::size_t i = 1; i < offsets_.size(); ++i) {
        char entry[21];
        std::size_t v = offsets_[i];
        for (int k = 9; k >= 0; --k, v /= 10) entry[k] = static_cast<char>('0' + v % 10);
        std::copy_n(" 00000 n \n", 10, entry + 10);
        out_.append(entry, 20);
    }
    // A file identifier from the title, the time and the end of the file's objects.
    const std::uint64_t id1 = Fnv(title_ + date),
                        id2 = Fnv(out_.substr(xref - std::min<std::size_t>(xref, 4096)), id1);
    std::string id;
    for (std::uint64_t v : {id1, id2})
        for (int shift = 60; shift >= 0; shift -= 4) id += kHex[(v >> shift) & 0xF];
    out_ += "trailer\n<< /Size ";
    Int(out_, static_cast<long long>(offsets_.size()));
    out_ += " /Root 1 0 R /Info 4 0 R /ID [<" + id + "> <" + id + ">] >>\nstartxref\n";
    Int(out_, static_cast<long long>(xref));
    out_ += "\n%%EOF\n";
    return std::move(out_);
}

}  // namespace fidu::exporter
