// The result tables of the frame model: stored place by place, read case by case.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "fem/frame_model.h"

namespace fidu::fem {
namespace {

// Case s, place i holds 10·s + i: a mixed-up stride or origin reads another case's value.
TEST(CaseResults, RowsReadThePlacesOfOneCase) {
    TPoSlucajevima<double> t;
    t.Pripremi(3, 4);
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t s = 0; s < 3; ++s) t.Slucajevi(i)[s] = 10.0 * s + i;
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t.BrMjesta(), 4u);
    for (std::size_t s = 0; s < 3; ++s) {
        ASSERT_EQ(t[s].size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(t[s][i], 10.0 * s + i) << s << ", " << i;
        const std::vector<double> red(t[s].begin(), t[s].end());
        EXPECT_EQ(red, (std::vector<double>{10.0 * s, 10.0 * s + 1, 10.0 * s + 2, 10.0 * s + 3}));
    }
    t.clear();
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(t.BrMjesta(), 0u);
}

// Only the odd places are kept; the even ones read 0 in every case and take no storage.
TEST(CaseResults, PlacesNotStoredReadZero) {
    TPoSlucajevima<TVektor6> t;
    t.Pripremi(2, 5, [](std::size_t i) { return i % 2 == 1; });
    for (std::size_t i = 1; i < 5; i += 2)
        for (std::size_t s = 0; s < 2; ++s) t.Slucajevi(i)[s] = TVektor6{1.0 + s, 2.0 + i};
    for (std::size_t s = 0; s < 2; ++s) {
        ASSERT_EQ(t[s].size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(t.Spremljeno(i), i % 2 == 1) << i;
            const TVektor6 ocekivano = i % 2 == 1 ? TVektor6{1.0 + s, 2.0 + i} : TVektor6{};
            EXPECT_EQ(t[s][i], ocekivano) << s << ", " << i;
        }
    }
    // a table that keeps no place at all still reads 0 everywhere
    TPoSlucajevima<double> prazna;
    prazna.Pripremi(3, 4, [](std::size_t) { return false; });
    for (std::size_t s = 0; s < 3; ++s)
        for (const double v : prazna[s]) EXPECT_EQ(v, 0.0);
}

}  // namespace
}  // namespace fidu::fem
