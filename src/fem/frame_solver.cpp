// Solution of the frame model by the displacement method: one factorisation of the banded
// stiffness matrix, then displacements, end forces and reactions for every load case.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

#include "fem/band_ldlt.h"
#include "fem/band_order.h"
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

bool SveKonacno(const std::vector<TDblArr>& nizovi) {
    for (const auto& niz : nizovi)
        for (double v : niz)
            if (!std::isfinite(v)) return false;
    return true;
}

bool SveKonacno(const std::vector<std::vector<TVektor6>>& nizovi) {
    for (const auto& niz : nizovi)
        for (const auto& v6 : niz)
            for (double v : v6)
                if (!std::isfinite(v)) return false;
    return true;
}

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
    std::vector<TMatrica6> transf(Elementi.size());
    TTrakastaMatrica K(brJed, poluSirina);
    for (std::size_t e = 0; e < Elementi.size(); ++e) {
        krutost[e] = LokalnaKrutost(static_cast<int>(e));
        transf[e] = Transformacija(Elementi[e]);
        const TMatrica6 kg = GlobalnaKrutost(krutost[e], transf[e]);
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

    const auto brSlucajeva = static_cast<std::size_t>(BrSlucajeva);
    Pomaci.assign(brSlucajeva, TDblArr(brSloboda, 0.0));
    Reakcije.assign(brSlucajeva, TDblArr(brSloboda, 0.0));
    SileKraja.assign(brSlucajeva, std::vector<TVektor6>(Elementi.size(), TVektor6{}));

    // The products below skip the zero entries of k and T. A sum that starts at +0 is never
    // −0, so leaving out ±0 terms of finite values gives the same bits as the full product.
    std::vector<TRijetka6> krutostRijetko(Elementi.size());
    std::vector<char> naOsloncu(Elementi.size(), 0);  // has a restrained freedom
    for (std::size_t e = 0; e < Elementi.size(); ++e) {
        krutostRijetko[e] = TRijetka6(krutost[e]);
        for (std::size_t sloboda : Slobode(Elementi[e]))
            if (jednadzba[sloboda] < 0) naOsloncu[e] = 1;
    }
    std::vector<std::vector<std::size_t>> sileSlucaja(brSlucajeva);
    for (std::size_t i = 0; i < SileCvorova.size(); ++i) {
        const int s = SileCvorova[i].Slucaj;
        if (s >= 0 && static_cast<std::size_t>(s) < brSlucajeva)
            sileSlucaja[static_cast<std::size_t>(s)].push_back(i);
    }

    // The equivalent nodal loads of the loaded elements of case s, in element order.
    auto ekvivalentna = [&](std::size_t s, auto&& fn) {
        const std::size_t brOpt = s < Opterecenja.size() ? Opterecenja[s].size() : 0;
        for (std::size_t e = 0; e < std::min(brOpt, Elementi.size()); ++e) {
            const TOptElementa& o = Opterecenja[s][e];
            if (o.Qx == 0.0 && o.Qy == 0.0 && o.Qa == 0.0 && o.Qt == 0.0) continue;
            const TLokalnoOpt q = LokalnoOpterecenje(static_cast<int>(s), static_cast<int>(e));
            if (q.Qa == 0.0 && q.Qt == 0.0) continue;
            fn(e, EkvivalentnoOpterecenje(static_cast<int>(e), q.Qa, q.Qt));
        }
    };

    // Load vectors side by side, [equation][case]: point loads, then equivalent nodal loads
    // turned to global axes. All cases go through the factor together.
    const std::size_t S = brSlucajeva;
    TDblArr B(brJed * S, 0.0);
    std::vector<std::vector<std::pair<std::size_t, TVektor6>>> ekvElementa(Elementi.size());
    for (std::size_t s = 0; s < S; ++s) {
        auto dodaj = [&](std::size_t sloboda, double v) {
            if (jednadzba[sloboda] >= 0)
                B[static_cast<std::size_t>(jednadzba[sloboda]) * S + s] += v;
        };
        for (const std::size_t i : sileSlucaja[s]) {
            const TSilaCvora& p = SileCvorova[i];
            const auto c = static_cast<std::size_t>(p.CvorBr);
            dodaj(3 * c, p.Fx);
            dodaj(3 * c + 1, p.Fy);
            dodaj(3 * c + 2, p.Mo);
        }
        ekvivalentna(s, [&](std::size_t e, const TVektor6& f) {
            ekvElementa[e].emplace_back(s, f);
            const TVektor6 fg = RotacijaTransponirano(Elementi[e], f);
            const auto slobode = Slobode(Elementi[e]);
            for (std::size_t a = 0; a < 6; ++a) dodaj(slobode[a], fg[a]);
        });
    }
    K.RijesiSustave(B, S);

    // Displacements are 0 at restrained freedoms.
    for (std::size_t d = 0; d < brSloboda; ++d)
        if (jednadzba[d] >= 0)
            for (std::size_t s = 0; s < S; ++s)
                Pomaci[s][d] = B[static_cast<std::size_t>(jednadzba[d]) * S + s];

    // End forces k·u_loc − f of every case, element by element; their sum at a restrained
    // freedom is its reaction. Each case sees the operations it would see alone.
    TDblArr ug(6 * S), lok(6 * S), sile(6 * S);
    for (std::size_t e = 0; e < Elementi.size(); ++e) {
        const auto slobode = Slobode(Elementi[e]);
        for (std::size_t a = 0; a < 6; ++a) {
            const int r = jednadzba[slobode[a]];
            for (std::size_t s = 0; s < S; ++s)
                ug[a * S + s] = r >= 0 ? B[static_cast<std::size_t>(r) * S + s] : 0.0;
        }
        RotacijaSlucajeva(Elementi[e], ug.data(), lok.data(), S);
        krutostRijetko[e].PutaSlucajeva(lok.data(), sile.data(), S);
        for (const auto& [s, f] : ekvElementa[e])
            for (std::size_t a = 0; a < 6; ++a) sile[a * S + s] -= f[a];
        for (std::size_t s = 0; s < S; ++s) {
            TVektor6& kraj = SileKraja[s][e];
            for (std::size_t a = 0; a < 6; ++a) kraj[a] = sile[a * S + s];
            if (!naOsloncu[e]) continue;  // only restrained freedoms keep a reaction
            const TVektor6 sg = RotacijaTransponirano(Elementi[e], kraj);
            TDblArr& r = Reakcije[s];
            for (std::size_t a = 0; a < 6; ++a) r[slobode[a]] += sg[a];
        }
    }
    for (std::size_t s = 0; s < S; ++s) {
        TDblArr& r = Reakcije[s];
        for (const std::size_t i : sileSlucaja[s]) {
            const TSilaCvora& p = SileCvorova[i];
            const auto c = static_cast<std::size_t>(p.CvorBr);
            r[3 * c] -= p.Fx;
            r[3 * c + 1] -= p.Fy;
            r[3 * c + 2] -= p.Mo;
        }
        for (std::size_t d = 0; d < brSloboda; ++d)
            if (jednadzba[d] >= 0) r[d] = 0.0;
    }

    // A pivot just above the threshold can still blow the solution up; that is a mechanism
    // too, and no caller may read infinite results.
    if (!SveKonacno(Pomaci) || !SveKonacno(Reakcije) || !SveKonacno(SileKraja)) {
        Pomaci.clear();
        Reakcije.clear();
        SileKraja.clear();
        Poruka = kPorukaMehanizam;
        return false;
    }

    Rijeseno = true;
    return true;
}

}  // namespace fidu::fem
