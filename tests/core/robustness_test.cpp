// Odd but finite inputs: every run either succeeds with a finite report or refuses with a
// message; none crashes, hangs or prints "nan"/"inf".
#include <gtest/gtest.h>

#include "core/calculation.h"
#include "report/text_render.h"
#include "test_roofs.h"

using namespace fidu::core;

TEST(Robustness, RandomRoofsNeverCrashOrPrintNonNumbers) {
    std::mt19937_64 rng(20261216);
    TFiduProracun calc;
    int succeeded = 0;
    for (int i = 0; i < 150; ++i) {
        const TFiduUlaz u = fidu::core::test::RandomRoof(rng);
        const bool ok = calc.Run(u);
        if (!ok) {
            EXPECT_FALSE(calc.Greska().empty()) << i;
            continue;
        }
        ++succeeded;
        const std::string text = fidu::report::ReportToText(calc.Izvjestaj());
        EXPECT_EQ(text.find("nan"), std::string::npos) << i;
        EXPECT_EQ(text.find("inf"), std::string::npos) << i;
    }
    EXPECT_GT(succeeded, 10);  // the mix must exercise the calculation, not only the refusals
}
