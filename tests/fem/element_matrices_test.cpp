// Element stiffness, equivalent loads and local load components, checked against the
// static condensation of the unreleased element and against the transformation of loads.
#include <gtest/gtest.h>

#include <ostream>

#include "fem/frame_model.h"
#include "frame_test_support.h"

namespace fidu::fem {
namespace {

using test::kEA;
using test::kEI;

// One element of length 2.5 m with the chosen releases.
TFModel JedanElement(bool zglobI, bool zglobJ) {
    TFModel m(1);
    const int a = m.DodajCvor(0.0, 0.0);
    const int b = m.DodajCvor(1.5, 2.0);  // L = 2.5
    test::Clan(m, a, b, 1, zglobI, zglobJ);
    return m;
}

// A release makes the end moment zero: eliminating that rotation φ_r from the unreleased
// element gives k' = k − k[:, r]·k[r, :]/k[r][r] and f' = f − k[:, r]·f[r]/k[r][r].
void Kondenziraj(TMatrica6& k, TVektor6& f, std::size_t r) {
    const TMatrica6 k0 = k;
    const TVektor6 f0 = f;
    for (std::size_t i = 0; i < 6; ++i) {
        f[i] = f0[i] - k0[i][r] * f0[r] / k0[r][r];
        for (std::size_t j = 0; j < 6; ++j) k[i][j] = k0[i][j] - k0[i][r] * k0[r][j] / k0[r][r];
    }
}

struct Oslobadjanje {
    bool zglobI, zglobJ;
};

// Names the case in test listings (the default prints the struct's bytes).
void PrintTo(const Oslobadjanje& o, std::ostream* os) {
    *os << o.zglobI << o.zglobJ;
}

class KondenzacijaTest : public ::testing::TestWithParam<Oslobadjanje> {};

TEST_P(KondenzacijaTest, ReleasedMatricesEqualCondensedFullElement) {
    const Oslobadjanje o = GetParam();
    const TFModel puni = JedanElement(false, false);
    TMatrica6 k = puni.LokalnaKrutost(0);
    TVektor6 f = puni.EkvivalentnoOpterecenje(0, 0.8, -3.0);
    if (o.zglobI) Kondenziraj(k, f, 2);
    if (o.zglobJ) Kondenziraj(k, f, 5);

    const TFModel m = JedanElement(o.zglobI, o.zglobJ);
    const TMatrica6 kr = m.LokalnaKrutost(0);
    const TVektor6 fr = m.EkvivalentnoOpterecenje(0, 0.8, -3.0);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(fr[i], f[i], 1e-9) << i;
        for (std::size_t j = 0; j < 6; ++j) EXPECT_NEAR(kr[i][j], k[i][j], 1e-6) << i << "," << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Zglobovi, KondenzacijaTest,
                         ::testing::Values(Oslobadjanje{false, true}, Oslobadjanje{true, false},
                                           Oslobadjanje{true, true}));

TEST(ElementMatrices, UnreleasedElementHasTheBeamStiffnessAndFixedEndLoads) {
    // L = 2.5 m: EA/L = 88000; 12EI/L³ = 563.2; 6EI/L² = 704; 4EI/L = 1173.33; 2EI/L = 586.67.
    // qt = −3: qL/2 = −3.75, qL²/12 = −1.5625; qa = 0.8: qa·L/2 = 1.
    const TFModel m = JedanElement(false, false);
    const TMatrica6 k = m.LokalnaKrutost(0);
    EXPECT_NEAR(k[0][0], kEA / 2.5, 1e-9);
    EXPECT_NEAR(k[0][3], -kEA / 2.5, 1e-9);
    EXPECT_NEAR(k[1][1], 12 * kEI / 15.625, 1e-9);
    EXPECT_NEAR(k[2][1], 6 * kEI / 6.25, 1e-9);
    EXPECT_NEAR(k[5][4], -6 * kEI / 6.25, 1e-9);
    EXPECT_NEAR(k[2][2], 4 * kEI / 2.5, 1e-9);
    EXPECT_NEAR(k[5][2], 2 * kEI / 2.5, 1e-9);
    EXPECT_EQ(k[0][1], 0.0);  // no axial-bending coupling
    const TVektor6 f = m.EkvivalentnoOpterecenje(0, 0.8, -3.0);
    const TVektor6 ocekivano{1.0, -3.75, -1.5625, 1.0, -3.75, 1.5625};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(f[i], ocekivano[i], 1e-12) << i;
}

TEST(ElementMatrices, LocalLoadTurnsGlobalComponentsAndAddsLocalOnes) {
    // element direction (0.6, 0.8); a global load (Qx, Qy) = (1, −2) gives
    // qa = 0.6·1 + 0.8·(−2) = −1.0 and qt = −0.8·1 + 0.6·(−2) = −2.0; plus (Qa, Qt) = (0.5, 0.25)
    TFModel m = JedanElement(false, false);
    m.OptGlobalno(0, 0, 1.0, -2.0);
    m.OptLokalno(0, 0, 0.5, 0.25);
    const TLokalnoOpt q = m.LokalnoOpterecenje(0, 0);
    EXPECT_NEAR(q.Qa, -0.5, 1e-12);
    EXPECT_NEAR(q.Qt, -1.75, 1e-12);
}

}  // namespace
}  // namespace fidu::fem
