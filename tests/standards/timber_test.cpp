// Strength-class table and the k_mod, k_def and k_h factors.
#include "standards/timber.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fidu::standards;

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
    EXPECT_DOUBLE_EQ(KdefZa(0), 2.0);
    EXPECT_DOUBLE_EQ(KdefZa(4), 2.0);
}

TEST(Timber, SizeFactor) {
    const TMaterijal solid = DajMaterijal(5), glulam = DajMaterijal(11);
    EXPECT_NEAR(KhZa(solid, 0.120), std::pow(150.0 / 120.0, 0.2), 1e-12);  // 1.0456
    EXPECT_NEAR(KhZa(solid, 0.120), 1.0456, 1e-4);
    EXPECT_NEAR(KhZa(solid, 0.060), 1.2011, 1e-4);   // 2.5^0.2
    EXPECT_DOUBLE_EQ(KhZa(solid, 0.030), 1.3);       // 5^0.2 = 1.38 limited
    EXPECT_NEAR(KhZa(glulam, 0.300), 1.0718, 1e-4);  // 2^0.1
    EXPECT_DOUBLE_EQ(KhZa(solid, 0.150), 1.0);
    EXPECT_DOUBLE_EQ(KhZa(glulam, 0.600), 1.0);
    EXPECT_DOUBLE_EQ(KhZa(solid, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(KhZa(solid, -0.1), 1.0);
}

TEST(Timber, DurationNames) {
    EXPECT_EQ(NazivTrajanja(0), "stalno");
    EXPECT_EQ(NazivTrajanja(3), "kratkotrajno");
    EXPECT_EQ(NazivTrajanja(4), "trenutno");
}
