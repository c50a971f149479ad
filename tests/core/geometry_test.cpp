// Roof geometry of the default roof and the post-layout search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/calculation.h"
#include "test_roofs.h"

using namespace fidu::core;
using fidu::core::test::DefaultRoof;

namespace {

TFiduProracun& Calculated(TFiduProracun& c, const TFiduUlaz& u) {
    EXPECT_TRUE(c.Run(u)) << c.Greska;
    return c;
}

}  // namespace

TEST(Geometry, DefaultRoof) {
    TFiduProracun c;
    Calculated(c, DefaultRoof());
    EXPECT_DOUBLE_EQ(c.Ulaz.L, 12.0);
    EXPECT_NEAR(c.DuljinaPodroznice, 13.2, 1e-12);
    EXPECT_EQ(c.BrRogova, 18);  // 13.2/0.8 = 16.5 -> 17 spaces
    EXPECT_NEAR(c.RazmakRogova, 13.2 / 17, 1e-12);
    EXPECT_NEAR(c.VisinaH, 6 * std::tan(38 * M_PI / 180), 1e-12);
    EXPECT_NEAR(c.VisinaH, 4.6877, 1e-4);
    EXPECT_NEAR(c.VisinaNazidnice, 0.64, 1e-12);
    EXPECT_NEAR(c.YPodroznice, 0.64 + 3.8 * std::tan(38 * M_PI / 180), 1e-12);  // 3.6089
    EXPECT_NEAR(c.YPodroznice, 3.6089, 1e-4);
    EXPECT_NEAR(c.DuljinaStupa, 3.1889, 1e-4);
    EXPECT_NEAR(c.DuljinaRogaL, 8.3755, 1e-4);  // (6 + 0.6)/cos38°
    EXPECT_NEAR(c.DuljinaRogaD, 8.3755, 1e-4);
    EXPECT_NEAR(c.OsZabataP, 0.45, 1e-12);
    EXPECT_NEAR(c.OsZabataS, 12.75, 1e-12);
    EXPECT_EQ(c.BrPodroznica, 2);
    ASSERT_EQ(c.Stupovi.size(), 3u);
    EXPECT_NEAR(c.RasponPodroznice, 3.4324, 1e-4);
    // each post stands on a rafter
    for (double s : c.Stupovi) {
        const double i = s / c.RazmakRogova;
        EXPECT_NEAR(i, std::round(i), 1e-9);
    }
    // ties of the double purlin roof under the purlins: span L - 2a
    EXPECT_NEAR(c.RasponKlijesta, 12 - 2 * 3.8, 1e-12);
    EXPECT_NEAR(c.DuljinaRuke, std::sqrt(2.0), 1e-12);
}

TEST(Geometry, ExactMultipleAddsNoRafter) {
    TFiduUlaz u = DefaultRoof();
    u.VD = 12.2;  // D_p = 12.2 + 0.6 = 12.8 = 16 * 0.80
    TFiduProracun c;
    Calculated(c, u);
    EXPECT_EQ(c.BrRogova, 17);
    EXPECT_NEAR(c.RazmakRogova, 0.80, 1e-12);
}

TEST(Geometry, TiesAndCollarBeams) {
    struct Case {
        int tip;
        double klijRel, pajRel;
        double r;  // relative height used; 0 = none
    } cases[] = {
        {0, 0.0, 0.6, 0.0},  {0, 0.01, 0.6, 0.0},  {0, 0.4, 0.6, 0.4}, {0, 0.98, 0.6, 0.95},
        {1, 0.0, 0.02, 0.6}, {1, 0.0, 0.98, 0.95}, {1, 0.0, 0.5, 0.5},
    };
    for (const auto& k : cases) {
        TFiduUlaz u = DefaultRoof();
        u.Tip = k.tip;
        u.KlijRel = k.klijRel;
        u.PajRel = k.pajRel;
        TFiduProracun c;
        Calculated(c, u);
        EXPECT_EQ(c.BrPodroznica, 0);
        EXPECT_NEAR(c.XKlijesta, k.r * 6.0, 1e-12) << k.tip << " " << k.klijRel << k.pajRel;
        EXPECT_NEAR(c.RasponKlijesta, 12.0 - 2 * k.r * 6.0 - (k.r == 0 ? 12.0 : 0), 1e-12);
        if (k.r > 0) {
            const double tanA = std::tan(38 * M_PI / 180), cosA = std::cos(38 * M_PI / 180);
            EXPECT_NEAR(c.YKlijesta, 0.64 + k.r * 6 * tanA, 1e-12);
            EXPECT_NEAR(c.DuljinaKlijesta, 12 - 2 * (k.r * 6 - (0.20 / cosA) / tanA) + 0.20, 1e-12);
        } else {
            EXPECT_EQ(c.YKlijesta, 0);
            EXPECT_EQ(c.DuljinaKlijesta, 0);
        }
    }
}

TEST(Geometry, SinglePurlinAtRidgeWithoutTies) {
    TFiduUlaz u = DefaultRoof();
    u.BrojPod = 1;
    TFiduProracun c;
    Calculated(c, u);
    EXPECT_EQ(c.BrPodroznica, 1);
    EXPECT_DOUBLE_EQ(c.XPodroznice, 6.0);
    EXPECT_NEAR(c.YPodroznice, c.VisinaSljemena, 1e-12);
    EXPECT_EQ(c.RasponKlijesta, 0);
    EXPECT_EQ(c.YKlijesta, 0);
}

TEST(Geometry, ShortPurlinNeedsNoPost) {
    TFiduUlaz u = DefaultRoof();
    u.VD = 4.2;  // gable axes 3.9 m apart
    TFiduProracun c;
    Calculated(c, u);
    EXPECT_NEAR(c.OsZabataS - c.OsZabataP, 3.9, 1e-12);
    EXPECT_TRUE(c.Stupovi.empty());
    EXPECT_NEAR(c.RasponPodroznice, 3.9, 1e-12);
}

TEST(Geometry, AllowedSpanBelowOneMetreIsRaised) {
    TFiduUlaz u = DefaultRoof();
    u.MaxRasponPod = 0.2;
    u.e = 0.45;  // 30 spaces of 0.44 m: two spaces (0.88 m) fit under 1.0 m
    TFiduProracun c;
    Calculated(c, u);
    EXPECT_DOUBLE_EQ(c.Ulaz.MaxRasponPod, 1.0);
    EXPECT_LE(c.RasponPodroznice, 1.0 + 1e-6);
    double prev = c.OsZabataP, longest = 0;
    for (double s : c.Stupovi) {
        EXPECT_GE(s - prev, 0.30);
        longest = std::max(longest, s - prev);
        prev = s;
    }
    longest = std::max(longest, c.OsZabataS - prev);
    EXPECT_NEAR(longest, c.RasponPodroznice, 1e-12);
}

TEST(Geometry, NoLayoutPossibleEndsWithTheLastVariant) {
    // spacing 1.5 m with an allowed span of 1.0 m: no layout under rafters can satisfy it
    TFiduUlaz u = DefaultRoof();
    u.e = 1.5;
    u.MaxRasponPod = 1.0;
    TFiduProracun c;
    Calculated(c, u);
    EXPECT_FALSE(c.Stupovi.empty());
    EXPECT_GT(c.RasponPodroznice, 1.0);
    EXPECT_TRUE(std::isfinite(c.RasponPodroznice));
}
