// Status line, span summary and utilisation label texts.
#include "core/summary.h"

#include <gtest/gtest.h>

using namespace fidu::core;

namespace {

// Runs the default roof under a snow load that brings its largest utilisation into (lo, hi]:
// bisection on s_k between the default load and a load the roof cannot carry.
bool RunWithUtilisation(TFiduProracun& c, double lo, double hi) {
    TFiduUlaz u;
    ZadaniUlaz(u);
    double a = u.sk, b = 20.0;
    for (int i = 0; i < 80; ++i) {
        u.sk = (a + b) / 2;
        if (!c.Run(u)) return false;
        const double eta = c.MaxUtilisation();
        if (eta > lo && eta <= hi) return true;
        (eta <= lo ? a : b) = u.sk;
    }
    return false;
}

}  // namespace

TEST(Summary, StatusLine) {
    TFiduProracun c;
    ASSERT_TRUE(RunWithUtilisation(c, 0.996, 1.0));
    EXPECT_EQ(StatusNakonProracuna(c, true),
              "Proračun završen. Najveća iskoristivost 1,00 - svi dokazi zadovoljeni.");
    ASSERT_TRUE(RunWithUtilisation(c, 1.0, 1.004));  // rounds to 1,00 but fails
    EXPECT_EQ(StatusNakonProracuna(c, true),
              "Proračun završen. Najveća iskoristivost 1,00 - NEKI DOKAZI NISU ZADOVOLJENI.");
    TFiduUlaz u;
    ZadaniUlaz(u);
    u.Rog.h = 0;
    EXPECT_FALSE(c.Run(u));
    EXPECT_EQ(StatusNakonProracuna(c, false), "Greška: Neispravne dimenzije roga.");
}

TEST(Summary, SpanSummaryOfDefaultAndCoupleRoof) {
    TFiduUlaz u;
    ZadaniUlaz(u);
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u));
    // e = 100*13.2/17 = 77.6 cm; 3.4324/0.77647 = 4.42
    EXPECT_EQ(SazetakRaspona(c),
              "L = VŠ - dz = 12,00 m;   e = 77,6 cm;   stupova po podrožnici: 3;   najveći raspon "
              "podrožnice 3,43 m (4,4 e)");
    u.Tip = TVrstaKrovista::Rozenicko;
    ASSERT_TRUE(c.Run(u));
    EXPECT_EQ(SazetakRaspona(c), "L = VŠ - dz = 12,00 m;   e = 77,6 cm");
}

TEST(Summary, UtilisationLabels) {
    EXPECT_EQ(RazredIskoristivosti(0.9), 0);
    EXPECT_EQ(RazredIskoristivosti(0.95), 1);
    EXPECT_EQ(RazredIskoristivosti(1.0), 1);
    EXPECT_EQ(RazredIskoristivosti(1.2), 2);
    EXPECT_EQ(TekstIskoristivosti(0.9), "90 %");
    EXPECT_EQ(TekstIskoristivosti(1.2), "120 %");
    EXPECT_EQ(PorukaPrijedloga(true, 12),
              "Presjeci predloženi prema iskustvenoj tablici (raspon 12,00 m). Provjerite "
              "proračunom.");
}
