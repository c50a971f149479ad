// FmtNum: decimal rounding, no "-0", the decimal separator, the "0.#" pattern.
#include "report/number_format.h"

#include <gtest/gtest.h>

#include <string>

using fidu::report::FmtNum;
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
