// Dense LU factorisation with row pivoting and the forward and back substitution.
#include "dense_lu.h"

#include <cmath>
#include <numeric>
#include <utility>

namespace fidu::fem::test {

// Rastavi overwrites the matrix with both factors, multipliers below the diagonal and U on and
// above it, and records its row swaps in perm_. RijesiSustav reads both, so it needs a Rastavi
// that returned true. One factorisation then serves any number of right sides.
TGustaMatrica::TGustaMatrica(std::size_t n) : n_(n), a_(n * n, 0.0), perm_(n) {
    std::iota(perm_.begin(), perm_.end(), std::size_t{0});
}

bool TGustaMatrica::Rastavi(double pragStupca) {
    auto& K = *this;
    for (std::size_t i = 0; i < n_; ++i) {
        std::size_t p = i;
        double najveci = std::fabs(K(i, i));
        for (std::size_t j = i + 1; j < n_; ++j) {
            if (std::fabs(K(j, i)) > najveci) {
                najveci = std::fabs(K(j, i));
                p = j;
            }
        }
        // written so that a NaN pivot fails as well
        if (!(najveci >= pragStupca) || !std::isfinite(najveci)) return false;
        if (p != i) {
            // Swaps whole rows, including the multipliers already stored left of column i, so that
            // L keeps matching perm_.
            for (std::size_t c = 0; c < n_; ++c) std::swap(K(i, c), K(p, c));
            std::swap(perm_[i], perm_[p]);
        }
        for (std::size_t j = i + 1; j < n_; ++j) {
            const double m = K(j, i) / K(i, i);
            K(j, i) = m;
            if (m == 0.0) continue;
            for (std::size_t c = i + 1; c < n_; ++c) K(j, c) -= m * K(i, c);
        }
    }
    return true;
}

void TGustaMatrica::RijesiSustav(std::vector<double>& b) const {
    // A right side of the wrong size is left unchanged.
    if (b.size() != n_) return;
    const auto& K = *this;
    std::vector<double> x(n_);
    // Puts b in pivoted row order: with perm_ = {1, 0}, x starts as {b[1], b[0]}.
    for (std::size_t i = 0; i < n_; ++i) x[i] = b[perm_[i]];
    for (std::size_t i = 0; i < n_; ++i)  // unit lower triangle
        for (std::size_t j = 0; j < i; ++j) x[i] -= K(i, j) * x[j];
    for (std::size_t i = n_; i-- > 0;) {  // upper triangle
        for (std::size_t j = i + 1; j < n_; ++j) x[i] -= K(i, j) * x[j];
        x[i] /= K(i, i);
    }
    b = std::move(x);
}

}  // namespace fidu::fem::test
