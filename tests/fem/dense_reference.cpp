// Dense assembly and solution of a frame model, the weak spring and pivot bound as the solver's.
#include "dense_reference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "dense_lu.h"
#include "fem/frame_limits.h"

namespace fidu::fem::test {

namespace {

// local = T·global, block-diagonal per end
TMatrica6 Transformacija(const TElement& el) {
    TMatrica6 T{};
    for (std::size_t k = 0; k < 6; k += 3) {
        T[k][k] = el.Cx;
        T[k][k + 1] = el.Cy;
        T[k + 1][k] = -el.Cy;
        T[k + 1][k + 1] = el.Cx;
        T[k + 2][k + 2] = 1.0;
    }
    return T;
}

std::array<std::size_t, 6> Slobode(const TElement& el) {
    const auto i = static_cast<std::size_t>(el.I);
    const auto j = static_cast<std::size_t>(el.J);
    return {3 * i, 3 * i + 1, 3 * i + 2, 3 * j, 3 * j + 1, 3 * j + 2};
}

}  // namespace

TGustoRjesenje GustoRjesenje(const TFModel& m) {
    TGustoRjesenje r;
    const std::size_t brSloboda = 3 * m.Cvorovi.size();
    std::vector<int> jednadzba(brSloboda, -1);
    int n = 0;
    for (std::size_t c = 0; c < m.Cvorovi.size(); ++c) {
        const bool fiks[3] = {m.Cvorovi[c].FiksX, m.Cvorovi[c].FiksY, m.Cvorovi[c].FiksRot};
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
        // Tᵀ·(k·T), summed in the solver's order
        TMatrica6 kT{}, kg{};
        for (std::size_t i = 0; i < 6; ++i)
            for (std::size_t j = 0; j < 6; ++j)
                for (std::size_t p = 0; p < 6; ++p) kT[i][j] += k[e][i][p] * T[e][p][j];
        for (std::size_t i = 0; i < 6; ++i)
            for (std::size_t j = 0; j < 6; ++j)
                for (std::size_t p = 0; p < 6; ++p) kg[i][j] += T[e][p][i] * kT[p][j];
        const auto s = Slobode(m.Elementi[e]);
        for (std::size_t a = 0; a < 6; ++a)
            for (std::size_t b = 0; b < 6; ++b) {
                const int ra = jednadzba[s[a]], rb = jednadzba[s[b]];
                if (ra >= 0 && rb >= 0)
                    K(static_cast<std::size_t>(ra), static_cast<std::size_t>(rb)) += kg[a][b];
            }
    }

    double dMax = 0.0;
    for (std::size_t i = 0; i < brJed; ++i) dMax = std::max(dMax, std::fabs(K(i, i)));
    if (!(dMax > 0.0)) dMax = 1.0;
    for (std::size_t i = 0; i < brJed; ++i) {
        if (std::fabs(K(i, i)) >= kPragRegularizacije * dMax) continue;
        double zbroj = 0.0;
        for (std::size_t j = 0; j < brJed; ++j) zbroj += std::fabs(K(i, j));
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
            if (q.Qa == 0.0 && q.Qt == 0.0) continue;
            ekv[e] = m.EkvivalentnoOpterecenje(static_cast<int>(e), q.Qa, q.Qt);
            const auto sl = Slobode(m.Elementi[e]);
            for (std::size_t a = 0; a < 6; ++a) {
                double fg = 0.0;  // (Tᵀ·f)[a]
                for (std::size_t p = 0; p < 6; ++p) fg += T[e][p][a] * ekv[e][p];
                dodaj(sl[a], fg);
            }
        }
        K.RijesiSustav(F);

        TDblArr u(brSloboda, 0.0);
        for (std::size_t d = 0; d < brSloboda; ++d)
            if (jednadzba[d] >= 0) u[d] = F[static_cast<std::size_t>(jednadzba[d])];
        std::vector<TVektor6> sile(brEl);
        for (std::size_t e = 0; e < brEl; ++e) {
            const auto sl = Slobode(m.Elementi[e]);
            TVektor6 ul{};  // T·u
            for (std::size_t p = 0; p < 6; ++p)
                for (std::size_t a = 0; a < 6; ++a) ul[p] += T[e][p][a] * u[sl[a]];
            for (std::size_t p = 0; p < 6; ++p) {
                for (std::size_t q = 0; q < 6; ++q) sile[e][p] += k[e][p][q] * ul[q];
                sile[e][p] -= ekv[e][p];
            }
        }
        r.Pomaci.push_back(std::move(u));
        r.SileKraja.push_back(std::move(sile));
    }
    r.Rijeseno = true;
    return r;
}

}  // namespace fidu::fem::test
