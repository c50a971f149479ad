// Rotation of element end values between local and global axes, and their freedom numbers.
#include "fem/element_transform.h"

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

// The kernels of many cases at once: with AVX2 where the processor has it (the same IEEE
// products and sums, more at a time, so the same bits), else SSE2.
__attribute__((target_clones("avx2", "default"))) void RotirajBlok(double cx, double cy,
                                                                    const double* __restrict v,
                                                                    double* __restrict r,
                                                                    std::size_t m) {
    const double* v0 = v;
    const double* v1 = v + m;
    const double* v2 = v + 2 * m;
    double* r0 = r;
    double* r1 = r + m;
    double* r2 = r + 2 * m;
    for (std::size_t s = 0; s < m; ++s) {
        double a = 0.0;
        a += cx * v0[s];
        a += cy * v1[s];
        r0[s] = a;
        double b = 0.0;
        b += -cy * v0[s];
        b += cx * v1[s];
        r1[s] = b;
        double c = 0.0;
        c += 1.0 * v2[s];
        r2[s] = c;
    }
}

__attribute__((target_clones("avx2", "default"))) void DodajUmnozak(double* __restrict r,
                                                                     const double* __restrict v,
                                                                     double a, std::size_t m) {
    for (std::size_t s = 0; s < m; ++s) r[s] += a * v[s];
}

}  // namespace

void RotacijaSlucajeva(const TElement& el, const double* v, double* r, std::size_t m) {
    RotirajBlok(el.Cx, el.Cy, v, r, m);
    RotirajBlok(el.Cx, el.Cy, v + 3 * m, r + 3 * m, m);
}

void TRijetka6::PutaSlucajeva(const double* v, double* r, std::size_t m) const {
    for (std::size_t i = 0; i < 6; ++i) {
        double* ri = r + i * m;
        for (std::size_t s = 0; s < m; ++s) ri[s] = 0.0;
        for (std::size_t t = 0; t < n_[i]; ++t)
            DodajUmnozak(ri, v + stupac_[i][t] * m, vrijednost_[i][t], m);
    }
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
