// Formatting routines shared by the verifications and the chapters.
#include "core/formatting.h"

#include "report/number_format.h"

namespace fidu::core {

using report::FmtNum;

std::string Fmt2(double x) {
    return FmtNum(2, x);
}

std::string FmtCm(double x) {
    return FmtNum(0, x * 100.0);
}

std::string FmtSection(double b, double h) {
    return FmtCm(b) + "/" + FmtCm(h) + " cm";
}

// An eta of exactly 1 still passes; Verdict tests the same way, so the sign and the wording agree.
std::string CmpSign(double eta) {
    return eta > 1 ? ">" : "{le}";
}

std::string Verdict(double eta) {
    return eta > 1 ? "NE ZADOVOLJAVA" : "ZADOVOLJAVA";
}

// The search starts from 0, so an empty list or one of only negative values gives 0.
double MaxOf(const TDblArr& values) {
    double m = 0;
    for (double v : values)
        if (v > m) m = v;
    return m;
}

}  // namespace fidu::core
