// Reactions table and the bearing check (compression perpendicular to the grain).
#include <gtest/gtest.h>

#include "member_checks_test_support.h"
#include "report/report.h"

namespace fidu::core::test {
namespace {

using report::rkCheck;
using report::rkFormula;
using report::rkParagraph;
using report::rkSection;
using report::rkTable;

using BearingCheck = MemberCheckTest;
using ReactionsTableTest = MemberCheckTest;

TEST_F(ReactionsTableTest, OneRowPerActionTwoColumnsPerSupport) {
    // Beam 4 m: case 0 (G) q = 2 kN/m gives R_y = qL/2 = 4 kN at both ends; case 1 (S1) pulls the
    // roller end by 10 kN, which the pin at the left holds with R_x = −10 kN.
    const fem::TFModel m = ProstaGreda(4, 2, TVrstaClana::Rog, Presjek(0.10, 0.20), 2, 10);
    // Nodes and names are matched by position: node 0 is Naz.L and node 1 is Naz.D, and each pair
    // gives an R_x and an R_y column. The unit text goes into the closing paragraph.
    WriteReactionsTable(rep, m, {0, 1}, {"Naz.L", "Naz.D"}, "kN po rogu");
    ExpectItems(rep, 0,
                {
                    {rkTable,
                     "Djelovanje|Naz.L R_{x}|Naz.L R_{y}|Naz.D R_{x}|Naz.D R_{y}\n"
                     "G|0,00|4,00|0,00|4,00\n"
                     "S1|-10,00|0,00|0,00|0,00\n"
                     "S2|0,00|0,00|0,00|0,00\n"
                     "S3|0,00|0,00|0,00|0,00\n"
                     "W1L|0,00|0,00|0,00|0,00\n"
                     "W2L|0,00|0,00|0,00|0,00\n"
                     "W1D|0,00|0,00|0,00|0,00\n"
                     "W2D|0,00|0,00|0,00|0,00"},
                    {rkParagraph,
                     "Reakcije su u kN po rogu (R_{y} pozitivno prema gore, R_{x} pozitivno "
                     "udesno)."},
                });
}

// Without supports the table keeps its first column, so every action still has a row holding just
// its name, and the closing paragraph is still written, which makes two items.
TEST_F(ReactionsTableTest, NoNodes) {
    const fem::TFModel m = ProstaGreda(4, 2, TVrstaClana::Rog, Presjek(0.10, 0.20), 2, 0);
    WriteReactionsTable(rep, m, {}, {}, "kN");
    ASSERT_EQ(rep.Items.size(), 2u);
    EXPECT_EQ(rep.Items[0].Text, "Djelovanje\nG\nS1\nS2\nS3\nW1L\nW2L\nW1D\nW2D");
}

// The two lists run in parallel, an index into the GSN combinations and its force in kN. Indices
// count from 0, so 4 means K5. The lengths go in as metres while the report prints millimetres:
// 0.14 is the contact length that gains 30 mm at each end, 0.16 the width.
TEST_F(BearingCheck, GoverningCombinationByForceOverKmod) {
    // K1 (k_mod 0,60) 10 kN, K2 (0,90) 14 kN, K5 (1,10) 16 kN: F/k_mod = 16.67, 15.56, 14.55,
    // so K1 governs with the smallest force.
    const TLezajRez r = CheckBearing(p, 0.14, 0.16, {0, 1, 4}, {10, 14, 16});
    ASSERT_TRUE(r.Valid);
    // Komb is the index in the GSN list and not the position in the list passed in; the two happen
    // to agree here, but not in the uplift case below.
    EXPECT_EQ(r.Komb, 0);
    // l_ef = 140 + 60 = 200 mm; A_ef = 200·160 = 32000 mm²;
    // f_c,90,d = 0.6·2.5/1.3 = 1.153846; σ = 10·10³/32000 = 0.3125 -> "0,313";
    // η = 0.3125/1.153846 = 0.270833
    EXPECT_DOUBLE_EQ(r.F, 10.0);
    EXPECT_NEAR(r.Lef, 0.200, 1e-12);
    EXPECT_NEAR(r.Aef, 0.032, 1e-12);
    EXPECT_NEAR(r.Sigma, 0.3125, 1e-12);
    // The utilisation comes from the unrounded stress and strength. The report prints them
    // rounded, as 0,313 and 1,154, so a reader dividing those may differ in later digits.
    EXPECT_DOUBLE_EQ(r.Eta, 0.3125 / (0.6 * 2.5 / 1.3));
    // WriteBearing adds six items: the heading, the introduction with the governing combination
    // appended to it, three formulas and the check.
    WriteBearing(rep, p, "12.1 Oslanjanje roga na nazidnicu",
                 "Rog 10/20 cm oslanja se na nazidnicu 16/14 cm.", r);
    ExpectItems(
        rep, 0,
        {
            {rkSection, "12.1 Oslanjanje roga na nazidnicu"},
            {rkParagraph,
             "Rog 10/20 cm oslanja se na nazidnicu 16/14 cm. Mjerodavna kombinacija K1 = "
             "1,35{cdot}G."},
            {rkFormula,
             "F_{c,90,d} = 10,00 kN;   l_{ef} = l + 2{cdot}30 mm = 140 + 60 = 200 mm;   A_{ef} = "
             "l_{ef}{cdot}b = 200{cdot}160 = 32000 mm^{2}"},
            {rkFormula,
             "f_{c,90,d} = k_{mod}{cdot}f_{c,90,k}/{gamma}_{M} = 0,60{cdot}2,50/1,30 = 1,154 "
             "N/mm^{2}"},
            {rkFormula,
             "{sigma}_{c,90,d} = F_{c,90,d}/A_{ef} = 10,00{cdot}10^{3}/32000 = 0,313 N/mm^{2}"},
            {rkCheck,
             "{sigma}_{c,90,d}/(k_{c,90}{cdot}f_{c,90,d}) = 0,313/(1,00{cdot}1,154) = 0,27 {le} "
             "1,0 - ZADOVOLJAVA"},
        });
}

// The signed quotients are compared, so with uplift everywhere the least negative one governs. The
// force is cut to zero only in the result; cutting it before the comparison would make both equal
// and leave the first, K1, in place of K5.
TEST_F(BearingCheck, UpliftEverywhereLoadsNothing) {
    // −3/0.60 = −5 < −1/1.10 = −0.91: K5 governs; F = 0.
    const TLezajRez r = CheckBearing(p, 0.10, 0.18, {0, 4}, {-3, -1});
    // Uplift still gives a valid result with a named combination, unlike an empty list, which
    // gives none.
    ASSERT_TRUE(r.Valid);
    EXPECT_EQ(r.Komb, 4);
    WriteBearing(rep, p, "12.2", "Uvod.", r);
    const auto& it = rep.Items;
    ASSERT_EQ(it.size(), 6u);
    EXPECT_EQ(it[1].Text, "Uvod. Mjerodavna kombinacija " + c.Kombinacije().GSN[4].Oznaka + " = " +
                              c.Kombinacije().GSN[4].Opis + ".");
    // The effective length and area do not depend on the force, so they are printed in full beside
    // the zero.
    EXPECT_EQ(it[2].Text,
              "F_{c,90,d} = 0,00 kN;   l_{ef} = l + 2{cdot}30 mm = 100 + 60 = 160 mm;   A_{ef} = "
              "l_{ef}{cdot}b = 160{cdot}180 = 28800 mm^{2}");
    // f_c,90,d = 1.1·2.5/1.3 = 2.115385
    EXPECT_EQ(it[5].Text,
              "{sigma}_{c,90,d}/(k_{c,90}{cdot}f_{c,90,d}) = 0,000/(1,00{cdot}2,115) = 0,00 {le} "
              "1,0 - ZADOVOLJAVA");
    EXPECT_EQ(it[5].Ok, 1);
    EXPECT_EQ(r.F, 0.0);
    EXPECT_EQ(r.Eta, 0.0);
}

// A later combination takes over only with a strictly greater quotient. The list is given as {2,
// 1} so that the first listed differs from the lowest numbered: keeping the lower index would
// report K2.
TEST_F(BearingCheck, EqualValuesKeepTheFirstAndOverloadFails) {
    // K3 and K2 are both short-term (k_mod 0,90): the first listed, K3, is reported.
    // F = 60 kN on 200·100 mm: σ = 60000/20000 = 3.0; f_c,90,d = 0.9·2.5/1.3 = 1.730769;
    // η = 1.733333 -> fails.
    const TLezajRez r = CheckBearing(p, 0.14, 0.10, {2, 1}, {60, 60});
    EXPECT_EQ(r.Komb, 2);
    WriteBearing(rep, p, "h", "i", r);
    const auto& it = rep.Items;
    ASSERT_EQ(it.size(), 6u);
    EXPECT_EQ(it[1].Text, "i Mjerodavna kombinacija " + c.Kombinacije().GSN[2].Oznaka + " = " +
                              c.Kombinacije().GSN[2].Opis + ".");
    EXPECT_EQ(it[5].Text,
              "{sigma}_{c,90,d}/(k_{c,90}{cdot}f_{c,90,d}) = 3,000/(1,00{cdot}1,731) = 1,73 > 1,0 "
              "- NE ZADOVOLJAVA");
    // Ok carries the same verdict as the text, 0 for a failed check and 1 for a passed one.
    EXPECT_EQ(it[5].Ok, 0);
    EXPECT_NEAR(r.Eta, 1.733333, 1e-6);
}

// With no usable force the result stays invalid. The second call uses the indices just outside
// both ends of the list, -1 and size(), so a bounds test wrong by one would show here.
TEST_F(BearingCheck, NoForceWritesNothing) {
    const TLezajRez none = CheckBearing(p, 0.14, 0.10, {}, {});
    EXPECT_FALSE(none.Valid);
    // combinations outside the list are passed over
    const TLezajRez outside = CheckBearing(
        p, 0.14, 0.10, {-1, static_cast<int>(c.Kombinacije().GSN.size())}, {5, 5});
    EXPECT_FALSE(outside.Valid);
    // An invalid result leaves out the heading and the introduction as well, so the report gets no
    // empty section.
    WriteBearing(rep, p, "h", "i", none);
    WriteBearing(rep, p, "h", "i", outside);
    EXPECT_TRUE(rep.Items.empty());
}

// Each bearing record of a run reaches the register under its element with its utilisation.
TEST_F(BearingCheck, RegisterCarriesTheBearingRecords) {
    const TProvjere& v = c.Stanje().Provjere;
    // The table below dereferences these records, so their presence is asserted first, and
    // Podroznica before the two that hang on it. The rafter on the wall plate and the purlin on
    // the wall are plain members and need no such test.
    ASSERT_TRUE(v.RogNaPodroznici);
    ASSERT_TRUE(v.Podroznica);
    ASSERT_TRUE(v.Podroznica->Kladica);
    ASSERT_TRUE(v.Podroznica->NaStupu);
    // The table holds references to the run's own records, so the utilisation compared below is
    // the one the run stored.
    const struct {
        const char* element;
        const TLezajRez& r;
    } cases[] = {
        {"Nazidnica - ležaj roga", v.RogNaNazidnici},
        {"Podrožnica - ležaj roga", *v.RogNaPodroznici},
        {"Podrožnica - ležaj na zidu", v.Podroznica->NaZidu},
        {"Kladica", *v.Podroznica->Kladica},
        {"Podrožnica - ležaj na stupu", *v.Podroznica->NaStupu},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.element);
        ASSERT_TRUE(k.r.Valid);
        const std::vector<TDokaz> d = DokaziElementa(c.Dokazi(), k.element);
        // Exactly one entry per bearing: none would mean the record was not registered, two that
        // it was entered twice. It also has to hold before d[0] is read.
        ASSERT_EQ(d.size(), 1u);
        ExpectDokaz(d[0], k.element, "tlak okomito na vlakanca", k.r.Eta);
    }
}

}  // namespace
}  // namespace fidu::core::test
