// Roof geometry: dimensions from the wall axes, placements, and the post-layout search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/calculation.h"
#include "test_roofs.h"

using namespace fidu::core;
using fidu::core::test::DefaultRoof;

namespace {

// The geometry stage of a run that must succeed.
const TGeometrija& Calculated(TFiduProracun& c, const TFiduUlaz& u) {
    EXPECT_TRUE(c.Run(u)) << c.Greska();
    return c.Geometrija();
}

}  // namespace

TEST(Geometry, DefaultRoof) {
    TFiduProracun c;
    const TGeometrija& g = Calculated(c, DefaultRoof());
    EXPECT_DOUBLE_EQ(g.Mjere.L, 12.0);
    EXPECT_NEAR(g.DuljinaPodroznice, 13.2, 1e-12);
    EXPECT_EQ(g.BrRogova, 18);  // 13.2/0.8 = 16.5 -> 17 spaces
    EXPECT_NEAR(g.RazmakRogova, 13.2 / 17, 1e-12);
    EXPECT_NEAR(g.VisinaH, 6 * std::tan(38 * M_PI / 180), 1e-12);
    EXPECT_NEAR(g.VisinaH, 4.6877, 1e-4);
    EXPECT_NEAR(g.VisinaNazidnice, 0.64, 1e-12);
    EXPECT_NEAR(g.YPodroznice, 0.64 + 3.8 * std::tan(38 * M_PI / 180), 1e-12);  // 3.6089
    EXPECT_NEAR(g.YPodroznice, 3.6089, 1e-4);
    EXPECT_NEAR(g.DuljinaStupa, 3.1889, 1e-4);
    EXPECT_NEAR(g.DuljinaRogaL, 8.3755, 1e-4);  // (6 + 0.6)/cos38°
    EXPECT_NEAR(g.DuljinaRogaD, 8.3755, 1e-4);
    EXPECT_NEAR(g.OsZabataP, 0.45, 1e-12);
    EXPECT_NEAR(g.OsZabataS, 12.75, 1e-12);
    EXPECT_EQ(g.BrPodroznica, 2);
    ASSERT_EQ(g.Stupovi.size(), 3u);
    EXPECT_NEAR(g.RasponPodroznice, 3.4324, 1e-4);
    // each post stands on a rafter
    for (double s : g.Stupovi) {
        const double i = s / g.RazmakRogova;
        EXPECT_NEAR(i, std::round(i), 1e-9);
    }
    // ties of the double purlin roof under the purlins: span L - 2a
    EXPECT_NEAR(g.RasponKlijesta, 12 - 2 * 3.8, 1e-12);
    EXPECT_NEAR(g.DuljinaRuke, std::sqrt(2.0), 1e-12);
    EXPECT_DOUBLE_EQ(g.ProjekcijaRuke, 1.0);
    EXPECT_FALSE(g.RukePrekratakStup);
}

// The plan dimensions from the wall axes (wall 30 cm) and the placements every drawing and
// export reads.
TEST(Geometry, AxisDimensionsAndPlacementsOfTheDefaultRoof) {
    TFiduProracun c;
    const TGeometrija& g = Calculated(c, DefaultRoof());
    EXPECT_DOUBLE_EQ(g.Mjere.Duljina, 12.6);
    EXPECT_DOUBLE_EQ(g.Mjere.StrehaL, 0.45 + 0.15);  // typed from the wall face
    EXPECT_DOUBLE_EQ(g.Mjere.StrehaD, 0.45 + 0.15);
    EXPECT_DOUBLE_EQ(g.Mjere.MaxRasponPod, 4.0);
    ASSERT_EQ(g.PolozajiRogova.size(), 18u);
    for (int i = 0; i < 18; ++i) EXPECT_DOUBLE_EQ(g.PolozajiRogova[i], i * 13.2 / 17) << i;
    ASSERT_EQ(g.PoprecniPolozajiPodroznica.size(), 2u);
    EXPECT_DOUBLE_EQ(g.PoprecniPolozajiPodroznica[0], 3.8);  // a
    EXPECT_DOUBLE_EQ(g.PoprecniPolozajiPodroznica[1], 8.2);  // L - a
    EXPECT_DOUBLE_EQ(g.XPodroznice, g.PoprecniPolozajiPodroznica[0]);
    // a rafter 10 cm wide stays on the roof: the end axes move inwards by b/2
    EXPECT_DOUBLE_EQ(OsRoga(g, 0, 0.10), 0.05);
    EXPECT_DOUBLE_EQ(OsRoga(g, 17, 0.10), 13.2 - 0.05);
    EXPECT_DOUBLE_EQ(OsRoga(g, 5, 0.10), g.PolozajiRogova[5]);
    // the seat line rises from both wall plates to the ridge
    EXPECT_DOUBLE_EQ(g.VisinaSjedala(0), g.VisinaNazidnice);
    EXPECT_NEAR(g.VisinaSjedala(6), g.VisinaSljemena, 1e-12);
    EXPECT_NEAR(g.VisinaSjedala(8.2), g.YPodroznice, 1e-12);
}

TEST(Geometry, ExactMultipleAddsNoRafter) {
    TFiduUlaz u = DefaultRoof();
    u.VD = 12.2;  // D_p = 12.2 + 0.6 = 12.8 = 16 * 0.80
    TFiduProracun c;
    const TGeometrija& g = Calculated(c, u);
    EXPECT_EQ(g.BrRogova, 17);
    EXPECT_NEAR(g.RazmakRogova, 0.80, 1e-12);
}

TEST(Geometry, TiesAndCollarBeams) {
    struct Case {
        TVrstaKrovista tip;
        double klijRel, pajRel;
        double r;  // relative height used; 0 = none
    } cases[] = {
        {TVrstaKrovista::Rozenicko, 0.0, 0.6, 0.0}, {TVrstaKrovista::Rozenicko, 0.01, 0.6, 0.0},
        {TVrstaKrovista::Rozenicko, 0.4, 0.6, 0.4}, {TVrstaKrovista::Rozenicko, 0.98, 0.6, 0.95},
        {TVrstaKrovista::Pajantno, 0.0, 0.02, 0.6}, {TVrstaKrovista::Pajantno, 0.0, 0.98, 0.95},
        {TVrstaKrovista::Pajantno, 0.0, 0.5, 0.5},
    };
    for (const auto& k : cases) {
        TFiduUlaz u = DefaultRoof();
        u.Tip = k.tip;
        u.KlijRel = k.klijRel;
        u.PajRel = k.pajRel;
        TFiduProracun c;
        const TGeometrija& g = Calculated(c, u);
        EXPECT_EQ(g.BrPodroznica, 0);
        EXPECT_TRUE(g.PoprecniPolozajiPodroznica.empty());
        EXPECT_NEAR(g.XKlijesta, k.r * 6.0, 1e-12)
            << NazivVrsteKrovista(k.tip) << " " << k.klijRel << k.pajRel;
        EXPECT_NEAR(g.RasponKlijesta, 12.0 - 2 * k.r * 6.0 - (k.r == 0 ? 12.0 : 0), 1e-12);
        if (k.r > 0) {
            const double tanA = std::tan(38 * M_PI / 180), cosA = std::cos(38 * M_PI / 180);
            EXPECT_NEAR(g.YKlijesta, 0.64 + k.r * 6 * tanA, 1e-12);
            EXPECT_NEAR(g.DuljinaKlijesta, 12 - 2 * (k.r * 6 - (0.20 / cosA) / tanA) + 0.20, 1e-12);
        } else {
            EXPECT_EQ(g.YKlijesta, 0);
            EXPECT_EQ(g.DuljinaKlijesta, 0);
        }
    }
}

TEST(Geometry, SinglePurlinAtRidgeWithoutTies) {
    TFiduUlaz u = DefaultRoof();
    u.BrojPod = 1;
    TFiduProracun c;
    const TGeometrija& g = Calculated(c, u);
    EXPECT_EQ(g.BrPodroznica, 1);
    EXPECT_DOUBLE_EQ(g.XPodroznice, 6.0);
    EXPECT_NEAR(g.YPodroznice, g.VisinaSljemena, 1e-12);
    EXPECT_EQ(g.RasponKlijesta, 0);
    EXPECT_EQ(g.YKlijesta, 0);
    ASSERT_EQ(g.PoprecniPolozajiPodroznica.size(), 1u);
    EXPECT_DOUBLE_EQ(g.PoprecniPolozajiPodroznica[0], 6.0);
}

TEST(Geometry, ShortPurlinNeedsNoPost) {
    TFiduUlaz u = DefaultRoof();
    u.VD = 4.2;  // gable axes 3.9 m apart
    TFiduProracun c;
    const TGeometrija& g = Calculated(c, u);
    EXPECT_NEAR(g.OsZabataS - g.OsZabataP, 3.9, 1e-12);
    EXPECT_TRUE(g.Stupovi.empty());
    EXPECT_NEAR(g.RasponPodroznice, 3.9, 1e-12);
}

TEST(Geometry, AllowedSpanBelowOneMetreIsRaised) {
    TFiduUlaz u = DefaultRoof();
    u.MaxRasponPod = 0.2;
    u.e = 0.45;  // 30 spaces of 0.44 m: two spaces (0.88 m) fit under 1.0 m
    TFiduProracun c;
    const TGeometrija& g = Calculated(c, u);
    EXPECT_DOUBLE_EQ(g.Mjere.MaxRasponPod, 1.0);
    EXPECT_LE(g.RasponPodroznice, 1.0 + 1e-6);
    double prev = g.OsZabataP, longest = 0;
    for (double s : g.Stupovi) {
        EXPECT_GE(s - prev, 0.30);
        longest = std::max(longest, s - prev);
        prev = s;
    }
    longest = std::max(longest, g.OsZabataS - prev);
    EXPECT_NEAR(longest, g.RasponPodroznice, 1e-12);
}

// A purlin whose span limit cannot be kept is refused with the reason, never calculated
// with fewer posts, stacked posts or posts outside the gables.
TEST(Geometry, LayoutsThatCannotKeepTheSpanLimitAreRefused) {
    struct Case {
        const char* name;
        double VD, e, maxSpan;
        const char* message;
    };
    const Case cases[] = {
        {"rafters farther apart than the allowed span", 12.6, 1.5, 1.0,
         "Stupovi se ne mogu postaviti ispod rogova tako da raspon podrožnice bude najviše "
         "1,00 m (razmak rogova 1,47 m) - povećajte najveći raspon podrožnice ili smanjite "
         "razmak rogova."},
        {"more than 60 spans", 62, 0.8, 1.0,
         "Podrožnica duljine 61,70 m trebala bi više od 60 raspona od najviše 1,00 m - "
         "povećajte najveći raspon podrožnice."},
        {"gable axes closer than a span may be", 0.51, 0.8, 4.0,
         "Razmak osi zabatnih zidova (0,21 m) premalen je za podrožnicu: najmanje 0,30 m."},
    };
    for (const Case& c : cases) {
        TFiduUlaz u = DefaultRoof();
        u.VD = c.VD;
        u.e = c.e;
        u.MaxRasponPod = c.maxSpan;
        TFiduProracun calc;
        EXPECT_FALSE(calc.Run(u)) << c.name;
        EXPECT_EQ(calc.Greska(), c.message) << c.name;
    }
}

// Over many lengths and limits: posts strictly between the gable axes, one per rafter at
// most, on rafter axes, every span between 0.30 m and the limit.
TEST(Geometry, PostsStandBetweenTheGablesUnderDistinctRafters) {
    for (double VD = 1.0; VD <= 60.0; VD += 2.35) {
        for (double maxSpan : {1.0, 1.7, 2.5, 4.0, 7.0}) {
            TFiduUlaz u = DefaultRoof();
            u.VD = VD;
            u.MaxRasponPod = maxSpan;
            const TGeometrija g = ComputeGeometry(u);
            if (!g.Greska.empty()) {
                EXPECT_TRUE(g.Stupovi.empty()) << g.Greska;
                continue;
            }
            double prev = g.OsZabataP, longest = 0;
            for (double s : g.Stupovi) {
                EXPECT_GE(s - prev, 0.30 - 1e-9) << VD << " " << maxSpan;
                const double k = s / g.RazmakRogova;
                EXPECT_NEAR(k, std::round(k), 1e-9) << "post off a rafter axis";
                longest = std::max(longest, s - prev);
                prev = s;
            }
            EXPECT_GE(g.OsZabataS - prev, 0.30 - 1e-9) << VD << " " << maxSpan;
            longest = std::max(longest, g.OsZabataS - prev);
            EXPECT_LE(longest, maxSpan + 1e-6) << VD << " " << maxSpan;
            EXPECT_NEAR(longest, g.RasponPodroznice, 1e-9);
        }
    }
}
