// Rotation of element end values between local and global axes, and their freedom numbers.
#include "fem/element_transform.h"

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

TVektor6 RotacijaTransponirano(const TElement& el, const TVektor6& v) {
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

namespace {

// Value i of the ends of the cases of v, one case after another.
inline __attribute__((always_inline)) void SpremiKrajeve(TVektor6* r, std::size_t i,
                                                         const double& v) {
    r[0][i] = v;
}
inline __attribute__((always_inline)) void SpremiKrajeve(TVektor6* r, std::size_t i,
                                                         const TV4& v) {
    for (std::size_t l = 0; l < 4; ++l) r[l][i] = v[l];
}

inline __attribute__((always_inline)) double ZbrojTraka(const double& v) { return v; }
inline __attribute__((always_inline)) double ZbrojTraka(const TV4& v) {
    return v[0] + v[1] + v[2] + v[3];
}

// T·u then A·(T·u) for a block of cases held in registers: N values of V per end value.
// Each case gets the operations of the rotation and the sparse product in their order.
// Returns the sum of x − x over the results: 0 when all are finite, else NaN.
template <typename V, std::size_t N>
inline __attribute__((always_inline)) double SileBloka(
    double cx, double cy, const unsigned char* brRed,
    const std::array<std::array<unsigned char, 6>, 6>& stupac,
    const std::array<std::array<double, 6>, 6>& vrijednost, const double* const* u,
    TVektor6* r, std::size_t k) {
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
    // unrolled, so that each end value is stored at a fixed offset
#pragma GCC unroll 6
    for (std::size_t i = 0; i < 6; ++i) {
        V zbroj[N];
        for (std::size_t t = 0; t < N; ++t) zbroj[t] = V{};
        for (std::size_t n = 0; n < brRed[i]; ++n) {
            const double a = vrijednost[i][n];
            const V* v = lok[stupac[i][n]];
            for (std::size_t t = 0; t < N; ++t) zbroj[t] += a * v[t];
        }
        for (std::size_t t = 0; t < N; ++t) {
            provjera += zbroj[t] - zbroj[t];
            SpremiKrajeve(r + k + t * kSirina<V>, i, zbroj[t]);
        }
    }
    return ZbrojTraka(provjera);
}

// With AVX2 where the processor has it (the same IEEE products and sums, more at a time, so
// the same bits), else SSE2.
__attribute__((target_clones("avx2", "default"))) bool SileSlucajeva(
    double cx, double cy, const unsigned char* brRed,
    const std::array<std::array<unsigned char, 6>, 6>& stupac,
    const std::array<std::array<double, 6>, 6>& vrijednost, const double* const* u,
    TVektor6* r, std::size_t m) {
    double provjera = 0.0;
    PoBlokovima(m, [&]<typename V, std::size_t N>(std::size_t k) __attribute__((always_inline)) {
        provjera += SileBloka<V, N>(cx, cy, brRed, stupac, vrijednost, u, r, k);
    });
    return provjera == 0.0;
}

}  // namespace

bool TRijetka6::PutaRotiranoSlucajeva(const TElement& el, const std::array<const double*, 6>& u,
                                      TVektor6* r, std::size_t m) const {
    return SileSlucajeva(el.Cx, el.Cy, n_.data(), stupac_, vrijednost_, u.data(), r, m);
}

TRijetka6::TRijetka6(const TMatrica6& A) {
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t j = 0; j < 6; ++j) {
            if (A[i][j] == 0.0) continue;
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
