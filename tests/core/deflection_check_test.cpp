// Deflection check: spans against the chord, overhangs against the support tangent, the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/governing.h"
#include "core/purlin_model.h"
#include "core/rafter_model.h"
#include "member_checks_test_support.h"
#include "report/report.h"

namespace fidu::core::test {
namespace {

using report::rkCheck;
using report::rkFormula;
using report::rkParagraph;

using DeflectionCheck = MemberCheckTest;

// Beam 10/20 cm, E = 11000 N/mm²: EI = 11000·1000·0.1·0.2³/12 = 733.333 kNm².
constexpr double kEI = 11000.0 * 1000.0 * 0.1 * 0.008 / 12.0;

TModelKombGSU Gsu(TDblArr inst, TDblArr fin, int komb, int variant = 0) {
    return TModelKombGSU{std::move(inst), std::move(fin), komb, variant};
}

// Beam (0,0)–(4,0) in 4 elements, pinned at the left and carried at the right by a pendulum
// post 2/2 cm, 2 m long: the post shortens by R·L/EA = 4·2/4400 = 1.818 mm under q = 2 kN/m
// (case 0), so the right end of the span settles. Turned upright, the same beam (0,0)–(0,4) is
// loaded sideways and held at the top by a horizontal pendulum bar that stretches as much.
struct TGredaNaStupu {
    fem::TFModel m{8};
    TIntArr chain;
    int dir = 1;  // displacement component across the beam
    explicit TGredaNaStupu(bool upright = false) {
        const int a = m.Cvor(0, 0);
        const int b = upright ? m.Cvor(0, 4) : m.Cvor(4, 0);
        const int base = upright ? m.Cvor(-2, 4) : m.Cvor(4, -2);
        m.DodajClan(a, b, "Greda", Oznaka(TVrstaClana::Rog), 4, false, false, 0.10, 0.20, kE);
        m.DodajClan(base, b, "Stup", Oznaka(TVrstaClana::Stup), 1, false, true, 0.02, 0.02, kE);
        m.Oslonac(a, true, true, false);
        m.Oslonac(base, true, true, false);
        if (upright) {
            m.OptGlobalno(0, 0, 2, 0);
            dir = 0;
        } else {
            m.OptGlobalno(0, 0, 0, -2);
        }
        EXPECT_TRUE(m.Rijesi()) << m.Poruka;
        chain = m.CvoroviClana(0);
    }
};

TEST_F(DeflectionCheck, SpanIsMeasuredFromTheChordNotFromTheSettledSupport) {
    for (const bool upright : {false, true}) {
        SCOPED_TRACE(upright ? "upright" : "level");
        TGredaNaStupu g(upright);
        ASSERT_EQ(g.chain.size(), 5u);
        // midspan moves 5qL⁴/384EI + Δ/2 = 9.0909 + 0.9091 = 10.0 mm in absolute terms
        EXPECT_NEAR(std::abs(g.m.KombPomak(TDblArr{1}, 0, g.chain[2], g.dir)), 0.010, 1e-9);

        const TProgibRez r =
            ScanDeflection(g.m, g.chain, {true, false, false, false, true}, {Gsu({1}, {1.8}, 0)});
        ASSERT_TRUE(r.Valid);
        EXPECT_FALSE(r.Cantilever);
        EXPECT_DOUBLE_EQ(r.LSeg, 4.0);
        // w = 5·2·4⁴/(384·733.333) = 9.0909 mm; w_fin = 1.8·9.0909 = 16.3636 mm
        EXPECT_NEAR(r.WInst, 0.0090909091, 1e-9);
        EXPECT_NEAR(r.WFin, 0.0163636364, 1e-9);
        EXPECT_DOUBLE_EQ(r.WLimInst, 4.0 / 300);
        EXPECT_DOUBLE_EQ(r.WLimFin, 4.0 / 250);
        // η = max(9.0909/13.333, 16.3636/16) = 1.022727
        EXPECT_NEAR(r.Eta, 1.0227273, 1e-7);
    }
}

TEST_F(DeflectionCheck, SpanReport) {
    TGredaNaStupu g;
    const TProgibRez r =
        ScanDeflection(g.m, g.chain, {true, false, false, false, true}, {Gsu({1}, {1.8}, 0)});
    TDjelovanja d = c.Djelovanja();
    d.Kdef = 0.8;
    d.Psi0S = 0.5;
    d.Psi2S = 0.2;
    WriteDeflection(rep, p, d, r, "lijevi rog", "desni rog");
    ExpectItems(
        rep, 0,
        {
            {rkParagraph,
             "Mjerodavno polje duljine l = 4,00 m. Progibi su određeni linijskim modelom "
             "(E_{0,mean} = 11000 N/mm^{2}), okomito na os elementa, relativno u odnosu na "
             "spojnicu oslonaca."},
            {rkFormula,
             "w_{inst} = w_{inst,G} + w_{inst,Q1} + {Sigma}{psi}_{0,i}{cdot}w_{inst,Qi}"},
            {rkFormula,
             "w_{fin} = w_{inst,G}{cdot}(1 + k_{def}) + w_{inst,Q1}{cdot}(1 + "
             "{psi}_{2,1}{cdot}k_{def}) + {Sigma}w_{inst,Qi}{cdot}({psi}_{0,i} + "
             "{psi}_{2,i}{cdot}k_{def})"},
            {rkFormula,
             "k_{def} = 0,80;  {psi}_{0,S} = 0,50;  {psi}_{2,S} = 0,20;  {psi}_{0,W} = 0,60;  "
             "{psi}_{2,W} = 0,00"},
            {rkParagraph,
             "Trenutni progib - mjerodavna kombinacija P1 = 1,00{cdot}G (lijevi rog):"},
            {rkCheck, "w_{inst} = 9,1 mm {le} w_{lim} = l/300 = 13,3 mm - ZADOVOLJAVA", 1},
            {rkParagraph, "Konačni progib - mjerodavna kombinacija P1 (desni rog):"},
            {rkCheck, "w_{net,fin} = 16,4 mm > w_{lim} = l/250 = 16,0 mm - NE ZADOVOLJAVA", 0},
        });
    TRezultatiRoga rr;
    rr.Progib = r;
    const std::vector<TDokaz> rog = DokaziElementa(Registar(rr), "Rog");
    ASSERT_EQ(rog.size(), 1u);
    ExpectDokaz(rog[0], "Rog", "progib (GSU)", r.Eta);
    EXPECT_EQ(rog[0].Stanje, TGranicnoStanje::Uporabljivost);
}

TEST_F(DeflectionCheck, InstantAndFinalMayComeFromDifferentEntries) {
    TGredaNaStupu g;
    const TProgibRez r = ScanDeflection(g.m, g.chain, {true, false, false, false, true},
                                        {Gsu({1}, {1}, 0), Gsu({0.5}, {3}, 2, 1)});
    EXPECT_EQ(r.KombInst, 0);
    EXPECT_EQ(r.VariantInst, 0);
    EXPECT_EQ(r.KombFin, 2);
    EXPECT_EQ(r.VariantFin, 1);
    EXPECT_NEAR(r.WInst, 0.0090909091, 1e-9);
    EXPECT_NEAR(r.WFin, 3 * 0.0090909091, 1e-9);
}

// An inclined simply supported beam (0,0)–(3,4), l = 5 m, cos α = 0.6, pinned at the bottom and
// on a horizontal roller at the top, q = 2 kN/m of length downwards: across the axis
// q_t = 1.2 kN/m, so w = 5·1.2·5⁴/(384·EI) = 13.3168 mm perpendicular to the axis, while the top
// support moves horizontally (rigid rotation of the chord and axial shortening).
TEST_F(DeflectionCheck, InclinedSpanUsesTheNormalOfTheChord) {
    fem::TFModel m(8);
    const int a = m.Cvor(0, 0), b = m.Cvor(3, 4);
    m.DodajClan(a, b, "Rog", Oznaka(TVrstaClana::Rog), 4, false, false, 0.10, 0.20, kE);
    m.Oslonac(a, true, true, false);
    m.Oslonac(b, false, true, false);
    m.OptGlobalno(0, 0, 0, -2);
    ASSERT_TRUE(m.Rijesi()) << m.Poruka;
    const TIntArr chain = m.CvoroviClana(0);
    ASSERT_NE(m.KombPomak(TDblArr{1}, 0, b, 0), 0.0);

    const TProgibRez r =
        ScanDeflection(m, chain, {true, false, false, false, true}, {Gsu({1}, {1.8}, 0)});
    ASSERT_TRUE(r.Valid);
    EXPECT_NEAR(r.LSeg, 5.0, 1e-12);
    EXPECT_NEAR(r.WInst, 5 * 1.2 * 625 / (384 * kEI), 1e-9);
    EXPECT_NEAR(r.WFin, 1.8 * 5 * 1.2 * 625 / (384 * kEI), 1e-9);
}

// Inclined beam (cos α = 0.6, sin α = 0.8) pinned at (0,0), on a vertical support at (3,4),
// with an overhang of a = 1.5 m to (3.9,5.2) in 3 elements, loaded alone with q = 2 kN/m
// downwards: q_t = 1.2 kN/m across the axis. The support turns by about θ = M·l/3EI
// = 1.35·5/(3·733.333) = 3.07e-3 rad (M = q_t·a²/2) and slides sideways, but the overhang's own
// deflection from the tangent is q_t·a⁴/8EI = 1.2·1.5⁴/(8·733.333) = 1.0355 mm.
struct TPrepust {
    fem::TFModel m{8};
    int s = 0;
    TIntArr prepust;  // support, ..., tip
    TPrepust() {
        const int a = m.Cvor(0, 0), tip = m.Cvor(3.9, 5.2);
        s = m.Cvor(3, 4);
        m.DodajClan(a, s, "Rog", Oznaka(TVrstaClana::Rog), 4, false, false, 0.10, 0.20, kE);
        m.DodajClan(s, tip, "Rog", Oznaka(TVrstaClana::Rog), 3, false, false, 0.10, 0.20, kE);
        m.Oslonac(a, true, true, false);
        m.Oslonac(s, false, true, false);
        m.OptGlobalno(1, 0, 0, -2);
        EXPECT_TRUE(m.Rijesi()) << m.Poruka;
        prepust = m.CvoroviClana(1);
    }
};

constexpr double kKonzola = 1.2 * 1.5 * 1.5 * 1.5 * 1.5 / (8 * kEI);  // 1.0355 mm

TEST_F(DeflectionCheck, OverhangIsMeasuredFromTheSupportTangent) {
    TPrepust pr;
    ASSERT_EQ(pr.prepust.size(), 4u);
    // the support really turns (by about 3 mrad) and slides: both must not count
    EXPECT_GT(std::abs(pr.m.KombPomak(TDblArr{1}, 0, pr.s, 2)), 3e-3);
    EXPECT_GT(std::abs(pr.m.KombPomak(TDblArr{1}, 0, pr.s, 0)), 1e-5);

    TIntArr reversed = pr.prepust;
    std::reverse(reversed.begin(), reversed.end());
    const struct {
        const char* name;
        TIntArr chain;
        std::vector<bool> supported;
    } cases[] = {
        {"trailing overhang", pr.prepust, {true, false, false, false}},
        {"leading overhang", reversed, {false, false, false, true}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const TProgibRez r = ScanDeflection(pr.m, k.chain, k.supported, {Gsu({1}, {1.8}, 0)});
        ASSERT_TRUE(r.Valid);
        EXPECT_TRUE(r.Cantilever);
        EXPECT_NEAR(r.LSeg, 1.5, 1e-12);
        EXPECT_NEAR(r.WInst, kKonzola, 1e-9);
        EXPECT_NEAR(r.WFin, 1.8 * kKonzola, 1e-9);
        EXPECT_NEAR(r.WLimInst, 2 * 1.5 / 300, 1e-12);  // 10 mm
        EXPECT_NEAR(r.WLimFin, 2 * 1.5 / 250, 1e-12);   // 12 mm
        // η = max(1.0355/10, 1.8639/12) = 0.155327
        EXPECT_NEAR(r.Eta, 1.8 * kKonzola / 0.012, 1e-9);
    }
}

TEST_F(DeflectionCheck, CantileverReport) {
    TPrepust pr;
    const TProgibRez r = ScanDeflection(pr.m, pr.prepust, {true, false, false, false},
                                        {Gsu({0}, {0}, 0), Gsu({1}, {1.8}, 4)});
    WriteDeflection(rep, p, c.Djelovanja(), r, "", "");
    const auto& it = rep.Items;
    ASSERT_EQ(it.size(), 8u);
    EXPECT_EQ(it[0].Text,
              "Mjerodavno konzola (prepust) duljine l = 1,50 m. Progibi su određeni linijskim "
              "modelom (E_{0,mean} = 11000 N/mm^{2}), okomito na os elementa; za konzolu je to "
              "vlastiti progib u odnosu na tangentu u osloncu.");
    EXPECT_EQ(it[4].Text, "Trenutni progib - mjerodavna kombinacija " +
                              c.Kombinacije().GSU[4].Oznaka + " = " + c.Kombinacije().GSU[4].Opis +
                              ":");
    EXPECT_EQ(it[5].Text, "w_{inst} = 1,0 mm {le} w_{lim} = 2{cdot}l/300 = 10,0 mm - ZADOVOLJAVA");
    EXPECT_EQ(it[6].Text,
              "Konačni progib - mjerodavna kombinacija " + c.Kombinacije().GSU[4].Oznaka + ":");
    EXPECT_EQ(it[7].Text,
              "w_{net,fin} = 1,9 mm {le} w_{lim} = 2{cdot}l/250 = 12,0 mm - ZADOVOLJAVA");
}

TEST_F(DeflectionCheck, SegmentsWithoutResult) {
    fem::TFModel m(8);
    const int a = m.Cvor(0, 0), b = m.Cvor(0.04, 0), d = m.Cvor(0.05, 0);
    const TModelKombGSUArr e{Gsu({1}, {1.8}, 0)};
    // no support marked; a 4 cm span; no entries
    EXPECT_FALSE(ScanDeflection(m, {a, b, d}, {false, false, false}, e).Valid);
    EXPECT_FALSE(ScanDeflection(m, {a, b}, {true, true}, e).Valid);
    EXPECT_FALSE(ScanDeflection(m, {a, d}, {true, true}, {}).Valid);
    // exactly 5 cm is checked (unsolved model: all displacements 0)
    const TProgibRez r = ScanDeflection(m, {a, d}, {true, true}, e);
    EXPECT_TRUE(r.Valid);
    EXPECT_DOUBLE_EQ(r.LSeg, 0.05);

    TProgibRez invalid;
    WriteDeflection(rep, p, c.Djelovanja(), invalid, "", "");
    EXPECT_TRUE(rep.Items.empty());
    TRezultatiRoga rr;
    rr.Progib = invalid;
    EXPECT_TRUE(DokaziElementa(Registar(rr), "Rog").empty());
}

TEST_F(DeflectionCheck, EqualUtilisationKeepsTheEarlierSegment) {
    // Zero factors: every segment has η = 0, so the first evaluated one stays governing with
    // the first entry's combinations. Chain x = −1, 0, 4, 6 supported at 0 and 4: leading
    // overhang 1 m, span 4 m, trailing overhang 2 m.
    fem::TFModel m(8);
    const TIntArr chain{m.Cvor(-1, 0), m.Cvor(0, 0), m.Cvor(4, 0), m.Cvor(6, 0)};
    const TModelKombGSUArr e{Gsu({0}, {0}, 3, 2), Gsu({0}, {0}, 1)};
    TProgibRez r = ScanDeflection(m, chain, {false, true, true, false}, e);
    ASSERT_TRUE(r.Valid);
    EXPECT_EQ(r.Eta, 0.0);
    EXPECT_TRUE(r.Cantilever);
    EXPECT_DOUBLE_EQ(r.LSeg, 1.0);
    EXPECT_EQ(r.KombInst, 3);
    EXPECT_EQ(r.VariantInst, 2);
    EXPECT_EQ(r.KombFin, 3);
    // without the leading overhang the span comes first
    r = ScanDeflection(m, chain, {true, true, true, false}, e);
    EXPECT_FALSE(r.Cantilever);
    EXPECT_DOUBLE_EQ(r.LSeg, 1.0);
    r = ScanDeflection(m, chain, {false, false, true, false}, e);
    EXPECT_TRUE(r.Cantilever);
    EXPECT_DOUBLE_EQ(r.LSeg, 5.0);
}

// The scan as it stood before the node tables: each factor vector's displacements at every
// chain node from the model's own combination (u[vector][position], the instantaneous vector
// of entry j is 2j, its final one 2j + 1), each segment measured node by node.
using TPomaci = std::vector<std::vector<std::array<double, 3>>>;

TPomaci PomaciModela(const fem::TFModel& m, const TIntArr& chain, const TModelKombGSUArr& e) {
    TPomaci u;
    for (const TModelKombGSU& en : e)
        for (const TDblArr* f : {&en.FaktInst, &en.FaktFin}) {
            auto& v = u.emplace_back();
            for (const int c : chain) {
                const auto pomak = [&](int d) {
                    return m.KombPomak(*f, static_cast<int>(f->size()) - 1, c, d);
                };
                v.push_back({pomak(0), pomak(1), pomak(2)});
            }
        }
    return u;
}

TProgibRez ReferentniProgib(const fem::TFModel& m, const TIntArr& chain,
                            const std::vector<bool>& supported, const TModelKombGSUArr& e,
                            const TPomaci& u) {
    TProgibRez r;
    r.Valid = false;
    r.Eta = -1;
    TIntArr s;
    for (std::size_t k = 0; k < chain.size(); ++k)
        if (supported[k]) s.push_back(static_cast<int>(k));
    if (e.empty() || s.empty()) return r;
    const auto segment = [&](int a, int b, int support) {
        const fem::TCvor &A = m.Cvorovi[chain[a]], &B = m.Cvorovi[chain[b]];
        const double l = std::hypot(B.X - A.X, B.Y - A.Y);
        if (!(l >= 0.05)) return;
        const double nx = -(B.Y - A.Y) / l, ny = (B.X - A.X) / l;
        const bool konzola = support >= 0;
        const int ref = konzola ? support : a;
        const fem::TCvor& S = m.Cvorovi[chain[ref]];
        const auto najveci = [&](const std::vector<std::array<double, 3>>& v) {
            const auto& ua = v[ref];
            const std::array<double, 3> ub = konzola ? std::array<double, 3>{} : v[b];
            double wMax = 0;
            for (int k = a; k <= b; ++k) {
                const fem::TCvor& P = m.Cvorovi[chain[k]];
                double rx, ry;
                if (konzola) {
                    rx = ua[0] - ua[2] * (P.Y - S.Y);
                    ry = ua[1] + ua[2] * (P.X - S.X);
                } else {
                    const double t =
                        ((P.X - A.X) * (B.X - A.X) + (P.Y - A.Y) * (B.Y - A.Y)) / (l * l);
                    rx = (1 - t) * ua[0] + t * ub[0];
                    ry = (1 - t) * ua[1] + t * ub[1];
                }
                const double w = std::abs((v[k][0] - rx) * nx + (v[k][1] - ry) * ny);
                if (w > wMax) wMax = w;
            }
            return wMax;
        };
        double wInst = 0, wFin = 0;
        const TModelKombGSU *eInst = &e.front(), *eFin = &e.front();
        for (std::size_t j = 0; j < e.size(); ++j) {
            const double wi = najveci(u[2 * j]), wf = najveci(u[2 * j + 1]);
            if (Premasuje(wi, wInst)) {
                wInst = wi;
                eInst = &e[j];
            }
            if (Premasuje(wf, wFin)) {
                wFin = wf;
                eFin = &e[j];
            }
        }
        const double limInst = konzola ? 2 * l / 300 : l / 300;
        const double limFin = konzola ? 2 * l / 250 : l / 250;
        const double eta = std::max(wInst / limInst, wFin / limFin);
        if (!Premasuje(eta, r.Eta)) return;
        r.Valid = true;
        r.Eta = eta;
        r.LSeg = l;
        r.WInst = wInst;
        r.WFin = wFin;
        r.WLimInst = limInst;
        r.WLimFin = limFin;
        r.KombInst = eInst->Komb;
        r.VariantInst = eInst->Variant;
        r.KombFin = eFin->Komb;
        r.VariantFin = eFin->Variant;
        r.Cantilever = konzola;
    };
    const int last = static_cast<int>(chain.size()) - 1;
    if (s.front() > 0) segment(0, s.front(), s.front());
    for (std::size_t i = 0; i + 1 < s.size(); ++i) segment(s[i], s[i + 1], -1);
    if (s.back() < last) segment(s.back(), last, s.back());
    return r;
}

bool IstiBitovi(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST_F(DeflectionCheck, ScanOfTheExampleRoofsIsTheNodeByNodeScan) {
    // The rafter pair's and the purlin's chains of every roof type with their own entries,
    // supported as the run supports them and otherwise: spans and overhangs from two nodes to
    // the whole chain, so that a segment's nodes fill one table block, a few or part of one.
    for (const TVrstaKrovista tip :
         {TVrstaKrovista::Stolica, TVrstaKrovista::Rozenicko, TVrstaKrovista::Pajantno}) {
        TFiduProracun run;
        ASSERT_TRUE(run.Run(DefaultRoof(tip))) << run.Greska();
        const TKombinacije& k = run.Kombinacije();
        const TModelRoga& rog = *run.Rog();
        struct TLanac {
            std::string Naziv;
            const fem::TFModel* Model;
            TIntArr Cvorovi;
            std::vector<bool> Oslonjen;
            TModelKombGSUArr Unosi;
        };
        std::vector<TLanac> lanci;
        TLanac& r = lanci.emplace_back(TLanac{"rafter pair",
                                              &rog.Model,
                                              MemberChain(rog.Model, rog.Clanovi),
                                              {},
                                              UnosiRogaGSU(k, rog)});
        for (const int c : r.Cvorovi)
            r.Oslonjen.push_back(rog.Model.ImaOslonac(c) || c == rog.CvorSljeme);
        if (const TModelPodroznice* pm = run.Podroznica()) {
            TLanac& p =
                lanci.emplace_back(TLanac{"purlin",
                                          &pm->Model,
                                          MemberChain(pm->Model, pm->Clanovi),
                                          {},
                                          KombPodrozniceGSU(run.Geometrija(), k, rog, *pm)});
            for (const int c : p.Cvorovi) p.Oslonjen.push_back(JeOslonacPodroznice(*pm, c));
        }
        for (const TLanac& l : lanci) {
            const std::size_t n = l.Cvorovi.size();
            ASSERT_GE(n, 20u);
            const auto svaki = [n](std::size_t korak, std::size_t od) {
                std::vector<bool> s(n);
                for (std::size_t i = od; i < n; i += korak) s[i] = true;
                return s;
            };
            std::vector<bool> krajevi(n), sredina(n), uvuceno(n);
            krajevi.front() = krajevi.back() = true;
            sredina[n / 2] = true;
            uvuceno[1] = uvuceno[n - 2] = true;
            const std::pair<const char*, std::vector<bool>> oslonci[] = {
                {"the run's", l.Oslonjen},    {"ends only", krajevi},
                {"middle only", sredina},     {"next to the ends", uvuceno},
                {"every 15th", svaki(15, 0)}, {"every 16th", svaki(16, 3)},
                {"every 17th", svaki(17, 5)}};
            const TPomaci u = PomaciModela(*l.Model, l.Cvorovi, l.Unosi);
            for (const auto& [naziv, oslonjen] : oslonci) {
                SCOPED_TRACE(NazivVrsteKrovista(tip) + ", " + l.Naziv + ", supports " + naziv);
                const TProgibRez ref = ReferentniProgib(*l.Model, l.Cvorovi, oslonjen, l.Unosi, u);
                const TProgibRez r = ScanDeflection(*l.Model, l.Cvorovi, oslonjen, l.Unosi);
                ASSERT_TRUE(ref.Valid);
                EXPECT_EQ(r.Valid, ref.Valid);
                EXPECT_TRUE(IstiBitovi(r.Eta, ref.Eta)) << r.Eta << " instead of " << ref.Eta;
                EXPECT_TRUE(IstiBitovi(r.LSeg, ref.LSeg)) << r.LSeg << " instead of " << ref.LSeg;
                EXPECT_TRUE(IstiBitovi(r.WInst, ref.WInst))
                    << r.WInst << " instead of " << ref.WInst;
                EXPECT_TRUE(IstiBitovi(r.WFin, ref.WFin)) << r.WFin << " instead of " << ref.WFin;
                EXPECT_TRUE(IstiBitovi(r.WLimInst, ref.WLimInst));
                EXPECT_TRUE(IstiBitovi(r.WLimFin, ref.WLimFin));
                EXPECT_EQ(r.KombInst, ref.KombInst);
                EXPECT_EQ(r.VariantInst, ref.VariantInst);
                EXPECT_EQ(r.KombFin, ref.KombFin);
                EXPECT_EQ(r.VariantFin, ref.VariantFin);
                EXPECT_EQ(r.Cantilever, ref.Cantilever);
            }
        }
    }
}

TEST_F(DeflectionCheck, DeflectionAtItsLimitIsSatisfied) {
    TProgibRez r;
    r.Valid = true;
    r.LSeg = 3.0;
    r.WInst = r.WLimInst = 0.010;
    r.WFin = r.WLimFin = 0.012;
    r.Eta = 1.0;
    WriteDeflection(rep, p, c.Djelovanja(), r, "", "");
    const auto& it = rep.Items;
    ASSERT_EQ(it.size(), 8u);
    EXPECT_EQ(it[5].Text, "w_{inst} = 10,0 mm {le} w_{lim} = l/300 = 10,0 mm - ZADOVOLJAVA");
    EXPECT_EQ(it[5].Ok, 1);
    EXPECT_EQ(it[7].Text, "w_{net,fin} = 12,0 mm {le} w_{lim} = l/250 = 12,0 mm - ZADOVOLJAVA");
    EXPECT_EQ(it[7].Ok, 1);
}

}  // namespace
}  // namespace fidu::core::test
