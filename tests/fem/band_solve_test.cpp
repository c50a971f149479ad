// The band solve of whole frames against the dense LU solve it replaced, in the frames' own and
// in scrambled node numbering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "dense_reference.h"
#include "fem/frame_model.h"
#include "frame_test_support.h"

namespace fidu::fem {
namespace {

int Clan(TFModel& m, int a, int b, double duljinaElementa, bool zglobA = false,
         bool zglobB = false) {
    const TCvor& A = m.Cvorovi[static_cast<std::size_t>(a)];
    const TCvor& B = m.Cvorovi[static_cast<std::size_t>(b)];
    const int n = std::max(
        1, static_cast<int>(std::lround(std::hypot(B.X - A.X, B.Y - A.Y) / duljinaElementa)));
    return test::Clan(m, a, b, n, zglobA, zglobB);
}

// A rafter pair as the roof builds it: break points first, then each member's inner nodes, so
// neighbours along a rafter are far apart in number. Eaves overhangs, wall plates pinned,
// purlins holding vertically, a ridge hinge; eight load cases of gravity, half-sided snow,
// wind normal to the rafters and a point load.
TFModel ParRogova(bool pajanta) {
    TFModel m(8);
    const double L = 8.0, nagib = 0.75;  // rise per run
    const std::vector<double> x{-0.6, 0.0, 2.0, 4.0, 6.0, 8.0, 8.8};
    auto y = [&](double v) { return nagib * (L / 2 - std::fabs(v - L / 2)); };
    std::vector<int> cvor;
    for (double v : x) cvor.push_back(m.Cvor(v, y(v)));
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
        const bool lijevo = x[i + 1] <= L / 2;
        const int c = Clan(m, cvor[i], cvor[i + 1], 0.2, !lijevo && x[i] == L / 2,
                           lijevo && x[i + 1] == L / 2);
        m.OptGlobalno(c, 0, 0.0, -0.4);
        m.OptGlobalno(c, 1, 0.0, -1.2);
        m.OptGlobalno(c, lijevo ? 2 : 3, 0.0, -0.6);
        m.OptLokalno(c, 4, 0.0, lijevo ? 0.3 : -0.5);
        m.OptLokalno(c, 5, 0.0, lijevo ? -0.7 : -0.2);
        m.OptLokalno(c, 6, 0.1, 0.25);
    }
    m.Oslonac(cvor[1], true, true, false);
    m.Oslonac(cvor[5], true, true, false);
    if (pajanta) {
        // a tie pinned at both ends between the rafters instead of purlins
        const int t = Clan(m, cvor[2], cvor[4], 0.7, true, true);
        m.OptGlobalno(t, 0, 0.0, -0.05);
    } else {
        m.Oslonac(cvor[2], false, true, false);
        m.Oslonac(cvor[4], false, true, false);
    }
    m.SileCvorova.push_back(TSilaCvora{cvor[3], 7, 0.0, -1.5, 0.0});
    m.SileCvorova.push_back(TSilaCvora{cvor[0], 7, 0.3, 0.0, 0.2});
    return m;
}

// A purlin over gable walls and two posts, each with knee braces to both sides, as the roof
// builds it: the purlin's break points, then posts split at the brace joint and hinged at the
// top, then braces pinned at both ends. Unit line load and self weight.
TFModel Podroznica() {
    TFModel m(2);
    const double hs = 2.4, c = 0.8;
    const std::vector<double> t{0.0, 0.4, 3.2, 4.0, 4.8, 7.2, 8.0, 8.8, 11.6, 12.0};
    std::vector<int> cvor;
    for (double v : t) cvor.push_back(m.Cvor(v, hs));
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const int cl = Clan(m, cvor[i], cvor[i + 1], 0.2);
        m.OptGlobalno(cl, 0, 0.0, -1.0);
        m.OptGlobalno(cl, 1, 0.0, -0.1);
    }
    m.Oslonac(cvor[1], true, true, false);
    m.Oslonac(cvor[8], false, true, false);
    for (double p : {4.0, 8.0}) {
        const int baza = m.Cvor(p, 0.0);
        m.Oslonac(baza, true, true, false);
        const int vrh = m.NadjiCvor(p, hs);
        const int spoj = m.Cvor(p, hs - c);
        m.OptGlobalno(test::Clan(m, baza, spoj, 6), 1, 0.0, -0.08);
        m.OptGlobalno(test::Clan(m, spoj, vrh, 3, false, true), 1, 0.0, -0.08);
        for (double kraj : {p - c, p + c})
            m.OptGlobalno(test::Clan(m, spoj, m.NadjiCvor(kraj, hs), 2, true, true), 1, 0.0, -0.03);
    }
    return m;
}

// Clamped two-bay portal with a collar beam and a rotation met only by released ends (the weak
// spring), under sway, gravity and nodal moments.
TFModel Okvir() {
    TFModel m(3);
    const int a = m.DodajCvor(0, 0), b = m.DodajCvor(5, 0), c = m.DodajCvor(10, 0);
    const int d = m.DodajCvor(0, 3), e = m.DodajCvor(5, 3), f = m.DodajCvor(10, 3);
    for (int s : {a, b, c}) m.Oslonac(s, true, true, true);
    Clan(m, a, d, 0.5);
    Clan(m, b, e, 0.5);
    Clan(m, c, f, 0.5);
    const int g1 = Clan(m, d, e, 0.5, false, true);
    const int g2 = Clan(m, e, f, 0.5, true, false);
    Clan(m, m.NadjiCvor(0, 1.5), m.NadjiCvor(5, 1.5), 1.0, true, true);
    m.OptGlobalno(g1, 0, 0.0, -3.0);
    m.OptGlobalno(g2, 0, 0.0, -2.0);
    m.SileCvorova.push_back(TSilaCvora{d, 1, 4.0, 0.0, 0.0});
    m.SileCvorova.push_back(TSilaCvora{f, 2, 0.0, -1.0, 2.5});
    m.OptLokalno(g2, 2, 0.5, -1.0);
    return m;
}

// The same frame with node c renamed to (7·c + 3) mod n (n not a multiple of 7), so numbers
// along every member jump about.
TFModel Izmijesano(TFModel m) {
    const auto n = m.Cvorovi.size();
    EXPECT_NE(n % 7, 0u);
    auto novi = [n](int c) { return static_cast<int>((7 * static_cast<std::size_t>(c) + 3) % n); };
    std::vector<TCvor> cvorovi(n);
    for (std::size_t c = 0; c < n; ++c)
        cvorovi[static_cast<std::size_t>(novi(static_cast<int>(c)))] = m.Cvorovi[c];
    m.Cvorovi = cvorovi;
    for (TElement& el : m.Elementi) {
        el.I = novi(el.I);
        el.J = novi(el.J);
    }
    for (TFMember& cl : m.Clanovi) {
        cl.CvorA = novi(cl.CvorA);
        cl.CvorB = novi(cl.CvorB);
    }
    for (TSilaCvora& p : m.SileCvorova) p.CvorBr = novi(p.CvorBr);
    return m;
}

struct Primjer {
    const char* naziv;
    std::function<TFModel()> gradi;
};

void PrintTo(const Primjer& p, std::ostream* os) {
    *os << p.naziv;
}

// Values of one kind (a displacement direction or an end-force component) in one load case
// agree to 1e-9 of the largest of them. Not of each value itself: values far below the largest
// carry rounding of the large terms they are computed from (a zero moment at a hinge comes out
// near 1e-15), and on the example roofs the dense solve is itself up to 8e-9 of a small value
// away from an extended-precision solve, while both stay within 1e-10 of the largest.
void OcekujJednako(const std::vector<double>& pojas, const std::vector<double>& gusto,
                   const std::string& sto) {
    ASSERT_EQ(pojas.size(), gusto.size()) << sto;
    double najveca = 0.0;
    for (double v : gusto) najveca = std::max(najveca, std::fabs(v));
    for (std::size_t i = 0; i < gusto.size(); ++i)
        EXPECT_NEAR(pojas[i], gusto[i], 1e-9 * najveca) << sto << " [" << i << "]";
}

class BandSolve : public ::testing::TestWithParam<Primjer> {};

TEST_P(BandSolve, AgreesWithTheDenseSolve) {
    for (bool izmijesati : {false, true}) {
        TFModel m = izmijesati ? Izmijesano(GetParam().gradi()) : GetParam().gradi();
        ASSERT_TRUE(m.GreskaGradnje.empty()) << m.GreskaGradnje;
        const test::TGustoRjesenje gusto = test::GustoRjesenje(m);
        ASSERT_TRUE(gusto.Rijeseno);
        ASSERT_TRUE(m.Rijesi()) << m.Poruka;
        for (std::size_t s = 0; s < gusto.Pomaci.size(); ++s) {
            const std::string slucaj = std::string(izmijesati ? "izmijesano" : "vlastito") +
                                       ", slucaj " + std::to_string(s);
            for (std::size_t d = 0; d < 3; ++d) {
                std::vector<double> pojas, ref;
                for (std::size_t i = d; i < gusto.Pomaci[s].size(); i += 3) {
                    pojas.push_back(m.Pomaci[s][i]);
                    ref.push_back(gusto.Pomaci[s][i]);
                }
                OcekujJednako(pojas, ref, slucaj + ", pomak " + std::to_string(d));
            }
            for (std::size_t k = 0; k < 6; ++k) {
                std::vector<double> pojas, ref;
                for (std::size_t e = 0; e < m.Elementi.size(); ++e) {
                    pojas.push_back(m.SileKraja[s][e][k]);
                    ref.push_back(gusto.SileKraja[s][e][k]);
                }
                OcekujJednako(pojas, ref, slucaj + ", sila " + std::to_string(k));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Okviri, BandSolve,
    ::testing::Values(Primjer{"parRogovaNaPodroznicama", [] { return ParRogova(false); }},
                      Primjer{"parRogovaSPajantom", [] { return ParRogova(true); }},
                      Primjer{"podroznicaSaStupovima", Podroznica},
                      Primjer{"okvirSaZglobovima", Okvir}),
    [](const auto& info) { return std::string(info.param.naziv); });

// A displacement field both solves must find: the scrambled numbering of the simply supported
// beam still gives 5qL⁴/(384EI) at midspan (derivation beside the solver tests).
TEST(BandSolve, ScrambledNumberingKeepsTheClosedFormDeflection) {
    TFModel m(1);
    const int a = m.DodajCvor(0.0, 0.0);
    const int b = m.DodajCvor(4.0, 0.0);
    const int clan = test::Clan(m, a, b, 10);
    m.Oslonac(a, true, true, false);
    m.Oslonac(b, false, true, false);
    m.OptLokalno(clan, 0, 0.0, -2.0);
    TFModel izm = Izmijesano(m);
    ASSERT_TRUE(izm.Rijesi()) << izm.Poruka;
    const int sredina = izm.NadjiCvor(2.0, 0.0);
    ASSERT_GE(sredina, 0);
    EXPECT_NEAR(test::Pomak(izm, 0, sredina, 1), -5.0 * 2.0 * 256.0 / (384.0 * test::kEI), 1e-12);
}

// Two simply supported beams in one model and a free node without elements: the ordering
// numbers the parts one after another, the loose node gets the weak spring and stays put.
// Midspan deflections 5qL⁴/(384EI): L = 4, q = 2 and L = 2, q = 3; reactions qL/2 = 4 and 3.
TEST(BandSolve, SeparatePartsSolveAsEachAlone) {
    TFModel m(1);
    const int a = m.DodajCvor(0.0, 0.0), c = m.DodajCvor(0.0, 5.0);
    const int b = m.DodajCvor(4.0, 0.0), d = m.DodajCvor(2.0, 5.0);
    const int sam = m.DodajCvor(9.0, 9.0);
    const int prvi = test::Clan(m, a, b, 4), drugi = test::Clan(m, c, d, 4);
    for (int o : {a, c}) m.Oslonac(o, true, true, false);
    for (int o : {b, d}) m.Oslonac(o, false, true, false);
    m.OptGlobalno(prvi, 0, 0.0, -2.0);
    m.OptGlobalno(drugi, 0, 0.0, -3.0);
    ASSERT_TRUE(m.Rijesi()) << m.Poruka;
    EXPECT_NEAR(test::Pomak(m, 0, m.NadjiCvor(2.0, 0.0), 1),
                -5.0 * 2.0 * 256.0 / (384.0 * test::kEI), 1e-12);
    EXPECT_NEAR(test::Pomak(m, 0, m.NadjiCvor(1.0, 5.0), 1),
                -5.0 * 3.0 * 16.0 / (384.0 * test::kEI), 1e-12);
    EXPECT_NEAR(test::Reakcija(m, 0, a, 1), 4.0, 1e-9);
    EXPECT_NEAR(test::Reakcija(m, 0, d, 1), 3.0, 1e-9);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(test::Pomak(m, 0, sam, k), 0.0);
}

// A sound beam and, apart from it, a beam without any support: the second part is a mechanism
// however the parts are numbered.
TEST(BandSolve, UnsupportedSeparatePartIsAMechanism) {
    TFModel m(1);
    const int a = m.DodajCvor(0.0, 0.0), b = m.DodajCvor(4.0, 0.0);
    const int c = m.DodajCvor(0.0, 5.0), d = m.DodajCvor(3.0, 5.0);
    test::Clan(m, a, b, 3);
    test::Clan(m, c, d, 3);
    m.Oslonac(a, true, true, false);
    m.Oslonac(b, false, true, false);
    EXPECT_FALSE(m.Rijesi());
    EXPECT_EQ(m.Poruka, "Matrica krutosti je singularna (mehanizam) - provjerite oslonce.");
    EXPECT_TRUE(m.Pomaci.empty());
}

}  // namespace
}  // namespace fidu::fem
