// The empirical section table: row choice by layout and span, and what it overwrites.
#include "core/section_suggestion.h"

#include <gtest/gtest.h>

using namespace fidu::core;

namespace {

// Starts from the default roof and replaces only type, purlin count and width, so each test
// depends on the defaults for everything else.
TFiduUlaz Roof(TVrstaKrovista tip, int brojPod, double span) {
    TFiduUlaz u;
    ZadaniUlaz(u);
    u.Tip = tip;
    u.BrojPod = brojPod;
    // The clear span is VS less Dz, so Dz is added back here: a requested 12.00 gives VS = 12.00 +
    // Dz. ZadaniUlaz must run first, since it supplies Dz.
    u.VS = span + u.Dz;
    return u;
}

}  // namespace

TEST(SectionSuggestion, RowChoice) {
    struct Case {
        TVrstaKrovista tip;
        int brojPod;
        double span;
        // Zero-based table row, expected even when the span lies outside the table: the couple
        // roof at 9.00 m gives row 3 with inside false.
        int row;
        bool inside;
    } cases[] = {
        {TVrstaKrovista::Rozenicko, 2, 5.50, 0, true},  // shared limit 550 belongs to the first row
        {TVrstaKrovista::Rozenicko, 2, 5.51, 1, true},
        {TVrstaKrovista::Rozenicko, 2, 9.00, 3, false},  // outside: largest-span row
        {TVrstaKrovista::Stolica, 1, 8.70, 10, true},
        {TVrstaKrovista::Stolica, 2, 12.00, 16, true},
        {TVrstaKrovista::Pajantno, 2, 10.20, 7, true},
        {TVrstaKrovista::Pajantno, 2, 1.0, 4, true},
        {TVrstaKrovista::Stolica, 3, 12.00, 16, true},  // 3 purlins count as two
    };
    for (const auto& c : cases) {
        // Built anew for each case because PredloziPresjeke writes sections into its argument.
        TFiduUlaz u = Roof(c.tip, c.brojPod, c.span);
        EXPECT_EQ(RedakPrijedloga(u), c.row) << NazivVrsteKrovista(c.tip) << " " << c.span;
        EXPECT_EQ(PredloziPresjeke(u), c.inside) << NazivVrsteKrovista(c.tip) << " " << c.span;
    }
}

TEST(SectionSuggestion, SinglePurlinKeepsTheRidgeBeam) {
    TFiduUlaz u = Roof(TVrstaKrovista::Stolica, 1, 8.70);
    // A size set by hand, so that any overwriting by the suggestion shows in the last two checks.
    u.SljGreda = Presjek(0.11, 0.13);
    ASSERT_TRUE(PredloziPresjeke(u));
    EXPECT_DOUBLE_EQ(u.Pod.b, 0.16);
    EXPECT_DOUBLE_EQ(u.Pod.h, 0.18);
    EXPECT_DOUBLE_EQ(u.Rog.h, 0.18);
    EXPECT_DOUBLE_EQ(u.SljGreda.b, 0.11);
    EXPECT_DOUBLE_EQ(u.SljGreda.h, 0.13);
}

TEST(SectionSuggestion, CollarRoofKeepsPurlinPostTieBraceSill) {
    TFiduUlaz u = Roof(TVrstaKrovista::Pajantno, 2, 9.0);
    // Copied before the call, which changes u in place.
    const TFiduUlaz before = u;
    PredloziPresjeke(u);
    EXPECT_DOUBLE_EQ(u.Pod.h, before.Pod.h);
    EXPECT_DOUBLE_EQ(u.Stup.h, before.Stup.h);
    EXPECT_DOUBLE_EQ(u.Klij.h, before.Klij.h);
    EXPECT_DOUBLE_EQ(u.Ruk.h, before.Ruk.h);
    EXPECT_DOUBLE_EQ(u.Klad.h, before.Klad.h);
    EXPECT_DOUBLE_EQ(u.Paj.b, 0.10);  // row 6
    EXPECT_DOUBLE_EQ(u.Naz.h, 0.16);
}

TEST(SectionSuggestion, DefaultRoofTakesLastRow) {
    TFiduUlaz u;
    ZadaniUlaz(u);
    ASSERT_TRUE(PredloziPresjeke(u));  // 12.00 m in 1130..1230
    EXPECT_DOUBLE_EQ(u.Rog.b, 0.08);
    EXPECT_DOUBLE_EQ(u.Rog.h, 0.16);
    EXPECT_DOUBLE_EQ(u.MalaKlij.b, 0.028);
}

TEST(SectionSuggestion, UnlistedRoofTypeCountsAsPurlinRoof) {
    TFiduUlaz u = Roof(TVrstaKrovista::Stolica, 2, 12.0);
    // Set after Roof, so two purlins and 12.00 m remain and the row must equal that of the
    // matching Stolica case in RowChoice, 16.
    u.Tip = static_cast<TVrstaKrovista>(-1);  // not couple, not collar: a purlin roof's layout
    EXPECT_EQ(RedakPrijedloga(u), 16);
}
