// Tolerances and size limits shared by the frame model's building and solving code.
#pragma once

namespace fidu::fem {

inline constexpr double kTolCvora = 1e-6;     // m: two nodes closer in x and y are one
inline constexpr double kMinDuljina = 1e-6;   // m: a shorter element counts as zero length
inline constexpr double kPragStupca = 1e-14;  // a smaller pivot means a mechanism
// Relative to the largest diagonal term: rounding leaves the pivot of a true mechanism near
// 1e-16 of it, above the absolute bound, while real structures and the weak spring stay far
// above 1e-12 of it.
inline constexpr double kPragStupcaRelativni = 1e-12;
inline constexpr double kPragRegularizacije = 1e-10;  // relative: a freedom without stiffness
inline constexpr double kSlabaOpruga = 1e-6;          // relative stiffness of its weak spring
// Bounds that keep the solution within memory and seconds even for a model whose band spans
// all its equations. The roof models have a few hundred equations; these are far above that.
inline constexpr int kMaxSlucajeva = 1000;
inline constexpr int kMaxElemenataClana = 5000;
inline constexpr int kMaxJednadzbi = 3000;

}  // namespace fidu::fem
