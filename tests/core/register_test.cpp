// The verification register, its queries and its order after a run; the verdict formatting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "test_roofs.h"

using namespace fidu::core;
using fidu::core::test::DefaultRoof;

TEST(Register, EmptyRegister) {
    TFiduProracun c;
    // Starts as true so that the check below proves the query itself writes false for an unknown
    // member, rather than leaving the caller's value alone.
    bool found = true;
    EXPECT_EQ(c.MaxUtilisation(), 0.0);
    EXPECT_EQ(c.MemberUtilisation("Rog", found), 0.0);
    EXPECT_FALSE(found);
}

// A member owns the entries named exactly like it and those that add a part after a dash, as in
// "Podrožnica - ležaj na stupu". A shared beginning is not enough: if it were, Podrožnica2 would
// raise the first result from 0.7 to 3.0.
TEST(Register, MemberNamesByConvention) {
    const std::vector<TDokaz> reg{
        {"Podrožnica", "savijanje", 0.4},
        {"Podrožnica - ležaj na stupu", "tlak okomito na vlakanca", 0.7},
        {"Podrožnica2", "x", 3.0},
        {"Stup", "izvijanje", -0.5},
    };
    bool found = false;
    EXPECT_DOUBLE_EQ(MemberUtilisationOf(reg, "Podrožnica", found), 0.7);
    EXPECT_TRUE(found);
    // The value is 0 both here and for the unregistered name below; found is what tells the two
    // cases apart.
    EXPECT_DOUBLE_EQ(MemberUtilisationOf(reg, "Stup", found), 0.0);  // negative never wins
    EXPECT_TRUE(found);
    EXPECT_DOUBLE_EQ(MemberUtilisationOf(reg, "podrožnica", found), 0.0);  // case-sensitive
    EXPECT_FALSE(found);
    EXPECT_DOUBLE_EQ(MaxUtilisationOf(reg), 3.0);
}

// The register of the default roof lists every verification in report order, each with the
// utilisation of the record it comes from.
TEST(Register, DefaultRoofInReportOrder) {
    TFiduProracun c;
    ASSERT_TRUE(c.Run(DefaultRoof())) << c.Greska();
    const TRezultatiRoga& rr = *c.Stanje().RezultatiRoga;
    ASSERT_TRUE(c.Stanje().RezultatiPodroznice);
    const TRezultatiPodroznice& rp = *c.Stanje().RezultatiPodroznice;
    const TProvjere& v = c.Stanje().Provjere;
    ASSERT_TRUE(rp.Stup && rp.Ruka && v.Podroznica && v.Podroznica->Kladica &&
                v.Podroznica->NaStupu && v.KlijestaVeza && v.RogNaPodroznici);
    const auto N = TGranicnoStanje::Nosivost;
    // Rows are compared by position, so adding or moving a verification in the calculation means
    // changing this table too. The utilisations are read from the same run, so the test covers the
    // order and which record feeds which entry, not the arithmetic.
    const struct {
        const char* element;
        const char* check;
        double eta;
        TGranicnoStanje stanje;
    } expected[] = {
        {"Rog", "savijanje + uzdužna sila", rr.Rog.Eta, N},
        {"Rog", "posmik", rr.Rog.EtaV, N},
        {"Rog", "progib (GSU)", rr.Progib.Eta, TGranicnoStanje::Uporabljivost},
        {"Podrožnica", "savijanje + uzdužna sila", rp.Podroznica.Eta, N},
        {"Podrožnica", "posmik", rp.Podroznica.EtaV, N},
        {"Podrožnica", "progib (GSU)", rp.Progib.Eta, TGranicnoStanje::Uporabljivost},
        {"Podrožnica - ležaj na zidu", "tlak okomito na vlakanca", v.Podroznica->NaZidu.Eta, N},
        {"Stup", "savijanje + uzdužna sila", rp.Stup->Eta, N},
        {"Stup", "posmik", rp.Stup->EtaV, N},
        {"Kladica", "tlak okomito na vlakanca", v.Podroznica->Kladica->Eta, N},
        {"Podrožnica - ležaj na stupu", "tlak okomito na vlakanca", v.Podroznica->NaStupu->Eta, N},
        {"Ruka", "savijanje + uzdužna sila", rp.Ruka->Eta, N},
        {"Ruka", "posmik", rp.Ruka->EtaV, N},
        {"Kliješta", "tlak s izvijanjem", v.KlijestaVeza->Eta, N},
        {"Nazidnica - ležaj roga", "tlak okomito na vlakanca", v.RogNaNazidnici.Eta, N},
        {"Podrožnica - ležaj roga", "tlak okomito na vlakanca", v.RogNaPodroznici->Eta, N},
        {"Nazidnica", "savijanje između sidara", v.Nazidnica.Eta, N},
    };
    const std::vector<TDokaz>& d = c.Dokazi();
    ASSERT_EQ(d.size(), std::size(expected));
    for (std::size_t i = 0; i < d.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d[i].Element, expected[i].element);
        EXPECT_EQ(d[i].Check, expected[i].check);
        EXPECT_DOUBLE_EQ(d[i].Eta, expected[i].eta);
        EXPECT_EQ(d[i].Stanje, expected[i].stanje);
        // Two zeros would pass the comparison above, so this catches a record that was registered
        // without being filled.
        EXPECT_GT(d[i].Eta, 0.0);
    }
    bool found = false;
    // Six entries count for the purlin: its three own checks and its three bearings. The rafter
    // bearing is second to last in the register, so the query has to go through the whole list.
    EXPECT_DOUBLE_EQ(
        c.MemberUtilisation("Podrožnica", found),
        std::max({rp.Podroznica.Eta, rp.Podroznica.EtaV, rp.Progib.Eta, v.Podroznica->NaZidu.Eta,
                  v.Podroznica->NaStupu->Eta, v.RogNaPodroznici->Eta}));
    EXPECT_TRUE(found);
}

// A couple roof with ties: the tie's entries follow the rafter's; no purlin, post or brace.
TEST(Register, CoupleRoofWithTies) {
    TFiduUlaz u = DefaultRoof(TVrstaKrovista::Rozenicko);
    u.KlijRel = 0.5;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    const TRezultatiRoga& rr = *c.Stanje().RezultatiRoga;
    // Here the tie is a member of the rafter model, so it has a bending and a shear result there
    // and gives two entries. In the purlin roof it gives one, from KlijestaVeza, which must stay
    // empty here.
    ASSERT_TRUE(rr.Klijesta);
    const TProvjere& v = c.Stanje().Provjere;
    const std::vector<TDokaz>& d = c.Dokazi();
    ASSERT_EQ(d.size(), 7u);
    EXPECT_EQ(d[2].Check, "progib (GSU)");
    EXPECT_EQ(d[3].Element, "Kliješta");
    EXPECT_DOUBLE_EQ(d[3].Eta, rr.Klijesta->Eta);
    EXPECT_EQ(d[4].Element, "Kliješta");
    EXPECT_DOUBLE_EQ(d[4].Eta, rr.Klijesta->EtaV);
    EXPECT_EQ(d[5].Element, "Nazidnica - ležaj roga");
    EXPECT_DOUBLE_EQ(d[5].Eta, v.RogNaNazidnici.Eta);
    EXPECT_EQ(d[6].Element, "Nazidnica");
    EXPECT_FALSE(v.Podroznica);
    EXPECT_FALSE(v.RogNaPodroznici);
    EXPECT_FALSE(v.KlijestaVeza);
}

TEST(Formatting, VerdictsAndSections) {
    EXPECT_EQ(Verdict(1.0), "ZADOVOLJAVA");
    EXPECT_EQ(CmpSign(1.0), "{le}");
    // The verdict uses the unrounded value: 1.0000001 fails although two decimals would show it as
    // 1,00.
    EXPECT_EQ(Verdict(1.0000001), "NE ZADOVOLJAVA");
    EXPECT_EQ(CmpSign(1.01), ">");
    EXPECT_EQ(FmtSection(0.16, 0.2), "16/20 cm");
    EXPECT_EQ(FmtCm(0.028), "3");
    // The double nearest to 2.675 lies slightly below it, so rounding the exact binary value would
    // give 2,67; the expected 2,68 is the decimal value rounded half up.
    EXPECT_EQ(Fmt2(2.675), "2,68");
    EXPECT_EQ(MaxOf({}), 0.0);
    EXPECT_EQ(MaxOf({-3, -1}), 0.0);
    EXPECT_EQ(MaxOf({-3, 2, 1}), 2.0);
}
