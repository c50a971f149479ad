// L·D·Lᵀ factorisation of a symmetric band matrix and the forward and back substitution.
#include "fem/band_ldlt.h"

#include <algorithm>
#include <cmath>

namespace fidu::fem {

namespace {

// x[k] −= l·y[k] over all sides: with AVX2 where the processor has it (the same IEEE products
// and differences, more at a time, so the same bits), else SSE2.
__attribute__((target_clones("avx2", "default"))) void OduzmiUmnozak(double* __restrict x,
                                                                      const double* __restrict y,
                                                                      double l, std::size_t m) {
    for (std::size_t k = 0; k < m; ++k) x[k] -= l * y[k];
}

__attribute__((target_clones("avx2", "default"))) void Podijeli(double* x, double d,
                                                                 std::size_t m) {
    for (std::size_t k = 0; k < m; ++k) x[k] /= d;
}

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
    // l_ij = g_ij / d_j and d_i = k_ii − Σ g_ij·l_ij.
    const std::size_t w = b_ + 1;
    for (std::size_t i = 0; i < n_; ++i) {
        const std::size_t od = i > b_ ? i - b_ : 0;
        double* ri = &a_[i * w + b_ - i];  // ri[j] is (i, j) for od ≤ j ≤ i
        for (std::size_t j = od; j < i; ++j) {
            const double* rj = &a_[j * w + b_ - j];
            double g = ri[j];
            for (std::size_t k = od; k < j; ++k) g -= ri[k] * rj[k];
            ri[j] = g;
        }
        double d = ri[i];
        for (std::size_t j = od; j < i; ++j) {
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

void TTrakastaMatrica::RijesiSustav(std::vector<double>& x) const {
    if (x.size() != n_) return;
    const std::size_t w = b_ + 1;
    for (std::size_t i = 0; i < n_; ++i) {  // unit lower triangle
        const std::size_t od = i > b_ ? i - b_ : 0;
        const double* ri = &a_[i * w + b_ - i];
        double s = x[i];
        for (std::size_t j = od; j < i; ++j) s -= ri[j] * x[j];
        x[i] = s;
    }
    for (std::size_t i = 0; i < n_; ++i) x[i] /= a_[i * w + b_];
    for (std::size_t i = n_; i-- > 0;) {  // Lᵀ, by the columns of the stored rows
        const std::size_t od = i > b_ ? i - b_ : 0;
        const double* ri = &a_[i * w + b_ - i];
        for (std::size_t j = od; j < i; ++j) x[j] -= ri[j] * x[i];
    }
}

void TTrakastaMatrica::RijesiSustave(std::vector<double>& x, std::size_t m) const {
    // The same steps as RijesiSustav, each applied to the m sides at once: every side sees the
    // same operations in the same order, so it gets the same bits as alone.
    if (x.size() != n_ * m || m == 0) return;
    const std::size_t w = b_ + 1;
    for (std::size_t i = 0; i < n_; ++i) {  // unit lower triangle
        const std::size_t od = i > b_ ? i - b_ : 0;
        const double* ri = &a_[i * w + b_ - i];
        double* xi = &x[i * m];
        for (std::size_t j = od; j < i; ++j) OduzmiUmnozak(xi, &x[j * m], ri[j], m);
    }
    for (std::size_t i = 0; i < n_; ++i) Podijeli(&x[i * m], a_[i * w + b_], m);
    for (std::size_t i = n_; i-- > 0;) {  // Lᵀ, by the columns of the stored rows
        const std::size_t od = i > b_ ? i - b_ : 0;
        const double* ri = &a_[i * w + b_ - i];
        const double* xi = &x[i * m];
        for (std::size_t j = od; j < i; ++j) OduzmiUmnozak(&x[j * m], xi, ri[j], m);
    }
}

}  // namespace fidu::fem
