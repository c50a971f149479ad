// Figure identities and their integer codes: the codes documents and the command line carry.
#include "report/figure_id.h"

#include <gtest/gtest.h>

using namespace fidu::report;

TEST(FigureCode, CodesOfTheFigures) {
    struct Case {
        TFigureId Id;
        int Code;
    } cases[] = {
        {PlanFigure(), 1},
        {SectionFigure(), 2},
        {ModelFigure(TFigureModel::RafterPair, TFigureKind::StaticSystem), 1000},
        {ModelFigure(TFigureModel::RafterPair, TFigureKind::Loads, 0), 1100},
        {ModelFigure(TFigureModel::RafterPair, TFigureKind::Moments), 1200},
        {ModelFigure(TFigureModel::RafterPair, TFigureKind::ShearForces), 1300},
        {ModelFigure(TFigureModel::RafterPair, TFigureKind::AxialForces), 1400},
        {ModelFigure(TFigureModel::Purlin, TFigureKind::Reactions), 2500},
        {ModelFigure(TFigureModel::Purlin, TFigureKind::Loads, 7), 2107},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(FigureCode(k.Id), k.Code);
        const auto back = FigureFromCode(k.Code);
        ASSERT_TRUE(back) << k.Code;
        EXPECT_EQ(*back, k.Id) << k.Code;
    }
}

TEST(FigureCode, EveryFigureSurvivesItsCode) {
    for (const TFigureId id : {PlanFigure(), SectionFigure()}) {
        const auto back = FigureFromCode(FigureCode(id));
        ASSERT_TRUE(back) << FigureCode(id);
        EXPECT_EQ(*back, id);
    }
    const TFigureKind kinds[] = {TFigureKind::StaticSystem, TFigureKind::Loads,
                                 TFigureKind::Moments,      TFigureKind::ShearForces,
                                 TFigureKind::AxialForces,  TFigureKind::Reactions};
    for (TFigureModel model : {TFigureModel::RafterPair, TFigureModel::Purlin})
        for (TFigureKind kind : kinds)
            for (int action = 0; action < (kind == TFigureKind::Loads ? 13 : 1); ++action) {
                const TFigureId id = ModelFigure(model, kind, action);
                const auto back = FigureFromCode(FigureCode(id));
                ASSERT_TRUE(back) << FigureCode(id);
                EXPECT_EQ(*back, id) << FigureCode(id);
            }
}

TEST(FigureCode, CodesThatNameNoFigure) {
    // No model 0 or 3, kind 6 and beyond, an action beyond Q, an action on a diagram,
    // negative codes.
    for (int code : {0, 3, 99, 999, 1001, 1007, 1113, 2113, 1201, 1501, 1600, 1650, 2650, 3000, 3100,
                     10000, -1, -5, -1000, -1200})
        EXPECT_FALSE(FigureFromCode(code)) << code;
}

// Every code the scheme accepts names exactly one figure and comes back unchanged: plan,
// section, and per model six kinds with thirteen load figures (2 + 2·(5 + 13) = 38 codes).
TEST(FigureCode, EveryAcceptedCodeComesBack) {
    int accepted = 0;
    for (int code = -2000; code <= 4000; ++code) {
        const auto id = FigureFromCode(code);
        if (!id) continue;
        ++accepted;
        EXPECT_EQ(FigureCode(*id), code);
    }
    EXPECT_EQ(accepted, 38);
}

TEST(FigureCode, OnlyLoadFiguresCarryAnAction) {
    EXPECT_EQ(ModelFigure(TFigureModel::RafterPair, TFigureKind::Moments, 3).Action, 0);
    EXPECT_EQ(ModelFigure(TFigureModel::Purlin, TFigureKind::Loads, 3).Action, 3);
}
