// Bearings, the wall plate between anchors, the ties of the main truss, uplift, and the
// register of every utilisation in the order the report shows them.
#include "core/verifications.h"

#include <algorithm>
#include <cmath>

namespace fidu::core {

namespace {

using standards::KhZa;
using standards::KmodZa;

// Per ultimate combination of the rafter pair (per rafter): the larger wall-plate bearing
// force, the smaller vertical reaction (uplift when negative), the larger thrust, and the
// force on the purlin (half the ridge reaction under a ridge purlin).
struct TSileNaLezajevima {
    TIntArr Komb;
    TDblArr F, U, T, Fpod;
};

TSileNaLezajevima SileNaLezajevima(const TKombinacije& k, const TGeometrija& g,
                                   const TModelRoga& r) {
    const fem::TFModel& m = r.Model;
    const int last = BrojDjelovanja - 1;
    TSileNaLezajevima s;
    for (const TModelKomb& e : ModelKombGSN(k.GSN)) {
        const double rl = m.KombReakcija(e.Fakt, last, r.CvorLijevo, 1);
        const double rr = m.KombReakcija(e.Fakt, last, r.CvorDesno, 1);
        const double hl = m.KombReakcija(e.Fakt, last, r.CvorLijevo, 0);
        const double hr = m.KombReakcija(e.Fakt, last, r.CvorDesno, 0);
        s.Komb.push_back(e.Komb);
        s.F.push_back(std::max(rl, rr));
        s.U.push_back(std::min(rl, rr));
        s.T.push_back(std::max(std::fabs(hl), std::fabs(hr)));
        if (g.BrPodroznica == 2)
            s.Fpod.push_back(std::max(m.KombReakcija(e.Fakt, last, r.CvorPodL, 1),
                                      m.KombReakcija(e.Fakt, last, r.CvorPodD, 1)));
        else if (g.BrPodroznica == 1)
            s.Fpod.push_back(m.KombReakcija(e.Fakt, last, r.CvorSljeme, 1) / 2);
    }
    return s;
}

// The wall plate spans between anchors under the thrust, bent about its weak axis; the
// governing combination is the largest thrust/k_mod.
TNazidnicaRez ProvjeriNazidnicu(const TPodlogaProvjere& p, const TFiduUlaz& u, const TGeometrija& g,
                                const TSileNaLezajevima& s) {
    int c = 0;
    double best = -1;
    for (std::size_t i = 0; i < s.T.size(); ++i) {
        const double v = s.T[i] / KmodZa(p.SC, p.Komb.GSN[s.Komb[i]].Trajanje);
        if (v > best) {
            best = v;
            c = static_cast<int>(i);
        }
    }
    TNazidnicaRez r;
    r.Komb = s.Komb.empty() ? 0 : s.Komb[c];
    const TKomb& kc = p.Komb.GSN.at(r.Komb);
    r.T = s.T.empty() ? 0 : s.T[c];
    r.E = g.RazmakRogova;
    r.A = u.RazmakSidra;
    r.Qh = r.T / r.E;
    r.M = r.Qh * r.A * r.A / 8;
    r.Wz = u.Naz.h * u.Naz.b * u.Naz.b / 6;
    r.Kmod = KmodZa(p.SC, kc.Trajanje);
    r.Fmd = KhZa(p.Mat, u.Naz.b) * r.Kmod * p.Mat.Fmk / p.Mat.GamaM;
    r.Sigma = r.M / r.Wz / 1000;
    r.Eta = r.Sigma / r.Fmd;
    return r;
}

TOdizanjeRez Odizanje(const TGeometrija& g, const TFiduUlaz& u, const TSileNaLezajevima& s) {
    TOdizanjeRez r;
    int ui = 0;
    for (std::size_t i = 0; i < s.U.size(); ++i)
        if (s.U[i] < r.Umin) {
            r.Umin = s.U[i];
            ui = static_cast<int>(i);
        }
    if (r.Umin < 0) {
        r.Komb = s.Komb[ui];
        r.FtSidra = -r.Umin / g.RazmakRogova * u.RazmakSidra;
    }
    return r;
}

// The ties of a main truss take the wind's horizontal resultant from the truss's tributary
// length, always taken as compression.
TKlijestaVezaRez ProvjeriKlijestaVeza(const TPodlogaProvjere& p, const TFiduUlaz& u,
                                      const TGeometrija& g, const TModelRoga& rog) {
    TKlijestaVezaRez r;
    r.Ls = g.RasponPodroznice;
    r.E = g.RazmakRogova;
    for (std::size_t k = 0; k < p.Komb.GSN.size(); ++k) {
        double h = 0;
        for (int a = dW1L; a <= dW2D; ++a) h += p.Komb.GSN[k].Fakt[a] * rog.HVjetar[a];
        const double nk = std::fabs(h) * r.Ls / r.E;
        if (nk > r.N) {
            r.N = nk;
            r.Komb = static_cast<int>(k);
        }
    }
    const TKomb& komb = p.Komb.GSN.at(r.Komb);
    r.n = std::max(u.BrKlijesta, 1);
    r.B = u.Klij.b;
    r.H = u.Klij.h;
    r.Lef = g.RasponKlijesta;
    r.A = r.n * r.B * r.H;
    r.D = std::min(r.n * r.B, r.H);
    r.I = r.D / std::sqrt(12.0);
    r.Izvijanje = standards::Izvijanje(r.Lef, r.I, p.Mat);
    r.Kmod = KmodZa(p.SC, komb.Trajanje);
    r.Fc0d = r.Kmod * p.Mat.Fc0k / p.Mat.GamaM;
    r.Sigma = r.N / r.A / 1000;
    r.Eta = r.Sigma / (r.Izvijanje.Kc * r.Fc0d);
    return r;
}

// The purlin on the gable walls, and with posts: the sill block and the purlin on the post.
TProvjerePodroznice ProvjeriLezajevePodroznice(const TPodlogaProvjere& p, const TFiduUlaz& u,
                                               const TGeometrija& g, const TModelPodroznice& pm,
                                               const TRezultatiPodroznice& rp) {
    const fem::TFModel& m = pm.Model;
    TProvjerePodroznice r;
    TIntArr komb;
    TDblArr zid;
    for (const TModelKomb& e : rp.Unosi) {
        komb.push_back(e.Komb);
        zid.push_back(std::max(m.KombReakcija(e.Fakt, 1, pm.CvorZabatP, 1),
                               m.KombReakcija(e.Fakt, 1, pm.CvorZabatS, 1)));
    }
    // the bearing length on a gable wall is the wall's thickness
    r.NaZidu = CheckBearing(p, u.Dz, u.Pod.b, komb, zid);
    r.SilaNaZid = MaxOf(zid);
    if (g.Stupovi.empty()) return r;

    // post force per entry: the largest compression at the start of any post element
    TDblArr stup;
    for (const TModelKomb& e : rp.Unosi) {
        double f = 0;
        for (std::size_t el = 0; el < m.Elementi.size(); ++el) {
            if (m.Clanovi[m.Elementi[el].Clan].Vrsta != Oznaka(TVrstaClana::Stup)) continue;
            f = std::max(f, -m.KombSileUTocki(e.Fakt, 1, static_cast<int>(el), 0).N);
        }
        stup.push_back(f);
    }
    r.Kladica = CheckBearing(p, u.Stup.h, std::min(u.Stup.b, u.Klad.b), komb, stup);
    r.SilaStupa = MaxOf(stup);
    r.TlakNaPlocu = r.SilaStupa * 1000 / (u.Klad.b * 1000 * u.DuljKladice * 1000);
    r.NaStupu = CheckBearing(p, u.Stup.h, std::min(u.Stup.b, u.Pod.b), komb, stup);
    return r;
}

// The register entries of a strength result: bending with axial force, then shear.
void UpisiClan(std::vector<TDokaz>& d, const TClanRez& r, const TKombinacije& k) {
    if (!MozeSeIspisati(r, k)) return;
    d.push_back({r.Name, "savijanje + uzdužna sila", r.Eta});
    d.push_back({r.Name, "posmik", r.EtaV});
}

void UpisiProgib(std::vector<TDokaz>& d, const TProgibRez& r, const std::string& element,
                 const TKombinacije& k) {
    if (!MozeSeIspisati(r, k)) return;
    d.push_back({element, "progib (GSU)", r.Eta, TGranicnoStanje::Uporabljivost});
}

void UpisiLezaj(std::vector<TDokaz>& d, const TLezajRez& r, const std::string& element) {
    if (r.Valid) d.push_back({element, "tlak okomito na vlakanca", r.Eta});
}

std::vector<TDokaz> Registar(const TKombinacije& k, const TRezultatiRoga& rr,
                             const TRezultatiPodroznice* rp, const TProvjere& v) {
    std::vector<TDokaz> d;
    UpisiClan(d, rr.Rog, k);
    UpisiProgib(d, rr.Progib, "Rog", k);
    if (rr.Klijesta) UpisiClan(d, *rr.Klijesta, k);
    if (rr.Pajanta) UpisiClan(d, *rr.Pajanta, k);
    if (rp && v.Podroznica) {
        UpisiClan(d, rp->Podroznica, k);
        UpisiProgib(d, rp->Progib, "Podrožnica", k);
        UpisiLezaj(d, v.Podroznica->NaZidu, "Podrožnica - ležaj na zidu");
        if (rp->Stup) UpisiClan(d, *rp->Stup, k);
        if (v.Podroznica->Kladica) UpisiLezaj(d, *v.Podroznica->Kladica, "Kladica");
        if (v.Podroznica->NaStupu)
            UpisiLezaj(d, *v.Podroznica->NaStupu, "Podrožnica - ležaj na stupu");
        if (rp->Ruka) UpisiClan(d, *rp->Ruka, k);
    }
    if (v.KlijestaVeza) d.push_back({"Kliješta", "tlak s izvijanjem", v.KlijestaVeza->Eta});
    UpisiLezaj(d, v.RogNaNazidnici, "Nazidnica - ležaj roga");
    if (v.RogNaPodroznici) UpisiLezaj(d, *v.RogNaPodroznici, "Podrožnica - ležaj roga");
    d.push_back({"Nazidnica", "savijanje između sidara", v.Nazidnica.Eta});
    return d;
}

}  // namespace

TProvjere RunVerifications(const TPodlogaProvjere& p, const TFiduUlaz& u, const TGeometrija& g,
                           const TModelRoga& rog, const TRezultatiRoga& rr,
                           const TModelPodroznice* pod, const TRezultatiPodroznice* rp) {
    TProvjere v;
    if (pod && rp) v.Podroznica = ProvjeriLezajevePodroznice(p, u, g, *pod, *rp);
    if (g.BrPodroznica == 2 && !g.Stupovi.empty())
        v.KlijestaVeza = ProvjeriKlijestaVeza(p, u, g, rog);

    const TSileNaLezajevima s = SileNaLezajevima(p.Komb, g, rog);
    v.RogNaNazidnici = CheckBearing(p, u.Rog.b, u.Naz.b, s.Komb, s.F);
    if (g.BrPodroznica > 0) v.RogNaPodroznici = CheckBearing(p, u.Rog.b, u.Pod.b, s.Komb, s.Fpod);
    v.Nazidnica = ProvjeriNazidnicu(p, u, g, s);
    v.Odizanje = Odizanje(g, u, s);
    v.Dokazi = Registar(p.Komb, rr, rp, v);
    return v;
}

}  // namespace fidu::core
