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
    ASSERT_TRUE(c.Run(DefaultRoof())) << c.Greska();
    const TModelRoga& rog = *c.Rog();
    const auto& m = rog.Model;
    const double x[] = {-0.6, 0, 0.66, 3.8, 4.74, 6, 7.26, 8.2, 11.34, 12, 12.6};
    const int n[] = {4, 4, 20, 6, 8, 8, 6, 20, 4, 4};
    ASSERT_EQ(rog.Clanovi.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const auto& cl = m.Clanovi[rog.Clanovi[i]];
        EXPECT_NEAR(m.Cvorovi[cl.CvorA].X, x[i], 1e-9) << i;
        EXPECT_NEAR(m.Cvorovi[cl.CvorB].X, x[i + 1], 1e-9) << i;
        EXPECT_EQ(cl.BrElemenata, n[i]) << i;
        EXPECT_EQ(cl.Naziv, i < 5 ? "rog lijevo" : "rog desno");
        EXPECT_EQ(cl.Vrsta, Oznaka(TVrstaClana::Rog));
    }
    EXPECT_NEAR(m.Cvorovi[rog.CvorPodL].X, 3.8, 1e-12);
    EXPECT_NEAR(m.Cvorovi[rog.CvorPodD].X, 8.2, 1e-12);
    EXPECT_NEAR(m.Cvorovi[rog.CvorSljeme].X, 6.0, 1e-12);
    EXPECT_EQ(rog.CvorKlijL, -1);
    // the purlins carry only vertical load
    EXPECT_TRUE(m.Cvorovi[rog.CvorPodL].FiksY);
    EXPECT_FALSE(m.Cvorovi[rog.CvorPodL].FiksX);
    // purlin loads are the purlin reactions per metre of purlin; gravity presses down
    EXPECT_NEAR(rog.OpterPodroznice[dG][0], Ry(m, dG, rog.CvorPodL) / c.Geometrija().RazmakRogova,
                1e-12);
    EXPECT_GT(rog.OpterPodroznice[dG][0], 0);
}

TEST(RafterModel, CoupleRoofIsAThreeHingedFrame) {
    // Left support at (0, y0), ridge hinge at (L/2, y0 + H), eaves overhang a = 0.60 m.
    // A vertical load q per metre of rafter is w = q/cos(alpha) per horizontal metre.
    TFiduUlaz u = DefaultRoof();
    u.Tip = TVrstaKrovista::Rozenicko;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    const TModelRoga& rog = *c.Rog();
    const auto& m = rog.Model;
    const double L = 12, a = 0.6, H = c.Geometrija().VisinaH;
    ASSERT_EQ(rog.Clanovi.size(), 8u);  // no purlin break points

    // G, symmetric: Ry = W = w(L/2 + a); moments about the ridge of the left half give
    // Hx = W * xc / H with the load's centroid xc = (L/2 - a)/2 measured from the left support.
    {
        const double w = c.Djelovanja().GRog / c.Geometrija().CosA, W = w * (L / 2 + a),
                     xc = (L / 2 - a) / 2;
        EXPECT_NEAR(Ry(m, dG, rog.CvorLijevo), W, 1e-6);
        EXPECT_NEAR(Ry(m, dG, rog.CvorDesno), W, 1e-6);
        EXPECT_NEAR(Rx(m, dG, rog.CvorLijevo), W * xc / H, 1e-6);
        EXPECT_NEAR(Rx(m, dG, rog.CvorDesno), -W * xc / H, 1e-6);
    }
    // S1, symmetric snow s*e per horizontal metre (the cos of the rafter load cancels).
    {
        const double w = c.Djelovanja().SnijegS * c.Geometrija().RazmakRogova, W = w * (L / 2 + a),
                     xc = (L / 2 - a) / 2;
        EXPECT_NEAR(Ry(m, dS1, rog.CvorLijevo), W, 1e-6);
        EXPECT_NEAR(Rx(m, dS1, rog.CvorLijevo), W * xc / H, 1e-6);
    }
    // S2: half snow on the left. Moments about the left support give Ry,R; then moments of the
    // left half about the ridge give Hx,L = (L/2 Ry,L - WL (L/2 - xcL)) / H.
    {
        const double s = c.Djelovanja().SnijegS * c.Geometrija().RazmakRogova;
        const double WL = 0.5 * s * (L / 2 + a), WR = s * (L / 2 + a);
        const double xcL = (-a + L / 2) / 2, xcR = (L / 2 + L + a) / 2;
        const double RyR = (WL * xcL + WR * xcR) / L, RyL = WL + WR - RyR;
        const double HxL = (L / 2 * RyL - WL * (L / 2 - xcL)) / H;
        EXPECT_NEAR(Ry(m, dS2, rog.CvorDesno), RyR, 1e-6);
        EXPECT_NEAR(Ry(m, dS2, rog.CvorLijevo), RyL, 1e-6);
        EXPECT_NEAR(Rx(m, dS2, rog.CvorLijevo), HxL, 1e-6);
        EXPECT_NEAR(Rx(m, dS2, rog.CvorDesno), -HxL, 1e-6);
    }
    // wind: the supports balance the horizontal resultant of the pressures
    for (int k = dW1L; k <= dW2D; ++k)
        EXPECT_NEAR(Rx(m, k, rog.CvorLijevo) + Rx(m, k, rog.CvorDesno), -rog.HVjetar[k], 1e-6);
    EXPECT_EQ(rog.HVjetar[dG], 0.0);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(rog.OpterPodroznice[k][0], 0.0);
}

TEST(RafterModel, SinglePurlinCarriesTheRidge) {
    TFiduUlaz u = DefaultRoof();
    u.BrojPod = 1;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    const TModelRoga& rog = *c.Rog();
    const auto& m = rog.Model;
    EXPECT_EQ(rog.CvorPodL, -1);
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(rog.OpterPodroznice[k][0],
                    Ry(m, k, rog.CvorSljeme) / c.Geometrija().RazmakRogova, 1e-12);
        EXPECT_EQ(rog.OpterPodroznice[k][0], rog.OpterPodroznice[k][1]);
    }
}

TEST(RafterModel, TieAndCollarMembers) {
    TFiduUlaz u = DefaultRoof();
    u.Tip = TVrstaKrovista::Rozenicko;
    u.KlijRel = 0.5;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    const auto& tie = c.Rog()->Model.Clanovi.back();
    EXPECT_EQ(tie.Naziv, "kliješta");
    EXPECT_EQ(tie.Vrsta, Oznaka(TVrstaClana::Klijesta));
    EXPECT_EQ(tie.BrElemenata, 4);
    EXPECT_NEAR(tie.Sirina, 2 * 0.08, 1e-12);  // two boards side by side
    EXPECT_NEAR(c.Rog()->Model.Cvorovi[c.Rog()->CvorKlijL].X, 3.0, 1e-12);

    u.Tip = TVrstaKrovista::Pajantno;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    const auto& collar = c.Rog()->Model.Clanovi.back();
    EXPECT_EQ(collar.Naziv, "pajanta");
    EXPECT_EQ(collar.Vrsta, Oznaka(TVrstaClana::Pajanta));
    EXPECT_EQ(collar.BrElemenata, 6);
}

TEST(RafterModel, ShortEavesAddNoOverhang) {
    TFiduUlaz u = DefaultRoof();
    u.StrehaL = -0.14;  // 0.01 m from the wall axis
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    const TModelRoga& rog = *c.Rog();
    const auto& m = rog.Model;
    EXPECT_NEAR(m.Cvorovi[m.Clanovi[rog.Clanovi.front()].CvorA].X, 0.0, 1e-12);
}

TEST(RafterModel, TieJointWithoutItsOwnNodeIsRefused) {
    TFiduUlaz u = DefaultRoof();
    u.Tip = TVrstaKrovista::Rozenicko;
    u.KlijRel = 0.012;  // joint 0.012*6 = 0.072 m from the wall plate: has its own node
    TFiduProracun c;
    EXPECT_TRUE(c.Run(u)) << c.Greska();
    u.VS = 0.3 + 1.0;  // L = 1.0 m: joint at 0.011*0.5 = 0.0055 m from the wall plate
    u.KlijRel = 0.011;
    EXPECT_FALSE(c.Run(u));
    EXPECT_EQ(c.Model(fidu::report::TFigureModel::RafterPair), nullptr);  // nothing to draw
    EXPECT_EQ(c.Rog(), nullptr);  // the refused model is not handed out as a result
    EXPECT_EQ(c.Ulaz().KlijRel, 0.011);
    EXPECT_EQ(c.Greska(),
              "Model roga: kliješta su preblizu nazidnici ili sljemenu (manje od 2 cm) - "
              "promijenite visinu kliješta.");
}
