// The rafter pair as a plane frame under the eight actions; purlin loads and wind resultants.
#include "core/rafter_model.h"

#include <algorithm>
#include <cmath>

#include "core/member_checks.h"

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

// Elements of the rafter member from x1 to x2: about 0.20 m each along the rafter.
int BrojElemenata(const TGeometrija& g, double x1, double x2) {
    return std::max(
        2, static_cast<int>(std::nearbyint(std::fabs(x2 - x1) / g.CosA / kDuljinaElementa)));
}

// Rafter members between the break points, hinged at the ridge, with the loads of every action.
void DodajRogove(TModelRoga& r, const TFiduUlaz& u, const TGeometrija& g,
                 const standards::TMaterijal& mat, const TDjelovanja& d,
                 const std::vector<double>& x) {
    fem::TFModel& m = r.Model;
    const double L = g.Mjere.L;
    auto y = [&g](double v) { return g.VisinaSjedala(v); };
    const double snijeg = u.Ce * u.Ct * u.sk * g.RazmakRogova * g.CosA;
    const double uporabno = d.Qk * g.RazmakRogova * g.CosA;  // per m of plan, like snow
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
        const double x1 = x[i], x2 = x[i + 1];
        const int a = m.Cvor(x1, y(x1)), b = m.Cvor(x2, y(x2));
        const int n = BrojElemenata(g, x1, x2);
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
        int zone = 0;
        for (int k = dW1L; k <= dW3; ++k)
            m.OptLokalno(
                c, k, 0,
                -TlakVjetra(u, g, d, static_cast<Djelovanje>(k), xm, zone) * g.RazmakRogova);
        m.OptLokalno(c, kSlucajW1LF, 0,
                     -TlakVjetra(u, g, d, dW1L, xm, zone, true) * g.RazmakRogova);
        m.OptLokalno(c, kSlucajW1DF, 0,
                     -TlakVjetra(u, g, d, dW1D, xm, zone, true) * g.RazmakRogova);
        m.OptLokalno(c, kSlucajTlak, 0, -g.RazmakRogova);
        m.OptGlobalno(c, dH, 0, -uporabno);
        m.OptGlobalno(c, xm < L / 2 ? dHL : dHD, 0, -uporabno);
    }
}

// Q_k on every node of the rafter chain, one load case each.
void DodajSiluQ(TModelRoga& r, const TDjelovanja& d) {
    if (!(d.QkSila > 0)) return;
    r.CvoroviQ = PolozajiPokretneSile(MemberChain(r.Model, r.Clanovi));
    for (std::size_t p = 0; p < r.CvoroviQ.size(); ++p)
        r.Model.SileCvorova.push_back(
            {r.CvoroviQ[p], kPrviSlucajQ + static_cast<int>(p), 0, -d.QkSila, 0});
}

// Load cases of the model: the fixed ones and one per node of the rafter chain for Q_k.
int BrojSlucajeva(const TGeometrija& g, const TDjelovanja& d, const std::vector<double>& x) {
    if (!(d.QkSila > 0)) return kPrviSlucajQ;
    int cvorovi = 1;
    for (std::size_t i = 0; i + 1 < x.size(); ++i) cvorovi += BrojElemenata(g, x[i], x[i + 1]);
    return kPrviSlucajQ + std::min(cvorovi, kNajvisePolozajaQ);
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

// Horizontal resultant of the loads normal to the rafters, per action with a load case.
void IzracunajHVjetar(TModelRoga& r) {
    const fem::TFModel& m = r.Model;
    for (int a = 0; a < dQ; ++a) {
        double h = 0;
        const std::size_t brOpt = std::min(m.Elementi.size(), m.Opterecenja[a].size());
        for (std::size_t e = 0; e < brOpt; ++e) {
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
    // the rafter's reactions on the left and right purlin (both the ridge purlin's under one)
    const auto reakcije = [&](int slucaj) -> std::array<double, 2> {
        auto ry = [&](int node) { return m.Reakcije[slucaj][3 * node + 1]; };
        if (g.BrPodroznica == 2) return {ry(r.CvorPodL), ry(r.CvorPodD)};
        if (g.BrPodroznica == 1) return {ry(r.CvorSljeme), ry(r.CvorSljeme)};
        return {0, 0};
    };
    for (int a = 0; a < dQ; ++a) {
        const auto R = reakcije(a);
        r.OpterPodroznice[a] = {R[0] / g.RazmakRogova, R[1] / g.RazmakRogova};
    }
    const auto t = reakcije(kSlucajTlak);
    r.OpterPodrozniceTlak = {t[0] / g.RazmakRogova, t[1] / g.RazmakRogova};
    r.SilaPodrozniceQ = {0, 0};
    for (std::size_t p = 0; p < r.CvoroviQ.size(); ++p) {
        const auto q = reakcije(kPrviSlucajQ + static_cast<int>(p));
        for (int j = 0; j < 2; ++j) r.SilaPodrozniceQ[j] = std::max(r.SilaPodrozniceQ[j], q[j]);
    }
}

}  // namespace

TModelRoga BuildRafterModel(const TFiduUlaz& u, const TGeometrija& g,
                            const standards::TMaterijal& mat, const TDjelovanja& d) {
    TModelRoga r;
    const std::vector<double> x = TockeRoga(g, d.EVjetar / 10);
    r.Model = fem::TFModel(BrojSlucajeva(g, d, x));
    r.DuljinaKrova = g.DuljinaPodroznice;
    DodajRogove(r, u, g, mat, d, x);
    DodajSiluQ(r, d);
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

TDblArr FaktoriRoga(const TFaktori& f, const TModelRoga& r, const TDjelovanja& d, int q,
                    TRogUzduz rog) {
    const bool imaQ = f[dQ] != 0 && q >= 0 && q < static_cast<int>(r.CvoroviQ.size());
    TDblArr v(static_cast<std::size_t>(imaQ ? kPrviSlucajQ + q + 1 : kPrviSlucajQ), 0.0);
    for (int a = 0; a < dQ; ++a) v[a] = f[a];
    if (rog == TRogUzduz::Srednji) {
        // wind along the ridge on the rafter halfway along the roof: one zone on the whole rafter
        const int zona = ZonaUzduz(d, r.DuljinaKrova / 2);
        if (zona > 1) {
            v[kSlucajTlak] = f[dW3] * TlakVjetra90(d, zona);
            v[dW3] = 0;
        }
    } else if (rog == TRogUzduz::Rubni) {
        v[kSlucajW1LF] = v[dW1L];
        v[kSlucajW1DF] = v[dW1D];
        v[dW1L] = v[dW1D] = 0;
    }
    if (imaQ) v[kPrviSlucajQ + q] = f[dQ];
    return v;
}

TModelKombArr UnosiRogaGSN(const TKombinacije& k, const TModelRoga& r, const TDjelovanja& d,
                           TRogUzduz rog) {
    TModelKombArr e;
    for (std::size_t i = 0; i < k.GSN.size(); ++i) {
        const TFaktori& f = k.GSN[i].Fakt;
        const int n = f[dQ] != 0 ? static_cast<int>(r.CvoroviQ.size()) : 1;
        for (int q = 0; q < n; ++q)
            e.push_back({FaktoriRoga(f, r, d, q, rog), static_cast<int>(i), q});
    }
    return e;
}

TDblArr FaktoriRoga(const TFaktori& f, const TModelRoga& r, int q) {
    return FaktoriRoga(f, r, TDjelovanja{}, q, TRogUzduz::Mjerodavni);  // no pressures needed
}

TModelKombArr UnosiRogaGSN(const TKombinacije& k, const TModelRoga& r) {
    return UnosiRogaGSN(k, r, TDjelovanja{}, TRogUzduz::Mjerodavni);
}

TModelKombGSUArr UnosiRogaGSU(const TKombinacije& k, const TModelRoga& r) {
    TModelKombGSUArr e;
    for (std::size_t i = 0; i < k.GSU.size(); ++i) {
        const TKombGSU& c = k.GSU[i];
        const int n = c.FaktInst[dQ] != 0 ? static_cast<int>(r.CvoroviQ.size()) : 1;
        for (int q = 0; q < n; ++q)
            e.push_back({FaktoriRoga(c.FaktInst, r, q), FaktoriRoga(c.FaktFin, r, q),
                         static_cast<int>(i), q});
    }
    return e;
}

double PolozajQ(const TModelRoga& r, int q) {
    if (q < 0 || q >= static_cast<int>(r.CvoroviQ.size())) return 0;
    return r.Model.Cvorovi[r.CvoroviQ[q]].X;
}

}  // namespace fidu::core
