// Serviceability check of a member line: deflections of spans and overhangs against limits.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "core/governing.h"
#include "core/load_case_tables.h"
#include "core/member_checks.h"
#include "fem/avx2.h"

namespace fidu::core {

namespace {

constexpr double kMinSegment = 0.05;  // m; shorter segments are not checked

// Nodes taken at a time: the load cases' values at them make a small table.
constexpr std::size_t kBlok = 16;

// Four doubles worked on together (in one AVX register, or two SSE2 ones), each lane with the
// same IEEE operations as alone; read from any double in memory, as the AVX intrinsics' own
// unaligned type is.
typedef double TCetiri __attribute__((vector_size(32), aligned(8), may_alias));
typedef std::int64_t TCetiriCijela __attribute__((vector_size(32), aligned(8), may_alias));

// Four doubles from any address of a double. Clang does not lower the alignment of a vector
// type, so there they are copied (as one unaligned move all the same).
#if defined(__clang__)
// Always inlined, so no call passes the vector: the warning about its ABI does not apply.
#pragma clang diagnostic ignored "-Wpsabi"
inline __attribute__((always_inline)) TCetiri Cetiri(const double* p) {
    TCetiri v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
#else
const TCetiri& Cetiri(const double* p) {
    return *reinterpret_cast<const TCetiri*>(p);
}
#endif

// One segment of the chain, positions a..b; support < 0 for a span, else the overhang's support.
struct TSegment {
    int a = 0, b = 0;
    int support = -1;
};

// Up to kBlok nodes of a segment in groups of four, the same under every factor vector. The
// first two are the segment's ends, the reference node (the span's first node, the overhang's
// support) and the other one, so that each factor vector's reference line comes from the sums
// at the nodes themselves; the rest are some of the nodes between them. A last group that is
// not full repeats the block's last node: a node counted twice leaves the largest deflection
// as it is. Per node, its place on the segment as the two coefficients of its reference line
// (1 − r and r of the chord for a span, the offsets dY and dX from the support for an
// overhang), and the load cases' values at the nodes, case after case: their ux, their uy and,
// for an overhang, their rotations.
struct TBlok {
    std::size_t BrGrupa = 0;
    const double* Slucajevi = nullptr;
    std::array<double, kBlok> P{}, Q{};
};

// Each factor vector's largest deflection perpendicular to the chord (unit normal nx, ny) over
// a block of G groups, into wMax. Per node the same operations as one node at a time; the
// largest of the non-NaN values does not depend on the order the nodes come in. A vector's
// factors are taken once for the whole block, its sums kept in registers.
template <std::size_t G, bool Konzola>
inline __attribute__((always_inline)) void NajveciProgibiGrupa(const TNenultiFaktori& f,
                                                               const TBlok& blok, double nx,
                                                               double ny, double* wMax) {
    constexpr std::size_t red = (Konzola ? 12 : 8) * G, uy0 = 4 * G, rot0 = 8 * G;
    const TCetiriCijela bezPredznaka = TCetiriCijela{} + 0x7fffffffffffffff;
    TCetiri P[G], Q[G];
#pragma GCC unroll 4
    for (std::size_t g = 0; g < G; ++g) {
        P[g] = Cetiri(blok.P.data() + 4 * g);
        Q[g] = Cetiri(blok.Q.data() + 4 * g);
    }
    for (std::size_t v = 0; v < f.BrUnosa(); ++v) {
        TCetiri ux[G] = {}, uy[G] = {}, rot = {};
        for (const auto& [s, fs] : f.Unos(v)) {
            const double* x = blok.Slucajevi + s * red;
#pragma GCC unroll 4
            for (std::size_t g = 0; g < G; ++g) {
                ux[g] += fs * Cetiri(x + 4 * g);
                uy[g] += fs * Cetiri(x + uy0 + 4 * g);
            }
            if constexpr (Konzola) rot += fs * Cetiri(x + rot0);
        }
        // the reference node is the first, the other end the second
        const double ax = ux[0][0], ay = uy[0][0], bx = ux[0][1], by = uy[0][1], ar = rot[0];
        TCetiri m = {wMax[v], wMax[v], wMax[v], wMax[v]};
#pragma GCC unroll 4
        for (std::size_t g = 0; g < G; ++g) {
            TCetiri rx, ry;
            if constexpr (Konzola) {
                // rigid rotation about the support: the tangent there
                rx = ax - ar * P[g];
                ry = ay + ar * Q[g];
            } else {
                // straight line through the displaced supports
                rx = P[g] * ax + Q[g] * bx;
                ry = P[g] * ay + Q[g] * by;
            }
            const TCetiri d = (ux[g] - rx) * nx + (uy[g] - ry) * ny;
            const TCetiri w =
                reinterpret_cast<TCetiri>(reinterpret_cast<TCetiriCijela>(d) & bezPredznaka);
            m = w > m ? w : m;
        }
        double najveci = m[0];
        for (int c = 1; c < 4; ++c) najveci = m[c] > najveci ? m[c] : najveci;
        wMax[v] = najveci;
    }
}

template <bool Konzola>
inline __attribute__((always_inline)) void NajveciProgibiVrste(const TNenultiFaktori& f,
                                                               const TBlok& blok, double nx,
                                                               double ny, double* wMax) {
    switch (blok.BrGrupa) {
        case 1:
            return NajveciProgibiGrupa<1, Konzola>(f, blok, nx, ny, wMax);
        case 2:
            return NajveciProgibiGrupa<2, Konzola>(f, blok, nx, ny, wMax);
        case 3:
            return NajveciProgibiGrupa<3, Konzola>(f, blok, nx, ny, wMax);
        default:
            return NajveciProgibiGrupa<kBlok / 4, Konzola>(f, blok, nx, ny, wMax);
    }
}

inline __attribute__((always_inline)) void NajveciProgibiBlokaTijelo(const TNenultiFaktori& f,
                                                                     const TBlok& blok,
                                                                     bool konzola, double nx,
                                                                     double ny, double* wMax) {
    if (konzola)
        NajveciProgibiVrste<true>(f, blok, nx, ny, wMax);
    else
        NajveciProgibiVrste<false>(f, blok, nx, ny, wMax);
}
FIDU_AVX2_ILI_SSE2(void, NajveciProgibiBloka,
                   (const TNenultiFaktori& f, const TBlok& blok, bool konzola, double nx, double ny,
                    double* wMax),
                   (f, blok, konzola, nx, ny, wMax))

// Working space of the segments, kept from one segment to the next: the load cases' values
// at a block's nodes (each case's row written before it is read), the nodes, each factor
// vector's largest deflection.
struct TRadno {
    TRadno(std::size_t brSlucajeva, std::size_t brVektora)
        : Slucajevi(std::make_unique_for_overwrite<double[]>(brSlucajeva * 3 * kBlok)),
          BrSlucajeva(brSlucajeva),
          WMax(brVektora) {}
    std::unique_ptr<double[]> Slucajevi;
    std::size_t BrSlucajeva;
    std::vector<int> Cvorovi;
    std::vector<double> WMax;
};

void OcijeniSegment(const fem::TFModel& model, const TIntArr& chain, const TSegment& s,
                    const TModelKombGSUArr& entries, const TNenultiFaktori& f, TRadno& rad,
                    TProgibRez& r) {
    const fem::TCvor& A = model.Cvorovi[chain[s.a]];
    const fem::TCvor& B = model.Cvorovi[chain[s.b]];
    const double l = std::hypot(B.X - A.X, B.Y - A.Y);
    if (!(l >= kMinSegment)) return;

    const bool konzola = s.support >= 0;
    const double nx = -(B.Y - A.Y) / l;
    const double ny = (B.X - A.X) / l;
    const int ref = konzola ? s.support : s.a;
    const int drugi = ref == s.a ? s.b : s.a;
    const fem::TCvor& S = model.Cvorovi[chain[ref]];
    const std::size_t brD = konzola ? 3 : 2;

    std::fill(rad.WMax.begin(), rad.WMax.end(), 0.0);
    TBlok blok;
    blok.Slucajevi = rad.Slucajevi.get();
    // the nodes between the ends, kBlok − 2 at a time (none when the ends are neighbours)
    for (int od = s.a + 1; od == s.a + 1 || od < s.b; od += static_cast<int>(kBlok) - 2) {
        const int doK = std::min(od + static_cast<int>(kBlok) - 2, s.b);
        rad.Cvorovi.clear();
        for (const int k : {ref, drugi}) rad.Cvorovi.push_back(k);
        for (int k = od; k < doK; ++k) rad.Cvorovi.push_back(k);
        blok.BrGrupa = (rad.Cvorovi.size() + 3) / 4;
        rad.Cvorovi.resize(4 * blok.BrGrupa, rad.Cvorovi.back());
        for (std::size_t i = 0; i < rad.Cvorovi.size(); ++i) {
            int& c = rad.Cvorovi[i];
            const fem::TCvor& P = model.Cvorovi[chain[c]];
            if (konzola) {
                blok.P[i] = P.Y - S.Y;
                blok.Q[i] = P.X - S.X;
            } else {
                const double rk = ((P.X - A.X) * (B.X - A.X) + (P.Y - A.Y) * (B.Y - A.Y)) / (l * l);
                blok.P[i] = 1 - rk;
                blok.Q[i] = rk;
            }
            c = chain[c];  // from the chain position to the model's node
        }
        const std::size_t red = brD * rad.Cvorovi.size();
        VrijednostiCvorova(model, TCvornaVelicina::Pomak, rad.Cvorovi, brD, red,
                           {rad.Slucajevi.get(), rad.BrSlucajeva * red});
        NajveciProgibiBloka(f, blok, konzola, nx, ny, rad.WMax.data());
    }

    // the instantaneous vector of entry j is 2j, its final one 2j + 1
    double wInst = 0, wFin = 0;
    const TModelKombGSU* eInst = &entries.front();
    const TModelKombGSU* eFin = &entries.front();
    for (std::size_t j = 0; j < entries.size(); ++j) {
        const TModelKombGSU& en = entries[j];
        const double wi = rad.WMax[2 * j];
        if (Premasuje(wi, wInst)) {
            wInst = wi;
            eInst = &en;
        }
        const double wf = rad.WMax[2 * j + 1];
        if (Premasuje(wf, wFin)) {
            wFin = wf;
            eFin = &en;
        }
    }

    const double limInst = konzola ? 2 * l / 300 : l / 300;
    const double limFin = konzola ? 2 * l / 250 : l / 250;
    const double eta = std::max(wInst / limInst, wFin / limFin);
    if (Premasuje(eta, r.Eta)) {
        r.Valid = true;
        r.Eta = eta;
        r.LSeg = l;
        r.WInst = wInst;
        r.WFin = wFin;
        r.WLimInst = limInst;
        r.WLimFin = limFin;
        r.KombInst = eInst->Komb;
        r.VariantInst = eInst->Variant;
        r.KombFin = eFin->Komb;
        r.VariantFin = eFin->Variant;
        r.Cantilever = konzola;
    }
}

}  // namespace

TProgibRez ScanDeflection(const fem::TFModel& model, const TIntArr& chain,
                          const std::vector<bool>& supported, const TModelKombGSUArr& entries) {
    TProgibRez r;
    r.Valid = false;
    r.Eta = -1;
    // Without combinations nothing can be evaluated; a chain node outside the model neither.
    if (entries.empty()) return r;
    for (const int n : chain)
        if (n < 0 || static_cast<std::size_t>(n) >= model.Cvorovi.size()) return r;

    TIntArr s;
    for (std::size_t k = 0; k < chain.size() && k < supported.size(); ++k)
        if (supported[k]) s.push_back(static_cast<int>(k));
    if (s.empty()) return r;

    // Each entry's instantaneous and final factor vectors side by side: 2j and 2j + 1. An
    // entry weighs a few load cases, so each vector keeps only its factors that are not 0.
    std::vector<std::span<const double>> vektori;
    vektori.reserve(2 * entries.size());
    for (const TModelKombGSU& en : entries) {
        vektori.emplace_back(en.FaktInst);
        vektori.emplace_back(en.FaktFin);
    }
    const TNenultiFaktori f(model, vektori, TFaktoriUnosa::kSviSlucajevi);
    TRadno rad(f.BrSlucajeva(), f.BrUnosa());

    // leading overhang, spans, trailing overhang
    const int last = static_cast<int>(chain.size()) - 1;
    if (s.front() > 0) OcijeniSegment(model, chain, {0, s.front(), s.front()}, entries, f, rad, r);
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        OcijeniSegment(model, chain, {s[i], s[i + 1], -1}, entries, f, rad, r);
    if (s.back() < last)
        OcijeniSegment(model, chain, {s.back(), last, s.back()}, entries, f, rad, r);
    return r;
}

bool MozeSeIspisati(const TProgibRez& r, const TKombinacije& k) {
    const auto ima = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < k.GSU.size(); };
    return r.Valid && ima(r.KombInst) && ima(r.KombFin);
}

}  // namespace fidu::core
