// Fixed-decimal numbers of the DXF and IFC files: the short path must write what to_chars writes.
#include "export/fixed_decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using fidu::exporter::AppendFixed;

namespace {

std::string ToChars(double x, int decimals) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

std::string Appended(double x, int decimals) {
    std::string s = "x=";
    AppendFixed(s, x, decimals);
    return s.substr(2);
}

}  // namespace

TEST(FixedDecimal, KnownValues) {
    struct TCase {
        double X;
        int Decimals;
        const char* Text;  // as printf("%.*f") prints it
    };
    const std::vector<TCase> cases{
        {0.0, 6, "0.000000"},
        {-0.0, 6, "-0.000000"},
        {-1e-9, 6, "-0.000000"},     // the sign stays when the value rounds to zero
        {5e-7, 6, "0.000000"},       // just below the half in binary
        {0.0078125, 6, "0.007812"},  // 1/128: an exact half, to the even digit
        {0.0234375, 6, "0.023438"},  // 3/128: an exact half, to the even digit
        {0.1234565, 6, "0.123456"},
        {1.00000049999, 6, "1.000000"},
        {5e-5, 4, "0.0001"},  // just above the half in binary
        {-5e-5, 4, "-0.0001"},
        {0.00015, 4, "0.0001"},
        {-123456.789, 4, "-123456.7890"},
        {214748.36475, 4, "214748.3648"},
        {2147.4836479, 6, "2147.483648"},  // just below 2^31 millionths
        {2147.483648, 6, "2147.483648"},   // 2^31 millionths: the long path
        {1e20, 6, "100000000000000000000.000000"},
    };
    for (const TCase& c : cases) EXPECT_EQ(Appended(c.X, c.Decimals), c.Text) << c.X;
}

TEST(FixedDecimal, SameAsToCharsOnRandomAndNearHalfValues) {
    std::mt19937_64 rng(20240305);
    std::uniform_real_distribution<double> exponent(-9.0, 5.5);
    std::uniform_int_distribution<int> ulps(-3, 3);
    for (const int d : {1, 2, 3, 4, 5, 6}) {  // even and odd counts of decimals
        const double scale = std::pow(10.0, d);
        for (int i = 0; i < 20000; ++i) {
            const double sign = (i & 1) ? -1.0 : 1.0;
            // any magnitude up to beyond the short path's bound
            const double x = sign * std::pow(10.0, exponent(rng));
            ASSERT_EQ(Appended(x, d), ToChars(x, d)) << x;
            // a few ulps around a half of the last decimal, where the guard decides
            const double k = std::floor(std::fabs(x) * scale);
            double h = sign * (k + 0.5) / scale;
            const int u = ulps(rng);
            for (int j = 0; j < std::abs(u); ++j)
                h = std::nextafter(h, u > 0 ? HUGE_VAL : -HUGE_VAL);
            ASSERT_EQ(Appended(h, d), ToChars(h, d)) << h;
        }
    }
}
