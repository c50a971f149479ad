// The purlin along the ridge on the gable walls and the posts with their 45° knee braces,
// solved for a unit line load and for self weight; the post forces of every action.
#include "core/purlin_model.h"

#include <algorithm>
#include <cmath>

#include "core/governing.h"
#include "core/member_checks.h"

namespace fidu::core {

namespace {

constexpr double kBliskeTocke = 0.02;  // m
constexpr double kTol = 1e-6;
constexpr double kDuljinaElementa = 0.2;  // m

const char* const kNapomenaKratkiStup =
    "Ruke nisu uzete u proračun - stup je prekratak za zadanu duljinu ruke.";
const char* const kNapomenaKrajnjiStup =
    "Krajnji stupovi imaju ruku samo s jedne strane (odmak stupa od kraja podrožnice manji je "
    "od projekcije ruke), pa su savijani horizontalnom komponentom sile u ruci. Preporuka: "
    "odmak stupa {ge} c.";

// The purlin node at s: the exact one, or the one that took its place when a nearby break
// point was dropped (within 2 cm); -1 when there is none.
int CvorPodroznice(const fem::TFModel& m, double s, double hs) {
    const int exact = m.NadjiCvor(s, hs);
    if (exact >= 0) return exact;
    int best = -1;
    double dbest = kBliskeTocke + kTol;
    for (std::size_t i = 0; i < m.Cvorovi.size(); ++i) {
        const auto& c = m.Cvorovi[i];
        if (std::fabs(c.Y - hs) > kTol) continue;
        const double d = std::fabs(c.X - s);
        if (d < dbest) {
            dbest = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int BrojElemenata(double s1, double s2) {
    return std::max(2, static_cast<int>(std::nearbyint((s2 - s1) / kDuljinaElementa)));
}

// Where the purlin must have a node: its ends, the gable-wall axes, posts and brace ends.
std::vector<double> TockePodroznice(const TGeometrija& g) {
    const double Dp = g.DuljinaPodroznice, c = g.ProjekcijaRuke;
    std::vector<double> t;
    auto ponudi = [&t, Dp](double v) {
        if (v < -kTol || v > Dp + kTol) return;
        for (double p : t)
            if (std::fabs(p - v) < kBliskeTocke) return;
        t.push_back(v);
    };
    ponudi(0);
    ponudi(Dp);
    ponudi(g.OsZabataP);
    ponudi(g.OsZabataS);
    for (double p : g.Stupovi) {
        ponudi(p);
        if (c > 0) {
            ponudi(p - c);
            ponudi(p + c);
        }
    }
    std::sort(t.begin(), t.end());
    return t;
}

// Wind along the ridge as the rafters pass it on: the gable-strip rafter's reaction within e/10
// of the windward roof edge, then zone H to e/2 and zone I beyond. An element takes the zone
// of its windward end, so a zone border inside it errs on the side of the stronger suction.
void DodajVjetarUzduz(TModelPodroznice& r, const TGeometrija& g, const TDjelovanja& d,
                      const TModelRoga& rog) {
    fem::TFModel& m = r.Model;
    const double Dp = g.DuljinaPodroznice;
    for (int smjer = 0; smjer < 2; ++smjer)
        for (int j = 0; j < 2; ++j) {
            const int slucaj = kSlucajW3Podroznice + 2 * smjer + j;
            if (slucaj >= m.BrSlucajeva) return;  // a model refused at its birth is not loaded
            m.Opterecenja[slucaj].resize(m.Elementi.size());
            for (std::size_t e = 0; e < m.Elementi.size(); ++e) {
                const fem::TElement& el = m.Elementi[e];
                const double s1 = std::min(m.Cvorovi[el.I].X, m.Cvorovi[el.J].X);
                const double s2 = std::max(m.Cvorovi[el.I].X, m.Cvorovi[el.J].X);
                const int zona = ZonaUzduz(d, smjer == 0 ? s1 : Dp - s2);
                const double q = zona == 1 ? rog.OpterPodroznice[dW3][j]
                                           : rog.OpterPodrozniceTlak[j] * TlakVjetra90(d, zona);
                m.Opterecenja[slucaj][e].Qy -= q;
            }
        }
}

// 1 kN at each purlin node, one load case each, for the imposed point load on a rafter.
void DodajSiluQ(TModelPodroznice& r, const TDjelovanja& d) {
    if (!(d.QkSila > 0)) return;
    r.CvoroviQ = PolozajiPokretneSile(MemberChain(r.Model, r.Clanovi));
    for (std::size_t p = 0; p < r.CvoroviQ.size(); ++p)
        r.Model.SileCvorova.push_back(
            {r.CvoroviQ[p], kPrviSlucajQPodroznice + static_cast<int>(p), 0, -1, 0});
}

// The purlin over the whole roof length, overhangs included; gable walls pinned at the front
// and sliding at the rear.
void DodajPodroznicu(TModelPodroznice& r, const TFiduUlaz& u, const TGeometrija& g,
                     const standards::TMaterijal& mat, const TDjelovanja& d,
                     const TModelRoga& rog, const std::vector<double>& t) {
    fem::TFModel& m = r.Model;
    const double hs = g.DuljinaStupa;
    const double gPod = PresjekA(u.Pod) * d.GamaDrva;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const int a = m.Cvor(t[i], hs), b = m.Cvor(t[i + 1], hs);
        const int n = BrojElemenata(t[i], t[i + 1]);
        const int cl = m.DodajClan(a, b, "podrožnica", Oznaka(TVrstaClana::Podroznica), n, false,
                                   false, u.Pod.b, u.Pod.h, mat.E0mean);
        r.Clanovi.push_back(cl);
        m.OptGlobalno(cl, 0, 0, -1);
        m.OptGlobalno(cl, 1, 0, -gPod);
    }
    DodajVjetarUzduz(r, g, d, rog);
    r.CvorZabatP = m.NajbliziCvor(g.OsZabataP, hs);
    r.CvorZabatS = m.NajbliziCvor(g.OsZabataS, hs);
    m.Oslonac(r.CvorZabatP, true, true, false);
    m.Oslonac(r.CvorZabatS, false, true, false);
}

// Posts on sill blocks, pinned to the purlin, with knee braces to both sides where the purlin
// has a node for their end.
void DodajStupove(TModelPodroznice& r, const TFiduUlaz& u, const TGeometrija& g,
                  const standards::TMaterijal& mat, const TDjelovanja& d) {
    fem::TFModel& m = r.Model;
    const double hs = g.DuljinaStupa, Dp = g.DuljinaPodroznice, c = g.ProjekcijaRuke;
    const double qs = PresjekA(u.Stup) * d.GamaDrva, qr = PresjekA(u.Ruk) * d.GamaDrva;
    const int stup = Oznaka(TVrstaClana::Stup);
    for (double p : g.Stupovi) {
        const int baza = m.Cvor(p, 0);
        m.Oslonac(baza, true, true, false);
        const int vrh = CvorPodroznice(m, p, hs);
        r.CvoroviStupova.push_back(vrh);
        if (vrh < 0) continue;  // cannot happen: every post position is a break point
        if (c <= 0) {
            const int s = m.DodajClan(baza, vrh, "stup", stup, 6, false, true, u.Stup.b, u.Stup.h,
                                      mat.E0mean);
            m.OptGlobalno(s, 1, 0, -qs);
            continue;
        }
        const int spoj = m.Cvor(p, hs - c);
        const int donji =
            m.DodajClan(baza, spoj, "stup", stup, 6, false, false, u.Stup.b, u.Stup.h, mat.E0mean);
        const int gornji =
            m.DodajClan(spoj, vrh, "stup", stup, 3, false, true, u.Stup.b, u.Stup.h, mat.E0mean);
        m.OptGlobalno(donji, 1, 0, -qs);
        m.OptGlobalno(gornji, 1, 0, -qs);
        if (p - c < -kTol || p + c > Dp + kTol) {
            if (std::find(r.Napomene.begin(), r.Napomene.end(), kNapomenaKrajnjiStup) ==
                r.Napomene.end())
                r.Napomene.push_back(kNapomenaKrajnjiStup);
        }
        for (double kraj : {p - c, p + c}) {
            const int cvor = m.NadjiCvor(kraj, hs);
            if (cvor < 0) continue;
            const int b = m.DodajClan(spoj, cvor, "ruka", Oznaka(TVrstaClana::Ruka), 2, true, true,
                                      u.Ruk.b, u.Ruk.h, mat.E0mean);
            m.OptGlobalno(b, 1, 0, -qr);
            r.Ruke.push_back({p, kraj});
        }
    }
}

// The most compressed post base under the unit load, and its self-weight force; from them the
// post force of every action (compression positive; G adds the members' self weight). Wind
// along the ridge and Q are not uniform: their force at that base is the larger of the
// directions, and the most compressing position.
void IzracunajSileStupova(TModelPodroznice& r, const TModelRoga& rog) {
    const fem::TFModel& m = r.Model;
    r.NStupJed = r.NStupVl = 0;
    int baza = -1;
    for (std::size_t e = 0; e < m.Elementi.size(); ++e) {
        const fem::TElement& el = m.Elementi[e];
        if (m.Clanovi[el.Clan].Vrsta != Oznaka(TVrstaClana::Stup) ||
            std::fabs(m.Cvorovi[el.I].Y) >= kTol)
            continue;
        const double n0 = m.SileUTocki(0, static_cast<int>(e), 0).N;
        if (PodbacujeIspod(n0, r.NStupJed)) {
            r.NStupJed = n0;
            r.NStupVl = m.SileUTocki(1, static_cast<int>(e), 0).N;
            baza = static_cast<int>(e);
        }
    }
    for (int a = 0; a < dQ; ++a)
        for (int k = 0; k < 2; ++k) {
            r.SilaStupa[a][k] = -rog.OpterPodroznice[a][k] * r.NStupJed;
            if (a == dG) r.SilaStupa[a][k] -= r.NStupVl;
        }
    for (int k = 0; k < 2; ++k) {
        r.SilaStupa[dW3][k] = r.SilaStupa[dQ][k] = 0;
        if (baza < 0) continue;
        for (int smjer = 0; smjer < 2; ++smjer) {
            const double n = -m.SileUTocki(kSlucajW3Podroznice + 2 * smjer + k, baza, 0).N;
            if (std::fabs(n) > std::fabs(r.SilaStupa[dW3][k])) r.SilaStupa[dW3][k] = n;
        }
        for (std::size_t p = 0; p < r.CvoroviQ.size(); ++p)
            r.SilaStupa[dQ][k] = std::max(
                r.SilaStupa[dQ][k],
                -m.SileUTocki(kPrviSlucajQPodroznice + static_cast<int>(p), baza, 0).N *
                    rog.SilaPodrozniceQ[k]);
    }
}

// The number of sub-variants of a combination in the purlin model.
int BrojPodvarijanti(const TFaktori& f, const TModelRoga& rog, const TModelPodroznice* p) {
    if (f[dW3] != 0) return 2;
    if (f[dQ] != 0 && rog.SilaPodrozniceQ[0] + rog.SilaPodrozniceQ[1] > 0)
        return p ? std::max(1, static_cast<int>(p->CvoroviQ.size())) : 1;
    return 1;
}

}  // namespace

TDblArr FaktoriPodroznice(const TFaktori& f, const TModelRoga& rog, int j, int v) {
    double q = 0;
    for (int a = 0; a < dQ; ++a)
        if (a != dW3) q += f[a] * rog.OpterPodroznice[a][j];
    TDblArr r{q, f[dG]};
    if (f[dW3] != 0) {
        r.resize(kPrviSlucajQPodroznice, 0.0);
        r[kSlucajW3Podroznice + 2 * v + j] = f[dW3];
    } else if (f[dQ] != 0) {
        r.resize(static_cast<std::size_t>(kPrviSlucajQPodroznice + v + 1), 0.0);
        r[kPrviSlucajQPodroznice + v] = f[dQ] * rog.SilaPodrozniceQ[j];
    }
    return r;
}

double PolozajQPodroznice(const TModelPodroznice& p, int q) {
    if (q < 0 || q >= static_cast<int>(p.CvoroviQ.size())) return 0;
    return p.Model.Cvorovi[p.CvoroviQ[q]].X;
}

TModelPodroznice BuildPurlinModel(const TFiduUlaz& u, const TGeometrija& g,
                                  const standards::TMaterijal& mat, const TDjelovanja& d,
                                  const TModelRoga& rog) {
    TModelPodroznice r;
    if (g.RukePrekratakStup) r.Napomene.push_back(kNapomenaKratkiStup);
    const std::vector<double> t = TockePodroznice(g);
    int cvorovi = 1;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) cvorovi += BrojElemenata(t[i], t[i + 1]);
    r.Model = fem::TFModel(kPrviSlucajQPodroznice +
                           (d.QkSila > 0 ? std::min(cvorovi, kNajvisePolozajaQ) : 0));
    DodajPodroznicu(r, u, g, mat, d, rog, t);
    DodajSiluQ(r, d);
    DodajStupove(r, u, g, mat, d);
    if (!r.Model.Rijesi()) {
        r.Greska = "Model podrožnice: " + r.Model.Poruka;
        return r;
    }
    IzracunajSileStupova(r, rog);
    return r;
}

bool JeOslonacPodroznice(const TModelPodroznice& p, int node) {
    return node == p.CvorZabatP || node == p.CvorZabatS ||
           std::find(p.CvoroviStupova.begin(), p.CvoroviStupova.end(), node) !=
               p.CvoroviStupova.end();
}

TModelKombArr KombPodrozniceGSN(const TGeometrija& g, const TKombinacije& k,
                                const TModelRoga& rog, const TModelPodroznice& pm) {
    const TModelPodroznice* p = &pm;
    const int strane = g.BrPodroznica == 2 ? 2 : 1;
    TModelKombArr r;
    // combination first, then side: of equal values the earlier combination and the left side
    // govern
    for (std::size_t i = 0; i < k.GSN.size(); ++i) {
        const TFaktori& f = k.GSN[i].Fakt;
        for (int v = 0; v < BrojPodvarijanti(f, rog, p); ++v)
            for (int j = 0; j < strane; ++j)
                r.push_back({FaktoriPodroznice(f, rog, j, v), static_cast<int>(i), j + 2 * v});
    }
    return r;
}

TModelKombGSUArr KombPodrozniceGSU(const TGeometrija& g, const TKombinacije& k,
                                   const TModelRoga& rog, const TModelPodroznice& pm) {
    const TModelPodroznice* p = &pm;
    const int strane = g.BrPodroznica == 2 ? 2 : 1;
    TModelKombGSUArr r;
    for (std::size_t i = 0; i < k.GSU.size(); ++i) {
        const TKombGSU& c = k.GSU[i];
        for (int v = 0; v < BrojPodvarijanti(c.FaktInst, rog, p); ++v)
            for (int j = 0; j < strane; ++j)
                r.push_back({FaktoriPodroznice(c.FaktInst, rog, j, v),
                             FaktoriPodroznice(c.FaktFin, rog, j, v), static_cast<int>(i),
                             j + 2 * v});
    }
    return r;
}

}  // namespace fidu::core
