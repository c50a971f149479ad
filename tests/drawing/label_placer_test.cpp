// The label placer: texts held back while a figure draws, then placed on free spots.
#include "drawing/label_placer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/recording_canvas.h"
#include "figure_test_support.h"

using namespace fidu::drawing;
using namespace fidu::drawing::test;

namespace {

const TPravokutnik kRect{0, 0, 400, 300};

// The box of a recorded text as the recording canvas measures it (0.6 × height per character).
TKutija Box(const TRecordingCanvas& c, const std::string& text) {
    const TZapis* z = FindText(c, text);
    EXPECT_NE(z, nullptr) << text;
    if (!z) return {};
    TRecordingCanvas measure;
    measure.SetFont(z->VisinaFonta, z->Bold, Crna);
    return {z->Tocke[0].X, z->Tocke[0].Y, measure.TextWidth(text), z->VisinaFonta};
}

TRecordingCanvas Canvas() {
    TRecordingCanvas c;
    c.SetFont(10, false, Crna);
    return c;
}

}  // namespace

TEST(LabelPlacer, SegmentCrossingTable) {
    const TKutija k{10, 10, 20, 10};  // x 10..30, y 10..20
    struct TSlucaj {
        TTockaPx A, B;
        bool Sijece;
    } slucajevi[] = {
        {{0, 15}, {40, 15}, true},   // straight through
        {{15, 0}, {15, 40}, true},   // vertical through
        {{12, 12}, {14, 14}, true},  // wholly inside
        {{0, 10}, {40, 10}, false},  // along the top edge
        {{0, 0}, {40, 5}, false},    // above
        {{0, 30}, {9, 0}, false},    // left of it
        {{0, 0}, {40, 40}, true},    // diagonal through a corner region
        {{31, 0}, {31, 40}, false},  // right of it
        // level and plumb lines and points, both directions, at and just inside the edges
        {{40, 15}, {0, 15}, true},    // level, drawn right to left
        {{15, 40}, {15, 0}, true},    // plumb, drawn upwards
        {{0, 11}, {40, 11}, false},   // level, on the inner top edge
        {{0, 12}, {40, 12}, true},    // level, just inside it
        {{0, 19}, {40, 19}, false},   // level, on the inner bottom edge
        {{0, 18}, {40, 18}, true},    // level, just inside it
        {{0, 20}, {40, 20}, false},   // along the bottom edge
        {{11, 0}, {11, 40}, false},   // plumb, one pixel in: on the inner edge
        {{12, 0}, {12, 40}, true},    // plumb, two pixels in
        {{0, 15}, {11, 15}, false},   // level, ends on the inner edge
        {{0, 15}, {12, 15}, true},    // level, ends just past it
        {{29, 15}, {40, 15}, false},  // level, starts on the right inner edge
        {{15, 15}, {15, 15}, true},   // a point inside
        {{11, 15}, {11, 15}, false},  // a point on the inner edge
        {{15, 19}, {15, 30}, false},  // plumb, starts on the bottom inner edge
        {{15, 18}, {15, 30}, true},   // plumb, starts just inside
        {{-1'000'000'000, 15}, {1'000'000'000, 15}, true},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(SegmentCrossesBox(s.A, s.B, k), s.Sijece)
            << s.A.X << "," << s.A.Y << " - " << s.B.X << "," << s.B.Y;
}

TEST(LabelPlacer, PlainCanvasDrawsALabelAtItsFirstCorner) {
    TRecordingCanvas c = Canvas();
    c.Label({{50, 60}, {10, 10}}, {0, 0}, "1,00");
    ASSERT_EQ(c.Tekstovi(), std::vector<std::string>{"1,00"});
    EXPECT_EQ(FindText(c, "1,00")->Tocke[0], (TTockaPx{50, 60}));
}

TEST(LabelPlacer, SecondTextOnTheSameSpotMovesAndBothKeepTheirOrder) {
    TRecordingCanvas c = Canvas();
    WithLabelPlacer(c, kRect, [](TCanvas& lc) {
        lc.Text(100, 100, "18,30");
        lc.Text(100, 100, "25,23");
        lc.Text(102, 101, "-46,12");
    });
    EXPECT_EQ(c.Tekstovi(), (std::vector<std::string>{"18,30", "25,23", "-46,12"}));
    // the first keeps its spot, the others give way
    EXPECT_EQ(FindText(c, "18,30")->Tocke[0], (TTockaPx{100, 100}));
    const TKutija a = Box(c, "18,30"), b = Box(c, "25,23"), d = Box(c, "-46,12");
    EXPECT_FALSE(a.Sijece(b));
    EXPECT_FALSE(a.Sijece(d));
    EXPECT_FALSE(b.Sijece(d));
}

TEST(LabelPlacer, FixedTextStaysAndOthersKeepClearOfIt) {
    TRecordingCanvas c = Canvas();
    WithLabelPlacer(c, kRect, [](TCanvas& lc) {
        lc.Text(20, 20, "0,60");  // asked for first, but where the title goes
        lc.FixedText(10, 20, "NASLOV SLIKE");
    });
    EXPECT_EQ(FindText(c, "NASLOV SLIKE")->Tocke[0], (TTockaPx{10, 20}));
    EXPECT_FALSE(Box(c, "0,60").Sijece(Box(c, "NASLOV SLIKE")));
}

TEST(LabelPlacer, TextLeavesADrawnLineWhereAnAlternativeExists) {
    TRecordingCanvas c = Canvas();
    WithLabelPlacer(c, kRect, [](TCanvas& lc) {
        lc.Line(0, 105, 400, 105);  // through the middle of the preferred box
        lc.Text(100, 100, "stup 18/18");
    });
    const TKutija k = Box(c, "stup 18/18");
    EXPECT_FALSE(SegmentCrossesBox({0, 105}, {400, 105}, k));
    // the nearest free spot: a row above or below, not sideways
    EXPECT_EQ(k.X, 100);
}

// The placer looks only at what lies near a candidate; lines far longer than the figure and
// texts and lines outside it must still be seen.
TEST(LabelPlacer, LongLinesAndEverythingOutsideTheFigureAreStillSeen) {
    TRecordingCanvas c = Canvas();
    WithLabelPlacer(c, kRect, [](TCanvas& lc) {
        lc.Line(-5000, 205, 5000, 205);  // across many figure widths
        lc.Text(100, 200, "dugi");
        lc.Line(-400, 105, -200, 105);  // left of the figure
        lc.Text(-300, 100, "izvan");
        lc.Text(-300, 100, "izvan 2");
        lc.Line(900, 55, 950, 55);  // right of it
        lc.Text(910, 50, "desno");
    });
    EXPECT_FALSE(SegmentCrossesBox({-5000, 205}, {5000, 205}, Box(c, "dugi")));
    EXPECT_FALSE(SegmentCrossesBox({-400, 105}, {-200, 105}, Box(c, "izvan")));
    EXPECT_FALSE(SegmentCrossesBox({-400, 105}, {-200, 105}, Box(c, "izvan 2")));
    EXPECT_FALSE(Box(c, "izvan").Sijece(Box(c, "izvan 2")));
    EXPECT_FALSE(SegmentCrossesBox({900, 55}, {950, 55}, Box(c, "desno")));
}

// The placer indexes the lines of a figure in a grid once there are many of them and looks at
// a handful one by one; each case must come out the same either way, whatever the lines'
// extent. The first corner is chosen only if every crossing is seen and counted once.
TEST(LabelPlacer, LinesAreSeenOnceWhetherFewOrIndexed) {
    constexpr int kDaleko = 1'000'000'000;
    struct TSlucaj {
        const char* Opis;
        std::vector<std::pair<TTockaPx, TTockaPx>> Linije;
        std::vector<TTockaPx> Kutovi;
        TTockaPx Sidro;
        std::size_t Izabran;
    } slucajevi[] = {
        {"a line through the first corner",
         {{{0, 105}, {400, 105}}},
         {{100, 100}, {100, 150}},
         {130, 130},
         1},
        // the long line lies in every grid cell the first box meets: 100 against 101
        {"a long line counts once",
         {{{0, 105}, {400, 105}}, {{130, 195}, {130, 215}}},
         {{100, 100}, {100, 200}},
         {130, 150},
         0},
        {"a level line far beyond the figure",
         {{{-kDaleko, 105}, {kDaleko, 105}}},
         {{100, 100}, {100, 150}},
         {130, 130},
         1},
        {"a diagonal across the whole plane",
         {{{-kDaleko, -kDaleko}, {kDaleko, kDaleko}}},
         {{100, 100}, {200, 100}},
         {150, 105},
         1},
    };
    for (const int punjenje : {0, 40}) {
        for (const TSlucaj& s : slucajevi) {
            TRecordingCanvas c = Canvas();
            WithLabelPlacer(c, kRect, [&](TCanvas& lc) {
                // short lines far from every corner, enough to have the grid built
                for (int i = 0; i < punjenje; ++i) lc.Line(10 * i, 280, 10 * i + 5, 280);
                for (const auto& [a, b] : s.Linije) lc.Line(a.X, a.Y, b.X, b.Y);
                lc.Label(s.Kutovi, s.Sidro, "ABCDEFGHIJ");
            });
            ASSERT_NE(FindText(c, "ABCDEFGHIJ"), nullptr);
            EXPECT_EQ(FindText(c, "ABCDEFGHIJ")->Tocke[0], s.Kutovi[s.Izabran])
                << s.Opis << ", " << punjenje << " other lines";
        }
    }
}

// Enough labels that the placed texts are indexed, and indexed again as more come.
TEST(LabelPlacer, ManyLabelsNeverOverlap) {
    TRecordingCanvas c = Canvas();
    std::vector<std::string> tekstovi;
    for (int i = 0; i < 40; ++i) tekstovi.push_back(std::to_string(1000 + i));
    WithLabelPlacer(c, kRect, [&](TCanvas& lc) {
        for (int i = 0; i < 40; ++i) lc.Text(40 + 16 * (i % 20), i < 20 ? 100 : 200, tekstovi[i]);
    });
    ASSERT_EQ(c.Tekstovi(), tekstovi);
    for (std::size_t i = 0; i < tekstovi.size(); ++i)
        for (std::size_t j = i + 1; j < tekstovi.size(); ++j)
            EXPECT_FALSE(Box(c, tekstovi[i]).Sijece(Box(c, tekstovi[j])))
                << tekstovi[i] << " " << tekstovi[j];
}

TEST(LabelPlacer, AnEmptyFixedTextIsIgnored) {
    TRecordingCanvas c = Canvas();
    WithLabelPlacer(c, kRect, [](TCanvas& lc) {
        lc.FixedText(10, 10, "");  // nothing held back yet
        lc.Line(0, 105, 400, 105);
        lc.Text(100, 100, "stup");
        lc.FixedText(10, 10, "");  // must not pin the text before it
    });
    EXPECT_EQ(c.Tekstovi(), std::vector<std::string>{"stup"});
    EXPECT_FALSE(SegmentCrossesBox({0, 105}, {400, 105}, Box(c, "stup")));
}

TEST(LabelPlacer, TextLeavesAHatchedArea) {
    TRecordingCanvas c = Canvas();
    WithLabelPlacer(c, kRect, [](TCanvas& lc) {
        lc.SetBrush(Siva, StilKista::KosaSrafura);
        lc.Rectangle(0, 95, 400, 120);
        lc.Text(100, 100, "AB ploča");
    });
    const TKutija k = Box(c, "AB ploča");
    EXPECT_TRUE(k.Y + k.H <= 95 || k.Y >= 120) << k.Y;
}

TEST(LabelPlacer, AFarLabelGetsALeaderFromItsAnchor) {
    TRecordingCanvas c = Canvas();
    WithLabelPlacer(c, kRect, [](TCanvas& lc) {
        lc.FixedText(100, 100, "zauzeto");
        // the only corners offered: on the fixed text, and far to the right
        lc.Label({{100, 100}, {250, 200}}, {120, 105}, "9,63");
    });
    EXPECT_EQ(FindText(c, "9,63")->Tocke[0], (TTockaPx{250, 200}));
    const auto lines = Ops(c, TZapis::Linija);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Tocke[0], (TTockaPx{120, 105}));
    EXPECT_EQ(lines[0].Tocke[1], (TTockaPx{250, 200}));  // the nearest corner of the box
}

TEST(LabelPlacer, NoFreeSpotStillDrawsTheTextWhereItOverlapsLeast) {
    TRecordingCanvas c = Canvas();
    const TPravokutnik tiny{0, 0, 40, 12};
    WithLabelPlacer(c, tiny, [](TCanvas& lc) {
        lc.Text(0, 0, "1,00");
        lc.Text(0, 0, "2,00");
    });
    // both numbers are printed: a figure never loses a value
    EXPECT_EQ(c.Tekstovi(), (std::vector<std::string>{"1,00", "2,00"}));
}

TEST(LabelPlacer, ShapesPassThroughAndTheStateIsLeftAsTheFigureSetIt) {
    TRecordingCanvas c = Canvas();
    WithLabelPlacer(c, kRect, [](TCanvas& lc) {
        lc.SetPen(Plava, 2);
        lc.Line(1, 2, 3, 4);
        lc.SetFont(14, true, Crvena);
        lc.Text(50, 50, "x");
    });
    ASSERT_EQ(Ops(c, TZapis::Linija).size(), 1u);
    EXPECT_EQ(Ops(c, TZapis::Linija)[0].Olovka, Plava);
    const TZapis* t = FindText(c, "x");
    EXPECT_EQ(t->VisinaFonta, 14);
    EXPECT_TRUE(t->Bold);
    EXPECT_EQ(t->Font, Crvena);
    EXPECT_EQ(c.PenBoja, Plava);
    EXPECT_EQ(c.FontVisina, 14);
}
