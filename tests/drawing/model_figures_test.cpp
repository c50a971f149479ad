// Static-system and load figures of the frame models, and the frame-drawing routines they share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/input.h"
#include "drawing/figures.h"
#include "drawing/frame_drawing.h"
#include "drawing/recording_canvas.h"
#include "figure_test_support.h"
#include "report/number_format.h"

using namespace fidu::drawing;
using namespace fidu::drawing::test;
using fidu::core::TFiduProracun;
using fidu::core::TFiduUlaz;
using fidu::fem::TFModel;
using fidu::report::TFigureModel;

namespace {

const TPravokutnik kRect{0, 0, 1600, 900};  // FontH 25, PenW 2

// Support triangles are the white three-cornered polygons; hatch strokes of a fixed pin run
// 4 px left and 5 px down.
int CountTriangles(const TRecordingCanvas& c) {
    int n = 0;
    for (const TZapis& z : Ops(c, TZapis::Poligon))
        if (z.Tocke.size() == 3 && z.Kist == Bijela) ++n;
    return n;
}
int CountHatchStrokes(const TRecordingCanvas& c) {
    int n = 0;
    for (const TZapis& z : Ops(c, TZapis::Linija))
        if (z.Tocke[1].X - z.Tocke[0].X == -4 && z.Tocke[1].Y - z.Tocke[0].Y == 5) ++n;
    return n;
}

TView StaticSystemView(const TFModel& m, int fontH) {
    const TGraniceModela b = ModelBounds(m);
    const double s = b.Opseg();
    TView v;
    FitView(v, kRect, 3 * fontH, b.MinX - 0.05 * s, b.MinY - 0.12 * s, b.MaxX + 0.05 * s,
            b.MaxY + 0.08 * s);
    return v;
}

// Blue arrows of a load figure: the shaft line drawn just before each blue head polygon.
struct TArrow {
    TTockaPx Tail, Tip;
};
std::vector<TArrow> BlueArrows(const TRecordingCanvas& c) {
    std::vector<TArrow> a;
    for (std::size_t i = 1; i < c.Zapisi.size(); ++i) {
        const TZapis& z = c.Zapisi[i];
        const TZapis& prev = c.Zapisi[i - 1];
        if (z.Op == TZapis::Poligon && z.Kist == Plava && prev.Op == TZapis::Linija)
            a.push_back({prev.Tocke[0], prev.Tocke[1]});
    }
    return a;
}

}  // namespace

// ---------------------------------------------------------------------------- static system

struct THingeCase {
    const char* Name;
    TVrstaKrovista Tip;
    double KlijRel;
    TFigureModel Model;
    int Expected;
};

void PrintTo(const THingeCase& k, std::ostream* os) {
    *os << k.Name;
}

class StaticSystemHinges : public ::testing::TestWithParam<THingeCase> {};

TEST_P(StaticSystemHinges, OneCircleAtEveryReleasedEnd) {
    const THingeCase& k = GetParam();
    TFiduProracun calc;
    ASSERT_TRUE(calc.Run(Roof(k.Tip, k.KlijRel))) << calc.Greska();
    TRecordingCanvas c;
    Prepare(c, kRect);
    PaintStaticSystem(c, kRect, calc, k.Model);
    EXPECT_EQ(Ops(c, TZapis::Elipsa).size(), static_cast<std::size_t>(k.Expected));
}

// Rafter pair: the ridge joint is released on both rafters (2 circles); a tie or collar beam
// adds its two released ends. Purlin model of the default roof: 3 posts pinned at the top
// (3 circles) and 6 knee braces released at both ends (12 circles).
INSTANTIATE_TEST_SUITE_P(
    Roofs, StaticSystemHinges,
    ::testing::Values(
        THingeCase{"purlinRoof", TVrstaKrovista::Stolica, 0, TFigureModel::RafterPair, 2},
        THingeCase{"coupleNoTie", TVrstaKrovista::Rozenicko, 0, TFigureModel::RafterPair, 2},
        THingeCase{"coupleWithTie", TVrstaKrovista::Rozenicko, 0.6, TFigureModel::RafterPair, 4},
        THingeCase{"collarBeam", TVrstaKrovista::Pajantno, 0, TFigureModel::RafterPair, 4},
        THingeCase{"purlinModel", TVrstaKrovista::Stolica, 0, TFigureModel::Purlin, 15}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(StaticSystem, RidgeHingesSitAQuarterElementFromTheRidge) {
    TFiduProracun calc;
    ASSERT_TRUE(calc.Run(Roof(TVrstaKrovista::Stolica))) << calc.Greska();
    TRecordingCanvas c;
    Prepare(c, kRect);
    PaintStaticSystem(c, kRect, calc, TFigureModel::RafterPair);
    const TFModel& m = calc.Rog()->Model;
    const TView v = StaticSystemView(m, c.FontH);
    // The members next to the ridge run from 4.74 to 6 and 6 to 7.26 m in 8 elements each:
    // 0.1575 m horizontally per element, so the circle centres are 0.1575 / 4 m either side
    // of x = 6, on the rafter line (slope tan 38°). Radius max(3, 25 / 3) = 8 px.
    const double yr = m.Cvorovi[calc.Rog()->CvorSljeme].Y, dx = 0.1575 / 4,
                 dy = dx * std::tan(38 * M_PI / 180);
    const auto el = Ops(c, TZapis::Elipsa);
    ASSERT_EQ(el.size(), 2u);
    const int cx[] = {SX(v, 6 - dx), SX(v, 6 + dx)};
    const int cy = SY(v, yr - dy);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(el[i].Tocke[0], (TTockaPx{cx[i] - 8, cy - 8})) << i;
        EXPECT_EQ(el[i].Tocke[1], (TTockaPx{cx[i] + 9, cy + 9})) << i;
        EXPECT_EQ(el[i].Kist, Bijela);
        EXPECT_EQ(el[i].Olovka, Crna);
    }
}

TEST(StaticSystem, SupportsAtRestrainedNodes) {
    struct {
        TVrstaKrovista Tip;
        TFigureModel Model;
        int Triangles, Pins;
    } cases[] = {
        // wall plates pinned, two purlins as rollers
        {TVrstaKrovista::Stolica, TFigureModel::RafterPair, 4, 2},
        // couple roof: only the wall plates
        {TVrstaKrovista::Rozenicko, TFigureModel::RafterPair, 2, 2},
        // front gable pinned, rear gable roller, three post bases pinned
        {TVrstaKrovista::Stolica, TFigureModel::Purlin, 5, 4},
    };
    for (const auto& k : cases) {
        TFiduProracun calc;
        ASSERT_TRUE(calc.Run(Roof(k.Tip))) << calc.Greska();
        TRecordingCanvas c;
        Prepare(c, kRect);
        PaintStaticSystem(c, kRect, calc, k.Model);
        const int tip = static_cast<int>(k.Tip), model = static_cast<int>(k.Model);
        EXPECT_EQ(CountTriangles(c), k.Triangles) << tip << "/" << model;
        EXPECT_EQ(CountHatchStrokes(c), 5 * k.Pins) << tip << "/" << model;
    }
}

TEST(StaticSystem, DimensionChainAndTitleOfTheRafterPair) {
    TFiduProracun calc;
    ASSERT_TRUE(calc.Run(Roof(TVrstaKrovista::Stolica))) << calc.Greska();
    TRecordingCanvas c;
    Prepare(c, kRect);
    PaintStaticSystem(c, kRect, calc, TFigureModel::RafterPair);
    // Break points of the default roof: -0.6, 0, 0.66, 3.8, 4.74, 6, 7.26, 8.2, 11.34, 12, 12.6.
    const std::vector<std::string> expected{"60",
                                            "66",
                                            "314",
                                            "94",
                                            "126",
                                            "126",
                                            "94",
                                            "314",
                                            "66",
                                            "60",
                                            "STATIČKI SUSTAV - PAR ROGOVA"};
    EXPECT_EQ(c.Tekstovi(), expected);
}

TEST(StaticSystem, PurlinModelTitle) {
    TFiduProracun calc;
    ASSERT_TRUE(calc.Run(Roof(TVrstaKrovista::Stolica))) << calc.Greska();
    TRecordingCanvas c;
    Prepare(c, kRect);
    PaintStaticSystem(c, kRect, calc, TFigureModel::Purlin);
    ASSERT_FALSE(c.Tekstovi().empty());
    EXPECT_EQ(c.Tekstovi().back(),
              "STATIČKI SUSTAV - PODROŽNICA, STUPOVI I RUKE (uzdužni presjek)");
}

// A hand-made three-hinged frame: pin at x = 0, roller at x = 4, apex at (2, 1) released at
// the start of the right member. The title follows the model it is drawn as.
TEST(StaticSystem, OfAGivenFrame) {
    TFModel m(1);
    const int a = m.DodajCvor(0, 0), top = m.DodajCvor(2, 1), b = m.DodajCvor(4, 0);
    m.DodajClan(a, top, "lijevi", 1, 2, false, false, 0.1, 0.2, 11000);
    m.DodajClan(top, b, "desni", 1, 2, true, false, 0.1, 0.2, 11000);
    m.Oslonac(a, true, true, false);
    m.Oslonac(b, false, true, false);
    struct {
        TFigureModel Model;
        const char* Title;
    } cases[] = {
        {TFigureModel::RafterPair, "STATIČKI SUSTAV - PAR ROGOVA"},
        {TFigureModel::Purlin, "STATIČKI SUSTAV - PODROŽNICA, STUPOVI I RUKE (uzdužni presjek)"},
    };
    for (const auto& k : cases) {
        TRecordingCanvas c;
        Prepare(c, kRect);
        PaintStaticSystem(c, kRect, m, k.Model);
        EXPECT_EQ(Ops(c, TZapis::Elipsa).size(), 1u);
        EXPECT_EQ(CountTriangles(c), 2);
        EXPECT_EQ(CountHatchStrokes(c), 5);  // the pin only
        EXPECT_EQ(c.Tekstovi(), (std::vector<std::string>{"200", "200", k.Title}));
    }
    // A frame without nodes leaves the rectangle as it was.
    TRecordingCanvas c;
    Prepare(c, kRect);
    PaintStaticSystem(c, kRect, TFModel(1), TFigureModel::RafterPair);
    EXPECT_EQ(c.Zapisi.size(), 1u);
}

TEST(ModelFigures, AbsentModelLeavesTheClearedRectangle) {
    TFiduProracun calc;
    // couple roof: no purlin model
    ASSERT_TRUE(calc.Run(Roof(TVrstaKrovista::Rozenicko, 0.6))) << calc.Greska();
    ASSERT_EQ(calc.Model(TFigureModel::Purlin), nullptr);
    for (int kind = 0; kind < 2; ++kind) {
        TRecordingCanvas c;
        Prepare(c, kRect);
        if (kind == 0)
            PaintStaticSystem(c, kRect, calc, TFigureModel::Purlin);
        else
            PaintLoads(c, kRect, calc, TFigureModel::Purlin, 0);
        ASSERT_EQ(c.Zapisi.size(), 1u) << kind;
        EXPECT_EQ(c.Zapisi[0].Op, TZapis::Ispuna);
    }
    TFiduProracun none;  // never run: no model at all
    TRecordingCanvas c;
    Prepare(c, kRect);
    PaintStaticSystem(c, kRect, none, TFigureModel::RafterPair);
    PaintLoads(c, kRect, none, TFigureModel::RafterPair, 2);
    EXPECT_EQ(c.Zapisi.size(), 1u);
}

// ------------------------------------------------------------------ frame-drawing routines

TEST(PaintSupports, SymbolsOfPinRollerAndHorizontalRestraint) {
    TFModel m(1);
    const int pin = m.DodajCvor(0, 0), roller = m.DodajCvor(4, 0), side = m.DodajCvor(8, 0),
              rot = m.DodajCvor(12, 0);
    m.Oslonac(pin, true, true, false);
    m.Oslonac(roller, false, true, false);
    m.Oslonac(side, true, false, false);
    m.Oslonac(rot, false, false, true);  // rotation alone: no symbol
    TRecordingCanvas c;
    c.FontH = 10;
    TView v;
    FitView(v, {0, 0, 1300, 200}, 0, -0.5, -1, 12.5, 1);  // 100 px per metre
    PaintSupports(c, v, m);
    const int py = SY(v, 0), a = 10, yb = py + 14;  // [1.4 * 10] = 14
    // pin at px: triangle, ground line, five strokes from x0 = px - 14 + (28 k) / 4
    const int p0 = SX(v, 0), p1 = SX(v, 4), p2 = SX(v, 8);
    std::vector<TZapis> poly = Ops(c, TZapis::Poligon);
    ASSERT_EQ(poly.size(), 2u);
    EXPECT_EQ(poly[0].Tocke, (std::vector<TTockaPx>{{p0, py}, {p0 - a, yb}, {p0 + a, yb}}));
    std::vector<TZapis> lines = Ops(c, TZapis::Linija);
    ASSERT_EQ(lines.size(), 1u + 5u + 1u + 2u);
    EXPECT_EQ(lines[0].Tocke, (std::vector<TTockaPx>{{p0 - 14, yb}, {p0 + 14, yb}}));
    for (int k = 0; k < 5; ++k) {
        const int x0 = p0 - 14 + 7 * k;
        EXPECT_EQ(lines[1 + k].Tocke, (std::vector<TTockaPx>{{x0, yb}, {x0 - 4, yb + 5}})) << k;
    }
    // roller: a line 4 px below the base
    EXPECT_EQ(lines[6].Tocke, (std::vector<TTockaPx>{{p1 - 14, yb + 4}, {p1 + 14, yb + 4}}));
    // restrained in x only: stroke to the left and a vertical bar at its end
    EXPECT_EQ(lines[7].Tocke, (std::vector<TTockaPx>{{p2, py}, {p2 - 20, py}}));
    EXPECT_EQ(lines[8].Tocke, (std::vector<TTockaPx>{{p2 - 20, py - 10}, {p2 - 20, py + 10}}));
}

TEST(PaintDimChain, MergesCloseEndsAndIgnoresVerticalMembers) {
    TFModel m(1);
    const int a = m.DodajCvor(0, 0), b = m.DodajCvor(2, 0), c0 = m.DodajCvor(4, 0),
              d = m.DodajCvor(2, -3), e = m.DodajCvor(4.01, 1);
    m.DodajClan(a, b, "x", 1, 1, false, false, 0.1, 0.2, 11000);
    m.DodajClan(b, c0, "x", 1, 1, false, false, 0.1, 0.2, 11000);
    m.DodajClan(b, d, "x", 4, 1, false, false, 0.1, 0.2, 11000);   // vertical: x = 2 again
    m.DodajClan(c0, e, "x", 4, 1, false, false, 0.1, 0.2, 11000);  // 4.01 within 0.02 of 4
    TRecordingCanvas c;
    c.FontH = 10;
    TView v;
    FitView(v, {0, 0, 600, 600}, 0, 0, -3, 5, 2);
    PaintDimChain(c, v, m, -3);
    EXPECT_EQ(c.Tekstovi(), (std::vector<std::string>{"200", "200"}));
}

// --------------------------------------------------------------------------------- loads

TEST(Loads, SnowS2OnTheRafterPairShowsHalfAndFullIntensity) {
    TFiduProracun calc;
    ASSERT_TRUE(calc.Run(Roof(TVrstaKrovista::Stolica))) << calc.Greska();
    // mu1 = 0.8 (60 - 38) / 30 = 0.58667; s = mu1 Ce Ct sk = 0.58667 * 1.25 = 0.73333 kN/m2;
    // e = 13.2 / 17 = 0.77647 m; cos 38° = 0.78801.
    // Right slope: s e cos = 0.44870 kN/m of rafter, left slope half of it: 0.22435.
    const fidu::fem::TDblArr f = ActionFactors(calc, TFigureModel::RafterPair, fidu::core::dS2);
    const TFModel& m = calc.Rog()->Model;
    const auto& left = m.Clanovi[calc.Rog()->Clanovi.front()];
    const auto& right = m.Clanovi[calc.Rog()->Clanovi.back()];
    EXPECT_NEAR(ElementLoad(m, f, left.PrviElement).Y, -0.22435, 1e-4);
    EXPECT_NEAR(ElementLoad(m, f, right.PrviElement).Y, -0.44870, 1e-4);
    EXPECT_EQ(ElementLoad(m, f, right.PrviElement).X, 0.0);

    TRecordingCanvas c;
    Prepare(c, kRect);
    PaintLoads(c, kRect, calc, TFigureModel::RafterPair, fidu::core::dS2);
    // One label for the five equal left members, one for the five right ones.
    const std::vector<std::string> expected{
        "0,22", "0,45", "OPTEREĆENJE S2 - snijeg, raspodjela (ii): 0,5·μ1 lijevo, μ1 desno [kN/m]"};
    EXPECT_EQ(c.Tekstovi(), expected);

    // Snow acts downwards: every arrow is vertical with its head below the tail. The largest
    // load gets arrows of c = 0.1 s (s = 13.2 m), the half load arrows of half that length.
    const TGraniceModela b = ModelBounds(m);
    const double s = b.Opseg();
    EXPECT_NEAR(s, 13.2, 1e-9);
    TView v;
    FitView(v, kRect, 3 * c.FontH, b.MinX - 0.13 * s, b.MinY - 0.06 * s, b.MaxX + 0.13 * s,
            b.MaxY + 0.16 * s);
    const double full = 0.1 * s * v.Scale;
    const auto arrows = BlueArrows(c);
    ASSERT_FALSE(arrows.empty());
    const int xRidge = SX(v, 6);
    for (const TArrow& a : arrows) {
        EXPECT_EQ(a.Tail.X, a.Tip.X);
        EXPECT_GT(a.Tip.Y, a.Tail.Y);
        const double len = a.Tip.Y - a.Tail.Y;
        const double want = a.Tip.X < xRidge ? full / 2 : a.Tip.X > xRidge ? full : -1;
        if (want > 0) {
            EXPECT_NEAR(len, want, 1.5) << a.Tip.X;
        }
    }
}

TEST(Loads, WindPressureW2LPushesIntoTheWindwardSlope) {
    TFiduProracun calc;
    ASSERT_TRUE(calc.Run(Roof(TVrstaKrovista::Stolica))) << calc.Greska();
    TRecordingCanvas c;
    Prepare(c, kRect);
    PaintLoads(c, kRect, calc, TFigureModel::RafterPair, fidu::core::dW2L);
    // Pressure on the left slope acts along the inward normal (sin 38°, -cos 38°): to the
    // right and down, which on the screen is +x and +y, in the ratio tan 38°.
    const TView v = [&] {
        const TGraniceModela b = ModelBounds(calc.Rog()->Model);
        const double s = b.Opseg();
        TView r;
        FitView(r, kRect, 3 * c.FontH, b.MinX - 0.13 * s, b.MinY - 0.06 * s, b.MaxX + 0.13 * s,
                b.MaxY + 0.16 * s);
        return r;
    }();
    int checked = 0;
    for (const TArrow& a : BlueArrows(c)) {
        if (a.Tip.X >= SX(v, 5.9)) continue;  // left slope only
        const int dx = a.Tip.X - a.Tail.X, dy = a.Tip.Y - a.Tail.Y;
        EXPECT_GT(dx, 0);
        EXPECT_GT(dy, 0);
        EXPECT_NEAR(static_cast<double>(dx) / dy, std::tan(38 * M_PI / 180), 0.1);
        ++checked;
    }
    EXPECT_GT(checked, 5);
    EXPECT_EQ(c.Tekstovi().back(), "OPTEREĆENJE W2L - vjetar slijeva, tlak na privjetrinu [kN/m]");
}

TEST(Loads, PurlinModelCarriesThePurlinLoadOfTheAction) {
    TFiduProracun calc;
    ASSERT_TRUE(calc.Run(Roof(TVrstaKrovista::Stolica))) << calc.Greska();
    const TFModel& m = calc.Podroznica()->Model;
    const int purlinEl = m.Clanovi[calc.Podroznica()->Clanovi.front()].PrviElement;
    // S2 loads the right purlin more (mu1 on the right slope): its line load is drawn.
    const auto& opter = calc.Rog()->OpterPodroznice;
    const double qL = opter[fidu::core::dS2][0], qR = opter[fidu::core::dS2][1];
    ASSERT_GT(qR, qL);
    {
        const fidu::fem::TDblArr f = ActionFactors(calc, TFigureModel::Purlin, fidu::core::dS2);
        EXPECT_NEAR(ElementLoad(m, f, purlinEl).Y, -qR, 1e-12);
        TRecordingCanvas c;
        Prepare(c, kRect);
        PaintLoads(c, kRect, calc, TFigureModel::Purlin, fidu::core::dS2);
        // only the purlin is loaded: one value label and the title
        const std::vector<std::string> t = c.Tekstovi();
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0], fidu::report::FmtNum(2, qR));
        // the title names the purlin shown
        EXPECT_NE(t[1].find("(desna podrožnica)"), std::string::npos) << t[1];
        for (const TArrow& a : BlueArrows(c)) EXPECT_GT(a.Tip.Y, a.Tail.Y);
    }
    {
        // G: the purlin load plus the purlin's own weight 0.18 * 0.24 m2 * gamma; the posts
        // (0.18 * 0.18 m2) and braces (0.12 * 0.12 m2) carry their own weight.
        const double g = calc.Djelovanja().GamaDrva;
        const double q = opter[fidu::core::dG][0] + 0.18 * 0.24 * g;
        TRecordingCanvas c;
        Prepare(c, kRect);
        PaintLoads(c, kRect, calc, TFigureModel::Purlin, fidu::core::dG);
        const std::vector<std::string> t = c.Tekstovi();
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t[0], fidu::report::FmtNum(2, q));
        EXPECT_NE(t.back().find("(lijeva podrožnica)"), std::string::npos) << t.back();
        EXPECT_NE(std::find(t.begin(), t.end(), fidu::report::FmtNum(2, 0.18 * 0.18 * g)), t.end());
        EXPECT_NE(std::find(t.begin(), t.end(), fidu::report::FmtNum(2, 0.12 * 0.12 * g)), t.end());
    }
}

TEST(Loads, PurlinLoadsOfASinglePurlinRoofNameTheRidgePurlin) {
    TFiduProracun calc;
    ASSERT_TRUE(calc.Run(Roof(TVrstaKrovista::Stolica, 0, 1))) << calc.Greska();
    TRecordingCanvas c;
    Prepare(c, kRect);
    PaintLoads(c, kRect, calc, TFigureModel::Purlin, fidu::core::dS1);
    ASSERT_FALSE(c.Tekstovi().empty());
    EXPECT_NE(c.Tekstovi().back().find("(sljemena podrožnica)"), std::string::npos);
    // the rafter pair's loads name no purlin
    TRecordingCanvas r;
    Prepare(r, kRect);
    PaintLoads(r, kRect, calc, TFigureModel::RafterPair, fidu::core::dS1);
    EXPECT_EQ(r.Tekstovi().back().find("podrožnica"), std::string::npos);
}

// A 10 m beam with 1 kN/m and a 0.2 m stub with 2 kN/m (s = 10.2 m, 0.04 s = 0.408 m):
// the beam gets [10 / 0.408] + 1 = 25 + 1 = 26 arrows, the stub max([0.49] + 1, 2) = 2.
TEST(Loads, ShortMemberStillGetsTwoArrowsAndUnloadedActionOnlyTheFrame) {
    TFModel m(2);
    const int a = m.DodajCvor(0, 0), b = m.DodajCvor(10, 0), d = m.DodajCvor(10.2, 0);
    const int beam = m.DodajClan(a, b, "beam", 1, 5, false, false, 0.1, 0.2, 11000);
    const int stub = m.DodajClan(b, d, "stub", 1, 1, false, false, 0.1, 0.2, 11000);
    m.OptGlobalno(beam, 0, 0, -1);
    m.OptGlobalno(stub, 0, 0, -2);
    m.Oslonac(a, true, true, false);
    m.Oslonac(b, false, true, false);

    // Action G is load case 0 of this frame, as on the rafter pair.
    TRecordingCanvas c;
    Prepare(c, kRect);
    PaintLoads(c, kRect, m, std::vector<double>{1.0}, fidu::core::dG);
    const auto arrows = BlueArrows(c);
    ASSERT_EQ(arrows.size(), 28u);
    TView v;
    const double s = 10.2;
    FitView(v, kRect, 3 * c.FontH, -0.13 * s, -0.06 * s, 10.2 + 0.13 * s, 0.16 * s);
    // The stub's arrows stand at its two ends and are twice as long as the beam's (c = 1.02 m).
    EXPECT_EQ(arrows[26].Tip, (TTockaPx{SX(v, 10), SY(v, 0)}));
    EXPECT_EQ(arrows[27].Tip, (TTockaPx{SX(v, 10.2), SY(v, 0)}));
    EXPECT_EQ(arrows[27].Tail, (TTockaPx{SX(v, 10.2), SY(v, 1.02)}));
    EXPECT_EQ(arrows[0].Tail, (TTockaPx{SX(v, 0), SY(v, 0.51)}));
    const std::vector<std::string> expected{
        "1,00", "2,00", "OPTEREĆENJE G - stalno djelovanje (pokrov + vlastita težina) [kN/m]"};
    EXPECT_EQ(c.Tekstovi(), expected);

    // Load case 1 is empty: the frame, the supports and the title, no arrow and no value.
    TRecordingCanvas e;
    Prepare(e, kRect);
    PaintLoads(e, kRect, m, std::vector<double>{0.0, 1.0}, fidu::core::dS1);
    EXPECT_TRUE(BlueArrows(e).empty());
    EXPECT_EQ(CountTriangles(e), 2);
    ASSERT_EQ(e.Tekstovi().size(), 1u);
    EXPECT_EQ(e.Tekstovi()[0].rfind("OPTEREĆENJE S1 - ", 0), 0u);
}
