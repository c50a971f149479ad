// Which of two results governs: the later one only when it is clearly larger (or smaller).
#pragma once

#include <cmath>

namespace fidu::core {

// Rounding noise of the frame solve relative to the value compared. Mirror-image combinations
// of a symmetric roof (wind from the left and from the right) are equal in exact arithmetic;
// the solver's last bits must not decide which one the report shows, so the first in the
// list stays governing.
inline constexpr double kSumRezultata = 1e-9;

// True when `candidate` exceeds `current` by more than rounding noise.
inline bool Premasuje(double candidate, double current) {
    return candidate > current + kSumRezultata * std::abs(current);
}

// True when `candidate` falls below `current` by more than rounding noise.
inline bool PodbacujeIspod(double candidate, double current) {
    return candidate < current - kSumRezultata * std::abs(current);
}

}  // namespace fidu::core
