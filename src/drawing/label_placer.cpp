// The label placer: a canvas that holds the texts of a figure back and places them on free spots.
#include "drawing/label_placer.h"

#include <algorithm>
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
    constexpr int kCelija = 24, kNajviseCelija = 96;
    x0_ = bounds.Left;
    y0_ = bounds.Top;
    const long long w = std::max<long long>(1, static_cast<long long>(bounds.Right) - bounds.Left);
    const long long h = std::max<long long>(1, static_cast<long long>(bounds.Bottom) - bounds.Top);
    const long long celija = std::max<long long>(kCelija, (std::max(w, h) + kNajviseCelija - 1) /
                                                             kNajviseCelija);
    celija_ = static_cast<int>(std::min<long long>(celija, std::numeric_limits<int>::max()));
    nx_ = static_cast<int>(std::min<long long>(kNajviseCelija, w / celija_ + 1));
    ny_ = static_cast<int>(std::min<long long>(kNajviseCelija, h / celija_ + 1));
    prvi_.assign(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_), kKraj);
    veze_.clear();
    veliki_.clear();
    vidjen_.clear();
    upit_ = 0;
}

TLabelCanvas::TMreza::TCelije TLabelCanvas::TMreza::Celije(int l, int t, int r, int b) const {
    auto indeks = [this](int v, int pocetak, int n) {
        const long long c = (static_cast<long long>(v) - pocetak) / celija_;
        return static_cast<int>(std::clamp<long long>(c, 0, n - 1));
    };
    return {indeks(std::min(l, r), x0_, nx_), indeks(std::max(l, r), x0_, nx_),
            indeks(std::min(t, b), y0_, ny_), indeks(std::max(t, b), y0_, ny_)};
}

void TLabelCanvas::TMreza::Dodaj(std::uint32_t id, int l, int t, int r, int b) {
    if (vidjen_.size() <= id) vidjen_.resize(id + 1, 0);
    const auto [c0, c1, r0, r1] = Celije(l, t, r, b);
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > 32) {
        veliki_.push_back(id);
        return;
    }
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x) {
            std::uint32_t& prvi = prvi_[static_cast<std::size_t>(y) * static_cast<std::size_t>(nx_) +
                                        static_cast<std::size_t>(x)];
            veze_.push_back({id, prvi});
            prvi = static_cast<std::uint32_t>(veze_.size() - 1);
        }
}

template <class F>
void TLabelCanvas::TMreza::Posjeti(int l, int t, int r, int b, F&& f) const {
    if (++upit_ == 0) {  // the stamps wrapped round: forget them all
        std::fill(vidjen_.begin(), vidjen_.end(), 0);
        upit_ = 1;
    }
    for (const std::uint32_t id : veliki_)
        if (!f(id)) return;
    const auto [c0, c1, r0, r1] = Celije(l, t, r, b);
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x)
            for (std::uint32_t v = prvi_[static_cast<std::size_t>(y) * static_cast<std::size_t>(nx_) +
                                         static_cast<std::size_t>(x)];
                 v != kKraj; v = veze_[v].Sljedeci) {
                const std::uint32_t id = veze_[v].Id;
                if (vidjen_[id] == upit_) continue;
                vidjen_[id] = upit_;
                if (!f(id)) return;
            }
}

bool SegmentCrossesBox(TTockaPx a, TTockaPx b, const TKutija& k) {
    // Liang-Barsky clipping against the inside of the box, one pixel in from its edges.
    const double x0 = k.X + 1, x1 = k.X + k.W - 1, y0 = k.Y + 1, y1 = k.Y + k.H - 1;
    if (x1 <= x0 || y1 <= y0) return false;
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
    for (std::size_t i = 0; i < pts.size(); ++i) Segment(pts[i], pts[(i + 1) % pts.size()]);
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
    if (utf8.empty()) return;
    TNatpis n;
    n.Tekst = utf8;
    n.Visina = FontVisina;
    n.Bold = FontBold;
    n.Boja = FontBoja;
    n.W = TextWidth(utf8);
    n.Kandidati = corners;
    n.Sidro = anchor;
    if (n.Kandidati.empty()) n.Kandidati.push_back(anchor);
    // no figure asks for more; the cap keeps the placing bounded whatever a caller passes
    if (n.Kandidati.size() > kNajviseKandidata) n.Kandidati.resize(kNajviseKandidata);
    labels_.push_back(std::move(n));
}

void TLabelCanvas::Text(int x, int y, const std::string& utf8) {
    if (utf8.empty()) return;
    const int w = TextWidth(utf8), h = FontVisina;
    // Shifts by rows and by half widths, nearest first.
    std::vector<std::pair<double, TTockaPx>> shifts;
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) {
            const int dx = i * (w / 2 + 3), dy = j * (h + 3);
            shifts.push_back({std::abs(i) * 0.75 + std::abs(j), {x + dx, y + dy}});
        }
    std::stable_sort(shifts.begin(), shifts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TTockaPx> corners;
    for (const auto& s : shifts) corners.push_back(s.second);
    Label(corners, {x + w / 2, y + h / 2}, utf8);
}

void TLabelCanvas::FixedText(int x, int y, const std::string& utf8) {
    Label({{x, y}}, {x, y}, utf8);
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
