// The rafter pair as a plane frame under the eight actions; purlin loads and wind resultants.
#include "core/rafter_model.h"

#include <algorithm>
#include <cmath>

namespace fidu::core {

namespace {

constexpr double kBliskeTocke = 0.02;  // m: break points closer than this give one node
constexpr double kTol = 1e-6;
constexpr double kDuljinaElementa = 0.2;  // m of rafter per finite element, about

// Offers x to the break-point list when it lies on the rafter and away from every taken point.
struct TockeLoma {
    double xMin, xMax;
    std::vector<double> x;
    void Ponudi(double v) {
        if (v < xMin - kTol || v > xMax + kTol) return;
        for (double p : x)
            if (std::fabs(p - v) < kBliskeTocke) return;
        x.push_back(v);
    }
};

// Where the rafter line must have a node: eaves ends, wall plates, ridge, purlins, tie joints
// and the borders of the wind zones.
std::vector<double> TockeRoga(const TGeometrija& g, double e10) {
    const double L = g.Mjere.L, sL = g.Mjere.StrehaL, sD = g.Mjere.StrehaD;
    TockeLoma t{-sL, L + sD, {}};
    t.Ponudi(0);
    t.Ponudi(L / 2);
    t.Ponudi(L);
    if (g.BrPodroznica == 2) {
        t.Ponudi(g.XPodroznice);
        t.Ponudi(L - g.XPodroznice);
    }
    if (g.BrPodroznica == 0 && g.XKlijesta > 0) {
        t.Ponudi(g.XKlijesta);
        t.Ponudi(L - g.XKlijesta);
    }
    if (sL > 0.01) t.Ponudi(-sL);
    if (sD > 0.01) t.Ponudi(L + sD);
    if (e10 - sL < L / 2 - 0.05) t.Ponudi(e10 - sL);
    if (L + sD - e10 > L / 2 + 0.05) t.Ponudi(L + sD - e10);
    if (L / 2 - e10 > 0.05 - std::min(sL, sD)) {
        t.Ponudi(L / 2 - e10);
        t.Ponudi(L / 2 + e10);
    }
    std::sort(t.x.begin(), t.x.end());
    return t.x;
}

// Rafter members between the break points, hinged at the ridge, with the loads of every action.
void DodajRogove(TModelRoga& r, const TFiduUlaz& u, const TGeometrija& g,
                 const standards::TMaterijal& mat, const TDjelovanja& d,
                 const std::vector<double>& x) {
    fem::TFModel& m = r.Model;
    const double L = g.Mjere.L;
    auto y = [&g](double v) { return g.VisinaSjedala(v); };
    const double snijeg = u.Ce * u.Ct * u.sk * g.RazmakRogova * g.CosA;
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
        const double x1 = x[i], x2 = x[i + 1];
        const int a = m.Cvor(x1, y(x1)), b = m.Cvor(x2, y(x2));
        const int n = std::max(
            2, static_cast<int>(std::nearbyint(std::fabs(x2 - x1) / g.CosA / kDuljinaElementa)));
        const bool lijevo = x2 <= L / 2 + kTol;
        const bool zglobA = !lijevo && std::fabs(x1 - L / 2) < kTol;
        const bool zglobB = lijevo && std::fabs(x2 - L / 2) < kTol;
        const int c =
            m.DodajClan(a, b, lijevo ? "rog lijevo" : "rog desno", Oznaka(TVrstaClana::Rog), n,
                        zglobA, zglobB, u.Rog.b, u.Rog.h, mat.E0mean);
        r.Clanovi.push_back(c);
        const double xm = (x1 + x2) / 2;
        m.OptGlobalno(c, dG, 0, -d.GRog);
        for (int k = dS1; k <= dS3; ++k) {
            const bool pola = (k == dS2 && xm < L / 2) || (k == dS3 && xm > L / 2);
            m.OptGlobalno(c, k, 0, -(pola ? 0.5 : 1.0) * d.Mi1 * snijeg);
        }
        // elements run towards +x, so local y points out of the roof: pressure acts inwards
        for (int k = dW1L; k <= dW2D; ++k) {
            int zone = 0;
            m.OptLokalno(
                c, k, 0,
                -TlakVjetra(u, g, d, static_cast<Djelovanje>(k), xm, zone) * g.RazmakRogova);
        }
    }
}

// Wall plates are fixed pins; purlins and the ridge purlin hold the rafter vertically only.
void PostaviOslonce(TModelRoga& r, const TGeometrija& g) {
    fem::TFModel& m = r.Model;
    const double L = g.Mjere.L;
    auto y = [&g](double v) { return g.VisinaSjedala(v); };
    r.CvorLijevo = m.NadjiCvor(0, y(0));
    r.CvorDesno = m.NadjiCvor(L, y(L));
    r.CvorSljeme = m.NadjiCvor(L / 2, y(L / 2));
    m.Oslonac(r.CvorLijevo, true, true, false);
    m.Oslonac(r.CvorDesno, true, true, false);
    if (g.BrPodroznica == 2) {
        r.CvorPodL = m.NadjiCvor(g.XPodroznice, y(g.XPodroznice));
        r.CvorPodD = m.NadjiCvor(L - g.XPodroznice, y(L - g.XPodroznice));
        m.Oslonac(r.CvorPodL, false, true, false);
        m.Oslonac(r.CvorPodD, false, true, false);
    } else if (g.BrPodroznica == 1) {
        m.Oslonac(r.CvorSljeme, false, true, false);
    }
}

// The tie or collar beam, pinned at both ends; false when its joints have no node of their own.
bool DodajKlijesta(TModelRoga& r, const TFiduUlaz& u, const TGeometrija& g,
                   const standards::TMaterijal& mat, const TDjelovanja& d) {
    fem::TFModel& m = r.Model;
    const double L = g.Mjere.L;
    r.CvorKlijL = m.NadjiCvor(g.XKlijesta, g.VisinaSjedala(g.XKlijesta));
    r.CvorKlijD = m.NadjiCvor(L - g.XKlijesta, g.VisinaSjedala(L - g.XKlijesta));
    const bool pajanta = u.Tip == TVrstaKrovista::Pajantno;
    if (r.CvorKlijL < 0 || r.CvorKlijD < 0) {
        // the joint fell within 2 cm of the wall plate or the ridge
        r.Greska = pajanta ? "Model roga: pajanta je preblizu nazidnici ili sljemenu (manje od "
                             "2 cm) - promijenite visinu pajante."
                           : "Model roga: kliješta su preblizu nazidnici ili sljemenu (manje od "
                             "2 cm) - promijenite visinu kliješta.";
        return false;
    }
    if (pajanta) {
        const int c = m.DodajClan(r.CvorKlijL, r.CvorKlijD, "pajanta", Oznaka(TVrstaClana::Pajanta),
                                  6, true, true, u.Paj.b, u.Paj.h, mat.E0mean);
        m.OptGlobalno(c, dG, 0, -PresjekA(u.Paj) * d.GamaDrva);
    } else {
        const int c =
            m.DodajClan(r.CvorKlijL, r.CvorKlijD, "kliješta", Oznaka(TVrstaClana::Klijesta), 4,
                        true, true, u.BrKlijesta * u.Klij.b, u.Klij.h, mat.E0mean);
        m.OptGlobalno(c, dG, 0, -PresjekA(u.Klij) * d.GamaDrva * u.BrKlijesta);
    }
    return true;
}

// Horizontal resultant of the loads normal to the rafters, per action.
void IzracunajHVjetar(TModelRoga& r) {
    const fem::TFModel& m = r.Model;
    for (int a = 0; a < BrojDjelovanja; ++a) {
        double h = 0;
        for (std::size_t e = 0; e < m.Elementi.size(); ++e) {
            const fem::TElement& el = m.Elementi[e];
            if (m.Clanovi[el.Clan].Vrsta != Oznaka(TVrstaClana::Rog)) continue;
            h -= m.Opterecenja[a][e].Qt * el.Le * el.Cy;
        }
        r.HVjetar[a] = h;
    }
}

// The purlin line loads: the rafter's support reaction per metre of purlin.
void IzracunajOpterPodroznice(TModelRoga& r, const TGeometrija& g) {
    const fem::TFModel& m = r.Model;
    for (int a = 0; a < BrojDjelovanja; ++a) {
        r.OpterPodroznice[a] = {0, 0};
        auto ry = [&](int node) { return m.Reakcije[a][3 * node + 1]; };
        if (g.BrPodroznica == 2) {
            r.OpterPodroznice[a][0] = ry(r.CvorPodL) / g.RazmakRogova;
            r.OpterPodroznice[a][1] = ry(r.CvorPodD) / g.RazmakRogova;
        } else if (g.BrPodroznica == 1) {
            r.OpterPodroznice[a][0] = r.OpterPodroznice[a][1] = ry(r.CvorSljeme) / g.RazmakRogova;
        }
    }
}

}  // namespace

TModelRoga BuildRafterModel(const TFiduUlaz& u, const TGeometrija& g,
                            const standards::TMaterijal& mat, const TDjelovanja& d) {
    TModelRoga r;
    DodajRogove(r, u, g, mat, d, TockeRoga(g, d.EVjetar / 10));
    PostaviOslonce(r, g);
    if (g.BrPodroznica == 0 && g.XKlijesta > 0 && !DodajKlijesta(r, u, g, mat, d)) return r;
    if (!r.Model.Rijesi()) {
        r.Greska = "Model roga: " + r.Model.Poruka;
        return r;
    }
    IzracunajHVjetar(r);
    IzracunajOpterPodroznice(r, g);
    return r;
}

}  // namespace fidu::core
