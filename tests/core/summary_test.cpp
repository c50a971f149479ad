// Status line, span summary and utilisation label texts.
#include "core/summary.h"

#include <gtest/gtest.h>

using namespace fidu::core;

TEST(Summary, StatusLine) {
    TFiduProracun c;
    c.AddDokaz("Rog", "x", 1.0);
    EXPECT_EQ(StatusNakonProracuna(c, true),
              "Proračun završen. Najveća iskoristivost 1,00 - svi dokazi zadovoljeni.");
    c.AddDokaz("Rog", "y", 1.001);  // rounds to 1,00 but fails
    EXPECT_EQ(StatusNakonProracuna(c, true),
              "Proračun završen. Najveća iskoristivost 1,00 - NEKI DOKAZI NISU ZADOVOLJENI.");
    c.Greska = "Neispravne dimenzije roga.";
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
    u.Tip = 0;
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
