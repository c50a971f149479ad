// Writing the report from the stage records: the chapter writers compute nothing.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "core/calculation.h"
#include "core/report_chapters.h"
#include "test_roofs.h"

using namespace fidu::core;
using fidu::core::test::DefaultRoof;
using fidu::report::TRepItem;

// The chapter writers only format the stages: writing the report again from a run's stages
// gives the same document, item for item.
TEST(ReportWriter, WritingAgainFromTheStagesGivesTheSameReport) {
    for (const TVrstaKrovista tip :
         {TVrstaKrovista::Rozenicko, TVrstaKrovista::Pajantno, TVrstaKrovista::Stolica}) {
        TFiduProracun c;
        c.DatumIzvjestaja = "01.02.2026.";
        ASSERT_TRUE(c.Run(DefaultRoof(tip))) << c.Greska();
        const std::vector<TRepItem> again = WriteReport(c.Stanje(), "01.02.2026.").Items;
        const std::vector<TRepItem>& first = c.Izvjestaj().Items;
        ASSERT_EQ(again.size(), first.size()) << NazivVrsteKrovista(tip);
        for (std::size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(again[i].Kind, first[i].Kind) << i;
            EXPECT_EQ(again[i].Text, first[i].Text) << i;
            EXPECT_EQ(again[i].Number, first[i].Number) << i;
            EXPECT_EQ(again[i].Ok, first[i].Ok) << i;
        }
    }
}
