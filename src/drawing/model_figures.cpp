// The static system of a frame model and the distributed loads of one action on it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/calculation.h"
#include "core/combinations.h"
#include "drawing/figures.h"
#include "drawing/frame_drawing.h"
#include "drawing/label_placer.h"
#include "report/number_format.h"

namespace fidu::drawing {

namespace {

// Draws two figures of a frame model: the bare system with its dimension chain, and the same frame
// under the loads of one action. The overloads taking a calculation look up the model and pass it
// to the ones taking a model. These return early when there is nothing to draw and otherwise run
// the figure function through WithLabelPlacer, which holds the texts back until the shapes are
// known. Each figure function fits the view first, because every later coordinate is converted
// through it.
int Round(double v) {
    return static_cast<int>(std::nearbyint(v));
}

// The elements go first, so that hinges and supports are painted over the member lines.
void PaintFrame(TCanvas& c, const TView& v, const fem::TFModel& m) {
    PaintElements(c, v, m, c.PenW + 1, Crna);
    PaintHinges(c, v, m);
    PaintSupports(c, v, m);
}

// Declared ahead because the painters calling these two stand before their definitions, which
// reopen the same unnamed namespace.
void StaticSystemFigure(TCanvas& c, const TPravokutnik& r, const fem::TFModel& m,
                        report::TFigureModel model);
void LoadsFigure(TCanvas& c, const TPravokutnik& r, const fem::TFModel& m,
                 std::span<const double> f, int action, const std::string& whose);

}  // namespace

void PaintStaticSystem(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc,
                       report::TFigureModel model) {
    // A null model draws nothing, not even the title.
    if (const fem::TFModel* m = calc.Model(model)) PaintStaticSystem(c, r, *m, model);
}

void PaintStaticSystem(TCanvas& out, const TPravokutnik& r, const fem::TFModel& m,
                       report::TFigureModel model) {
    if (m.Cvorovi.empty()) return;
    WithLabelPlacer(out, r, [&](TCanvas& c) { StaticSystemFigure(c, r, m, model); });
}

namespace {

void StaticSystemFigure(TCanvas& c, const TPravokutnik& r, const fem::TFModel& m,
                        report::TFigureModel model) {
    const TGraniceModela b = ModelBounds(m);
    const double s = b.Opseg();
    TView v;
    // The margins are shares of s, with the widest below for the dimension chain: for s = 10 they
    // are 0.5 at the sides, 1.2 below and 0.8 above.
    FitView(v, r, 3 * c.FontH, b.MinX - 0.05 * s, b.MinY - 0.12 * s, b.MaxX + 0.05 * s,
            b.MaxY + 0.08 * s);
    PaintFrame(c, v, m);
    PaintDimChain(c, v, m, b.MinY);
    DrawTitle(c, r,
              model == report::TFigureModel::RafterPair
                  ? "STATIČKI SUSTAV - PAR ROGOVA"
                  : "STATIČKI SUSTAV - PODROŽNICA, STUPOVI I RUKE (uzdužni presjek)");
}

}  // namespace

void PaintLoads(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc,
                report::TFigureModel model, int action) {
    const fem::TFModel* m = calc.Model(model);
    // Only the purlin model passes a name; an empty one leaves the brackets out of the title.
    if (m)
        PaintLoads(c, r, *m, ActionFactors(calc, model, action), action,
                   model == report::TFigureModel::Purlin ? PurlinName(calc, action) : "");
}

void PaintLoads(TCanvas& out, const TPravokutnik& r, const fem::TFModel& m,
                std::span<const double> f, int action, const std::string& whose) {
    // f holds one factor per load case, so without factors there is no load to show.
    if (m.Cvorovi.empty() || f.empty()) return;
    WithLabelPlacer(out, r, [&](TCanvas& c) { LoadsFigure(c, r, m, f, action, whose); });
}

namespace {

void LoadsFigure(TCanvas& c, const TPravokutnik& r, const fem::TFModel& m,
                 std::span<const double> f, int action, const std::string& whose) {
    const TGraniceModela b = ModelBounds(m);
    const double s = b.Opseg(), cLen = 0.1 * s;
    TView v;
    // The extra cLen at the sides and on top leaves room for the longest tail of a distributed
    // load.
    FitView(v, r, 3 * c.FontH, b.MinX - cLen - 0.03 * s, b.MinY - 0.06 * s,
            b.MaxX + cLen + 0.03 * s, b.MaxY + cLen + 0.06 * s);
    PaintFrame(c, v, m);

    // every element's load summed once; the runs below compare and draw them
    std::vector<fem::TTocka> opt(m.Elementi.size());
    double qmax = 0;
    for (int e = 0; e < static_cast<int>(m.Elementi.size()); ++e) {
        const fem::TTocka q = opt[static_cast<std::size_t>(e)] = ElementLoad(m, f, e);
        qmax = std::max(qmax, std::hypot(q.X, q.Y));
    }
    auto load = [&](int e) {
        return e >= 0 && static_cast<std::size_t>(e) < opt.size() ? opt[static_cast<std::size_t>(e)]
                                                                  : ElementLoad(m, f, e);
    };
    // Keeps qmax usable as a divisor when no element is loaded; point loads may still follow.
    if (qmax < 1e-9) qmax = 1;

    c.SetPen(Plava, 1);
    SetFontColour(c, Plava);
    const int head = std::max(4, c.FontH / 2);
    // Load sizes are never negative, so -1 means that no value has been written yet.
    double prev = -1;
    // each run of elements of a member with one load is drawn as one uniform load
    std::vector<std::pair<int, int>> runs;  // first and last element
    for (const fem::TFMember& cl : m.Clanovi) {
        int first = cl.PrviElement;
        // e goes one past the last element to close the final run. With elements 4 to 8 and a
        // change at 7, the runs are {4, 6} and {7, 8}.
        for (int e = cl.PrviElement + 1; e <= cl.PrviElement + cl.BrElemenata; ++e) {
            if (e < cl.PrviElement + cl.BrElemenata) {
                // Compared with the run's first element, not the previous one, so tiny differences
                // cannot add up along a run.
                const fem::TTocka a = load(first), b = load(e);
                if (std::abs(a.X - b.X) < 1e-9 && std::abs(a.Y - b.Y) < 1e-9) continue;
            }
            runs.push_back({first, e - 1});
            first = e;
        }
    }
    for (const auto& [e1, e2] : runs) {
        const fem::TTocka q = load(e1);
        const double u = std::hypot(q.X, q.Y);
        if (u < 1e-9) continue;
        const double dx = q.X / u, dy = q.Y / u;
        const fem::TCvor& A = m.Cvorovi.at(m.Elementi.at(e1).I);
        const fem::TCvor& B = m.Cvorovi.at(m.Elementi.at(e2).J);
        // Arrows stand about 0.04 s apart: a run of length 2 with s = 10 gives 5 gaps and 6
        // arrows. The minimum of 2 keeps the division by n - 1 below valid.
        const int n = std::max(Round(std::hypot(B.X - A.X, B.Y - A.Y) / (0.04 * s)) + 1, 2);
        // The largest load gets the full cLen, half of it half the length.
        const double tail = cLen * u / qmax;
        TTockaPx first, last;
        for (int i = 0; i < n; ++i) {
            const double px = A.X + (B.X - A.X) * i / (n - 1);
            const double py = A.Y + (B.Y - A.Y) * i / (n - 1);
            // The tip lies on the element and the tail is set back against the load's direction.
            const TTockaPx T{SX(v, px - dx * tail), SY(v, py - dy * tail)};
            DrawArrow(c, T.X, T.Y, SX(v, px), SY(v, py), head);
            if (i == 0) first = T;
            last = T;
        }
        DrawLine(c, first.X, first.Y, last.X, last.Y);
        // A value within 0.5 % of qmax of the last one written is not repeated; for qmax = 2 that
        // is 0.01.
        if (std::abs(u - prev) > 0.005 * qmax) {
            DrawMarkupText(c, (first.X + last.X) / 2 + 3, (first.Y + last.Y) / 2 - c.FontH - 2,
                           report::FmtNum(2, u));
            prev = u;
        }
    }
    // point loads of the cases shown, in kN
    for (const fem::TSilaCvora& p : m.SileCvorova) {
        // The range check must come before f is indexed by the load case.
        if (p.Slucaj < 0 || p.Slucaj >= static_cast<int>(f.size()) || f[p.Slucaj] == 0) continue;
        const double fx = f[p.Slucaj] * p.Fx, fy = f[p.Slucaj] * p.Fy, u = std::hypot(fx, fy);
        if (u < 1e-9) continue;
        const fem::TCvor& n = m.Cvorovi.at(p.CvorBr);
        const double dx = fx / u, dy = fy / u;
        // Unlike distributed loads, these arrows have one fixed length, 2 cLen, so only the text
        // tells their size.
        const TTockaPx T{SX(v, n.X - dx * 2 * cLen), SY(v, n.Y - dy * 2 * cLen)};
        c.SetPen(Plava, 2);
        DrawArrow(c, T.X, T.Y, SX(v, n.X), SY(v, n.Y), head);
        c.SetPen(Plava, 1);
        DrawMarkupText(c, T.X + 3, T.Y - c.FontH - 2, report::FmtNum(2, u) + " kN");
    }
    // Back to black, or the title would come out in the load colour.
    c.SetPen(Crna, 1);
    SetFontColour(c, Crna);
    DrawTitle(c, r,
              "OPTEREĆENJE " + core::KratkiNaziv(action) + " - " + core::OpisDjelovanja(action) +
                  (action == core::dQ ? " [kN]" : " [kN/m]") +
                  (whose.empty() ? "" : " (" + whose + ")"));
}

}  // namespace

}  // namespace fidu::drawing
