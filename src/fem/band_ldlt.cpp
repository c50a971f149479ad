// L·D·Lᵀ factorisation of a symmetric band matrix and the forward and back substitution.
#include "fem/band_ldlt.h"

#include <algorithm>
#include <cmath>

#include "fem/avx2.h"
#include "fem/case_blocks.h"

namespace fidu::fem {

namespace {

// N values of V: the running values of a block of cases, kept in registers over the whole band
// instead of being loaded and stored again for every product.
template <typename V, std::size_t N>
struct TBlok {
    V v[N];
    void Ucitaj(const double* p) {
        for (std::size_t t = 0; t < N; ++t) fem::Ucitaj(v[t], p + t * kSirina<V>);
    }
    void Spremi(double* p) const {
        for (std::size_t t = 0; t < N; ++t) fem::Spremi(p + t * kSirina<V>, v[t]);
    }
    void OduzmiUmnozak(double l, const double* y) {
        for (std::size_t t = 0; t < N; ++t) {
            V u;
            fem::Ucitaj(u, y + t * kSirina<V>);
            v[t] -= l * u;
        }
    }
    void Podijeli(double d) {
        for (std::size_t t = 0; t < N; ++t) v[t] /= d;
    }
};

// A non-zero l_ij of the factor with the index it pairs with: j in a row's list, i in a
// column's.
struct TClan {
    std::size_t k;
    double l;
};

// The non-zero l_ij of the factor, row by row (j ascending) for the forward substitution and
// column by column (i descending) for the back substitution: a banded frame matrix holds
// many zeros inside its band, before a row's first coupling or between blocks.
struct TProfil {
    std::vector<std::size_t> redOd, stupacOd;  // list of row / column i from [i] to [i + 1]
    std::vector<TClan> redovi, stupci;
};

// Forward, division and back substitution of m sides, a block of sides at a time: with AVX2
// where the processor has it, else SSE2. Each side sees the operations of RijesiSustav in its
// order, so it gets the same bits. d holds the pivots; x[i] points to the m sides of row i.
inline __attribute__((always_inline)) void RijesiBlokoveTijelo(const double* d, std::size_t n,
                                                               const TProfil& p, double* const* x,
                                                               std::size_t m) {
    // Row i: x_i −= l_ij·x_j for j ascending.
    for (std::size_t i = 0; i < n; ++i) {
        const TClan* od = p.redovi.data() + p.redOd[i];
        const TClan* doKraja = p.redovi.data() + p.redOd[i + 1];
        if (od == doKraja) continue;
        PoBlokovima(
            m, [&]<typename V, std::size_t N>(std::size_t k) __attribute__((always_inline)) {
                TBlok<V, N> v;
                v.Ucitaj(x[i] + k);
                for (const TClan* c = od; c != doKraja; ++c) v.OduzmiUmnozak(c->l, x[c->k] + k);
                v.Spremi(x[i] + k);
            });
    }
    // Row j from the last: x_j / d_j, then − l_ij·x_i for i descending, the order in which
    // the column-wise back substitution reaches x_j.
    for (std::size_t j = n; j-- > 0;) {
        const TClan* od = p.stupci.data() + p.stupacOd[j];
        const TClan* doKraja = p.stupci.data() + p.stupacOd[j + 1];
        PoBlokovima(
            m, [&]<typename V, std::size_t N>(std::size_t k) __attribute__((always_inline)) {
                TBlok<V, N> v;
                v.Ucitaj(x[j] + k);
                v.Podijeli(d[j]);
                for (const TClan* c = od; c != doKraja; ++c) v.OduzmiUmnozak(c->l, x[c->k] + k);
                v.Spremi(x[j] + k);
            });
    }
}
FIDU_AVX2_ILI_SSE2(void, RijesiBlokove,
                   (const double* d, std::size_t n, const TProfil& p, double* const* x,
                    std::size_t m),
                   (d, n, p, x, m))

}  // namespace

TTrakastaMatrica::TTrakastaMatrica(std::size_t n, std::size_t poluSirina)
    : n_(n), b_(n > 0 ? std::min(poluSirina, n - 1) : 0), a_(n * (b_ + 1), 0.0) {}

double TTrakastaMatrica::ZbrojRedaApsolutno(std::size_t i) const {
    const std::size_t od = i > b_ ? i - b_ : 0;
    const std::size_t doKraja = std::min(n_ - 1, i + b_);
    double zbroj = 0.0;
    for (std::size_t j = od; j <= doKraja; ++j) zbroj += std::fabs((*this)(i, j));
    return zbroj;
}

bool TTrakastaMatrica::Rastavi(double pragStupca) {
    // Row by row: first g_ij = l_ij·d_j for j < i from the finished rows above, then
    // l_ij = g_ij / d_j and d_i = k_ii − Σ g_ij·l_ij. Before the first non-zero k_ij of a row
    // its l_ij stay +0 (nothing fills them in), and products with them are ±0, which leave a
    // sum that never is −0 as it is: each row starts there.
    const std::size_t w = b_ + 1;
    std::vector<std::size_t> pocetak(n_);
    for (std::size_t i = 0; i < n_; ++i) {
        const std::size_t od = i > b_ ? i - b_ : 0;
        double* ri = &a_[i * w + b_ - i];  // ri[j] is (i, j) for od ≤ j ≤ i
        std::size_t p = od;
        while (p < i && ri[p] == 0.0) ++p;
        pocetak[i] = p;
        for (std::size_t j = p; j < i; ++j) {
            const double* rj = &a_[j * w + b_ - j];
            double g = ri[j];
            for (std::size_t k = std::max(p, pocetak[j]); k < j; ++k) g -= ri[k] * rj[k];
            ri[j] = g;
        }
        double d = ri[i];
        for (std::size_t j = p; j < i; ++j) {
            const double l = ri[j] / a_[j * w + b_];
            d -= ri[j] * l;
            ri[j] = l;
        }
        // written so that a NaN pivot fails as well
        if (!(d >= pragStupca) || !std::isfinite(d)) return false;
        ri[i] = d;
    }
    return true;
}

// A zero l_ij is left out. The factor's zeros are +0 (their sums start at +0 and a difference
// turns −0 only from −0), so x −= 0·y changes no finite x but −0; a side without −0 never
// gets one, and for it this is the full substitution bit for bit.
void TTrakastaMatrica::RijesiSustav(std::vector<double>& x) const {
    if (x.size() != n_) return;
    const std::size_t w = b_ + 1;
    for (std::size_t i = 0; i < n_; ++i) {  // unit lower triangle
        const std::size_t od = i > b_ ? i - b_ : 0;
        const double* ri = &a_[i * w + b_ - i];
        double s = x[i];
        for (std::size_t j = od; j < i; ++j)
            if (ri[j] != 0.0) s -= ri[j] * x[j];
        x[i] = s;
    }
    for (std::size_t i = 0; i < n_; ++i) x[i] /= a_[i * w + b_];
    for (std::size_t i = n_; i-- > 0;) {  // Lᵀ, by the columns of the stored rows
        const std::size_t od = i > b_ ? i - b_ : 0;
        const double* ri = &a_[i * w + b_ - i];
        for (std::size_t j = od; j < i; ++j)
            if (ri[j] != 0.0) x[j] -= ri[j] * x[i];
    }
}

void TTrakastaMatrica::RijesiSustave(std::vector<double>& x, std::size_t m) const {
    if (x.size() != n_ * m || m == 0) return;
    std::vector<double*> redovi(n_);
    for (std::size_t i = 0; i < n_; ++i) redovi[i] = &x[i * m];
    RijesiSustave(redovi, m);
}

void TTrakastaMatrica::RijesiSustave(std::span<double* const> redovi, std::size_t m) const {
    // The steps of RijesiSustav, each applied to the m sides: every side sees the same
    // operations in the same order, so it gets the same bits as alone.
    if (redovi.size() != n_ || m == 0) return;
    const std::size_t w = b_ + 1;
    TProfil p;
    p.redOd.assign(n_ + 1, 0);
    p.stupacOd.assign(n_ + 1, 0);
    p.redovi.reserve(n_ * b_);
    std::size_t* stupacOd = p.stupacOd.data();
    for (std::size_t i = 0; i < n_; ++i) {
        const std::size_t od = i > b_ ? i - b_ : 0;
        const double* ri = &a_[i * w + b_ - i];
        for (std::size_t j = od; j < i; ++j)
            if (ri[j] != 0.0) {
                p.redovi.push_back({j, ri[j]});
                ++stupacOd[j + 1];
            }
        p.redOd[i + 1] = p.redovi.size();
    }
    for (std::size_t i = 0; i < n_; ++i) stupacOd[i + 1] += stupacOd[i];
    p.stupci.resize(p.redovi.size());
    std::vector<std::size_t> mjesto(p.stupacOd.begin(), p.stupacOd.end() - 1);
    for (std::size_t i = n_; i-- > 0;)  // rows from the last: each column descending
        for (std::size_t c = p.redOd[i]; c < p.redOd[i + 1]; ++c)
            p.stupci[mjesto[p.redovi[c].k]++] = {i, p.redovi[c].l};
    std::vector<double> d(n_);
    for (std::size_t i = 0; i < n_; ++i) d[i] = a_[i * w + b_];
    RijesiBlokove(d.data(), n_, p, redovi.data(), m);
}

}  // namespace fidu::fem
