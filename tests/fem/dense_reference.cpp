// Dense assembly and solution of a frame model, the weak spring and pivot bound as the solver's.
#include "dense_reference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "dense_lu.h"
#include "fem/element_transform.h"
#include "fem/frame_limits.h"

namespace fidu::fem::test {

// Numbers the free displacements as equations, sums the element stiffnesses into one dense matrix
// and factorises it once. Each load case then builds its right side, solves it and recovers the
// element end forces from the displacements. The table jednadzba links model freedoms to equations
// throughout, with -1 for a supported one. If the factorisation fails, the result has no load
// cases and Rijeseno stays false.
TGustoRjesenje GustoRjesenje(const TFModel& m) {
    TGustoRjesenje r;
    const std::size_t brSloboda = 3 * m.Cvorovi.size();
    std::vector<int> jednadzba(brSloboda, -1);
    int n = 0;
    for (std::size_t c = 0; c < m.Cvorovi.size(); ++c) {
        const bool fiks[3] = {m.Cvorovi[c].FiksX, m.Cvorovi[c].FiksY, m.Cvorovi[c].FiksRot};
        // A first node held in X and Y but free to rotate gets -1, -1, 0, and the next free
        // displacement gets 1.
        for (std::size_t d = 0; d < 3; ++d)
            if (!fiks[d]) jednadzba[3 * c + d] = n++;
    }
    const auto brJed = static_cast<std::size_t>(n);
    const std::size_t brEl = m.Elementi.size();

    std::vector<TMatrica6> k(brEl), T(brEl);
    TGustaMatrica K(brJed);
    for (std::size_t e = 0; e < brEl; ++e) {
        k[e] = m.LokalnaKrutost(static_cast<int>(e));
        T[e] = Transformacija(m.Elementi[e]);
        const TMatrica6 kg = GlobalnaKrutost(k[e], T[e]);
        const auto s = Slobode(m.Elementi[e]);
        for (std::size_t a = 0; a < 6; ++a)
            for (std::size_t b = 0; b < 6; ++b) {
                const int ra = jednadzba[s[a]], rb = jednadzba[s[b]];
                // Skipping supported rows and columns amounts to zero displacement at the
                // supports.
                if (ra >= 0 && rb >= 0)
                    K(static_cast<std::size_t>(ra), static_cast<std::size_t>(rb)) += kg[a][b];
            }
    }

    double dMax = 0.0;
    for (std::size_t i = 0; i < brJed; ++i) dMax = std::max(dMax, std::fabs(K(i, i)));
    // Keeps the scale positive for the thresholds below, even with no equations or an all-zero
    // diagonal.
    if (!(dMax > 0.0)) dMax = 1.0;
    for (std::size_t i = 0; i < brJed; ++i) {
        if (std::fabs(K(i, i)) >= kPragRegularizacije * dMax) continue;
        double zbroj = 0.0;
        for (std::size_t j = 0; j < brJed; ++j) zbroj += std::fabs(K(i, j));
        // A small diagonal alone is not enough: the spring is set only if the whole row is
        // negligible, so a freedom still coupled to others gets none.
        if (zbroj < kPragRegularizacije * dMax) K(i, i) = kSlabaOpruga * dMax;
    }
    if (!K.Rastavi(std::max(kPragStupca, kPragStupcaRelativni * dMax))) return r;

    for (int s = 0; s < m.BrSlucajeva; ++s) {
        std::vector<double> F(brJed, 0.0);
        auto dodaj = [&](std::size_t sloboda, double v) {
            if (jednadzba[sloboda] >= 0) F[static_cast<std::size_t>(jednadzba[sloboda])] += v;
        };
        for (const TSilaCvora& p : m.SileCvorova) {
            if (p.Slucaj != s) continue;
            const auto c = static_cast<std::size_t>(p.CvorBr);
            dodaj(3 * c, p.Fx);
            dodaj(3 * c + 1, p.Fy);
            dodaj(3 * c + 2, p.Mo);
        }
        std::vector<TVektor6> ekv(brEl, TVektor6{});
        for (std::size_t e = 0; e < brEl; ++e) {
            const TLokalnoOpt q = m.LokalnoOpterecenje(s, static_cast<int>(e));
            // An unloaded element keeps zeros in ekv, so the subtraction below leaves its end
            // forces unchanged.
            if (q.Qa == 0.0 && q.Qt == 0.0) continue;
            ekv[e] = m.EkvivalentnoOpterecenje(static_cast<int>(e), q.Qa, q.Qt);
            const auto sl = Slobode(m.Elementi[e]);
            const TVektor6 fg = TransponiranoPuta(T[e], ekv[e]);
            for (std::size_t a = 0; a < 6; ++a) dodaj(sl[a], fg[a]);
        }
        // F goes in as loads and comes out as displacements by equation number; K stays factorised
        // for the next case.
        K.RijesiSustav(F);

        TDblArr u(brSloboda, 0.0);
        for (std::size_t d = 0; d < brSloboda; ++d)
            if (jednadzba[d] >= 0) u[d] = F[static_cast<std::size_t>(jednadzba[d])];
        std::vector<TVektor6> sile(brEl);
        for (std::size_t e = 0; e < brEl; ++e) {
            const auto sl = Slobode(m.Elementi[e]);
            TVektor6 ug{};
            for (std::size_t a = 0; a < 6; ++a) ug[a] = u[sl[a]];
            sile[e] = Puta(k[e], Puta(T[e], ug));
            // The loads within the element must come off again: an unreleased element of length
            // 2.5 with Qt = -3 and unmoved ends has ekv[e][1] = -3.75, giving an end force of
            // +3.75.
            for (std::size_t p = 0; p < 6; ++p) sile[e][p] -= ekv[e][p];
        }
        r.Pomaci.push_back(std::move(u));
        r.SileKraja.push_back(std::move(sile));
    }
    r.Rijeseno = true;
    return r;
}

}  // namespace fidu::fem::test
