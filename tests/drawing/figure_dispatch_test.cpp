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

// A figure drawn again from its recording is the same figure: every operation in the same
// state, including the ones whose state only a previous operation set (fills in between).
TEST(FigureDispatch, ReplayDrawsTheRecordingAgain) {
    fidu::core::TFiduProracun calc;
    ASSERT_TRUE(calc.Run(Roof(TVrstaKrovista::Stolica)));
    const fidu::report::TFigureId figures[] = {
        fidu::report::PlanFigure(), fidu::report::SectionFigure(),
        ModelFigure(TFigureModel::RafterPair, TFigureKind::Loads, 4),
        ModelFigure(TFigureModel::Purlin, TFigureKind::Moments)};
    for (const auto& f : figures) {
        TRecordingCanvas first;
        PaintFigure(first, {0, 0, 1600, 900}, &calc, f);
        ASSERT_GT(Drawn(first), 10u);
        TRecordingCanvas again;
        again.SetPen(Plava, 7, StilOlovke::CrtaTocka);  // a state the figure never starts from
        again.SetBrush(Crvena, StilKista::KosaSrafura);
        again.SetFont(3, true, Crvena);
        Replay(first.Zapisi, again);
        ASSERT_EQ(again.Zapisi.size(), first.Zapisi.size());
        // A fill records its colour in place of the brush's, whose style it does not use.
        for (std::size_t i = 0; i < again.Zapisi.size(); ++i)
            if (again.Zapisi[i].Op == TZapis::Ispuna)
                again.Zapisi[i].StilKista_ = first.Zapisi[i].StilKista_;
        EXPECT_TRUE(again.Zapisi == first.Zapisi) << fidu::report::FigureCode(f);
    }
}
