// Building the frame model: node lookup, restraints, member subdivision and loads per case.
#include "fem/frame_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "frame_test_support.h"

namespace fidu::fem {
namespace {

using test::kB;
using test::kE;
using test::kH;

TEST(FrameModel, CreateGivesEmptyUnsolvedModelWithItsLoadCases) {
    TFModel m(8);
    EXPECT_EQ(m.BrSlucajeva, 8);
    EXPECT_EQ(m.Opterecenja.size(), 8u);
    EXPECT_TRUE(m.Cvorovi.empty());
    EXPECT_FALSE(m.Rijeseno);
    EXPECT_TRUE(m.GreskaGradnje.empty());
}

struct CvorSlucaj {
    double dx, dy;
    bool isti;  // expected: the existing node is returned
};

// Names the case in test listings (the default prints the struct's bytes).
void PrintTo(const CvorSlucaj& c, std::ostream* os) {
    *os << c.dx << "/" << c.dy;
}

class CvorTolerancija : public ::testing::TestWithParam<CvorSlucaj> {};

TEST_P(CvorTolerancija, FindsNodeWithinOneMicrometreInBothCoordinates) {
    const CvorSlucaj c = GetParam();
    TFModel m(1);
    m.DodajCvor(0.0, 0.0);
    const int prvi = m.DodajCvor(3.0, 1.5);
    const int i = m.Cvor(3.0 + c.dx, 1.5 + c.dy);
    if (c.isti) {
        EXPECT_EQ(i, prvi);
        EXPECT_EQ(m.Cvorovi.size(), 2u);
    } else {
        EXPECT_EQ(i, 2);
        EXPECT_EQ(m.Cvorovi.size(), 3u);
        EXPECT_EQ(m.NadjiCvor(3.0 + c.dx, 1.5 + c.dy), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Tolerancija, CvorTolerancija,
                         ::testing::Values(CvorSlucaj{0.5e-6, 0.0, true},
                                           CvorSlucaj{-0.5e-6, 0.5e-6, true},
                                           CvorSlucaj{2e-6, 0.0, false},
                                           CvorSlucaj{0.0, -2e-6, false},
                                           CvorSlucaj{0.5e-6, 2e-6, false}));

TEST(FrameModel, NadjiCvorReturnsFirstMatchOrMinusOne) {
    TFModel m(1);
    EXPECT_EQ(m.NadjiCvor(0.0, 0.0), -1);
    m.DodajCvor(1.0, 1.0);
    m.DodajCvor(1.0, 1.0);  // DodajCvor never merges
    EXPECT_EQ(m.Cvorovi.size(), 2u);
    EXPECT_EQ(m.NadjiCvor(1.0, 1.0), 0);
    EXPECT_FALSE(m.Cvorovi[1].FiksX || m.Cvorovi[1].FiksY || m.Cvorovi[1].FiksRot);
}

TEST(FrameModel, OslonacOnlyAddsRestraintsAndImaOslonacLooksAtTranslations) {
    TFModel m(1);
    const int c = m.DodajCvor(0.0, 0.0);
    m.Oslonac(c, false, false, true);
    EXPECT_FALSE(m.ImaOslonac(c));  // a rotation restraint alone is no support
    m.Oslonac(c, false, true, false);
    EXPECT_TRUE(m.ImaOslonac(c));
    m.Oslonac(c, true, false, false);
    m.Oslonac(c, false, false, false);  // false leaves every restraint as it was
    EXPECT_TRUE(m.Cvorovi[0].FiksX);
    EXPECT_TRUE(m.Cvorovi[0].FiksY);
    EXPECT_TRUE(m.Cvorovi[0].FiksRot);
    const int x = m.DodajCvor(1.0, 0.0);
    m.Oslonac(x, true, false, false);
    EXPECT_TRUE(m.ImaOslonac(x));
}

TEST(FrameModel, DodajClanSubdividesWithHingesOnlyAtMemberEnds) {
    TFModel m(2);
    m.DodajCvor(-1.0, -1.0);  // an unrelated first node: indices must not start at 0
    const int a = m.DodajCvor(0.0, 0.0);
    const int b = m.DodajCvor(3.0, 1.5);
    const int clan = m.DodajClan(a, b, "rog lijevo", 1, 3, true, true, kB, kH, kE);
    ASSERT_EQ(clan, 0);

    const TFMember& c = m.Clanovi[0];
    EXPECT_EQ(c.CvorA, a);
    EXPECT_EQ(c.CvorB, b);
    EXPECT_EQ(c.PrviElement, 0);
    EXPECT_EQ(c.BrElemenata, 3);
    EXPECT_EQ(c.Vrsta, 1);
    EXPECT_EQ(c.Naziv, "rog lijevo");
    EXPECT_DOUBLE_EQ(c.Sirina, kB);
    EXPECT_DOUBLE_EQ(c.Visina, kH);
    EXPECT_DOUBLE_EQ(c.ModulE, kE);

    // new nodes at thirds: (1, 0.5) and (2, 1); the end node b is reused
    ASSERT_EQ(m.Cvorovi.size(), 5u);
    EXPECT_DOUBLE_EQ(m.Cvorovi[3].X, 1.0);
    EXPECT_DOUBLE_EQ(m.Cvorovi[3].Y, 0.5);
    EXPECT_DOUBLE_EQ(m.Cvorovi[4].X, 2.0);
    EXPECT_DOUBLE_EQ(m.Cvorovi[4].Y, 1.0);
    EXPECT_EQ(m.CvoroviClana(clan), (TIntArr{a, 3, 4, b}));

    // Le = √(3² + 1.5²)/3 = 1.118034; cosines 3/3.354102 and 1.5/3.354102
    const double le = std::sqrt(9.0 + 2.25) / 3.0;
    ASSERT_EQ(m.Elementi.size(), 3u);
    for (std::size_t e = 0; e < 3; ++e) {
        const TElement& el = m.Elementi[e];
        EXPECT_EQ(el.Clan, clan);
        EXPECT_NEAR(el.Le, le, 1e-12);
        EXPECT_NEAR(el.Cx, 1.0 / le, 1e-12);
        EXPECT_NEAR(el.Cy, 0.5 / le, 1e-12);
        EXPECT_EQ(el.ZglobI, e == 0) << e;
        EXPECT_EQ(el.ZglobJ, e == 2) << e;
    }
    EXPECT_EQ(m.Elementi[0].I, a);
    EXPECT_EQ(m.Elementi[1].I, m.Elementi[0].J);
    EXPECT_EQ(m.Elementi[2].J, b);

    // no case has loads yet, so none keeps a list; the first load gives its case a zero
    // load for every element, and a later member extends only that case's list
    for (const auto& opt : m.Opterecenja) EXPECT_TRUE(opt.empty());
    m.OptGlobalno(clan, 1, 0.0, 0.0);
    ASSERT_EQ(m.Opterecenja[1].size(), 3u);
    for (const auto& q : m.Opterecenja[1]) EXPECT_EQ(q.Qx + q.Qy + q.Qa + q.Qt, 0.0);
    test::Clan(m, b, a, 2);
    EXPECT_EQ(m.Opterecenja[1].size(), 5u);
    EXPECT_TRUE(m.Opterecenja[0].empty());
}

TEST(FrameModel, SingleElementMemberCarriesBothReleases) {
    // n = 0 and negative n are raised to 1; the one element holds both end releases
    for (int n : {0, -3, 1}) {
        TFModel m(1);
        const int a = m.DodajCvor(0.0, 0.0);
        const int b = m.DodajCvor(2.0, 0.0);
        m.DodajClan(a, b, "kliješta", 2, n, true, true, kB, kH, kE);
        ASSERT_EQ(m.Elementi.size(), 1u) << n;
        EXPECT_EQ(m.Clanovi[0].BrElemenata, 1);
        EXPECT_TRUE(m.Elementi[0].ZglobI);
        EXPECT_TRUE(m.Elementi[0].ZglobJ);
        EXPECT_EQ(m.Cvorovi.size(), 2u);
    }
}

TEST(FrameModel, ElementStiffnessFromSectionAndModulus) {
    // EA = 11000·1000·0.10·0.20 = 220000 kN; EI = 11000·1000·0.10·0.20³/12 = 733.33 kNm²
    TFModel m(1);
    const int a = m.DodajCvor(0.0, 0.0);
    const int b = m.DodajCvor(0.0, 2.0);
    m.DodajClan(a, b, "stup", 4, 2, false, false, 0.10, 0.20, 11000.0);
    for (const TElement& el : m.Elementi) {
        EXPECT_NEAR(el.EA, 220000.0, 1e-6);
        EXPECT_NEAR(el.EI, 733.3333333, 1e-6);
    }
}

TEST(FrameModel, MembersShareEndNodesGivenByIndexButNeverIntermediateNodes) {
    TFModel m(1);
    const int a = m.DodajCvor(0.0, 0.0);
    const int b = m.DodajCvor(4.0, 0.0);
    const int c = m.DodajCvor(8.0, 0.0);
    const int prvi = test::Clan(m, a, b, 2);
    const int drugi = test::Clan(m, b, c, 2);
    EXPECT_EQ(m.CvoroviClana(prvi).back(), m.CvoroviClana(drugi).front());

    // a second member over the same line gets its own midpoint node at (2, 0)
    const int treci = test::Clan(m, a, b, 2);
    const TIntArr p = m.CvoroviClana(prvi);
    const TIntArr t = m.CvoroviClana(treci);
    EXPECT_NE(p[1], t[1]);
    EXPECT_DOUBLE_EQ(m.Cvorovi[static_cast<std::size_t>(t[1])].X, 2.0);
    EXPECT_EQ(m.NadjiCvor(2.0, 0.0), p[1]);  // lookup finds the first of the two
}

TEST(FrameModel, LoadsAddUpPerMemberAndLoadCase) {
    TFModel m(3);
    const int a = m.DodajCvor(0.0, 0.0);
    const int b = m.DodajCvor(4.0, 0.0);
    const int c = m.DodajCvor(8.0, 0.0);
    const int prvi = test::Clan(m, a, b, 2);
    const int drugi = test::Clan(m, b, c, 3);
    m.OptGlobalno(prvi, 1, 0.5, -2.0);
    m.OptGlobalno(prvi, 1, 0.25, -1.0);
    m.OptLokalno(prvi, 1, 0.1, 0.7);
    m.OptLokalno(drugi, 2, -0.3, -0.4);
    EXPECT_TRUE(m.GreskaGradnje.empty());

    EXPECT_TRUE(m.Opterecenja[0].empty());  // a case without loads keeps no list
    for (int e = 0; e < 2; ++e) {
        const TOptElementa& q = m.Opterecenja[1][static_cast<std::size_t>(e)];
        EXPECT_DOUBLE_EQ(q.Qx, 0.75);
        EXPECT_DOUBLE_EQ(q.Qy, -3.0);
        EXPECT_DOUBLE_EQ(q.Qa, 0.1);
        EXPECT_DOUBLE_EQ(q.Qt, 0.7);
        EXPECT_EQ(m.Opterecenja[2][static_cast<std::size_t>(e)].Qt, 0.0);
    }
    for (int e = 2; e < 5; ++e) {
        const TOptElementa& q = m.Opterecenja[2][static_cast<std::size_t>(e)];
        EXPECT_DOUBLE_EQ(q.Qa, -0.3);
        EXPECT_DOUBLE_EQ(q.Qt, -0.4);
        EXPECT_EQ(q.Qx + q.Qy, 0.0);
        EXPECT_EQ(m.Opterecenja[1][static_cast<std::size_t>(e)].Qy, 0.0);
    }
}

TEST(FrameModel, NajbliziCvorPrefersFirstOfEqualDistances) {
    TFModel m(1);
    EXPECT_EQ(m.NajbliziCvor(5.0, 5.0), 0);  // no nodes
    m.DodajCvor(0.0, 0.0);
    m.DodajCvor(2.0, 0.0);
    m.DodajCvor(1.0, 3.0);
    EXPECT_EQ(m.NajbliziCvor(1.0, 0.0), 0);  // 0 and 1 are both 1 m away
    EXPECT_EQ(m.NajbliziCvor(1.1, 0.0), 1);
    EXPECT_EQ(m.NajbliziCvor(1.0, 2.0), 2);
}

TEST(FrameModel, TockaElementaInterpolatesBetweenItsNodes) {
    TFModel m(1);
    const int a = m.DodajCvor(1.0, 2.0);
    const int b = m.DodajCvor(5.0, 0.0);
    test::Clan(m, a, b, 2);
    // element 1 runs from (3, 1) to (5, 0); t = 0.25 gives (3.5, 0.75)
    const TTocka p = m.TockaElementa(1, 0.25);
    EXPECT_DOUBLE_EQ(p.X, 3.5);
    EXPECT_DOUBLE_EQ(p.Y, 0.75);
}

TEST(FrameModel, BadIndicesRecordTheFirstBuildFaultAndChangeNothing) {
    TFModel m(2);
    const int a = m.DodajCvor(0.0, 0.0);
    EXPECT_EQ(m.DodajClan(a, 7, "rog desno", 1, 4, false, false, kB, kH, kE), -1);
    EXPECT_TRUE(m.Clanovi.empty());
    EXPECT_TRUE(m.Elementi.empty());
    EXPECT_EQ(m.Cvorovi.size(), 1u);
    EXPECT_EQ(m.GreskaGradnje, "Član \"rog desno\" spaja čvor koji ne postoji - provjerite model.");

    m.Oslonac(-1, true, true, true);
    m.OptGlobalno(0, 0, 1.0, 1.0);
    // the first fault is kept
    EXPECT_EQ(m.GreskaGradnje, "Član \"rog desno\" spaja čvor koji ne postoji - provjerite model.");
    // queries with bad indices answer emptily
    EXPECT_TRUE(m.CvoroviClana(3).empty());
    EXPECT_FALSE(m.ImaOslonac(9));
    EXPECT_EQ(m.TockaElementa(-1, 0.5).X, 0.0);
}

}  // namespace
}  // namespace fidu::fem
