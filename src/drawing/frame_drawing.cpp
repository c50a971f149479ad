// Frame-model drawing routines shared by the model, force and reaction figures.
#include "drawing/frame_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/calculation.h"
#include "drawing/label_placer.h"
#include "report/number_format.h"

namespace fidu::drawing {

namespace {

// Nearest integer, an exact half to the even neighbour.
int Round(double v) {
    // nearbyint follows the current rounding mode, which by default sends halves to even: 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

// ElementLoad and PaintValueLabel ask this before they index Elementi, so a bad element number
// ends in a zero load or no label.
bool ValidElement(const fem::TFModel& m, int e) {
    return e >= 0 && e < static_cast<int>(m.Elementi.size());
}

}  // namespace

double TGraniceModela::Opseg() const {
    return std::max(MaxX - MinX, MaxY - MinY);
}

TGraniceModela ModelBounds(const fem::TFModel& m) {
    // The start values are inside out, so the first node replaces all four. An empty model keeps
    // them, and Opseg then gives -2e9, so test for that before dividing by or scaling with it.
    TGraniceModela b;
    for (const fem::TCvor& n : m.Cvorovi) {
        b.MinX = std::min(b.MinX, n.X);
        b.MinY = std::min(b.MinY, n.Y);
        b.MaxX = std::max(b.MaxX, n.X);
        b.MaxY = std::max(b.MaxY, n.Y);
    }
    return b;
}

void PaintElements(TCanvas& c, const TView& v, const fem::TFModel& m, int penW, TBoja colour) {
    c.SetPen(colour, penW);
    for (const fem::TElement& el : m.Elementi) {
        const fem::TCvor& a = m.Cvorovi.at(el.I);
        const fem::TCvor& b = m.Cvorovi.at(el.J);
        DrawLine(c, SX(v, a.X), SY(v, a.Y), SX(v, b.X), SY(v, b.Y));
    }
    c.SetPen(colour, 1);
}

void PaintHinges(TCanvas& c, const TView& v, const fem::TFModel& m) {
    // A third of the font height, but at least 3 px: FontH 12 gives 4, FontH 6 gives 3 instead of
    // 2.
    const int r = std::max(3, c.FontH / 3);
    c.SetPen(Crna, 1);
    c.SetBrush(Bijela, StilKista::Pun);
    auto circle = [&](double x, double y) {
        const int cx = SX(v, x), cy = SY(v, y);
        c.Ellipse(cx - r, cy - r, cx + r + 1, cy + r + 1);
    };
    for (const fem::TElement& el : m.Elementi) {
        const double q = el.Le / 4;
        if (el.ZglobI) {
            const fem::TCvor& a = m.Cvorovi.at(el.I);
            circle(a.X + el.Cx * q, a.Y + el.Cy * q);
        }
        if (el.ZglobJ) {
            const fem::TCvor& b = m.Cvorovi.at(el.J);
            circle(b.X - el.Cx * q, b.Y - el.Cy * q);
        }
    }
}

void PaintSupports(TCanvas& c, const TView& v, const fem::TFModel& m) {
    // Symbols are sized in pixels from the font height, so they do not grow or shrink with the
    // scale of the view.
    const int a = c.FontH;
    c.SetPen(Crna, 1);
    for (const fem::TCvor& n : m.Cvorovi) {
        const int px = SX(v, n.X), py = SY(v, n.Y);
        // FiksY is tested first, so a node fixed both ways gets the triangle with hatching and not
        // the side bar as well. The triangle's apex sits on the node.
        if (n.FiksY) {
            const int yb = py + Round(1.4 * a);
            c.SetBrush(Bijela, StilKista::Pun);
            c.Polygon({{px, py}, {px - a, yb}, {px + a, yb}});
            if (n.FiksX) {
                // fixed pin: ground line with hatch strokes
                DrawLine(c, px - a - 4, yb, px + a + 4, yb);
                for (int k = 0; k <= 4; ++k) {
                    // Multiplying before dividing by 4 puts the first and last strokes exactly on
                    // the ends of the ground line. With a = 12 the line is 32 px long and the
                    // strokes start at 0, 8, 16, 24 and 32.
                    const int x0 = (px - a - 4) + ((2 * a + 8) * k) / 4;
                    DrawLine(c, x0, yb, x0 - 4, yb + 5);
                }
            } else {
                // roller: a line below the triangle
                DrawLine(c, px - a - 4, yb + 4, px + a + 4, yb + 4);
            }
        } else if (n.FiksX) {
            // Restrained in x only: a stalk two font heights long to the left, ending in an
            // upright bar, whichever side of the model the node is on.
            DrawLine(c, px, py, px - 2 * a, py);
            DrawLine(c, px - 2 * a, py - a, px - 2 * a, py + a);
        }
    }
}

void PaintDimChain(TCanvas& c, const TView& v, const fem::TFModel& m, double y) {
    std::vector<double> xs;
    auto add = [&](int node) {
        const double x = m.Cvorovi.at(node).X;
        // Nodes less than 2 cm apart in x count as one, and the first one met stays. Without this,
        // the two ends of an upright member would give a dimension of zero length.
        for (double o : xs)
            if (std::abs(o - x) < 0.02) return;
        xs.push_back(x);
    };
    for (const fem::TFMember& cl : m.Clanovi) {
        add(cl.CvorA);
        add(cl.CvorB);
    }
    // Members come in no fixed order, and the loop below measures between neighbours in the list.
    std::sort(xs.begin(), xs.end());
    // Written as j + 1 < size because size - 1 would wrap round on an empty list. Fewer than two
    // positions draw nothing.
    for (std::size_t j = 0; j + 1 < xs.size(); ++j)
        DrawDimH(c, v, 3 * c.FontH, xs[j], xs[j + 1], y, CmText(xs[j + 1] - xs[j]));
}

namespace {

// The position of a moving load whose node lies nearest to x.
int NajbliziPolozaj(const core::TIntArr& cvorovi, const fem::TFModel& m, double x) {
    // The strict comparison below keeps the earlier position on a tie. An empty list also gives 0.
    int best = 0;
    for (std::size_t p = 0; p < cvorovi.size(); ++p)
        if (std::abs(m.Cvorovi[cvorovi[p]].X - x) < std::abs(m.Cvorovi[cvorovi[best]].X - x))
            best = static_cast<int>(p);
    return best;
}

}  // namespace

int ShownPurlin(const core::TModelRoga& rog, int action) {
    if (action < 0 || action >= core::BrojDjelovanja) return 0;
    // Magnitudes are compared, so loads of 2 and -3 choose the right purlin (1), while 2 and 2, or
    // 0 and 0, stay on the left (0).
    const auto& q = action == core::dQ ? rog.SilaPodrozniceQ : rog.OpterPodroznice[action];
    // equal loads within rounding (a symmetric action) show the left one
    return std::abs(q[1]) > std::abs(q[0]) * (1 + 1e-9) + 1e-12 ? 1 : 0;
}

std::string PurlinName(const core::TFiduProracun& calc, int action) {
    const core::TModelRoga* rog = calc.Rog();
    if (!rog || calc.Geometrija().BrPodroznica < 1) return {};
    if (calc.Geometrija().BrPodroznica == 1) return "sljemena podrožnica";
    return ShownPurlin(*rog, action) == 1 ? "desna podrožnica" : "lijeva podrožnica";
}

fem::TDblArr ActionFactors(const core::TFiduProracun& calc, report::TFigureModel model,
                           int action) {
    // An empty result passed on to ElementLoad gives no load, since that sums only over the cases
    // that have a factor.
    if (action < 0 || action >= core::BrojDjelovanja) return {};
    const fem::TFModel* m = calc.Model(model);
    if (!m) return {};
    // All factors start at zero and one is set to 1, so the result holds this action alone at its
    // characteristic value.
    core::TFaktori a{};
    a[action] = 1.0;
    if (model == report::TFigureModel::Purlin) {
        // The purlin loads are the rafter pair's reactions.
        const core::TModelRoga* rog = calc.Rog();
        const core::TModelPodroznice* pod = calc.Podroznica();
        if (!rog || !pod) return {};
        // One model serves both purlins: show the side that carries more of this action; wind
        // along the ridge from the front gable, Q halfway along the purlin.
        const int j = ShownPurlin(*rog, action);
        // Q halfway between the front gable wall and the next support
        const core::TGeometrija& g = calc.Geometrija();
        // With the front gable at 0 and the first support at 4, s is 2. With no entry in Stupovi
        // the span runs to OsZabataS, so 0 and 10 give 5.
        const double s = (g.OsZabataP + (g.Stupovi.empty() ? g.OsZabataS : g.Stupovi.front())) / 2;
        const int v = action == core::dQ ? NajbliziPolozaj(pod->CvoroviQ, *m, s) : 0;
        return core::FaktoriPodroznice(a, *rog, j, v);
    }
    // Every model other than Purlin ends up here. The target L / 4 is the middle of the left half:
    // x = 2.5 for L = 10.
    const core::TModelRoga* rog = calc.Rog();
    if (!rog) return {};
    // Q in the middle of the left slope, in a span rather than over a support
    return core::FaktoriRoga(a, *rog,
                             NajbliziPolozaj(rog->CvoroviQ, *m, calc.Geometrija().Mjere.L / 4));
}

fem::TTocka ElementLoad(const fem::TFModel& m, std::span<const double> f, int e) {
    fem::TTocka q;
    if (!ValidElement(m, e)) return q;
    const fem::TElement& el = m.Elementi[e];
    // Cases without a factor, and factors without a case, are left out.
    const std::size_t n = std::min(f.size(), m.Opterecenja.size());
    for (std::size_t s = 0; s < n; ++s) {
        // A case may list fewer elements than the model has; those past its end carry no load from
        // it.
        if (f[s] == 0 || e >= static_cast<int>(m.Opterecenja[s].size())) continue;
        const fem::TOptElementa& o = m.Opterecenja[s][e];
        // Qx and Qy are already global. Qa acts along the element and Qt along its left normal
        // (-Cy, Cx), so both are turned here: with Cx = 0.8, Cy = 0.6 and Qt = -5 the load is (3,
        // -4).
        q.X += f[s] * (o.Qx + el.Cx * o.Qa - el.Cy * o.Qt);
        q.Y += f[s] * (o.Qy + el.Cy * o.Qa + el.Cx * o.Qt);
    }
    return q;
}

bool IsLabelNode(const fem::TFModel& m, int node, std::span<const double> f) {
    if (node < 0 || node >= static_cast<int>(m.Cvorovi.size())) return false;
    const fem::TCvor& n = m.Cvorovi[node];
    if (n.FiksX || n.FiksY) return true;
    for (const fem::TSilaCvora& p : m.SileCvorova)
        if (p.CvorBr == node && p.Slucaj >= 0 && p.Slucaj < static_cast<int>(f.size()) &&
            f[p.Slucaj] != 0)
            return true;
    // the first two elements meeting here, and how many meet
    const fem::TElement* meeting[2] = {nullptr, nullptr};
    // Counts every element at the node, though only the first two are kept for the kink test.
    std::size_t brMeeting = 0;
    for (const fem::TElement& el : m.Elementi) {
        if ((el.I == node && el.ZglobI) || (el.J == node && el.ZglobJ)) return true;
        if (el.I == node || el.J == node) {
            if (brMeeting < 2) meeting[brMeeting] = &el;
            ++brMeeting;
        }
    }
    // One element is a free end, three or more a branching, and a node with none is labelled too.
    // Past this line both pointers in meeting are set.
    if (brMeeting != 2) return true;
    const fem::TElement& a = *meeting[0];
    const fem::TElement& b = *meeting[1];
    // The cross product of two unit directions is the sine of the angle between them; its absolute
    // value makes the elements' own directions irrelevant. Elements in line give 0, while (1, 0)
    // and (0.8, 0.6) give 0.6, a kink.
    return std::abs(a.Cx * b.Cy - a.Cy * b.Cx) > 0.001;
}

// FMax must not be zero. With Hd = 2 and FMax = 50 a value of 25 lies 1 m out on the left normal,
// and as a moment 1 m out on the other side.
double TDijagram::Ordinata(double value) const {
    // Moments are drawn on their tension side, opposite to the left normal.
    return (Kind == report::TFigureKind::Moments ? -value : value) * Hd / FMax;
}

// Finds the ordinate's tip in pixels, then hands the canvas a list of text corners with the best
// first. The order matters: TLabelCanvas adds a corner's place in the list to its cost, so an
// earlier one wins when both are equally free.
void PaintValueLabel(TCanvas& c, const TView& v, const TDijagram& d, int e, double value,
                     double t) {
    if (!d.Model || !ValidElement(*d.Model, e)) return;
    const fem::TElement& el = d.Model->Elementi[e];
    const double nx = -el.Cy, ny = el.Cx;
    const double o = d.Ordinata(value);
    const fem::TTocka p = d.Model->TockaElementa(e, t);
    const int x = SX(v, p.X + nx * o), y = SY(v, p.Y + ny * o);
    const std::string text = report::FmtNum(2, value);
    const int w = c.TextWidth(text), h = c.FontVisina;
    // Pixel y grows downwards, so a tip above or level with the axis gets its text above it, and
    // one below gets it underneath.
    const int ty = ny * o >= 0 ? y - h - 2 : y + 2;
    // The small tolerance keeps rounding noise in nx from throwing the text to the left on a level
    // element.
    const int tx = nx * o < -1e-9 ? x - w - 2 : x + 2;
    // Beside the ordinate's tip first, then around the tip, then on the member's other side,
    // then further out (with a leader).
    std::vector<TTockaPx> corners;
    // The first corner plus eight rings of eight, 65 in all, which stays below the 96 that
    // TLabelCanvas::Label accepts.
    corners.reserve(1 + 8 * 8);
    corners.push_back({tx, ty});
    const TTockaPx tip{x, y}, axis{SX(v, p.X), SY(v, p.Y)};
    for (const int gap : {2, h})
        for (const TTockaPx& k : AroundPoint(tip, w, h, gap)) corners.push_back(k);
    const double len = std::hypot(x - axis.X, y - axis.Y);
    // A value near zero puts the tip on the axis. The test on len then avoids dividing by zero,
    // and beyond falls on the axis point itself.
    const double ux = len > 0.5 ? (axis.X - x) / len : 0, uy = len > 0.5 ? (axis.Y - y) / len : 0;
    // Half a text height past the axis, seen from the tip: tip (100, 60), axis (100, 100) and h =
    // 12 give (100, 106).
    const TTockaPx beyond{axis.X + Round(ux * (h / 2.0)), axis.Y + Round(uy * (h / 2.0))};
    for (const TTockaPx& k : AroundPoint(beyond, w, h, 2)) corners.push_back(k);
    // From a gap of 2 * h the text is more than 1.5 text heights from the tip, the distance at
    // which TLabelCanvas::Flush adds a leader and its extra cost.
    for (const int gap : {2 * h, 3 * h, 4 * h, 5 * h, 7 * h})
        for (const TTockaPx& k : AroundPoint(tip, w, h, gap)) corners.push_back(k);
    c.Label(corners, tip, text);
}

void SetFontColour(TCanvas& c, TBoja colour) {
    // SetFont takes all three properties at once, so the current height and weight are passed back
    // in.
    c.SetFont(c.FontVisina, c.FontBold, colour);
}

}  // namespace fidu::drawing
