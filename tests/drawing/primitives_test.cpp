// The view, the world-to-pixel transforms and the shared drawing primitives.
#include "drawing/primitives.h"

#include <gtest/gtest.h>

#include "drawing/recording_canvas.h"

using namespace fidu::drawing;

namespace {

int Count(const TRecordingCanvas& c, TZapis::Vrsta v) {
    int n = 0;
    for (const auto& z : c.Zapisi) n += z.Op == v;
    return n;
}

}  // namespace

TEST(View, FitsTheWindowCentred) {
    // 1000x600 rectangle, margin 50: room 900x500; window 10x2 m -> scale min(90, 250) = 90;
    // free width 900 - 900 = 0 -> OX = 0 + 50 + 0; free height 500 - 180 = 320 -> OY = 600-50-160
    TView v;
    FitView(v, {0, 0, 1000, 600}, 50, 0, 0, 10, 2);
    EXPECT_DOUBLE_EQ(v.Scale, 90);
    EXPECT_EQ(v.OX, 50);
    EXPECT_EQ(v.OY, 390);
    EXPECT_EQ(SX(v, 10), 950);
    EXPECT_EQ(SY(v, 2), 210);
    EXPECT_EQ(SX(v, 5.0 / 90), 55);  // 5 px
}

TEST(View, DegenerateWindowsAndRectangles) {
    TView v;
    FitView(v, {0, 0, 400, 400}, 0, 3, 0, 3, 2);  // zero width: taken as 1 m
    EXPECT_DOUBLE_EQ(v.XMax, 4);
    EXPECT_DOUBLE_EQ(v.Scale, 200);              // min(400/1, 400/2)
    FitView(v, {0, 0, 30, 30}, 20, 0, 0, 1, 1);  // room below 10 px is taken as 10
    EXPECT_DOUBLE_EQ(v.Scale, 10);
}

TEST(View, HalvesRoundToEven) {
    TView v;
    FitView(v, {0, 0, 100, 100}, 0, 0, 0, 100, 100);  // 1 px per metre
    EXPECT_EQ(SX(v, 2.5), 2);
    EXPECT_EQ(SX(v, 3.5), 4);
    EXPECT_EQ(CmText(0.16), "16");
    EXPECT_EQ(CmText(12.345), "1235");  // 1234.5 rounds away from zero in report numbers
}

TEST(MarkupOnCanvas, SymbolsAndDroppedMarkers) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"{foo}", "foo"},  {"{deg}", "\u00B0"}, {"a_{1}^{2}", "a12"},        {"{x", "x"},
        {"M_{Ed}", "MEd"}, {"R_{y}=", "Ry="},   {"{alpha} = ", "\u03B1 = "}, {"V_{Š}=", "VŠ="},
        {"x_1", "x1"}};
    for (const auto& k : cases) EXPECT_EQ(MarkupToCanvasText(k.in), k.out) << k.in;
    TRecordingCanvas c;
    c.SetFont(20, false, Crna);
    // width is measured on the plain form: "{alpha}" counts as "alfa" (4 x 0.6 x 20 = 48)
    EXPECT_EQ(MarkupTextWidth(c, "{alpha}"), 48);
}

TEST(Primitives, ArrowHead) {
    TRecordingCanvas c;
    c.SetPen(Plava, 1);
    DrawArrow(c, 0, 0, 0, 0, 8);  // no length: no head
    EXPECT_EQ(Count(c, TZapis::Poligon), 0);
    DrawArrow(c, 0, 0, 100, 0, 10);  // along +x: base at x = 90, half width 4
    ASSERT_EQ(Count(c, TZapis::Poligon), 1);
    const TZapis& head = c.Zapisi.back();
    EXPECT_EQ(head.Tocke, (std::vector<TTockaPx>{{100, 0}, {90, 4}, {90, -4}}));
    EXPECT_EQ(head.Kist, Plava);  // filled with the pen colour
}

TEST(Primitives, DimensionLines) {
    TView v;
    FitView(v, {0, 0, 1000, 1000}, 0, 0, 0, 10, 10);  // 100 px per metre
    TRecordingCanvas c;
    c.FontH = 20;
    c.SetFont(20, false, Crna);
    // 1 m = 100 px: a 3-character text (36 px) fits; one wider than 100 + 80 px is left out
    DrawDimH(c, v, -10, 2, 3, 5, "100");
    ASSERT_EQ(c.Tekstovi().size(), 1u);
    const TZapis& t = c.Zapisi.back();
    EXPECT_EQ(t.Tocke[0], (TTockaPx{250 - 18, 500 - 10 - 20 - 2}));
    EXPECT_EQ(Count(c, TZapis::Linija), 5);  // line and two ticks at each end
    c.Zapisi.clear();
    DrawDimH(c, v, 0, 2, 3, 5, std::string(16, 'x'));  // 16 x 12 = 192 px >= 180
    EXPECT_TRUE(c.Tekstovi().empty());
    DrawDimV(c, v, 0, 2, 3, 5, std::string(40, 'x'));  // always written
    EXPECT_EQ(c.Tekstovi().size(), 1u);
}

TEST(Primitives, FilledRectangleIncludesTheFarEdge) {
    TView v;
    FitView(v, {0, 0, 100, 100}, 0, 0, 0, 10, 10);  // 10 px per metre
    TRecordingCanvas c;
    FillRectW(c, v, Siva, 3, 1, 1, 2);  // corners given in any order
    const TZapis& r = c.Zapisi.back();
    EXPECT_EQ(r.Op, TZapis::Pravokutnik);
    EXPECT_EQ(r.Tocke, (std::vector<TTockaPx>{{10, 80}, {31, 91}}));
    EXPECT_EQ(r.Kist, Siva);
    FillPolyW(c, v, {0, 0, 1, 0, 1, 1, 7}, Crvena);  // an odd trailing value is ignored
    EXPECT_EQ(c.Zapisi.back().Tocke.size(), 3u);
}

TEST(Primitives, TitleIsBoldThenRegular) {
    TRecordingCanvas c;
    c.FontH = 21;
    c.SetFont(21, false, Crna);
    DrawTitle(c, {100, 50, 900, 600}, "POPREČNI PRESJEK");
    const TZapis& t = c.Zapisi.back();
    EXPECT_TRUE(t.Bold);
    EXPECT_EQ(t.Tocke[0], (TTockaPx{121, 60}));
    EXPECT_FALSE(c.FontBold);
}
