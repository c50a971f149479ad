// Strength-class table and the k_mod, k_def and k_h factors.
#include "standards/timber.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fidu::standards;

// Valid indices run from 0 to 12, so 13 is the first one past the end. The material and the class
// name must fall back alike, or a report would name one class and calculate with another.
TEST(Timber, OutOfRangeIndexGivesC24) {
    for (int i : {-1, 13, 100}) {
        TMaterijal m = DajMaterijal(i);
        EXPECT_EQ(m.Naziv, "C24");
        EXPECT_DOUBLE_EQ(m.GamaM, 1.3);
        EXPECT_DOUBLE_EQ(m.Fmk, 24);
        EXPECT_EQ(NazivRazreda(i), "C24");
    }
}

TEST(Timber, GlulamRowsAndPartialFactor) {
    // Indices 9 and 10 lie on either side of the change from sawn to glued laminated timber, where
    // the partial factor drops to 1.25 from the 1.3 seen for C24.
    TMaterijal m = DajMaterijal(10);
    EXPECT_EQ(m.Naziv, "GL24h");
    EXPECT_TRUE(m.Lijepljeno);
    EXPECT_DOUBLE_EQ(m.GamaM, 1.25);
    EXPECT_DOUBLE_EQ(m.Ft0k, 19.2);
    TMaterijal c40 = DajMaterijal(9);
    EXPECT_FALSE(c40.Lijepljeno);
    EXPECT_DOUBLE_EQ(c40.RhoMean, 500);
    EXPECT_DOUBLE_EQ(DajMaterijal(12).E0mean, 14200);
}

TEST(Timber, KmodTable) {
    // sc is the service class and d the load duration index, 0 for permanent up to 4 for
    // instantaneous. Durations outside that range take the nearest end: 7 gives 1.10 as 4 does,
    // and -2 gives 0.60 as 0 does. Class 4 counts as 3.
    struct Case {
        int sc, d;
        double kmod;
    } cases[] = {{2, 3, 0.90}, {3, 3, 0.70}, {1, 7, 1.10}, {1, -2, 0.60},
                 {3, 0, 0.50}, {4, 4, 0.90}, {0, 1, 0.70}, {2, 2, 0.80}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(KmodZa(c.sc, c.d), c.kmod) << c.sc << "/" << c.d;
}

TEST(Timber, Kdef) {
    EXPECT_DOUBLE_EQ(KdefZa(1), 0.6);
    EXPECT_DOUBLE_EQ(KdefZa(2), 0.8);
    EXPECT_DOUBLE_EQ(KdefZa(3), 2.0);
    // A service class outside 1 to 3 gets the largest factor. Class 0, which the form passes when
    // nothing is selected, therefore acts as class 3 here, whereas KmodZa gives it 0.70, the value
    // of classes 1 and 2.
    EXPECT_DOUBLE_EQ(KdefZa(0), 2.0);
    EXPECT_DOUBLE_EQ(KdefZa(4), 2.0);
}

TEST(Timber, SizeFactor) {
    // The depth is passed in metres, against a reference of 150 mm for solid timber and 600 mm for
    // glulam: 60 mm gives 150/60 = 2.5 and 300 mm gives 600/300 = 2. At the reference depth the
    // factor is exactly 1.
    const TMaterijal solid = DajMaterijal(5), glulam = DajMaterijal(11);
    EXPECT_NEAR(KhZa(solid, 0.120), std::pow(150.0 / 120.0, 0.2), 1e-12);  // 1.0456
    EXPECT_NEAR(KhZa(solid, 0.120), 1.0456, 1e-4);
    EXPECT_NEAR(KhZa(solid, 0.060), 1.2011, 1e-4);   // 2.5^0.2
    EXPECT_DOUBLE_EQ(KhZa(solid, 0.030), 1.3);       // 5^0.2 = 1.38 limited
    EXPECT_NEAR(KhZa(glulam, 0.300), 1.0718, 1e-4);  // 2^0.1
    EXPECT_DOUBLE_EQ(KhZa(solid, 0.150), 1.0);
    EXPECT_DOUBLE_EQ(KhZa(glulam, 0.600), 1.0);
    // A depth of zero or less gives 1.0 instead of a division by zero or a fractional power of a
    // negative number.
    EXPECT_DOUBLE_EQ(KhZa(solid, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(KhZa(solid, -0.1), 1.0);
}

// The indices follow the order of the "TrajSnijega" list in the form, so the two must be changed
// together.
TEST(Timber, DurationNames) {
    EXPECT_EQ(NazivTrajanja(0), "stalno");
    EXPECT_EQ(NazivTrajanja(3), "kratkotrajno");
    EXPECT_EQ(NazivTrajanja(4), "trenutno");
}

// Flexural buckling after HRN EN 1995-1-1, 6.3.2 (6.25)-(6.28):
// λ_rel = λ/π·√(f_c,0,k/E_0,05), k = 0,5·[1 + β_c·(λ_rel − 0,3) + λ_rel²],
// k_c = 1/(k + √(k² − λ_rel²)); β_c = 0,2 sawn, 0,1 glued laminated; no buckling for
// λ_rel ≤ 0,3 (k = 0, k_c = 1). C24: f_c,0,k = 21, E_0,05 = 7400, √(21/7400) = 0.0532714;
// GL24h: f_c,0,k = 24, E_0,05 = 9600, √(24/9600) = 0.05.
TEST(Timber, BucklingFactors) {
    // Radius of gyration of a rectangle 0.2 m deep, h/√12 = 0.057735 m.
    const double i20 = 0.2 / std::sqrt(12.0);
    struct Case {
        const char* name;
        int materijal;  // 5 C24, 10 GL24h
        double lef, i;  // m
        double lambda, lambdaRel, k, kc;
    } cases[] = {
        // no buckling length
        {"lef 0", 5, 0.0, 0.1, 0, 0, 0, 1},
        // λ = 15: λ_rel = 15/π·0.0532714 = 0.254352 <= 0,3
        {"stocky", 5, 15.0, 1.0, 15, 0.254352, 0, 1},
        // λ = 40: λ_rel = 0.678272; k = 0,5·(1 + 0,2·0.378272 + 0.460053) = 0.767854;
        // k_c = 1/(0.767854 + √(0.589600 − 0.460053)) = 0.886698
        {"C24 λ 40", 5, 10.0, 0.25, 40, 0.678272, 0.767854, 0.886698},
        // λ = 4/(0.2/√12) = 69.282032: λ_rel = 1.174802; k = 0,5·(1 + 0,2·0.874802 +
        // 1.380159) = 1.277560; k_c = 1/(1.277560 + √(1.632159 − 1.380159)) = 0.561938
        {"C24 λ 69", 5, 4.0, i20, 69.282032, 1.174802, 1.277560, 0.561938},
        // β_c = 0,1: λ = 40, λ_rel = 40·0.05/π = 0.636620; k = 0,5·(1 + 0,1·0.336620 +
        // 0.405285) = 0.719473; k_c = 1/(0.719473 + √(0.517642 − 0.405285)) = 0.948163
        {"GL24h λ 40", 10, 10.0, 0.25, 40, 0.636620, 0.719473, 0.948163},
        // λ = 103.923048: λ_rel = 1.653987; k = 0,5·(1 + 0,1·1.353987 + 2.735673) = 1.935535;
        // k_c = 0.340040
        {"GL24h λ 104", 10, 3.0, 0.1 / std::sqrt(12.0), 103.923048, 1.653987, 1.935535, 0.340040},
    };
    // The expected values are written to six decimals, which sets the tolerance of 1e-6.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TIzvijanje r = Izvijanje(c.lef, c.i, DajMaterijal(c.materijal));
        EXPECT_NEAR(r.Lambda, c.lambda, 1e-6);
        EXPECT_NEAR(r.LambdaRel, c.lambdaRel, 1e-6);
        EXPECT_NEAR(r.K, c.k, 1e-6);
        EXPECT_NEAR(r.Kc, c.kc, 1e-6);
    }
}
