// The STEP writer of the IFC export: entity numbering, literals, identifiers, members, envelope.
#include "export/ifc_writer.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "export/fixed_decimal.h"
#include "report/number_format.h"
#include "text/file_io.h"
#include "text/string_util.h"
#include "text/utf8.h"

namespace fidu::exporter {

namespace {

constexpr std::string_view GuidAlphabet =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

std::string Int(long long n) {
    std::array<char, 24> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), n);
    return std::string(buf.data(), r.ptr);
}

// n with at least `width` digits, zero-padded.
std::string Padded(int n, std::size_t width) {
    std::string s = Int(n);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

// One UTF-16 unit as a \X2\hhhh\X0\ group.
void AppendX2(std::string& out, char16_t u) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    out += "\\X2\\";
    for (int shift = 12; shift >= 0; shift -= 4) out += Hex[(u >> shift) & 0xF];
    out += "\\X0\\";
}

}  // namespace

int TIfcPis::AddEntity(std::string_view text) {
    Open() += text;
    return Close();
}

std::string& TIfcPis::Open() {
    ++counter_;
    AppendRef(text_, counter_);
    text_ += '=';
    return text_;
}

int TIfcPis::Close() {
    text_ += ";\r\n";
    return counter_;
}

std::vector<std::string> TIfcPis::Lines() const {
    return text::CrLfLines(text_);
}

std::string TGuidGen::NewGuid() {
    std::string g;
    AppendGuid(g);
    return g;
}

void TGuidGen::AppendGuid(std::string& out) {
    std::uniform_int_distribution<std::size_t> first(0, 3);
    std::uniform_int_distribution<std::size_t> other(0, GuidAlphabet.size() - 1);
    // A repeat is astronomically unlikely; drawing again makes uniqueness certain.
    for (;;) {
        std::string g(22, '0');
        g[0] = GuidAlphabet[first(rng_)];
        for (std::size_t i = 1; i < g.size(); ++i) g[i] = GuidAlphabet[other(rng_)];
        const auto [at, fresh] = issued_.insert(std::move(g));
        if (fresh) {
            out += *at;
            return;
        }
    }
}

std::uint64_t ClockSeed() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const std::uint64_t entropy = text::RandomBits();
    return static_cast<std::uint64_t>(ticks) ^ entropy;
}

std::string Ref(int n) {
    std::string s;
    AppendRef(s, n);
    return s;
}

void AppendRef(std::string& out, int n) {
    char buf[16] = {'#'};
    const char* end = std::to_chars(buf + 1, buf + sizeof buf, n).ptr;
    out.append(buf, static_cast<std::size_t>(end - buf));
}

std::string StepString(std::string_view utf8) {
    std::string out;
    AppendStepString(out, utf8);
    return out;
}

void AppendStepString(std::string& out, std::string_view utf8) {
    out += '\'';
    std::u16string units;  // of one code point: a group for each
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = text::NextCodePoint(utf8, i);  // a scalar value or U+FFFD
        if (cp == U'\'') {
            out += "''";
        } else if (cp == U'\\') {
            out += "\\\\";
        } else if (cp >= 32 && cp <= 126) {
            out += static_cast<char>(cp);
        } else {
            units.clear();
            text::AppendUtf16(units, cp);
            for (const char16_t u : units) AppendX2(out, u);
        }
    }
    out += '\'';
}

std::string StepReal(double x) {
    std::string out;
    AppendStepReal(out, x);
    return out;
}

void AppendStepReal(std::string& out, double x) {
    if (std::fabs(x) < 1e-12) x = 0.0;  // also drops the sign of -0.0
    AppendFixed(out, x, 6);
}

TVektor3D MakeVector(double x, double y, double z) {
    return TVektor3D{x, y, z};
}

TVektor3D UnitVector(const TVektor3D& v) {
    const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (len < 1e-12) return v;
    return TVektor3D{v.x / len, v.y / len, v.z / len};
}

void AddMember(TStapovi& list, const std::string& name, const std::string& desc,
               const std::string& entity, const std::string& predefinedType, const std::string& tag,
               const TVektor3D& start, const TVektor3D& end, const TVektor3D& refDir, double b,
               double h, bool isTimber) {
    const TVektor3D d{end.x - start.x, end.y - start.y, end.z - start.z};
    TStap3D s;
    s.ElemName = name;
    s.ElemDesc = desc;
    s.IfcEntity = entity;
    s.IfcType = predefinedType;
    s.IfcTag = tag;
    s.Start = start;
    s.Axis = UnitVector(d);
    s.RefDir = UnitVector(refDir);
    s.Length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    s.SecB = b;
    s.SecH = h;
    s.IsTimber = isTimber;
    list.push_back(std::move(s));
}

std::string SectionText(double b, double h) {
    return report::FmtOneOptional(100.0 * b, '.') + "/" + report::FmtOneOptional(100.0 * h, '.');
}

std::string LocalTimestamp() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return Padded(tm.tm_year + 1900, 4) + "-" + Padded(tm.tm_mon + 1, 2) + "-" +
           Padded(tm.tm_mday, 2) + "T" + Padded(tm.tm_hour, 2) + ":" + Padded(tm.tm_min, 2) + ":" +
           Padded(tm.tm_sec, 2);
}

std::string StepFile(const TIfcPis& pis, std::string_view fileName, std::string_view timestamp,
                     std::string_view designer) {
    std::string out;
    out.reserve(pis.Text().size() + 512 + 8 * (fileName.size() + designer.size()));
    out +=
        "ISO-10303-21;\r\n"
        "HEADER;\r\n"
        "FILE_DESCRIPTION(('ViewDefinition [ReferenceView_V1.2]'),'2;1');\r\n"
        "FILE_NAME(";
    AppendStepString(out, fileName);
    out += ",'";
    out += timestamp;
    out += "',(";
    AppendStepString(out, designer);
    // The program name is written without its š so that the whole file is plain ASCII.
    out +=
        "),(''),'FIDU','FIDU - drvena krovista','');\r\n"
        "FILE_SCHEMA(('IFC4'));\r\n"
        "ENDSEC;\r\n"
        "DATA;\r\n";
    out += pis.Text();
    out += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    return out;
}

}  // namespace fidu::exporter
