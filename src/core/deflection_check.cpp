// Serviceability check of a member line: deflections of spans and overhangs against limits.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "core/governing.h"
#include "core/load_case_tables.h"
#include "core/member_checks.h"

namespace fidu::core {

namespace {

constexpr double kMinSegment = 0.05;  // m; shorter segments are not checked

struct TPomak {
    double ux = 0, uy = 0, rot = 0;  // m, m, rad
};

// The chain's displacements under one entry, instantaneous and final, by chain position.
struct TPomaciUnosa {
    std::vector<TPomak> Inst, Fin;
};

// Every entry's displacements at every chain node, each node combined once per factor vector
// rather than once per segment that reaches it. The factor vectors go side by side: the
// instantaneous one of each entry, then its final one.
std::vector<TPomaciUnosa> PomaciUnosa(const fem::TFModel& model, const TIntArr& chain,
                                      const TModelKombGSUArr& entries) {
    std::vector<std::span<const double>> vektori;
    for (const TModelKombGSU& en : entries) {
        vektori.emplace_back(en.FaktInst);
        vektori.emplace_back(en.FaktFin);
    }
    const TFaktoriUnosa f(model, vektori, TFaktoriUnosa::kSviSlucajevi);
    const TCvorneVrijednosti slucajevi(model, TCvornaVelicina::Pomak, SlobodeCvorova(chain));
    const std::vector<TPomak> prazno(chain.size());
    std::vector<TPomaciUnosa> u(entries.size(), {prazno, prazno});
    std::array<TDblArr, 3> pomak;
    for (std::size_t k = 0; k < chain.size(); ++k) {
        slucajevi.Komb3(f, 3 * k, pomak);
        const auto& [ux, uy, rot] = pomak;
        for (std::size_t j = 0; j < entries.size(); ++j) {
            u[j].Inst[k] = {ux[2 * j], uy[2 * j], rot[2 * j]};
            u[j].Fin[k] = {ux[2 * j + 1], uy[2 * j + 1], rot[2 * j + 1]};
        }
    }
    return u;
}

// One segment of the chain, positions a..b; support < 0 for a span, else the overhang's support.
struct TSegment {
    int a = 0, b = 0;
    int support = -1;
};

// A segment as its deflections see it, the same under every entry: the chord's unit normal,
// the position the reference line starts from and, per node a..b, its share r of the chord
// (span) or its offsets from the support (overhang).
struct TOblikSegmenta {
    double nx = 0, ny = 0;
    int ref = 0;
    struct TTocka {
        double r = 0, dX = 0, dY = 0;
    };
    std::vector<TTocka> Tocke;
};

TOblikSegmenta OblikSegmenta(const fem::TFModel& model, const TIntArr& chain, const TSegment& s,
                             double l) {
    const fem::TCvor& A = model.Cvorovi[chain[s.a]];
    const fem::TCvor& B = model.Cvorovi[chain[s.b]];
    TOblikSegmenta o;
    o.nx = -(B.Y - A.Y) / l;
    o.ny = (B.X - A.X) / l;
    o.ref = s.support >= 0 ? s.support : s.a;
    const fem::TCvor& S = model.Cvorovi[chain[o.ref]];
    for (int k = s.a; k <= s.b; ++k) {
        const fem::TCvor& P = model.Cvorovi[chain[k]];
        const double r = ((P.X - A.X) * (B.X - A.X) + (P.Y - A.Y) * (B.Y - A.Y)) / (l * l);
        o.Tocke.push_back({r, P.X - S.X, P.Y - S.Y});
    }
    return o;
}

// Largest deflection perpendicular to the chord over the segment's nodes, u being the chain's
// displacements under one factor vector.
double NajveciProgib(const TOblikSegmenta& o, const TSegment& s, const std::vector<TPomak>& u) {
    const bool konzola = s.support >= 0;
    const TPomak& ua = u[o.ref];
    const TPomak ub = konzola ? TPomak{} : u[s.b];
    double wMax = 0;
    for (int k = s.a; k <= s.b; ++k) {
        const TOblikSegmenta::TTocka& t = o.Tocke[k - s.a];
        const TPomak& uk = u[k];
        double rx, ry;
        if (konzola) {
            // rigid rotation about the support: the tangent there
            rx = ua.ux - ua.rot * t.dY;
            ry = ua.uy + ua.rot * t.dX;
        } else {
            // straight line through the displaced supports
            rx = (1 - t.r) * ua.ux + t.r * ub.ux;
            ry = (1 - t.r) * ua.uy + t.r * ub.uy;
        }
        const double w = std::abs((uk.ux - rx) * o.nx + (uk.uy - ry) * o.ny);
        if (w > wMax) wMax = w;
    }
    return wMax;
}

void OcijeniSegment(const fem::TFModel& model, const TIntArr& chain, const TSegment& s,
                    const TModelKombGSUArr& entries, const std::vector<TPomaciUnosa>& pomaci,
                    TProgibRez& r) {
    const fem::TCvor& A = model.Cvorovi[chain[s.a]];
    const fem::TCvor& B = model.Cvorovi[chain[s.b]];
    const double l = std::hypot(B.X - A.X, B.Y - A.Y);
    if (!(l >= kMinSegment)) return;

    const TOblikSegmenta o = OblikSegmenta(model, chain, s, l);
    double wInst = 0, wFin = 0;
    const TModelKombGSU* eInst = &entries.front();
    const TModelKombGSU* eFin = &entries.front();
    for (std::size_t j = 0; j < entries.size(); ++j) {
        const TModelKombGSU& en = entries[j];
        const double wi = NajveciProgib(o, s, pomaci[j].Inst);
        if (Premasuje(wi, wInst)) {
            wInst = wi;
            eInst = &en;
        }
        const double wf = NajveciProgib(o, s, pomaci[j].Fin);
        if (Premasuje(wf, wFin)) {
            wFin = wf;
            eFin = &en;
        }
    }

    const bool konzola = s.support >= 0;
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

    // leading overhang, spans, trailing overhang
    const std::vector<TPomaciUnosa> u = PomaciUnosa(model, chain, entries);
    const int last = static_cast<int>(chain.size()) - 1;
    if (s.front() > 0) OcijeniSegment(model, chain, {0, s.front(), s.front()}, entries, u, r);
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        OcijeniSegment(model, chain, {s[i], s[i + 1], -1}, entries, u, r);
    if (s.back() < last) OcijeniSegment(model, chain, {s.back(), last, s.back()}, entries, u, r);
    return r;
}

bool MozeSeIspisati(const TProgibRez& r, const TKombinacije& k) {
    const auto ima = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < k.GSU.size(); };
    return r.Valid && ima(r.KombInst) && ima(r.KombFin);
}

}  // namespace fidu::core
