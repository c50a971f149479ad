// Serviceability check of a member line: deflections of spans and overhangs against limits.
#include <algorithm>
#include <cmath>

#include "core/calculation.h"
#include "core/member_checks.h"
#include "report/number_format.h"

namespace fidu::core {

using report::FmtNum;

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

    // 1. supported chain positions
    TIntArr s;
    for (std::size_t k = 0; k < chain.size() && k < supported.size(); ++k)
        if (supported[k]) s.push_back(static_cast<int>(k));
    if (s.empty()) return r;

    // 2. leading overhang, spans, trailing overhang
    const int last = static_cast<int>(chain.size()) - 1;
    if (s.front() > 0) OcijeniSegment(model, chain, {0, s.front(), s.front()}, entries, r);
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        OcijeniSegment(model, chain, {s[i], s[i + 1], -1}, entries, r);
    if (s.back() < last) OcijeniSegment(model, chain, {s.back(), last, s.back()}, entries, r);
    return r;
}

void ReportDeflection(TFiduProracun& c, const TProgibRez& r, const std::string& name,
                      const std::string& note) {
    const auto ima = [&](int k) {
        return k >= 0 && static_cast<std::size_t>(k) < c.KombGSU.size();
    };
    if (!r.Valid || !ima(r.KombInst) || !ima(r.KombFin)) return;
    report::TIzvjestaj& rep = c.Izvjestaj;
    const bool k = r.Cantilever;

    rep.AddParagraph(
        std::string("Mjerodavno ") + (k ? "konzola (prepust)" : "polje") +
        " duljine l = " + Fmt2(r.LSeg) +
        " m. Progibi su određeni linijskim modelom (E_{0,mean} = " + FmtNum(0, c.Materijal.E0mean) +
        (k ? " N/mm^{2}), okomito na os elementa; za konzolu je to vlastiti progib "
             "u odnosu na tangentu u osloncu."
           : " N/mm^{2}), okomito na os elementa, relativno u odnosu na spojnicu "
             "oslonaca."));
    rep.AddFormula("w_{inst} = w_{inst,G} + w_{inst,Q1} + {Sigma}{psi}_{0,i}{cdot}w_{inst,Qi}");
    rep.AddFormula(
        "w_{fin} = w_{inst,G}{cdot}(1 + k_{def}) + w_{inst,Q1}{cdot}(1 + {psi}_{2,1}{cdot}k_{def}) "
        "+ {Sigma}w_{inst,Qi}{cdot}({psi}_{0,i} + {psi}_{2,i}{cdot}k_{def})");
    rep.AddFormula("k_{def} = " + Fmt2(c.Kdef) + ";  {psi}_{0,S} = " + Fmt2(c.Psi0S) +
                   ";  {psi}_{2,S} = " + Fmt2(c.Psi2S) +
                   ";  {psi}_{0,W} = 0,60;  {psi}_{2,W} = 0,00");

    const TKombGSU& ki = c.KombGSU[r.KombInst];
    std::string s = "Trenutni progib - mjerodavna kombinacija " + ki.Oznaka + " = " + ki.Opis;
    if (!note.empty()) s += " (" + note + ")";
    rep.AddParagraph(s + ":");
    const double etaInst = r.WInst / r.WLimInst;
    rep.AddCheck("w_{inst} = " + FmtNum(1, r.WInst * 1000) + " mm " + CmpSign(etaInst) +
                     (k ? " w_{lim} = 2{cdot}l/300 = " : " w_{lim} = l/300 = ") +
                     FmtNum(1, r.WLimInst * 1000) + " mm - " + Verdict(etaInst),
                 r.WInst <= r.WLimInst);

    rep.AddParagraph("Konačni progib - mjerodavna kombinacija " + c.KombGSU[r.KombFin].Oznaka +
                     ":");
    const double etaFin = r.WFin / r.WLimFin;
    rep.AddCheck("w_{net,fin} = " + FmtNum(1, r.WFin * 1000) + " mm " + CmpSign(etaFin) +
                     (k ? " w_{lim} = 2{cdot}l/250 = " : " w_{lim} = l/250 = ") +
                     FmtNum(1, r.WLimFin * 1000) + " mm - " + Verdict(etaFin),
                 r.WFin <= r.WLimFin);
    c.AddDokaz(name, "progib (GSU)", r.Eta);
}

}  // namespace fidu::core
