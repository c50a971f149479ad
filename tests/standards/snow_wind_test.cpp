// Snow shape coefficient, peak velocity pressure and c_pe interpolation.
#include "standards/snow_wind.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fidu::standards;

TEST(Snow, ShapeCoefficient) {
    EXPECT_DOUBLE_EQ(Mi1Za(0), 0.8);
    EXPECT_DOUBLE_EQ(Mi1Za(30), 0.8);
    EXPECT_NEAR(Mi1Za(45), 0.4, 1e-12);
    EXPECT_DOUBLE_EQ(Mi1Za(60), 0.0);
    EXPECT_DOUBLE_EQ(Mi1Za(75), 0.0);
    EXPECT_NEAR(Mi1Za(38), 0.8 * 22 / 30, 1e-12);  // 0.5867
}

TEST(Wind, DefaultRoofPeakPressure) {
    // terrain II: z0 = 0.05, kr = 0.19; cr = 0.19 ln(11.58/0.05) = 1.0346
    const TVjetar w = VjetarZa(2, 25, 11.58);
    EXPECT_NEAR(w.Kr, 0.19, 1e-12);
    EXPECT_NEAR(w.Cr, 0.19 * std::log(11.58 / 0.05), 1e-12);
    EXPECT_NEAR(w.Cr, 1.0346, 1e-4);
    EXPECT_NEAR(w.Vm, 25.864, 1e-3);
    EXPECT_NEAR(w.Iv, 0.1836, 1e-4);
    EXPECT_DOUBLE_EQ(w.Qb, 0.390625);  // 0.625 * 25² / 1000
    EXPECT_NEAR(w.Qp, 0.9556, 1e-4);
    EXPECT_NEAR(w.CeZ, 2.446, 1e-3);
    EXPECT_EQ(w.Kategorija, 2);
}

TEST(Wind, MinimumHeightUsedButHeightKept) {
    const TVjetar w = VjetarZa(4, 25, 8);
    EXPECT_DOUBLE_EQ(w.Z, 8);
    EXPECT_DOUBLE_EQ(w.Zmin, 10);
    const double kr = 0.19 * std::pow(1.0 / 0.05, 0.07);
    EXPECT_NEAR(w.Cr, kr * std::log(10.0), 1e-12);
    EXPECT_NEAR(w.Iv, 1 / std::log(10.0), 1e-12);
}

TEST(Wind, UnknownCategoryIsII) {
    const TVjetar a = VjetarZa(7, 25, 11.58), b = VjetarZa(2, 25, 11.58);
    EXPECT_EQ(a.Kategorija, 2);
    EXPECT_DOUBLE_EQ(a.Qp, b.Qp);
    EXPECT_EQ(NazivKategorije(-1), "II");
    EXPECT_EQ(NazivKategorije(4), "IV");
}

TEST(Wind, ExternalPressureCoefficientsAt38Degrees) {
    // between 30° and 45°: t = 8/15
    struct Case {
        int zone;
        bool second;
        double cpe;
    } cases[] = {{1, false, -0.2333}, {2, false, -0.0933}, {3, false, -0.2933}, {4, false, -0.3933},
                 {1, true, 0.70},     {2, true, 0.5067},   {3, true, 0.0},      {4, true, 0.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(CpeZa(c.zone, c.second, 38), c.cpe, 1e-4) << c.zone << c.second;
}

TEST(Wind, PressureCoefficientOutsideAndAtTablePitches) {
    EXPECT_DOUBLE_EQ(CpeZa(0, false, 2), -1.7);
    EXPECT_DOUBLE_EQ(CpeZa(0, false, 80), 0.8);
    EXPECT_DOUBLE_EQ(CpeZa(4, false, 15), -1.0);
    EXPECT_DOUBLE_EQ(CpeZa(2, true, 75), 0.8);
}
