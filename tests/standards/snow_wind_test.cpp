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

// HRN EN 1991-1-4, Table 7.4b (duopitch roofs, θ = 90°), c_pe,10; checked against a published
// copy of the table (BDS EN 1991-1-4, Table 7.4b, as reproduced in the CalcPad reference
// "wind_Cpe_roof_2"): 5° F −1.6 G −1.3 H −0.7 I −0.6; 15° −1.3 −1.3 −0.6 −0.5;
// 30° −1.1 −1.4 −0.8 −0.5; 45° −1.1 −1.4 −0.9 −0.5; 60° and 75° −1.1 −1.2 −0.8 −0.5.
TEST(Wind, AlongTheRidgeTabulatedAndInterpolated) {
    struct Case {
        int zone;
        double alfa, cpe;
    } cases[] = {
        {0, 5, -1.6},  {1, 5, -1.3},  {2, 5, -0.7},  {3, 5, -0.6},  {0, 15, -1.3}, {2, 15, -0.6},
        {1, 30, -1.4}, {2, 45, -0.9}, {1, 60, -1.2}, {2, 75, -0.8}, {3, 75, -0.5},
        // interpolated: 38° between 30° and 45°: H −0.8 + (−0.1)·8/15; G at 52.5° −1.3;
        // F at 10° −1.45
        {2, 38, -0.8 - 0.1 * 8 / 15},
        {1, 52.5, -1.3},
        {0, 10, -1.45},
        // outside the table the nearest pitch holds
        {0, 2, -1.6},
        {1, 80, -1.2},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(Cpe90Za(k.zone, k.alfa), k.cpe, 1e-12) << k.zone << " " << k.alfa;
}
