// The section optimiser: agreement with a brute-force search, the target utilisation, the
// answer when no table section fits, its bounds and the rules of the section table.
#include "core/optimiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/calculation.h"
#include "test_roofs.h"

using namespace fidu::core;

namespace {

double Volume(const TFiduProracun& c) {
    double v = 0;
    for (const TStavkaIskaza& s : c.Iskaz()) v += s.B * s.H * s.Length * s.Count;
    return v;
}

// Every η of the run of u at or below the target.
bool Passes(const TFiduUlaz& u, double target, double* volume = nullptr) {
    TFiduProracun c;
    c.BezIzvjestaja = true;
    if (!c.Run(u)) return false;
    if (volume) *volume = Volume(c);
    for (const TDokaz& d : c.Dokazi())
        if (!(d.Eta <= target)) return false;
    return true;
}

// Small enough to run every combination, with sections on both sides of each optimum.
TTablicaPresjeka SmallTable() {
    TTablicaPresjeka t;
    auto set = [&t](TSkupina s, std::vector<TPresjek> v) { t[static_cast<int>(s)] = std::move(v); };
    set(TSkupina::Rog,
        {Presjek(0.08, 0.10), Presjek(0.08, 0.12), Presjek(0.10, 0.12), Presjek(0.08, 0.14),
         Presjek(0.10, 0.14), Presjek(0.08, 0.16), Presjek(0.10, 0.16), Presjek(0.08, 0.20)});
    set(TSkupina::Nazidnica,
        {Presjek(0.08, 0.06), Presjek(0.10, 0.06), Presjek(0.10, 0.08), Presjek(0.12, 0.08)});
    set(TSkupina::Klijesta, {Presjek(0.024, 0.10), Presjek(0.038, 0.10), Presjek(0.048, 0.10),
                             Presjek(0.048, 0.12), Presjek(0.048, 0.16)});
    set(TSkupina::Pajanta, {Presjek(0.06, 0.06), Presjek(0.08, 0.08), Presjek(0.08, 0.10)});
    return t;
}

// A couple or collar roof of 7,00 m span, 10 m long.
TFiduUlaz SmallRoof(TVrstaKrovista tip) {
    TFiduUlaz u = test::DefaultRoof(tip);
    u.VS = 7.3;
    u.VD = 10;
    return u;
}

struct BruteCase {
    const char* name;
    TVrstaKrovista tip;
    double klijRel;
    double sk;  // kN/m², to move the optimum around
    double target;
};

class OptimiserBruteForce : public ::testing::TestWithParam<BruteCase> {};

}  // namespace

// Every combination of the small table is run; the least passing volume must be the
// optimiser's, and the optimiser's design must be one of the passing ones.
TEST_P(OptimiserBruteForce, AgreesWithEveryCombination) {
    const BruteCase& c = GetParam();
    TFiduUlaz u = SmallRoof(c.tip);
    u.KlijRel = c.klijRel;
    u.sk = c.sk;
    const TTablicaPresjeka t = SmallTable();
    const bool tie = c.tip == TVrstaKrovista::Rozenicko && c.klijRel > 0;
    const bool collar = c.tip == TVrstaKrovista::Pajantno;
    const std::vector<TPresjek> none{Presjek(0, 0)};
    const auto& third = tie      ? t[static_cast<int>(TSkupina::Klijesta)]
                        : collar ? t[static_cast<int>(TSkupina::Pajanta)]
                                 : none;

    double best = std::numeric_limits<double>::infinity();
    for (const TPresjek& rog : t[static_cast<int>(TSkupina::Rog)])
        for (const TPresjek& naz : t[static_cast<int>(TSkupina::Nazidnica)])
            for (const TPresjek& x : third) {
                TFiduUlaz d = u;
                d.Rog = rog;
                d.Naz = naz;
                if (tie) d.Klij = x;
                if (collar) d.Paj = x;
                double v = 0;
                if (Passes(d, c.target, &v)) best = std::min(best, v);
            }
    ASSERT_TRUE(std::isfinite(best)) << "the small table must hold a passing design";

    TPostavkeOptimizacije p;
    p.CiljnaEta = c.target;
    p.Tablica = t;
    const TOptimizacija r = Optimise(u, p);
    ASSERT_TRUE(r.Uspjeh) << r.Greska;
    double v = 0;
    EXPECT_TRUE(Passes(r.Ulaz, c.target, &v));
    EXPECT_NEAR(v, best, 1e-9);
    EXPECT_NEAR(r.VolumenPoslije, best, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Roofs, OptimiserBruteForce,
    ::testing::Values(BruteCase{"couple_ties", TVrstaKrovista::Rozenicko, 0.4, 1.25, 1.0},
                      BruteCase{"couple_ties_heavy_snow", TVrstaKrovista::Rozenicko, 0.4, 2.5, 1.0},
                      BruteCase{"couple_no_ties_eta09", TVrstaKrovista::Rozenicko, 0, 1.25, 0.9},
                      BruteCase{"collar", TVrstaKrovista::Pajantno, 0, 1.25, 1.0}),
    [](const ::testing::TestParamInfo<BruteCase>& i) { return std::string(i.param.name); });

TEST(Optimiser, TargetBelowOneHoldsForEveryCheck) {
    for (TVrstaKrovista tip : {TVrstaKrovista::Rozenicko, TVrstaKrovista::Pajantno}) {
        TFiduUlaz u = SmallRoof(tip);
        u.KlijRel = 0.4;
        TPostavkeOptimizacije p;
        p.CiljnaEta = 0.9;
        const TOptimizacija r = Optimise(u, p);
        ASSERT_TRUE(r.Uspjeh) << r.Greska;
        EXPECT_LE(r.NajvecaEtaPoslije, 0.9);
        EXPECT_TRUE(Passes(r.Ulaz, 0.9));
        for (const TPromjenaSkupine& g : r.Skupine) {
            ASSERT_TRUE(g.EtaPoslije);
            EXPECT_LE(*g.EtaPoslije, 0.9) << NazivSkupine(g.Skupina);
        }
    }
}

// A roof no table section can carry gets no design but the group and the check that fail.
TEST(Optimiser, NamesTheGroupNoSectionCanCarry) {
    struct Case {
        const char* what;
        TFiduUlaz u;
        const char* group;
    };
    TFiduUlaz snow = test::DefaultRoof(TVrstaKrovista::Rozenicko);
    snow.sk = 20;  // kN/m², the most the input allows: no rafter of the table carries it
    TFiduUlaz purlin = test::DefaultRoof();
    purlin.MaxRasponPod = 20;  // the purlin spans the whole roof without a post
    for (const Case& c : {Case{"snow", snow, "Rog"}, Case{"purlin span", purlin, "Podrožnica"}}) {
        const TOptimizacija r = Optimise(c.u);
        EXPECT_FALSE(r.Uspjeh) << c.what;
        EXPECT_NE(r.Greska.find(std::string("Skupina \"") + c.group + "\""), std::string::npos)
            << c.what << ": " << r.Greska;
        EXPECT_NE(r.Greska.find("η = "), std::string::npos) << r.Greska;
    }
}

TEST(Optimiser, RefusesABadTargetOrInput) {
    const TFiduUlaz u = test::DefaultRoof(TVrstaKrovista::Rozenicko);
    for (double eta : {0.0, -0.5, 1.01, std::numeric_limits<double>::quiet_NaN()}) {
        TPostavkeOptimizacije p;
        p.CiljnaEta = eta;
        const TOptimizacija r = Optimise(u, p);
        EXPECT_FALSE(r.Uspjeh);
        EXPECT_EQ(r.Greska, "Ciljna iskoristivost mora biti veća od 0 i najviše 1,00.");
    }
    TFiduUlaz bad = u;
    bad.Alfa = 80;
    const TOptimizacija r = Optimise(bad);
    EXPECT_FALSE(r.Uspjeh);
    EXPECT_EQ(r.Greska, "Nagib krova mora biti između 5 i 75 stupnjeva.");
}

// However few runs it may use, the optimiser never hands back a design that fails.
TEST(Optimiser, ABoundOrACancelNeverGivesAFailingDesign) {
    const TFiduUlaz u = SmallRoof(TVrstaKrovista::Rozenicko);
    for (int bound : {1, 2, 3, 6, 10}) {
        TPostavkeOptimizacije p;
        p.NajviseProracuna = bound;
        const TOptimizacija r = Optimise(u, p);
        EXPECT_LE(r.BrojProracuna, bound + 1);
        if (r.Uspjeh)
            EXPECT_TRUE(Passes(r.Ulaz, 1.0)) << bound;
        else
            EXPECT_FALSE(r.Greska.empty());
    }
    TPostavkeOptimizacije p;
    int calls = 0;
    p.Napredak = [&calls](int, int) { return ++calls < 3; };
    const TOptimizacija r = Optimise(u, p);
    EXPECT_FALSE(r.Uspjeh);
    EXPECT_TRUE(r.Prekinuto);
    EXPECT_EQ(calls, 3);
}

TEST(SectionTable, EveryGroupKeepsItsRules) {
    for (int mat : {5, 10}) {  // C24 sawn, GL24h glulam
        const TTablicaPresjeka t = TablicaPresjeka(mat);
        auto list = [&t](TSkupina s) { return t[static_cast<int>(s)]; };
        for (int i = 0; i < kBrojSkupina; ++i) {
            ASSERT_FALSE(t[i].empty()) << NazivSkupine(static_cast<TSkupina>(i));
            for (std::size_t k = 1; k < t[i].size(); ++k)
                EXPECT_LE(PresjekA(t[i][k - 1]), PresjekA(t[i][k]));
        }
        for (const TPresjek& p : list(TSkupina::Rog)) EXPECT_GE(p.b, 0.08 - 1e-9);
        for (const TPresjek& p : list(TSkupina::Klijesta)) {
            EXPECT_LE(p.b, 0.08 + 1e-9);  // a board stays a board
            EXPECT_GE(p.h, 2 * p.b - 1e-9);
        }
        for (TSkupina s : {TSkupina::Stup, TSkupina::Ruka, TSkupina::Kladica})
            for (const TPresjek& p : list(s)) EXPECT_LE(std::fabs(p.h - p.b), 0.02 + 1e-9);
        for (const TPresjek& p : list(TSkupina::Nazidnica)) EXPECT_GE(p.b, p.h);  // laid flat
    }
    // Glulam depths are whole 4 cm lamellae.
    const TTablicaPresjeka glulam = TablicaPresjeka(10);
    for (const TPresjek& p : glulam[static_cast<int>(TSkupina::Podroznica)])
        EXPECT_NEAR(std::fmod(p.h * 100 + 1e-6, 4.0), 0.0, 1e-4) << p.h;

    TFiduUlaz u = test::DefaultRoof();
    u.Stup = Presjek(0.14, 0.16);
    EXPECT_FALSE(PristajeUzOstale(u, TSkupina::Podroznica, Presjek(0.12, 0.20)));
    EXPECT_TRUE(PristajeUzOstale(u, TSkupina::Podroznica, Presjek(0.14, 0.20)));
    EXPECT_TRUE(PristajeUzOstale(u, TSkupina::Kladica, Presjek(0.14, 0.12)));
    EXPECT_FALSE(PristajeUzOstale(u, TSkupina::Kladica, Presjek(0.16, 0.16)));
}
