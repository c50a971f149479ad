// Dense P·L·U with row pivoting, kept for the tests as the reference of the band solve.
#pragma once

#include <cstddef>
#include <vector>

namespace fidu::fem::test {

class TGustaMatrica {
  public:
    explicit TGustaMatrica(std::size_t n);

    std::size_t Red() const { return n_; }
    double& operator()(std::size_t i, std::size_t j) { return a_[i * n_ + j]; }
    double operator()(std::size_t i, std::size_t j) const { return a_[i * n_ + j]; }

    // Gaussian elimination with row pivoting (first of equal pivots wins); false when a pivot
    // is below pragStupca or not finite, leaving the matrix partly eliminated.
    bool Rastavi(double pragStupca);
    // Solves the factorised system for the right side b (size Red()), in place.
    void RijesiSustav(std::vector<double>& b) const;

  private:
    std::size_t n_;
    std::vector<double> a_;          // row-major
    std::vector<std::size_t> perm_;  // perm_[i]: the original row now in row i
};

}  // namespace fidu::fem::test
