// The roof plan and the roof cross-section drawn from the geometry of a successful run.
#include <algorithm>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "drawing/figures.h"
#include "drawing/label_placer.h"
#include "report/number_format.h"

namespace fidu::drawing {

namespace {

constexpr TBoja Drvo{220, 180, 128};          // wall plates, sills, purlins in section, ridge beam
constexpr TBoja SvijetloDrvo{245, 222, 181};  // rafters, purlins in plan, posts in section
constexpr TBoja BojaKlijesta{240, 216, 200};  // ties and collar beams
constexpr TBoja Zid{232, 232, 232};           // house outline in plan
constexpr TBoja Beton{216, 216, 216};         // slab and walls in section

// The quantities both figures read, under the short names of the hand drawing.
struct TMjere {
    double L, sL, sR, zF, zR, VD, dz, Hn, Lr, e, a, H0, f, Hr, hp, hs, ls, xt, yt, lt;
    int N, np, k;
    core::TVrstaKrovista Tip;
    std::vector<double> Podroznice;  // x of each purlin (empty without purlins)

    explicit TMjere(const core::TFiduProracun& c) : TMjere(c.Ulaz(), c.Geometrija()) {}
    TMjere(const core::TFiduUlaz& u, const core::TGeometrija& g)
        : L(g.Mjere.L),
          sL(g.Mjere.StrehaL),
          sR(g.Mjere.StrehaD),
          zF(u.ZabatP),
          zR(u.ZabatS),
          VD(u.VD),
          dz(u.Dz),
          Hn(u.Hn),
          Lr(g.DuljinaPodroznice),
          e(g.RazmakRogova),
          a(g.XPodroznice),
          H0(g.VisinaNazidnice),
          f(g.VisinaH),
          Hr(g.VisinaSljemena),
          hp(g.YPodroznice),
          hs(g.VisinaKladice),
          ls(g.DuljinaStupa),
          xt(g.XKlijesta),
          yt(g.YKlijesta),
          lt(g.DuljinaKlijesta),
          N(g.BrRogova),
          np(g.BrPodroznica),
          k(u.BrKlijesta),
          Tip(g.Tip),
          Podroznice(g.PoprecniPolozajiPodroznica) {}
    // x of the left (or only) purlin; only with purlins.
    double X1() const { return Podroznice.front(); }
    bool Pajanta() const { return Tip == core::TVrstaKrovista::Pajantno; }
};

// "b/h" of a section in whole centimetres.
std::string PresjekText(const core::TPresjek& p) {
    return CmText(p.b) + "/" + CmText(p.h);
}

std::string Label(const std::string& word, const core::TPresjek& p) {
    return word + " " + PresjekText(p);
}

void RectW(TCanvas& c, const TView& v, double x1, double y1, double x2, double y2) {
    c.Rectangle(SX(v, x1), SY(v, y1), SX(v, x2), SY(v, y2));
}

void RidgeAxis(TCanvas& c, const TView& v, double x, double y1, double y2) {
    c.SetPen(Crvena, 1, StilOlovke::CrtaTocka);
    DrawLine(c, SX(v, x), SY(v, y1), SX(v, x), SY(v, y2));
    c.SetPen(Crna, 1);
}

// The eaves dimensions and the span between them, in one row.
void EavesDims(TCanvas& c, const TView& v, const TMjere& m, int offset, double y,
               bool splitAtPurlins) {
    if (m.sL > 0.005) DrawDimH(c, v, offset, -m.sL, 0, y, CmText(m.sL));
    if (splitAtPurlins) {
        DrawDimH(c, v, offset, 0, m.a, y, CmText(m.a));
        DrawDimH(c, v, offset, m.a, m.L - m.a, y, CmText(m.L - 2 * m.a));
        DrawDimH(c, v, offset, m.L - m.a, m.L, y, CmText(m.a));
    } else {
        DrawDimH(c, v, offset, 0, m.L, y, CmText(m.L));
    }
    if (m.sR > 0.005) DrawDimH(c, v, offset, m.L, m.L + m.sR, y, CmText(m.sR));
}

void PlanRafters(TCanvas& c, const TView& v, const core::TFiduProracun& calc, const TMjere& m) {
    const core::TFiduUlaz& u = calc.Ulaz();
    const double br = u.Rog.b;
    const bool ties = m.np == 0 && m.xt > 0;
    const double w = m.Pajanta() ? u.Paj.b : u.Klij.b;
    const double tx1 = (m.L - m.lt) / 2, tx2 = m.L - (m.L - m.lt) / 2;
    for (int i = 0; i < m.N; ++i) {
        const double y = core::OsRoga(calc.Geometrija(), i, br);
        FillRectW(c, v, SvijetloDrvo, -m.sL, y - br / 2, m.L + m.sR, y + br / 2);
        if (!ties) continue;
        // each tie sits behind its rafter; the last rafter has nothing behind it
        if (i < m.N - 1)
            FillRectW(c, v, BojaKlijesta, tx1, y + br / 2, tx2, y + br / 2 + w);
        else
            FillRectW(c, v, BojaKlijesta, tx1, y - br / 2 - w, tx2, y - br / 2);
    }
}

void PlanDims(TCanvas& c, const TView& v, const core::TFiduProracun& calc, const TMjere& m) {
    const int fh = c.FontH;
    EavesDims(c, v, m, -2 * fh, m.Lr, false);
    if (m.np == 2) {
        DrawDimH(c, v, -4 * fh, 0, m.a, m.Lr, CmText(m.a));
        DrawDimH(c, v, -4 * fh, m.a, m.L / 2, m.Lr, CmText(m.L / 2 - m.a));
        DrawDimH(c, v, -4 * fh, m.L / 2, m.L - m.a, m.Lr, CmText(m.L / 2 - m.a));
        DrawDimH(c, v, -4 * fh, m.L - m.a, m.L, m.Lr, CmText(m.a));
    }

    if (m.zF > 0.005) DrawDimV(c, v, -3 * fh, 0, m.zF, -m.sL, CmText(m.zF));
    DrawDimV(c, v, -3 * fh, m.zF, m.zF + m.VD, -m.sL, "V_{D}=" + CmText(m.VD));
    if (m.zR > 0.005) DrawDimV(c, v, -3 * fh, m.zF + m.VD, m.Lr, -m.sL, CmText(m.zR));

    DrawDimH(c, v, 2 * fh, -m.dz / 2, m.L + m.dz / 2, 0, "V_{Š}=" + CmText(m.L + m.dz));

    if (m.np > 0) {
        // purlin spans between the gable axes and the posts
        const core::TGeometrija& g = calc.Geometrija();
        std::vector<double> s{g.OsZabataP};
        s.insert(s.end(), g.Stupovi.begin(), g.Stupovi.end());
        s.push_back(g.OsZabataS);
        for (std::size_t i = 0; i + 1 < s.size(); ++i)
            DrawDimV(c, v, fh, s[i], s[i + 1], m.L + m.sR, CmText(s[i + 1] - s[i]));
    }
}

// One rafter of the section; its underside is the seat line, continued down over the eaves.
void PaintRafter(TCanvas& c, const TView& v, const core::TFiduProracun& calc, bool left) {
    const TMjere m(calc);
    const core::TGeometrija& g = calc.Geometrija();
    const double t = calc.Ulaz().Rog.h / g.CosA;
    const double x1 = left ? -m.sL : m.L / 2;
    const double x2 = left ? m.L / 2 : m.L + m.sR;
    auto y = [&](double x) { return m.H0 + std::min(x, m.L - x) * g.TanA; };
    FillPolyW(c, v, {x1, y(x1), x2, y(x2), x2, y(x2) + t, x1, y(x1) + t}, SvijetloDrvo);
}

void SectionWalls(TCanvas& c, const TView& v, const TMjere& m) {
    const double d = m.dz / 2;
    c.SetPen(Crna, 1);
    c.SetBrush(Beton, StilKista::Pun);
    RectW(c, v, -d, 0, m.L + d, -0.2);
    c.SetBrush(Siva, StilKista::KosaSrafura);
    RectW(c, v, -d, 0, m.L + d, -0.2);

    c.SetBrush(Beton, StilKista::Pun);
    RectW(c, v, -d, -0.2, d, -0.8);
    RectW(c, v, m.L - d, -0.2, m.L + d, -0.8);
    if (m.Hn > 0.01) {
        RectW(c, v, -d, m.Hn, d, 0);
        RectW(c, v, m.L - d, m.Hn, m.L + d, 0);
    }
}

void SectionLabels(TCanvas& c, const TView& v, const core::TFiduProracun& calc, const TMjere& m,
                   double t) {
    const core::TFiduUlaz& u = calc.Ulaz();
    const int fh = c.FontH;
    c.SetFont(c.FontVisina, false, Crna);
    DrawMarkupText(c, SX(v, 0.6), SY(v, m.H0 + 0.6 * calc.Geometrija().TanA + t) - 2 * fh,
                   "{alpha} = " + report::FmtNum(1, u.Alfa) + "{deg}");
    DrawMarkupText(c, SX(v, -m.sL), SY(v, m.H0 + t) - 3 * fh, Label("rog", u.Rog));
    DrawMarkupText(c, SX(v, 0.2), SY(v, m.Hn + u.Naz.h / 2) - fh / 2, Label("nazidnica", u.Naz));
    if (m.np > 0) {
        const double x1 = m.X1();
        DrawMarkupText(c, SX(v, x1 + u.Pod.b / 2) + 4, SY(v, m.hp), Label("podrožnica", u.Pod));
        DrawMarkupText(c, SX(v, x1 + u.Stup.b / 2) + 4, SY(v, (m.hs + m.hp) / 2),
                       Label("stup", u.Stup));
    }
    if (m.lt > 0 && m.Pajanta())
        DrawMarkupText(c, SX(v, m.L / 2) + 4, SY(v, m.yt) + 2, Label("pajanta", u.Paj));
    else if (m.lt > 0)
        DrawMarkupText(c, SX(v, m.L / 2) + 4, SY(v, m.yt) + fh / 2,
                       "kliješta " + std::to_string(m.k) + "{times}" + PresjekText(u.Klij));
    if (m.np > 0)
        DrawMarkupText(c, SX(v, m.X1() + u.Klad.b / 2) + 4, SY(v, m.hs) - fh - 2,
                       Label("kladica", u.Klad));
    DrawMarkupText(c, SX(v, m.L / 4), SY(v, -0.1) - fh / 2, "AB ploča");
}

void PlanFigure(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc) {
    const core::TFiduUlaz& u = calc.Ulaz();
    const core::TGeometrija& g = calc.Geometrija();
    const TMjere m(calc);
    const int fh = c.FontH;

    // The title goes above the two dimension rows over the roof.
    TView v;
    FitView(v, {r.Left, r.Top + 5 * fh, r.Right, r.Bottom}, 2 * fh, -m.sL - 1.2, -1.4,
            m.L + m.sR + 1.6, m.Lr + 0.4);

    // Roof outline.
    c.SetPen(Crna, c.PenW);
    c.SetBrush(Bijela, StilKista::Prazan);
    RectW(c, v, -m.sL, m.Lr, m.L + m.sR, 0);

    // The house as a band of walls.
    c.SetPen(Siva, 1);
    FillRectW(c, v, Zid, -m.dz / 2, m.zF, m.L + m.dz / 2, m.zF + m.VD);
    FillRectW(c, v, Bijela, m.dz / 2, m.zF + m.dz, m.L - m.dz / 2, m.zF + m.VD - m.dz);

    // Wall plates, purlins, ridge beam.
    c.SetPen(Crna, 1);
    const double bn = u.Naz.b;
    FillRectW(c, v, Drvo, -bn / 2, 0, bn / 2, m.Lr);
    FillRectW(c, v, Drvo, m.L - bn / 2, 0, m.L + bn / 2, m.Lr);
    for (double x : m.Podroznice)
        FillRectW(c, v, SvijetloDrvo, x - u.Pod.b / 2, 0, x + u.Pod.b / 2, m.Lr);
    if (m.np == 0)
        FillRectW(c, v, Drvo, m.L / 2 - u.SljGreda.b / 2, 0, m.L / 2 + u.SljGreda.b / 2, m.Lr);

    // A pair of ties at every post of a double purlin roof.
    if (m.np == 2) {
        const double bs = u.Stup.b, bt = u.Klij.b;
        c.SetPen(TamnoCrvena, 1);
        for (double p : g.Stupovi) {
            FillRectW(c, v, BojaKlijesta, m.a - 0.3, p + bs / 2, m.L - m.a + 0.3, p + bs / 2 + bt);
            FillRectW(c, v, BojaKlijesta, m.a - 0.3, p - bs / 2 - bt, m.L - m.a + 0.3, p - bs / 2);
        }
        c.SetPen(Crna, 1);
    }

    // Rafters (with the ties or collars of a couple roof).
    PlanRafters(c, v, calc, m);

    // Posts under every purlin.
    const double hst = u.Stup.h, bs = u.Stup.b;
    for (double x : m.Podroznice)
        for (double p : g.Stupovi)
            FillRectW(c, v, Siva, x - hst / 2, p - bs / 2, x + hst / 2, p + bs / 2);

    RidgeAxis(c, v, m.L / 2, -0.3, m.Lr + 0.3);

    PlanDims(c, v, calc, m);

    c.SetFont(c.FontVisina, c.FontBold, Crna);
    DrawMarkupText(c, SX(v, m.L / 2) + 4, SY(v, m.Lr) + 4, "sljeme");
    DrawMarkupText(
        c, r.Left + fh, r.Bottom - 2 * fh,
        "Broj rogova: N = 2{times}" + std::to_string(m.N) + ",  e = " + CmText(m.e) + " cm");
    DrawTitle(c, r, "TLOCRTNA DISPOZICIJA KROVIŠTA");
}

void SectionFigure(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc) {
    const core::TFiduUlaz& u = calc.Ulaz();
    const TMjere m(calc);
    const int fh = c.FontH;
    const double t = u.Rog.h / calc.Geometrija().CosA;  // vertical thickness of a rafter

    TView v;
    FitView(v, r, 2 * fh, -m.sL - 1.0, -0.9, m.L + m.sR + 1.6, m.Hr + t + 0.6);

    SectionWalls(c, v, m);

    // Wall plates.
    const core::TPresjek& naz = u.Naz;
    FillRectW(c, v, Drvo, -naz.b / 2, m.Hn, naz.b / 2, m.Hn + naz.h);
    FillRectW(c, v, Drvo, m.L - naz.b / 2, m.Hn, m.L + naz.b / 2, m.Hn + naz.h);

    // Sill, post and purlin of every purlin position.
    const double hpur = u.Pod.h;
    for (double x : m.Podroznice) {
        FillRectW(c, v, Drvo, x - u.Klad.b / 2, 0, x + u.Klad.b / 2, m.hs);
        FillRectW(c, v, SvijetloDrvo, x - u.Stup.b / 2, m.hs, x + u.Stup.b / 2, m.hp - hpur);
        FillRectW(c, v, Drvo, x - u.Pod.b / 2, m.hp - hpur, x + u.Pod.b / 2, m.hp);
    }

    PaintRafter(c, v, calc, true);
    PaintRafter(c, v, calc, false);

    // A couple roof's tie or collar lies on its axis, a purlin roof's is centred on it.
    if (m.lt > 0) {
        const double w = m.Pajanta() ? u.Paj.h : u.Klij.h;
        const double y1 = m.np == 0 ? m.yt : m.yt - w / 2;
        FillRectW(c, v, BojaKlijesta, (m.L - m.lt) / 2, y1, m.L - (m.L - m.lt) / 2, y1 + w);
    }

    // Ridge beam of a roof without purlins.
    if (m.np == 0) {
        const core::TPresjek& sg = u.SljGreda;
        FillRectW(c, v, Drvo, m.L / 2 - sg.b / 2, m.Hr + t - sg.h, m.L / 2 + sg.b / 2, m.Hr + t);
    }

    RidgeAxis(c, v, m.L / 2, -0.3, m.Hr + t + 0.3);

    EavesDims(c, v, m, 2 * fh, -0.8, m.np == 2);
    DrawDimV(c, v, 2 * fh, 0, m.Hn, m.L + m.sR, CmText(m.Hn));
    DrawDimV(c, v, 2 * fh, m.Hn, m.H0, m.L + m.sR, CmText(naz.h));
    DrawDimV(c, v, 2 * fh, m.H0, m.Hr, m.L + m.sR, CmText(m.f));
    // the post's height left of the first post, clear of its labels on the right
    if (m.np > 0) DrawDimV(c, v, -fh, m.hs, m.hp - hpur, m.X1() - 0.6, "h_{s}=" + CmText(m.ls));

    SectionLabels(c, v, calc, m, t);
    DrawTitle(c, r, "POPREČNI PRESJEK KROVIŠTA");
}

}  // namespace

void PaintPlan(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc) {
    WithLabelPlacer(c, r, [&](TCanvas& lc) { PlanFigure(lc, r, calc); });
}

void PaintSection(TCanvas& c, const TPravokutnik& r, const core::TFiduProracun& calc) {
    WithLabelPlacer(c, r, [&](TCanvas& lc) { SectionFigure(lc, r, calc); });
}

}  // namespace fidu::drawing
