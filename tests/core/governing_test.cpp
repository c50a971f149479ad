// The rule that picks a governing result: a later value takes over only when it is clearly
// larger, so equal results of mirror-image combinations resolve to the first in the list.
#include "core/governing.h"

#include <gtest/gtest.h>

#include "core/calculation.h"
#include "test_roofs.h"

using namespace fidu::core;
using fidu::core::test::DefaultRoof;

TEST(Governing, OnlyAClearlyLargerValueTakesOver) {
    struct Case {
        double candidate, current;
        bool larger, smaller;
    };
    const Case cases[] = {
        {2.0, 1.0, true, false},
        {1.0, 2.0, false, true},
        {1.0 + 1e-12, 1.0, false, false},  // rounding noise of a solve: a tie
        {1.0 - 1e-12, 1.0, false, false},
        {1.0 + 1e-8, 1.0, true, false},  // beyond the noise
        {-0.5, -1.0, true, false},       // scans start from -1
        {0.0, -1.0, true, false},
        {1e-300, 0.0, true, false},  // from zero any positive value counts
        {-1e-300, 0.0, false, true},
        {-2.0 - 1e-12, -2.0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Premasuje(c.candidate, c.current), c.larger)
            << c.candidate << " vs " << c.current;
        EXPECT_EQ(PodbacujeIspod(c.candidate, c.current), c.smaller)
            << c.candidate << " vs " << c.current;
    }
}

// The default roof is symmetric: wind from the left (K28 = 1,35·G + 0,75·S1 + 1,50·W2L) and
// from the right (K34, its mirror image) give the same utilisations, so the earlier K28
// governs the rafter, the purlin and the post, on the left side, whatever the solver's last
// bits say; likewise P26 (0,50·S3 + W2L) before its mirror P31 (0,50·S2 + W2D) for the
// rafter's instantaneous deflection.
TEST(Governing, MirrorImageCombinationsResolveToTheFirst) {
    TFiduProracun c;
    ASSERT_TRUE(c.Run(DefaultRoof())) << c.Greska();
    const std::vector<TKomb>& gsn = c.Kombinacije().GSN;
    const auto label = [&](int k) { return gsn.at(static_cast<std::size_t>(k)).Oznaka; };
    const TRezultatiRoga& rog = *c.Stanje().RezultatiRoga;
    const TRezultatiPodroznice& pod = *c.Stanje().RezultatiPodroznice;
    EXPECT_EQ(label(rog.Rog.Komb), "K28");
    EXPECT_EQ(label(pod.Podroznica.Komb), "K28");
    EXPECT_EQ(pod.Podroznica.Variant, 0);  // the left purlin
    ASSERT_TRUE(pod.Stup);
    EXPECT_EQ(label(pod.Stup->Komb), "K28");
    EXPECT_EQ(pod.Stup->Variant, 0);
    EXPECT_EQ(c.Kombinacije().GSU.at(static_cast<std::size_t>(rog.Progib.KombInst)).Oznaka, "P26");
}
