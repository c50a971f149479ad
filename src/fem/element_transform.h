// The element's end values between local and global axes: rotation, products with it, and
// the global freedom numbers of its ends. Shared by the solver and its test reference.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "fem/frame_model.h"

namespace fidu::fem {

// Rotation of the element's six end values: local = T·global, block-diagonal per end.
TMatrica6 Transformacija(const TElement& el);
TVektor6 Puta(const TMatrica6& A, const TVektor6& v);
TVektor6 TransponiranoPuta(const TMatrica6& A, const TVektor6& v);
// Tᵀ·k·T
TMatrica6 GlobalnaKrutost(const TMatrica6& k, const TMatrica6& T);

// Tᵀ·v with the rotation written out: the same bits as TransponiranoPuta with
// Transformacija(el), without the products of its zeros. Inline: the solver wants only some
// of the six values for every load case.
inline TVektor6 RotacijaTransponirano(const TElement& el, const TVektor6& v) {
    TVektor6 r{};
    for (std::size_t k = 0; k < 6; k += 3) {
        r[k] += el.Cx * v[k];
        r[k] += -el.Cy * v[k + 1];
        r[k + 1] += el.Cy * v[k];
        r[k + 1] += el.Cx * v[k + 1];
        r[k + 2] += 1.0 * v[k + 2];
    }
    return r;
}

// A 6 × 6 matrix by its non-zero entries, row by row in column order.
class TRijetka6 {
  public:
    TRijetka6() = default;
    explicit TRijetka6(const TMatrica6& A);
    // A·(T·v) of many load cases at once, T = Transformacija(el): u[a][s] is global end value
    // a of case s, r[s] gets the product of case s. For each finite case the same bits as
    // Puta(A, Puta(T, v)), without the products of the zeros of A and T. False when a value
    // of the product is not finite.
    bool PutaRotiranoSlucajeva(const TElement& el, const std::array<const double*, 6>& u,
                               TVektor6* r, std::size_t m) const;

  private:
    std::uint64_t uzorak_ = 0;  // bit 6·i + j set for a non-zero (i, j)
    std::array<unsigned char, 6> n_{};
    std::array<std::array<unsigned char, 6>, 6> stupac_{};
    std::array<std::array<double, 6>, 6> vrijednost_{};
};

// Global freedom numbers of the six end values of an element.
std::array<std::size_t, 6> Slobode(const TElement& el);

}  // namespace fidu::fem
