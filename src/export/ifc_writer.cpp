// The STEP writer of the IFC export: entity numbering, literals, identifiers, members, envelope.
#include "export/ifc_writer.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "report/number_format.h"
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

}  // namespace

int TIfcPis::AddEntity(std::string_view text) {
    ++counter_;
    std::string line = Ref(counter_);
    line += '=';
    line += text;
    line += ';';
    lines_.push_back(std::move(line));
    return counter_;
}

std::string TGuidGen::NewGuid() {
    std::uniform_int_distribution<std::size_t> first(0, 3);
    std::uniform_int_distribution<std::size_t> other(0, GuidAlphabet.size() - 1);
    // A repeat is astronomically unlikely; drawing again makes uniqueness certain.
    for (;;) {
        std::string g(22, '0');
        g[0] = GuidAlphabet[first(rng_)];
        for (std::size_t i = 1; i < g.size(); ++i) g[i] = GuidAlphabet[other(rng_)];
        if (issued_.insert(g).second) return g;
    }
}

std::uint64_t ClockSeed() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::random_device rd;
    const std::uint64_t entropy = (std::uint64_t{rd()} << 32) ^ rd();
    return static_cast<std::uint64_t>(ticks) ^ entropy;
}

// Appended, not "#" + ...: g++ 12 warns falsely (-Wrestrict) on the operator+ form.
std::string Ref(int n) {
    std::string s = "#";
    s += Int(n);
    return s;
}

std::string StepString(std::string_view utf8) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out = "'";
    for (const char16_t u : text::Utf8ToUtf16(utf8)) {
        if (u == u'\'') {
            out += "''";
        } else if (u == u'\\') {
            out += "\\\\";
        } else if (u >= 32 && u <= 126) {
            out += static_cast<char>(u);
        } else {
            out += "\\X2\\";
            for (int shift = 12; shift >= 0; shift -= 4) out += Hex[(u >> shift) & 0xF];
            out += "\\X0\\";
        }
    }
    out += '\'';
    return out;
}

std::string StepReal(double x) {
    if (std::fabs(x) < 1e-12) x = 0.0;  // also drops the sign of -0.0
    std::array<char, 400> buf{};        // DBL_MAX has 309 integer digits
    const auto r =
        std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, 6);
    return std::string(buf.data(), r.ptr);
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
    std::vector<std::string> head = {
        "ISO-10303-21;",
        "HEADER;",
        "FILE_DESCRIPTION(('ViewDefinition [ReferenceView_V1.2]'),'2;1');",
        // The program name is written without its š so that the whole file is plain ASCII.
        "FILE_NAME(" + StepString(fileName) + ",'" + std::string(timestamp) + "',(" +
            StepString(designer) + "),(''),'FIDU','FIDU - drvena krovista','');",
        "FILE_SCHEMA(('IFC4'));",
        "ENDSEC;",
        "DATA;",
    };
    std::string out;
    for (const std::string& line : head) out += line + "\r\n";
    for (const std::string& line : pis.Lines()) out += line + "\r\n";
    out += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    return out;
}

}  // namespace fidu::exporter
