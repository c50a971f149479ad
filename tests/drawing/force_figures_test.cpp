// Internal-force diagrams and reaction figures of the governing combination.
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
using fidu::report::FmtNum;
using fidu::report::TFigureKind;
using fidu::report::TFigureModel;

namespace {

const TPravokutnik kRect{0, 0, 1600, 900};  // FontH 25, PenW 2
constexpr TBoja kFillM{176, 208, 240};

// A solved frame with the combination its force figures show.
struct TOkvir {
    TFModel Model{1};
    std::vector<double> F;
    std::string Opis;

    void Forces(TRecordingCanvas& c, TFigureKind kind) const {
        PaintForces(c, kRect, Model, F, Opis, kind);
    }
    void Reactions(TRecordingCanvas& c) const { PaintReactions(c, kRect, Model, F, Opis); }
};

// A simply supported beam of 4 m in 4 elements (pin at x = 0, roller at x = 4) with a
// vertical load qy in load case 0, shown under the factor vector {factor}.
TOkvir SimpleBeam(double qy, double factor = 1.0) {
    TOkvir o;
    TFModel& m = o.Model;
    const int a = m.DodajCvor(0, 0), b = m.DodajCvor(4, 0);
    const int cl = m.DodajClan(a, b, "greda", 1, 4, false, false, 0.1, 0.2, 11000);
    m.OptGlobalno(cl, 0, 0, qy);
    m.Oslonac(a, true, true, false);
    m.Oslonac(b, false, true, false);
    EXPECT_TRUE(m.Rijesi()) << m.Poruka;
    o.F = {factor};
    o.Opis = "K1 = 1,00{cdot}G";
    return o;
}

// The view of a force figure of the 4 m beam: s = 4, hd = 0.36, margin hd + 0.16 = 0.52.
TView BeamForceView(int fontH) {
    TView v;
    FitView(v, kRect, 3 * fontH, -0.52, -0.52, 4.52, 0.52);
    return v;
}

}  // namespace

// ------------------------------------------------------------- diagrams of a simple beam

// q = 2 kN/m down on L = 4 m: M(mid) = q L² / 8 = 4 kNm (sagging, positive), end moments 0;
// V = +4 kN at the left end, -4 kN at the right end; N = 0.
TEST(ForceDiagram, SimpleBeamMomentBelowTheBeamWithOneMidSpanLabel) {
    const TOkvir beam = SimpleBeam(-2);
    TRecordingCanvas c;
    Prepare(c, kRect);
    beam.Forces(c, TFigureKind::Moments);
    EXPECT_EQ(c.Tekstovi(),
              (std::vector<std::string>{"4,00", "MOMENTI SAVIJANJA MEd [kNm]  -  K1 = 1,00·G"}));
    const TView v = BeamForceView(c.FontH);
    // Positive moment on the tension side, opposite to the left normal (up): below the beam.
    // Tip at (2, -0.36); text below it (y + 2) and to its right (x + 2).
    const TZapis* t = FindText(c, "4,00");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Tocke[0], (TTockaPx{SX(v, 2) + 2, SY(v, -0.36) + 2}));
    const auto poly = Ops(c, TZapis::Poligon);
    int diagram = 0;
    for (const TZapis& p : poly) {
        if (p.Kist != kFillM) continue;
        ++diagram;
        ASSERT_EQ(p.Tocke.size(), 9u);
        for (const TTockaPx& q : p.Tocke) EXPECT_GE(q.Y, SY(v, 0));
    }
    EXPECT_EQ(diagram, 4);  // one per element
    EXPECT_EQ(Ops(c, TZapis::Polilinija).size(), 4u);
    for (const TZapis& p : Ops(c, TZapis::Polilinija)) EXPECT_EQ(p.Olovka, TamnoPlava);
}

TEST(ForceDiagram, SimpleBeamShearLabelledAtBothSupports) {
    const TOkvir beam = SimpleBeam(-2);
    TRecordingCanvas c;
    Prepare(c, kRect);
    beam.Forces(c, TFigureKind::ShearForces);
    EXPECT_EQ(c.Tekstovi(), (std::vector<std::string>{"4,00", "-4,00",
                                                      "POPREČNE SILE VEd [kN]  -  K1 = 1,00·G"}));
    const TView v = BeamForceView(c.FontH);
    // Positive shear on the side of the left normal: the +4 at x = 0 is drawn above the beam,
    // tip (0, 0.36), text above it; the -4 at x = 4 below, tip (4, -0.36).
    EXPECT_EQ(FindText(c, "4,00")->Tocke[0], (TTockaPx{SX(v, 0) + 2, SY(v, 0.36) - 25 - 2}));
    EXPECT_EQ(FindText(c, "-4,00")->Tocke[0], (TTockaPx{SX(v, 4) + 2, SY(v, -0.36) + 2}));
}

TEST(ForceDiagram, ZeroForcesGiveFlatDiagramsAndNoLabels) {
    struct {
        double Qy, Factor;
        TFigureKind Kind;
    } cases[] = {
        // vertical load on a pin-roller beam: no axial force
        {-2, 1, TFigureKind::AxialForces},
        // the only load case has factor 0
        {-2, 0, TFigureKind::Moments},
    };
    for (const auto& k : cases) {
        const TOkvir beam = SimpleBeam(k.Qy, k.Factor);
        const int kind = static_cast<int>(k.Kind);
        TRecordingCanvas c;
        Prepare(c, kRect);
        beam.Forces(c, k.Kind);
        ASSERT_EQ(c.Tekstovi().size(), 1u) << kind;  // the title only
        const TView v = BeamForceView(c.FontH);
        for (const TZapis& p : Ops(c, TZapis::Polilinija))
            for (const TTockaPx& q : p.Tocke) EXPECT_EQ(q.Y, SY(v, 0)) << kind;
        EXPECT_EQ(Ops(c, TZapis::Linija).size(), 4u + 1 + 5 + 1);  // elements, supports
    }
}

TEST(ForceDiagram, NoDiagramWithoutAGoverningCombination) {
    TOkvir unsolved;
    unsolved.Model.DodajClan(unsolved.Model.DodajCvor(0, 0), unsolved.Model.DodajCvor(1, 0), "x", 1,
                             1, false, false, 0.1, 0.1, 11000);
    unsolved.F = {1};
    TOkvir noFactors = SimpleBeam(-2);
    noFactors.F.clear();
    const TFigureKind kinds[] = {TFigureKind::Moments, TFigureKind::ShearForces,
                                 TFigureKind::AxialForces, TFigureKind::Reactions};
    for (const TOkvir* o : {&unsolved, &noFactors}) {
        for (TFigureKind kind : kinds) {
            TRecordingCanvas c;
            Prepare(c, kRect);
            if (kind == TFigureKind::Reactions)
                o->Reactions(c);
            else
                o->Forces(c, kind);
            EXPECT_EQ(c.Zapisi.size(), 1u) << (o == &unsolved) << "/" << static_cast<int>(kind);
        }
    }
    // A kind that is no force diagram draws nothing even on a solved frame.
    for (TFigureKind kind : {TFigureKind::StaticSystem, TFigureKind::Loads, TFigureKind::Plan}) {
        TRecordingCanvas c;
        Prepare(c, kRect);
        SimpleBeam(-2).Forces(c, kind);
        EXPECT_EQ(c.Zapisi.size(), 1u) << static_cast<int>(kind);
    }

    // A couple roof has no purlin model; the roof drawings no frame; a calculation that never
    // ran no model at all.
    TFiduProracun coupleRoof, never;
    ASSERT_TRUE(coupleRoof.Run(Roof(TVrstaKrovista::Rozenicko, 0.6))) << coupleRoof.Greska();
    struct {
        const TFiduProracun* Calc;
        TFigureModel Model;
    } cases[] = {{&coupleRoof, TFigureModel::Purlin},
                 {&coupleRoof, TFigureModel::Roof},
                 {&never, TFigureModel::RafterPair}};
    for (const auto& k : cases) {
        for (TFigureKind kind : kinds) {
            TRecordingCanvas c;
            Prepare(c, kRect);
            if (kind == TFigureKind::Reactions)
                PaintReactions(c, kRect, *k.Calc, k.Model);
            else
                PaintForces(c, kRect, *k.Calc, k.Model, kind);
            EXPECT_EQ(c.Zapisi.size(), 1u)
                << static_cast<int>(k.Model) << "/" << static_cast<int>(kind);
        }
    }
}

// ---------------------------------------------------------------------------- reactions

TEST(Reactions, ArrowsFollowTheSignOfTheVerticalReaction) {
    struct {
        double Qy;
        const char* Text;
        bool Up;
    } cases[] = {
        {-2, "Ry=4,00", true},    // gravity: the supports push up with q L / 2 = 4 kN
        {+2, "Ry=-4,00", false},  // uplift: they hold the beam down
    };
    for (const auto& k : cases) {
        const TOkvir beam = SimpleBeam(k.Qy);
        TRecordingCanvas c;
        Prepare(c, kRect);
        beam.Reactions(c);
        // Rx of the pin is 0: no horizontal arrow and no Rx text.
        EXPECT_EQ(c.Tekstovi(),
                  (std::vector<std::string>{k.Text, k.Text, "REAKCIJE [kN]  -  K1 = 1,00·G"}));
        // s = 4: window x from -0.48 to 4.48, y from -0.6 to 0.24.
        TView v;
        FitView(v, kRect, 3 * 25, -0.48, -0.6, 4.48, 0.24);
        const int h = 25, la = 100;
        std::vector<TZapis> arrows;
        for (const TZapis& z : Ops(c, TZapis::Linija))
            if (z.Olovka == Crvena) arrows.push_back(z);
        ASSERT_EQ(arrows.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const int px = SX(v, 4.0 * i), py = SY(v, 0);
            const TTockaPx lo{px, py + la + 2 * h}, hi{px, py + 2 * h};
            EXPECT_EQ(arrows[i].Tocke[0], k.Up ? lo : hi) << i;
            EXPECT_EQ(arrows[i].Tocke[1], k.Up ? hi : lo) << i;
            EXPECT_EQ(arrows[i].SirinaOlovke, 2);
        }
        // beside the arrow's tail; a downward arrow's head is there, so its text moves right by
        // half its width and 3 px, off the head
        const int shift = k.Up ? 0 : c.TextWidth(k.Text) / 2 + 3;
        EXPECT_EQ(FindText(c, k.Text)->Tocke[0],
                  (TTockaPx{SX(v, 0) + 4 + shift, SY(v, 0) + la + h}));
        EXPECT_EQ(FindText(c, k.Text)->Font, Crvena);
    }
}

// A 4 m beam held in x (and rotation) at the left end and by a roller at the right, under an
// axial load of 1 kN/m towards +x: Rx = -4 kN at the left, Ry = 0 everywhere.
TEST(Reactions, SupportRestrainedInXOnlyGetsOnlyTheHorizontalArrow) {
    TOkvir o;
    TFModel& m = o.Model;
    const int a = m.DodajCvor(0, 0), b = m.DodajCvor(4, 0);
    const int cl = m.DodajClan(a, b, "greda", 1, 2, false, false, 0.1, 0.2, 11000);
    m.OptGlobalno(cl, 0, 1, 0);
    m.Oslonac(a, true, false, true);
    m.Oslonac(b, false, true, false);
    ASSERT_TRUE(m.Rijesi()) << m.Poruka;
    o.F = {1};
    o.Opis = "K";
    TRecordingCanvas c;
    Prepare(c, kRect);
    o.Reactions(c);
    EXPECT_EQ(c.Tekstovi(), (std::vector<std::string>{"Rx=-4,00", "REAKCIJE [kN]  -  K"}));
    TView v;
    FitView(v, kRect, 75, -0.48, -0.6, 4.48, 0.24);
    const int h = 25, la = 100, px = SX(v, 0), py = SY(v, 0);
    const int w = static_cast<int>(std::lround(9 * 0.6 * 25));  // width of "Rx=-00,00"
    // asked for left of the arrow, where it would leave the figure (x < 0): the placer moves it
    // right by half its own width and 3 px, into the figure
    const int asked = px - la - h - w;
    ASSERT_LT(asked, 0);
    const int own = c.TextWidth("Rx=-4,00");
    EXPECT_EQ(FindText(c, "Rx=-4,00")->Tocke[0], (TTockaPx{asked + own / 2 + 3, py + 2 * h}));
    std::vector<TZapis> red;
    for (const TZapis& z : Ops(c, TZapis::Linija))
        if (z.Olovka == Crvena) red.push_back(z);
    ASSERT_EQ(red.size(), 1u);
    // pointing left: from (px - h, py + h) to (px - la - h, py + h)
    EXPECT_EQ(red[0].Tocke[0], (TTockaPx{px - h, py + h}));
    EXPECT_EQ(red[0].Tocke[1], (TTockaPx{px - la - h, py + h}));
}

// --------------------------------------------------------------------- the default roof

class DefaultRoofForces : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(calc.Run(Roof(TVrstaKrovista::Stolica))) << calc.Greska();
        ASSERT_TRUE(calc.ModelResult(TFigureModel::RafterPair, m, f, caption));
    }
    double At(int e, double t, TFigureKind kind) const {
        const auto s = m->KombSileUTocki(f, static_cast<int>(f.size()) - 1, e, t);
        return kind == TFigureKind::Moments ? s.M : kind == TFigureKind::ShearForces ? s.V : s.N;
    }
    // The last element of the member that ends at the node, and the first of the one that
    // starts there.
    int EndingAt(int node) const {
        for (const auto& cl : m->Clanovi)
            if (cl.CvorB == node) return cl.PrviElement + cl.BrElemenata - 1;
        return -1;
    }
    int StartingAt(int node) const {
        for (const auto& cl : m->Clanovi)
            if (cl.CvorA == node) return cl.PrviElement;
        return -1;
    }
    TView ForceView(int fontH) const {
        const TGraniceModela b = ModelBounds(*m);
        const double s = b.Opseg(), g = 0.13 * s;
        TView v;
        FitView(v, kRect, 3 * fontH, b.MinX - g, b.MinY - g, b.MaxX + g, b.MaxY + g);
        return v;
    }
    TFiduProracun calc;
    const TFModel* m = nullptr;
    fidu::fem::TDblArr f;
    std::string caption;
};

TEST_F(DefaultRoofForces, HoggingMomentOverThePurlinIsLabelledAboveTheRafter) {
    TRecordingCanvas c;
    Prepare(c, kRect);
    PaintForces(c, kRect, calc, TFigureModel::RafterPair, TFigureKind::Moments);
    const fidu::core::TModelRoga& rog = *calc.Rog();
    const int node = rog.CvorPodL;
    const double mSupport = At(EndingAt(node), 1, TFigureKind::Moments);
    // Continuous rafter over the purlin: hogging, tension on top.
    ASSERT_LT(mSupport, 0);
    EXPECT_NEAR(At(StartingAt(node), 0, TFigureKind::Moments), mSupport, 1e-9);
    const std::string text = FmtNum(2, mSupport);
    // the value both members meeting at the support end with is written once
    EXPECT_EQ(CountText(c, text), 1);
    const TView v = ForceView(c.FontH);
    const TZapis* z = FindText(c, text);
    const int px = SX(v, m->Cvorovi[node].X), py = SY(v, m->Cvorovi[node].Y);
    // drawn on the upper (tension) side, the text above the tip and left of it
    EXPECT_LT(z->Tocke[0].Y + c.FontH, py);
    EXPECT_LT(z->Tocke[0].X + c.TextWidth(text), px);
    // the moment at the wall plate is labelled too
    const double mPlate = At(StartingAt(rog.CvorLijevo), 0, TFigureKind::Moments);
    EXPECT_GE(CountText(c, FmtNum(2, mPlate)), 1);
    EXPECT_EQ(c.Tekstovi().back(),
              "MOMENTI SAVIJANJA MEd [kNm]  -  " + MarkupToCanvasText(caption));
}

TEST_F(DefaultRoofForces, ShearOnBothSidesOfThePurlinAndAxialForceAtTheWallPlate) {
    TRecordingCanvas cv;
    Prepare(cv, kRect);
    PaintForces(cv, kRect, calc, TFigureModel::RafterPair, TFigureKind::ShearForces);
    const fidu::core::TModelRoga& rog = *calc.Rog();
    const int node = rog.CvorPodL;
    const double vLeft = At(EndingAt(node), 1, TFigureKind::ShearForces),
                 vRight = At(StartingAt(node), 0, TFigureKind::ShearForces);
    // the purlin reaction makes the shear jump
    EXPECT_GT(std::abs(vLeft - vRight), 1.0);
    EXPECT_NE(FindText(cv, FmtNum(2, vLeft)), nullptr);
    EXPECT_NE(FindText(cv, FmtNum(2, vRight)), nullptr);

    TRecordingCanvas cn;
    Prepare(cn, kRect);
    PaintForces(cn, kRect, calc, TFigureModel::RafterPair, TFigureKind::AxialForces);
    const double nPlate = At(StartingAt(rog.CvorLijevo), 0, TFigureKind::AxialForces);
    EXPECT_NE(FindText(cn, FmtNum(2, nPlate)), nullptr);
    EXPECT_EQ(cn.Tekstovi().back(), "UZDUŽNE SILE NEd [kN]  -  " + MarkupToCanvasText(caption));
}

TEST_F(DefaultRoofForces, ReactionTextsAreTheCombinedReactions) {
    TRecordingCanvas c;
    Prepare(c, kRect);
    PaintReactions(c, kRect, calc, TFigureModel::RafterPair);
    const fidu::core::TModelRoga& rog = *calc.Rog();
    const int last = static_cast<int>(f.size()) - 1;
    std::vector<std::string> expected;
    double sumRy = 0;
    for (int node : {rog.CvorLijevo, rog.CvorPodL, rog.CvorPodD, rog.CvorDesno}) {
        const double ry = m->KombReakcija(f, last, node, 1);
        sumRy += ry;
        expected.push_back("Ry=" + FmtNum(2, ry));
        if (m->Cvorovi[node].FiksX)
            expected.push_back("Rx=" + FmtNum(2, m->KombReakcija(f, last, node, 0)));
    }
    std::vector<std::string> got = c.Tekstovi();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), "REAKCIJE [kN]  -  " + MarkupToCanvasText(caption));
    got.pop_back();
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
    // The supports carry the whole vertical load of the combination: sum Ry = -sum qy Le.
    double load = 0;
    for (int e = 0; e < static_cast<int>(m->Elementi.size()); ++e)
        load += ElementLoad(*m, f, e).Y * m->Elementi[e].Le;
    EXPECT_NEAR(sumRy, -load, 1e-6);
}

TEST(PurlinModelForces, MomentOverAPostAndReactionsOfAllFiveSupports) {
    TFiduProracun calc;
    ASSERT_TRUE(calc.Run(Roof(TVrstaKrovista::Stolica))) << calc.Greska();
    const TFModel* m = nullptr;
    fidu::fem::TDblArr f;
    std::string caption;
    ASSERT_TRUE(calc.ModelResult(TFigureModel::Purlin, m, f, caption));
    ASSERT_EQ(f.size(), 2u);
    const int node = calc.Podroznica()->CvoroviStupova.at(0);  // purlin node above the first post
    double mPost = 0;
    for (const auto& cl : m->Clanovi)
        if (cl.CvorB == node && cl.Vrsta == fidu::core::Oznaka(fidu::core::TVrstaClana::Podroznica))
            mPost = m->KombSileUTocki(f, 1, cl.PrviElement + cl.BrElemenata - 1, 1).M;
    TRecordingCanvas c;
    Prepare(c, kRect);
    PaintForces(c, kRect, calc, TFigureModel::Purlin, TFigureKind::Moments);
    EXPECT_NE(FindText(c, FmtNum(2, mPost)), nullptr);
    EXPECT_EQ(c.Tekstovi().back(),
              "MOMENTI SAVIJANJA MEd [kNm]  -  " + MarkupToCanvasText(caption));

    TRecordingCanvas r;
    Prepare(r, kRect);
    PaintReactions(r, kRect, calc, TFigureModel::Purlin);
    int ry = 0;
    for (int i = 0; i < static_cast<int>(m->Cvorovi.size()); ++i) {
        if (!m->Cvorovi[i].FiksY) continue;
        ++ry;
        EXPECT_NE(FindText(r, "Ry=" + FmtNum(2, m->KombReakcija(f, 1, i, 1))), nullptr) << i;
    }
    EXPECT_EQ(ry, 5);  // two gable walls and three posts
}

// The figures of a run show the combination recorded with each model's member results, drawn
// on that model's frame.
TEST(ForceFigures, ShowTheCombinationOfTheMemberResults) {
    TFiduProracun calc;
    ASSERT_TRUE(calc.Run(Roof(TVrstaKrovista::Stolica))) << calc.Greska();
    const fidu::core::TStanje& st = calc.Stanje();
    ASSERT_TRUE(st.RezultatiRoga && st.RezultatiPodroznice);
    struct {
        TFigureModel Model;
        const TFModel* Frame;
        const fidu::core::TPrikazSila* Prikaz;
    } cases[] = {
        {TFigureModel::RafterPair, &calc.Rog()->Model, &st.RezultatiRoga->Prikaz},
        {TFigureModel::Purlin, &calc.Podroznica()->Model, &st.RezultatiPodroznice->Prikaz}};
    for (const auto& k : cases) {
        for (TFigureKind kind : {TFigureKind::Moments, TFigureKind::ShearForces,
                                 TFigureKind::AxialForces, TFigureKind::Reactions}) {
            TRecordingCanvas fromRun, fromFrame;
            Prepare(fromRun, kRect);
            Prepare(fromFrame, kRect);
            if (kind == TFigureKind::Reactions) {
                PaintReactions(fromRun, kRect, calc, k.Model);
                PaintReactions(fromFrame, kRect, *k.Frame, k.Prikaz->Faktori, k.Prikaz->Opis);
            } else {
                PaintForces(fromRun, kRect, calc, k.Model, kind);
                PaintForces(fromFrame, kRect, *k.Frame, k.Prikaz->Faktori, k.Prikaz->Opis, kind);
            }
            const std::string what = std::to_string(static_cast<int>(k.Model)) + "/" +
                                     std::to_string(static_cast<int>(kind));
            EXPECT_GT(fromRun.Zapisi.size(), 10u) << what;
            EXPECT_TRUE(fromRun.Zapisi == fromFrame.Zapisi) << what;
        }
    }
}

// ---------------------------------------------------------------------- label placement

struct TLabelNodeCase {
    const char* Name;
    double Dx2, Dy2;  // direction of the second member from the node
    bool Support, PointLoad, Hinge, Branch;
    bool Expected;
};

void PrintTo(const TLabelNodeCase& k, std::ostream* os) {
    *os << k.Name;
}

class LabelNode : public ::testing::TestWithParam<TLabelNodeCase> {};

TEST_P(LabelNode, EndValuesOnlyWhereTheFrameDoesNotSimplyContinue) {
    const TLabelNodeCase& k = GetParam();
    TFModel m(1);
    const int a = m.DodajCvor(0, 0), n = m.DodajCvor(2, 0), b = m.DodajCvor(2 + k.Dx2, k.Dy2);
    m.DodajClan(a, n, "a", 1, 1, false, false, 0.1, 0.2, 11000);
    m.DodajClan(n, b, "b", 1, 1, k.Hinge, false, 0.1, 0.2, 11000);
    if (k.Branch) m.DodajClan(n, m.DodajCvor(2, -2), "c", 4, 1, false, false, 0.1, 0.2, 11000);
    if (k.Support) m.Oslonac(n, false, true, false);
    if (k.PointLoad) m.SileCvorova.push_back({n, 0, 0, -1, 0});
    const double shown[] = {1.0};
    EXPECT_EQ(IsLabelNode(m, n, shown), k.Expected);
    EXPECT_TRUE(IsLabelNode(m, a, shown));  // a free end
    // a point load of a load case the figure does not show marks nothing
    if (k.PointLoad && !k.Support && !k.Hinge && !k.Branch && k.Dy2 == 0) {
        const double other[] = {0.0};
        EXPECT_FALSE(IsLabelNode(m, n, other));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, LabelNode,
    ::testing::Values(TLabelNodeCase{"straight", 2, 0, false, false, false, false, false},
                      // |Cx1 Cy2 - Cy1 Cx2| = 0.0005 / 2 < 0.001: still straight
                      TLabelNodeCase{"almostStraight", 2, 0.0005, false, false, false, false,
                                     false},
                      TLabelNodeCase{"kink", 2, 0.2, false, false, false, false, true},
                      TLabelNodeCase{"support", 2, 0, true, false, false, false, true},
                      TLabelNodeCase{"pointLoad", 2, 0, false, true, false, false, true},
                      TLabelNodeCase{"hinge", 2, 0, false, false, true, false, true},
                      TLabelNodeCase{"branch", 2, 0, false, false, false, true, true}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TValueLabelCase {
    TFigureKind Kind;
    double Value;
    TTockaPx Expected;  // relative to the element point; the width of "±2,00" is 6 or 5 * 6
};

// A vertical element from (0, 0) to (0, 4): left normal n = (-1, 0). Scale 100 px/m,
// hd / fmax = 1 / 2, so a value of 2 lies 1 m = 100 px from the axis. FontH 10, a text is
// 0.6 * 10 = 6 px per character wide ("2,00" 24 px, "-2,00" 30 px).
TEST(PaintValueLabel, SideOfTheTextFollowsTheOrdinate) {
    const TValueLabelCase cases[] = {
        // shear +: left of the axis, text ends left of tip
        {TFigureKind::ShearForces, 2, {-100 - 24 - 2, -10 - 2}},
        // shear -: right of the axis
        {TFigureKind::ShearForces, -2, {100 + 2, -10 - 2}},
        // moment +: opposite to the normal, right
        {TFigureKind::Moments, 2, {100 + 2, -10 - 2}},
        // moment -: left
        {TFigureKind::Moments, -2, {-100 - 30 - 2, -10 - 2}},
    };
    TFModel m(1);
    m.DodajClan(m.DodajCvor(0, 0), m.DodajCvor(0, 4), "stup", 4, 1, false, false, 0.1, 0.1, 11000);
    TView v;
    FitView(v, {0, 0, 1000, 1000}, 0, -5, -3, 5, 7);  // 100 px per metre
    for (const auto& k : cases) {
        TRecordingCanvas c;
        c.FontH = 10;
        c.SetFont(10, false, Crna);
        TDijagram d;
        d.Model = &m;
        d.Kind = k.Kind;
        d.Hd = 1;
        d.FMax = 2;
        PaintValueLabel(c, v, d, 0, k.Value, 0.5);
        ASSERT_EQ(c.Zapisi.size(), 1u);
        EXPECT_EQ(c.Zapisi[0].Tekst, FmtNum(2, k.Value));
        EXPECT_EQ(c.Zapisi[0].Tocke[0],
                  (TTockaPx{SX(v, 0) + k.Expected.X, SY(v, 2) + k.Expected.Y}))
            << static_cast<int>(k.Kind) << " " << k.Value;
    }
}
