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

struct TLinetype {
    const char* Name;
    const char* Description;
    double PatternLength;
    int Count;  // dash elements used of the four
    std::array<double, 4> Elements;
};

struct TLayer {
    const char* Name;
    int Colour;  // AutoCAD colour index
    const char* Linetype;
};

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

void AppendInt(std::string& out, int v) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, static_cast<std::size_t>(res.ptr - buf));
}

// "%.4f" with a point whatever the locale, and never "-0.0000".
void AppendRealText(std::string& out, double x) {
    if (std::fabs(x) < 1e-9) x = 0.0;
    const std::size_t start = out.size();
    AppendFixed(out, x, 4);
    if (out.compare(start, std::string::npos, "-0.0000") == 0) out.erase(start, 1);
}

int Sign(double v) {
    return (v > 0) - (v < 0);
}

}  // namespace

// A group code right-aligned in three columns, as R12 writes it.
void TDxf::AddCode(int code) {
    const std::size_t start = text_.size();
    AppendInt(text_, code);
    if (const std::size_t size = text_.size() - start; size < 3) text_.insert(start, 3 - size, ' ');
    text_ += "\r\n";
}

void TDxf::AddGroup(int code, std::string_view value) {
    AddCode(code);
    if (std::any_of(value.begin(), value.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        nonAscii_.emplace_back(text_.size(), value.size());
    text_ += value;
    text_ += "\r\n";
}

void TDxf::AddReal(int code, double x) {
    // checked first: a refused number leaves no half group behind
    if (!std::isfinite(x)) throw std::runtime_error("Neispravan broj u DXF crtežu.");
    AddCode(code);
    AppendRealText(text_, x);
    text_ += "\r\n";
}

void TDxf::AddInt(int code, int value) {
    AddCode(code);
    AppendInt(text_, value);
    text_ += "\r\n";
}

void TDxf::AddLine(std::string_view layer, double x1, double y1, double x2, double y2) {
    AddGroup(0, "LINE");
    AddGroup(8, layer);
    AddReal(10, x1);
    AddReal(20, y1);
    AddReal(30, 0.0);
    AddReal(11, x2);
    AddReal(21, y2);
    AddReal(31, 0.0);
}

void TDxf::AddPolyline(std::string_view layer, const std::vector<double>& xy, bool closed) {
    AddGroup(0, "POLYLINE");
    AddGroup(8, layer);
    AddInt(66, 1);
    AddReal(10, 0.0);
    AddReal(20, 0.0);
    AddReal(30, 0.0);
    AddInt(70, closed ? 1 : 0);
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        AddGroup(0, "VERTEX");
        AddGroup(8, layer);
        AddReal(10, xy[i]);
        AddReal(20, xy[i + 1]);
        AddReal(30, 0.0);
    }
    AddGroup(0, "SEQEND");
    AddGroup(8, layer);
}

void TDxf::AddRect(std::string_view layer, double x1, double y1, double x2, double y2) {
    AddPolyline(layer, {x1, y1, x2, y1, x2, y2, x1, y2}, true);
}

void TDxf::AddText(std::string_view layer, std::string_view text, double x, double y, double height,
                   int centred, double angle) {
    std::string t(text);
    for (std::size_t pos = t.find("{deg}"); pos != std::string::npos; pos = t.find("{deg}", pos))
        t.replace(pos, 5, "%%d");
    AddGroup(0, "TEXT");
    AddGroup(8, layer);
    AddReal(10, x);
    AddReal(20, y);
    AddReal(30, 0.0);
    AddReal(40, height);
    AddGroup(1, report::MarkupToPlain(t));
    if (angle != 0) AddReal(50, angle);
    if (centred == 1) {
        AddInt(72, 1);
        AddReal(11, x);
        AddReal(21, y);
        AddReal(31, 0.0);
    }
}

void TDxf::AddDimH(double x1, double x2, double y, double offset, double textH) {
    if (!(std::fabs(x2 - x1) >= 0.5)) return;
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
    AddText("KOTE", report::FmtNum(0, std::fabs(y2 - y1), '.'), d - 0.3 * h, (y1 + y2) / 2, h, 1,
            90);
}

void TDxf::WriteHeader() {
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

std::vector<std::string> TDxf::Lines() const {
    return text::CrLfLines(text_);
}

std::string TDxf::Bytes() const {
    // ASCII is the same in Windows-1250: only the recorded values are converted.
    std::string out;
    out.reserve(text_.size());
    const std::string_view all = text_;
    std::size_t done = 0;
    for (const auto& [at, size] : nonAscii_) {
        out += all.substr(done, at - done);
        out += text::Utf8ToCp1250(all.substr(at, size));
        done = at + size;
    }
    out += all.substr(done);
    return out;
}

void TDxf::Save(const std::filesystem::path& path) const {
    text::WriteFileAtomic(path, Bytes(), text::TTrajnost::Sustav);
}

}  // namespace fidu::exporter
