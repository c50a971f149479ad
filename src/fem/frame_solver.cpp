// Solution of the frame model by the displacement method: one factorisation of the banded
// stiffness matrix, then displacements, end forces and reactions for every load case.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "fem/avx2.h"
#include "fem/band_ldlt.h"
#include "fem/band_order.h"
#include "fem/case_blocks.h"
#include "fem/element_transform.h"
#include "fem/frame_limits.h"
#include "fem/frame_model.h"

namespace fidu::fem {

namespace {

const char* const kPorukaMehanizam =
    "Matrica krutosti je singularna (mehanizam) - provjerite oslonce.";

// Equation numbers of the freedoms (−1 where restrained): nodes in reverse Cuthill–McKee order
// over the element connections, the free freedoms of a node numbered together.
std::vector<int> Jednadzbe(const std::vector<TCvor>& cvorovi,
                           const std::vector<TElement>& elementi) {
    std::vector<TBrid> veze;
    veze.reserve(elementi.size());
    for (const TElement& el : elementi)
        veze.push_back({static_cast<std::size_t>(el.I), static_cast<std::size_t>(el.J)});
    std::vector<int> jednadzba(3 * cvorovi.size(), -1);
    int n = 0;
    for (std::size_t c : ObrnutiCuthillMcKee(cvorovi.size(), veze)) {
        const bool fiks[3] = {cvorovi[c].FiksX, cvorovi[c].FiksY, cvorovi[c].FiksRot};
        for (std::size_t d = 0; d < 3; ++d)
            if (!fiks[d]) jednadzba[3 * c + d] = n++;
    }
    return jednadzba;
}

// x − x is 0 for a finite x and NaN otherwise, and a NaN stays in the sum; four at a time with
// AVX2 where the processor has it, else SSE2.
inline __attribute__((always_inline)) bool SveKonacnoTijelo(std::span<const double> niz) {
    TV4 zbroj{};
    std::size_t i = 0;
    for (; i + 4 <= niz.size(); i += 4) {
        TV4 v;
        Ucitaj(v, &niz[i]);
        zbroj += v - v;
    }
    double ostatak = 0.0;
    for (; i < niz.size(); ++i) ostatak += niz[i] - niz[i];
    return zbroj[0] + zbroj[1] + zbroj[2] + zbroj[3] + ostatak == 0.0;
}
FIDU_AVX2_ILI_SSE2(bool, SveKonacno, (std::span<const double> niz), (niz))

}  // namespace

bool TFModel::Rijesi() {
    // A malformed model is refused before any arithmetic; each free freedom gets an equation.
    Poruka.clear();
    Rijeseno = false;
    Pomaci.clear();
    Reakcije.clear();
    SileKraja.clear();
    if (std::string greska = ProvjeraModela(); !greska.empty()) {
        Poruka = greska;
        return false;
    }
    const std::size_t brSloboda = 3 * Cvorovi.size();
    std::size_t brJed = 0;
    for (const TCvor& c : Cvorovi)
        for (bool fiks : {c.FiksX, c.FiksY, c.FiksRot}) brJed += fiks ? 0 : 1;
    if (brJed > static_cast<std::size_t>(kMaxJednadzbi)) {
        Poruka = "Model ima previše nepoznanica (više od " + std::to_string(kMaxJednadzbi) +
                 ") - provjerite model.";
        return false;
    }
    const std::vector<int> jednadzba = Jednadzbe(Cvorovi, Elementi);

    // The band must hold every pair of free equations that share an element.
    std::size_t poluSirina = 0;
    for (const TElement& el : Elementi) {
        int najmanja = -1, najveca = -1;
        for (std::size_t sloboda : Slobode(el)) {
            const int r = jednadzba[sloboda];
            if (r < 0) continue;
            if (najmanja < 0 || r < najmanja) najmanja = r;
            najveca = std::max(najveca, r);
        }
        if (najmanja >= 0)
            poluSirina = std::max(poluSirina, static_cast<std::size_t>(najveca - najmanja));
    }

    // Assembly of Tᵀ·k·T of every element at its free freedoms; the band keeps one triangle.
    std::vector<TMatrica6> krutost(Elementi.size());
    TTrakastaMatrica K(brJed, poluSirina);
    for (std::size_t e = 0; e < Elementi.size(); ++e) {
        krutost[e] = LokalnaKrutost(static_cast<int>(e));
        const TMatrica6 kg = GlobalnaKrutost(krutost[e], Transformacija(Elementi[e]));
        const auto slobode = Slobode(Elementi[e]);
        for (std::size_t a = 0; a < 6; ++a) {
            const int ra = jednadzba[slobode[a]];
            if (ra < 0) continue;
            for (std::size_t b = 0; b < 6; ++b) {
                const int rb = jednadzba[slobode[b]];
                if (rb >= 0 && rb <= ra)
                    K(static_cast<std::size_t>(ra), static_cast<std::size_t>(rb)) += kg[a][b];
            }
        }
    }

    // A weak spring for freedoms without stiffness (a rotation met only by released ends).
    double dMax = 0.0;
    for (std::size_t i = 0; i < brJed; ++i) dMax = std::max(dMax, std::fabs(K(i, i)));
    if (!(dMax > 0.0)) dMax = 1.0;
    for (std::size_t i = 0; i < brJed; ++i) {
        if (std::fabs(K(i, i)) >= kPragRegularizacije * dMax) continue;
        if (K.ZbrojRedaApsolutno(i) < kPragRegularizacije * dMax) K(i, i) = kSlabaOpruga * dMax;
    }

    // One factorisation serves every load case.
    if (!K.Rastavi(std::max(kPragStupca, kPragStupcaRelativni * dMax))) {
        Poruka = kPorukaMehanizam;
        return false;
    }

    const auto S = static_cast<std::size_t>(BrSlucajeva);
    // The end forces are written whole below. Reactions exist at restrained freedoms only:
    // only those are kept, starting from zero. The displacements start as the load vectors,
    // a freedom's cases side by side, and are solved where they lie; a restrained freedom's
    // stay 0.
    Pomaci.Pripremi(S, brSloboda);
    SileKraja.Pripremi(S, Elementi.size());
    Reakcije.Pripremi(S, brSloboda, [&](std::size_t d) { return jednadzba[d] < 0; });
    std::vector<double*> redovi(brJed);  // the displacements of equation r
    for (std::size_t d = 0; d < brSloboda; ++d) {
        std::ranges::fill(Pomaci.Slucajevi(d), 0.0);
        if (jednadzba[d] < 0)
            std::ranges::fill(Reakcije.Slucajevi(d), 0.0);
        else
            redovi[static_cast<std::size_t>(jednadzba[d])] = Pomaci.Slucajevi(d).data();
    }

    // Point loads, then equivalent nodal loads turned to global axes, element by element: each
    // case adds its own loads in the order it would alone. All cases then go through the
    // factor together.
    auto dodaj = [&](std::size_t sloboda, std::size_t s, double v) {
        if (jednadzba[sloboda] >= 0) Pomaci.Slucajevi(sloboda)[s] += v;
    };
    auto slucajSile = [&](const TSilaCvora& p) {
        return p.Slucaj >= 0 && static_cast<std::size_t>(p.Slucaj) < S;
    };
    for (const TSilaCvora& p : SileCvorova) {
        if (!slucajSile(p)) continue;
        const auto c = static_cast<std::size_t>(p.CvorBr);
        const auto s = static_cast<std::size_t>(p.Slucaj);
        dodaj(3 * c, s, p.Fx);
        dodaj(3 * c + 1, s, p.Fy);
        dodaj(3 * c + 2, s, p.Mo);
    }
    // The fixed-end forces of the loaded elements by element, each element's in case order;
    // the end forces subtract them again.
    struct TEkvivalentno {
        std::size_t s;
        TVektor6 f;
    };
    std::vector<TEkvivalentno> ekv;
    std::vector<std::size_t> ekvOd(Elementi.size() + 1, 0);
    for (std::size_t e = 0; e < Elementi.size(); ++e) {
        ekvOd[e] = ekv.size();
        const auto slobode = Slobode(Elementi[e]);
        for (std::size_t s = 0; s < S; ++s) {
            if (e >= Opterecenja[s].size()) continue;
            const TOptElementa& o = Opterecenja[s][e];
            if (o.Qx == 0.0 && o.Qy == 0.0 && o.Qa == 0.0 && o.Qt == 0.0) continue;
            const TLokalnoOpt q = LokalnoOpterecenje(static_cast<int>(s), static_cast<int>(e));
            if (q.Qa == 0.0 && q.Qt == 0.0) continue;
            const TVektor6 f = EkvivalentnoOpterecenje(static_cast<int>(e), q.Qa, q.Qt);
            ekv.push_back({s, f});
            const TVektor6 fg = RotacijaTransponirano(Elementi[e], f);
            for (std::size_t a = 0; a < 6; ++a) dodaj(slobode[a], s, fg[a]);
        }
    }
    ekvOd[Elementi.size()] = ekv.size();
    K.RijesiSustave(redovi, S);

    // A pivot just above the threshold can still blow the solution up; that is a mechanism
    // too, and no caller may read infinite results.
    auto mehanizam = [&] {
        Pomaci.clear();
        Reakcije.clear();
        SileKraja.clear();
        Poruka = kPorukaMehanizam;
        return false;
    };
    for (double* red : redovi)
        if (!SveKonacno({red, S})) return mehanizam();

    // End forces k·u_loc − f of every case, element by element; their sum at a restrained
    // freedom is its reaction. Each case sees the operations it would see alone.
    for (std::size_t e = 0; e < Elementi.size(); ++e) {
        const auto slobode = Slobode(Elementi[e]);
        std::array<const double*, 6> u{};
        std::array<bool, 6> oslonac{};
        bool naOsloncu = false;  // only restrained freedoms keep a reaction
        for (std::size_t a = 0; a < 6; ++a) {
            const int r = jednadzba[slobode[a]];
            u[a] = Pomaci.Slucajevi(slobode[a]).data();
            oslonac[a] = r < 0;
            naOsloncu = naOsloncu || r < 0;
        }
        const std::span<TVektor6> krajevi = SileKraja.Slucajevi(e);
        if (!TRijetka6(krutost[e]).PutaRotiranoSlucajeva(Elementi[e], u, krajevi.data(), S))
            return mehanizam();
        for (std::size_t i = ekvOd[e]; i < ekvOd[e + 1]; ++i) {
            TVektor6& kraj = krajevi[ekv[i].s];
            for (std::size_t a = 0; a < 6; ++a) {
                kraj[a] -= ekv[i].f[a];
                if (!std::isfinite(kraj[a])) return mehanizam();
            }
        }
        if (!naOsloncu) continue;
        std::array<double*, 6> r{};
        for (std::size_t a = 0; a < 6; ++a)
            if (oslonac[a]) r[a] = Reakcije.Slucajevi(slobode[a]).data();
        for (std::size_t s = 0; s < S; ++s) {
            const TVektor6 sg = RotacijaTransponirano(Elementi[e], krajevi[s]);
            for (std::size_t a = 0; a < 6; ++a)
                if (r[a]) r[a][s] += sg[a];
        }
    }
    // Point loads at restrained freedoms go straight into the support.
    for (const TSilaCvora& p : SileCvorova) {
        if (!slucajSile(p)) continue;
        const auto c = static_cast<std::size_t>(p.CvorBr);
        const auto s = static_cast<std::size_t>(p.Slucaj);
        const double F[3] = {p.Fx, p.Fy, p.Mo};
        for (std::size_t d = 0; d < 3; ++d)
            if (jednadzba[3 * c + d] < 0) Reakcije.Slucajevi(3 * c + d)[s] -= F[d];
    }
    for (std::size_t d = 0; d < brSloboda; ++d)
        if (jednadzba[d] < 0 && !SveKonacno(Reakcije.Slucajevi(d))) return mehanizam();

    Rijeseno = true;
    return true;
}

}  // namespace fidu::fem
