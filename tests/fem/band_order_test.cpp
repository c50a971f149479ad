// The reverse Cuthill–McKee ordering: a permutation that narrows the band of badly numbered graphs.
#include "fem/band_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace fidu::fem {
namespace {

// Every vertex exactly once.
bool JePermutacija(std::vector<std::size_t> r, std::size_t n) {
    if (r.size() != n) return false;
    std::sort(r.begin(), r.end());
    for (std::size_t k = 0; k < n; ++k)
        if (r[k] != k) return false;
    return true;
}

std::vector<std::size_t> Identitet(std::size_t n) {
    std::vector<std::size_t> r(n);
    for (std::size_t k = 0; k < n; ++k) r[k] = k;
    return r;
}

// A chain of 10 vertices visited as 0, 9, 1, 8, 2, 7, …: neighbours on the chain are up to 9
// apart in index. Breadth first from an end numbers the chain in its own order: bandwidth 1.
TEST(BandOrder, BadlyNumberedChainGetsBandwidthOne) {
    const std::vector<std::size_t> lanac{0, 9, 1, 8, 2, 7, 3, 6, 4, 5};
    std::vector<TBrid> bridovi;
    for (std::size_t k = 0; k + 1 < lanac.size(); ++k) bridovi.push_back({lanac[k], lanac[k + 1]});
    ASSERT_EQ(PoluSirinaPojasa(Identitet(10), bridovi), 9u);

    const std::vector<std::size_t> r = ObrnutiCuthillMcKee(10, bridovi);
    ASSERT_TRUE(JePermutacija(r, 10));
    EXPECT_EQ(PoluSirinaPojasa(r, bridovi), 1u);
    // the chain from one end to the other
    EXPECT_TRUE(r == lanac || std::equal(r.begin(), r.end(), lanac.rbegin()));
}

// A ladder of two rails a_k = k and b_k = 5 + k (k = 0 … 4) with rungs a_k–b_k, edges listed
// in a scrambled order. Its breadth-first levels from a corner hold two vertices each
// ({a0}, {a1, b0}, {a2, b1}, …), and the neighbours of lower degree come first, so every edge
// joins places at most 2 apart; the identity numbering has rungs 5 apart.
TEST(BandOrder, LadderGetsBandwidthTwo) {
    std::vector<TBrid> bridovi;
    for (std::size_t k = 5; k-- > 0;) {
        bridovi.push_back({5 + k, k});
        if (k + 1 < 5) {
            bridovi.push_back({k + 1, k});
            bridovi.push_back({5 + k, 6 + k});
        }
    }
    ASSERT_EQ(PoluSirinaPojasa(Identitet(10), bridovi), 5u);
    const std::vector<std::size_t> r = ObrnutiCuthillMcKee(10, bridovi);
    ASSERT_TRUE(JePermutacija(r, 10));
    EXPECT_EQ(PoluSirinaPojasa(r, bridovi), 2u);
}

// Two chains (0–4–2 and 1–3), an isolated vertex 5 and a loop at 5: each part is numbered on
// its own, so each chain stays within bandwidth 1 and occupies consecutive places.
TEST(BandOrder, DisconnectedPartsAreNumberedOneAfterAnother) {
    const std::vector<TBrid> bridovi{{0, 4}, {4, 2}, {3, 1}, {5, 5}, {4, 0}};
    const std::vector<std::size_t> r = ObrnutiCuthillMcKee(6, bridovi);
    ASSERT_TRUE(JePermutacija(r, 6));
    EXPECT_EQ(PoluSirinaPojasa(r, bridovi), 1u);
    std::vector<std::size_t> mjesto(6);
    for (std::size_t k = 0; k < 6; ++k) mjesto[r[k]] = k;
    const auto raspon = [&mjesto](std::vector<std::size_t> dio) {
        std::size_t lo = 6, hi = 0;
        for (std::size_t v : dio) {
            lo = std::min(lo, mjesto[v]);
            hi = std::max(hi, mjesto[v]);
        }
        return hi - lo + 1;
    };
    EXPECT_EQ(raspon({0, 4, 2}), 3u);
    EXPECT_EQ(raspon({1, 3}), 2u);
}

TEST(BandOrder, SingleVertexAndEmptyGraph) {
    EXPECT_EQ(ObrnutiCuthillMcKee(1, {}), std::vector<std::size_t>{0});
    EXPECT_TRUE(ObrnutiCuthillMcKee(0, {}).empty());
    const std::vector<TBrid> petlja{{0, 0}};
    EXPECT_EQ(ObrnutiCuthillMcKee(1, petlja), std::vector<std::size_t>{0});
    EXPECT_EQ(PoluSirinaPojasa(std::vector<std::size_t>{0}, petlja), 0u);
}

}  // namespace
}  // namespace fidu::fem
