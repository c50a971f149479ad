// The STEP writer of the IFC export: entity numbering, literals, identifiers, members, envelope.
#include "export/ifc_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>

#include "export/fixed_decimal.h"
#include "report/number_format.h"
#include "text/file_io.h"
#include "text/string_util.h"
#include "text/utf8.h"

namespace fidu::exporter {

namespace {

// Each character stands for the 6-bit value of its position, 0 to 63, so the order is part of the
// format. It holds no apostrophe or backslash, so an identifier can stand between STEP quotes
// without escaping.
constexpr std::string_view GuidAlphabet =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

std::string Int(long long n) {
    std::array<char, 24> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), n);
    return std::string(buf.data(), r.ptr);
}

// n with at least `width` digits, zero-padded.
std::string Padded(int n, std::size_t width) {
    // The zeros go in front of the whole text, so n must not be negative. 7 with width 2 gives
    // "07"; a number already longer than the width is left whole.
    std::string s = Int(n);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

// One UTF-16 unit as a \X2\hhhh\X0\ group written at p; returns its end.
char* WriteX2(char* p, char16_t u) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    static constexpr char Open[] = {'\\', 'X', '2', '\\'};
    static constexpr char Close[] = {'\\', 'X', '0', '\\'};
    std::memcpy(p, Open, 4);
    // The highest four bits come first: for U+0161 the shifts 12, 8, 4 and 0 pick 0, 1, 6 and 1,
    // giving \X2\0161\X0\. No terminator is written, and the 12 characters are what StepStringMax
    // counts per byte.
    for (int k = 0; k < 4; ++k) p[4 + k] = Hex[(u >> (12 - 4 * k)) & 0xF];
    std::memcpy(p + 8, Close, 4);
    return p + 12;
}

}  // namespace

// The text must not be a view into this writer's own text, because Open appends to it first and
// may move its storage.
int TIfcPis::AddEntity(std::string_view text) {
    Open() += text;
    return Close();
}

std::string& TIfcPis::Open() {
    // Counted before writing, so the first line is #1 and Close returns the number that Open
    // wrote.
    ++counter_;
    char buf[16] = {'#'};
    // One byte of buf is held back from to_chars for the '=' that follows.
    char* end = std::to_chars(buf + 1, buf + sizeof buf - 1, counter_).ptr;
    *end++ = '=';
    text_.append(buf, static_cast<std::size_t>(end - buf));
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
    char g[22];
    out.append(g, static_cast<std::size_t>(WriteGuid(g) - g));
}

char* TGuidGen::WriteGuid(char* g) {
    // 2 + 21·6 = 128 bits: two draws give the whole identifier, each character 6 of their bits.
    // A repeat is astronomically unlikely; drawing again makes uniqueness certain.
    for (;;) {
        const std::uint64_t hi = rng_();
        const std::uint64_t lo = rng_();
        // A repeat throws away both draws, so the same seed still gives the same sequence of
        // identifiers.
        if (!issued_.Insert(hi, lo)) continue;
        // Only the top 2 bits of hi go here, which keeps the first character within "0".."3".
        g[0] = GuidAlphabet[hi >> 62];
        // The shift runs from 56 down to 2, so ten characters use bits 61 to 2 of hi and leave its
        // lowest two.
        for (int i = 1; i <= 10; ++i) g[i] = GuidAlphabet[(hi >> (62 - 6 * i)) & 63];
        // This character spans both halves: the last 2 bits of hi become its upper bits and the
        // top 4 of lo its lower ones. With 3 and 5 the index is 3 * 16 + 5 = 53.
        g[11] = GuidAlphabet[((hi & 3) << 4) | (lo >> 60)];
        // The shift runs from 54 down to 0 and uses up the remaining 60 bits of lo.
        for (int i = 12; i < 22; ++i) g[i] = GuidAlphabet[(lo >> (60 - 6 * (i - 11))) & 63];
        return g + 22;
    }
}

bool TSkup128::Insert(std::uint64_t hi, std::uint64_t lo) {
    // exchange returns the old flag, so the first (0, 0) counts as new and later ones as repeats.
    if (hi == 0 && lo == 0) return !std::exchange(zero_, true);
    // At most half the slots are ever filled, so the probe below always meets a free one and ends.
    // An empty table grows here first, before the mask is taken from its size; with 256 slots the
    // 129th value triggers growth.
    if (2 * (count_ + 1) > slots_.size()) Grow();
    // Works as a remainder only because the size is a power of two: 256, then doubled each time.
    const std::size_t mask = slots_.size() - 1;
    // the values are random bits: their low bits serve as the hash
    for (std::size_t i = (hi ^ lo) & mask;; i = (i + 1) & mask) {
        auto& slot = slots_[i];
        if (slot.first == hi && slot.second == lo) return false;
        // Values are never removed, so a free slot proves that the value is not further along the
        // chain.
        if (slot.first == 0 && slot.second == 0) {
            slot = {hi, lo};
            ++count_;
            return true;
        }
    }
}

void TSkup128::Grow() {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> old(
        std::max<std::size_t>(256, 2 * slots_.size()));
    // After the swap slots_ is the larger empty table and old holds the previous values.
    old.swap(slots_);
    // Insert counts each value again as it is moved. The moved values fill at most a quarter of
    // the new table, so Insert does not call Grow again from here.
    count_ = 0;
    for (const auto& [hi, lo] : old)
        if (hi != 0 || lo != 0) Insert(hi, lo);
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
    const std::size_t at = out.size();
    // Room for the worst case is made first so that the writer needs no bounds checks; the unused
    // tail is cut off afterwards.
    out.resize(at + StepStringMax(utf8.size()));
    const char* end = WriteStepString(out.data() + at, utf8);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

char* WriteStepString(char* p, std::string_view utf8) {
    *p++ = '\'';
    std::u16string units;  // of one code point: a group for each
    for (std::size_t i = 0; i < utf8.size();) {
        // the characters written as they are, in one piece
        std::size_t j = i;
        // Bytes of a multi-byte character stop the run whether char is signed (negative) or
        // unsigned (above 126).
        while (j < utf8.size() && utf8[j] >= 32 && utf8[j] <= 126 && utf8[j] != '\'' &&
               utf8[j] != '\\')
            ++j;
        std::memcpy(p, utf8.data() + i, j - i);
        p += j - i;
        // Leaves before NextCodePoint would be asked to read past the end.
        if (j == utf8.size()) break;
        i = j;
        const char32_t cp = text::NextCodePoint(utf8, i);  // a scalar value or U+FFFD
        if (cp == U'\'' || cp == U'\\') {
            *p++ = static_cast<char>(cp);  // doubled
            *p++ = static_cast<char>(cp);
        } else if (cp >= 32 && cp <= 126) {
            *p++ = static_cast<char>(cp);
        } else {
            units.clear();
            text::AppendUtf16(units, cp);
            // A code point above U+FFFF gives two surrogates and so two groups: 24 characters for
            // 4 bytes of UTF-8, within the 48 that StepStringMax allows.
            for (const char16_t u : units) p = WriteX2(p, u);
        }
    }
    *p++ = '\'';
    return p;
}

std::string StepReal(double x) {
    std::string out;
    AppendStepReal(out, x);
    return out;
}

void AppendStepReal(std::string& out, double x) {
    char buf[FixedTextMax];
    out.append(buf, static_cast<std::size_t>(WriteStepReal(buf, x) - buf));
}

char* WriteStepReal(char* out, double x) {
    if (std::fabs(x) < 1e-12) x = 0.0;  // also drops the sign of -0.0
    return FormatFixed(out, x, 6);
}

TVektor3D MakeVector(double x, double y, double z) {
    return TVektor3D{x, y, z};
}

TVektor3D UnitVector(const TVektor3D& v) {
    const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Prevents a division by zero for a member whose start and end coincide.
    if (len < 1e-12) return v;
    return TVektor3D{v.x / len, v.y / len, v.z / len};
}

void AddMember(TStapovi& list, std::string name, std::string desc, std::string entity,
               std::string predefinedType, std::string tag, const TVektor3D& start,
               const TVektor3D& end, const TVektor3D& refDir, double b, double h, bool isTimber) {
    const TVektor3D d{end.x - start.x, end.y - start.y, end.z - start.z};
    TStap3D s;
    s.ElemName = std::move(name);
    s.ElemDesc = std::move(desc);
    s.IfcEntity = std::move(entity);
    s.IfcType = std::move(predefinedType);
    s.IfcTag = std::move(tag);
    s.Start = start;
    s.Axis = UnitVector(d);
    s.RefDir = UnitVector(refDir);
    // Taken from the undivided difference, since Axis has already lost the length.
    s.Length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    s.SecB = b;
    s.SecH = h;
    s.IsTimber = isTimber;
    list.push_back(std::move(s));
}

std::string SectionText(double b, double h) {
    std::string s = report::FmtOneOptional(100.0 * b, '.');
    s += '/';
    s += report::FmtOneOptional(100.0 * h, '.');
    return s;
}

std::string LocalTimestamp() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    // The Windows function takes the result first and the time second, the reverse of localtime_r.
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    // tm counts years from 1900 and months from 0, so 124 and 0 give "2024-01".
    return Padded(tm.tm_year + 1900, 4) + "-" + Padded(tm.tm_mon + 1, 2) + "-" +
           Padded(tm.tm_mday, 2) + "T" + Padded(tm.tm_hour, 2) + ":" + Padded(tm.tm_min, 2) + ":" +
           Padded(tm.tm_sec, 2);
}

std::string StepFile(const TIfcPis& pis, std::string_view fileName, std::string_view timestamp,
                     std::string_view designer) {
    std::string out = StepHeader(fileName, timestamp, designer);
    out.reserve(out.size() + pis.Text().size() + StepFooter.size());
    // The writer must have been built without a header as its opening text, or the header would
    // appear twice.
    out += pis.Text();
    out += StepFooter;
    return out;
}

std::string StepHeader(std::string_view fileName, std::string_view timestamp,
                       std::string_view designer) {
    std::string out;
    // Only an estimate to save reallocations; longer escaped names still fit because the string
    // grows.
    out.reserve(512 + 8 * (fileName.size() + designer.size()));
    out +=
        "ISO-10303-21;\r\n"
        "HEADER;\r\n"
        "FILE_DESCRIPTION(('ViewDefinition [ReferenceView_V1.2]'),'2;1');\r\n"
        "FILE_NAME(";
    AppendStepString(out, fileName);
    out += ",'";
    // Goes between the quotes unescaped, unlike the file name and the designer, so it must hold no
    // apostrophe, backslash or non-ASCII character.
    out += timestamp;
    out += "',(";
    AppendStepString(out, designer);
    // The program name is written without its š so that the whole file is plain ASCII.
    out +=
        "),(''),'FIDU','FIDU - drvena krovista','');\r\n"
        "FILE_SCHEMA(('IFC4'));\r\n"
        "ENDSEC;\r\n"
        "DATA;\r\n";
    return out;
}

}  // namespace fidu::exporter
