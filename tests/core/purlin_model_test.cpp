// The purlin model against hand results, the two-side combination entries, the notes, and the
// tie force of the main truss from the wind resultants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/calculation.h"
#include "standards/snow_wind.h"
#include "test_roofs.h"

using namespace fidu::core;
using fidu::core::test::DefaultRoof;

namespace {

bool HasText(const TFiduProracun& c, const std::string& part) {
    for (const auto& it : c.Izvjestaj().Items)
        if (it.Text.find(part) != std::string::npos) return true;
    return false;
}

double ReactionY(const fidu::fem::TFModel& m, int node) {
    return m.Reakcije[0][3 * node + 1];
}

}  // namespace

TEST(PurlinModel, SingleSpanBetweenGableWalls) {
    // Gable axes 3.6 m apart (0.45 .. 4.05), overhangs 0.45 m, unit load over 4.5 m:
    // symmetric, so each wall takes 2.25; midspan M = 2.25*1.8 - 1*2.25²/2 = 1.51875 kNm.
    TFiduUlaz u = DefaultRoof();
    u.VD = 3.9;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    ASSERT_TRUE(c.Geometrija().Stupovi.empty());
    ASSERT_NE(c.Podroznica(), nullptr);
    const TModelPodroznice& pod = *c.Podroznica();
    const auto& m = pod.Model;
    const int front = pod.CvorZabatP, rear = pod.CvorZabatS;
    EXPECT_TRUE(pod.CvoroviStupova.empty());
    EXPECT_NEAR(m.Cvorovi[front].X, 0.45, 1e-12);
    EXPECT_NEAR(m.Cvorovi[rear].X, 4.05, 1e-12);
    EXPECT_NEAR(ReactionY(m, front), 2.25, 1e-9);
    EXPECT_NEAR(ReactionY(m, rear), 2.25, 1e-9);
    const int mid = m.NadjiCvor(2.25, c.Geometrija().DuljinaStupa);
    ASSERT_GE(mid, 0);
    for (std::size_t e = 0; e < m.Elementi.size(); ++e) {
        if (m.Elementi[e].I == mid) {
            EXPECT_NEAR(std::fabs(m.SileUTocki(0, int(e), 0).M), 1.51875, 1e-9);
        }
    }
    EXPECT_EQ(pod.NStupJed, 0.0);
    // the report: no posts needed, no chapters 8 to 10
    EXPECT_TRUE(HasText(
        c, "Raspon između zabatnih zidova ne prelazi 4,00 m - stupovi stolice nisu potrebni."));
    EXPECT_FALSE(HasText(c, "8. Proračun stupova"));
    EXPECT_FALSE(HasText(c, "10. Proračun kliješta"));
}

TEST(PurlinModel, TwoEqualSpansOnAPostMatchTheThreeMomentEquation) {
    // No gable overhangs: axes at 0.15 and 6.15 m, purlin 0 .. 6.30 m, rafters every 0.7875 m,
    // one post at 3.15 m (rafter 4), spans l = 3.0 m, overhangs a = 0.15 m. Without braces the
    // post is pinned at both ends and only shortens by delta. Three-moment equation with the
    // cantilever moments M0 = M2 = -q a²/2 and the settlement delta of the middle support:
    //   M1 = -q l²/8 - M0/2 + 3 EI delta / l²   (hogging negative)
    TFiduUlaz u = DefaultRoof();
    u.VD = 6.3;
    u.ZabatP = u.ZabatS = 0;
    u.Ruka = 0;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    ASSERT_EQ(c.Geometrija().Stupovi.size(), 1u);
    EXPECT_NEAR(c.Geometrija().Stupovi[0], 3.15, 1e-9);
    ASSERT_NE(c.Podroznica(), nullptr);
    const TModelPodroznice& pod = *c.Podroznica();
    EXPECT_TRUE(pod.Ruke.empty());
    const auto& m = pod.Model;
    ASSERT_EQ(pod.CvoroviStupova.size(), 1u);
    const int top = pod.CvoroviStupova[0];
    const double q = 1, l = 3.0, a = 0.15;
    const double EI = 11000e3 * 0.18 * std::pow(0.24, 3) / 12;  // kNm²
    const double delta = -m.Pomaci[0][3 * top + 1];
    EXPECT_GT(delta, 0);
    const double M0 = -q * a * a / 2;
    const double M1 = -q * l * l / 8 - M0 / 2 + 3 * EI * delta / (l * l);
    for (std::size_t e = 0; e < m.Elementi.size(); ++e) {
        if (m.Elementi[e].I == top &&
            m.Clanovi[m.Elementi[e].Clan].Vrsta == Oznaka(TVrstaClana::Podroznica)) {
            EXPECT_NEAR(m.SileUTocki(0, int(e), 0).M, M1, 1e-6);
        }
    }
    // post reaction = total load - wall reactions; the wall reaction from the left span:
    // R0 = q(l + a) - ... by moments of the left span about the post: R0 = (q(l+a)²/2 + M1)/l
    const double R0 = (q * (l + a) * (l + a) / 2 + M1) / l;
    EXPECT_NEAR(ReactionY(m, pod.CvorZabatP), R0, 1e-6);
    EXPECT_NEAR(pod.NStupJed, -(q * 6.3 - 2 * R0), 1e-6);
    // report: chapter 8 with 8.1 and 8.2, no chapter 9
    EXPECT_TRUE(HasText(c, "8. Proračun stupova"));
    EXPECT_TRUE(HasText(c, "8.2 Oslanjanje podrožnice na stup"));
    EXPECT_FALSE(HasText(c, "9. Proračun ruku (kosnika)"));
}

TEST(PurlinModel, PostForcesFollowThePurlinLoads) {
    TFiduProracun c;
    ASSERT_TRUE(c.Run(DefaultRoof())) << c.Greska();
    const TModelPodroznice& pod = *c.Podroznica();
    const TModelRoga& rog = *c.Rog();
    EXPECT_LT(pod.NStupJed, 0);  // compression under the downward unit load
    // the uniform actions scale the unit load's post force; wind along the ridge and Q do not
    for (int a = 0; a < dQ; ++a)
        for (int k = 0; k < 2; ++k) {
            if (a == dW3) continue;
            const double expected =
                -rog.OpterPodroznice[a][k] * pod.NStupJed - (a == dG ? pod.NStupVl : 0);
            EXPECT_DOUBLE_EQ(pod.SilaStupa[a][k], expected);
        }
    // suction along the ridge pulls the posts; Q pushes them by less than its rafter reaction
    EXPECT_LT(pod.SilaStupa[dW3][0], 0);
    EXPECT_GT(pod.SilaStupa[dQ][0], 0);
    EXPECT_LT(pod.SilaStupa[dQ][0], rog.SilaPodrozniceQ[0] * 1.3);
    EXPECT_GT(pod.SilaStupa[dG][0], 0);
    ASSERT_LT(rog.OpterPodroznice[dW1L][0], 0);  // wind uplift lifts the left purlin
    EXPECT_LT(pod.SilaStupa[dW1L][0], 0);
}

TEST(PurlinModel, BracesAndTheirNotes) {
    TFiduProracun c;
    ASSERT_TRUE(c.Run(DefaultRoof())) << c.Greska();
    ASSERT_EQ(c.Podroznica()->Ruke.size(), 6u);  // three posts, a brace to each side
    // each brace runs from its post one projection c = 1,00 m along the purlin, to each side
    const TDblArr& stupovi = c.Geometrija().Stupovi;
    for (std::size_t i = 0; i < 6; ++i) {
        const TRukaPodroznice& r = c.Podroznica()->Ruke[i];
        EXPECT_DOUBLE_EQ(r.Stup, stupovi[i / 2]) << i;
        EXPECT_NEAR(r.Kraj, r.Stup + (i % 2 == 0 ? -1.0 : 1.0), 1e-12) << i;
    }
    EXPECT_TRUE(c.Stanje().Napomene.empty());
    // each braced post: lower part 6 elements rigid, upper part 3 elements hinged at the top
    int posts = 0;
    for (const auto& cl : c.Podroznica()->Model.Clanovi)
        if (cl.Vrsta == Oznaka(TVrstaClana::Stup)) {
            EXPECT_EQ(cl.BrElemenata, posts % 2 == 0 ? 6 : 3);
            ++posts;
        }
    EXPECT_EQ(posts, 6);

    // a 1.1 m post cannot take 1.0 m braces
    TFiduUlaz u = DefaultRoof();
    u.BrojPod = 1;
    u.Alfa = 10;  // ridge 0.64 + 6 tan10° = 1.698; post 1.698 - 0.24 - 0.18 = 1.278
    u.Ruka = 1.1;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    EXPECT_TRUE(c.Podroznica()->Ruke.empty());
    EXPECT_EQ(c.Geometrija().ProjekcijaRuke, 0.0);
    EXPECT_TRUE(c.Geometrija().RukePrekratakStup);
    ASSERT_EQ(c.Stanje().Napomene.size(), 1u);
    EXPECT_EQ(c.Stanje().Napomene[0],
              "Ruke nisu uzete u proračun - stup je prekratak za zadanu duljinu ruke.");
    EXPECT_TRUE(HasText(c, "Napomena: Ruke nisu uzete u proračun"));

    // braces longer than the distance of the first post from the roof edge: noted once
    u = DefaultRoof();
    u.Ruka = 1.6;
    u.MaxRasponPod = 1.6;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    ASSERT_LT(c.Geometrija().Stupovi.front(), 1.6);
    ASSERT_EQ(c.Stanje().Napomene.size(), 1u);
    EXPECT_EQ(c.Stanje().Napomene[0].rfind("Krajnji stupovi imaju ruku samo s jedne strane", 0),
              0u);
}

TEST(PurlinModel, EntriesOfBothSides) {
    TFiduProracun c;
    ASSERT_TRUE(c.Run(DefaultRoof())) << c.Greska();
    const TModelPodroznice& pm = *c.Podroznica();
    const TModelRoga& rog = *c.Rog();
    const auto& gsn = c.Kombinacije().GSN;
    const TModelKombArr e = KombPodrozniceGSN(c.Geometrija(), c.Kombinacije(), rog, pm);
    // K1–K36 and the imposed line loads K45–K47: one entry per side; wind along the ridge
    // K37–K44 from either gable; Q (K48) at every purlin node
    const std::size_t nQ = pm.CvoroviQ.size();
    ASSERT_GT(nQ, 50u);
    ASSERT_EQ(gsn.size(), 48u);
    ASSERT_EQ(e.size(), 72u + 8 * 4 + 3 * 2 + 2 * nQ);
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 36; ++k) {
            const TModelKomb& x = e[k * 2 + j];  // per combination, left side first
            EXPECT_EQ(x.Komb, k);
            EXPECT_EQ(x.Variant, j);
            double q = 0;
            for (int a = 0; a < 8; ++a) q += gsn[k].Fakt[a] * rog.OpterPodroznice[a][j];
            EXPECT_DOUBLE_EQ(x.Fakt[0], q);
            EXPECT_DOUBLE_EQ(x.Fakt[1], gsn[k].Fakt[dG]);
        }
    // K37 = 1.35 G + 1.50 W3: the zone-wise load case of the gable and side, G's line load
    for (int v = 0; v < 2; ++v)
        for (int j = 0; j < 2; ++j) {
            const TModelKomb& x = e[72 + 2 * v + j];
            EXPECT_EQ(x.Komb, 36);
            EXPECT_EQ(x.Variant, j + 2 * v);
            ASSERT_EQ(x.Fakt.size(), static_cast<std::size_t>(kPrviSlucajQPodroznice));
            EXPECT_DOUBLE_EQ(x.Fakt[0], 1.35 * rog.OpterPodroznice[dG][j]);
            for (int s = kSlucajW3Podroznice; s < kPrviSlucajQPodroznice; ++s)
                EXPECT_EQ(x.Fakt[s], s == kSlucajW3Podroznice + 2 * v + j ? 1.5 : 0.0);
        }
    // K48 = 1.35 G + 1.50 Q: Q as the largest rafter reaction at each node in turn
    const TModelKomb& q = e[72 + 32 + 6 + 2 * 7 + 1];
    EXPECT_EQ(q.Komb, 47);
    EXPECT_EQ(q.Variant, 1 + 2 * 7);
    ASSERT_EQ(q.Fakt.size(), static_cast<std::size_t>(kPrviSlucajQPodroznice + 8));
    EXPECT_DOUBLE_EQ(q.Fakt.back(), 1.5 * rog.SilaPodrozniceQ[1]);

    EXPECT_EQ(KombPodrozniceGSU(c.Geometrija(), c.Kombinacije(), rog, pm).size(),
              64u + 7 * 4 + 3 * 2 + 2 * nQ);
    // the scan verified exactly these entries
    EXPECT_EQ(c.Stanje().RezultatiPodroznice->Unosi.size(), e.size());
    // the governing side is named
    EXPECT_TRUE(HasText(c, "(desna podrožnica") || HasText(c, "(lijeva podrožnica"));

    TFiduUlaz u = DefaultRoof();
    u.BrojPod = 1;
    ASSERT_TRUE(c.Run(u));
    EXPECT_EQ(KombPodrozniceGSN(c.Geometrija(), c.Kombinacije(), *c.Rog(), *c.Podroznica()).size(),
              36u + 8 * 2 + 3 + c.Podroznica()->CvoroviQ.size());
    EXPECT_FALSE(HasText(c, "podrožnica)"));
    EXPECT_FALSE(HasText(c, "10. Proračun kliješta"));
}

TEST(PurlinModel, TieForceFromTheWindResultant) {
    // Horizontal resultant of W2L on one rafter pair: an inward pressure p on a slope of
    // horizontal length dx pushes with p*dx*tan(alpha) horizontally, towards +x on the left
    // slope and towards -x on the right one. Zones from the left edge (x = -0.6): G to 0.66,
    // H to 6, J to 7.26, I to 12.6; W2L reads the pressure set windward, the suction set leeward.
    TFiduProracun c;
    ASSERT_TRUE(c.Run(DefaultRoof())) << c.Greska();
    using fidu::standards::CpeZa;
    const double qp = c.Djelovanja().Vjetar.Qp, e = c.Geometrija().RazmakRogova,
                 tanA = c.Geometrija().TanA;
    const double pG = (CpeZa(1, true, 38) + 0.3) * qp, pH = (CpeZa(2, true, 38) + 0.3) * qp;
    const double pJ = (CpeZa(4, false, 38) + 0.3) * qp, pI = (CpeZa(3, false, 38) + 0.3) * qp;
    const double H = tanA * e * (pG * 1.26 + pH * 5.34 - pJ * 1.26 - pI * 5.34);
    EXPECT_NEAR(c.Rog()->HVjetar[dW2L], H, 1e-9);
    EXPECT_NEAR(c.Rog()->HVjetar[dW2D], -H, 1e-9);
    // K7 = 1.35 G + 1.50 W2L is the first combination with the largest wind sum
    const double N = 1.5 * H * c.Geometrija().RasponPodroznice / e;
    EXPECT_TRUE(
        HasText(c, "N_{Ed} = " + Fmt2(N) + " kN (kombinacija K7 = 1,35{cdot}G + 1,50{cdot}W2L)"));
    // 2 boards 8/16, each buckling on its own: A = 256 cm², d = b = 0.08 m rather than the
    // 0.16 m of one solid piece; lef = 4.40 m; k_mod 1.10 (instantaneous)
    const double lrel = 4.40 / (0.08 / std::sqrt(12.0)) / M_PI * std::sqrt(21.0 / 7400);
    const double k = 0.5 * (1 + 0.2 * (lrel - 0.3) + lrel * lrel);
    const double kc = 1 / (k + std::sqrt(k * k - lrel * lrel));
    const double eta = N / 0.0256 / 1000 / (kc * 1.10 * 21 / 1.3);
    const auto d = std::find_if(c.Dokazi().begin(), c.Dokazi().end(),
                                [](const TDokaz& x) { return x.Check == "tlak s izvijanjem"; });
    ASSERT_NE(d, c.Dokazi().end());
    EXPECT_EQ(d->Element, "Kliješta");
    EXPECT_NEAR(d->Eta, eta, 1e-12);
    // the record behind the entry
    const auto& veza = c.Stanje().Provjere.KlijestaVeza;
    ASSERT_TRUE(veza);
    EXPECT_EQ(veza->Komb, 6);  // K7
    EXPECT_NEAR(veza->N, N, 1e-9);
    EXPECT_NEAR(veza->Izvijanje.LambdaRel, lrel, 1e-12);
    EXPECT_NEAR(veza->Izvijanje.Kc, kc, 1e-12);
}

namespace {

// A long roof: the moving point load stands at a bounded number of evenly spread purlin nodes
// (the first and the last among them), and the report says so; a longer one is refused by the
// model's size with a message, never by a crash.
TEST(PurlinModel, PointLoadOnALongPurlinIsBounded) {
    TFiduUlaz u = DefaultRoof();
    u.VD = 100;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    const TModelPodroznice& pm = *c.Podroznica();
    const TIntArr chain = MemberChain(pm.Model, pm.Clanovi);
    ASSERT_GT(chain.size(), static_cast<std::size_t>(kNajvisePolozajaQ));
    ASSERT_EQ(pm.CvoroviQ.size(), static_cast<std::size_t>(kNajvisePolozajaQ));
    EXPECT_EQ(pm.CvoroviQ.front(), chain.front());
    EXPECT_EQ(pm.CvoroviQ.back(), chain.back());
    EXPECT_EQ(pm.Model.BrSlucajeva, kPrviSlucajQPodroznice + kNajvisePolozajaQ);
    EXPECT_TRUE(HasText(c, "Zbog duljine podrožnice sila se postavlja u 150 jednoliko "
                           "raspoređenih čvorova"));
    EXPECT_FALSE(HasText(c, "Zbog duljine roga"));
    u.VD = 200;
    EXPECT_FALSE(c.Run(u));
    EXPECT_EQ(c.Greska().rfind("Model podrožnice: ", 0), 0u) << c.Greska();
}

}  // namespace
