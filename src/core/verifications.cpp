// Bearings, the wall plate between anchors, the ties of the main truss, uplift, and the
// register of every utilisation in the order the report shows them.
#include "core/verifications.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/governing.h"
#include "core/load_case_tables.h"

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

// The rafter pair's bearing reactions: vertical and horizontal at both wall plates, then the
// vertical ones on the purlins or at the ridge.
enum TLezajRoga : std::size_t { kVL, kVD, kHL, kHD, kPod1, kPod2 };

std::vector<TSloboda> LezajeviRoga(const TGeometrija& g, const TModelRoga& r) {
    std::vector<TSloboda> s{
        {r.CvorLijevo, 1}, {r.CvorDesno, 1}, {r.CvorLijevo, 0}, {r.CvorDesno, 0}};
    if (g.BrPodroznica == 2) {
        s.push_back({r.CvorPodL, 1});
        s.push_back({r.CvorPodD, 1});
    } else if (g.BrPodroznica == 1) {
        s.push_back({r.CvorSljeme, 1});
    }
    return s;
}

TSileNaLezajevima SileNaLezajevima(const TKombinacije& k, const TGeometrija& g,
                                   const TModelRoga& r) {
    const TModelKombArr gsn = UnosiRogaGSN(k, r);
    const TFaktoriUnosa f(r.Model, FaktoriGSN(gsn), TFaktoriUnosa::kSviSlucajevi);
    const TCvorneVrijednosti reakcije(r.Model, TCvornaVelicina::Reakcija, LezajeviRoga(g, r));
    const auto R = [&](TLezajRoga i) { return reakcije.Komb(f, i); };
    const TDblArr vl = R(kVL), vd = R(kVD), hl = R(kHL), hd = R(kHD);
    const TDblArr pod1 = g.BrPodroznica > 0 ? R(kPod1) : TDblArr();
    const TDblArr pod2 = g.BrPodroznica == 2 ? R(kPod2) : TDblArr();
    TSileNaLezajevima s;
    for (std::size_t j = 0; j < gsn.size(); ++j) {
        s.Komb.push_back(gsn[j].Komb);
        s.F.push_back(std::max(vl[j], vd[j]));
        s.U.push_back(std::min(vl[j], vd[j]));
        s.T.push_back(std::max(std::fabs(hl[j]), std::fabs(hd[j])));
        if (g.BrPodroznica == 2)
            s.Fpod.push_back(std::max(pod1[j], pod2[j]));
        else if (g.BrPodroznica == 1)
            s.Fpod.push_back(pod1[j] / 2);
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
        if (Premasuje(v, best)) {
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
        if (PodbacujeIspod(s.U[i], r.Umin)) {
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
        for (int a = dW1L; a <= dW3; ++a) h += p.Komb.GSN[k].Fakt[a] * rog.HVjetar[a];
        const double nk = std::fabs(h) * r.Ls / r.E;
        if (Premasuje(nk, r.N)) {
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
    r.D = std::min(r.B, r.H);  // each board buckles on its own
    r.I = r.D / std::sqrt(12.0);
    r.Izvijanje = standards::Izvijanje(r.Lef, r.I, p.Mat);
    r.Kmod = KmodZa(p.SC, komb.Trajanje);
    r.Fc0d = r.Kmod * p.Mat.Fc0k / p.Mat.GamaM;
    r.Sigma = r.N / r.A / 1000;
    r.Eta = r.Sigma / (r.Izvijanje.Kc * r.Fc0d);
    return r;
}

// Per purlin entry, the larger vertical reaction of the two gable walls.
TDblArr SileNaZabate(const TModelPodroznice& pm, const TFaktoriUnosa& f) {
    const std::vector<TSloboda> zabati{{pm.CvorZabatP, 1}, {pm.CvorZabatS, 1}};
    const TCvorneVrijednosti reakcije(pm.Model, TCvornaVelicina::Reakcija, zabati);
    const TDblArr p = reakcije.Komb(f, 0), s = reakcije.Komb(f, 1);
    TDblArr zid;
    for (std::size_t j = 0; j < f.BrUnosa(); ++j) zid.push_back(std::max(p[j], s[j]));
    return zid;
}

// Per purlin entry, the largest compression at the start of any post element.
TDblArr SileStupova(const fem::TFModel& m, const TFaktoriUnosa& f) {
    constexpr double kPocetak[] = {0.0};
    const TSileSlucajeva sile(m, TockeVrste(m, TVrstaClana::Stup, kPocetak));
    TSileUnosa u;
    TDblArr stup(f.BrUnosa(), 0.0);
    for (std::size_t i = 0; i < sile.Tocke().size(); ++i) {
        sile.Komb(f, i, u);
        for (std::size_t j = 0; j < f.BrUnosa(); ++j) stup[j] = std::max(stup[j], -u.N[j]);
    }
    return stup;
}

// The purlin on the gable walls, and with posts: the sill block and the purlin on the post.
TProvjerePodroznice ProvjeriLezajevePodroznice(const TPodlogaProvjere& p, const TFiduUlaz& u,
                                               const TGeometrija& g, const TModelPodroznice& pm,
                                               const TRezultatiPodroznice& rp) {
    TProvjerePodroznice r;
    TIntArr komb;
    for (const TModelKomb& e : rp.Unosi) komb.push_back(e.Komb);
    // the purlin model's two load cases: the unit line load and the self weight
    const TFaktoriUnosa f(pm.Model, FaktoriGSN(rp.Unosi), 1);
    const TDblArr zid = SileNaZabate(pm, f);
    // the bearing length on a gable wall is the wall's thickness
    r.NaZidu = CheckBearing(p, u.Dz, u.Pod.b, komb, zid);
    r.SilaNaZid = MaxOf(zid);
    if (g.Stupovi.empty()) return r;

    const TDblArr stup = SileStupova(pm.Model, f);
    r.Kladica = CheckBearing(p, u.Stup.h, std::min(u.Stup.b, u.Klad.b), komb, stup);
    r.SilaStupa = MaxOf(stup);
    r.TlakNaPlocu = r.SilaStupa * 1000 / (u.Klad.b * 1000 * u.DuljKladice * 1000);
    r.NaStupu = CheckBearing(p, u.Stup.h, std::min(u.Stup.b, u.Pod.b), komb, stup);
    return r;
}

// Takes tension t (kN) of entry e when it is larger than the one held.
void Zabiljezi(TSilaSidrenja& s, double t, const TModelKomb& e) {
    if (t > 0 && Premasuje(t, s.Ft)) {
        s.Ft = t;
        s.Komb = e.Komb;
        s.Variant = e.Variant;
    }
}

// The rafter's tension at the wall plates and the purlins, and per anchor of the wall plate.
TSidrenje::TRog SidrenjeRoga(const TKombinacije& k, const TFiduUlaz& u, const TGeometrija& g,
                             const TDjelovanja& d, const TModelRoga& r, TRogUzduz rog) {
    const TModelKombArr gsn = UnosiRogaGSN(k, r, d, rog);
    const TFaktoriUnosa f(r.Model, FaktoriGSN(gsn), TFaktoriUnosa::kSviSlucajevi);
    const TCvorneVrijednosti reakcije(r.Model, TCvornaVelicina::Reakcija, LezajeviRoga(g, r));
    const TDblArr vl = reakcije.Komb(f, kVL), vd = reakcije.Komb(f, kVD);
    const TDblArr pod1 = g.BrPodroznica > 0 ? reakcije.Komb(f, kPod1) : TDblArr();
    const TDblArr pod2 = g.BrPodroznica == 2 ? reakcije.Komb(f, kPod2) : TDblArr();
    TSidrenje::TRog s;
    for (std::size_t j = 0; j < gsn.size(); ++j) {
        const double naz = -std::min(vl[j], vd[j]);
        Zabiljezi(s.NaNazidnici, naz, gsn[j]);
        Zabiljezi(s.Sidro, naz / g.RazmakRogova * u.RazmakSidra, gsn[j]);
        if (g.BrPodroznica == 2)
            Zabiljezi(s.NaPodroznici, -std::min(pod1[j], pod2[j]), gsn[j]);
        else if (g.BrPodroznica == 1)
            Zabiljezi(s.NaPodroznici, -pod1[j] / 2, gsn[j]);  // two rafters on the ridge purlin
    }
    return s;
}

// The purlin line's tension: purlin to post and post to slab (largest over the posts), purlin
// to gable wall.
void SidrenjePodroznice(TSidrenje& s, const TModelPodroznice& pm, const TRezultatiPodroznice& rp,
                        const TGeometrija& g) {
    const fem::TFModel& m = pm.Model;
    const TFaktoriUnosa f(m, FaktoriGSN(rp.Unosi), TFaktoriUnosa::kSviSlucajevi);
    const std::vector<TSloboda> zabati{{pm.CvorZabatP, 1}, {pm.CvorZabatS, 1}};
    const TCvorneVrijednosti reakcije(m, TCvornaVelicina::Reakcija, zabati);
    const TDblArr zp = reakcije.Komb(f, 0), zs = reakcije.Komb(f, 1);
    s.PodroznicaZid.emplace();
    for (std::size_t j = 0; j < rp.Unosi.size(); ++j)
        Zabiljezi(*s.PodroznicaZid, -std::min(zp[j], zs[j]), rp.Unosi[j]);
    if (g.Stupovi.empty()) return;

    // the post elements at the purlin (end J) and at the slab (end I)
    std::vector<TTockaElementa> vrhovi, baze;
    for (std::size_t e = 0; e < m.Elementi.size(); ++e) {
        const fem::TElement& el = m.Elementi[e];
        if (m.Clanovi[el.Clan].Vrsta != Oznaka(TVrstaClana::Stup)) continue;
        if (std::find(pm.CvoroviStupova.begin(), pm.CvoroviStupova.end(), el.J) !=
            pm.CvoroviStupova.end())
            vrhovi.push_back({static_cast<int>(e), 1.0});
        if (std::fabs(m.Cvorovi[el.I].Y) < 1e-6) baze.push_back({static_cast<int>(e), 0.0});
    }
    const auto najveciVlak = [&](std::vector<TTockaElementa> tocke, TSilaSidrenja& out) {
        const TSileSlucajeva sile(m, std::move(tocke));
        TSileUnosa u;
        for (std::size_t i = 0; i < sile.Tocke().size(); ++i) {
            sile.Komb(f, i, u);
            for (std::size_t j = 0; j < rp.Unosi.size(); ++j) Zabiljezi(out, u.N[j], rp.Unosi[j]);
        }
    };
    s.PodroznicaStup.emplace();
    s.StupPloca.emplace();
    najveciVlak(vrhovi, *s.PodroznicaStup);
    najveciVlak(baze, *s.StupPloca);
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
                           const TDjelovanja& d, const TModelRoga& rog, const TRezultatiRoga& rr,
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
    v.Sidrenje.Srednji = SidrenjeRoga(p.Komb, u, g, d, rog, TRogUzduz::Srednji);
    v.Sidrenje.Rubni = SidrenjeRoga(p.Komb, u, g, d, rog, TRogUzduz::Rubni);
    if (pod && rp) SidrenjePodroznice(v.Sidrenje, *pod, *rp, g);
    v.Dokazi = Registar(p.Komb, rr, rp, v);
    return v;
}

}  // namespace fidu::core
