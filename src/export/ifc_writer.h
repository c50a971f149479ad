// The STEP (ISO 10303-21) writer of the IFC export: numbered entities, literals, identifiers,
// members.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "export/fixed_decimal.h"

namespace fidu::exporter {

// A point or a direction (m).
struct TVektor3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// One building element of the roof: an extruded rectangle along its axis.
struct TStap3D {
    std::string ElemName;   // IFC Name, UTF-8
    std::string ElemDesc;   // IFC Description: a word, a blank and the section
    std::string IfcEntity;  // "IFCSLAB", "IFCBEAM", "IFCMEMBER" or "IFCCOLUMN"
    std::string IfcType;    // predefined type without dots, e.g. "RAFTER"
    std::string IfcTag;
    TVektor3D Start;
    TVektor3D Axis;       // unit vector start -> end, or zero for a zero-length member
    TVektor3D RefDir;     // unit local x axis of the profile
    double Length = 0.0;  // m
    double SecB = 0.0;    // m, along RefDir
    double SecH = 0.0;    // m, perpendicular to it
    bool IsTimber = true;
};

using TStapovi = std::vector<TStap3D>;

// The entity instance lines of the DATA section, numbered from #1 in creation order, kept as
// one text so that a line is written once, in place.
class TIfcPis {
  public:
    TIfcPis() = default;
    // The text begins with `before` (the file's header, say), which Text and Lines include.
    explicit TIfcPis(std::string before) : text_(std::move(before)) {}

    // Appends "#n=<text>;" and returns n; n = 1, 2, 3 ... never reused or skipped.
    int AddEntity(std::string_view text);
    // The same in two halves: Open writes "#n=" and returns the text to append the entity to,
    // Close ends the line and returns n. No other call in between.
    std::string& Open();
    int Close();
    // For a writer that builds whole lines itself: the text to append "#n=...;\r\n" to, n being
    // Counter() + 1, and Count to count that line and return n. No other call in between.
    std::string& LineText() { return text_; }
    int Count() { return ++counter_; }

    int Counter() const { return counter_; }
    // Every line with its CR LF.
    const std::string& Text() const { return text_; }
    // The lines without their CR LF (an entity's text holds no line break).
    std::vector<std::string> Lines() const;
    void Reserve(std::size_t bytes) { text_.reserve(bytes); }
    // The text moved out; the writer is left empty.
    std::string TakeText() { return std::move(text_); }

  private:
    std::string text_;
    std::int32_t counter_ = 0;
};

// A set of 128-bit values (two 64-bit halves) held in an open-addressing table: no allocation
// per value, as a node-based set would need.
class TSkup128 {
  public:
    // false when the value is already in the set
    bool Insert(std::uint64_t hi, std::uint64_t lo);
    std::size_t Size() const { return count_ + (zero_ ? 1 : 0); }

  private:
    void Grow();
    // (0, 0) marks a free slot, so that value is kept aside
    std::vector<std::pair<std::uint64_t, std::uint64_t>> slots_;
    std::size_t count_ = 0;
    bool zero_ = false;
};

// Compressed-GUID-form identifiers (22 characters of the IFC alphabet, the first "0".."3").
// One generator per export; identifiers are unique within what one generator issues.
class TGuidGen {
  public:
    explicit TGuidGen(std::uint64_t seed) : rng_(seed) {}

    std::string NewGuid();
    // NewGuid appended to out, the same draws.
    void AppendGuid(std::string& out);
    // NewGuid's 22 characters written at out; returns their end.
    char* WriteGuid(char* out);

  private:
    std::mt19937_64 rng_;
    TSkup128 issued_;  // the 128 drawn bits of every identifier issued
};

// A seed taken from the clock and the system's entropy source, for a fresh export.
std::uint64_t ClockSeed();

// "#" followed by n.
std::string Ref(int n);
void AppendRef(std::string& out, int n);

// A complete STEP string literal of a UTF-8 text, apostrophes included; every UTF-16 code unit
// outside 32..126 becomes its own \X2\hhhh\X0\ group, so the result is plain ASCII.
std::string StepString(std::string_view utf8);
void AppendStepString(std::string& out, std::string_view utf8);
// The most characters StepString gives for n bytes: a byte gives at most one \X2\ group.
constexpr std::size_t StepStringMax(std::size_t n) {
    return 2 + 12 * n;
}
// StepString written at out, which has room for StepStringMax(utf8.size()); returns its end.
char* WriteStepString(char* out, std::string_view utf8);

// Six decimals with a point, no exponent, independent of the locale; |x| < 1e-12 gives
// "0.000000".
std::string StepReal(double x);
void AppendStepReal(std::string& out, double x);
// StepReal written at out, which has room for FixedTextMax characters; returns its end.
char* WriteStepReal(char* out, double x);

TVektor3D MakeVector(double x, double y, double z);
// v / |v|; v unchanged when |v| < 1e-12.
TVektor3D UnitVector(const TVektor3D& v);

// Appends a member from start to end; the caller keeps refDir perpendicular to the axis.
void AddMember(TStapovi& list, std::string name, std::string desc, std::string entity,
               std::string predefinedType, std::string tag, const TVektor3D& start,
               const TVektor3D& end, const TVektor3D& refDir, double b, double h, bool isTimber);

// 100·b and 100·h (b, h in m) with at most one decimal, joined by "/": 0.028 × 0.15 -> "2.8/15".
std::string SectionText(double b, double h);

// "yyyy-mm-ddThh:nn:ss" of the local clock now.
std::string LocalTimestamp();

// The whole file with CR LF lines: the header (file name without folder, timestamp as
// "yyyy-mm-ddThh:nn:ss", designer) and the DATA section holding the writer's lines.
std::string StepFile(const TIfcPis& pis, std::string_view fileName, std::string_view timestamp,
                     std::string_view designer);
// StepFile's lines before the writer's, and after them.
std::string StepHeader(std::string_view fileName, std::string_view timestamp,
                       std::string_view designer);
inline constexpr std::string_view StepFooter = "ENDSEC;\r\nEND-ISO-10303-21;\r\n";

}  // namespace fidu::exporter
