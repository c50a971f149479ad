// Serviceability check of a member line: deflections of spans and overhangs against limits.
#include <algorithm>
#include <cmath>

#include "core/member_checks.h"

namespace fidu::core {

namespace {

constexpr double kMinSegment = 0.05;  // m; shorter segments are not checked

struct TPomak {
    double ux = 0, uy = 0, rot = 0;  // m, m, rad
};

TPomak Pomak(const fem::TFModel& model, const TDblArr& f, int cvor) {
    const int zadnji = static_cast<int>(f.size()) - 1;
    return {model.KombPomak(f, zadnji, cvor, 0), model.KombPomak(f, zadnji, cvor, 1),
            model.KombPomak(f, zadnji, cvor, 2)};
}

// One segment of the chain, positions a..b; support < 0 for a span, else the overhang's support.
struct TSegment {
    int a = 0, b = 0;
    int support = -1;
};

// Largest deflection perpendicular to the chord over the segment's nodes for one factor vector.
double NajveciProgib(const fem::TFModel& model, const TIntArr& chain, const TSegment& s, double l,
                     const TDblArr& f) {
    const fem::TCvor& A = model.Cvorovi[chain[s.a]];
    const fem::TCvor& B = model.Cvorovi[chain[s.b]];
    const double nx = -(B.Y - A.Y) / l, ny = (B.X - A.X) / l;
    const bool konzola = s.support >= 0;
    const int ref = konzola ? chain[s.support] : chain[s.a];
    const fem::TCvor& S = model.Cvorovi[ref];
    const TPomak ua = Pomak(model, f, ref);
    const TPomak ub = konzola ? TPomak{} : Pomak(model, f, chain[s.b]);

    double wMax = 0;
    for (int k = s.a; k <= s.b; ++k) {
        const fem::TCvor& P = model.Cvorovi[chain[k]];
        const TPomak uk = Pomak(model, f, chain[k]);
        double rx, ry;
        if (konzola) {
            // rigid rotation about the support: the tangent there
            rx = ua.ux - ua.rot * (P.Y - S.Y);
            ry = ua.uy + ua.rot * (P.X - S.X);
        } else {
            // straight line through the displaced supports
            const double r = ((P.X - A.X) * (B.X - A.X) + (P.Y - A.Y) * (B.Y - A.Y)) / (l * l);
            rx = (1 - r) * ua.ux + r * ub.ux;
            ry = (1 - r) * ua.uy + r * ub.uy;
        }
        const double w = std::abs((uk.ux - rx) * nx + (uk.uy - ry) * ny);
        if (w > wMax) wMax = w;
    }
    return wMax;
}

void OcijeniSegment(const fem::TFModel& model, const TIntArr& chain, const TSegment& s,
                    const TModelKombGSUArr& entries, TProgibRez& r) {
    const fem::TCvor& A = model.Cvorovi[chain[s.a]];
    const fem::TCvor& B = model.Cvorovi[chain[s.b]];
    const double l = std::hypot(B.X - A.X, B.Y - A.Y);
    if (!(l >= kMinSegment)) return;

    double wInst = 0, wFin = 0;
    const TModelKombGSU* eInst = &entries.front();
    const TModelKombGSU* eFin = &entries.front();
    for (const TModelKombGSU& en : entries) {
        const double wi = NajveciProgib(model, chain, s, l, en.FaktInst);
        if (wi > wInst) {
            wInst = wi;
            eInst = &en;
        }
        const double wf = NajveciProgib(model, chain, s, l, en.FaktFin);
        if (wf > wFin) {
            wFin = wf;
            eFin = &en;
        }
    }

    const bool konzola = s.support >= 0;
    const double limInst = konzola ? 2 * l / 300 : l / 300;
    const double limFin = konzola ? 2 * l / 250 : l / 250;
    const double eta = std::max(wInst / limInst, wFin / limFin);
    if (eta > r.Eta) {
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
    const int last = static_cast<int>(chain.size()) - 1;
    if (s.front() > 0) OcijeniSegment(model, chain, {0, s.front(), s.front()}, entries, r);
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        OcijeniSegment(model, chain, {s[i], s[i + 1], -1}, entries, r);
    if (s.back() < last) OcijeniSegment(model, chain, {s.back(), last, s.back()}, entries, r);
    return r;
}

bool MozeSeIspisati(const TProgibRez& r, const TKombinacije& k) {
    const auto ima = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < k.GSU.size(); };
    return r.Valid && ima(r.KombInst) && ima(r.KombFin);
}

}  // namespace fidu::core
