// The figure dispatcher: sizes per rectangle, blank figures, and which routine a figure reaches.
#include <gtest/gtest.h>

#include "core/calculation.h"
#include "drawing/figures.h"
#include "drawing/recording_canvas.h"
#include "figure_test_support.h"
#include "report/figure_id.h"

using namespace fidu::drawing;
using fidu::drawing::test::Roof;
using fidu::drawing::test::TVrstaKrovista;
using fidu::report::ModelFigure;
using fidu::report::TFigureKind;
using fidu::report::TFigureModel;

namespace {

// Everything drawn after the white background.
std::size_t Drawn(const TRecordingCanvas& c) {
    return c.Zapisi.size() - 1;
}

}  // namespace

TEST(FigureDispatch, SizesFromTheRectangle) {
    struct Case {
        int w, h, fontH, penW;
    } cases[] = {{1600, 1000, 27, 2},
                 {1400, 1500, 25, 2},
                 {1600, 900, 25, 2},
                 {100, 100, 10, 1},
                 {2100, 600, 16, 3}};
    for (const auto& k : cases) {
        int f = 0, p = 0;
        FigureSizes({0, 0, k.w, k.h}, f, p);
        EXPECT_EQ(f, k.fontH) << k.w << "x" << k.h;
        EXPECT_EQ(p, k.penW) << k.w << "x" << k.h;
    }
}

TEST(FigureDispatch, BlankWithoutACalculationOrForAModelTheRoofLacks) {
    TRecordingCanvas c;
    PaintFigure(c, {0, 0, 800, 500}, nullptr, fidu::report::PlanFigure());
    ASSERT_EQ(c.Zapisi.size(), 1u);
    EXPECT_EQ(c.Zapisi[0].Op, TZapis::Ispuna);
    EXPECT_EQ(c.Zapisi[0].Kist, Bijela);

    fidu::core::TFiduProracun never;  // no run yet: no rafter model
    PaintFigure(c, {0, 0, 800, 500}, &never, fidu::report::PlanFigure());
    EXPECT_EQ(c.Zapisi.size(), 2u);

    fidu::core::TFiduProracun couple;
    ASSERT_TRUE(couple.Run(Roof(TVrstaKrovista::Rozenicko)));
    // A couple roof has no purlin model, and the roof drawings have no frame model.
    const fidu::report::TFigureId absent[] = {
        ModelFigure(TFigureModel::Purlin, TFigureKind::StaticSystem),
        ModelFigure(TFigureModel::Purlin, TFigureKind::Loads, 1),
        ModelFigure(TFigureModel::Purlin, TFigureKind::Moments),
        ModelFigure(TFigureModel::Purlin, TFigureKind::Reactions),
        ModelFigure(TFigureModel::Roof, TFigureKind::StaticSystem),
        ModelFigure(TFigureModel::Roof, TFigureKind::ShearForces),
    };
    for (const auto& id : absent) {
        TRecordingCanvas k;
        PaintFigure(k, {0, 0, 800, 500}, &couple, id);
        EXPECT_EQ(Drawn(k), 0u) << fidu::report::FigureCode(id);
    }
}

TEST(FigureDispatch, EveryFigureOfTheReportDraws) {
    for (TVrstaKrovista tip :
         {TVrstaKrovista::Rozenicko, TVrstaKrovista::Pajantno, TVrstaKrovista::Stolica}) {
        fidu::core::TFiduProracun calc;
        ASSERT_TRUE(calc.Run(Roof(tip)));
        int figures = 0;
        for (const auto& it : calc.Izvjestaj().Items) {
            if (it.Kind != fidu::report::rkFigure) continue;
            ++figures;
            const auto id = fidu::report::FigureFromCode(it.Number);
            ASSERT_TRUE(id) << it.Number;
            TRecordingCanvas c;
            PaintFigure(c, {0, 0, 1600, 900}, &calc, *id);
            EXPECT_EQ(c.FontH, 25);
            EXPECT_GT(Drawn(c), 10u) << it.Number;
            EXPECT_FALSE(c.Tekstovi().empty()) << it.Number;
        }
        EXPECT_EQ(figures, tip == TVrstaKrovista::Stolica ? 19 : 13);  // with the W3 and HL loads
    }
}
