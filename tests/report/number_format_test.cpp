// FmtNum: decimal rounding, no "-0", the decimal separator, the "0.#" pattern.
#include "report/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using fidu::report::FmtNum;
using fidu::report::FmtNumPlain;
using fidu::report::FmtOneOptional;

TEST(FmtNum, Table) {
    struct Case {
        int d;
        double x;
        const char* out;
    } cases[] = {
        {2, 2.675, "2,68"},  // binary 2.67499999... but 15 significant digits say 2.675
        {2, 0.125, "0,13"},
        {2, -0.125, "-0,13"},
        {2, 1.25, "1,25"},
        {1, -0.04, "0,0"},
        {0, -0.4, "0"},
        {1, -0.06, "-0,1"},
        {0, 0.5, "1"},
        {0, -0.5, "-1"},
        {0, 2.5, "3"},
        {7, 1.0, "1,0000"},
        {-1, 1.0, "1,0000"},
        {4, 0.12345, "0,1235"},
        {3, 11.58, "11,580"},
        {2, 1234567.891, "1234567,89"},
        {2, 1e20, "100000000000000000000,00"},  // never an exponent
        {2, 1e-20, "0,00"},
        {2, -1e-20, "0,00"},
        {2, 0.0, "0,00"},
        {2, -0.0, "0,00"},
        {1, 9.96, "10,0"},
        {0, 99.5, "100"},
        {3, 0.0005, "0,001"},
        {2, 0.005, "0,01"},
        {2, 0.7765, "0,78"},
    };
    for (const auto& c : cases) EXPECT_EQ(FmtNum(c.d, c.x), c.out) << c.d << " " << c.x;
}

TEST(FmtNum, LongestNumberKeepsEveryDigit) {
    // The largest double has 309 integer digits, of which 15 are significant
    // (1.79769313486232e308); with the fallback of 4 decimals that is the longest text there is.
    const std::string cijeli = "179769313486232" + std::string(294, '0');
    EXPECT_EQ(FmtNum(-1, -1.7976931348623157e308), "-" + cijeli + ",0000");
    EXPECT_EQ(FmtNum(0, 1.7976931348623157e308), cijeli);
    // the smallest subnormal rounds to zero, never to "-0"
    EXPECT_EQ(FmtNum(3, -4.9e-324), "0,000");
}

TEST(FmtNum, SeparatorIsPassedExplicitly) {
    EXPECT_EQ(FmtNum(2, 1.5, '.'), "1.50");
    EXPECT_EQ(FmtNum(0, 3.0, '.'), "3");
}

TEST(FmtNum, OneOptionalDecimal) {
    EXPECT_EQ(FmtOneOptional(16), "16");
    EXPECT_EQ(FmtOneOptional(12.5), "12,5");
    EXPECT_EQ(FmtOneOptional(2.8), "2,8");
    EXPECT_EQ(FmtOneOptional(0.028 * 100), "2,8");
    EXPECT_EQ(FmtOneOptional(-0.01), "0");
}

// FmtNum's short way must agree with the digit-string way for every double: near halves (where
// the 15-digit form decides), at the 1e9 boundary, over random magnitudes and random bit patterns.
TEST(FmtNum, ShortWayAgreesWithDigitString) {
    std::vector<double> values = {
        0.0,   -0.0,      0.5,         1.5,       2.5,       2.675,    1.005,  1.015,
        0.045, 1234.5675, 999999999.5, 1e9,       -1e9,      99999.95, 1e-300, 5e-324,
        1e300, NAN,       INFINITY,    -INFINITY, 0.1 + 0.2, 4.35,     8.345,  1.0000005};
    std::mt19937_64 rng(20261217);
    // decimal halves k.5·10^-d and their neighbours a few ulps away
    std::uniform_int_distribution<std::int64_t> whole(0, 2000000000);
    for (int i = 0; i < 20000; ++i) {
        const int d = i % 5;
        const double scale[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
        double h =
            (static_cast<double>(whole(rng) % (i % 2 ? 100000 : 2000000000)) + 0.5) / scale[d];
        if (i % 3 == 0) h = -h;
        values.push_back(h);
        double up = h, down = h;
        for (int k = 0; k < 4; ++k) {
            up = std::nextafter(up, INFINITY);
            down = std::nextafter(down, -INFINITY);
            values.push_back(up);
            values.push_back(down);
        }
        // just beside the short way's margin
        values.push_back(h + 0x1p-16 / scale[d]);
        values.push_back(h - 0x1.1p-16 / scale[d]);
    }
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 12);
    for (int i = 0; i < 40000; ++i) {
        const double v = mantissa(rng) * std::pow(10.0, exponent(rng));
        values.push_back(i % 2 ? v : -v);
        values.push_back(std::round(v));
    }
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = rng();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    for (const double x : values)
        for (int d = -1; d <= 4; ++d)
            ASSERT_EQ(FmtNum(d, x, '.'), FmtNumPlain(d, x, '.')) << d << " " << x;
}
