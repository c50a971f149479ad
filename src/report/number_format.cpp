// Decimal rounding done on the digit string, so 2.675 rounds to 2.68 as a person expects.
#include "report/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace fidu::report {

namespace {

// Rounds |x| to `decimals` decimals and writes the digits without separator, at least
// decimals + 1 of them ("1234" with 2 decimals stands for 12.34); returns their count.
// out holds the longest: 309 integer digits, a carry and 4 decimals.
constexpr int kNajviseZnamenki = 320;

int RoundedDigits(double ax, int decimals, char* out) {
    // 15 significant digits: d.dddddddddddddde±XX
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, 14);
    char digits[15];
    int brDigits = 0, i = 0;
    for (; buf + i < res.ptr && buf[i] != 'e'; ++i)
        if (buf[i] != '.') digits[brDigits++] = buf[i];
    int exp10 = 0;
    std::from_chars(buf + i + 1 + (buf[i + 1] == '+' ? 1 : 0), res.ptr, exp10);
    // digit k has the place value 10^(exp10 - k); keep those with place >= 10^-decimals
    const int keep = exp10 + decimals + 1;
    int n = 0;
    bool roundUp = false;
    if (keep >= brDigits) {
        for (int k = 0; k < brDigits; ++k) out[n++] = digits[k];
        while (n < keep) out[n++] = '0';
    } else if (keep >= 0) {
        for (int k = 0; k < keep; ++k) out[n++] = digits[k];
        roundUp = digits[keep] >= '5';
    }
    if (roundUp) {
        int k = n - 1;
        while (k >= 0 && out[k] == '9') out[k--] = '0';
        if (k >= 0) {
            ++out[k];
        } else {
            for (int m = n; m > 0; --m) out[m] = out[m - 1];
            out[0] = '1';
            ++n;
        }
    }
    if (n < decimals + 1) {
        const int pad = decimals + 1 - n;
        for (int m = n - 1; m >= 0; --m) out[m + pad] = out[m];
        for (int m = 0; m < pad; ++m) out[m] = '0';
        n = decimals + 1;
    }
    return n;
}

}  // namespace

std::string FmtNumPlain(int decimals, double x, char separator) {
    if (decimals < 0 || decimals > 3) decimals = 4;
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
    char digits[kNajviseZnamenki];
    const int n = RoundedDigits(std::fabs(x), decimals, digits);
    bool zero = true;
    for (int k = 0; k < n && zero; ++k) zero = digits[k] == '0';
    char out[kNajviseZnamenki + 2];
    int m = 0;
    if (x < 0 && !zero) out[m++] = '-';
    for (int k = 0; k < n - decimals; ++k) out[m++] = digits[k];
    if (decimals > 0) {
        out[m++] = separator;
        for (int k = n - decimals; k < n; ++k) out[m++] = digits[k];
    }
    return std::string(out, static_cast<std::size_t>(m));
}

std::string FmtNum(int decimals, double x, char separator) {
    if (decimals < 0 || decimals > 3) decimals = 4;
    static constexpr double Scale[] = {1.0, 1e1, 1e2, 1e3, 1e4};
    // Most numbers are decided without the decimal digit string. For y = |x|·10^decimals below
    // 1e9, the computed y is within 2^-24 of the exact one, and the 15-digit form (scaled the
    // same way) within 0.5·10^(8-14); when y lies farther than 2^-16 from a half, both round
    // to the same integer. NaN fails the comparison and goes the plain way.
    const double y = std::fabs(x) * Scale[decimals];
    if (!(y < 1e9)) return FmtNumPlain(decimals, x, separator);
    auto n = static_cast<std::uint32_t>(y);  // the floor, y being >= 0
    const double frac = y - static_cast<double>(n);
    if (std::fabs(frac - 0.5) <= 0x1p-16) return FmtNumPlain(decimals, x, separator);
    if (frac > 0.5) ++n;
    char out[24];
    char* p = out + sizeof out;
    std::uint32_t rest = n;
    if (decimals > 0) {
        for (int k = 0; k < decimals; ++k, rest /= 10) *--p = static_cast<char>('0' + rest % 10);
        *--p = separator;
    }
    do {
        *--p = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (x < 0 && n != 0) *--p = '-';
    return std::string(p, static_cast<std::size_t>(out + sizeof out - p));
}

std::string FmtOneOptional(double x, char separator) {
    std::string s = FmtNum(1, x, separator);
    if (s.size() >= 2 && s[s.size() - 2] == separator && s.back() == '0') s.resize(s.size() - 2);
    return s;
}

}  // namespace fidu::report
