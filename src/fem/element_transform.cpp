// Rotation of element end values between local and global axes, and their freedom numbers.
#include "fem/element_transform.h"

#include <cstring>

#include "fem/avx2.h"
#include "fem/case_blocks.h"

namespace fidu::fem {

TMatrica6 Transformacija(const TElement& el) {
    TMatrica6 T{};
    for (std::size_t k = 0; k < 6; k += 3) {
        T[k][k] = el.Cx;
        T[k][k + 1] = el.Cy;
        T[k + 1][k] = -el.Cy;
        T[k + 1][k + 1] = el.Cx;
        T[k + 2][k + 2] = 1.0;
    }
    return T;
}

TVektor6 Puta(const TMatrica6& A, const TVektor6& v) {
    TVektor6 r{};
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j) r[i] += A[i][j] * v[j];
    return r;
}

TVektor6 TransponiranoPuta(const TMatrica6& A, const TVektor6& v) {
    TVektor6 r{};
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j) r[j] += A[i][j] * v[i];
    return r;
}

namespace {

// The six end values of the cases of R (R[i] value i), stored case after case: for four cases
// a transposition of the first four rows and pairs of the last two.
inline __attribute__((always_inline)) void SpremiKrajeve(TVektor6* r, const double (&R)[6]) {
    for (std::size_t i = 0; i < 6; ++i) r[0][i] = R[i];
}
inline __attribute__((always_inline)) void SpremiKrajeve(TVektor6* r, const TV4 (&R)[6]) {
    const TV4 t0 = __builtin_shufflevector(R[0], R[1], 0, 4, 2, 6);
    const TV4 t1 = __builtin_shufflevector(R[0], R[1], 1, 5, 3, 7);
    const TV4 t2 = __builtin_shufflevector(R[2], R[3], 0, 4, 2, 6);
    const TV4 t3 = __builtin_shufflevector(R[2], R[3], 1, 5, 3, 7);
    Spremi(r[0].data(), __builtin_shufflevector(t0, t2, 0, 1, 4, 5));
    Spremi(r[1].data(), __builtin_shufflevector(t1, t3, 0, 1, 4, 5));
    Spremi(r[2].data(), __builtin_shufflevector(t0, t2, 2, 3, 6, 7));
    Spremi(r[3].data(), __builtin_shufflevector(t1, t3, 2, 3, 6, 7));
    const TV4 u0 = __builtin_shufflevector(R[4], R[5], 0, 4, 2, 6);
    const TV4 u1 = __builtin_shufflevector(R[4], R[5], 1, 5, 3, 7);
    // the halves as they lie in memory (a lane-wise copy made instructions valgrind lacks)
    const auto* p0 = reinterpret_cast<const char*>(&u0);
    const auto* p1 = reinterpret_cast<const char*>(&u1);
    std::memcpy(r[0].data() + 4, p0, 2 * sizeof(double));
    std::memcpy(r[1].data() + 4, p1, 2 * sizeof(double));
    std::memcpy(r[2].data() + 4, p0 + 2 * sizeof(double), 2 * sizeof(double));
    std::memcpy(r[3].data() + 4, p1 + 2 * sizeof(double), 2 * sizeof(double));
}

inline __attribute__((always_inline)) double ZbrojTraka(const double& v) {
    return v;
}
inline __attribute__((always_inline)) double ZbrojTraka(const TV4& v) {
    return v[0] + v[1] + v[2] + v[3];
}

// The non-zero pattern of a 6 × 6 matrix, bit 6·i + j for entry (i, j); kOpci stands for
// a pattern only known at run time.
constexpr std::uint64_t kOpci = ~std::uint64_t{0};

constexpr std::uint64_t Uzorak(std::array<unsigned, 6> redovi) {  // row i: bit j for column j
    std::uint64_t u = 0;
    for (std::size_t i = 0; i < 6; ++i) u |= std::uint64_t{redovi[i]} << (6 * i);
    return u;
}

// The patterns of LokalnaKrutost: without releases, released at J, released at I, at both.
constexpr unsigned kOsno = 0b001001, kKruto = 0b110110;
constexpr std::uint64_t kBezZglobova = Uzorak({kOsno, kKruto, kKruto, kOsno, kKruto, kKruto});
constexpr std::uint64_t kZglobJ = Uzorak({kOsno, 0b010110, 0b010110, kOsno, 0b010110, 0});
constexpr std::uint64_t kZglobI = Uzorak({kOsno, 0b110010, 0, kOsno, 0b110010, 0b110010});
constexpr std::uint64_t kZglobovi = Uzorak({kOsno, 0, 0, kOsno, 0, 0});

// T·u then A·(T·u) for a block of cases held in registers: N values of V per end value.
// Each case gets the operations of the rotation and the sparse product in their order.
// A known pattern (Uzorak) lets the products be laid out at compile time. Returns the sum of
// x − x over the results: 0 when all are finite, else NaN.
template <std::uint64_t Uzorak, typename V, std::size_t N>
inline __attribute__((always_inline)) double SileBloka(
    double cx, double cy, const unsigned char* brRed,
    const std::array<std::array<unsigned char, 6>, 6>& stupac,
    const std::array<std::array<double, 6>, 6>& vrijednost, const double* const* u, TVektor6* r,
    std::size_t k) {
    V lok[6][N];
    for (std::size_t t = 0; t < N; ++t) {
        for (std::size_t kraj = 0; kraj < 6; kraj += 3) {
            V v0, v1, v2;
            Ucitaj(v0, u[kraj] + k + t * kSirina<V>);
            Ucitaj(v1, u[kraj + 1] + k + t * kSirina<V>);
            Ucitaj(v2, u[kraj + 2] + k + t * kSirina<V>);
            V a = 0.0 + cx * v0;
            a += cy * v1;
            V b = 0.0 + -cy * v0;
            b += cx * v1;
            lok[kraj][t] = a;
            lok[kraj + 1][t] = b;
            lok[kraj + 2][t] = 0.0 + 1.0 * v2;
        }
    }
    V provjera{};
    V zbroj[N][6];
#pragma GCC unroll 6
    for (std::size_t i = 0; i < 6; ++i) {
        for (std::size_t t = 0; t < N; ++t) zbroj[t][i] = V{};
        if constexpr (Uzorak == kOpci) {
            for (std::size_t n = 0; n < brRed[i]; ++n) {
                const double a = vrijednost[i][n];
                const V* v = lok[stupac[i][n]];
                for (std::size_t t = 0; t < N; ++t) zbroj[t][i] += a * v[t];
            }
        } else {
            std::size_t n = 0;  // the n-th non-zero of row i is in its n-th column of the pattern
#pragma GCC unroll 6
            for (std::size_t j = 0; j < 6; ++j) {
                if (!((Uzorak >> (6 * i + j)) & 1)) continue;
                const double a = vrijednost[i][n++];
                for (std::size_t t = 0; t < N; ++t) zbroj[t][i] += a * lok[j][t];
            }
        }
        for (std::size_t t = 0; t < N; ++t) provjera += zbroj[t][i] - zbroj[t][i];
    }
    for (std::size_t t = 0; t < N; ++t) SpremiKrajeve(r + k + t * kSirina<V>, zbroj[t]);
    return ZbrojTraka(provjera);
}

template <std::uint64_t Uzorak>
inline __attribute__((always_inline)) bool SileSlucajevaUzorka(
    double cx, double cy, const unsigned char* brRed,
    const std::array<std::array<unsigned char, 6>, 6>& stupac,
    const std::array<std::array<double, 6>, 6>& vrijednost, const double* const* u, TVektor6* r,
    std::size_t m) {
    double provjera = 0.0;
    PoBlokovima(
        m, [&]<typename V, std::size_t N>(std::size_t k) __attribute__((always_inline)) {
            provjera += SileBloka<Uzorak, V, N>(cx, cy, brRed, stupac, vrijednost, u, r, k);
        });
    return provjera == 0.0;
}

// With AVX2 where the processor has it (the same IEEE products and sums, more at a time, so
// the same bits), else SSE2.
inline __attribute__((always_inline)) bool SileSlucajevaTijelo(
    double cx, double cy, std::uint64_t uzorak, const unsigned char* brRed,
    const std::array<std::array<unsigned char, 6>, 6>& stupac,
    const std::array<std::array<double, 6>, 6>& vrijednost, const double* const* u, TVektor6* r,
    std::size_t m) {
    switch (uzorak) {
        case kBezZglobova:
            return SileSlucajevaUzorka<kBezZglobova>(cx, cy, brRed, stupac, vrijednost, u, r, m);
        case kZglobJ:
            return SileSlucajevaUzorka<kZglobJ>(cx, cy, brRed, stupac, vrijednost, u, r, m);
        case kZglobI:
            return SileSlucajevaUzorka<kZglobI>(cx, cy, brRed, stupac, vrijednost, u, r, m);
        case kZglobovi:
            return SileSlucajevaUzorka<kZglobovi>(cx, cy, brRed, stupac, vrijednost, u, r, m);
        default:
            return SileSlucajevaUzorka<kOpci>(cx, cy, brRed, stupac, vrijednost, u, r, m);
    }
}
FIDU_AVX2_ILI_SSE2(bool, SileSlucajeva,
                   (double cx, double cy, std::uint64_t uzorak, const unsigned char* brRed,
                    const std::array<std::array<unsigned char, 6>, 6>& stupac,
                    const std::array<std::array<double, 6>, 6>& vrijednost, const double* const* u,
                    TVektor6* r, std::size_t m),
                   (cx, cy, uzorak, brRed, stupac, vrijednost, u, r, m))

}  // namespace

bool TRijetka6::PutaRotiranoSlucajeva(const TElement& el, const std::array<const double*, 6>& u,
                                      TVektor6* r, std::size_t m) const {
    return SileSlucajeva(el.Cx, el.Cy, uzorak_, n_.data(), stupac_, vrijednost_, u.data(), r, m);
}

TRijetka6::TRijetka6(const TMatrica6& A) {
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j) {
            if (A[i][j] == 0.0) continue;
            uzorak_ |= std::uint64_t{1} << (6 * i + j);
            stupac_[i][n_[i]] = static_cast<unsigned char>(j);
            vrijednost_[i][n_[i]] = A[i][j];
            ++n_[i];
        }
}

TMatrica6 GlobalnaKrutost(const TMatrica6& k, const TMatrica6& T) {
    TMatrica6 kT{};
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j)
            for (std::size_t m = 0; m < 6; ++m) kT[i][j] += k[i][m] * T[m][j];
    TMatrica6 kg{};
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j)
            for (std::size_t m = 0; m < 6; ++m) kg[i][j] += T[m][i] * kT[m][j];
    return kg;
}

std::array<std::size_t, 6> Slobode(const TElement& el) {
    const auto i = static_cast<std::size_t>(el.I);
    const auto j = static_cast<std::size_t>(el.J);
    return {3 * i, 3 * i + 1, 3 * i + 2, 3 * j, 3 * j + 1, 3 * j + 2};
}

}  // namespace fidu::fem
