// Fixed-decimal numbers of the drawing and model files, appended straight into the file text.
#pragma once

#include <array>
#include <string>

namespace fidu::exporter {

// "00" "01" ... "99": numbers written two digits at a time.
inline constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[2 * i] = static_cast<char>('0' + i / 10);
        t[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// Appends exactly what std::to_chars(x, std::chars_format::fixed, decimals) writes (the sign of
// a negative x kept even when it rounds to zero, halves to even); decimals 1..6.
void AppendFixed(std::string& out, double x, int decimals);

// The longest text: DBL_MAX has 309 integer digits.
inline constexpr int FixedTextMax = 400;
// The same text written at out, which has room for FixedTextMax characters; returns its end.
char* FormatFixed(char* out, double x, int decimals);

}  // namespace fidu::exporter
