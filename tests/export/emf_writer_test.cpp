// The metafile writer: the header's counts agree with the records written, objects take the
// lowest free slot of the handle table, points are 16-bit exactly while they fit, and text
// records are padded and carry their advances at the offsets they name.
#include "export/emf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "emf_records.h"
#include "export/emf_canvas.h"

using namespace fidu::drawing;
using namespace fidu::exporter;
using namespace fidu::exporter::test;

TEST(EmfWriter, HeaderCountsBytesRecordsAndHandles) {
    // A frame of 1200 × 1000 pixels of the 1024 × 768 px, 320 × 240 mm screen:
    // 1200 × 32000 / 1024 = 37500 and 1000 × 24000 / 768 = 31250 hundredths of a millimetre.
    TEmfWriter w(0, 0, 37500, 31250);
    w.SetBkMode(1);                      // 12 bytes
    w.Select(w.CreatePen(0, 1, 0));      // 28 + 12
    w.MoveTo(1, 2);                      // 16
    w.LineTo(3, 4);                      // 16
    const std::string emf = w.Finish();  // EOF 20

    EXPECT_EQ(emf.size(), 108u + 12 + 28 + 12 + 16 + 16 + 20);
    ASSERT_TRUE(IsValidEmf(emf));  // nBytes and nRecords are the file's own
    EXPECT_EQ(U32(emf, 52), 7u);   // header, bk mode, pen, select, move, line, EOF
    EXPECT_EQ(U32(emf, 56), 2u);   // slot 0 is reserved, the pen took slot 1
    // Bounds: the frame back in device pixels, 37500 × 1024 / 32000 = 1200 and
    // 31250 × 768 / 24000 = 1000; nothing drawn widens them.
    const std::pair<std::size_t, std::int32_t> edges[] = {
        {8, 0}, {12, 0}, {16, 1200}, {20, 1000}, {24, 0}, {28, 0}, {32, 37500}, {36, 31250}};
    for (auto [at, v] : edges) EXPECT_EQ(I32(emf, at), v) << "header byte " << at;
    EXPECT_EQ(U32(emf, 44), 0x10000u);  // version
    EXPECT_EQ(U32(emf, 60), 0u);        // no description
    EXPECT_EQ(U32(emf, 64), 0u);
    EXPECT_EQ(U32(emf, 100), 320000u);  // micrometres
    EXPECT_EQ(U32(emf, 104), 240000u);
    const std::vector<TRecord> r = Records(emf);
    ASSERT_EQ(r.back().Type, EmrEof);
    EXPECT_EQ(r.back().Data.size(), 20u);
}

// Without a single object the handle count stays 0 (not the 1 of the reserved slot).
TEST(EmfWriter, NoObjectsNoHandles) {
    TEmfWriter w(0, 0, 100, 100);
    w.Select(TEmfWriter::kBlackPen);
    const std::string emf = w.Finish();
    ASSERT_TRUE(IsValidEmf(emf));
    EXPECT_EQ(emf.size(), 108u + 12 + 20);
    EXPECT_EQ(U32(emf, 56), 0u);
    EXPECT_EQ(Records(emf)[1].U(8), 0x80000007u);  // BLACK_PEN, stock
}

// An object enters the metafile when first selected, into the lowest free slot; deleting it
// frees the slot. One deleted before it was ever selected leaves no trace.
TEST(EmfWriter, SlotsAreTheLowestFreeAndReusedAfterDelete) {
    TEmfWriter w(0, 0, 100, 100);
    const auto a = w.CreatePen(0, 1, 0), b = w.CreateBrush(0, 0, 0), c = w.CreatePen(0, 2, 0);
    w.Select(a);  // slot 1
    w.Select(b);  // slot 2
    w.Select(c);  // slot 3
    w.Select(a);  // already in: a select alone
    w.Delete(b);  // frees 2
    const auto never = w.CreatePen(0, 9, 0);
    w.Delete(never);
    const auto d = w.CreateBrush(1, 0, 0);
    w.Select(d);  // slot 2 again
    w.Delete(a);  // frees 1
    const auto e = w.CreatePen(0, 5, 0);
    w.Select(e);  // slot 1 again
    const std::string emf = w.Finish();
    ASSERT_TRUE(IsValidEmf(emf));
    EXPECT_EQ(U32(emf, 56), 4u);  // slots 0..3

    std::vector<std::pair<std::uint32_t, std::uint32_t>> seen;  // (record type, slot)
    for (const TRecord& r : Records(emf))
        if (r.Type != EmrHeader && r.Type != EmrEof) seen.push_back({r.Type, r.U(8)});
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
        {EmrCreatePen, 1},    {EmrSelectObject, 1}, {EmrCreateBrushIndirect, 2},
        {EmrSelectObject, 2}, {EmrCreatePen, 3},    {EmrSelectObject, 3},
        {EmrSelectObject, 1}, {EmrDeleteObject, 2}, {EmrCreateBrushIndirect, 2},
        {EmrSelectObject, 2}, {EmrDeleteObject, 1}, {EmrCreatePen, 1},
        {EmrSelectObject, 1}};
    EXPECT_EQ(seen, expected);
    // The reused slot carries the new object: the pen of width 5.
    EXPECT_EQ(OfType(Records(emf), EmrCreatePen).back().U(16), 5u);
}

// The sizes of the object records (MS-EMF): CREATEPEN 28; EXTCREATEPEN 52 with the bitmap
// offsets at its end and no style entries; CREATEBRUSHINDIRECT 24; EXTCREATEFONTINDIRECTW
// 332 — LOGFONTW 92 at byte 12, the rest of EXTLOGFONTW zero but for a PANOSE of ten 1s at
// byte 320, and 2 bytes of padding.
TEST(EmfWriter, ObjectRecordLayouts) {
    TEmfWriter w(0, 0, 100, 100);
    w.Select(w.CreatePen(0, 3, 0x0000FF));
    w.Select(w.CreateExtPen(0x10203, 2, 0, 0x00FF00, 0));
    w.Select(w.CreateBrush(2, 0xFF0000, 3));
    const std::u16string longFace(40, u'F');  // cut to the 32 units LOGFONTW holds
    TEmfFont f;
    f.Height = -21;
    f.Weight = 700;
    f.CharSet = 238;
    f.PitchAndFamily = 0x22;
    f.Face = longFace;
    w.Select(w.CreateFont(f));
    const std::vector<TRecord> r = Records(w.Finish());
    ASSERT_EQ(r.size(), 10u);

    EXPECT_EQ(r[1].Type, EmrCreatePen);
    EXPECT_EQ(r[1].Data.size(), 28u);
    EXPECT_EQ(r[1].U(16), 3u);
    EXPECT_EQ(r[1].U(24), 0x0000FFu);

    EXPECT_EQ(r[3].Type, EmrExtCreatePen);
    ASSERT_EQ(r[3].Data.size(), 52u);
    for (int at : {12, 20}) EXPECT_EQ(r[3].U(at), 52u);  // offBmi, offBits
    for (int at : {16, 24}) EXPECT_EQ(r[3].U(at), 0u);   // cbBmi, cbBits
    EXPECT_EQ(r[3].U(28), 0x10203u);
    EXPECT_EQ(r[3].U(40), 0x00FF00u);
    EXPECT_EQ(r[3].U(48), 0u);  // style entries

    EXPECT_EQ(r[5].Type, EmrCreateBrushIndirect);
    EXPECT_EQ(r[5].Data.size(), 24u);
    EXPECT_EQ(r[5].U(20), 3u);

    const TRecord& font = r[7];
    EXPECT_EQ(font.Type, EmrExtCreateFontIndirectW);
    ASSERT_EQ(font.Data.size(), 332u);
    EXPECT_EQ(font.I(12), -21);
    EXPECT_EQ(font.I(28), 700);
    EXPECT_EQ(static_cast<unsigned char>(font.Data[35]), 238u);
    EXPECT_EQ(static_cast<unsigned char>(font.Data[39]), 0x22u);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(font.Data[40 + i], i % 2 ? 0 : 'F') << i;
    for (int i = 104; i < 320; ++i) EXPECT_EQ(font.Data[i], 0) << i;
    for (int i = 320; i < 330; ++i) EXPECT_EQ(font.Data[i], 1) << i;
    EXPECT_EQ(font.Data.substr(330), std::string(2, '\0'));
}

// 16-bit points while every coordinate fits in an int16, else 32-bit: type, size 28 + 4n or
// 28 + 8n, the inclusive bounds of the points and the points themselves.
TEST(EmfWriter, SixteenBitPointsExactlyWhileTheyFit) {
    struct Case {
        TTockaPx odd;
        bool sixteen;
    };
    for (const Case& k : {Case{{32767, 0}, true}, Case{{0, -32768}, true}, Case{{32768, 0}, false},
                          Case{{0, -32769}, false}, Case{{-32769, 32767}, false}}) {
        const std::vector<TTockaPx> pts = {{5, -7}, k.odd, {-3, 9}};
        TEmfWriter w(0, 0, 100, 100);
        w.Polyline(pts);
        w.Polygon(pts);
        const std::vector<TRecord> r = Records(w.Finish());
        ASSERT_EQ(r.size(), 4u);
        const std::uint32_t n = 3, pointSize = k.sixteen ? 4 : 8;
        EXPECT_EQ(r[1].Type, k.sixteen ? EmrPolyline16 : EmrPolyline);
        EXPECT_EQ(r[2].Type, k.sixteen ? EmrPolygon16 : EmrPolygon);
        for (const TRecord& rec : {r[1], r[2]}) {
            ASSERT_EQ(rec.Data.size(), 28 + n * pointSize) << k.odd.X << "," << k.odd.Y;
            EXPECT_EQ(rec.I(8), std::min({5, k.odd.X, -3}));
            EXPECT_EQ(rec.I(12), std::min({-7, k.odd.Y, 9}));
            EXPECT_EQ(rec.I(16), std::max({5, k.odd.X, -3}));
            EXPECT_EQ(rec.I(20), std::max({-7, k.odd.Y, 9}));
            EXPECT_EQ(rec.U(24), n);
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const std::size_t at = 28 + i * pointSize;
                if (k.sixteen) {
                    std::int16_t xy[2];
                    std::memcpy(xy, rec.Data.data() + at, 4);
                    EXPECT_EQ(xy[0], pts[i].X);
                    EXPECT_EQ(xy[1], pts[i].Y);
                } else {
                    EXPECT_EQ(rec.I(at), pts[i].X);
                    EXPECT_EQ(rec.I(at + 4), pts[i].Y);
                }
            }
        }
    }
}

// EMR_EXTTEXTOUTW: 76 bytes of fixed fields, the string padded with NULs to a multiple of
// four UTF-16 units, then one advance per unit. A surrogate pair is two units.
TEST(EmfWriter, TextPaddingAndAdvances) {
    struct Case {
        std::u16string text;
        bool withDx;
        std::uint32_t size, offDx;
    };
    const std::u16string pair = u"\U0001F600";  // two units: D83D DE00
    for (const Case& k : {
             Case{u"", false, 76, 0},
             Case{u"x", true, 76 + 8 + 4, 84},           // 1 unit padded to 4
             Case{u"Č" + pair, true, 76 + 8 + 12, 84},   // 3 units padded to 4
             Case{u"Šđ" + pair, true, 76 + 8 + 16, 84},  // 4 units fill 4: no padding
             Case{u"αβγδε", true, 76 + 16 + 20, 92},     // 5 units padded to 8
             Case{u"αβγδε", false, 76 + 16, 0},
         }) {
        std::vector<std::int32_t> dx;
        if (k.withDx)
            for (std::size_t i = 0; i < k.text.size(); ++i) dx.push_back(10 + int(i));
        TEmfWriter w(0, 0, 100, 100);
        w.Text(-4, 7, k.text, dx);
        const std::vector<TRecord> r = Records(w.Finish());
        ASSERT_EQ(r.size(), 3u);
        const TRecord& t = r[1];
        ASSERT_EQ(t.Type, EmrExtTextOutW);
        ASSERT_EQ(t.Data.size(), k.size) << k.text.size() << " units";
        EXPECT_EQ(t.U(24), 1u);  // GM_COMPATIBLE
        EXPECT_EQ(t.U(28), std::bit_cast<std::uint32_t>(1.0f));
        EXPECT_EQ(t.U(32), std::bit_cast<std::uint32_t>(1.0f));
        EXPECT_EQ(t.I(36), -4);
        EXPECT_EQ(t.I(40), 7);
        EXPECT_EQ(t.U(48), 76u);  // offString
        EXPECT_EQ(t.U(72), k.offDx);
        EXPECT_EQ(TextOf(t), k.text);
        const std::size_t padEnd = k.offDx ? k.offDx : k.size;
        for (std::size_t at = 76 + 2 * k.text.size(); at < padEnd; ++at)
            EXPECT_EQ(t.Data[at], 0) << "padding byte " << at;
        for (std::size_t i = 0; i < dx.size(); ++i) EXPECT_EQ(t.I(k.offDx + 4 * i), dx[i]);
    }
}

// Through the canvas: a character outside the BMP is a surrogate pair whose low half advances
// 0, and the record's string is padded after it.
TEST(EmfWriter, CanvasTextWithASurrogatePair) {
    // 10 px per UTF-8 byte at 20 px: "a" 1 byte, U+1F600 4 bytes.
    TEmfCanvas c(200, 200, [](const std::string& s, int h, bool) {
        return static_cast<int>(s.size()) * h / 2;
    });
    c.SetFont(20, false, Crna);
    c.Text(3, 4, "a\xF0\x9F\x98\x80");
    const std::vector<TRecord> texts = OfType(Records(c.Finish()), EmrExtTextOutW);
    ASSERT_EQ(texts.size(), 1u);
    const TRecord& t = texts[0];
    EXPECT_EQ(TextOf(t), u"a\U0001F600");
    ASSERT_EQ(t.Data.size(), 76u + 8 + 12);  // 3 units padded to 4, three advances
    EXPECT_EQ(t.U(72), 84u);
    EXPECT_EQ(t.I(84), 10);
    EXPECT_EQ(t.I(88), 40);
    EXPECT_EQ(t.I(92), 0);
}

// Records reach the file through a buffer of two kilobytes: polygons of every size around it
// (the largest go past it), a third of them with a point that needs 32 bits (their 16-bit form,
// begun in the buffer, is taken back), between short records, all read back as written and
// counted in the header.
TEST(EmfWriter, RecordsOfEverySizeAroundTheBuffer) {
    TEmfWriter w(0, 0, 100, 100);
    std::vector<std::vector<TTockaPx>> written;
    for (int n = 0; n < 700; n += 7) {
        std::vector<TTockaPx> pts;
        for (int i = 0; i < n; ++i) pts.push_back({i * 3 - 500, (i * 7) % 300 - 150});
        if (n % 3 == 1) pts[static_cast<std::size_t>(n / 2)].X = 40000;  // beyond 16 bits
        w.MoveTo(n, -n);
        w.Polygon(pts);
        written.push_back(pts);
    }
    const std::string emf = w.Finish();
    const std::vector<TRecord> r = Records(emf);
    ASSERT_EQ(r.size(), 2 + 2 * written.size());
    ASSERT_TRUE(IsValidEmf(emf));  // nBytes and nRecords are the file's own
    for (std::size_t k = 0; k < written.size(); ++k) {
        const std::vector<TTockaPx>& pts = written[k];
        const int n = static_cast<int>(pts.size());
        const TRecord& move = r[1 + 2 * k];
        const TRecord& poly = r[2 + 2 * k];
        ASSERT_EQ(move.Type, EmrMoveToEx);
        EXPECT_EQ(move.I(8), n);
        EXPECT_EQ(move.I(12), -n);
        const bool sixteen = n % 3 != 1;
        ASSERT_EQ(poly.Type, sixteen ? EmrPolygon16 : EmrPolygon) << n;
        const std::size_t pointSize = sixteen ? 4 : 8;
        ASSERT_EQ(poly.Data.size(), 28 + pts.size() * pointSize) << n;
        EXPECT_EQ(poly.U(24), pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const std::size_t at = 28 + i * pointSize;
            if (sixteen) {
                std::int16_t xy[2];
                std::memcpy(xy, poly.Data.data() + at, 4);
                EXPECT_EQ(xy[0], pts[i].X) << n << " " << i;
                EXPECT_EQ(xy[1], pts[i].Y) << n << " " << i;
            } else {
                EXPECT_EQ(poly.I(at), pts[i].X) << n << " " << i;
                EXPECT_EQ(poly.I(at + 4), pts[i].Y) << n << " " << i;
            }
        }
        if (n > 0) {
            int l = pts[0].X, t = pts[0].Y, rr = pts[0].X, b = pts[0].Y;
            for (const TTockaPx& p : pts) {
                l = std::min(l, p.X), rr = std::max(rr, p.X);
                t = std::min(t, p.Y), b = std::max(b, p.Y);
            }
            EXPECT_EQ(poly.I(8), l);
            EXPECT_EQ(poly.I(12), t);
            EXPECT_EQ(poly.I(16), rr);
            EXPECT_EQ(poly.I(20), b);
        }
    }
}
