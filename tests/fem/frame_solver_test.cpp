// Solutions of beams and frames whose reactions, forces and deflections are known in closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "fem/frame_model.h"
#include "frame_test_support.h"

namespace fidu::fem {
namespace {

using test::kEI;
using test::NaClanu;
using test::Pomak;
using test::Reakcija;

constexpr double kTolSila = 1e-9;    // kN, kNm
constexpr double kTolPomak = 1e-12;  // m, rad

// ---------------------------------------------------------------------------------------------
// Simply supported beam, L = 4 m, q = 2 kN/m downwards, pin at x = 0, roller (y) at x = 4.
// Statics: R = qL/2 = 4 kN at each end; M(L/2) = qL²/8 = 4 kNm; V(0) = +4, V(L) = −4.
// Deflection at midspan 5qL⁴/(384EI) = 5·2·256/(384·733.33) = 0.00909091 m downwards;
// end rotation qL³/(24EI) = 2·64/(24·733.33) = 0.00727273 rad (clockwise at x = 0).
// The element is exact for uniform loads, so every subdivision gives the same values.
// ---------------------------------------------------------------------------------------------
struct Greda {
    TFModel m{1};
    int a = 0, b = 0, clan = 0;
};

Greda ProstaGreda(int n) {
    Greda g;
    g.a = g.m.DodajCvor(0.0, 0.0);
    g.b = g.m.DodajCvor(4.0, 0.0);
    g.clan = test::Clan(g.m, g.a, g.b, n);
    g.m.Oslonac(g.a, true, true, false);
    g.m.Oslonac(g.b, false, true, false);
    g.m.OptLokalno(g.clan, 0, 0.0, -2.0);
    return g;
}

class ProstaGredaTest : public ::testing::TestWithParam<int> {};

TEST_P(ProstaGredaTest, ReactionsMomentAndShearAreThoseOfStatics) {
    Greda g = ProstaGreda(GetParam());
    ASSERT_TRUE(g.m.Rijesi()) << g.m.Poruka;
    EXPECT_TRUE(g.m.Rijeseno);
    EXPECT_TRUE(g.m.Poruka.empty());
    EXPECT_NEAR(Reakcija(g.m, 0, g.a, 1), 4.0, kTolSila);
    EXPECT_NEAR(Reakcija(g.m, 0, g.b, 1), 4.0, kTolSila);
    EXPECT_NEAR(Reakcija(g.m, 0, g.a, 0), 0.0, kTolSila);
    EXPECT_NEAR(NaClanu(g.m, g.clan, 0, 0.5).M, 4.0, kTolSila);
    EXPECT_NEAR(NaClanu(g.m, g.clan, 0, 0.25).M, 3.0, kTolSila);  // qx(L − x)/2 at x = 1
    EXPECT_NEAR(NaClanu(g.m, g.clan, 0, 0.0).V, 4.0, kTolSila);
    EXPECT_NEAR(NaClanu(g.m, g.clan, 0, 1.0).V, -4.0, kTolSila);
    EXPECT_NEAR(NaClanu(g.m, g.clan, 0, 0.0).M, 0.0, kTolSila);
    EXPECT_NEAR(NaClanu(g.m, g.clan, 0, 1.0).M, 0.0, kTolSila);
    EXPECT_NEAR(NaClanu(g.m, g.clan, 0, 0.5).N, 0.0, kTolSila);
    EXPECT_NEAR(Pomak(g.m, 0, g.a, 2), -2.0 * 64.0 / (24.0 * kEI), kTolPomak);
    EXPECT_NEAR(Pomak(g.m, 0, g.b, 2), 2.0 * 64.0 / (24.0 * kEI), kTolPomak);
    EXPECT_EQ(Pomak(g.m, 0, g.a, 1), 0.0);  // restrained freedoms keep 0
    // only restrained freedoms carry a reaction
    EXPECT_EQ(Reakcija(g.m, 0, g.a, 2), 0.0);
    EXPECT_EQ(Reakcija(g.m, 0, g.b, 0), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Podjela, ProstaGredaTest, ::testing::Values(1, 2, 3, 4, 7));

TEST(FrameSolver, SimplySupportedMidspanDeflectionIsFiveQLFourOver384EI) {
    for (int n : {2, 4, 6}) {
        Greda g = ProstaGreda(n);
        ASSERT_TRUE(g.m.Rijesi());
        const int sredina = g.m.NadjiCvor(2.0, 0.0);
        ASSERT_GE(sredina, 0);
        EXPECT_NEAR(Pomak(g.m, 0, sredina, 1), -5.0 * 2.0 * 256.0 / (384.0 * kEI), kTolPomak) << n;
        EXPECT_NEAR(Pomak(g.m, 0, sredina, 2), 0.0, kTolPomak) << n;
    }
}

// A point load on a restrained freedom goes straight into its support: in case 0 the 5 kN
// downwards at pin A and the 2 kNm at roller B bend nothing (B turns freely, so its moment
// needs the couple 2/4 = 0.5 kN: R_A,y = 5 + 0.5, R_B,y = −0.5); in case 1 a horizontal
// 3 kN at A is all A's. Only translations at A and B's vertical one keep a reaction.
TEST(FrameSolver, PointLoadsOnSupportsGoIntoTheirReactions) {
    TFModel m(2);
    const int a = m.DodajCvor(0.0, 0.0);
    const int b = m.DodajCvor(4.0, 0.0);
    test::Clan(m, a, b, 2);
    m.Oslonac(a, true, true, false);
    m.Oslonac(b, false, true, false);
    m.SileCvorova.push_back(TSilaCvora{a, 0, 0.0, -5.0, 0.0});
    m.SileCvorova.push_back(TSilaCvora{b, 0, 0.0, 0.0, 2.0});
    m.SileCvorova.push_back(TSilaCvora{a, 1, 3.0, 0.0, 0.0});
    ASSERT_TRUE(m.Rijesi()) << m.Poruka;
    EXPECT_NEAR(Reakcija(m, 0, a, 1), 5.5, kTolSila);
    EXPECT_NEAR(Reakcija(m, 0, b, 1), -0.5, kTolSila);
    EXPECT_NEAR(Reakcija(m, 0, a, 0), 0.0, kTolSila);
    EXPECT_NEAR(Reakcija(m, 1, a, 0), -3.0, kTolSila);
    EXPECT_NEAR(Reakcija(m, 1, a, 1), 0.0, kTolSila);
    EXPECT_NEAR(Reakcija(m, 1, b, 1), 0.0, kTolSila);
    // free freedoms read 0 in every case, the loaded rotation at B included
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(Reakcija(m, s, a, 2), 0.0);
        EXPECT_EQ(Reakcija(m, s, b, 0), 0.0);
        EXPECT_EQ(Reakcija(m, s, b, 2), 0.0);
    }
}

TEST(FrameSolver, ResultArraysCoverEveryNodeElementAndLoadCase) {
    TFModel m(3);
    const int a = m.DodajCvor(0.0, 0.0);
    const int b = m.DodajCvor(4.0, 0.0);
    const int clan = test::Clan(m, a, b, 4);
    m.Oslonac(a, true, true, false);
    m.Oslonac(b, false, true, false);
    m.OptLokalno(clan, 1, 0.0, -2.0);  // only case 1 is loaded
    ASSERT_TRUE(m.Rijesi());
    ASSERT_EQ(m.Pomaci.size(), 3u);
    ASSERT_EQ(m.Reakcije.size(), 3u);
    ASSERT_EQ(m.SileKraja.size(), 3u);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(m.Pomaci[static_cast<std::size_t>(s)].size(), 3 * m.Cvorovi.size());
        EXPECT_EQ(m.Reakcije[static_cast<std::size_t>(s)].size(), 3 * m.Cvorovi.size());
        EXPECT_EQ(m.SileKraja[static_cast<std::size_t>(s)].size(), m.Elementi.size());
    }
    // the unloaded cases stay at zero, the loaded one carries the beam's 4 kN reactions
    for (double v : m.Pomaci[0]) EXPECT_EQ(v, 0.0);
    for (double v : m.Reakcije[2]) EXPECT_EQ(v, 0.0);
    EXPECT_NEAR(Reakcija(m, 1, b, 1), 4.0, kTolSila);
}

// ---------------------------------------------------------------------------------------------
// Inclined simply supported beam from A (0, 0) to B (3.2, 2.4): L = 4, direction (0.8, 0.6),
// local y (−0.6, 0.8). Pin at A, roller at B restrained in y only.
// ---------------------------------------------------------------------------------------------
struct KosaGredaSlucaj {
    const char* naziv;
    bool globalno;  // true: (Qx, Qy) = (0, −2); false: (Qa, Qt) = (0, −2)
    double rxA, ryA, ryB, mSredina, n0, n1;
};

// Names the case in test listings (the default prints the struct's bytes).
void PrintTo(const KosaGredaSlucaj& s, std::ostream* os) {
    *os << s.naziv;
}

class KosaGredaTest : public ::testing::TestWithParam<KosaGredaSlucaj> {};

TEST_P(KosaGredaTest, TransformedLoadsGiveReactionsOfStatics) {
    const KosaGredaSlucaj c = GetParam();
    TFModel m(1);
    const int a = m.DodajCvor(0.0, 0.0);
    const int b = m.DodajCvor(3.2, 2.4);
    const int clan = test::Clan(m, a, b, 4);
    m.Oslonac(a, true, true, false);
    m.Oslonac(b, false, true, false);
    if (c.globalno)
        m.OptGlobalno(clan, 0, 0.0, -2.0);
    else
        m.OptLokalno(clan, 0, 0.0, -2.0);
    ASSERT_TRUE(m.Rijesi()) << m.Poruka;
    EXPECT_NEAR(Reakcija(m, 0, a, 0), c.rxA, kTolSila);
    EXPECT_NEAR(Reakcija(m, 0, a, 1), c.ryA, kTolSila);
    EXPECT_NEAR(Reakcija(m, 0, b, 1), c.ryB, kTolSila);
    EXPECT_NEAR(NaClanu(m, clan, 0, 0.5).M, c.mSredina, kTolSila);
    EXPECT_NEAR(NaClanu(m, clan, 0, 0.0).N, c.n0, kTolSila);
    EXPECT_NEAR(NaClanu(m, clan, 0, 1.0).N, c.n1, kTolSila);
}

INSTANTIATE_TEST_SUITE_P(
    Opterecenja, KosaGredaTest,
    ::testing::Values(
        // Normal load: resultant 8·(0.6, −0.8) = (4.8, −6.4) at (1.6, 1.2). The roller takes no
        // x, so RxA = −4.8. Moments about A: 3.2·RyB = 1.6·6.4 + 1.2·4.8 = 16 → RyB = 5,
        // RyA = 6.4 − 5 = 1.4. Transverse reactions are qL/2 = 4, so M = qL²/8 = 4. Axial: RA
        // along the axis is −4.8·0.8 + 1.4·0.6 = −3 (pulls A away) → N = +3 throughout.
        KosaGredaSlucaj{"okomito", false, -4.8, 1.4, 5.0, 4.0, 3.0, 3.0},
        // Vertical load 2 kN/m of length: resultant (0, −8) at (1.6, 1.2), so RyA = RyB = 4,
        // RxA = 0. Transverse part 2·0.8 = 1.6 → M = 1.6·16/8 = 3.2. Axial part
        // qa = 0.6·(−2) = −1.2; N(0) = −4·0.6 = −2.4, N(L) = −2.4 + 1.2·4 = +2.4.
        KosaGredaSlucaj{"vertikalno", true, 0.0, 4.0, 4.0, 3.2, -2.4, 2.4}),
    [](const auto& info) { return std::string(info.param.naziv); });

// ---------------------------------------------------------------------------------------------
// Cantilever, L = 3 m, fixed at x = 0.
// Case 0: q = 2 kN/m downwards. Tip deflection qL⁴/(8EI) = 2·81/(8·733.33) = 0.0276136 m down,
//   tip rotation qL³/(6EI) clockwise; support: Ry = qL = 6, moment +qL²/2 = +9 (anticlockwise);
//   internal M(0) = −qL²/2 = −9 (hogging), V(0) = dM/dx = qL = 6.
// Case 1: tip moment Mo = +5 kNm (anticlockwise). M = +5 along the beam (sagging);
//   tip rotation ML/EI, tip deflection ML²/(2EI) upwards; support moment −5.
// ---------------------------------------------------------------------------------------------
TEST(FrameSolver, CantileverUnderUniformLoadAndTipMoment) {
    TFModel m(2);
    const int a = m.DodajCvor(0.0, 0.0);
    const int b = m.DodajCvor(3.0, 0.0);
    const int clan = test::Clan(m, a, b, 3);
    m.Oslonac(a, true, true, true);
    m.OptGlobalno(clan, 0, 0.0, -2.0);
    m.SileCvorova.push_back(TSilaCvora{b, 1, 0.0, 0.0, 5.0});
    ASSERT_TRUE(m.Rijesi()) << m.Poruka;

    EXPECT_NEAR(Pomak(m, 0, b, 1), -2.0 * 81.0 / (8.0 * kEI), kTolPomak);
    EXPECT_NEAR(Pomak(m, 0, b, 2), -2.0 * 27.0 / (6.0 * kEI), kTolPomak);
    EXPECT_NEAR(Reakcija(m, 0, a, 1), 6.0, kTolSila);
    EXPECT_NEAR(Reakcija(m, 0, a, 2), 9.0, kTolSila);
    EXPECT_NEAR(NaClanu(m, clan, 0, 0.0).M, -9.0, kTolSila);
    EXPECT_NEAR(NaClanu(m, clan, 0, 0.0).V, 6.0, kTolSila);
    EXPECT_NEAR(NaClanu(m, clan, 0, 1.0).M, 0.0, kTolSila);
    EXPECT_NEAR(NaClanu(m, clan, 0, 1.0).V, 0.0, kTolSila);

    EXPECT_NEAR(Pomak(m, 1, b, 2), 5.0 * 3.0 / kEI, kTolPomak);
    EXPECT_NEAR(Pomak(m, 1, b, 1), 5.0 * 9.0 / (2.0 * kEI), kTolPomak);
    EXPECT_NEAR(Reakcija(m, 1, a, 2), -5.0, kTolSila);
    for (double xi : {0.0, 0.4, 1.0}) EXPECT_NEAR(NaClanu(m, clan, 1, xi).M, 5.0, kTolSila);
    EXPECT_EQ(Reakcija(m, 1, b, 2), 0.0);  // the applied moment is no reaction
}

// ---------------------------------------------------------------------------------------------
// Propped cantilever, L = 4 m, fixed at x = 0, roller at x = 4, q = 2 kN/m downwards.
// Compatibility: RB = 3qL/8 = 3, RA = 5qL/8 = 5; MA from moments about A:
// MA + RB·L − qL²/2 = 0 → MA = 16 − 12 = +4 = qL²/8 (anticlockwise), internal M(0) = −4.
// M(x) = −4 + 5x − x²: maximum 9qL²/128 = 2.25 at x = 5L/8 = 2.5, where V = 0.
// ---------------------------------------------------------------------------------------------
TEST(FrameSolver, ProppedCantileverGivesThreeEighthsReaction) {
    TFModel m(1);
    const int a = m.DodajCvor(0.0, 0.0);
    const int b = m.DodajCvor(4.0, 0.0);
    const int clan = test::Clan(m, a, b, 8);
    m.Oslonac(a, true, true, true);
    m.Oslonac(b, false, true, false);
    m.OptGlobalno(clan, 0, 0.0, -2.0);
    ASSERT_TRUE(m.Rijesi()) << m.Poruka;
    EXPECT_NEAR(Reakcija(m, 0, b, 1), 3.0, kTolSila);
    EXPECT_NEAR(Reakcija(m, 0, a, 1), 5.0, kTolSila);
    EXPECT_NEAR(Reakcija(m, 0, a, 2), 4.0, kTolSila);
    EXPECT_NEAR(NaClanu(m, clan, 0, 0.0).M, -4.0, kTolSila);
    EXPECT_NEAR(NaClanu(m, clan, 0, 5.0 / 8.0).M, 2.25, kTolSila);
    EXPECT_NEAR(NaClanu(m, clan, 0, 5.0 / 8.0).V, 0.0, kTolSila);
    EXPECT_NEAR(NaClanu(m, clan, 0, 0.3).M, -4.0 + 5.0 * 1.2 - 1.44, kTolSila);
}

// ---------------------------------------------------------------------------------------------
// Double release: two members of a = 2 m, clamped at x = 0 and x = 4, both released at the
// middle node (2, 0), whose rotation then meets only released ends (weak spring).
// Case 0: q = 2 kN/m on both. By symmetry the hinge transfers no shear: two cantilevers,
//   fixed-end M = −qa²/2 = −4, support moments ±4, Ry = 4, hinge deflection qa⁴/(8EI).
// Case 1: point load 6 kN down at the hinge. Equal cantilevers share it, 3 kN each: hinge
//   deflection 3·a³/(3EI) = 8/EI, fixed-end M = −3·2 = −6, support moments ±6, Ry = 3.
// ---------------------------------------------------------------------------------------------
TEST(FrameSolver, TwoMembersReleasedAtTheirCommonNodeActAsHingedCantilevers) {
    TFModel m(2);
    const int a = m.DodajCvor(0.0, 0.0);
    const int c = m.DodajCvor(2.0, 0.0);
    const int b = m.DodajCvor(4.0, 0.0);
    const int lijevi = test::Clan(m, a, c, 2, false, true);
    const int desni = test::Clan(m, c, b, 2, true, false);
    m.Oslonac(a, true, true, true);
    m.Oslonac(b, true, true, true);
    m.OptGlobalno(lijevi, 0, 0.0, -2.0);
    m.OptGlobalno(desni, 0, 0.0, -2.0);
    m.SileCvorova.push_back(TSilaCvora{c, 1, 0.0, -6.0, 0.0});
    ASSERT_TRUE(m.Rijesi()) << m.Poruka;

    struct Ocekivano {
        double progib, mUpetosti, ry;
    };
    const Ocekivano ocekivano[2] = {{-2.0 * 16.0 / (8.0 * kEI), -4.0, 4.0},
                                    {-8.0 / kEI, -6.0, 3.0}};
    for (int s = 0; s < 2; ++s) {
        const Ocekivano& o = ocekivano[s];
        EXPECT_NEAR(Pomak(m, s, c, 1), o.progib, kTolPomak) << s;
        EXPECT_NEAR(NaClanu(m, lijevi, s, 1.0).M, 0.0, kTolSila) << s;
        EXPECT_NEAR(NaClanu(m, desni, s, 0.0).M, 0.0, kTolSila) << s;
        EXPECT_NEAR(NaClanu(m, lijevi, s, 0.0).M, o.mUpetosti, kTolSila) << s;
        EXPECT_NEAR(NaClanu(m, desni, s, 1.0).M, o.mUpetosti, kTolSila) << s;
        EXPECT_NEAR(Reakcija(m, s, a, 1), o.ry, kTolSila) << s;
        EXPECT_NEAR(Reakcija(m, s, b, 1), o.ry, kTolSila) << s;
        EXPECT_NEAR(Reakcija(m, s, a, 2), -o.mUpetosti, kTolSila) << s;
        EXPECT_NEAR(Reakcija(m, s, b, 2), o.mUpetosti, kTolSila) << s;
    }
}

// ---------------------------------------------------------------------------------------------
// Bar released at both ends, pinned at A (0, 0), on a roller (y) at B (3, 0), pulled by
// 10 kN in +x at B: N = +10 (tension) and u_B = FL/EA = 10·3/220000.
// ---------------------------------------------------------------------------------------------
TEST(FrameSolver, BarReleasedAtBothEndsCarriesAxialForce) {
    TFModel m(1);
    const int a = m.DodajCvor(0.0, 0.0);
    const int b = m.DodajCvor(3.0, 0.0);
    const int clan = test::Clan(m, a, b, 1, true, true);
    m.Oslonac(a, true, true, false);
    m.Oslonac(b, false, true, false);
    m.SileCvorova.push_back(TSilaCvora{b, 0, 10.0, 0.0, 0.0});
    ASSERT_TRUE(m.Rijesi()) << m.Poruka;
    EXPECT_NEAR(NaClanu(m, clan, 0, 0.5).N, 10.0, kTolSila);
    EXPECT_NEAR(Pomak(m, 0, b, 0), 30.0 / test::kEA, kTolPomak);
    EXPECT_NEAR(Reakcija(m, 0, a, 0), -10.0, kTolSila);
}

// ---------------------------------------------------------------------------------------------
// Three-hinged frame: pins at A (0, 0) and B (8, 0), ridge hinge at C (4, 3); both rafters
// 5 m long (direction (0.8, ±0.6)), both released at C. q = 2 kN/m of length, vertical.
// Case 0, both rafters loaded (W = 10 kN each): VA = VB = 10; moments of the left half about C:
//   VA·4 − HA·3 − W·2 = 0 → HA = (40 − 20)/3 = 6.6667 (towards +x at A, −x at B).
// Case 1, left rafter only: moments about A: VB·8 = W·2 → VB = 2.5, VA = 7.5; the unloaded
//   right half about C: VB·4 + HB·3 = 0 → HB = −3.3333, so HA = +3.3333.
//   The right rafter is a pinned bar: M = 0 and N = −√(3.3333² + 2.5²) = −4.1667.
// A pinned straight rafter under transverse load 2·0.8 = 1.6 has M(mid) = 1.6·5²/8 = 5 in both
// cases. N at A in case 0: −(6.6667·0.8 + 10·0.6) = −11.3333.
// ---------------------------------------------------------------------------------------------
TEST(FrameSolver, ThreeHingedFrameReactionsFollowFromStatics) {
    test::TrozglobniOkvir o = test::Okvir();
    ASSERT_TRUE(o.m.Rijesi()) << o.m.Poruka;
    const TFModel& m = o.m;

    EXPECT_NEAR(Reakcija(m, 0, o.a, 0), 20.0 / 3.0, kTolSila);
    EXPECT_NEAR(Reakcija(m, 0, o.b, 0), -20.0 / 3.0, kTolSila);
    EXPECT_NEAR(Reakcija(m, 0, o.a, 1), 10.0, kTolSila);
    EXPECT_NEAR(Reakcija(m, 0, o.b, 1), 10.0, kTolSila);
    EXPECT_NEAR(NaClanu(m, o.lijevi, 0, 0.0).N, -34.0 / 3.0, kTolSila);
    EXPECT_NEAR(NaClanu(m, o.lijevi, 0, 0.5).M, 5.0, kTolSila);
    EXPECT_NEAR(NaClanu(m, o.desni, 0, 0.5).M, 5.0, kTolSila);

    EXPECT_NEAR(Reakcija(m, 1, o.a, 0), 10.0 / 3.0, kTolSila);
    EXPECT_NEAR(Reakcija(m, 1, o.b, 0), -10.0 / 3.0, kTolSila);
    EXPECT_NEAR(Reakcija(m, 1, o.a, 1), 7.5, kTolSila);
    EXPECT_NEAR(Reakcija(m, 1, o.b, 1), 2.5, kTolSila);
    EXPECT_NEAR(NaClanu(m, o.lijevi, 1, 0.5).M, 5.0, kTolSila);
    for (double xi : {0.0, 0.3, 0.5, 1.0}) {
        EXPECT_NEAR(NaClanu(m, o.desni, 1, xi).M, 0.0, kTolSila) << xi;
        EXPECT_NEAR(NaClanu(m, o.desni, 1, xi).N, -25.0 / 6.0, kTolSila) << xi;
    }
    // the hinges carry no moment
    for (int s = 0; s < 2; ++s) {
        EXPECT_NEAR(NaClanu(m, o.lijevi, s, 1.0).M, 0.0, kTolSila);
        EXPECT_NEAR(NaClanu(m, o.lijevi, s, 0.0).M, 0.0, kTolSila);
    }
}

// ---------------------------------------------------------------------------------------------
// Mechanisms: the exact message, no results, Rijeseno false.
// ---------------------------------------------------------------------------------------------
TEST(FrameSolver, BeamOnRollersOnlyIsAMechanism) {
    TFModel m(1);
    const int a = m.DodajCvor(0.0, 0.0);
    const int b = m.DodajCvor(4.0, 0.0);
    const int clan = test::Clan(m, a, b, 2);
    m.Oslonac(a, false, true, false);
    m.Oslonac(b, false, true, false);
    m.OptGlobalno(clan, 0, 0.0, -2.0);
    EXPECT_FALSE(m.Rijesi());
    EXPECT_FALSE(m.Rijeseno);
    EXPECT_EQ(m.Poruka, "Matrica krutosti je singularna (mehanizam) - provjerite oslonce.");
    EXPECT_TRUE(m.Pomaci.empty());
    EXPECT_TRUE(m.Reakcije.empty());
    EXPECT_TRUE(m.SileKraja.empty());
    EXPECT_EQ(m.SileUTocki(0, 0, 0.5).M, 0.0);  // queries on a failed model answer 0
}

TEST(FrameSolver, CollinearThreeHingesAreAMechanism) {
    // pins at both ends and a hinge between them on one straight line: the hinge can move
    // across the line without any member stretching (first order)
    TFModel m(1);
    const int a = m.DodajCvor(0.0, 0.0);
    const int c = m.DodajCvor(2.5, 0.0);
    const int b = m.DodajCvor(5.0, 0.0);
    test::Clan(m, a, c, 3, false, true);
    test::Clan(m, c, b, 3, true, false);
    m.Oslonac(a, true, true, false);
    m.Oslonac(b, true, true, false);
    EXPECT_FALSE(m.Rijesi());
    EXPECT_EQ(m.Poruka, "Matrica krutosti je singularna (mehanizam) - provjerite oslonce.");
}

}  // namespace
}  // namespace fidu::fem
