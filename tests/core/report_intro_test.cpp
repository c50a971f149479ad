// Title block and chapters 1 to 5: which items appear for which roof, and their texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/calculation.h"
#include "report/text_render.h"
#include "test_roofs.h"

using namespace fidu::core;
using fidu::core::test::DefaultRoof;
using fidu::report::rkChapter;
using fidu::report::rkFormula;
using fidu::report::rkParagraph;
using fidu::report::rkTable;
using fidu::report::TRepItem;

namespace {

// Fixes the date so that the title block does not change from day to day. The gtest ASSERT macros
// need a void function, so a failed run is only recorded here and the caller goes on with the
// items as they are. They are returned by value because the calculation ends with this function.
std::vector<TRepItem> Report(TFiduUlaz u) {
    TFiduProracun c;
    c.DatumIzvjestaja = "01.02.2026.";
    EXPECT_TRUE(c.Run(u)) << c.Greska();
    return c.Izvjestaj().Items;
}

// Searches each item on its own, in the raw text with its {..} markup, so a phrase that runs over
// two items is not found.
bool Has(const std::vector<TRepItem>& items, const std::string& part) {
    return std::any_of(items.begin(), items.end(),
                       [&](const TRepItem& i) { return i.Text.find(part) != std::string::npos; });
}

// Picks the first table whose header begins with "Veličina|". The result refers into the given
// vector, so the caller must keep that vector alive: pass a named one, not the temporary from
// Report.
const TRepItem& Chapter2Table(const std::vector<TRepItem>& items) {
    auto it = std::find_if(items.begin(), items.end(), [](const TRepItem& i) {
        return i.Kind == rkTable && i.Text.rfind("Veličina|", 0) == 0;
    });
    return *it;
}

}  // namespace

TEST(ReportIntro, TitleBlockWithoutOptionalLines) {
    const auto items = Report(DefaultRoof());
    ASSERT_GE(items.size(), 5u);
    EXPECT_EQ(items[0].Text, "STATIČKI PRORAČUN DRVENOG KROVIŠTA");
    EXPECT_EQ(items[1].Text, "Građevina: Obiteljska kuća");
    EXPECT_EQ(items[2].Text, "Datum: 01.02.2026.");
    EXPECT_EQ(items[3].Text, "Vrsta krovišta: Krovište na stolicu.");
    EXPECT_EQ(items[4].Kind, rkChapter);
    EXPECT_EQ(items[4].Text, "1. Tehnički opis i propisi");
}

TEST(ReportIntro, TitleBlockWithInvestorLocationDesigner) {
    TFiduUlaz u = DefaultRoof();
    u.Investitor = "Ivo";
    u.Projektant = "Ana";
    const auto items = Report(u);
    // Each filled field adds its own line between the building and the date, which moves the date
    // from index 2 to 4.
    EXPECT_EQ(items[2].Text, "Investitor: Ivo");
    EXPECT_EQ(items[3].Text, "Projektant: Ana");
    EXPECT_EQ(items[4].Text, "Datum: 01.02.2026.");
}

TEST(ReportIntro, DescriptionByRoofType) {
    TFiduUlaz couple = DefaultRoof();
    couple.Tip = TVrstaKrovista::Rozenicko;
    auto items = Report(couple);
    EXPECT_TRUE(Has(items, "Roženičko krovište sastoji se"));
    EXPECT_FALSE(Has(items, "Parovi rogova povezani su kliještima"));
    EXPECT_FALSE(Has(items, "Sistemska duljina kliješta"));
    EXPECT_FALSE(Has(items, "Broj stupova"));
    EXPECT_FALSE(Has(items, "Duljina stupa"));

    couple.KlijRel = 0.5;  // ties at 0.5*H = 0.5*4.6877 = 2.34 m above the wall plate
    items = Report(couple);
    EXPECT_TRUE(Has(items, "Parovi rogova povezani su kliještima na 2,34 m iznad nazidnice"));
    // With the joints at half height the tie spans half the roof: 12 m * (1 - 0.5) = 6.00 m.
    EXPECT_TRUE(Has(items, "Sistemska duljina kliješta|l_{k}|6,00 m"));

    TFiduUlaz collar = DefaultRoof();
    collar.Tip = TVrstaKrovista::Pajantno;  // collar at 0.6*H = 2.81 m
    items = Report(collar);
    EXPECT_TRUE(Has(items, "vodoravnom gredom na 2,81 m iznad nazidnice"));
    EXPECT_TRUE(Has(items, "Vrsta krovišta: Krovište s pajantom."));

    TFiduUlaz single = DefaultRoof();
    // The single purlin lies under the ridge, so there is no distance from the wall plate to
    // report, while the post count remains.
    single.BrojPod = 1;
    items = Report(single);
    EXPECT_TRUE(Has(items, "Krovište na jednostruku stolicu"));
    EXPECT_FALSE(Has(items, "Udaljenost podrožnice"));
    EXPECT_TRUE(Has(items, "Broj stupova po podrožnici"));
}

TEST(ReportIntro, GeometryTableOfTheDefaultRoof) {
    const auto items = Report(DefaultRoof());
    const std::string& t = Chapter2Table(items).Text;
    // Each row is looked up alone, so the order of the rows is not checked. By hand: the rafter is
    // (6 + 0.6)/cos 38° = 8.38 m long, where 0.6 is the 0.45 eaves plus 0.15 from the wall face to
    // its axis; the tie is 12 - 2*3.80 = 4.40 m.
    for (const char* row : {
             "Streha lijevo / desno (od vanjskog lica zida)|s_{L} / s_{D}|0,45 / 0,45 m",
             "Razmak rogova (stvarni)|e|0,776 m",
             "Broj rogova|n|2{times}18",
             "Duljina roga lijevo / desno|l_{rog}|8,38 / 8,38 m",
             "Udaljenost podrožnice od osi nazidnice|a|3,80 m",
             "Broj stupova po podrožnici|n_{s}|3",
             // 3.4324 / 0.77647 = 4.42
             "Najveći raspon podrožnice (dopušteno 4,00 m)|l_{p}|3,43 m = 4,4{times}e",
             "Duljina stupa|h_{s}|3,19 m",
             "Projekcija ruke (45{deg})|c|1,00 m",
             "Sistemska duljina kliješta|l_{k}|4,40 m",
             "Visina sljemena iznad terena|z|11,58 m",
         })
        EXPECT_NE(t.find(row), std::string::npos) << row;
}

TEST(ReportIntro, SnowFormulaByPitch) {
    TFiduUlaz u = DefaultRoof();
    u.Tip = TVrstaKrovista::Rozenicko;
    // The limits themselves are tested: 30° still takes the constant 0,8 and 60° already gives 0.
    // Between them, 38° gives 0.8*22/30 = 0.587.
    u.Alfa = 30;
    EXPECT_TRUE(Has(Report(u), "{mu}_{1} = 0,8 (0{deg} {le} {alpha} {le} 30{deg})"));
    u.Alfa = 60;
    EXPECT_TRUE(Has(Report(u), "{mu}_{1} = 0 ({alpha} {ge} 60{deg})"));
    u.Alfa = 38;
    EXPECT_TRUE(
        Has(Report(u), "{mu}_{1} = 0,8{cdot}(60 - {alpha})/30 = 0,8{cdot}(60 - 38,0)/30 = 0,587"));
}

TEST(ReportIntro, InternalPressureLineAndWindTable) {
    TFiduUlaz u = DefaultRoof();
    auto items = Report(u);
    auto line = std::find_if(items.begin(), items.end(), [](const TRepItem& i) {
        return i.Text.rfind("Unutarnji tlak", 0) == 0;
    });
    ASSERT_NE(line, items.end());
    EXPECT_EQ(line->Kind, rkFormula);
    // zone G: cpe- = -0.2333, w = (-0.2333 - 0.2)*0.9556 = -0.414; cpe+ = 0.70, w = 1.0*0.9556
    EXPECT_TRUE(Has(items, "G|-0,23|-0,414|0,70|0,956"));

    u.Cpi = false;
    // The assignment replaces the items and invalidates the iterator line, so the search has to be
    // repeated.
    items = Report(u);
    line = std::find_if(items.begin(), items.end(),
                        [](const TRepItem& i) { return i.Text.rfind("Unutarnji tlak", 0) == 0; });
    ASSERT_NE(line, items.end());
    EXPECT_EQ(line->Kind, rkParagraph);
    EXPECT_EQ(line->Text, "Unutarnji tlak nije uzet u obzir (c_{pi} = 0).");
    EXPECT_TRUE(Has(items, "G|-0,23|-0,223|0,70|0,669"));  // w = cpe*qp
}

TEST(ReportIntro, CombinationChapter) {
    const auto items = Report(DefaultRoof());
    EXPECT_TRUE(Has(items, "{psi}_{0,S} = 0,50;  {psi}_{0,W} = 0,60;  {psi}_{0,H} = 0"));
    // Wind leads here, so snow enters reduced by its psi0: 1.50*0.50 = 0.75. The shortest action
    // sets the duration class, hence 1,10 with wind but 0,90 in the rows with only snow or Q
    // beside G.
    EXPECT_TRUE(Has(items, "K25|1,35{cdot}G + 0,75{cdot}S1 + 1,50{cdot}W1L|trenutno|1,10"));
    EXPECT_TRUE(Has(items, "K2|1,35{cdot}G + 1,50{cdot}S1|kratkotrajno|0,90"));
    EXPECT_TRUE(Has(items, "K48|1,35{cdot}G + 1,50{cdot}Q|kratkotrajno|0,90"));
    // The P combinations are numbered as a set of their own, smaller than the K set, which runs to
    // at least K48.
    EXPECT_TRUE(Has(items, "Ukupno je razmatrano 43 kombinacija (P1 - P43)."));
}
