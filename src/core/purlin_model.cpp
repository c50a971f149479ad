// The purlin along the ridge on the gable walls and the posts with their 45° knee braces,
// solved for a unit line load and for self weight; the post forces of every action.
#include <algorithm>
#include <cmath>

#include "core/calculation.h"

namespace fidu::core {

namespace {

constexpr double kBliskeTocke = 0.02;  // m
constexpr double kTol = 1e-6;

const char* const kNapomenaKratkiStup =
    "Ruke nisu uzete u proračun - stup je prekratak za zadanu duljinu ruke.";
const char* const kNapomenaKrajnjiStup =
    "Krajnji stupovi imaju ruku samo s jedne strane (odmak stupa od kraja podrožnice manji je "
    "od projekcije ruke), pa su savijani horizontalnom komponentom sile u ruci. Preporuka: "
    "odmak stupa {ge} c.";

}  // namespace

// The purlin node at s: the exact one, or the one that took its place when a nearby break
// point was dropped (within 2 cm); -1 when there is none.
int TFiduProracun::CvorPodroznice(double s) const {
    const fem::TFModel& m = *ModelPodroznice;
    const int exact = m.NadjiCvor(s, DuljinaStupa);
    if (exact >= 0) return exact;
    int best = -1;
    double dbest = kBliskeTocke + kTol;
    for (std::size_t i = 0; i < m.Cvorovi.size(); ++i) {
        const auto& c = m.Cvorovi[i];
        if (std::fabs(c.Y - DuljinaStupa) > kTol) continue;
        const double d = std::fabs(c.X - s);
        if (d < dbest) {
            dbest = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void TFiduProracun::ModelirajPodroznicu() {
    const TFiduUlaz& u = Ulaz;
    const double hs = DuljinaStupa, Dp = DuljinaPodroznice;

    // 1. a new model: case 0 a unit line load, case 1 self weight
    ModelPodroznice = std::make_unique<fem::TFModel>(2);
    fem::TFModel& m = *ModelPodroznice;
    ClanoviPodroznice.clear();
    CvoroviStupova.clear();
    BrRuku = 0;

    // 2. braces need room on the post
    double c = u.Ruka;
    if (c > 0 && hs - c < 0.2) {
        c = 0;
        Napomene.push_back(kNapomenaKratkiStup);
    }

    // 3. break points along the ridge
    std::vector<double> t;
    auto ponudi = [&t, Dp](double v) {
        if (v < -kTol || v > Dp + kTol) return;
        for (double p : t)
            if (std::fabs(p - v) < kBliskeTocke) return;
        t.push_back(v);
    };
    ponudi(0);
    ponudi(Dp);
    ponudi(OsZabataP);
    ponudi(OsZabataS);
    for (double p : Stupovi) {
        ponudi(p);
        if (c > 0) {
            ponudi(p - c);
            ponudi(p + c);
        }
    }
    std::sort(t.begin(), t.end());

    // 4. the purlin over the whole roof length, overhangs included
    const double gPod = PresjekA(u.Pod) * GamaDrva;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const int a = m.Cvor(t[i], hs), b = m.Cvor(t[i + 1], hs);
        const int n = std::max(2, static_cast<int>(std::nearbyint((t[i + 1] - t[i]) / 0.2)));
        const int cl =
            m.DodajClan(a, b, "podrožnica", 3, n, false, false, u.Pod.b, u.Pod.h, Materijal.E0mean);
        ClanoviPodroznice.push_back(cl);
        m.OptGlobalno(cl, 0, 0, -1);
        m.OptGlobalno(cl, 1, 0, -gPod);
    }

    // 5. gable walls: pinned at the front, sliding at the rear
    const int zabatP = m.NajbliziCvor(OsZabataP, hs), zabatS = m.NajbliziCvor(OsZabataS, hs);
    m.Oslonac(zabatP, true, true, false);
    m.Oslonac(zabatS, false, true, false);

    // 6. posts on sill blocks, pinned to the purlin, with knee braces to both sides
    const double qs = PresjekA(u.Stup) * GamaDrva, qr = PresjekA(u.Ruk) * GamaDrva;
    for (double p : Stupovi) {
        const int baza = m.Cvor(p, 0);
        m.Oslonac(baza, true, true, false);
        const int vrh = CvorPodroznice(p);
        CvoroviStupova.push_back(vrh);
        if (vrh < 0) continue;  // cannot happen: every post position is a break point
        if (c <= 0) {
            const int s = m.DodajClan(baza, vrh, "stup", 4, 6, false, true, u.Stup.b, u.Stup.h,
                                      Materijal.E0mean);
            m.OptGlobalno(s, 1, 0, -qs);
            continue;
        }
        const int spoj = m.Cvor(p, hs - c);
        const int donji = m.DodajClan(baza, spoj, "stup", 4, 6, false, false, u.Stup.b, u.Stup.h,
                                      Materijal.E0mean);
        const int gornji =
            m.DodajClan(spoj, vrh, "stup", 4, 3, false, true, u.Stup.b, u.Stup.h, Materijal.E0mean);
        m.OptGlobalno(donji, 1, 0, -qs);
        m.OptGlobalno(gornji, 1, 0, -qs);
        if (p - c < -kTol || p + c > Dp + kTol) {
            if (std::find(Napomene.begin(), Napomene.end(), kNapomenaKrajnjiStup) == Napomene.end())
                Napomene.push_back(kNapomenaKrajnjiStup);
        }
        for (double kraj : {p - c, p + c}) {
            const int cvor = m.NadjiCvor(kraj, hs);
            if (cvor < 0) continue;
            const int r = m.DodajClan(spoj, cvor, "ruka", 5, 2, true, true, u.Ruk.b, u.Ruk.h,
                                      Materijal.E0mean);
            m.OptGlobalno(r, 1, 0, -qr);
            ++BrRuku;
        }
    }
    CvoroviStupova.push_back(zabatP);
    CvoroviStupova.push_back(zabatS);

    // 7. solve
    if (!m.Rijesi()) {
        Greska = "Model podrožnice: " + m.Poruka;
        return;
    }

    // 8. the most compressed post base under the unit load, and its self-weight force
    NStupJed = NStupVl = 0;
    for (std::size_t e = 0; e < m.Elementi.size(); ++e) {
        const fem::TElement& el = m.Elementi[e];
        if (m.Clanovi[el.Clan].Vrsta != 4 || std::fabs(m.Cvorovi[el.I].Y) >= kTol) continue;
        const double n0 = m.SileUTocki(0, static_cast<int>(e), 0).N;
        if (n0 < NStupJed) {
            NStupJed = n0;
            NStupVl = m.SileUTocki(1, static_cast<int>(e), 0).N;
        }
    }

    // 9. post force of every action, compression positive; G adds the members' self weight
    for (int a = 0; a < BrojDjelovanja; ++a)
        for (int k = 0; k < 2; ++k) {
            SilaStupa[a][k] = -OpterPodroznice[a][k] * NStupJed;
            if (a == dG) SilaStupa[a][k] -= NStupVl;
        }
}

TModelKombArr TFiduProracun::KombPodrozniceGSN() const {
    const int strane = BrPodroznica == 2 ? 2 : 1;
    TModelKombArr r;
    for (int j = 0; j < strane; ++j)
        for (std::size_t k = 0; k < KombGSN.size(); ++k) {
            const TFaktori& f = KombGSN[k].Fakt;
            double q = 0;
            for (int a = 0; a < BrojDjelovanja; ++a) q += f[a] * OpterPodroznice[a][j];
            r.push_back({{q, f[dG]}, static_cast<int>(k), j});
        }
    return r;
}

TModelKombGSUArr TFiduProracun::KombPodrozniceGSU() const {
    const int strane = BrPodroznica == 2 ? 2 : 1;
    auto faktori = [this](const TFaktori& f, int j) {
        double q = 0;
        for (int a = 0; a < BrojDjelovanja; ++a) q += f[a] * OpterPodroznice[a][j];
        return TDblArr{q, f[dG]};
    };
    TModelKombGSUArr r;
    for (int j = 0; j < strane; ++j)
        for (std::size_t k = 0; k < KombGSU.size(); ++k)
            r.push_back({faktori(KombGSU[k].FaktInst, j), faktori(KombGSU[k].FaktFin, j),
                         static_cast<int>(k), j});
    return r;
}

}  // namespace fidu::core
