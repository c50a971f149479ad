// The label placer: a canvas that holds the texts of a figure back and places them on free spots.
#include "drawing/label_placer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace fidu::drawing {

namespace {

constexpr int kRazmak = 2;  // px kept free between two texts
constexpr std::size_t kNajviseKandidata = 96;
constexpr double kPresijecanje = 100;  // cost of one drawn line through a text
constexpr double kSrafura = 100;       // cost of a text on a hatched area
constexpr double kIzvan = 1e7;         // a text that leaves the figure
constexpr double kPreklop = 1e5;       // per px² of text over text, only when nothing is free

TKutija BoxAt(TTockaPx p, int w, int h) {
    return {p.X, p.Y, w, h};
}

// Distance from a point to the nearest point of a box, px.
double Distance(TTockaPx p, const TKutija& k, TTockaPx& nearest) {
    nearest.X = std::clamp(p.X, k.X, k.X + k.W);
    nearest.Y = std::clamp(p.Y, k.Y, k.Y + k.H);
    return std::hypot(nearest.X - p.X, nearest.Y - p.Y);
}

int OverlapArea(const TKutija& a, const TKutija& b, int pad) {
    const int w = std::min(a.X + a.W, b.X + b.W) + pad - std::max(a.X, b.X);
    const int h = std::min(a.Y + a.H, b.Y + b.H) + pad - std::max(a.Y, b.Y);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

void TLabelCanvas::TMreza::Postavi(const TPravokutnik& bounds) {
    constexpr int kNajmanjiPomak = 5, kNajviseCelija = 96;  // cells of 32 px, at most 96 a side
    x0_ = bounds.Left;
    y0_ = bounds.Top;
    const long long w = std::max<long long>(1, static_cast<long long>(bounds.Right) - bounds.Left);
    const long long h = std::max<long long>(1, static_cast<long long>(bounds.Bottom) - bounds.Top);
    pomak_ = kNajmanjiPomak;
    while ((std::max(w, h) >> pomak_) + 1 > kNajviseCelija) ++pomak_;
    nx_ = static_cast<int>((w >> pomak_) + 1);
    ny_ = static_cast<int>((h >> pomak_) + 1);
    // within the figure, so both fit an int
    x1_ = static_cast<int>(x0_ + (static_cast<long long>(nx_ - 1) << pomak_));
    y1_ = static_cast<int>(y0_ + (static_cast<long long>(ny_ - 1) << pomak_));
    stavke_.clear();
    slozeno_ = 0;
    pocetak_.clear();
    veliki_.clear();
}

TLabelCanvas::TMreza::TCelije TLabelCanvas::TMreza::Celije(int l, int t, int r, int b) const {
    // clamped first, so that the distance from the first cell fits 32 bits without sign
    auto indeks = [p = pomak_](int v, int prvi, int zadnji) {
        const unsigned d =
            static_cast<unsigned>(std::clamp(v, prvi, zadnji)) - static_cast<unsigned>(prvi);
        return static_cast<std::uint8_t>(d >> p);
    };
    return {indeks(std::min(l, r), x0_, x1_), indeks(std::max(l, r), x0_, x1_),
            indeks(std::min(t, b), y0_, y1_), indeks(std::max(t, b), y0_, y1_)};
}

void TLabelCanvas::TMreza::Dodaj(std::uint32_t id, int l, int t, int r, int b) {
    stavke_.push_back({id, Celije(l, t, r, b)});
}

void TLabelCanvas::TMreza::Slozi() const {
    constexpr int kNajviseCelijaStavke = 32;  // an item over more cells goes to the shared list
    // Few items are listed in larger cells (2^grubo_ by 2^grubo_ of the grid's own), about
    // one per item, so that a small figure's lists are not mostly empty cells to clear and sum.
    const std::size_t najvise = std::max<std::size_t>(64, stavke_.size());
    grubo_ = 0;
    auto celija = [](int n, int k) { return ((n - 1) >> k) + 1; };
    while (grubo_ < 7 && static_cast<std::size_t>(celija(nx_, grubo_)) *
                                 static_cast<std::size_t>(celija(ny_, grubo_)) >
                             najvise)
        ++grubo_;
    gx_ = celija(nx_, grubo_);
    gy_ = celija(ny_, grubo_);
    const std::size_t n = static_cast<std::size_t>(gx_) * static_cast<std::size_t>(gy_);
    // counted per cell, then each cell's entries written back to front from its end
    pocetak_.assign(n + 1, 0);
    veliki_.clear();
    std::uint32_t* const broj = pocetak_.data();
    for (const TStavka& s : stavke_) {
        const TCelije g = Grubo(s.C);
        const int w = g.c1 - g.c0 + 1, h = g.r1 - g.r0 + 1;
        std::uint32_t* red = broj + g.r0 * gx_ + g.c0;
        if (w == 1 && h == 1) {  // most lines
            ++*red;
            continue;
        }
        if (w * h > kNajviseCelijaStavke) {
            veliki_.push_back(s);
            continue;
        }
        if (h == 1) {
            for (int x = 0; x < w; ++x) ++red[x];
        } else if (w == 1) {
            for (int y = 0; y < h; ++y, red += gx_) ++*red;
        } else {
            for (int y = 0; y < h; ++y, red += gx_)
                for (int x = 0; x < w; ++x) ++red[x];
        }
    }
    std::uint32_t zbroj = 0;
    for (std::size_t i = 0; i < n; ++i) broj[i] = zbroj += broj[i];
    broj[n] = zbroj;
    if (zbroj > unosiMjesta_) {
        unosi_.reset(new TUnos[zbroj]);
        unosiMjesta_ = zbroj;
    }
    TUnos* const unosi = unosi_.get();
    for (const TStavka& s : stavke_) {
        const TCelije g = Grubo(s.C);
        const int w = g.c1 - g.c0 + 1, h = g.r1 - g.r0 + 1;
        const TUnos u{s.Id, g.c0, g.r0};
        std::uint32_t* red = broj + g.r0 * gx_ + g.c0;
        if (w == 1 && h == 1) {
            unosi[--*red] = u;
            continue;
        }
        if (w * h > kNajviseCelijaStavke) continue;
        if (h == 1) {
            for (int x = 0; x < w; ++x) unosi[--red[x]] = u;
        } else if (w == 1) {
            for (int y = 0; y < h; ++y, red += gx_) unosi[--*red] = u;
        } else {
            for (int y = 0; y < h; ++y, red += gx_)
                for (int x = 0; x < w; ++x) unosi[--red[x]] = u;
        }
    }
    slozeno_ = stavke_.size();
}

template <class F>
void TLabelCanvas::TMreza::Posjeti(int l, int t, int r, int b, F&& f) const {
    // rebuilt once more have waited than are in the lists, so the building stays linear
    constexpr std::size_t kNajviseNaCekanju = 16;
    if (stavke_.size() - slozeno_ > std::max(kNajviseNaCekanju, slozeno_)) Slozi();
    const TCelije q = Celije(l, t, r, b);
    for (std::size_t i = slozeno_; i < stavke_.size(); ++i)
        if (stavke_[i].C.Sijece(q) && !f(stavke_[i].Id)) return;
    if (slozeno_ == 0) return;
    for (const TStavka& s : veliki_)
        if (s.C.Sijece(q) && !f(s.Id)) return;
    const TCelije g = Grubo(q);
    for (int y = g.r0; y <= g.r1; ++y)
        for (int x = g.c0; x <= g.c1; ++x) {
            const std::size_t c = static_cast<std::size_t>(y * gx_ + x);
            for (std::uint32_t e = pocetak_[c], kraj = pocetak_[c + 1]; e < kraj; ++e) {
                const TUnos& u = unosi_[e];
                // an item over several of these cells is taken in the first of them only
                if ((u.C0 != x && x != g.c0) || (u.R0 != y && y != g.r0)) continue;
                if (!f(u.Id)) return;
            }
        }
}

bool SegmentCrossesBox(TTockaPx a, TTockaPx b, const TKutija& k) {
    // Liang-Barsky clipping against the inside of the box, one pixel in from its edges.
    const int ix0 = k.X + 1, ix1 = k.X + k.W - 1, iy0 = k.Y + 1, iy1 = k.Y + k.H - 1;
    if (ix1 <= ix0 || iy1 <= iy0) return false;
    // Most lines of a figure are level or plumb; for them the clipping reduces to comparing
    // whole numbers (the same answer: its quotients share one divisor of at most 2^32, so
    // rounding never makes two of them, or one and 0 or 1, equal or swaps them).
    if (a.Y == b.Y) {
        if (a.Y <= iy0 || a.Y >= iy1) return false;
        return std::max(std::min(a.X, b.X), ix0) < std::min(std::max(a.X, b.X), ix1) ||
               (a.X == b.X && ix0 < a.X && a.X < ix1);
    }
    if (a.X == b.X) {
        if (a.X <= ix0 || a.X >= ix1) return false;
        return std::max(std::min(a.Y, b.Y), iy0) < std::min(std::max(a.Y, b.Y), iy1);
    }
    const double x0 = ix0, x1 = ix1, y0 = iy0, y1 = iy1;
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.X - x0, x1 - a.X, a.Y - y0, y1 - a.Y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] <= 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 >= t1) return false;
    }
    return true;
}

std::vector<TTockaPx> AroundPoint(TTockaPx p, int w, int h, int gap) {
    return {
        {p.X + gap, p.Y - h / 2}, {p.X - gap - w, p.Y - h / 2}, {p.X - w / 2, p.Y - gap - h},
        {p.X - w / 2, p.Y + gap}, {p.X + gap, p.Y - gap - h},   {p.X - gap - w, p.Y - gap - h},
        {p.X + gap, p.Y + gap},   {p.X - gap - w, p.Y + gap},
    };
}

TLabelCanvas::TLabelCanvas(TCanvas& target, const TPravokutnik& bounds)
    : target_(target), bounds_(bounds) {
    FontH = target.FontH;
    PenW = target.PenW;
    PenBoja = target.PenBoja;
    KistBoja = target.KistBoja;
    FontBoja = target.FontBoja;
    PenSirina = target.PenSirina;
    PenStil = target.PenStil;
    KistStil = target.KistStil;
    FontVisina = target.FontVisina;
    FontBold = target.FontBold;
    segmentGrid_.Postavi(bounds);
    placedGrid_.Postavi(bounds);
    hatchedGrid_.Postavi(bounds);
}

void TLabelCanvas::PenChanged() {
    target_.SetPen(PenBoja, PenSirina, PenStil);
}

void TLabelCanvas::BrushChanged() {
    target_.SetBrush(KistBoja, KistStil);
}

void TLabelCanvas::FontChanged() {
    target_.SetFont(FontVisina, FontBold, FontBoja);
}

void TLabelCanvas::Segment(TTockaPx a, TTockaPx b) {
    segmentGrid_.Dodaj(static_cast<std::uint32_t>(segments_.size()), a.X, a.Y, b.X, b.Y);
    segments_.push_back({a, b});
}

void TLabelCanvas::Srafura(const TKutija& k) {
    hatchedGrid_.Dodaj(static_cast<std::uint32_t>(hatched_.size()), k.X, k.Y, k.X + k.W, k.Y + k.H);
    hatched_.push_back(k);
}

void TLabelCanvas::Smjesti(const TKutija& k) {
    // kept with the gap, so that a box within the gap of a text meets it in the grid
    placedGrid_.Dodaj(static_cast<std::uint32_t>(placed_.size()), k.X - kRazmak, k.Y - kRazmak,
                      k.X + k.W + kRazmak, k.Y + k.H + kRazmak);
    placed_.push_back(k);
}

void TLabelCanvas::Line(int x1, int y1, int x2, int y2) {
    target_.Line(x1, y1, x2, y2);
    Segment({x1, y1}, {x2, y2});
}

void TLabelCanvas::Polyline(const std::vector<TTockaPx>& pts) {
    target_.Polyline(pts);
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) Segment(pts[i], pts[i + 1]);
}

void TLabelCanvas::Polygon(const std::vector<TTockaPx>& pts) {
    target_.Polygon(pts);
    if (pts.empty()) return;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) Segment(pts[i], pts[i + 1]);
    Segment(pts.back(), pts.front());
    if (KistStil == StilKista::KosaSrafura) {
        TKutija k{pts[0].X, pts[0].Y, 0, 0};
        int r = k.X, b = k.Y;
        for (const TTockaPx& p : pts) {
            k.X = std::min(k.X, p.X);
            k.Y = std::min(k.Y, p.Y);
            r = std::max(r, p.X);
            b = std::max(b, p.Y);
        }
        k.W = r - k.X;
        k.H = b - k.Y;
        Srafura(k);
    }
}

void TLabelCanvas::Rectangle(int l, int t, int r, int b) {
    target_.Rectangle(l, t, r, b);
    Segment({l, t}, {r, t});
    Segment({r, t}, {r, b});
    Segment({r, b}, {l, b});
    Segment({l, b}, {l, t});
    if (KistStil == StilKista::KosaSrafura)
        Srafura({std::min(l, r), std::min(t, b), std::abs(r - l), std::abs(b - t)});
}

void TLabelCanvas::Ellipse(int l, int t, int r, int b) {
    target_.Ellipse(l, t, r, b);
    // the bounding box stands in for the outline
    Segment({l, t}, {r, t});
    Segment({r, t}, {r, b});
    Segment({r, b}, {l, b});
    Segment({l, b}, {l, t});
}

void TLabelCanvas::FillRect(const TPravokutnik& r, TBoja c) {
    target_.FillRect(r, c);
}

int TLabelCanvas::TextWidth(const std::string& utf8) {
    return target_.TextWidth(utf8);
}

void TLabelCanvas::Label(const std::vector<TTockaPx>& corners, TTockaPx anchor,
                         const std::string& utf8) {
    DodajNatpis(std::vector<TTockaPx>(corners), anchor, utf8);
}

void TLabelCanvas::DodajNatpis(std::vector<TTockaPx>&& corners, TTockaPx anchor,
                               const std::string& utf8) {
    if (utf8.empty()) return;
    TNatpis& n = labels_.emplace_back();
    n.Tekst = utf8;
    n.Visina = FontVisina;
    n.Bold = FontBold;
    n.Boja = FontBoja;
    n.W = TextWidth(utf8);
    n.Kandidati = std::move(corners);
    n.Sidro = anchor;
    if (n.Kandidati.empty()) n.Kandidati.push_back(anchor);
    // no figure asks for more; the cap keeps the placing bounded whatever a caller passes
    if (n.Kandidati.size() > kNajviseKandidata) n.Kandidati.resize(kNajviseKandidata);
}

void TLabelCanvas::Text(int x, int y, const std::string& utf8) {
    if (utf8.empty()) return;
    // Shifts by rows and by half widths, nearest first: (columns, rows) in that order, the
    // same for every text.
    static const std::array<std::pair<int, int>, 25> kPomaci = [] {
        std::vector<std::pair<double, std::pair<int, int>>> shifts;
        for (int j = -2; j <= 2; ++j)
            for (int i = -2; i <= 2; ++i)
                shifts.push_back({std::abs(i) * 0.75 + std::abs(j), {i, j}});
        std::stable_sort(shifts.begin(), shifts.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::array<std::pair<int, int>, 25> r;
        for (std::size_t k = 0; k < r.size(); ++k) r[k] = shifts[k].second;
        return r;
    }();
    const int w = TextWidth(utf8), h = FontVisina;
    std::vector<TTockaPx> corners(kPomaci.size());
    for (std::size_t k = 0; k < kPomaci.size(); ++k)
        corners[k] = {x + kPomaci[k].first * (w / 2 + 3), y + kPomaci[k].second * (h + 3)};
    DodajNatpis(std::move(corners), {x + w / 2, y + h / 2}, utf8);
}

void TLabelCanvas::FixedText(int x, int y, const std::string& utf8) {
    if (utf8.empty()) return;
    DodajNatpis({{x, y}}, {x, y}, utf8);
    labels_.back().Fiksan = true;
}

double TLabelCanvas::Cost(const TKutija& k, double limit) const {
    // Every term is a whole number, so the sum does not depend on the order of the grid; none
    // is negative, so once the sum reaches the limit the rest cannot make the box a winner.
    double cost = 0;
    if (k.X < bounds_.Left || k.Y < bounds_.Top || k.X + k.W > bounds_.Right ||
        k.Y + k.H > bounds_.Bottom)
        cost += kIzvan;
    const int l = k.X, t = k.Y, r = k.X + k.W, b = k.Y + k.H;
    placedGrid_.Posjeti(l, t, r, b, [&](std::uint32_t id) {
        if (const int a = OverlapArea(k, placed_[id], kRazmak)) cost += kPreklop * a;
        return cost < limit;
    });
    if (cost >= limit) return cost;
    segmentGrid_.Posjeti(l, t, r, b, [&](std::uint32_t id) {
        const auto& [sa, sb] = segments_[id];
        // cheap rejection before the exact test
        if (std::max(sa.X, sb.X) <= k.X || std::min(sa.X, sb.X) >= k.X + k.W ||
            std::max(sa.Y, sb.Y) <= k.Y || std::min(sa.Y, sb.Y) >= k.Y + k.H)
            return true;
        if (SegmentCrossesBox(sa, sb, k)) cost += kPresijecanje;
        return cost < limit;
    });
    if (cost >= limit) return cost;
    hatchedGrid_.Posjeti(l, t, r, b, [&](std::uint32_t id) {
        if (k.Sijece(hatched_[id])) cost += kSrafura;
        return cost < limit;
    });
    return cost;
}

void TLabelCanvas::Draw(const TNatpis& n, TTockaPx at) {
    target_.SetFont(n.Visina, n.Bold, n.Boja);
    target_.Text(at.X, at.Y, n.Tekst);
}

void TLabelCanvas::Flush() {
    // Fixed texts claim their place first; every label is then drawn in the order it came.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (labels_[i].Fiksan) order.push_back(i);
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (!labels_[i].Fiksan) order.push_back(i);

    placed_.clear();
    placedGrid_.Postavi(bounds_);
    std::vector<TTockaPx> at(labels_.size());
    std::vector<bool> leader(labels_.size(), false);
    std::vector<TTockaPx> leaderEnd(labels_.size());
    for (const std::size_t li : order) {
        const TNatpis& n = labels_[li];
        TTockaPx best = n.Kandidati.front();
        if (!n.Fiksan) {
            double bestCost = std::numeric_limits<double>::infinity();
            for (std::size_t i = 0; i < n.Kandidati.size(); ++i) {
                // a later corner costs at least its place in the list
                if (static_cast<double>(i) >= bestCost) break;
                const TKutija k = BoxAt(n.Kandidati[i], n.W, n.Visina);
                double cost = Cost(k, bestCost - static_cast<double>(i)) + static_cast<double>(i);
                TTockaPx near;
                // a far label needs a leader, which must not cut a placed text
                if (cost < bestCost && Distance(n.Sidro, k, near) > 1.5 * n.Visina) {
                    cost += 5;
                    placedGrid_.Posjeti(n.Sidro.X, n.Sidro.Y, near.X, near.Y,
                                        [&](std::uint32_t id) {
                                            if (SegmentCrossesBox(n.Sidro, near, placed_[id]))
                                                cost += 1000;
                                            return cost < bestCost;
                                        });
                }
                if (cost < bestCost) {
                    bestCost = cost;
                    best = n.Kandidati[i];
                }
            }
        }
        const TKutija k = BoxAt(best, n.W, n.Visina);
        Smjesti(k);
        at[li] = best;
        if (!n.Fiksan && Distance(n.Sidro, k, leaderEnd[li]) > 1.5 * n.Visina) {
            leader[li] = true;
            Segment(n.Sidro, leaderEnd[li]);
        }
    }
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const TNatpis& n = labels_[i];
        if (leader[i]) {
            target_.SetPen(n.Boja, 1);
            target_.Line(n.Sidro.X, n.Sidro.Y, leaderEnd[i].X, leaderEnd[i].Y);
        }
        Draw(n, at[i]);
    }
    labels_.clear();
    target_.SetFont(FontVisina, FontBold, FontBoja);
    target_.SetPen(PenBoja, PenSirina, PenStil);
}

}  // namespace fidu::drawing
