// Fixed-decimal numbers: a short integer path for the usual magnitudes, std::to_chars otherwise.
#include "export/fixed_decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace fidu::exporter {

namespace {

// "00", "01", ..., "99" one after another.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[2 * i] = static_cast<char>('0' + i / 10);
        t[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

}  // namespace

void AppendFixed(std::string& out, double x, int decimals) {
    static constexpr double Scale[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    static constexpr std::uint32_t IntScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    char buf[400];  // DBL_MAX has 309 integer digits
    char* end = nullptr;
    // Below 2^31, y differs from the exact |x|·10^decimals by at most 2^-23, so rounding y gives
    // the correctly rounded value unless y lies within 2^-21 of a half: then, and for large or
    // non-finite values, to_chars decides (it rounds the exact value, halves to even).
    const double y = std::fabs(x) * Scale[decimals];
    double whole = std::floor(y);
    const double frac = y - whole;
    if (y < 2147483648.0 && std::fabs(frac - 0.5) > 0x1p-21) {
        if (frac > 0.5) whole += 1.0;
        const auto n = static_cast<std::uint32_t>(whole);
        const std::uint32_t scale = IntScale[decimals];
        char* p = buf;
        if (std::signbit(x)) *p++ = '-';
        p = std::to_chars(p, buf + sizeof buf, n / scale).ptr;
        *p++ = '.';
        // The decimals from the right, two at a time.
        std::uint32_t f = n % scale;
        end = p + decimals;
        char* q = end;
        for (int k = decimals; k >= 2; k -= 2, f /= 100) {
            q -= 2;
            std::memcpy(q, kDigitPairs.data() + 2 * (f % 100), 2);
        }
        if (q != p) *--q = static_cast<char>('0' + f);  // an odd count: one digit left
    } else {
        end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals).ptr;
    }
    out.append(buf, static_cast<std::size_t>(end - buf));
}

}  // namespace fidu::exporter
