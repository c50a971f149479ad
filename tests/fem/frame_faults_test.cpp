// Malformed models are refused by the solver with a Croatian message instead of misbehaving.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "fem/frame_model.h"
#include "frame_test_support.h"

namespace fidu::fem {
namespace {

using test::kB;
using test::kE;
using test::kH;

// Every comparison with NaN is false, so a guard written as x <= 0 would let it through; the
// modulNaN case holds the stiffness check to refusing it too.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A sound simply supported beam in two load cases; each fault case spoils it in one way.
TFModel Greda() {
    // Two cases make 0 and 1 the valid load case indices, so the fault cases use 2 as the first
    // one out of range.
    TFModel m(2);
    const int a = m.DodajCvor(0.0, 0.0);
    const int b = m.DodajCvor(4.0, 0.0);
    // Two elements add a middle node, so the beam has nodes 0 to 2 and elements 0 and 1; a member
    // added by a fault case therefore starts at element 2, the number its message quotes.
    const int clan = test::Clan(m, a, b, 2);
    m.Oslonac(a, true, true, false);
    m.Oslonac(b, false, true, false);
    // Only case 0 is loaded. Case 1 keeps an empty list, which is valid; opterecenjaBezElemenata
    // resizes it to 2 − 1 = 1 entry, neither empty nor one per element.
    m.OptGlobalno(clan, 0, 0.0, -2.0);
    return m;
}

struct Kvar {
    // Also becomes the gtest parameter name, so it must be unique and hold only ASCII letters and
    // digits.
    const char* naziv;
    // Gets the finished beam by reference just before Rijesi, so it can go through the building
    // methods or write straight into the model's arrays.
    std::function<void(TFModel&)> pokvari;
    const char* poruka;  // a part of the expected message
};

// Names the case in test listings (the default prints the struct's bytes).
void PrintTo(const Kvar& k, std::ostream* os) {
    *os << k.naziv;
}

class KvarTest : public ::testing::TestWithParam<Kvar> {};

TEST_P(KvarTest, SolverRefusesTheModelWithAMessage) {
    const Kvar& k = GetParam();
    TFModel m = Greda();
    k.pokvari(m);
    EXPECT_FALSE(m.Rijesi());
    EXPECT_FALSE(m.Rijeseno);
    // A substring search, so a case may quote only the stable part of a message and leave out,
    // say, an element number.
    EXPECT_NE(m.Poruka.find(k.poruka), std::string::npos) << m.Poruka;
    // A refused model must not expose partial results, so all three result arrays have to be
    // empty.
    EXPECT_TRUE(m.Pomaci.empty());
    EXPECT_TRUE(m.Reakcije.empty());
    EXPECT_TRUE(m.SileKraja.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kvarovi, KvarTest,
    ::testing::Values(
        Kvar{"clanNulteDuljine",
             [](TFModel& m) { m.DodajClan(1, 1, "stup", 4, 3, false, false, kB, kH, kE); },
             "Element 2 člana \"stup\" ima duljinu nula - provjerite geometriju."},
        Kvar{"koordinataNaN", [](TFModel& m) { m.Cvorovi[1].Y = kNaN; },
             "Čvor 1 nema konačne koordinate - provjerite geometriju."},
        Kvar{"clanDoBeskonacnogCvora",
             [](TFModel& m) {
                 const int c = m.DodajCvor(kInf, 0.0);
                 test::Clan(m, 1, c, 2);
             },
             "nema konačne koordinate"},
        Kvar{"nepostojeciCvorClana", [](TFModel& m) { EXPECT_EQ(test::Clan(m, 0, 9, 2), -1); },
             "Član \"greda\" spaja čvor koji ne postoji - provjerite model."},
        Kvar{"nepostojeciCvorOslonca", [](TFModel& m) { m.Oslonac(3, true, true, true); },
             "Oslonac je zadan u čvoru koji ne postoji - provjerite model."},
        Kvar{"nepostojeciClanOpterecenja", [](TFModel& m) { m.OptGlobalno(1, 0, 0.0, 1.0); },
             "Opterećenje je zadano na članu ili u slučaju koji ne postoji"},
        Kvar{"nepostojeciSlucajOpterecenja", [](TFModel& m) { m.OptLokalno(0, 2, 0.0, 1.0); },
             "Opterećenje je zadano na članu ili u slučaju koji ne postoji"},
        Kvar{"nultiModul",
             [](TFModel& m) { m.DodajClan(0, 1, "ruka", 5, 2, true, true, kB, kH, 0.0); },
             "Element 2 člana \"ruka\" nema pozitivnu krutost - provjerite presjek i modul "
             "elastičnosti."},
        Kvar{"negativnaSirina",
             [](TFModel& m) { m.DodajClan(0, 1, "ruka", 5, 2, true, true, -kB, kH, kE); },
             "nema pozitivnu krutost"},
        Kvar{"modulNaN",
             [](TFModel& m) { m.DodajClan(0, 1, "ruka", 5, 2, true, true, kB, kH, kNaN); },
             "nema pozitivnu krutost"},
        Kvar{"opterecenjeNaN", [](TFModel& m) { m.OptLokalno(0, 1, kNaN, 0.0); },
             "Opterećenje u slučaju 1 nije konačan broj - provjerite opterećenja."},
        Kvar{"silaUNepostojecemCvoru",
             [](TFModel& m) {
                 // Pushed straight into the array, past any building method, so only Rijesi can
                 // notice that node 7 is beyond the last index, 2.
                 m.SileCvorova.push_back(TSilaCvora{7, 0, 1.0, 0.0, 0.0});
             },
             "Sila u čvoru nije ispravno zadana - provjerite sile u čvorovima."},
        Kvar{"silaUNepostojecemSlucaju",
             [](TFModel& m) {
                 // The node is valid here; only load case 2 is out of range.
                 m.SileCvorova.push_back(TSilaCvora{1, 2, 1.0, 0.0, 0.0});
             },
             "Sila u čvoru nije ispravno zadana"},
        Kvar{"beskonacnaSila",
             [](TFModel& m) {
                 // Both indices are valid, so the refusal must come from the infinite force
                 // component.
                 m.SileCvorova.push_back(TSilaCvora{1, 0, 0.0, -kInf, 0.0});
             },
             "Sila u čvoru nije ispravno zadana"},
        Kvar{"pokvarenIndeksElementa", [](TFModel& m) { m.Elementi[1].J = 42; },
             "Element 1 člana \"greda\" spaja čvor koji ne postoji - provjerite model."},
        Kvar{"opterecenjaBezElemenata", [](TFModel& m) { m.Opterecenja[1].resize(m.Elementi.size() - 1); },
             "Opterećenja ne odgovaraju broju elemenata modela - provjerite model."},
        Kvar{"previseElemenataClana",
             [](TFModel& m) { EXPECT_EQ(test::Clan(m, 0, 1, 1000000000), -1); },
             "Član \"greda\" ima previše elemenata - provjerite model."},
        // 1001 free nodes are 3003 unknowns: refused before any matrix is allocated
        Kvar{"previseNepoznanica",
             [](TFModel& m) {
                 // These nodes are joined to nothing and unrestrained, so each brings three
                 // unknowns on top of the beam's 9 − 3 = 6.
                 for (int i = 0; i < 1001; ++i) m.DodajCvor(10.0 + i, 5.0);
             },
             "Model ima previše nepoznanica (više od 3000) - provjerite model."}),
    [](const auto& info) { return std::string(info.param.naziv); });

TEST(FrameFaults, NegativeLoadCaseCountGivesAnEmptyModelThatIsRefused) {
    // The negative count is stored as 0 rather than used as an array size; the refusal comes
    // later, from Rijesi.
    TFModel m(-3);
    EXPECT_EQ(m.BrSlucajeva, 0);
    EXPECT_TRUE(m.Opterecenja.empty());
    EXPECT_FALSE(m.Rijesi());
    EXPECT_EQ(m.Poruka, "Broj slučajeva opterećenja modela nije ispravan - provjerite model.");
}

TEST(FrameFaults, ModelWithoutFreedomsSolvesTrivially) {
    // every freedom restrained: no equations, zero displacements, the load goes to the supports
    TFModel m(1);
    const int a = m.DodajCvor(0.0, 0.0);
    const int b = m.DodajCvor(2.0, 0.0);
    // One element means no middle node, whose three free displacements would otherwise give
    // equations to solve.
    const int clan = test::Clan(m, a, b, 1);
    m.Oslonac(a, true, true, true);
    m.Oslonac(b, true, true, true);
    m.OptGlobalno(clan, 0, 0.0, -3.0);
    ASSERT_TRUE(m.Rijesi()) << m.Poruka;
    // fixed-fixed: R = qL/2 = 3, support moments ±qL²/12 = ±1
    EXPECT_NEAR(test::Reakcija(m, 0, a, 1), 3.0, 1e-12);
    // Support moments are positive anticlockwise, so the two ends have opposite signs.
    EXPECT_NEAR(test::Reakcija(m, 0, a, 2), 1.0, 1e-12);
    EXPECT_NEAR(test::Reakcija(m, 0, b, 2), -1.0, 1e-12);
}

TEST(FrameFaults, FailedSolutionClearsAnEarlierOne) {
    TFModel m = Greda();
    ASSERT_TRUE(m.Rijesi());
    // Written directly into the node after a good solution, so the stale results must be dropped
    // by the next Rijesi itself.
    m.Cvorovi[0].X = kNaN;
    EXPECT_FALSE(m.Rijesi());
    EXPECT_FALSE(m.Rijeseno);
    EXPECT_TRUE(m.Pomaci.empty());
    // Restoring the coordinate must be enough to solve again: a refusal leaves no lasting fault,
    // and the old message is cleared.
    m.Cvorovi[0].X = 0.0;
    EXPECT_TRUE(m.Rijesi());
    EXPECT_TRUE(m.Poruka.empty());
}

}  // namespace
}  // namespace fidu::fem
