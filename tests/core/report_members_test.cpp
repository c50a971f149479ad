// Chapters 6 and 12 to 14: what each roof type gets, the timber bill and the conclusion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "test_roofs.h"

using namespace fidu::core;
using fidu::core::test::DefaultRoof;
using fidu::report::rkCheck;
using fidu::report::rkSection;
using fidu::report::rkTable;
using fidu::report::TFigureModel;
using fidu::report::TRepItem;

namespace {

bool Has(const TFiduProracun& c, const std::string& part) {
    const auto& items = c.Izvjestaj().Items;
    return std::any_of(items.begin(), items.end(),
                       [&](const TRepItem& i) { return i.Text.find(part) != std::string::npos; });
}

const TStavkaIskaza* Bill(const TFiduProracun& c, const std::string& name) {
    for (const auto& s : c.Iskaz())
        if (s.Name == name) return &s;
    return nullptr;
}

}  // namespace

TEST(RafterChapter, CoupleRoofWithoutTieEndsAfterDeflection) {
    TFiduProracun c;
    ASSERT_TRUE(c.Run(DefaultRoof(TVrstaKrovista::Rozenicko))) << c.Greska();
    EXPECT_TRUE(Has(c, "Djelovanje|Naz.L R_{x}|Naz.L R_{y}|Naz.D R_{x}|Naz.D R_{y}"));
    EXPECT_TRUE(Has(c, "6.4 Dokaz uporabljivosti roga (GSU)"));
    EXPECT_FALSE(Has(c, "6.5 "));
    const TRezultatiRoga& rr = *c.Stanje().RezultatiRoga;
    EXPECT_FALSE(rr.Klijesta);
    // three-hinged frame: supports at the wall plates, the ridge counts as a support of the line
    EXPECT_NEAR(rr.Rog.Lef, 6.0 / c.Geometrija().CosA, 1e-9);
    // the force figures and the strength check name the same combination
    const TKomb& komb = c.Kombinacije().GSN[rr.Rog.Komb];
    const std::string label = komb.Oznaka;
    EXPECT_TRUE(Has(c, "6.2 Unutarnje sile - mjerodavna kombinacija " + label));
    EXPECT_TRUE(Has(c, "Mjerodavna kombinacija za savijanje s uzdužnom silom: " + label + " = "));
    EXPECT_EQ(rr.Prikaz.Opis, label + " = " + komb.Opis);
    const fidu::fem::TFModel* m = nullptr;
    TDblArr f;
    std::string caption;
    ASSERT_TRUE(c.ModelResult(TFigureModel::RafterPair, m, f, caption));
    EXPECT_EQ(m, &c.Rog()->Model);
    EXPECT_EQ(f, FaktoriRoga(komb.Fakt, *c.Rog(), rr.Rog.Variant));
    EXPECT_EQ(caption, rr.Prikaz.Opis);
    // no purlin model in a couple roof; the roof drawings have no frame
    EXPECT_FALSE(c.ModelResult(TFigureModel::Purlin, m, f, caption));
    EXPECT_FALSE(c.ModelResult(TFigureModel::Roof, m, f, caption));
}

TEST(RafterChapter, TieAndCollarSections) {
    TFiduUlaz u = DefaultRoof(TVrstaKrovista::Rozenicko);
    u.KlijRel = 0.5;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    EXPECT_TRUE(Has(c, "6.5 Kliješta roženičkog krovišta"));
    const std::optional<TClanRez>& klij = c.Stanje().RezultatiRoga->Klijesta;
    ASSERT_TRUE(klij);
    ASSERT_TRUE(klij->Valid);
    EXPECT_EQ(klij->Pieces, 2);
    EXPECT_NEAR(klij->Lef, 6.0, 1e-12);  // system length L - 2*0.5*L/2
    EXPECT_TRUE(klij->WeakAxis);

    ASSERT_TRUE(c.Run(DefaultRoof(TVrstaKrovista::Pajantno))) << c.Greska();
    EXPECT_TRUE(Has(c, "6.5 Pajanta"));
    EXPECT_TRUE(Has(c, "Pajanta je zglobno spojena s rogovima na sistemskoj duljini l = 4,80 m"));
    EXPECT_FALSE(c.Stanje().RezultatiRoga->Klijesta);  // a stale tie result does not survive
    ASSERT_TRUE(c.Stanje().RezultatiRoga->Pajanta);
    EXPECT_TRUE(c.Stanje().RezultatiRoga->Pajanta->Valid);
}

TEST(RafterChapter, RidgePurlinReactionColumns) {
    TFiduUlaz u = DefaultRoof(TVrstaKrovista::Stolica);
    u.BrojPod = 1;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    EXPECT_TRUE(
        Has(c, "Djelovanje|Naz.L R_{x}|Naz.L R_{y}|Slj. R_{x}|Slj. R_{y}|Naz.D R_{x}|Naz.D R_{y}"));
    EXPECT_TRUE(Has(c, "12.2 Oslanjanje roga na sljemenu podrožnicu"));
    EXPECT_NEAR(c.Stanje().RezultatiRoga->Rog.Lef, 6.0 / c.Geometrija().CosA, 1e-9);
}

TEST(ClosingChapters, BillOfACoupleRoofWithTies) {
    TFiduUlaz u = DefaultRoof(TVrstaKrovista::Rozenicko);
    u.KlijRel = 0.5;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    const int N = c.Geometrija().BrRogova;  // 18
    struct Row {
        const char* name;
        int count;
    } rows[] = {{"Rogovi", 2 * N},
                {"Nazidnice", 2},
                {"Sljemena greda", 1},
                {"Kliješta", N * 2},
                {"Mala kliješta", 2 * N - 2},
                {"Kose ukrute", 4}};
    const std::vector<TStavkaIskaza>& iskaz = c.Iskaz();
    ASSERT_EQ(iskaz.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(iskaz[i].Name, rows[i].name);
        EXPECT_EQ(iskaz[i].Count, rows[i].count) << rows[i].name;
    }
    EXPECT_NEAR(Bill(c, "Mala kliješta")->Length, 1.2, 1e-12);
    // Rafters 10/20 cm, 36 pieces of 8.3755 m: 301.5 m and 0.02*301.52 = 6.03 m³
    EXPECT_TRUE(Has(c, "Rogovi|10|20|8,38|36|301,5|6,03"));
}

TEST(ClosingChapters, BillOfAPurlinRoofWithoutPosts) {
    TFiduUlaz u = DefaultRoof(TVrstaKrovista::Stolica);
    u.VD = 3.9;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    ASSERT_NE(Bill(c, "Stupovi"), nullptr);
    EXPECT_EQ(Bill(c, "Stupovi")->Count, 0);
    EXPECT_EQ(Bill(c, "Kladice")->Count, 0);
    EXPECT_EQ(Bill(c, "Kliješta")->Count, 0);
    EXPECT_EQ(Bill(c, "Ruke"), nullptr);
    EXPECT_EQ(Bill(c, "Sljemena greda"), nullptr);
    EXPECT_TRUE(Has(c, "Stupovi|18|18|3,19|0|0,0|0,00"));
}

TEST(ClosingChapters, RaftersOfDifferentLengths) {
    TFiduUlaz u = DefaultRoof(TVrstaKrovista::Rozenicko);
    u.StrehaD = 0.45 + 0.004 * std::cos(38 * M_PI / 180);  // 4 mm along the rafter
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    EXPECT_NE(Bill(c, "Rogovi"), nullptr);
    u.StrehaD = 0.45 + 0.0051 * std::cos(38 * M_PI / 180);  // 5.1 mm
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    EXPECT_EQ(Bill(c, "Rogovi"), nullptr);
    ASSERT_NE(Bill(c, "Rogovi lijevi"), nullptr);
    EXPECT_EQ(Bill(c, "Rogovi desni")->Count, c.Geometrija().BrRogova);
}

TEST(ClosingChapters, ConclusionListsEveryVerification) {
    TFiduProracun c;
    ASSERT_TRUE(c.Run(DefaultRoof(TVrstaKrovista::Stolica))) << c.Greska();
    const auto& items = c.Izvjestaj().Items;
    auto table = std::find_if(items.rbegin(), items.rend(),
                              [](const TRepItem& i) { return i.Kind == rkTable; });
    ASSERT_NE(table, items.rend());
    std::string expected = "Element|Dokaz|{eta}|Ocjena";
    for (const auto& d : c.Dokazi())
        expected += "\n" + d.Element + "|" + d.Check + "|" + Fmt2(d.Eta) + "|" + Verdict(d.Eta);
    EXPECT_EQ(table->Text, expected);
    EXPECT_EQ(items.back().Kind, rkCheck);
    EXPECT_EQ(items.back().Ok, 1);
    EXPECT_EQ(items.back().Text,
              "Svi provedeni dokazi graničnih stanja nosivosti i uporabljivosti su zadovoljeni.");

    // a rafter too small fails, and the conclusion says so
    TFiduUlaz u = DefaultRoof(TVrstaKrovista::Rozenicko);
    u.Rog = Presjek(0.05, 0.08);
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    EXPECT_GT(c.MaxUtilisation(), 1);
    // the interaction sum above a failed strength verdict must not claim "<= 1,0"
    const auto& it = c.Izvjestaj().Items;
    for (std::size_t i = 1; i < it.size(); ++i)
        if (it[i].Kind == rkCheck && it[i].Text.rfind("Iskoristivost {eta} = ", 0) == 0 &&
            !it[i].Ok) {
            const std::string& sum = it[i - 1].Text;
            EXPECT_EQ(sum.substr(sum.size() - 6), " > 1,0") << sum;
        }
    EXPECT_EQ(c.Izvjestaj().Items.back().Ok, 0);
    EXPECT_EQ(
        c.Izvjestaj().Items.back().Text,
        "Neki dokazi NISU zadovoljeni - potrebno je povećati presjeke ili promijeniti sustav.");
}

TEST(ClosingChapters, WallPlateUplift) {
    TFiduProracun c;
    ASSERT_TRUE(c.Run(DefaultRoof(TVrstaKrovista::Stolica))) << c.Greska();
    EXPECT_TRUE(Has(c, "Nema odizanja na nazidnici (sve vertikalne reakcije su tlačne)."));
    // the purlin lifts off its posts under wind along the ridge: the posts are in tension
    const TSidrenje& s = c.Stanje().Provjere.Sidrenje;
    ASSERT_TRUE(s.PodroznicaStup && s.StupPloca && s.PodroznicaZid);
    EXPECT_GT(s.PodroznicaStup->Ft, 0);
    EXPECT_EQ(c.Kombinacije().GSN.at(s.StupPloca->Komb).Opis, "1,00{cdot}G + 1,50{cdot}W3");
    EXPECT_TRUE(Has(c, "podrožnica - stup (vrh stupa)|" + Fmt2(s.PodroznicaStup->Ft) + "|K38 ("));
    EXPECT_FALSE(Has(c, "Ni u jednom spoju nema odizanja ni u jednoj kombinaciji."));
}

// A couple roof without ties under 1.00·G + 1.50·W3: wind along the ridge sucks on both
// slopes alike, so each wall plate carries half of the vertical load of the rafter pair,
// whatever the frame: per rafter R = g_rog·(L/2 + a)/cos α + 1.5·w·e·(L/2 + a). Halfway along
// the 13.2 m roof (s = 6.6 m > e/2 = 6.15 m) the rafter is in zone I: c_pe,10 = −0.5 at 38°
// (HRN EN 1991-1-4, Table 7.4b), c_pi = +0.2, so w = −0.7·q_p.
TEST(ClosingChapters, UpliftOfACoupleRoofByHand) {
    TFiduUlaz u = DefaultRoof(TVrstaKrovista::Rozenicko);
    u.KlijRel = 0;
    u.g = 0.3;  // a light roof
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    const TGeometrija& g = c.Geometrija();
    const double a = u.StrehaL + u.Dz / 2, pola = g.Mjere.L / 2 + a;
    const double qp = c.Djelovanja().Vjetar.Qp, e = g.RazmakRogova;
    const double gRog = u.g * e + u.Rog.b * u.Rog.h * 420 * 9.81 / 1000;
    const double R = gRog * pola / g.CosA + 1.5 * (-0.5 - 0.2) * qp * e * pola;
    ASSERT_LT(R, 0);
    const TSidrenje& s = c.Stanje().Provjere.Sidrenje;
    EXPECT_NEAR(s.Srednji.NaNazidnici.Ft, -R, 1e-9);
    EXPECT_EQ(c.Kombinacije().GSN.at(s.Srednji.NaNazidnici.Komb).Oznaka, "K38");
    EXPECT_NEAR(s.Srednji.Sidro.Ft, -R / e * u.RazmakSidra, 1e-9);
    // at the gable edge zones F and G suck harder
    EXPECT_GT(s.Rubni.NaNazidnici.Ft, s.Srednji.NaNazidnici.Ft);
    EXPECT_TRUE(Has(c, "rog - nazidnica (po rogu)|" + Fmt2(-R) + "|K38|" +
                           Fmt2(s.Rubni.NaNazidnici.Ft) + "|"));
    EXPECT_FALSE(Has(c, "Nema odizanja na nazidnici (sve vertikalne reakcije su tlačne)."));
}

// On the coast, where s_k is small (μ1·s_k = 0.8·0.25 = 0.20 kN/m² < q_k = 0.40 kN/m²), the
// imposed load of category H governs a light couple roof; without it the rafter works less.
TEST(RafterChapter, ImposedLoadGovernsACoastalCoupleRoof) {
    TFiduUlaz u = DefaultRoof(TVrstaKrovista::Rozenicko);
    u.KlijRel = 0;
    u.sk = 0.25;
    u.Alfa = 20;
    u.g = 0.5;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    const TClanRez& rog = c.Stanje().RezultatiRoga->Rog;
    EXPECT_EQ(c.Kombinacije().GSN.at(rog.Komb).Opis, "1,35{cdot}G + 1,50{cdot}H");
    const double eta = rog.Eta;
    u.qk = 0;
    u.Qk = 0;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    EXPECT_LT(c.Stanje().RezultatiRoga->Rog.Eta, eta);
}

// At 60° μ1 = 0 and the imposed load does not outweigh the permanent load on the slope: wind
// along the ridge governs the rafters of a steep purlin roof.
TEST(RafterChapter, WindAlongTheRidgeGovernsASteepPurlinRoof) {
    TFiduUlaz u = DefaultRoof(TVrstaKrovista::Stolica);
    u.Alfa = 60;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    const TClanRez& rog = c.Stanje().RezultatiRoga->Rog;
    EXPECT_NE(c.Kombinacije().GSN.at(rog.Komb).Fakt[dW3], 0.0);
    EXPECT_TRUE(Has(c, "Mjerodavna kombinacija za savijanje s uzdužnom silom: " +
                           c.Kombinacije().GSN.at(rog.Komb).Oznaka + " = "));
}

// Q_k moves along the rafter: the governing entry names where it stands, and the figures
// show Q there.
TEST(RafterChapter, PointLoadNamesItsPlace) {
    TFiduUlaz u = DefaultRoof(TVrstaKrovista::Rozenicko);
    u.KlijRel = 0;
    u.sk = 0;
    u.qk = 0;
    u.Qk = 3.0;
    u.vb0 = 10;
    TFiduProracun c;
    ASSERT_TRUE(c.Run(u)) << c.Greska();
    const TRezultatiRoga& rr = *c.Stanje().RezultatiRoga;
    const TKomb& k = c.Kombinacije().GSN.at(rr.Rog.Komb);
    ASSERT_EQ(k.Opis, "1,35{cdot}G + 1,50{cdot}Q");
    const double x = PolozajQ(*c.Rog(), rr.Rog.Variant);
    EXPECT_EQ(rr.Prikaz.Opis, k.Oznaka + " = " + k.Opis + " (Q_{k} na x = " + Fmt2(x) + " m)");
    ASSERT_EQ(rr.Prikaz.Faktori.size(),
              static_cast<std::size_t>(kPrviSlucajQ + rr.Rog.Variant + 1));
    EXPECT_EQ(rr.Prikaz.Faktori.back(), 1.5);
    // the worst place for bending lies in a span, not over a support
    EXPECT_GT(x, 0.5);
    EXPECT_LT(x, c.Geometrija().Mjere.L - 0.5);
}

TEST(ClosingChapters, BillCountsTheModelledBraces) {
    TFiduProracun c;
    ASSERT_TRUE(c.Run(DefaultRoof(TVrstaKrovista::Stolica))) << c.Greska();
    // two purlin lines of three posts, a brace to each side of a post
    ASSERT_NE(Bill(c, "Ruke"), nullptr);
    EXPECT_EQ(Bill(c, "Ruke")->Count, 2 * 6);
    EXPECT_NEAR(Bill(c, "Ruke")->Length, std::sqrt(2.0), 1e-12);
    EXPECT_EQ(Bill(c, "Stupovi")->Count, 2 * 3);
    // without modelled braces the bill has none
    const std::vector<TStavkaIskaza> bez = BuildTimberBill(c.Ulaz(), c.Geometrija(), 0);
    EXPECT_TRUE(std::none_of(bez.begin(), bez.end(),
                             [](const TStavkaIskaza& s) { return s.Name == "Ruke"; }));
    EXPECT_EQ(bez.size() + 1, c.Iskaz().size());
}
