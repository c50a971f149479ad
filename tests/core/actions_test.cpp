// Actions of the default roof, wind zones along the rafter and the combinations.
#include <gtest/gtest.h>

#include <cmath>

#include "core/calculation.h"
#include "test_roofs.h"

using namespace fidu::core;
using fidu::core::test::DefaultRoof;

namespace {

// The net wind pressure of a run's roof.
double Tlak(const TFiduProracun& c, Djelovanje k, double x, int& zone) {
    return TlakVjetra(c.Ulaz(), c.Geometrija(), c.Djelovanja(), k, x, zone);
}

}  // namespace

TEST(Actions, DefaultRoof) {
    TFiduProracun c;
    ASSERT_TRUE(c.Run(DefaultRoof()));
    const TDjelovanja& d = c.Djelovanja();
    // z = 6 + 0.5 + 0.14 + 4.6877 + 0.20/cos38° = 11.58
    EXPECT_NEAR(d.Vjetar.Z, 11.58, 5e-3);
    EXPECT_NEAR(d.Vjetar.Qp, 0.9556, 1e-4);
    EXPECT_NEAR(d.EVjetar, 12.6, 1e-12);
    EXPECT_NEAR(d.Mi1, 0.5867, 1e-4);
    EXPECT_NEAR(d.SnijegS, 0.7333, 1e-4);
    EXPECT_NEAR(d.GamaDrva, 420 * 9.81 / 1000, 1e-12);
    EXPECT_NEAR(d.GRog, 0.02 * 4.1202 + 0.8 * 13.2 / 17, 1e-4);
    EXPECT_DOUBLE_EQ(d.Psi0S, 0.5);
    EXPECT_DOUBLE_EQ(d.Psi2S, 0.0);
    EXPECT_DOUBLE_EQ(d.Kdef, 0.8);
    EXPECT_DOUBLE_EQ(d.CpiPlus, 0.2);
    EXPECT_DOUBLE_EQ(d.CpiMinus, -0.3);
}

TEST(Actions, WindZonesFromTheLeft) {
    // d = 1.26, a = 0.60: G for x < 0.66, H to the ridge, J to 7.26, I beyond
    TFiduProracun c;
    ASSERT_TRUE(c.Run(DefaultRoof()));
    struct Case {
        double x;
        int zone;
    } cases[] = {{-0.5, 1}, {0.65, 1}, {0.67, 2}, {5.99, 2}, {6.0, 4}, {7.25, 4}, {7.27, 3}};
    for (const auto& k : cases) {
        int zone = -1;
        const double w = Tlak(c, dW1L, k.x, zone);
        EXPECT_EQ(zone, k.zone) << k.x;
        const double cpe = fidu::standards::CpeZa(zone, false, 38);
        EXPECT_NEAR(w, (cpe - 0.2) * c.Djelovanja().Vjetar.Qp, 1e-12) << k.x;
    }
    // the pressure case reads the second set on the windward slope, first set leeward
    int zone = -1;
    EXPECT_NEAR(Tlak(c, dW2L, 0.2, zone), (0.70 + 0.3) * c.Djelovanja().Vjetar.Qp, 1e-12);
    EXPECT_EQ(zone, 1);
    EXPECT_NEAR(Tlak(c, dW2L, 9, zone),
                (fidu::standards::CpeZa(3, false, 38) + 0.3) * c.Djelovanja().Vjetar.Qp, 1e-12);
    // wind from the right mirrors the positions
    EXPECT_NEAR(Tlak(c, dW1D, 12 - 0.65, zone), Tlak(c, dW1L, 0.65, zone), 1e-12);
    EXPECT_EQ(zone, 1);
}

// Wind along the ridge on the default roof: b = L + dz = 12.30 m across the ridge,
// e = min(12.30, 2·11.58) = 12.30 m (HRN EN 1991-1-4, 7.2.5, Figure 7.8). The rafter in the gable
// strip has zone F within e/4 = 3.075 m of either eaves edge (x = −0.60 and 12.60 m), G between;
// along the ridge the gable strip ends at e/10 = 1.23 m and zone H at e/2 = 6.15 m.
TEST(Actions, WindAlongTheRidge) {
    TFiduProracun c;
    ASSERT_TRUE(c.Run(DefaultRoof()));
    const TDjelovanja& d = c.Djelovanja();
    EXPECT_NEAR(d.SirinaZgrade, 12.30, 1e-12);
    EXPECT_NEAR(d.EVjetar90, 12.30, 1e-12);
    struct Case {
        double x;
        int zone;
    } across[] = {{-0.6, 0}, {2.47, 0}, {2.48, 1}, {6.0, 1}, {9.52, 1}, {9.53, 0}, {12.6, 0}};
    for (const auto& k : across) {
        int zone = -1;
        const double w = Tlak(c, dW3, k.x, zone);
        EXPECT_EQ(zone, k.zone) << k.x;
        // c_pe,10 at 38°: F −1.1, G −1.4; c_pi = +0.2
        EXPECT_NEAR(w, ((k.zone == 0 ? -1.1 : -1.4) - 0.2) * d.Vjetar.Qp, 1e-12) << k.x;
    }
    const Case along[] = {{0, 1}, {1.22, 1}, {1.24, 2}, {6.14, 2}, {6.16, 3}, {13.2, 3}};
    for (const auto& k : along) EXPECT_EQ(ZonaUzduz(d, k.x), k.zone) << k.x;
    EXPECT_NEAR(TlakVjetra90(d, 3), (-0.5 - 0.2) * d.Vjetar.Qp, 1e-12);
}

// Zone F at θ = 0° takes G's place at the windward edge of the rafter at the gable edge; below
// 30° it sucks harder: at 20° F −0.9 + 0.4·5/15, G −0.8 + 0.3·5/15 (Table 7.4a).
TEST(Actions, ZoneFAtTheGableEdge) {
    TFiduUlaz u = DefaultRoof();
    u.Alfa = 20;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u));
    const double qp = c.Djelovanja().Vjetar.Qp;
    int zone = -1;
    const double uPolju = Tlak(c, dW1L, 0, zone);
    EXPECT_EQ(zone, 1);
    EXPECT_NEAR(uPolju, (-0.8 + 0.3 * 5 / 15 - 0.2) * qp, 1e-12);
    const double rubni =
        TlakVjetra(c.Ulaz(), c.Geometrija(), c.Djelovanja(), dW1L, 0, zone, true);
    EXPECT_EQ(zone, 0);
    EXPECT_NEAR(rubni, (-0.9 + 0.4 * 5 / 15 - 0.2) * qp, 1e-12);
    // beyond e/10 of the edge nothing changes
    EXPECT_DOUBLE_EQ(TlakVjetra(c.Ulaz(), c.Geometrija(), c.Djelovanja(), dW1L, 3, zone, true),
                     Tlak(c, dW1L, 3, zone));
}

TEST(Actions, WithoutInternalPressureTheNetIsExternal) {
    TFiduUlaz u = DefaultRoof();
    u.Cpi = false;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u));
    for (Djelovanje k : {dW1L, dW2L, dW1D, dW2D})
        for (double x : {0.1, 3.0, 6.5, 11.0}) {
            int zone = -1;
            const double w = Tlak(c, k, x, zone);
            const bool second = (k == dW2L || k == dW2D) && zone <= 2;
            EXPECT_NEAR(w, fidu::standards::CpeZa(zone, second, 38) * c.Djelovanja().Vjetar.Qp,
                        1e-12);
        }
}

TEST(Actions, SnowFactorsByAltitude) {
    TFiduUlaz u = DefaultRoof();
    u.A = 1000;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u));
    EXPECT_DOUBLE_EQ(c.Djelovanja().Psi0S, 0.5);
    EXPECT_DOUBLE_EQ(c.Djelovanja().Psi2S, 0.0);
    u.A = 1000.5;
    ASSERT_TRUE(c.Run(u));
    EXPECT_DOUBLE_EQ(c.Djelovanja().Psi0S, 0.7);
    EXPECT_DOUBLE_EQ(c.Djelovanja().Psi2S, 0.2);
    // K25 then carries 1.5*0.7 = 1.05 on S1; P2's final snow factor 1 + 0.2*0.8
    EXPECT_NEAR(c.Kombinacije().GSN[24].Fakt[dS1], 1.05, 1e-12);
    EXPECT_NEAR(c.Kombinacije().GSU[1].FaktFin[dS1], 1.16, 1e-12);
}

TEST(Combinations, DefaultLists) {
    TFiduProracun c;
    ASSERT_TRUE(c.Run(DefaultRoof()));
    const TKombinacije& komb = c.Kombinacije();
    // K1–K36 and P1–P32 as ever, then wind along the ridge and the imposed loads
    ASSERT_EQ(komb.GSN.size(), 48u);
    ASSERT_EQ(komb.GSU.size(), 43u);
    struct Case {
        int i;
        const char* label;
        const char* text;
        int duration;
    } cases[] = {
        {0, "K1", "1,35{cdot}G", 0},
        {1, "K2", "1,35{cdot}G + 1,50{cdot}S1", 3},
        {4, "K5", "1,35{cdot}G + 1,50{cdot}W1L", 4},
        {5, "K6", "1,00{cdot}G + 1,50{cdot}W1L", 4},
        {12, "K13", "1,35{cdot}G + 1,50{cdot}S1 + 0,90{cdot}W1L", 4},
        {15, "K16", "1,35{cdot}G + 1,50{cdot}S1 + 0,90{cdot}W2D", 4},
        {24, "K25", "1,35{cdot}G + 0,75{cdot}S1 + 1,50{cdot}W1L", 4},
        {35, "K36", "1,35{cdot}G + 0,75{cdot}S3 + 1,50{cdot}W2D", 4},
        {36, "K37", "1,35{cdot}G + 1,50{cdot}W3", 4},
        {37, "K38", "1,00{cdot}G + 1,50{cdot}W3", 4},
        {38, "K39", "1,35{cdot}G + 1,50{cdot}S1 + 0,90{cdot}W3", 4},
        {43, "K44", "1,35{cdot}G + 0,75{cdot}S3 + 1,50{cdot}W3", 4},
        // category H: short-term, alone with G (HRN EN 1991-1-1, 3.3.2(1))
        {44, "K45", "1,35{cdot}G + 1,50{cdot}H", 3},
        {45, "K46", "1,35{cdot}G + 1,50{cdot}HL", 3},
        {46, "K47", "1,35{cdot}G + 1,50{cdot}HD", 3},
        {47, "K48", "1,35{cdot}G + 1,50{cdot}Q", 3},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(komb.GSN[k.i].Oznaka, k.label);
        EXPECT_EQ(komb.GSN[k.i].Opis, k.text);
        EXPECT_EQ(komb.GSN[k.i].Trajanje, k.duration);
    }
    const TKombGSU& p2 = komb.GSU[1];
    EXPECT_EQ(p2.Oznaka, "P2");
    EXPECT_DOUBLE_EQ(p2.FaktFin[dS1], 1.0);
    EXPECT_DOUBLE_EQ(p2.FaktFin[dG], 1.8);
    EXPECT_DOUBLE_EQ(komb.GSU[20].FaktInst[dS1], 0.5);  // P21
    EXPECT_EQ(komb.GSU[20].Opis, "1,00{cdot}G + 0,50{cdot}S1 + 1,00{cdot}W1L");
    // P9: G + S1 + 0.6 W1L
    EXPECT_DOUBLE_EQ(komb.GSU[8].FaktInst[dW1L], 0.6);
    EXPECT_DOUBLE_EQ(komb.GSU[8].FaktFin[dW1L], 0.6);
    for (const auto& p : komb.GSU) {
        EXPECT_DOUBLE_EQ(p.FaktInst[dG], 1.0);
        EXPECT_DOUBLE_EQ(p.FaktFin[dG], 1.8);
    }
    // P33 G + W3; P34 G + S1 + 0.6 W3; P37 G + ψ0 S1 + W3; P40 G + H with ψ2 = 0
    EXPECT_EQ(komb.GSU[32].Opis, "1,00{cdot}G + 1,00{cdot}W3");
    EXPECT_EQ(komb.GSU[33].Opis, "1,00{cdot}G + 1,00{cdot}S1 + 0,60{cdot}W3");
    EXPECT_EQ(komb.GSU[36].Opis, "1,00{cdot}G + 0,50{cdot}S1 + 1,00{cdot}W3");
    EXPECT_DOUBLE_EQ(komb.GSU[39].FaktFin[dH], 1.0);
    EXPECT_EQ(komb.GSU[42].Opis, "1,00{cdot}G + 1,00{cdot}Q");
}

TEST(Combinations, ImposedLoadsOnlyWhenGiven) {
    TFiduUlaz u = DefaultRoof();
    TFiduProracun c;
    u.qk = 0;
    ASSERT_TRUE(c.Run(u));
    ASSERT_EQ(c.Kombinacije().GSN.size(), 45u);
    EXPECT_EQ(c.Kombinacije().GSN.back().Opis, "1,35{cdot}G + 1,50{cdot}Q");
    EXPECT_EQ(c.Kombinacije().GSU.size(), 40u);
    u.qk = 0.4;
    u.Qk = 0;
    ASSERT_TRUE(c.Run(u));
    ASSERT_EQ(c.Kombinacije().GSN.size(), 47u);
    EXPECT_EQ(c.Kombinacije().GSN.back().Opis, "1,35{cdot}G + 1,50{cdot}HD");
    EXPECT_TRUE(c.Rog()->CvoroviQ.empty());
}

TEST(Combinations, LongTermSnowDuration) {
    TFiduUlaz u = DefaultRoof();
    u.TrajSnijega = 1;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(c.Kombinacije().GSN[i].Trajanje, 1);
    for (int i = 4; i < 44; ++i) EXPECT_EQ(c.Kombinacije().GSN[i].Trajanje, 4);
}

TEST(Combinations, TextOfFactors) {
    TFaktori zero{};
    EXPECT_EQ(OpisKombinacije(zero), "");
    TFaktori f{};
    f[dW2D] = -1.5;
    f[dS2] = 1e-10;
    EXPECT_EQ(OpisKombinacije(f), "-1,50{cdot}W2D");
    const TModelKombArr m = ModelKombGSN(std::vector<TKomb>{TKomb{"K1", "", {1.35}, 0}});
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Fakt.size(), 13u);
    EXPECT_DOUBLE_EQ(m[0].Fakt[0], 1.35);
}
