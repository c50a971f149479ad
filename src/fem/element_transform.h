// The element's end values between local and global axes: rotation, products with it, and
// the global freedom numbers of its ends. Shared by the solver and its test reference.
#pragma once

#include <array>
#include <cstddef>

#include "fem/frame_model.h"

namespace fidu::fem {

// Rotation of the element's six end values: local = T·global, block-diagonal per end.
TMatrica6 Transformacija(const TElement& el);
TVektor6 Puta(const TMatrica6& A, const TVektor6& v);
TVektor6 TransponiranoPuta(const TMatrica6& A, const TVektor6& v);
// Tᵀ·k·T
TMatrica6 GlobalnaKrutost(const TMatrica6& k, const TMatrica6& T);
// Global freedom numbers of the six end values of an element.
std::array<std::size_t, 6> Slobode(const TElement& el);

}  // namespace fidu::fem
