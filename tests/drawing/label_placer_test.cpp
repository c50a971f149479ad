// The label placer: texts held back while a figure draws, then placed on free spots.
#include "drawing/label_placer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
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

namespace {

// The placer's rules written out plainly, without a grid or early exits: every candidate of a
// label gets its whole cost against every line, placed text and hatched area, and the first of
// the cheapest wins. The placer must choose exactly what this chooses, ties included.
struct TPlainLabel {
    std::string Tekst;
    std::vector<TTockaPx> Kutovi;
    TTockaPx Sidro;
    bool Fiksan = false;
};

struct TPlainResult {
    std::vector<TTockaPx> At;  // per label, in the order given
    std::vector<std::pair<TTockaPx, TTockaPx>> Leaders;
};

int PlainOverlap(const TKutija& a, const TKutija& b, int pad) {
    const int w = std::min(a.X + a.W, b.X + b.W) + pad - std::max(a.X, b.X);
    const int h = std::min(a.Y + a.H, b.Y + b.H) + pad - std::max(a.Y, b.Y);
    return w > 0 && h > 0 ? w * h : 0;
}

TPlainResult PlainPlace(const TPravokutnik& bounds,
                        std::vector<std::pair<TTockaPx, TTockaPx>> lines,
                        const std::vector<TKutija>& hatched, const std::vector<TPlainLabel>& labels,
                        int w(const std::string&), int h) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i].Fiksan) order.push_back(i);
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (!labels[i].Fiksan) order.push_back(i);
    TPlainResult r;
    r.At.resize(labels.size());
    std::vector<TKutija> placed;
    auto farFrom = [&](TTockaPx p, const TKutija& k, TTockaPx& near) {
        near = {std::clamp(p.X, k.X, k.X + k.W), std::clamp(p.Y, k.Y, k.Y + k.H)};
        return std::hypot(near.X - p.X, near.Y - p.Y) > 1.5 * h;
    };
    std::vector<std::pair<TTockaPx, TTockaPx>> leaderOf(labels.size());
    std::vector<bool> hasLeader(labels.size(), false);
    for (const std::size_t li : order) {
        const TPlainLabel& n = labels[li];
        const int W = w(n.Tekst);
        TTockaPx best = n.Kutovi.front();
        if (!n.Fiksan) {
            double bestCost = std::numeric_limits<double>::infinity();
            for (std::size_t i = 0; i < n.Kutovi.size(); ++i) {
                const TKutija k{n.Kutovi[i].X, n.Kutovi[i].Y, W, h};
                double cost = static_cast<double>(i);
                if (k.X < bounds.Left || k.Y < bounds.Top || k.X + k.W > bounds.Right ||
                    k.Y + k.H > bounds.Bottom)
                    cost += 1e7;
                for (const TKutija& p : placed) cost += 1e5 * PlainOverlap(k, p, 2);
                for (const auto& [a, b] : lines)
                    if (SegmentCrossesBox(a, b, k)) cost += 100;
                for (const TKutija& s : hatched)
                    if (k.Sijece(s)) cost += 100;
                TTockaPx near;
                if (farFrom(n.Sidro, k, near)) {
                    cost += 5;
                    for (const TKutija& p : placed)
                        if (SegmentCrossesBox(n.Sidro, near, p)) cost += 1000;
                }
                if (cost < bestCost) {
                    bestCost = cost;
                    best = n.Kutovi[i];
                }
            }
        }
        const TKutija k{best.X, best.Y, W, h};
        placed.push_back(k);
        r.At[li] = best;
        TTockaPx near;
        if (!n.Fiksan && farFrom(n.Sidro, k, near)) {
            hasLeader[li] = true;
            leaderOf[li] = {n.Sidro, near};
            lines.push_back({n.Sidro, near});
        }
    }
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (hasLeader[i]) r.Leaders.push_back(leaderOf[i]);
    return r;
}

int PlainWidth(const std::string& t) {
    TRecordingCanvas c = Canvas();
    return c.TextWidth(t);
}

}  // namespace

// Crowded scenes drawn through the placer and placed by the plain rules above: lines short and
// long, level, plumb and slanted, inside the figure and far out of it, hatched areas and
// enough labels that every index is built and built again. Each label must land on the corner
// the plain rules choose and each leader must be the same line.
TEST(LabelPlacer, ChoosesWhatThePlainRulesChooseInCrowdedScenes) {
    const TPravokutnik bounds{0, 0, 900, 600};
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 rng(seed);
        auto u = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
        std::vector<std::pair<TTockaPx, TTockaPx>> lines;
        std::vector<TKutija> hatched;
        std::vector<TPlainLabel> labels;
        std::vector<int> kind;  // each drawing step: 0 line, 1 polyline, 2 hatch, 3 polygon
        std::vector<std::vector<TTockaPx>> paths;
        // more lines in the second half of the seeds, so that few and many are both seen
        const int nLines = seed <= 3 ? 60 : 700;
        for (int i = 0; i < nLines; ++i) {
            const int v = u(0, 19);
            TTockaPx a{u(-100, 1000), u(-100, 700)}, b;
            if (v < 8) b = {a.X + u(-30, 30), a.Y + u(-30, 30)};        // short, slanted
            else if (v < 11) b = {a.X + u(-400, 400), a.Y};             // level
            else if (v < 14) b = {a.X, a.Y + u(-300, 300)};             // plumb
            else if (v < 16) b = {u(-3000, 3000), u(-3000, 3000)};      // long, anywhere
            else if (v < 17) b = a;                                     // a point
            else b = {a.X + u(-200, 200), a.Y + u(-200, 200)};          // middling
            paths.push_back({a, b});
            kind.push_back(0);
            if (v == 19) {  // a zigzag drawn as one polyline
                std::vector<TTockaPx> p{a};
                for (int k = 0; k < 6; ++k) p.push_back({p.back().X + u(2, 25), p.back().Y + u(-20, 20)});
                paths.back() = p;
                kind.back() = 1;
            }
        }
        for (int i = 0; i < 6; ++i) {
            const int l = u(0, 850), t = u(0, 550);
            paths.push_back({{l, t}, {l + u(5, 300), t + u(5, 120)}});
            kind.push_back(2);
        }
        // a force diagram's pattern: a filled polygon, then its curve (all but the two ends)
        // drawn over it as a polyline, now and then with a point moved off the polygon
        for (int i = 0; i < 40; ++i) {
            std::vector<TTockaPx> p{{u(0, 850), u(0, 550)}};
            const int n = u(3, 9);
            for (int k = 1; k < n; ++k) p.push_back({p.back().X + u(-5, 40), p.back().Y + u(-30, 30)});
            paths.push_back(p);
            kind.push_back(3);
            std::vector<TTockaPx> curve(p.begin() + 1, p.end() - 1);
            if (u(0, 3) == 0) curve[static_cast<std::size_t>(u(0, static_cast<int>(curve.size()) - 1))].Y += 1;
            paths.push_back(curve);
            kind.push_back(1);
        }
        const int nLabels = seed % 2 ? 45 : 90;
        for (int i = 0; i < nLabels; ++i) {
            TPlainLabel n;
            n.Tekst = std::to_string(u(-999, 9999)) + "," + std::to_string(u(10, 99));
            n.Sidro = {u(0, 900), u(0, 600)};
            const int nk = u(1, 20);
            for (int k = 0; k < nk; ++k)
                n.Kutovi.push_back({n.Sidro.X + u(-150, 150), n.Sidro.Y + u(-100, 100)});
            n.Fiksan = u(0, 14) == 0;
            if (n.Fiksan) n.Kutovi.resize(1);
            labels.push_back(n);
        }
        // labels on one spot, so that ties between equal costs decide
        for (int i = 0; i < 6; ++i) labels.push_back({"TIE", {{300, 300}, {300, 300}, {340, 300}}, {310, 305}});

        TRecordingCanvas c = Canvas();
        WithLabelPlacer(c, bounds, [&](TCanvas& lc) {
            for (std::size_t i = 0; i < paths.size(); ++i) {
                const auto& p = paths[i];
                if (kind[i] == 0) {
                    lc.Line(p[0].X, p[0].Y, p[1].X, p[1].Y);
                } else if (kind[i] == 1) {
                    lc.Polyline(p);
                } else if (kind[i] == 3) {
                    lc.Polygon(p);
                } else {
                    lc.SetBrush(Siva, StilKista::KosaSrafura);
                    lc.Rectangle(p[0].X, p[0].Y, p[1].X, p[1].Y);
                    lc.SetBrush(Bijela);
                }
            }
            for (const TPlainLabel& n : labels) {
                if (n.Fiksan)
                    lc.FixedText(n.Kutovi[0].X, n.Kutovi[0].Y, n.Tekst);
                else
                    lc.Label(n.Kutovi, n.Sidro, n.Tekst);
            }
        });
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const auto& p = paths[i];
            if (kind[i] == 0) {
                lines.push_back({p[0], p[1]});
            } else if (kind[i] == 1) {
                for (std::size_t k = 0; k + 1 < p.size(); ++k) lines.push_back({p[k], p[k + 1]});
            } else if (kind[i] == 3) {
                for (std::size_t k = 0; k + 1 < p.size(); ++k) lines.push_back({p[k], p[k + 1]});
                lines.push_back({p.back(), p.front()});
            } else {
                const int l = p[0].X, t = p[0].Y, r = p[1].X, b = p[1].Y;
                lines.push_back({{l, t}, {r, t}});
                lines.push_back({{r, t}, {r, b}});
                lines.push_back({{r, b}, {l, b}});
                lines.push_back({{l, b}, {l, t}});
                hatched.push_back({l, t, r - l, b - t});
            }
        }
        const TPlainResult want = PlainPlace(bounds, lines, hatched, labels, PlainWidth, 10);

        std::vector<TTockaPx> at;
        for (const TZapis& z : c.Zapisi)
            if (z.Op == TZapis::Natpis) at.push_back(z.Tocke[0]);
        ASSERT_EQ(at.size(), labels.size()) << "seed " << seed;
        for (std::size_t i = 0; i < labels.size(); ++i)
            EXPECT_EQ(at[i], want.At[i]) << "seed " << seed << ", label " << i << " "
                                         << labels[i].Tekst;
        std::vector<std::pair<TTockaPx, TTockaPx>> leaders;
        const auto drawn = Ops(c, TZapis::Linija);
        // the lines drawn with Line come first, in order; the leaders follow
        for (std::size_t i = static_cast<std::size_t>(std::count(kind.begin(), kind.end(), 0));
             i < drawn.size(); ++i)
            leaders.push_back({drawn[i].Tocke[0], drawn[i].Tocke[1]});
        EXPECT_EQ(leaders, want.Leaders) << "seed " << seed;
    }
}

// The placer remembers the last width it asked for; a text measured again after the font
// changed (height or weight) must be measured anew, as the target measures it.
TEST(LabelPlacer, TextWidthFollowsTheFont) {
    struct TSirokiBold : TRecordingCanvas {
        int TextWidth(const std::string& utf8) override {
            return static_cast<int>(utf8.size()) * FontVisina * (FontBold ? 7 : 6) / 10;
        }
    };
    struct TKorak {
        int Visina;
        bool Bold;
        const char* Tekst;
        int Sirina;  // by hand: characters × height × (0.7 bold, 0.6 regular)
    } koraci[] = {
        {10, false, "12,50", 30}, {10, false, "12,50", 30}, {20, false, "12,50", 60},
        {20, true, "12,50", 70},  {20, true, "-3,1", 56},   {20, true, "12,50", 70},
        {10, false, "12,50", 30},
    };
    TSirokiBold target;
    TLabelCanvas lc(target, kRect);
    for (const TKorak& k : koraci) {
        lc.SetFont(k.Visina, k.Bold, Crna);
        EXPECT_EQ(lc.TextWidth(k.Tekst), k.Sirina) << k.Visina << " " << k.Bold << " " << k.Tekst;
    }
}
