// The figure dispatcher: sizes per rectangle, blank figures, and which routine a code reaches.
#include <gtest/gtest.h>

#include "core/calculation.h"
#include "drawing/figures.h"
#include "drawing/recording_canvas.h"
#include "figure_test_support.h"

using namespace fidu::drawing;
using fidu::drawing::test::Roof;

namespace {

// Everything drawn after the white background.
std::size_t Drawn(const TRecordingCanvas& c) {
    return c.Zapisi.size() - 1;
}

}  // namespace

TEST(FigureDispatch, SizesFromTheRectangle) {
    struct Case {
        int w, h, fontH, penW;
    } cases[] = {{1600, 1000, 21, 2},
                 {1400, 1500, 20, 2},
                 {1600, 900, 19, 2},
                 {100, 100, 10, 1},
                 {2100, 600, 12, 3}};
    for (const auto& k : cases) {
        int f = 0, p = 0;
        FigureSizes({0, 0, k.w, k.h}, f, p);
        EXPECT_EQ(f, k.fontH) << k.w << "x" << k.h;
        EXPECT_EQ(p, k.penW) << k.w << "x" << k.h;
    }
    EXPECT_EQ(FigureCode(1, 2, 0), 1200);
    EXPECT_EQ(FigureCode(2, 1, 7), 2107);
}

TEST(FigureDispatch, BlankWithoutACalculationOrForUnknownCodes) {
    TRecordingCanvas c;
    PaintFigure(c, {0, 0, 800, 500}, nullptr, 1);
    ASSERT_EQ(c.Zapisi.size(), 1u);
    EXPECT_EQ(c.Zapisi[0].Op, TZapis::Ispuna);
    EXPECT_EQ(c.Zapisi[0].Kist, Bijela);

    fidu::core::TFiduProracun never;  // no run yet: no rafter model
    PaintFigure(c, {0, 0, 800, 500}, &never, 1);
    EXPECT_EQ(c.Zapisi.size(), 2u);

    fidu::core::TFiduProracun couple;
    ASSERT_TRUE(couple.Run(Roof(0)));
    for (int code : {1650, 3000, 2000, 2200, -5}) {  // kind 6, no third model, no purlin model
        TRecordingCanvas k;
        PaintFigure(k, {0, 0, 800, 500}, &couple, code);
        EXPECT_EQ(Drawn(k), 0u) << code;
    }
}

TEST(FigureDispatch, EveryFigureOfTheReportDraws) {
    for (int tip : {0, 1, 2}) {
        fidu::core::TFiduProracun calc;
        ASSERT_TRUE(calc.Run(Roof(tip)));
        int figures = 0;
        for (const auto& it : calc.Izvjestaj.Items) {
            if (it.Kind != fidu::report::rkFigure) continue;
            ++figures;
            TRecordingCanvas c;
            PaintFigure(c, {0, 0, 1600, 900}, &calc, it.Number);
            EXPECT_EQ(c.FontH, 19);
            EXPECT_GT(Drawn(c), 10u) << it.Number;
            EXPECT_FALSE(c.Tekstovi().empty()) << it.Number;
        }
        EXPECT_EQ(figures, tip == 2 ? 16 : 11);
    }
}
