// The rafter pair model: break points, members, supports, and reactions checked by statics.
#include <gtest/gtest.h>

#include <cmath>

#include "core/calculation.h"
#include "test_roofs.h"

using namespace fidu::core;
using fidu::core::test::DefaultRoof;

namespace {

double Rx(const fidu::fem::TFModel& m, int a, int node) {
    return m.Reakcije[a][3 * node];
}
double Ry(const fidu::fem::TFModel& m, int a, int node) {
    return m.Reakcije[a][3 * node + 1];
}

}  // namespace

TEST(RafterModel, DefaultBreakPointsAndElements) {
    TFiduProracun c;
    ASSERT_TRUE(c.Run(DefaultRoof())) << c.Greska;
    const auto& m = *c.ModelRoga;
    const double x[] = {-0.6, 0, 0.66, 3.8, 4.74, 6, 7.26, 8.2, 11.34, 12, 12.6};
    const int n[] = {4, 4, 20, 6, 8, 8, 6, 20, 4, 4};
    ASSERT_EQ(c.ClanoviRoga.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const auto& cl = m.Clanovi[c.ClanoviRoga[i]];
        EXPECT_NEAR(m.Cvorovi[cl.CvorA].X, x[i], 1e-9) << i;
        EXPECT_NEAR(m.Cvorovi[cl.CvorB].X, x[i + 1], 1e-9) << i;
        EXPECT_EQ(cl.BrElemenata, n[i]) << i;
        EXPECT_EQ(cl.Naziv, i < 5 ? "rog lijevo" : "rog desno");
        EXPECT_EQ(cl.Vrsta, 1);
    }
    EXPECT_NEAR(m.Cvorovi[c.CvorPodL].X, 3.8, 1e-12);
    EXPECT_NEAR(m.Cvorovi[c.CvorPodD].X, 8.2, 1e-12);
    EXPECT_NEAR(m.Cvorovi[c.CvorSljeme].X, 6.0, 1e-12);
    EXPECT_EQ(c.CvorKlijL, -1);
    // the purlins carry only vertical load
    EXPECT_TRUE(m.Cvorovi[c.CvorPodL].FiksY);
    EXPECT_FALSE(m.Cvorovi[c.CvorPodL].FiksX);
    // purlin loads are the purlin reactions per metre of purlin; gravity presses down
    EXPECT_NEAR(c.OpterPodroznice[dG][0], Ry(m, dG, c.CvorPodL) / c.RazmakRogova, 1e-12);
    EXPECT_GT(c.OpterPodroznice[dG][0], 0);
}

TEST(RafterModel, CoupleRoofIsAThreeHingedFrame) {
    // Left support at (0, y0), ridge hinge at (L/2, y0 + H), eaves overhang a = 0.60 m.
    // A vertical load q per metre of rafter is w = q/cos(alpha) per horizontal metre.
    TFiduUlaz u = DefaultRoof();
    u.Tip = 0;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska;
    const auto& m = *c.ModelRoga;
    const double L = 12, a = 0.6, H = c.VisinaH;
    ASSERT_EQ(c.ClanoviRoga.size(), 8u);  // no purlin break points

    // G, symmetric: Ry = W = w(L/2 + a); moments about the ridge of the left half give
    // Hx = W * xc / H with the load's centroid xc = (L/2 - a)/2 measured from the left support.
    {
        const double w = c.GRog / c.CosA, W = w * (L / 2 + a), xc = (L / 2 - a) / 2;
        EXPECT_NEAR(Ry(m, dG, c.CvorLijevo), W, 1e-6);
        EXPECT_NEAR(Ry(m, dG, c.CvorDesno), W, 1e-6);
        EXPECT_NEAR(Rx(m, dG, c.CvorLijevo), W * xc / H, 1e-6);
        EXPECT_NEAR(Rx(m, dG, c.CvorDesno), -W * xc / H, 1e-6);
    }
    // S1, symmetric snow s*e per horizontal metre (the cos of the rafter load cancels).
    {
        const double w = c.SnijegS * c.RazmakRogova, W = w * (L / 2 + a), xc = (L / 2 - a) / 2;
        EXPECT_NEAR(Ry(m, dS1, c.CvorLijevo), W, 1e-6);
        EXPECT_NEAR(Rx(m, dS1, c.CvorLijevo), W * xc / H, 1e-6);
    }
    // S2: half snow on the left. Moments about the left support give Ry,R; then moments of the
    // left half about the ridge give Hx,L = (L/2 Ry,L - WL (L/2 - xcL)) / H.
    {
        const double s = c.SnijegS * c.RazmakRogova;
        const double WL = 0.5 * s * (L / 2 + a), WR = s * (L / 2 + a);
        const double xcL = (-a + L / 2) / 2, xcR = (L / 2 + L + a) / 2;
        const double RyR = (WL * xcL + WR * xcR) / L, RyL = WL + WR - RyR;
        const double HxL = (L / 2 * RyL - WL * (L / 2 - xcL)) / H;
        EXPECT_NEAR(Ry(m, dS2, c.CvorDesno), RyR, 1e-6);
        EXPECT_NEAR(Ry(m, dS2, c.CvorLijevo), RyL, 1e-6);
        EXPECT_NEAR(Rx(m, dS2, c.CvorLijevo), HxL, 1e-6);
        EXPECT_NEAR(Rx(m, dS2, c.CvorDesno), -HxL, 1e-6);
    }
    // wind: the supports balance the horizontal resultant of the pressures
    for (int k = dW1L; k <= dW2D; ++k)
        EXPECT_NEAR(Rx(m, k, c.CvorLijevo) + Rx(m, k, c.CvorDesno), -c.HVjetar[k], 1e-6);
    EXPECT_EQ(c.HVjetar[dG], 0.0);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(c.OpterPodroznice[k][0], 0.0);
}

TEST(RafterModel, SinglePurlinCarriesTheRidge) {
    TFiduUlaz u = DefaultRoof();
    u.BrojPod = 1;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska;
    const auto& m = *c.ModelRoga;
    EXPECT_EQ(c.CvorPodL, -1);
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(c.OpterPodroznice[k][0], Ry(m, k, c.CvorSljeme) / c.RazmakRogova, 1e-12);
        EXPECT_EQ(c.OpterPodroznice[k][0], c.OpterPodroznice[k][1]);
    }
}

TEST(RafterModel, TieAndCollarMembers) {
    TFiduUlaz u = DefaultRoof();
    u.Tip = 0;
    u.KlijRel = 0.5;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska;
    const auto& tie = c.ModelRoga->Clanovi.back();
    EXPECT_EQ(tie.Naziv, "kliješta");
    EXPECT_EQ(tie.Vrsta, 2);
    EXPECT_EQ(tie.BrElemenata, 4);
    EXPECT_NEAR(tie.Sirina, 2 * 0.08, 1e-12);  // two boards side by side
    EXPECT_NEAR(c.ModelRoga->Cvorovi[c.CvorKlijL].X, 3.0, 1e-12);

    u.Tip = 1;
    ASSERT_TRUE(c.Run(u)) << c.Greska;
    const auto& collar = c.ModelRoga->Clanovi.back();
    EXPECT_EQ(collar.Naziv, "pajanta");
    EXPECT_EQ(collar.Vrsta, 6);
    EXPECT_EQ(collar.BrElemenata, 6);
}

TEST(RafterModel, ShortEavesAddNoOverhang) {
    TFiduUlaz u = DefaultRoof();
    u.StrehaL = -0.14;  // 0.01 m from the wall axis
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska;
    const auto& m = *c.ModelRoga;
    EXPECT_NEAR(m.Cvorovi[m.Clanovi[c.ClanoviRoga.front()].CvorA].X, 0.0, 1e-12);
}

TEST(RafterModel, TieJointWithoutItsOwnNodeIsRefused) {
    TFiduUlaz u = DefaultRoof();
    u.Tip = 0;
    u.KlijRel = 0.012;  // joint 0.012*6 = 0.072 m from the wall plate: has its own node
    TFiduProracun c;
    EXPECT_TRUE(c.Run(u)) << c.Greska;
    u.VS = 0.3 + 1.0;  // L = 1.0 m: joint at 0.011*0.5 = 0.0055 m from the wall plate
    u.KlijRel = 0.011;
    EXPECT_FALSE(c.Run(u));
    EXPECT_EQ(c.Greska,
              "Model roga: kliješta su preblizu nazidnici ili sljemenu (manje od 2 cm) - "
              "promijenite visinu kliješta.");
}
