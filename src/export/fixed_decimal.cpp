// Fixed-decimal numbers: a short integer path for the usual magnitudes, std::to_chars otherwise.
#include "export/fixed_decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace fidu::exporter {

char* FormatFixed(char* out, double x, int decimals) {
    static constexpr double Scale[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    static constexpr std::uint32_t IntScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    // Below 2^31, y differs from the exact |x|·10^decimals by at most 2^-23, so rounding y gives
    // the correctly rounded value unless y lies within 2^-21 of a half: then, and for large or
    // non-finite values, to_chars decides (it rounds the exact value, halves to even).
    const double y = std::fabs(x) * Scale[decimals];
    if (y < 2147483648.0) {
        std::uint32_t n = static_cast<std::uint32_t>(y);  // the floor, y being >= 0
        const double frac = y - static_cast<double>(n);
        if (std::fabs(frac - 0.5) > 0x1p-21) {
            if (frac > 0.5) ++n;
            const std::uint32_t scale = IntScale[decimals];
            const std::uint32_t whole = n / scale;
            std::uint32_t f = n % scale;
            char* p = out;
            if (std::signbit(x)) *p++ = '-';
            if (whole < 10)
                *p++ = static_cast<char>('0' + whole);
            else
                p = std::to_chars(p, out + FixedTextMax, whole).ptr;
            *p++ = '.';
            char* q = p + decimals;
            int left = decimals;
            for (; left >= 2; left -= 2, f /= 100) {
                q -= 2;
                std::memcpy(q, DigitPairs.data() + 2 * (f % 100), 2);
            }
            if (left == 1) q[-1] = static_cast<char>('0' + f);
            return p + decimals;
        }
    }
    return std::to_chars(out, out + FixedTextMax, x, std::chars_format::fixed, decimals).ptr;
}

void AppendFixed(std::string& out, double x, int decimals) {
    char buf[FixedTextMax];
    const char* end = FormatFixed(buf, x, decimals);
    out.append(buf, static_cast<std::size_t>(end - buf));
}

}  // namespace fidu::exporter
