// Decimal rounding done on the digit string, so 2.675 rounds to 2.68 as a person expects.
#include "report/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace fidu::report {

namespace {

// Rounds |x| to `decimals` decimals and returns the digits without separator, at least
// decimals + 1 of them ("1234" with 2 decimals stands for 12.34).
std::string RoundedDigits(double ax, int decimals) {
    char buf[64];
    // 15 significant digits: d.dddddddddddddde±XX
    auto res = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
    const auto epos = s.find('e');
    const int exp10 = std::atoi(s.c_str() + epos + 1);
    std::string digits;
    for (std::size_t i = 0; i < epos; ++i)
        if (s[i] != '.') digits += s[i];
    // digit k has the place value 10^(exp10 - k); keep those with place >= 10^-decimals
    const int keep = exp10 + decimals + 1;
    std::string kept;
    bool roundUp = false;
    if (keep < 0) {
        kept = "";
    } else if (keep >= static_cast<int>(digits.size())) {
        kept = digits + std::string(keep - digits.size(), '0');
    } else {
        kept = digits.substr(0, keep);
        roundUp = digits[keep] >= '5';
    }
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i];
    }
    if (kept.size() < static_cast<std::size_t>(decimals + 1))
        kept.insert(0, decimals + 1 - kept.size(), '0');
    return kept;
}

}  // namespace

std::string FmtNum(int decimals, double x, char separator) {
    if (decimals < 0 || decimals > 3) decimals = 4;
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    std::string digits = RoundedDigits(std::fabs(x), decimals);
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (x < 0 && !zero) out += '-';
    out += digits.substr(0, digits.size() - decimals);
    if (decimals > 0) {
        out += separator;
        out += digits.substr(digits.size() - decimals);
    }
    return out;
}

std::string FmtOneOptional(double x, char separator) {
    std::string s = FmtNum(1, x, separator);
    const std::string zeroTail = std::string(1, separator) + "0";
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, zeroTail) == 0) s.resize(s.size() - 2);
    return s;
}

}  // namespace fidu::report
