// The empirical section table: row choice by layout and span, and what it overwrites.
#include "core/section_suggestion.h"

#include <gtest/gtest.h>

using namespace fidu::core;

namespace {

TFiduUlaz Roof(int tip, int brojPod, double span) {
    TFiduUlaz u;
    ZadaniUlaz(u);
    u.Tip = tip;
    u.BrojPod = brojPod;
    u.VS = span + u.Dz;
    return u;
}

}  // namespace

TEST(SectionSuggestion, RowChoice) {
    struct Case {
        int tip, brojPod;
        double span;
        int row;
        bool inside;
    } cases[] = {
        {0, 2, 5.50, 0, true},  // shared limit 550 belongs to the first row
        {0, 2, 5.51, 1, true},  {0, 2, 9.00, 3, false},  // outside: largest-span row
        {2, 1, 8.70, 10, true}, {2, 2, 12.00, 16, true}, {1, 2, 10.20, 7, true},
        {1, 2, 1.0, 4, true},   {2, 3, 12.00, 16, true},  // 3 purlins count as two
    };
    for (const auto& c : cases) {
        TFiduUlaz u = Roof(c.tip, c.brojPod, c.span);
        EXPECT_EQ(RedakPrijedloga(u), c.row) << c.tip << " " << c.span;
        EXPECT_EQ(PredloziPresjeke(u), c.inside) << c.tip << " " << c.span;
    }
}

TEST(SectionSuggestion, SinglePurlinKeepsTheRidgeBeam) {
    TFiduUlaz u = Roof(2, 1, 8.70);
    u.SljGreda = Presjek(0.11, 0.13);
    ASSERT_TRUE(PredloziPresjeke(u));
    EXPECT_DOUBLE_EQ(u.Pod.b, 0.16);
    EXPECT_DOUBLE_EQ(u.Pod.h, 0.18);
    EXPECT_DOUBLE_EQ(u.Rog.h, 0.18);
    EXPECT_DOUBLE_EQ(u.SljGreda.b, 0.11);
    EXPECT_DOUBLE_EQ(u.SljGreda.h, 0.13);
}

TEST(SectionSuggestion, CollarRoofKeepsPurlinPostTieBraceSill) {
    TFiduUlaz u = Roof(1, 2, 9.0);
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
    TFiduUlaz u = Roof(2, 2, 12.0);
    u.Tip = -1;  // not couple, not collar: taken as a purlin roof by the layout rule
    EXPECT_EQ(RedakPrijedloga(u), 16);
}
