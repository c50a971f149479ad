// Blocks of neighbouring load cases for the kernels that treat many cases at once: 16 cases as
// four vectors of four doubles, then 4 as one vector, then the last few one by one. A vector
// operation is the same IEEE operation on each lane, so a case gets the bits it would alone.
#pragma once

#include <cstddef>
#include <cstring>

namespace fidu::fem {

// Four doubles; a processor without AVX gets each operation as two SSE2 halves.
using TV4 = double __attribute__((vector_size(32)));

// The same at any address of a double, for loads and stores.
using TV4Neporavnat = double __attribute__((vector_size(32), aligned(8), may_alias));

// By reference, not by value: vector arguments would depend on the clone's ABI. With GCC plain
// moves, which it keeps in registers (a copy by memcpy went through the stack); clang does not
// lower the alignment of a vector type, so it copies (as one unaligned move all the same).
#if defined(__clang__)
inline __attribute__((always_inline)) void Ucitaj(TV4& v, const double* p) {
    std::memcpy(&v, p, sizeof v);
}
inline __attribute__((always_inline)) void Spremi(double* p, const TV4& v) {
    std::memcpy(p, &v, sizeof v);
}
#else
inline __attribute__((always_inline)) void Ucitaj(TV4& v, const double* p) {
    v = *reinterpret_cast<const TV4Neporavnat*>(p);
}
inline __attribute__((always_inline)) void Spremi(double* p, const TV4& v) {
    *reinterpret_cast<TV4Neporavnat*>(p) = v;
}
#endif
inline __attribute__((always_inline)) void Ucitaj(double& v, const double* p) { v = *p; }
inline __attribute__((always_inline)) void Spremi(double* p, const double& v) { *p = v; }

// The number of cases in one V.
template <typename V>
inline constexpr std::size_t kSirina = sizeof(V) / sizeof(double);

// fn.operator()<V, N>(k) for the cases from k on, N values of type V each, over all m cases.
template <typename Fn>
inline __attribute__((always_inline)) void PoBlokovima(std::size_t m, Fn&& fn) {
    std::size_t k = 0;
    for (; k + 16 <= m; k += 16) fn.template operator()<TV4, 4>(k);
    for (; k + 4 <= m; k += 4) fn.template operator()<TV4, 1>(k);
    for (; k < m; ++k) fn.template operator()<double, 1>(k);
}

}  // namespace fidu::fem
