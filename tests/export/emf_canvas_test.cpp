// The metafile canvas: a valid file with the right frame, and each operation recorded with
// the pen, brush and font it was drawn in.
#include "export/emf_canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "emf_records.h"
#include "export/font_measure.h"

using namespace fidu::drawing;
using namespace fidu::exporter;
using namespace fidu::exporter::test;

namespace {

// Fixed advance: 0.5 × height per byte, so widths can be worked out by hand.
int HalfHeightPerByte(const std::string& s, int heightPx, bool bold) {
    return static_cast<int>(s.size()) * heightPx / 2 + (bold ? 1 : 0);
}

constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r | (g << 8) | (b << 16));  // COLORREF
}

}  // namespace

TEST(EmfCanvas, HeaderFrameAndEndOfFile) {
    TEmfCanvas c(1600, 1000, HalfHeightPerByte);
    c.Line(0, 0, 1599, 999);
    const std::string emf = c.Finish();

    ASSERT_TRUE(IsValidEmf(emf));
    const std::vector<TRecord> r = Records(emf);
    EXPECT_EQ(r.front().Type, EmrHeader);
    EXPECT_EQ(emf.substr(40, 4), " EMF");
    EXPECT_EQ(r.back().Type, EmrEof);
    // The frame is 1600 × 1000 pixels of the reference screen the header names.
    const TFramePx f = FramePixels(emf);
    EXPECT_NEAR(f.Width, 1600, 0.5);
    EXPECT_NEAR(f.Height, 1000, 0.5);
}

TEST(EmfCanvas, FrameFollowsTheRequestedSize) {
    TEmfCanvas c(1400, 1500, HalfHeightPerByte);
    const std::string emf = c.Finish();
    ASSERT_TRUE(IsValidEmf(emf));
    EXPECT_NEAR(FramePixels(emf).Width, 1400, 0.5);
    EXPECT_NEAR(FramePixels(emf).Height, 1500, 0.5);
}

TEST(EmfCanvas, TextIsUtf16InArialCentralEuropeanTopLeftTransparent) {
    TEmfCanvas c(800, 500, HalfHeightPerByte);
    c.SetFont(21, true, TamnoCrvena);
    c.Text(30, 40, "Kliješta");
    const std::string emf = c.Finish();

    const std::vector<TDrawn> all = Play(emf);
    const std::vector<TDrawn> texts = OfType(all, EmrExtTextOutW);
    ASSERT_EQ(texts.size(), 1u);
    const TDrawn& t = texts[0];
    EXPECT_EQ(TextOf(t.Rec), u"Kliješta");
    EXPECT_EQ(t.Rec.I(36), 30);  // reference point
    EXPECT_EQ(t.Rec.I(40), 40);
    ASSERT_TRUE(t.Font);
    EXPECT_EQ(t.Font->Height, -21);  // negative: character height
    EXPECT_EQ(t.Font->Weight, 700);
    EXPECT_EQ(t.Font->CharSet, 238);  // EASTEUROPE_CHARSET
    EXPECT_EQ(t.Font->Face, u"Arial");
    EXPECT_EQ(t.TextColour, Rgb(128, 0, 0));

    const std::vector<TDrawn> bk = OfType(all, EmrSetBkMode);
    ASSERT_FALSE(bk.empty());
    EXPECT_EQ(bk.back().Rec.U(8), 1u);  // TRANSPARENT
    const std::vector<TDrawn> align = OfType(all, EmrSetTextAlign);
    ASSERT_FALSE(align.empty());
    EXPECT_EQ(align.back().Rec.U(8), 0u);  // TA_TOP | TA_LEFT | TA_NOUPDATECP
}

TEST(EmfCanvas, BrushStyles) {
    struct Case {
        StilKista stil;
        std::uint32_t style, hatch;
    };
    // LOGBRUSH styles: BS_SOLID 0, BS_NULL 1, BS_HATCHED 2; HS_BDIAGONAL 3.
    for (const Case& k : {Case{StilKista::Pun, 0, 0}, Case{StilKista::Prazan, 1, 0},
                          Case{StilKista::KosaSrafura, 2, 3}}) {
        TEmfCanvas c(200, 200, HalfHeightPerByte);
        c.SetBrush(Plava, k.stil);
        c.Rectangle(10, 10, 50, 50);
        const std::vector<TDrawn> rects = OfType(Play(c.Finish()), EmrRectangle);
        ASSERT_EQ(rects.size(), 1u);
        ASSERT_TRUE(rects[0].Brush);
        EXPECT_EQ(rects[0].Brush->Style, k.style);
        if (k.stil != StilKista::Prazan) {
            EXPECT_EQ(rects[0].Brush->Colour, Rgb(0, 0, 255));
        }
        if (k.stil == StilKista::KosaSrafura) {
            EXPECT_EQ(rects[0].Brush->Hatch, k.hatch);
        }
    }
}

TEST(EmfCanvas, SolidPensKeepColourAndWidth) {
    for (const int width : {1, 3}) {
        TEmfCanvas c(200, 200, HalfHeightPerByte);
        c.SetPen(Crvena, width);
        c.Line(0, 0, 100, 100);
        const std::vector<TDrawn> lines = OfType(Play(c.Finish()), EmrLineTo);
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_TRUE(lines[0].Pen);
        EXPECT_EQ(lines[0].Pen->Style, 0u);  // PS_SOLID
        EXPECT_EQ(lines[0].Pen->Width, static_cast<std::uint32_t>(width));
        EXPECT_EQ(lines[0].Pen->Colour, Rgb(255, 0, 0));
    }
}

// A dash-dot line is recorded as its dashes, so every reader shows the same pattern: 9 on,
// 6 off, 3 on, 6 off, times the width, with flat ends.
TEST(EmfCanvas, DashDotLinesAreRecordedAsTheirDashes) {
    constexpr std::uint32_t kFlatSolid = 0x10000u | 0x200u;  // PS_GEOMETRIC | PS_ENDCAP_FLAT
    struct Case {
        int width;
        std::vector<std::pair<int, int>> dashes;  // x from, x to, along y = 10
    };
    // Width 1 over 0..40: dash 0-9, gap to 15, dot 15-18, gap to 24, dash 24-33, gap to 39,
    // dot 39-40 (cut at the end). Width 2 over 0..40: dash 0-18, gap to 30, dot 30-36.
    for (const Case& k :
         {Case{1, {{0, 9}, {15, 18}, {24, 33}, {39, 40}}}, Case{2, {{0, 18}, {30, 36}}}}) {
        TEmfCanvas c(200, 200, HalfHeightPerByte);
        c.SetPen(TamnoCrvena, k.width, StilOlovke::CrtaTocka);
        c.Line(0, 10, 40, 10);
        const std::vector<TDrawn> all = Play(c.Finish());
        const auto moves = OfType(all, EmrMoveToEx), lines = OfType(all, EmrLineTo);
        ASSERT_EQ(lines.size(), k.dashes.size()) << "width " << k.width;
        ASSERT_EQ(moves.size(), k.dashes.size());
        for (std::size_t i = 0; i < k.dashes.size(); ++i) {
            EXPECT_EQ(moves[i].Rec.I(8), k.dashes[i].first);
            EXPECT_EQ(lines[i].Rec.I(8), k.dashes[i].second);
            EXPECT_EQ(lines[i].Rec.I(12), 10);
            ASSERT_TRUE(lines[i].Pen);
            EXPECT_EQ(lines[i].Pen->Style, kFlatSolid);
            EXPECT_EQ(lines[i].Pen->Width, static_cast<std::uint32_t>(k.width));
            EXPECT_EQ(lines[i].Pen->Colour, Rgb(128, 0, 0));
        }
    }
}

// The pattern runs on around a corner: the first side is 6 px long, so the 9 px dash goes on
// 3 px down the second side; a 6 px gap and the 3 px dot follow.
TEST(EmfCanvas, DashDotPatternContinuesAroundCorners) {
    TEmfCanvas c(200, 200, HalfHeightPerByte);
    c.SetPen(Crna, 1, StilOlovke::CrtaTocka);
    c.Polyline({{0, 0}, {6, 0}, {6, 30}});
    const std::vector<TDrawn> all = Play(c.Finish());
    const auto moves = OfType(all, EmrMoveToEx), lines = OfType(all, EmrLineTo);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].Rec.I(8), 6);  // first part of the dash: (0,0)-(6,0)
    EXPECT_EQ(moves[1].Rec.I(8), 6);  // its rest: (6,0)-(6,3)
    EXPECT_EQ(moves[1].Rec.I(12), 0);
    EXPECT_EQ(lines[1].Rec.I(12), 3);
    EXPECT_EQ(moves[2].Rec.I(12), 9);  // then the dot after a 6 px gap: (6,9)-(6,12)
    EXPECT_EQ(lines[2].Rec.I(12), 12);
}

// Shape outlines keep a dash-dot pen of their own; a geometric one stays dash-dot when wide.
TEST(EmfCanvas, DashDotOutlinesUseAGeometricDashDotPen) {
    TEmfCanvas c(200, 200, HalfHeightPerByte);
    c.SetPen(Crvena, 2, StilOlovke::CrtaTocka);
    c.Rectangle(10, 10, 50, 50);
    const std::vector<TDrawn> rects = OfType(Play(c.Finish()), EmrRectangle);
    ASSERT_EQ(rects.size(), 1u);
    ASSERT_TRUE(rects[0].Pen);
    EXPECT_EQ(rects[0].Pen->Style, 0x10000u | 0x200u | 3u);  // GEOMETRIC | ENDCAP_FLAT | DASHDOT
    EXPECT_EQ(rects[0].Pen->Width, 2u);
}

TEST(EmfCanvas, ShapesKeepTheirCoordinates) {
    TEmfCanvas c(400, 400, HalfHeightPerByte);
    c.Line(1, 2, 301, 302);
    c.Rectangle(10, 20, 30, 40);
    c.Ellipse(50, 60, 70, 80);
    c.Polygon({{0, 0}, {100, 0}, {50, 80}});
    c.Polyline({{5, 5}, {6, 7}, {8, 9}, {10, 11}});
    const std::vector<TDrawn> all = Play(c.Finish());

    const auto move = OfType(all, EmrMoveToEx), lineTo = OfType(all, EmrLineTo);
    ASSERT_EQ(move.size(), 1u);
    ASSERT_EQ(lineTo.size(), 1u);
    EXPECT_EQ(move[0].Rec.I(8), 1);
    EXPECT_EQ(move[0].Rec.I(12), 2);
    EXPECT_EQ(lineTo[0].Rec.I(8), 301);
    EXPECT_EQ(lineTo[0].Rec.I(12), 302);

    // Boxes are stored as given: right and bottom exclusive, as GDI reads them.
    const auto rect = OfType(all, EmrRectangle), ell = OfType(all, EmrEllipse);
    ASSERT_EQ(rect.size(), 1u);
    ASSERT_EQ(ell.size(), 1u);
    for (auto [rec, box] : {std::pair{rect[0].Rec, std::array{10, 20, 30, 40}},
                            std::pair{ell[0].Rec, std::array{50, 60, 70, 80}}})
        for (int i = 0; i < 4; ++i) EXPECT_EQ(rec.I(8 + 4 * i), box[i]);

    // Polygon16 / Polyline16: bounds (16 bytes), count, then 16-bit points.
    const auto poly = OfType(all, EmrPolygon16), line = OfType(all, EmrPolyline16);
    ASSERT_EQ(poly.size(), 1u);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(poly[0].Rec.U(24), 3u);
    EXPECT_EQ(line[0].Rec.U(24), 4u);
}

// The solid fill has a pen and brush of its own; what follows is drawn with the state the
// figure set before it.
TEST(EmfCanvas, FillRectLeavesPenAndBrushAsTheyWere) {
    TEmfCanvas c(400, 400, HalfHeightPerByte);
    c.SetPen(Crvena, 2);
    c.SetBrush(Siva, StilKista::KosaSrafura);
    c.FillRect({0, 0, 400, 400}, Bijela);
    c.Rectangle(10, 10, 20, 20);
    const std::vector<TDrawn> rects = OfType(Play(c.Finish()), EmrRectangle);
    ASSERT_EQ(rects.size(), 2u);

    const TDrawn& fill = rects[0];
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fill.Rec.I(8 + 4 * i), (std::array{0, 0, 400, 400}[i]));
    ASSERT_TRUE(fill.Pen && fill.Brush);
    EXPECT_EQ(fill.Pen->Colour, Rgb(255, 255, 255));
    EXPECT_EQ(fill.Pen->Width, 1u);
    EXPECT_EQ(fill.Brush->Style, 0u);
    EXPECT_EQ(fill.Brush->Colour, Rgb(255, 255, 255));

    const TDrawn& after = rects[1];
    ASSERT_TRUE(after.Pen && after.Brush);
    EXPECT_EQ(after.Pen->Colour, Rgb(255, 0, 0));
    EXPECT_EQ(after.Pen->Width, 2u);
    EXPECT_EQ(after.Brush->Style, 2u);
    EXPECT_EQ(after.Brush->Colour, Rgb(128, 128, 128));
}

TEST(EmfCanvas, TextWidthAsksTheMeasureWithTheCurrentFont) {
    TEmfCanvas c(200, 200, HalfHeightPerByte);
    c.SetFont(20, false, Crna);
    EXPECT_EQ(c.TextWidth("abcd"), 40);  // 4 bytes × 20 / 2
    c.SetFont(21, true, Crna);
    EXPECT_EQ(c.TextWidth("abcd"), 43);  // 4 × 21 / 2 = 42, + 1 for bold
    // Without a measure: half the height per character (code points, not bytes).
    TEmfCanvas none(200, 200, nullptr);
    none.SetFont(20, false, Crna);
    EXPECT_EQ(none.TextWidth("šta"), 30);
}

// The record carries the advance of every character, from the measure: readers place the
// text as it was measured, and some refuse a long text whose record has no advances.
TEST(EmfCanvas, TextRecordsCarryTheMeasuredAdvances) {
    const std::string longText(65, 'x');
    TEmfCanvas c(1600, 1000, HalfHeightPerByte);
    c.SetFont(20, false, Crna);
    c.Text(0, 0, "Kliješta");
    c.Text(0, 50, longText);
    const std::vector<TDrawn> texts = OfType(Play(c.Finish()), EmrExtTextOutW);
    ASSERT_EQ(texts.size(), 2u);

    auto advances = [](const TRecord& r) {
        const std::uint32_t n = r.U(44), offDx = r.U(72);
        std::vector<std::int32_t> dx;
        if (offDx == 0 || offDx + 4 * std::size_t(n) > r.Data.size()) return dx;
        for (std::uint32_t i = 0; i < n; ++i) dx.push_back(r.I(offDx + 4 * i));
        return dx;
    };
    // 10 px per byte at 20 px: "š" is two bytes of UTF-8, so 20 px.
    EXPECT_EQ(advances(texts[0].Rec), (std::vector<std::int32_t>{10, 10, 10, 10, 10, 20, 10, 10}));
    EXPECT_EQ(advances(texts[1].Rec), std::vector<std::int32_t>(65, 10));
}

// A canvas given up half way (drawing threw) leaves nothing behind, and Finish after Finish
// is a programming error.
TEST(EmfCanvas, AbandonedAndFinishedTwice) {
    {
        TEmfCanvas c(100, 100, HalfHeightPerByte);
        c.Line(0, 0, 10, 10);
    }
    TEmfCanvas c(100, 100, HalfHeightPerByte);
    EXPECT_TRUE(IsValidEmf(c.Finish()));
    EXPECT_THROW(c.Finish(), std::logic_error);
    c.Line(0, 0, 5, 5);  // ignored after closing
}

// A canvas handed a TFontMeasure itself (std::ref, as the front ends give it) takes a text's
// advances from one pass of the measure; its file is the one a canvas writes that measures every
// prefix through another callable around the same measure. Texts with characters of several
// bytes, a malformed byte and a character outside the font (a surrogate pair in the record), in
// three fonts.
TEST(EmfCanvas, FontMeasureByReferenceWritesTheSameFile) {
    TFontMeasure fonts;
    const std::pair<int, bool> sizes[] = {{21, false}, {13, true}, {30, false}};
    const std::string texts[] = {"M_y,d = 12,5 kNm", "Klije\xC5\xA1ta \xC4\x8C", "a\xC3" "b",
                                 "\xF0\x9F\x98\x80 x", "iiii", ""};
    auto draw = [&](TextMeasure measure) {
        TEmfCanvas c(800, 600, std::move(measure));
        int y = 0;
        for (const auto& [height, bold] : sizes) {
            c.SetFont(height, bold, Crna);
            for (const std::string& t : texts) {
                c.Text(5, y += 20, t);
                EXPECT_EQ(c.TextWidth(t), fonts(t, height, bold)) << t;
            }
        }
        return c.Finish();
    };
    const std::string byReference = draw(std::ref(fonts));
    const std::string throughLambda =
        draw([&fonts](const std::string& s, int h, bool b) { return fonts(s, h, b); });
    EXPECT_EQ(byReference, throughLambda);
    // a record for each non-empty text in each of the three fonts; the empty one records nothing
    EXPECT_EQ(OfType(Play(byReference), EmrExtTextOutW).size(),
              std::size(sizes) * (std::size(texts) - 1));
}
