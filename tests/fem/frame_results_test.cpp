// Factor-weighted queries over load cases: which cases are read and how the factors apply.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "fem/frame_model.h"
#include "frame_test_support.h"

namespace fidu::fem {
namespace {

using test::kEI;

constexpr double kTolSila = 1e-9;
constexpr double kTolPomak = 1e-12;

// Simply supported beam, L = 4 m, in 8 load cases; case s carries q = (s + 1) kN/m downwards.
// Per kN/m: reactions L/2 = 2 kN, M(L/2) = L²/8 = 2 kNm, midspan deflection 5L⁴/(384EI).
// A combination therefore gives Σ f[s]·(s + 1) times these unit values.
struct OsamSlucajeva {
    TFModel m{8};
    int a = 0, sredina = 0, clan = 0;
};

OsamSlucajeva Greda8() {
    OsamSlucajeva g;
    g.a = g.m.DodajCvor(0.0, 0.0);
    const int b = g.m.DodajCvor(4.0, 0.0);
    g.clan = test::Clan(g.m, g.a, b, 2);
    g.sredina = g.m.NadjiCvor(2.0, 0.0);
    g.m.Oslonac(g.a, true, true, false);
    g.m.Oslonac(b, false, true, false);
    for (int s = 0; s < 8; ++s) g.m.OptLokalno(g.clan, s, 0.0, -(s + 1.0));
    return g;
}

struct KombSlucaj {
    const char* naziv;
    TDblArr f;
    int maxSlucaj;
    double zbroj;  // Σ f[s]·(s + 1) over the cases read
};

// Names the case in test listings (the default prints the struct's bytes).
void PrintTo(const KombSlucaj& k, std::ostream* os) {
    *os << k.naziv;
}

class KombinacijaTest : public ::testing::TestWithParam<KombSlucaj> {};

TEST_P(KombinacijaTest, SumsFactorTimesCaseOverTheCasesRead) {
    const KombSlucaj& c = GetParam();
    OsamSlucajeva g = Greda8();
    ASSERT_TRUE(g.m.Rijesi()) << g.m.Poruka;
    const TUnutarnjeSile sredina = g.m.KombSileUTocki(c.f, c.maxSlucaj, 0, 1.0);
    EXPECT_NEAR(sredina.M, 2.0 * c.zbroj, kTolSila);
    EXPECT_NEAR(sredina.V, 0.0, kTolSila);
    EXPECT_NEAR(g.m.KombSileUTocki(c.f, c.maxSlucaj, 0, 0.0).V, 2.0 * c.zbroj, kTolSila);
    EXPECT_NEAR(g.m.KombReakcija(c.f, c.maxSlucaj, g.a, 1), 2.0 * c.zbroj, kTolSila);
    EXPECT_NEAR(g.m.KombPomak(c.f, c.maxSlucaj, g.sredina, 1),
                -5.0 * 256.0 / (384.0 * kEI) * c.zbroj, kTolPomak);
}

INSTANTIATE_TEST_SUITE_P(
    Faktori, KombinacijaTest,
    ::testing::Values(KombSlucaj{"samoPrvaDva", TDblArr(8, 1.0), 1, 1 + 2},
                      KombSlucaj{"svi", TDblArr(8, 1.0), 7, 36},
                      KombSlucaj{"granicaIznadBrojaSlucajeva", TDblArr(8, 1.0), 20, 36},
                      KombSlucaj{"negativnaGranica", TDblArr(8, 1.0), -1, 0},
                      KombSlucaj{"jedanSlucaj", TDblArr{0, 0, 0, 1, 0, 0, 0, 0}, 7, 4},
                      // 1.35·1 + 1.5·3 = 5.85
                      KombSlucaj{"gsn", TDblArr{1.35, 0, 1.5, 0, 0, 0, 0, 0}, 7, 5.85},
                      // factors missing from a short vector count as 0: 1 + 2 + 3
                      KombSlucaj{"kratkiVektor", TDblArr{1, 1, 1}, 7, 6},
                      // −1·1 + 1·2
                      KombSlucaj{"negativniFaktor", TDblArr{-1, 1}, 1, 1}),
    [](const auto& info) { return std::string(info.param.naziv); });

// Three-hinged frame of the solver tests (pins A (0, 0), B (8, 0), ridge hinge C (4, 3),
// q = 2 kN/m vertical): case 0 both rafters, HA = 6.6667, VA = 10; case 1 left rafter only,
// HA = 3.3333, VA = 7.5; M at the middle of the left rafter is 5 in both.
// With f = (1.35, 1.5): HA = 9 + 5 = 14, VA = 13.5 + 11.25 = 24.75, M = 6.75 + 7.5 = 14.25.
TEST(FrameResults, CombinationOfThreeHingedFrameCases) {
    test::TrozglobniOkvir o = test::Okvir();
    const TFModel& m = o.m;
    const int a = o.a, b = o.b, lijevi = o.lijevi;
    ASSERT_TRUE(o.m.Rijesi()) << o.m.Poruka;
    const TDblArr f{1.35, 1.5};
    EXPECT_NEAR(m.KombReakcija(f, 1, a, 0), 14.0, kTolSila);
    EXPECT_NEAR(m.KombReakcija(f, 1, a, 1), 24.75, kTolSila);
    EXPECT_NEAR(m.KombReakcija(f, 1, b, 0), -14.0, kTolSila);
    const TFMember& l = m.Clanovi[static_cast<std::size_t>(lijevi)];
    // element 2 of 5 spans the rafter's middle at t = 0.5
    EXPECT_NEAR(m.KombSileUTocki(f, 1, l.PrviElement + 2, 0.5).M, 14.25, kTolSila);
}

// Cantilever L = 3 m: case 0 q = 2 kN/m down (tip −qL⁴/(8EI)), case 1 tip moment 5 kNm
// (tip +ML²/(2EI)). f = (1.35, 1.5): 1.35·(−162/(8EI)) + 1.5·(45/(2EI)) = (−27.3375 + 33.75)/EI.
TEST(FrameResults, CombinedTipDeflectionOfCantilever) {
    TFModel m(2);
    const int a = m.DodajCvor(0.0, 0.0);
    const int b = m.DodajCvor(3.0, 0.0);
    const int clan = test::Clan(m, a, b, 3);
    m.Oslonac(a, true, true, true);
    m.OptGlobalno(clan, 0, 0.0, -2.0);
    m.SileCvorova.push_back(TSilaCvora{b, 1, 0.0, 0.0, 5.0});
    ASSERT_TRUE(m.Rijesi()) << m.Poruka;
    const TDblArr f{1.35, 1.5};
    EXPECT_NEAR(m.KombPomak(f, 1, b, 1), (-27.3375 + 33.75) / kEI, kTolPomak);
    // support moment 1.35·9 + 1.5·(−5) = 4.65
    EXPECT_NEAR(m.KombReakcija(f, 1, a, 2), 4.65, kTolSila);
}

TEST(FrameResults, QueriesWithBadIndicesOrUnsolvedModelAnswerZero) {
    OsamSlucajeva g = Greda8();
    const TDblArr f(8, 1.0);
    EXPECT_EQ(g.m.KombPomak(f, 7, g.sredina, 1), 0.0);  // not solved yet
    EXPECT_EQ(g.m.KombSileUTocki(f, 7, 0, 0.5).M, 0.0);
    ASSERT_TRUE(g.m.Rijesi());
    EXPECT_EQ(g.m.KombPomak(f, 7, g.sredina, 3), 0.0);  // d beyond φ
    EXPECT_EQ(g.m.KombPomak(f, 7, -1, 0), 0.0);
    EXPECT_EQ(g.m.KombReakcija(f, 7, 99, 1), 0.0);
    EXPECT_EQ(g.m.KombReakcija(TDblArr{}, 7, g.a, 1), 0.0);
    EXPECT_EQ(g.m.KombSileUTocki(f, 7, 99, 0.5).M, 0.0);
    EXPECT_EQ(g.m.SileUTocki(8, 0, 0.5).M, 0.0);
    EXPECT_EQ(g.m.SileUTocki(-1, 0, 0.5).M, 0.0);
}

}  // namespace
}  // namespace fidu::fem
