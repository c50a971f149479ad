// A symmetric band matrix factorised in place as L·D·Lᵀ without pivoting, solved per right side.
#pragma once

#include <cassert>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace fidu::fem {

// Only the lower band is stored, row by row: n × (poluSirina + 1) numbers.
class TTrakastaMatrica {
  public:
    TTrakastaMatrica(std::size_t n, std::size_t poluSirina);

    std::size_t Red() const { return n_; }
    std::size_t PoluSirina() const { return b_; }
    // Entry (i, j) with |i − j| ≤ PoluSirina(); (i, j) and (j, i) are one place.
    double& operator()(std::size_t i, std::size_t j) { return a_[Mjesto(i, j)]; }
    double operator()(std::size_t i, std::size_t j) const { return a_[Mjesto(i, j)]; }
    // Σ_j |K(i, j)| over the whole row, both sides of the diagonal.
    double ZbrojRedaApsolutno(std::size_t i) const;

    // L·D·Lᵀ; false when a pivot d_i is below pragStupca or not finite, leaving the matrix
    // partly factorised. A stiffness matrix is positive semidefinite, so a negative pivot
    // comes from rounding in a mechanism and is refused too.
    bool Rastavi(double pragStupca);
    // Solves the factorised system for the right side b (size Red()), in place. Zeros of the
    // factor are left out: for a side without −0 the same bits as with every product.
    void RijesiSustav(std::vector<double>& b) const;
    // Solves for m right sides at once, stored side by side: b[i·m + k] is row i of side k.
    void RijesiSustave(std::vector<double>& b, std::size_t m) const;
    // The same with row i of the m sides at redovi[i] (Red() rows), wherever they lie.
    void RijesiSustave(std::span<double* const> redovi, std::size_t m) const;

  private:
    std::size_t Mjesto(std::size_t i, std::size_t j) const {
        if (i < j) std::swap(i, j);
        assert(i < n_ && i - j <= b_);
        return i * (b_ + 1) + b_ - (i - j);
    }

    std::size_t n_;
    std::size_t b_;
    std::vector<double> a_;  // row i holds (i, i − b) … (i, i); places before column 0 stay 0
};

}  // namespace fidu::fem
