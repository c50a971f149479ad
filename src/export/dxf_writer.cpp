// The R12 DXF writer: group encoding, the fixed header and tables, entities and dimensions.
#include "export/dxf_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "export/fixed_decimal.h"
#include "report/markup.h"
#include "report/number_format.h"
#include "text/cp1250.h"
#include "text/file_io.h"
#include "text/string_util.h"

namespace fidu::exporter {

namespace {

// Builds the text of an R12 DXF drawing group by group: a code line followed by a value line.
// Entity methods gather their groups in a TGrupe, a stack buffer that reaches text_ when it fills
// or is destroyed; dimensions are composed from lines and a text. Values holding bytes of 0x80 and
// above have their place in text_ recorded in nonAscii_, and Bytes later converts just those spans
// to Windows-1250. WriteHeader has to come before the entities, because it leaves the ENTITIES
// section open for them, and WriteEnd closes it.
struct TLinetype {
    const char* Name;
    const char* Description;
    double PatternLength;
    int Count;  // dash elements used of the four
    // Positive lengths are dashes and negative ones gaps. Their absolute values add up to
    // PatternLength: 28 + 5 + 2 + 5 = 40 for CENTER.
    std::array<double, 4> Elements;
};

struct TLayer {
    const char* Name;
    int Colour;  // AutoCAD colour index
    const char* Linetype;
};

// Each Linetype here must be a name in Linetypes, since both tables go into the same file.
constexpr std::array<TLayer, 14> Layers{{
    {"OBRIS", 7, "CONTINUOUS"},
    {"ZIDOVI", 8, "DASHED"},
    {"NAZIDNICE", 30, "CONTINUOUS"},
    {"ROGOVI", 32, "CONTINUOUS"},
    {"PODROZNICE", 34, "CONTINUOUS"},
    {"SLJEME", 1, "CENTER"},
    {"STUPOVI", 5, "CONTINUOUS"},
    {"KLIJESTA", 3, "CONTINUOUS"},
    {"PAJANTA", 3, "CONTINUOUS"},
    {"KLADICE", 40, "CONTINUOUS"},
    {"PLOCA", 8, "CONTINUOUS"},
    {"KOTE", 2, "CONTINUOUS"},
    {"TEKST", 7, "CONTINUOUS"},
    {"ISKAZ", 7, "CONTINUOUS"},
}};

constexpr std::array<TLinetype, 3> Linetypes{{
    {"CONTINUOUS", "Solid line", 0.0, 0, {}},
    {"DASHED", "__ __ __", 15.0, 2, {10.0, -5.0}},
    {"CENTER", "____ _ ____", 40.0, 4, {28.0, -5.0, 2.0, -5.0}},
}};

// The code right-aligned in three columns and its CR LF, written at p; returns the end.
char* CodeLine(char* p, int code) {
    // Code 8 gives two spaces and "8", code 40 a space and "40". Writing the digits by hand skips
    // the general conversion below, which serves four-digit and negative codes.
    if (code >= 0 && code < 1000) {  // every code of R12
        p[0] = code >= 100 ? static_cast<char>('0' + code / 100) : ' ';
        p[1] = code >= 10 ? static_cast<char>('0' + code / 10 % 10) : ' ';
        p[2] = static_cast<char>('0' + code % 10);
        p[3] = '\r';
        p[4] = '\n';
        return p + 5;
    }
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, code).ptr;
    for (auto n = end - digits; n < 3; ++n) *p++ = ' ';
    for (const char* d = digits; d < end; ++d) *p++ = *d;
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

// Zero gives 0, so a dimension with no offset gets neither a gap nor an overshoot.
int Sign(double v) {
    return (v > 0) - (v < 0);
}

}  // namespace

namespace {

// The groups of one entity gathered on the stack and appended to the drawing's text in one
// piece. Groups already gathered reach the text even when a refused number ends the entity.
class TGrupe {
  public:
    TGrupe(std::string& text, std::vector<std::pair<std::size_t, std::size_t>>& nonAscii)
        : text_(text), nonAscii_(nonAscii) {}
    // A copy would hold the same pending groups and write them to the text a second time.
    TGrupe(const TGrupe&) = delete;
    TGrupe& operator=(const TGrupe&) = delete;
    // The last groups reach the text here, so entity methods need no closing call. Nothing else
    // may append to text_ while a TGrupe holds pending groups, or the order of the lines and the
    // recorded offsets would be wrong.
    ~TGrupe() {
        try {
            Flush();
        } catch (...) {  // only a failed allocation, while a refused number unwinds
        }
    }

    void Flush() {
        text_.append(buf_, static_cast<std::size_t>(p_ - buf_));
        p_ = buf_;
    }

    void Group(int code, std::string_view value) {
        const bool nonAscii = std::any_of(value.begin(), value.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x80;
        });
        // With Size 2048 a value of up to 1024 bytes plus its 16 spare bytes always fits an
        // emptied buffer. A longer one bypasses it, and the code must be flushed first so that it
        // precedes its value.
        if (value.size() > Size / 2) {  // a long value straight into the text
            Room(16);
            Code(code);
            Flush();
            if (nonAscii) nonAscii_.emplace_back(text_.size(), value.size());
            text_ += value;
            text_.append("\r\n", 2);
            return;
        }
        // The 16 covers the longest code line, 13 bytes for an eleven-character int and its CR LF,
        // and the CR LF after the value.
        Room(16 + value.size());
        Code(code);
        // The offset is taken after the code is written, so it points at the value's first byte.
        // Buffered bytes count as if already appended: 500 in the text and 20 in the buffer give
        // 520, which stays true after the flush.
        if (nonAscii) nonAscii_.emplace_back(text_.size() + Used(), value.size());
        p_ = std::copy(value.begin(), value.end(), p_);
        End();
    }

    // The value "%.4f" with a point whatever the locale, and never "-0.0000"; a non-finite x is
    // refused before anything of its group is written.
    void Real(int code, double x) {
        if (!std::isfinite(x)) throw std::runtime_error("Neispravan broj u DXF crtežu.");
        if (std::fabs(x) < 1e-9) x = 0.0;
        Room(16 + FixedTextMax);
        Code(code);
        char* const value = p_;
        char* end = FormatFixed(value, x, 4);
        // A small negative such as -0.00003 passes the 1e-9 test but still rounds to "-0.0000";
        // moving the digits one place left drops the sign.
        if (x < 0 && end - value == 7 && std::string_view(value, 7) == "-0.0000") {
            std::copy(value + 1, end, value);
            --end;
        }
        p_ = end;
        End();
    }

    void Int(int code, int value) {
        Room(32);
        Code(code);
        p_ = std::to_chars(p_, p_ + 16, value).ptr;
        End();
    }

  private:
    static constexpr std::size_t Size = 2048;

    std::size_t Used() const { return static_cast<std::size_t>(p_ - buf_); }
    // Flushes when fewer than n bytes are free. The writes that follow are unchecked, so callers
    // must ask for their worst case first.
    void Room(std::size_t n) {
        if (Size - Used() < n) Flush();
    }
    void Code(int code) { p_ = CodeLine(p_, code); }
    void End() {
        *p_++ = '\r';
        *p_++ = '\n';
    }

    char buf_[Size];
    char* p_ = buf_;
    std::string& text_;
    std::vector<std::pair<std::size_t, std::size_t>>& nonAscii_;
};

}  // namespace

// A group code right-aligned in three columns, as R12 writes it.
void TDxf::AddCode(int code) {
    char buf[16];
    text_.append(buf, static_cast<std::size_t>(CodeLine(buf, code) - buf));
}

void TDxf::AddGroup(int code, std::string_view value) {
    TGrupe(text_, nonAscii_).Group(code, value);
}

void TDxf::AddReal(int code, double x) {
    TGrupe(text_, nonAscii_).Real(code, x);
}

void TDxf::AddInt(int code, int value) {
    TGrupe(text_, nonAscii_).Int(code, value);
}

void TDxf::AddLine(std::string_view layer, double x1, double y1, double x2, double y2) {
    TGrupe g(text_, nonAscii_);
    g.Group(0, "LINE");
    g.Group(8, layer);
    g.Real(10, x1);
    g.Real(20, y1);
    g.Real(30, 0.0);
    g.Real(11, x2);
    g.Real(21, y2);
    g.Real(31, 0.0);
}

void TDxf::AddPolyline(std::string_view layer, const std::vector<double>& xy, bool closed) {
    AddPolyline(layer, xy.data(), xy.size(), closed);
}

void TDxf::AddPolyline(std::string_view layer, const double* xy, std::size_t size, bool closed) {
    TGrupe g(text_, nonAscii_);
    g.Group(0, "POLYLINE");
    g.Group(8, layer);
    g.Int(66, 1);
    g.Real(10, 0.0);
    g.Real(20, 0.0);
    g.Real(30, 0.0);
    g.Int(70, closed ? 1 : 0);
    // Testing i + 1 instead of size - 1 keeps an empty array from wrapping round. It then yields a
    // polyline without vertices, still closed by SEQEND.
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        g.Group(0, "VERTEX");
        g.Group(8, layer);
        g.Real(10, xy[i]);
        g.Real(20, xy[i + 1]);
        g.Real(30, 0.0);
    }
    g.Group(0, "SEQEND");
    g.Group(8, layer);
}

void TDxf::AddRect(std::string_view layer, double x1, double y1, double x2, double y2) {
    // The corners run round the outline; the closed flag supplies the fourth side.
    const double xy[] = {x1, y1, x2, y1, x2, y2, x1, y2};
    AddPolyline(layer, xy, std::size(xy), true);
}

void TDxf::AddText(std::string_view layer, std::string_view text, double x, double y, double height,
                   int centred, double angle) {
    // Most texts hold no markup and are written as they are.
    std::string plain;
    const bool markup = std::any_of(text.begin(), text.end(),
                                    [](char c) { return c == '{' || c == '_' || c == '^'; });
    if (markup) {
        std::string t(text);
        // The search resumes at the replacement, which cannot match again, so the loop ends.
        for (std::size_t pos = t.find("{deg}"); pos != std::string::npos;
             pos = t.find("{deg}", pos))
            t.replace(pos, 5, "%%d");
        plain = report::MarkupToPlain(t);
    }
    TGrupe g(text_, nonAscii_);
    g.Group(0, "TEXT");
    g.Group(8, layer);
    g.Real(10, x);
    g.Real(20, y);
    g.Real(30, 0.0);
    g.Real(40, height);
    g.Group(1, markup ? std::string_view(plain) : text);
    if (angle != 0) g.Real(50, angle);
    // Group 72 = 1 centres the text horizontally, and the reader then places it by the second
    // point, 11/21, instead of 10/20.
    if (centred == 1) {
        g.Int(72, 1);
        g.Real(11, x);
        g.Real(21, y);
        g.Real(31, 0.0);
    }
}

void TDxf::AddDimH(double x1, double x2, double y, double offset, double textH) {
    // The negated comparison also drops a NaN length, which would otherwise make AddLine throw.
    if (!(std::fabs(x2 - x1) >= 0.5)) return;
    // For x1 = 0, x2 = 400, y = 0, offset = -30 and height 12: t = 4.8, d = -30, gap = -2.4 and
    // ext = -37.2. The extension lines run from -2.4 to -37.2, past the dimension line, and the
    // text sits at (200, -26.4), above the line whichever side the offset takes.
    const double h = textH, t = 0.4 * h, d = y + offset, gap = 0.2 * h * Sign(offset);
    const double ext = d + 1.5 * Sign(offset) * t;
    AddLine("KOTE", x1, d, x2, d);
    AddLine("KOTE", x1 - t, d - t, x1 + t, d + t);
    AddLine("KOTE", x2 - t, d - t, x2 + t, d + t);
    AddLine("KOTE", x1, y + gap, x1, ext);
    AddLine("KOTE", x2, y + gap, x2, ext);
    AddText("KOTE", report::FmtNum(0, std::fabs(x2 - x1), '.'), (x1 + x2) / 2, d + 0.3 * h, h, 1,
            0);
}

void TDxf::AddDimV(double y1, double y2, double x, double offset, double textH) {
    if (!(std::fabs(y2 - y1) >= 0.5)) return;
    const double h = textH, t = 0.4 * h, d = x + offset, gap = 0.2 * h * Sign(offset);
    const double ext = d + 1.5 * Sign(offset) * t;
    AddLine("KOTE", d, y1, d, y2);
    AddLine("KOTE", d - t, y1 - t, d + t, y1 + t);
    AddLine("KOTE", d - t, y2 - t, d + t, y2 + t);
    AddLine("KOTE", x + gap, y1, ext, y1);
    AddLine("KOTE", x + gap, y2, ext, y2);
    // Turned by 90 degrees, the text reads upwards, so subtracting 0.3 of its height from d puts
    // it above the line as read.
    AddText("KOTE", report::FmtNum(0, std::fabs(y2 - y1), '.'), d - 0.3 * h, (y1 + y2) / 2, h, 1,
            90);
}

void TDxf::WriteHeader() {
    text_.reserve(64 * 1024);  // a roof's drawing takes about 40 kB
    AddGroup(0, "SECTION");
    AddGroup(2, "HEADER");
    AddGroup(9, "$ACADVER");
    AddGroup(1, "AC1009");
    AddGroup(9, "$DWGCODEPAGE");
    AddGroup(3, "ANSI_1250");
    AddGroup(9, "$INSBASE");
    AddReal(10, 0.0);
    AddReal(20, 0.0);
    AddReal(30, 0.0);
    AddGroup(9, "$LTSCALE");
    AddReal(40, 1.0);
    AddGroup(0, "ENDSEC");

    AddGroup(0, "SECTION");
    AddGroup(2, "TABLES");

    // Linetypes come before the layers, whose group 6 refers to them by name.
    AddGroup(0, "TABLE");
    AddGroup(2, "LTYPE");
    AddInt(70, static_cast<int>(Linetypes.size()));
    for (const TLinetype& lt : Linetypes) {
        AddGroup(0, "LTYPE");
        AddGroup(2, lt.Name);
        AddInt(70, 0);
        AddGroup(3, lt.Description);
        AddInt(72, 65);  // 'A', the only alignment R12 knows
        AddInt(73, lt.Count);
        AddReal(40, lt.PatternLength);
        for (int i = 0; i < lt.Count; ++i) AddReal(49, lt.Elements[i]);
    }
    AddGroup(0, "ENDTAB");

    AddGroup(0, "TABLE");
    AddGroup(2, "LAYER");
    AddInt(70, static_cast<int>(Layers.size()));
    for (const TLayer& l : Layers) {
        AddGroup(0, "LAYER");
        AddGroup(2, l.Name);
        AddInt(70, 0);
        AddInt(62, l.Colour);
        AddGroup(6, l.Linetype);
    }
    AddGroup(0, "ENDTAB");

    AddGroup(0, "TABLE");
    AddGroup(2, "STYLE");
    AddInt(70, 1);
    AddGroup(0, "STYLE");
    AddGroup(2, "STANDARD");
    AddInt(70, 0);
    // A style height of 0 leaves the height to each text's own group 40.
    AddReal(40, 0.0);
    AddReal(41, 1.0);
    AddReal(50, 0.0);
    AddInt(71, 0);
    AddReal(42, 10.0);
    AddGroup(3, "txt");
    AddGroup(4, "");
    AddGroup(0, "ENDTAB");

    AddGroup(0, "ENDSEC");
    AddGroup(0, "SECTION");
    AddGroup(2, "ENTITIES");
}

void TDxf::WriteEnd() {
    AddGroup(0, "ENDSEC");
    AddGroup(0, "EOF");
}

// Values stay in UTF-8 here, so non-ASCII ones differ from the bytes of the saved file.
std::vector<std::string> TDxf::Lines() const {
    return text::CrLfLines(text_);
}

std::string TDxf::Bytes() const {
    // ASCII is the same in Windows-1250: only the recorded values are converted.
    std::string out;
    out.reserve(text_.size());
    const std::string_view all = text_;
    std::size_t done = 0;
    // The spans were recorded in writing order, so they ascend without overlapping and at - done
    // cannot wrap. A span at 100 of length 6 copies bytes up to 99 unchanged, converts 100 to 105
    // and resumes at 106.
    for (const auto& [at, size] : nonAscii_) {
        out += all.substr(done, at - done);
        out += text::Utf8ToCp1250(all.substr(at, size));
        done = at + size;
    }
    out += all.substr(done);
    return out;
}

// The whole content is converted before WriteFileAtomic is called, so a failed conversion never
// reaches the file.
void TDxf::Save(const std::filesystem::path& path) const {
    text::WriteFileAtomic(path, Bytes(), text::TTrajnost::Sustav);
}

}  // namespace fidu::exporter
