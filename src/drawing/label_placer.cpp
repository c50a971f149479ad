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

// SegmentCrossesBox past its first test: the inside, ix0 < x < ix1 and iy0 < y < iy1, is not empty.
inline bool CrossesInside(TTockaPx a, TTockaPx b, int ix0, int ix1, int iy0, int iy1) {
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
}

TLabelCanvas::TMreza::TCelije TLabelCanvas::TMreza::Celije(int l, int t, int r, int b) const {
    // clamped first, so that the distance from the first cell fits 32 bits without sign
    auto indeks = [p = pomak_ + grubo_](int v, int prvi, int zadnji) {
        return static_cast<int>(
            (static_cast<unsigned>(std::min(std::max(v, prvi), zadnji)) -
             static_cast<unsigned>(prvi)) >>
            p);
    };
    return {indeks(l, x0_, x1_), indeks(r, x0_, x1_), indeks(t, y0_, y1_), indeks(b, y0_, y1_)};
}

void TLabelCanvas::TMreza::Slozi() const {
    constexpr int kNajviseCelijaStavke = 32;  // an item over more cells goes to the shared list
    constexpr std::uint32_t kNijedna = ~std::uint32_t{0};  // not an item of one cell
    constexpr std::uint32_t kPar = std::uint32_t{1} << 31;  // over two cells a side at most
    const std::size_t brStavki = stavke_.size();
    // Few items are listed in larger cells (2^grubo_ by 2^grubo_ of the grid's own), about
    // one per item, so that a small figure's lists are not mostly empty cells to clear and sum.
    const std::size_t najvise = std::max<std::size_t>(64, brStavki);
    grubo_ = 0;
    auto celija = [](int n, int k) { return ((n - 1) >> k) + 1; };
    while (grubo_ < 7 && static_cast<std::size_t>(celija(nx_, grubo_)) *
                                 static_cast<std::size_t>(celija(ny_, grubo_)) >
                             najvise)
        ++grubo_;
    gx_ = celija(nx_, grubo_);
    gy_ = celija(ny_, grubo_);
    const std::size_t n = static_cast<std::size_t>(gx_) * static_cast<std::size_t>(gy_);
    // Counted per cell, then each cell's entries written back to front from its end. Most
    // items lie in one cell: a query takes those without asking which cell is their first.
    pocetakJedne_.assign(n + 1, 0);
    pocetakPara_.assign(n + 1, 0);
    veliki_.clear();
    visestruke_.clear();
    celija_.resize(brStavki);
    std::uint32_t* const broj = pocetakJedne_.data();
    std::uint32_t* const brojPara = pocetakPara_.data();
    std::uint32_t* const celije = celija_.data();
    // Celije, written out here so that the loop keeps the bounds in registers
    const int p = pomak_ + grubo_, x0 = x0_, x1 = x1_, y0 = y0_, y1 = y1_, gx = gx_;
    auto indeks = [p](int v, int prvi, int zadnji) {
        return static_cast<int>(
            (static_cast<unsigned>(std::min(std::max(v, prvi), zadnji)) -
             static_cast<unsigned>(prvi)) >>
            p);
    };
    for (std::size_t i = 0; i < brStavki; ++i) {
        const TStavka& s = stavke_[i];
        const int c0 = indeks(s.L, x0, x1), c1 = indeks(s.R, x0, x1);
        const int r0 = indeks(s.T, y0, y1), r1 = indeks(s.B, y0, y1);
        if (c0 == c1 && r0 == r1) {
            const auto c = static_cast<std::uint32_t>(r0 * gx + c0);
            celije[i] = c;
            ++broj[c];
            continue;
        }
        if (c1 - c0 <= 1 && r1 - r0 <= 1) {
            const auto c = static_cast<std::uint32_t>(r0 * gx + c0);
            celije[i] = c | kPar;
            ++brojPara[c];
            continue;
        }
        celije[i] = kNijedna;
        if ((c1 - c0 + 1) * (r1 - r0 + 1) > kNajviseCelijaStavke)
            veliki_.push_back(static_cast<std::uint32_t>(i));
        else
            visestruke_.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint8_t>(c0),
                                   static_cast<std::uint8_t>(c1), static_cast<std::uint8_t>(r0),
                                   static_cast<std::uint8_t>(r1)});
    }
    std::uint32_t zbroj = 0;
    for (std::size_t i = 0; i < n; ++i) broj[i] = zbroj += broj[i];
    broj[n] = zbroj;
    jedne_.resize(zbroj);
    zbroj = 0;
    for (std::size_t i = 0; i < n; ++i) brojPara[i] = zbroj += brojPara[i];
    brojPara[n] = zbroj;
    para_.resize(zbroj);
    std::uint32_t* const jedne = jedne_.data();
    std::uint32_t* const para = para_.data();
    for (std::size_t i = 0; i < brStavki; ++i) {
        const std::uint32_t c = celije[i];
        if (c < kPar)
            jedne[--broj[c]] = static_cast<std::uint32_t>(i);
        else if (c != kNijedna)
            para[--brojPara[c - kPar]] = static_cast<std::uint32_t>(i);
    }

    pocetakVise_.assign(n + 1, 0);
    std::uint32_t* const brojVise = pocetakVise_.data();
    for (const TVisestruka& g : visestruke_)
        for (int y = g.R0; y <= g.R1; ++y)
            for (int x = g.C0; x <= g.C1; ++x) ++brojVise[y * gx + x];
    zbroj = 0;
    for (std::size_t i = 0; i < n; ++i) brojVise[i] = zbroj += brojVise[i];
    brojVise[n] = zbroj;
    vise_.resize(zbroj);
    for (const TVisestruka& g : visestruke_) {
        const TUnos u{g.Id, g.C0, g.R0};
        for (int y = g.R0; y <= g.R1; ++y)
            for (int x = g.C0; x <= g.C1; ++x) vise_[--brojVise[y * gx + x]] = u;
    }
    slozeno_ = brStavki;
}

template <class F>
void TLabelCanvas::TMreza::Posjeti(int l, int t, int r, int b, F&& f) const {
    // rebuilt once more have waited than are in the lists, so the building stays linear
    constexpr std::size_t kNajviseNaCekanju = 16;
    const std::size_t brStavki = stavke_.size();
    if (brStavki - slozeno_ > std::max(kNajviseNaCekanju, slozeno_)) Slozi();
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    auto sijece = [&](const TStavka& s) {
        return s.R >= l && s.L <= r && s.B >= t && s.T <= b;
    };
    for (std::size_t i = slozeno_; i < brStavki; ++i)
        if (sijece(stavke_[i]) && !f(static_cast<std::uint32_t>(i))) return;
    if (slozeno_ == 0) return;
    for (const std::uint32_t id : veliki_)
        if (sijece(stavke_[id]) && !f(id)) return;
    const TCelije g = Celije(l, t, r, b);
    const std::uint32_t* const jedne = jedne_.data();
    const std::uint32_t* const para = para_.data();
    const TUnos* const vise = vise_.data();
    // An item over at most two cells a side is listed in its first cell only: it may meet the
    // query if that cell is at most one before the query's cells, in either direction.
    const int pc0 = std::max(g.c0 - 1, 0);
    for (int y = std::max(g.r0 - 1, 0); y < g.r0; ++y) {
        const std::uint32_t* const pp = pocetakPara_.data() + static_cast<std::size_t>(y * gx_);
        for (std::uint32_t e = pp[pc0], kraj = pp[g.c1 + 1]; e < kraj; ++e)
            if (!f(para[e])) return;
    }
    for (int y = g.r0; y <= g.r1; ++y) {
        const std::size_t red = static_cast<std::size_t>(y * gx_);
        const std::uint32_t* const pj = pocetakJedne_.data() + red;
        const std::uint32_t* const pp = pocetakPara_.data() + red;
        const std::uint32_t* const pv = pocetakVise_.data() + red;
        // the cells of a row follow one another in the lists
        for (std::uint32_t e = pj[g.c0], kraj = pj[g.c1 + 1]; e < kraj; ++e)
            if (!f(jedne[e])) return;
        for (std::uint32_t e = pp[pc0], kraj = pp[g.c1 + 1]; e < kraj; ++e)
            if (!f(para[e])) return;
        for (int x = g.c0; x <= g.c1; ++x) {
            // An item over more cells is taken in the first of them only: in the query's first
            // column (row) at any column (row) of its own, elsewhere only in its own first one.
            for (std::uint32_t e = pv[x], kraj = pv[x + 1]; e < kraj; ++e) {
                const TUnos& u = vise[e];
                if ((u.C0 != x && x != g.c0) || (u.R0 != y && y != g.r0)) continue;
                if (!f(u.Id)) return;
            }
        }
    }
}

bool SegmentCrossesBox(TTockaPx a, TTockaPx b, const TKutija& k) {
    // Liang-Barsky clipping against the inside of the box, one pixel in from its edges.
    const int ix0 = k.X + 1, ix1 = k.X + k.W - 1, iy0 = k.Y + 1, iy1 = k.Y + k.H - 1;
    if (ix1 <= ix0 || iy1 <= iy0) return false;
    return CrossesInside(a, b, ix0, ix1, iy0, iy1);
}

std::array<TTockaPx, 8> AroundPoint(TTockaPx p, int w, int h, int gap) {
    return {{
        {p.X + gap, p.Y - h / 2}, {p.X - gap - w, p.Y - h / 2}, {p.X - w / 2, p.Y - gap - h},
        {p.X - w / 2, p.Y + gap}, {p.X + gap, p.Y - gap - h},   {p.X - gap - w, p.Y - gap - h},
        {p.X + gap, p.Y + gap},   {p.X - gap - w, p.Y + gap},
    }};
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
    segmentGrid_.Rezerviraj(2048);  // a force diagram draws well over a thousand lines
    kratnost_.reserve(2048);
    labels_.reserve(64);
    kandidati_.reserve(2048);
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

void TLabelCanvas::Srafura(const TKutija& k) {
    hatchedGrid_.Dodaj(k.X, k.Y, k.X + k.W, k.Y + k.H);
    hatched_.push_back(k);
}

void TLabelCanvas::Smjesti(const TKutija& k) {
    // kept with the gap, so that a box within the gap of a text meets it in the grid
    placedGrid_.Dodaj(k.X - kRazmak, k.Y - kRazmak, k.X + k.W + kRazmak, k.Y + k.H + kRazmak);
    placed_.push_back(k);
}

void TLabelCanvas::Line(int x1, int y1, int x2, int y2) {
    target_.Line(x1, y1, x2, y2);
    Segment({x1, y1}, {x2, y2});
}

void TLabelCanvas::Polyline(const std::vector<TTockaPx>& pts) {
    target_.Polyline(pts);
    // A diagram's curve is drawn again over the polygon just filled under it: a line that is
    // the same (the same ends, the same way) as the polygon's next one counts it once more.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const std::uint32_t id = prviPoligona_ + static_cast<std::uint32_t>(i) + 1;
        if (i + 1 < brojPoligona_) {
            const TMreza::TStavka& s = segmentGrid_[id];
            if (s.Prvi() == pts[i] && s.Drugi() == pts[i + 1]) {
                ++kratnost_[id];
                continue;
            }
        }
        Segment(pts[i], pts[i + 1]);
    }
}

void TLabelCanvas::Polygon(const std::vector<TTockaPx>& pts) {
    target_.Polygon(pts);
    if (pts.empty()) return;
    prviPoligona_ = static_cast<std::uint32_t>(kratnost_.size());
    brojPoligona_ = static_cast<std::uint32_t>(pts.size());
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
    if (mjera_.Sirina >= 0 && mjera_.Visina == FontVisina && mjera_.Bold == FontBold &&
        mjera_.Tekst == utf8)
        return mjera_.Sirina;
    const int w = target_.TextWidth(utf8);
    mjera_.Tekst = utf8;
    mjera_.Visina = FontVisina;
    mjera_.Bold = FontBold;
    mjera_.Sirina = w;
    return w;
}

void TLabelCanvas::Label(const std::vector<TTockaPx>& corners, TTockaPx anchor,
                         const std::string& utf8) {
    if (utf8.empty()) return;
    const std::size_t od = kandidati_.size();
    // no figure asks for more; the cap keeps the placing bounded whatever a caller passes
    kandidati_.insert(kandidati_.end(), corners.begin(),
                      corners.begin() + static_cast<std::ptrdiff_t>(
                                            std::min(corners.size(), kNajviseKandidata)));
    DodajNatpis(od, anchor, utf8);
}

void TLabelCanvas::DodajNatpis(std::size_t od, TTockaPx anchor, const std::string& utf8) {
    TNatpis& n = labels_.emplace_back();
    n.Tekst = utf8;
    n.Visina = FontVisina;
    n.Bold = FontBold;
    n.Boja = FontBoja;
    n.W = TextWidth(utf8);
    n.Sidro = anchor;
    if (kandidati_.size() == od) kandidati_.push_back(anchor);
    n.Od = static_cast<std::uint32_t>(od);
    n.Broj = static_cast<std::uint32_t>(kandidati_.size() - od);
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
    const std::size_t od = kandidati_.size();
    for (const auto& [i, j] : kPomaci) kandidati_.push_back({x + i * (w / 2 + 3), y + j * (h + 3)});
    DodajNatpis(od, {x + w / 2, y + h / 2}, utf8);
}

void TLabelCanvas::FixedText(int x, int y, const std::string& utf8) {
    if (utf8.empty()) return;
    const std::size_t od = kandidati_.size();
    kandidati_.push_back({x, y});
    DodajNatpis(od, {x, y}, utf8);
    labels_.back().Fiksan = true;
}

double TLabelCanvas::Cost(const TKutija& k, double limit) const {
    // Every term is a whole number, so the sum does not depend on the order of the grid; none
    // is negative, so once the sum reaches the limit the rest cannot make the box a winner.
    double cost = 0;
    if (k.X < bounds_.Left || k.Y < bounds_.Top || k.X + k.W > bounds_.Right ||
        k.Y + k.H > bounds_.Bottom)
        cost += kIzvan;
    if (cost >= limit) return cost;
    const int l = k.X, t = k.Y, r = k.X + k.W, b = k.Y + k.H;
    placedGrid_.Posjeti(l, t, r, b, [&](std::uint32_t id) {
        if (const int a = OverlapArea(k, placed_[id], kRazmak)) cost += kPreklop * a;
        return cost < limit;
    });
    if (cost >= limit) return cost;
    // SegmentCrossesBox with the box's inside worked out once; a box too thin to have one is
    // crossed by no line
    const int ix0 = l + 1, ix1 = r - 1, iy0 = t + 1, iy1 = b - 1;
    if (ix1 > ix0 && iy1 > iy0)
        segmentGrid_.Posjeti(l, t, r, b, [&](std::uint32_t id) {
            const TMreza::TStavka& s = segmentGrid_[id];
            // cheap rejection before the exact test
            if (s.R <= l || s.L >= r || s.B <= t || s.T >= b) return true;
            if (CrossesInside(s.Prvi(), s.Drugi(), ix0, ix1, iy0, iy1))
                cost += kPresijecanje * kratnost_[id];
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
    std::vector<std::uint32_t> order;
    order.reserve(labels_.size());
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (labels_[i].Fiksan) order.push_back(static_cast<std::uint32_t>(i));
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (!labels_[i].Fiksan) order.push_back(static_cast<std::uint32_t>(i));

    placed_.clear();
    placed_.reserve(labels_.size());
    placedGrid_.Postavi(bounds_);
    struct TMjesto {
        TTockaPx At, LeaderEnd;
        bool Leader = false;
    };
    std::vector<TMjesto> mjesta(labels_.size());
    for (const std::uint32_t li : order) {
        const TNatpis& n = labels_[li];
        const TTockaPx* const kandidati = kandidati_.data() + n.Od;
        TTockaPx best = kandidati[0];
        if (!n.Fiksan) {
            double bestCost = std::numeric_limits<double>::infinity();
            for (std::size_t i = 0; i < n.Broj; ++i) {
                // a later corner costs at least its place in the list
                if (static_cast<double>(i) >= bestCost) break;
                const TKutija k = BoxAt(kandidati[i], n.W, n.Visina);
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
                    best = kandidati[i];
                }
            }
        }
        const TKutija k = BoxAt(best, n.W, n.Visina);
        Smjesti(k);
        TMjesto& m = mjesta[li];
        m.At = best;
        if (!n.Fiksan && Distance(n.Sidro, k, m.LeaderEnd) > 1.5 * n.Visina) {
            m.Leader = true;
            Segment(n.Sidro, m.LeaderEnd);
        }
    }
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        const TNatpis& n = labels_[i];
        const TMjesto& m = mjesta[i];
        if (m.Leader) {
            target_.SetPen(n.Boja, 1);
            target_.Line(n.Sidro.X, n.Sidro.Y, m.LeaderEnd.X, m.LeaderEnd.Y);
        }
        Draw(n, m.At);
    }
    labels_.clear();
    kandidati_.clear();
    target_.SetFont(FontVisina, FontBold, FontBoja);
    target_.SetPen(PenBoja, PenSirina, PenStil);
}

}  // namespace fidu::drawing
