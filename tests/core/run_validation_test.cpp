// The run's validation rules: their order, limits and messages, and the added input guards.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/calculation.h"
#include "core/input_validation.h"
#include "report/text_render.h"
#include "test_roofs.h"

using namespace fidu::core;
using fidu::core::test::DefaultRoof;

namespace {

// One table row: change spoils or adjusts a single aspect of a default roof, and message says how
// the run must answer. The text is compared whole, so rewording a message in the validation means
// rewording it here too.
struct Case {
    const char* name;
    // A std::function rather than a function pointer, because the infinity row captures a local
    // value and a capturing lambda does not convert to a plain pointer.
    std::function<void(TFiduUlaz&)> change;
    const char* message;  // nullptr: accepted
};

}  // namespace

// Runs each row twice, once through ValidateInput alone and once through a complete run, so a rule
// that works on its own but is not reached by Run still fails the test.
TEST(RunValidation, RulesAndLimits) {
    const double inf = std::numeric_limits<double>::infinity();
    // Limits are pinned from both sides where rows come in pairs: a spacing of 1.50 passes and
    // 1.51 is refused. Fields that matter only to some roof types also come in pairs, the same bad
    // value being refused for one type and accepted for another. A new rule needs both kinds of
    // row if it depends on the type.
    const Case cases[] = {
        {"defaults", [](TFiduUlaz&) {}, nullptr},
        {"span 0.5 is not enough", [](TFiduUlaz& u) { u.VS = 0.8; },
         "Raspon i duljina krovišta moraju biti veći od 0,5 m."},
        {"length 0.5", [](TFiduUlaz& u) { u.VD = 0.5; },
         "Raspon i duljina krovišta moraju biti veći od 0,5 m."},
        {"pitch 5 accepted",
         [](TFiduUlaz& u) {
             // The end of the range belongs to it: 5 passes here while 4.9 is refused below, and
             // likewise 75 passes and 75.1 does not.
             u.Alfa = 5;
             u.Tip = TVrstaKrovista::Rozenicko;
         },
         nullptr},
        {"pitch 75 accepted", [](TFiduUlaz& u) { u.Alfa = 75; }, nullptr},
        {"pitch 4.9", [](TFiduUlaz& u) { u.Alfa = 4.9; },
         "Nagib krova mora biti između 5 i 75 stupnjeva."},
        {"pitch 75.1", [](TFiduUlaz& u) { u.Alfa = 75.1; },
         "Nagib krova mora biti između 5 i 75 stupnjeva."},
        {"spacing 1.50 accepted", [](TFiduUlaz& u) { u.e = 1.50; }, nullptr},
        {"spacing 1.51", [](TFiduUlaz& u) { u.e = 1.51; },
         "Razmak rogova mora biti između 0,30 i 1,50 m."},
        {"spacing 0.29", [](TFiduUlaz& u) { u.e = 0.29; },
         "Razmak rogova mora biti između 0,30 i 1,50 m."},
        {"rafter without depth", [](TFiduUlaz& u) { u.Rog.h = 0; }, "Neispravne dimenzije roga."},
        {"purlin too close to the wall plate", [](TFiduUlaz& u) { u.aPod = 0.30; },
         "Položaj podrožnice mora biti između nazidnice i sljemena."},
        {"purlin too close to the ridge", [](TFiduUlaz& u) { u.aPod = 5.70; },
         "Položaj podrožnice mora biti između nazidnice i sljemena."},
        {"couple roof ignores aPod",
         [](TFiduUlaz& u) {
             u.Tip = TVrstaKrovista::Rozenicko;
             // Zero would break the purlin position rule in the default roof, where even 0.30 m
             // from the wall plate is refused. It passes here because the rule applies only to a
             // roof with two purlin lines.
             u.aPod = 0;
         },
         nullptr},
        {"collar roof ignores aPod",
         [](TFiduUlaz& u) {
             u.Tip = TVrstaKrovista::Pajantno;
             u.aPod = -4;
         },
         nullptr},
        {"single purlin ignores aPod",
         [](TFiduUlaz& u) {
             // A single purlin sits at the ridge, so its position is fixed by the geometry and
             // aPod is not consulted.
             u.BrojPod = 1;
             u.aPod = 0;
         },
         nullptr},
        {"wall 4 cm", [](TFiduUlaz& u) { u.Dz = 0.04; },
         "Debljina zida mora biti između 5 i 100 cm."},
        {"eaves -0.10 becomes +0.05 from the axis", [](TFiduUlaz& u) { u.StrehaL = -0.10; },
         nullptr},
        {"eaves -0.20 becomes -0.05", [](TFiduUlaz& u) { u.StrehaL = -0.20; },
         "Prepusti ne mogu biti negativni."},
        {"gable overhang negative", [](TFiduUlaz& u) { u.ZabatS = -0.01; },
         "Prepusti ne mogu biti negativni."},
        {"first failing rule wins",
         [](TFiduUlaz& u) {
             // Three rules are broken at once: pitch 80 is above 75, spacing 2 m above 1.50 m and
             // a wall of 0 below 5 cm. Only the pitch message may come back, which fixes that rule
             // ahead of the other two.
             u.Alfa = 80;
             u.e = 2;
             u.Dz = 0;
         },
         "Nagib krova mora biti između 5 i 75 stupnjeva."},
        // guards added beyond the program's seven rules
        {"non-finite load", [inf](TFiduUlaz& u) { u.sk = inf; },
         "Neispravan (nekonačan) broj u ulaznom podatku \"sk\"."},
        {"non-finite pitch", [](TFiduUlaz& u) { u.Alfa = std::nan(""); },
         "Neispravan (nekonačan) broj u ulaznom podatku \"Alfa\"."},
        {"roof type not chosen", [](TFiduUlaz& u) { u.Tip = static_cast<TVrstaKrovista>(-1); },
         "Vrsta krovišta nije odabrana."},
        {"roof type 7", [](TFiduUlaz& u) { u.Tip = static_cast<TVrstaKrovista>(7); },
         "Vrsta krovišta nije odabrana."},
        {"purlin count not chosen", [](TFiduUlaz& u) { u.BrojPod = 0; },
         "Broj podrožnica (stolica) nije odabran."},
        {"class not chosen", [](TFiduUlaz& u) { u.Mat = -1; },
         "Razred čvrstoće drva nije odabran."},
        {"service class 0", [](TFiduUlaz& u) { u.SC = 0; }, "Klasa uporabe nije odabrana."},
        {"snow duration 5", [](TFiduUlaz& u) { u.TrajSnijega = 5; },
         "Trajanje opterećenja snijegom nije odabrano."},
        {"terrain -1", [](TFiduUlaz& u) { u.Teren = -1; }, "Kategorija terena nije odabrana."},
        {"huge house", [](TFiduUlaz& u) { u.VS = 1e6; },
         "Raspon krovišta smije biti najviše 50 m, a duljina najviše 1000 m."},
        {"huge overhang", [](TFiduUlaz& u) { u.ZabatP = 1e9; },
         "Prepusti strehe i zabata smiju biti najviše 5 m."},
        {"post without width", [](TFiduUlaz& u) { u.Stup.b = 0; }, "Neispravne dimenzije stupa."},
        {"post unused in a couple roof",
         [](TFiduUlaz& u) {
             u.Tip = TVrstaKrovista::Rozenicko;
             // The same zero width is refused in the row above, where the default purlin roof
             // stands on posts.
             u.Stup.b = 0;
         },
         nullptr},
        {"brace without depth", [](TFiduUlaz& u) { u.Ruk.h = -1; }, "Neispravne dimenzije ruke."},
        {"brace unused when no braces",
         [](TFiduUlaz& u) {
             // Ruka is the projection of the brace and Ruk its cross-section. A projection of 0
             // means no braces, so the negative depth that was refused in the previous row no
             // longer counts.
             u.Ruka = 0;
             u.Ruk.h = -1;
         },
         nullptr},
        {"tie of a double purlin roof", [](TFiduUlaz& u) { u.Klij.h = 0; },
         "Neispravne dimenzije kliješta."},
        {"tie unused by a single purlin",
         [](TFiduUlaz& u) {
             // Ties belong to the double purlin roof; with one purlin the zero depth refused just
             // above is ignored.
             u.BrojPod = 1;
             u.Klij.h = 0;
         },
         nullptr},
        {"couple roof tie",
         [](TFiduUlaz& u) {
             u.Tip = TVrstaKrovista::Rozenicko;
             // A height share above zero is what gives a couple roof its ties, and so brings their
             // section under validation.
             u.KlijRel = 0.4;
             u.Klij.b = 0;
         },
         "Neispravne dimenzije kliješta."},
        {"collar beam",
         [](TFiduUlaz& u) {
             u.Tip = TVrstaKrovista::Pajantno;
             // The collar has a section of its own, Paj, separate from the Klij section of the
             // ties.
             u.Paj.h = 0;
         },
         "Neispravne dimenzije pajante."},
        {"wall plate", [](TFiduUlaz& u) { u.Naz.b = 0; }, "Neispravne dimenzije nazidnice."},
        {"negative snow", [](TFiduUlaz& u) { u.sk = -1; },
         "Opterećenja i koeficijenti (g, s_k, C_e, C_t, v_b,0) ne mogu biti negativni."},
        {"negative knee wall", [](TFiduUlaz& u) { u.Hn = -0.1; },
         "Visina nadozida ne može biti negativna."},
        {"no anchor spacing", [](TFiduUlaz& u) { u.RazmakSidra = 0; },
         "Razmak sidara nazidnice mora biti veći od nule."},
        {"sill block without length", [](TFiduUlaz& u) { u.DuljKladice = 0; },
         "Duljina kladice mora biti veća od nule."},
        // plausible ranges: the edges pass, beyond them each input has its own message
        {"roofing 10 kN/m2 accepted", [](TFiduUlaz& u) { u.g = 10; }, nullptr},
        {"roofing 1e200", [](TFiduUlaz& u) { u.g = 1e200; },
         "Težina pokrova g mora biti između 0 i 10 kN/m²."},
        {"snow 21", [](TFiduUlaz& u) { u.sk = 21; },
         "Opterećenje snijegom s_k mora biti između 0 i 20 kN/m²."},
        {"negative imposed load", [](TFiduUlaz& u) { u.qk = -0.1; },
         "Uporabno opterećenje krova (q_k, Q_k) ne može biti negativno."},
        {"imposed load 11", [](TFiduUlaz& u) { u.qk = 11; },
         "Uporabno opterećenje krova q_k mora biti između 0 i 10 kN/m²."},
        {"point load 1e200", [](TFiduUlaz& u) { u.Qk = 1e200; },
         "Uporabna sila Q_k mora biti između 0 i 20 kN."},
        {"no imposed loads accepted", [](TFiduUlaz& u) { u.qk = u.Qk = 0; }, nullptr},
        {"altitude 6000", [](TFiduUlaz& u) { u.A = 6000; },
         "Nadmorska visina mora biti između -500 i 5000 m."},
        {"exposure 3", [](TFiduUlaz& u) { u.Ce = 3; },
         "Koeficijent izloženosti C_e mora biti između 0 i 2."},
        {"thermal 2.5", [](TFiduUlaz& u) { u.Ct = 2.5; },
         "Toplinski koeficijent C_t mora biti između 0 i 2."},
        {"wind 1e200", [](TFiduUlaz& u) { u.vb0 = 1e200; },
         "Osnovna brzina vjetra v_b,0 mora biti između 0 i 100 m/s."},
        {"knee wall 6 m", [](TFiduUlaz& u) { u.Hn = 6; },
         "Visina nadozida mora biti između 0 i 5 m."},
        {"ceiling 300 m up", [](TFiduUlaz& u) { u.Vijenac = 300; },
         "Visina stropa iznad terena mora biti između 0 i 200 m."},
        {"anchors 1 mm apart", [](TFiduUlaz& u) { u.RazmakSidra = 0.001; },
         "Razmak sidara nazidnice mora biti između 0,10 i 10 m."},
        {"purlin span limit 51 m", [](TFiduUlaz& u) { u.MaxRasponPod = 51; },
         "Najveći raspon podrožnice smije biti najviše 50 m."},
        {"brace 6 m", [](TFiduUlaz& u) { u.Ruka = 6; },
         "Projekcija ruke mora biti između 0 i 5 m."},
        {"sill block of a denormal length", [](TFiduUlaz& u) { u.DuljKladice = 4.9e-324; },
         "Duljina kladice mora biti između 0,10 i 10 m."},
        {"tie height above the ridge",
         [](TFiduUlaz& u) {
             u.Tip = TVrstaKrovista::Rozenicko;
             // The share is measured from the wall plates to the ridge, so the system length is
             // L·(1 − share). For the default 12 m span, 1.5 would give 12 − 18 = −6 m, a negative
             // length.
             u.KlijRel = 1.5;
         },
         "Visina kliješta (udio visine krovišta) smije biti najviše 1."},
        {"collar height above the ridge",
         [](TFiduUlaz& u) {
             u.Tip = TVrstaKrovista::Pajantno;
             u.PajRel = 2;
         },
         "Visina pajante (udio visine krovišta) smije biti najviše 1."},
        {"tie pieces overflowing the bill", [](TFiduUlaz& u) { u.BrKlijesta = 715827883; },
         "Broj komada kliješta u spoju mora biti između 1 i 10."},
        {"tie pieces unused by a collar roof",
         [](TFiduUlaz& u) {
             u.Tip = TVrstaKrovista::Pajantno;
             // Three times this count is 2147483649, just above the largest 32-bit int,
             // 2147483647. The default roof is refused with it, while a collar roof has no such
             // ties to count and must not be blocked by an unused field.
             u.BrKlijesta = 715827883;
         },
         nullptr},
        {"tie of 1e306 m", [](TFiduUlaz& u) { u.Klij.h = 1.79e306; },
         "Dimenzije kliješta moraju biti između 1 i 100 cm."},
        {"rafter 1e-300 m wide", [](TFiduUlaz& u) { u.Rog.b = 1e-300; },
         "Dimenzije roga moraju biti između 1 i 100 cm."},
        {"small ties 1 m deep accepted", [](TFiduUlaz& u) { u.MalaKlij.h = 1.0; }, nullptr},
        {"bracing boards 2 m", [](TFiduUlaz& u) { u.Ukruta.h = 2; },
         "Dimenzije kosih ukruta moraju biti između 1 i 100 cm."},
        {"ridge beam unused by a purlin roof", [](TFiduUlaz& u) { u.SljGreda.b = 5; }, nullptr},
        {"ridge beam of a couple roof",
         [](TFiduUlaz& u) {
             u.Tip = TVrstaKrovista::Rozenicko;
             // The beam is 5 m wide, far over the 100 cm limit, yet it is refused only here: a
             // purlin roof has no ridge beam, so the row before accepts the same value.
             u.SljGreda.b = 5;
         },
         "Dimenzije sljemene grede moraju biti između 1 i 100 cm."},
        {"sill length unused in a couple roof",
         [](TFiduUlaz& u) {
             u.Tip = TVrstaKrovista::Rozenicko;
             // Sill blocks go with the posts, and a couple roof has neither.
             u.DuljKladice = 0;
         },
         nullptr},
    };
    for (const auto& c : cases) {
        // Starting again from the defaults keeps the rows independent, so they can be reordered or
        // removed freely.
        TFiduUlaz u = DefaultRoof();
        // The change must come before OsneMjere, which derives the wall-axis dimensions from the
        // typed ones. With the default 0.30 m wall, eaves of −0.10 become −0.10 + 0.15 = 0.05 and
        // pass, while −0.20 becomes −0.05 and is refused.
        c.change(u);
        // the rules on their own, then through the run
        EXPECT_EQ(ValidateInput(u, OsneMjere(u)), c.message ? c.message : "") << c.name;
        // A new object for each row, so an empty report after a refusal cannot depend on what an
        // earlier row left behind; reuse of one object is tested separately below.
        TFiduProracun calc;
        const bool ok = calc.Run(u);
        if (c.message) {
            EXPECT_FALSE(ok) << c.name;
            // This comparison may stand only in the branch with a message, since comparing a
            // std::string with a null character pointer is undefined.
            EXPECT_EQ(calc.Greska(), c.message) << c.name;
            EXPECT_TRUE(calc.Izvjestaj().Items.empty()) << c.name;
        } else {
            EXPECT_TRUE(ok) << c.name << ": " << calc.Greska();
            EXPECT_TRUE(calc.Greska().empty()) << c.name;
            // Accepted edge values, such as zero imposed loads, could still lead to a division by
            // zero later on. Searching the rendered text catches a non-finite number wherever it
            // was printed.
            const std::string text = fidu::report::ReportToText(calc.Izvjestaj());
            EXPECT_EQ(text.find("nan"), std::string::npos) << c.name;
            EXPECT_EQ(text.find("inf"), std::string::npos) << c.name;
        }
    }
}

// Pitch and purlin position can each be within their limits and still leave too short a post, so
// this refusal depends on the two together.
TEST(RunValidation, ShortPostStopsWithItsLength) {
    TFiduUlaz u = DefaultRoof();
    // At this flat pitch 0.1 m of purlin position changes the post by only 0.018 m, enough to
    // cross the 0.30 m limit between the two runs. Both positions stay above 0.30 m, so the
    // position rule does not answer first.
    u.Alfa = 10;
    u.aPod = 0.5;  // 0.64 + 0.5 tan10° = 0.7282; post = 0.7282 - 0.24 - 0.18 = 0.31 -> accepted
    TFiduProracun calc;
    EXPECT_TRUE(calc.Run(u)) << calc.Greska();
    u.aPod = 0.4;  // 0.64 + 0.4 tan10° = 0.7105; post = 0.2905 <= 0.30
    EXPECT_FALSE(calc.Run(u));
    // The message carries the computed length, 0.2905 m, rounded to two decimals and written with
    // a decimal comma.
    EXPECT_EQ(calc.Greska(),
              "Duljina stupa je premala (0,29 m) - provjerite nagib i položaj podrožnice.");
}

// One object goes through success, refusal and success again. Results of the first run must not
// remain readable after the refusal, or they would be taken for results of the refused input.
TEST(RunValidation, FailedRunForgetsThePreviousReport) {
    TFiduProracun calc;
    TFiduUlaz u = DefaultRoof();
    ASSERT_TRUE(calc.Run(u));
    // These two checks give the later ones their meaning: without results from the first run,
    // finding nothing after the second would prove nothing.
    ASSERT_FALSE(calc.Dokazi().empty());
    ASSERT_GT(calc.MaxUtilisation(), 0.0);
    // Above the 1.50 m spacing limit, so the second run is refused by validation.
    u.e = 5;
    EXPECT_FALSE(calc.Run(u));
    EXPECT_TRUE(calc.Izvjestaj().Items.empty());
    EXPECT_TRUE(calc.Dokazi().empty());
    EXPECT_EQ(calc.MaxUtilisation(), 0.0);
    EXPECT_TRUE(calc.Iskaz().empty());
    // After a refusal the model accessors return null, so callers have to test the pointer before
    // drawing or reading a model.
    EXPECT_EQ(calc.Rog(), nullptr);
    EXPECT_EQ(calc.Podroznica(), nullptr);
    EXPECT_FALSE(calc.Stanje().RezultatiRoga);
    EXPECT_FALSE(calc.Stanje().RezultatiPodroznice);
    EXPECT_EQ(calc.Model(fidu::report::TFigureModel::RafterPair), nullptr);
    // Back within 0.30 to 1.50 m: a refusal does not block the object, and the next successful run
    // also clears the old message.
    u.e = 0.8;
    EXPECT_TRUE(calc.Run(u));
    EXPECT_TRUE(calc.Greska().empty());
}
