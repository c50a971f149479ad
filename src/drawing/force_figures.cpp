// Force diagrams (M, V, N) and support reactions of a frame model's governing combination.
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/calculation.h"
#include "drawing/figures.h"
#include "drawing/frame_drawing.h"
#include "drawing/label_placer.h"
#include "report/number_format.h"

namespace fidu::drawing {

namespace {

struct TStilDijagrama {
    TBoja Ispuna;
    const char* Jedinica;
    const char* Naslov;
};

// The default branch serves axial forces; PaintForces turns away kinds that are not force diagrams
// before they get here.
TStilDijagrama Stil(report::TFigureKind kind) {
    switch (kind) {
        case report::TFigureKind::Moments:
            return {{176, 208, 240}, "kNm", "MOMENTI SAVIJANJA M_{Ed}"};
        case report::TFigureKind::ShearForces:
            return {{176, 224, 176}, "kN", "POPREČNE SILE V_{Ed}"};
        default:
            return {{240, 176, 176}, "kN", "UZDUŽNE SILE N_{Ed}"};
    }
}

// The members get a pen one pixel wider than the outline width, and hinges and supports follow so
// that the member lines do not cover them.
void PaintFrame(TCanvas& c, const TView& v, const fem::TFModel& m) {
    PaintElements(c, v, m, c.PenW + 1, Crna);
    PaintHinges(c, v, m);
    PaintSupports(c, v, m);
}

// One diagram value along a member, with the element and fraction it belongs to.
struct TUzorak {
    int E;
    double T;
    double F;
};

// The diagram's values at the sixths t = j/6 of every element, [element][j], computed once
// for the scale, the curve and the labels alike.
constexpr int kSestine = 6;
using TVrijednosti = std::vector<std::array<double, kSestine + 1>>;

// The array starts as zeros, so an unsolved model, an element without stored end forces or a
// combination with no non-zero factor gives a zero diagram of full size, which callers can index
// without further checks.
TVrijednosti Vrijednosti(const TDijagram& d) {
    const fem::TFModel& m = *d.Model;
    TVrijednosti f(m.Elementi.size());
    if (d.Kind != report::TFigureKind::Moments && d.Kind != report::TFigureKind::ShearForces &&
        d.Kind != report::TFigureKind::AxialForces)
        return f;
    // The combination's forces as the model sums them (KombSileUTocki), with the cases of a
    // non-zero factor listed once instead of passed over at every point: the same products
    // added in the same order. Any other kind has no values.
    std::vector<std::size_t> slucajevi;
    // The smallest of the three counts bounds the loop, so neither the factors nor the stored
    // forces are read past their end. A negative BrSlucajeva is raised to 0 first, since the cast
    // to an unsigned type would turn it into a huge count.
    const std::size_t brSlucajeva = std::min(
        {d.F.size(), static_cast<std::size_t>(std::max(m.BrSlucajeva, 0)), m.SileKraja.size()});
    for (std::size_t s = 0; s < brSlucajeva; ++s)
        if (d.F[s] != 0.0) slucajevi.push_back(s);
    for (int e = 0; e < static_cast<int>(m.Elementi.size()); ++e) {
        std::array<fem::TUnutarnjeSile, kSestine + 1> zbroj{};
        // the element's end forces and loads read once per case, each point's forces as
        // m.SileUTocki computes them
        const auto el = static_cast<std::size_t>(e);
        const std::span<const fem::TVektor6> krajevi =
            m.Rijeseno && el < m.SileKraja.BrMjesta() ? m.SileKraja.Slucajevi(el)
                                                      : std::span<const fem::TVektor6>{};
        const double le = m.Elementi[el].Le;
        for (const std::size_t s : slucajevi) {
            // The case indices were collected in ascending order, so once one lies beyond this
            // element's forces the rest do too.
            if (s >= krajevi.size()) break;
            const double faktor = d.F[s];
            const fem::TVektor6& F = krajevi[s];
            const fem::TLokalnoOpt q = m.LokalnoOpterecenje(static_cast<int>(s), e);
            for (int j = 0; j <= kSestine; ++j) {
                // Distance from the element's start: with le = 3 m, j = 2 gives x = 1 m.
                const double x = j / 6.0 * le;
                const fem::TUnutarnjeSile r = fem::SileNaUdaljenosti(F, q, x);
                fem::TUnutarnjeSile& z = zbroj[static_cast<std::size_t>(j)];
                // Linear superposition: moments of 4 and 2 kNm under factors 1.35 and 1.5 add up
                // to 5.4 + 3.0 = 8.4 kNm.
                z.N += faktor * r.N;
                z.V += faktor * r.V;
                z.M += faktor * r.M;
            }
        }
        for (int j = 0; j <= kSestine; ++j) {
            const fem::TUnutarnjeSile& z = zbroj[static_cast<std::size_t>(j)];
            f[static_cast<std::size_t>(e)][static_cast<std::size_t>(j)] =
                d.Kind == report::TFigureKind::Moments       ? z.M
                : d.Kind == report::TFigureKind::ShearForces ? z.V
                                                             : z.N;
        }
    }
    return f;
}

void PaintDiagram(TCanvas& c, const TView& v, const TDijagram& d, const TVrijednosti& f,
                  TBoja fill) {
    const fem::TFModel& m = *d.Model;
    // the same two paths refilled for every element
    std::vector<TTockaPx> curve, area;
    curve.reserve(kSestine + 1);
    area.reserve(kSestine + 3);
    for (int e = 0; e < static_cast<int>(m.Elementi.size()); ++e) {
        const fem::TElement& el = m.Elementi[e];
        // The direction (Cx, Cy) turned by a quarter: an element along +X, (1, 0), has the normal
        // (0, 1). Ordinates are laid off along it in model units before the conversion to pixels.
        const double nx = -el.Cy, ny = el.Cx;
        curve.clear();
        for (int j = 0; j <= kSestine; ++j) {
            const double t = j / 6.0;
            const double o =
                d.Ordinata(f[static_cast<std::size_t>(e)][static_cast<std::size_t>(j)]);
            const fem::TTocka p = m.TockaElementa(e, t);
            curve.push_back({SX(v, p.X + nx * o), SY(v, p.Y + ny * o)});
        }
        const fem::TCvor& a = m.Cvorovi.at(el.I);
        const fem::TCvor& b = m.Cvorovi.at(el.J);
        area.assign(1, {SX(v, a.X), SY(v, a.Y)});
        area.insert(area.end(), curve.begin(), curve.end());
        area.push_back({SX(v, b.X), SY(v, b.Y)});
        // The pen takes the fill colour so that the area shows no border; the curve alone is then
        // stroked in navy over it.
        c.SetPen(fill, 1);
        c.SetBrush(fill, StilKista::Pun);
        c.Polygon(area);
        c.SetPen(TamnoPlava, 1);
        c.Polyline(curve);
    }
}

// Labels at the member ends (where IsLabelNode allows) and at local extremes inside members;
// a value that two members ending at one node share is written once.
void PaintLabels(TCanvas& c, const TView& v, const TDijagram& d, const TVrijednosti& f) {
    const fem::TFModel& m = *d.Model;
    std::set<std::pair<int, std::string>> atNode;
    // The key is the text rounded to two decimals, so 4.501 and 4.499 at one node count as the
    // same value, while a different text there still gets its own label. Asking also marks the
    // value as written, so this test must come last in the conditions below.
    auto once = [&](int node, double f) {
        return atNode.insert({node, report::FmtNum(2, f)}).second;
    };
    // IsLabelNode of each node, asked once: two members share most nodes
    std::vector<signed char> labelNode(m.Cvorovi.size(), -1);
    // In the cache -1 means not asked yet, 0 no and 1 yes. A node index outside the model gets no
    // label.
    auto isLabelNode = [&](int node) {
        if (node < 0 || static_cast<std::size_t>(node) >= labelNode.size()) return false;
        signed char& z = labelNode[static_cast<std::size_t>(node)];
        if (z < 0) z = IsLabelNode(m, node, d.F) ? 1 : 0;
        return z == 1;
    };
    std::vector<TUzorak> u;
    for (const fem::TFMember& cl : m.Clanovi) {
        u.clear();
        for (int k = 0; k < cl.BrElemenata; ++k) {
            const int e = cl.PrviElement + k;
            // a member's element outside the model has no forces, as ForceAt gives it
            const bool ima = e >= 0 && static_cast<std::size_t>(e) < f.size();
            // Elements after the first skip j = 0, the point they share with the end of the one
            // before. A member of three elements thus gives 7 + 6 + 6 = 19 samples, and the value
            // at a joint is that of the earlier element.
            for (int j = k == 0 ? 0 : 1; j <= kSestine; ++j)
                u.push_back({e, j / 6.0,
                             ima ? f[static_cast<std::size_t>(e)][static_cast<std::size_t>(j)]
                                 : 0.0});
        }
        const int n = static_cast<int>(u.size());
        if (n == 0) continue;
        auto label = [&](const TUzorak& s) { PaintValueLabel(c, v, d, s.E, s.F, s.T); };
        // Ends at or below 3 % of the largest value stay unlabelled: with FMax = 20 kNm, that is
        // up to 0.6 kNm.
        if (std::abs(u.front().F) > 0.03 * d.FMax && isLabelNode(cl.CvorA) &&
            once(cl.CvorA, u.front().F))
            label(u.front());
        if (std::abs(u.back().F) > 0.03 * d.FMax && isLabelNode(cl.CvorB) &&
            once(cl.CvorB, u.back().F))
            label(u.back());
        // The two samples at each end are left out, so an extreme beside an end does not crowd the
        // end's label: of 19 samples, 2 to 16 are tested.
        for (int k = 2; k <= n - 3; ++k) {
            const double f = std::abs(u[k].F), fa = std::abs(u[k - 1].F), fb = std::abs(u[k + 1].F);
            // Absolute values are compared, so -3, -7, -4 peaks at -7. At least one neighbour must
            // be lower by more than 1e-9, otherwise a constant stretch would be labelled at every
            // sample.
            if (f > 0.05 * d.FMax && f >= fa && f >= fb && (f - fa > 1e-9 || f - fb > 1e-9))
                label(u[k]);
        }
    }
}

// A diagram needs a solved frame with nodes and the factors of a combination.
bool Drawable(const fem::TFModel& m, std::span<const double> f) {
    return m.Rijeseno && !f.empty() && !m.Cvorovi.empty();
}

bool IsForceKind(report::TFigureKind kind) {
    return kind == report::TFigureKind::Moments || kind == report::TFigureKind::ShearForces ||
           kind == report::TFigureKind::AxialForces;
}

void ForcesFigure(TCanvas& c, const TPravokutnik& r, const fem::TFModel& m,
                  std::span<const double> f, const std::string& caption, report::TFigureKind kind) {
    const TGraniceModela b = ModelBounds(m);
    const double s = b.Opseg();
    TDijagram d;
    d.Model = &m;
    d.F = f;
    d.Kind = kind;
    d.Hd = 0.09 * s;
    d.FMax = 0;
    const TVrijednosti vrijednosti = Vrijednosti(d);
    for (const auto& element : vrijednosti)
        for (const double x : element) d.FMax = std::max(d.FMax, std::abs(x));
    // The floor keeps FMax positive and lifts the label thresholds above rounding noise: a value
    // of 1e-12 stays under 3e-8 and is not written.
    if (d.FMax < 1e-6) d.FMax = 1e-6;

    // The margin is the diagram height plus 4 % of the model's extent: for s = 10 m, Hd is 0.9 m
    // and g is 1.3 m.
    const double g = d.Hd + 0.04 * s;
    TView v;
    FitView(v, r, 3 * c.FontH, b.MinX - g, b.MinY - g, b.MaxX + g, b.MaxY + g);
    const TStilDijagrama st = Stil(kind);
    // The order sets what lies on top: the filled areas first, the frame over them, then the
    // values and the title.
    PaintDiagram(c, v, d, vrijednosti, st.Ispuna);
    PaintFrame(c, v, m);
    SetFontColour(c, Crna);
    PaintLabels(c, v, d, vrijednosti);
    DrawTitle(c, r, std::string(st.Naslov) + " [" + st.Jedinica + "]  -  " + caption);
}

void ReactionsFigure(TCanvas& c, const TPravokutnik& r, const fem::TFModel& m,
                     std::span<const double> f, const std::string& caption) {
    const TGraniceModela b = ModelBounds(m);
    const double s = b.Opseg();
    TView v;
    FitView(v, r, 3 * c.FontH, b.MinX - 0.12 * s, b.MinY - 0.15 * s, b.MaxX + 0.12 * s,
            b.MaxY + 0.06 * s);
    PaintFrame(c, v, m);

    const int h = c.FontH, la = 4 * h, head = h / 2 + 2;
    // The index of the last load case, not the count: five factors give 4.
    const int maxS = static_cast<int>(f.size()) - 1;
    c.SetPen(Crvena, c.PenW);
    SetFontColour(c, Crvena);
    // The width of a sample with a sign and two digits before the comma, measured once, sets how
    // far left of its arrow each R_x text starts.
    const int wx = c.TextWidth("Rx=-00,00");
    for (int i = 0; i < static_cast<int>(m.Cvorovi.size()); ++i) {
        const fem::TCvor& n = m.Cvorovi[i];
        if (!n.FiksX && !n.FiksY) continue;
        const int px = SX(v, n.X), py = SY(v, n.Y);
        // The last argument picks the direction, 1 for vertical and 0 for horizontal.
        const double ry = m.KombReakcija(f, maxS, i, 1);
        const double rx = m.KombReakcija(f, maxS, i, 0);
        // Arrows show the force the support exerts: below the symbol and to its left.
        if (n.FiksY && std::abs(ry) > 1e-4) {
            // Pixel Y grows downwards, so a positive reaction runs from the larger Y to the
            // smaller, pointing up. With h = 12 that is from py + 72 to py + 24.
            if (ry > 0)
                DrawArrow(c, px, py + la + 2 * h, px, py + 2 * h, head);
            else
                DrawArrow(c, px, py + 2 * h, px, py + la + 2 * h, head);
            DrawMarkupText(c, px + 4, py + la + h, "R_{y}=" + report::FmtNum(2, ry));
        }
        if (n.FiksX && std::abs(rx) > 1e-4) {
            if (rx > 0)
                DrawArrow(c, px - la - h, py + h, px - h, py + h, head);
            else
                DrawArrow(c, px - h, py + h, px - la - h, py + h, head);
            DrawMarkupText(c, px - la - h - wx, py + 2 * h, "R_{x}=" + report::FmtNum(2, rx));
        }
    }
    c.SetPen(Crna, 1);
    SetFontColour(c, Crna);
    DrawTitle(c, r, "REAKCIJE [kN]  -  " + caption);
}

}  // namespace

void PaintForces(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc,
                 report::TFigureModel model, report::TFigureKind kind) {
    const fem::TFModel* m = nullptr;
    fem::TDblArr f;
    std::string caption;
    // ModelResult fills m, f and caption only for use when it returns true; otherwise the
    // rectangle is left as it was. The local f outlives the call that views it as a span.
    if (calc.ModelResult(model, m, f, caption)) PaintForces(c, r, *m, f, caption, kind);
}

void PaintForces(TCanvas& out, const TPravokutnik& r, const fem::TFModel& m,
                 std::span<const double> f, const std::string& caption, report::TFigureKind kind) {
    if (!IsForceKind(kind) || !Drawable(m, f)) return;
    // The figure draws on the canvas the placer hands in, not on out, so that its labels go
    // through the placer.
    WithLabelPlacer(out, r, [&](TCanvas& c) { ForcesFigure(c, r, m, f, caption, kind); });
}

void PaintReactions(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc,
                    report::TFigureModel model) {
    const fem::TFModel* m = nullptr;
    fem::TDblArr f;
    std::string caption;
    if (calc.ModelResult(model, m, f, caption)) PaintReactions(c, r, *m, f, caption);
}

void PaintReactions(TCanvas& out, const TPravokutnik& r, const fem::TFModel& m,
                    std::span<const double> f, const std::string& caption) {
    // Checked before the placer is set up, so a model that cannot be drawn leaves the canvas
    // untouched, title included.
    if (!Drawable(m, f)) return;
    WithLabelPlacer(out, r, [&](TCanvas& c) { ReactionsFigure(c, r, m, f, caption); });
}

}  // namespace fidu::drawing
