// Ultimate-limit-state check of a timber member: bending with axial force, buckling, shear.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/calculation.h"
#include "core/member_checks.h"
#include "report/number_format.h"

namespace fidu::core {

using report::FmtNum;

namespace {

constexpr double kKcr = 0.67;  // crack factor for shear

// Section and buckling values that the scan and the report share.
struct TPresjekClana {
    int n = 1;
    double A = 0, W = 0, I = 0;  // m², m³, m⁴
    double d = 0, i = 0;         // buckling depth and radius of gyration, m
};

TPresjekClana PresjekClana(double b, double h, int pieces, bool weakAxis) {
    TPresjekClana p;
    p.n = pieces > 1 ? pieces : 1;
    p.A = p.n * b * h;
    p.W = p.n * b * h * h / 6.0;
    p.I = p.n * b * h * h * h / 12.0;
    p.d = weakAxis ? std::min(p.n * b, h) : h;
    p.i = p.d / std::sqrt(12.0);
    return p;
}

// Design strengths for one load-duration class (N/mm²).
struct TCvrstoce {
    double kmod = 0, kh = 1, kht = 1;
    double fmd = 0, fc0d = 0, ft0d = 0, fvd = 0;
};

TCvrstoce Cvrstoce(const standards::TMaterijal& m, int sc, int trajanje, double b, double h) {
    TCvrstoce f;
    f.kmod = standards::KmodZa(sc, trajanje);
    f.kh = standards::KhZa(m, h);
    f.kht = standards::KhZa(m, std::max(b, h));  // tension: the larger dimension of one piece
    f.fmd = f.kmod * f.kh * m.Fmk / m.GamaM;
    f.fc0d = f.kmod * m.Fc0k / m.GamaM;
    f.ft0d = f.kmod * f.kht * m.Ft0k / m.GamaM;
    f.fvd = f.kmod * m.Fvk / m.GamaM;
    return f;
}

bool ImaKombinaciju(const TFiduProracun& c, int k) {
    return k >= 0 && static_cast<std::size_t>(k) < c.KombGSN.size();
}

double Tau(double v, double A) {
    return 1.5 * std::abs(v) / (kKcr * A) / 1000.0;
}

}  // namespace

TClanRez ScanStrength(const TFiduProracun& c, const fem::TFModel& model,
                      const TModelKombArr& entries, int kind, const TPresjek& section, int pieces,
                      double lef, bool weakAxis, const std::string& name) {
    // 1. the empty result
    TClanRez r;
    r.Name = name;
    r.B = section.b;
    r.H = section.h;
    r.Pieces = pieces;
    r.Lef = lef;
    r.WeakAxis = weakAxis;
    r.Eta = r.EtaV = -1;

    // 2. cross-section; a section without area cannot be verified
    const TPresjekClana p = PresjekClana(section.b, section.h, pieces, weakAxis);
    if (!(p.A > 0)) return r;

    // 3. buckling
    const standards::TMaterijal& m = c.Materijal;
    r.Lambda = lef > 0 ? lef / p.i : 0.0;
    r.LambdaRel = r.Lambda / std::numbers::pi * std::sqrt(m.Fc0k / m.E005);
    if (r.LambdaRel <= 0.3) {
        r.K = 0;
        r.Kc = 1;
    } else {
        const double betaC = m.Lijepljeno ? 0.1 : 0.2;
        r.K = 0.5 * (1 + betaC * (r.LambdaRel - 0.3) + r.LambdaRel * r.LambdaRel);
        r.Kc = 1 / (r.K + std::sqrt(r.K * r.K - r.LambdaRel * r.LambdaRel));
    }

    // 4-5. every point of every element of the kind under every combination; the size factors
    // and design strengths come with the entry's load-duration class (Cvrstoce)
    const int brElem = static_cast<int>(model.Elementi.size());
    for (const fem::TFMember& clan : model.Clanovi) {
        if (clan.Vrsta != kind) continue;
        for (int e = clan.PrviElement; e < clan.PrviElement + clan.BrElemenata; ++e) {
            if (e < 0 || e >= brElem) continue;
            for (const double t : {0.0, 0.5, 1.0}) {
                for (const TModelKomb& en : entries) {
                    if (!ImaKombinaciju(c, en.Komb)) continue;
                    const TCvrstoce f =
                        Cvrstoce(m, c.Ulaz.SC, c.KombGSN[en.Komb].Trajanje, section.b, section.h);
                    const fem::TUnutarnjeSile s =
                        model.KombSileUTocki(en.Fakt, static_cast<int>(en.Fakt.size()) - 1, e, t);
                    const double sigmaM = std::abs(s.M) / p.W / 1000.0;
                    const double sigma0 = std::abs(s.N) / p.A / 1000.0;
                    double eta;
                    if (s.N >= 0)
                        eta = sigma0 / f.ft0d + sigmaM / f.fmd;
                    else if (r.LambdaRel <= 0.3)
                        eta = (sigma0 / f.fc0d) * (sigma0 / f.fc0d) + sigmaM / f.fmd;
                    else
                        eta = sigma0 / (r.Kc * f.fc0d) + sigmaM / f.fmd;
                    const double etaV = Tau(s.V, p.A) / f.fvd;

                    // strict: on equal utilisations the first point met stays governing
                    if (eta > r.Eta) {
                        r.Eta = eta;
                        r.Komb = en.Komb;
                        r.Variant = en.Variant;
                        r.N = s.N;
                        r.V = s.V;
                        r.M = s.M;
                        r.Elem = e;
                        r.Pos = t;
                        r.Valid = true;
                    }
                    if (etaV > r.EtaV) {
                        r.EtaV = etaV;
                        r.KombV = en.Komb;
                        r.VariantV = en.Variant;
                        r.VShear = s.V;
                    }
                }
            }
        }
    }
    return r;
}

namespace {

// Distance (m) from the first node of the member owning element e to the point t on e.
double UdaljenostOdPocetka(const fem::TFModel& model, int e, double t, std::string& naziv) {
    if (e < 0 || static_cast<std::size_t>(e) >= model.Elementi.size()) return 0;
    const fem::TElement& el = model.Elementi[e];
    double x = t * el.Le;
    const auto imaCvor = [&](int k) {
        return k >= 0 && static_cast<std::size_t>(k) < model.Cvorovi.size();
    };
    if (el.Clan >= 0 && static_cast<std::size_t>(el.Clan) < model.Clanovi.size()) {
        const fem::TFMember& clan = model.Clanovi[el.Clan];
        naziv = clan.Naziv;
        if (imaCvor(clan.CvorA) && imaCvor(el.I)) {
            const fem::TCvor& a = model.Cvorovi[clan.CvorA];
            const fem::TCvor& i = model.Cvorovi[el.I];
            x += std::hypot(i.X - a.X, i.Y - a.Y);
        }
    }
    return x;
}

void PisiSavijanje(TFiduProracun& c, const fem::TFModel& model, const TClanRez& r,
                   const std::string& note, const TPresjekClana& p) {
    const standards::TMaterijal& m = c.Materijal;
    const TKomb& komb = c.KombGSN[r.Komb];
    const TCvrstoce f = Cvrstoce(m, c.Ulaz.SC, komb.Trajanje, r.B, r.H);
    report::TIzvjestaj& rep = c.Izvjestaj;

    std::string naziv;
    const double x = UdaljenostOdPocetka(model, r.Elem, r.Pos, naziv);
    std::string s =
        "Mjerodavna kombinacija za savijanje s uzdužnom silom: " + komb.Oznaka + " = " + komb.Opis;
    if (!note.empty()) s += " (" + note + ")";
    s += "; presjek na " + Fmt2(x) + " m od početka štapa \"" + naziv + "\".";
    rep.AddParagraph(s);
    rep.AddFormula("N_{Ed} = " + Fmt2(r.N) + " kN;   V_{Ed} = " + Fmt2(r.V) +
                   " kN;   M_{Ed} = " + Fmt2(r.M) + " kNm");
    rep.AddFormula("k_{mod} = " + Fmt2(f.kmod) + " (" + standards::NazivTrajanja(komb.Trajanje) +
                   ", klasa uporabe " + std::to_string(c.Ulaz.SC) +
                   ");   {gamma}_{M} = " + Fmt2(m.GamaM) + ";   k_{h} = " + FmtNum(3, f.kh));
    rep.AddFormula("f_{m,d} = k_{mod}{cdot}k_{h}{cdot}f_{m,k}/{gamma}_{M} = " + Fmt2(f.kmod) +
                   "{cdot}" + FmtNum(3, f.kh) + "{cdot}" + FmtNum(1, m.Fmk) + "/" + Fmt2(m.GamaM) +
                   " = " + Fmt2(f.fmd) + " N/mm^{2}");
    const double sigmaM = std::abs(r.M) / p.W / 1000.0;
    const double sigma0 = std::abs(r.N) / p.A / 1000.0;
    const std::string A4 = FmtNum(1, p.A * 1e4);
    rep.AddFormula("{sigma}_{m,d} = M_{Ed}/W_{y} = " + Fmt2(std::abs(r.M)) + "{cdot}10^{3}/" +
                   FmtNum(1, p.W * 1e6) + " = " + FmtNum(3, sigmaM) + " N/mm^{2}");

    if (r.N >= 0) {
        rep.AddFormula("f_{t,0,d} = k_{mod}{cdot}k_{h}{cdot}f_{t,0,k}/{gamma}_{M} = " +
                       Fmt2(f.kmod) + "{cdot}" + FmtNum(3, f.kht) + "{cdot}" + FmtNum(1, m.Ft0k) +
                       "/" + Fmt2(m.GamaM) + " = " + Fmt2(f.ft0d) + " N/mm^{2}");
        rep.AddFormula("{sigma}_{t,0,d} = N_{Ed}/A = " + Fmt2(std::abs(r.N)) + "{cdot}10/" + A4 +
                       " = " + FmtNum(3, sigma0) + " N/mm^{2}");
        rep.AddFormula("{sigma}_{t,0,d}/f_{t,0,d} + {sigma}_{m,d}/f_{m,d} = " + FmtNum(3, sigma0) +
                       "/" + Fmt2(f.ft0d) + " + " + FmtNum(3, sigmaM) + "/" + Fmt2(f.fmd) + " = " +
                       FmtNum(3, sigma0 / f.ft0d + sigmaM / f.fmd) + " " +
                       CmpSign(sigma0 / f.ft0d + sigmaM / f.fmd) + " 1,0");
        return;
    }

    rep.AddFormula("f_{c,0,d} = k_{mod}{cdot}f_{c,0,k}/{gamma}_{M} = " + Fmt2(f.kmod) + "{cdot}" +
                   FmtNum(1, m.Fc0k) + "/" + Fmt2(m.GamaM) + " = " + Fmt2(f.fc0d) + " N/mm^{2}");
    rep.AddFormula("{sigma}_{c,0,d} = N_{Ed}/A = " + Fmt2(std::abs(r.N)) + "{cdot}10/" + A4 +
                   " = " + FmtNum(3, sigma0) + " N/mm^{2}");
    rep.AddParagraph(
        "Izvijanje (HRN EN 1995-1-1, 6.3.2): duljina izvijanja l_{ef} = " + Fmt2(r.Lef) + " m.");
    const std::string i2 = FmtNum(2, p.i * 100);
    const std::string lam = FmtNum(1, r.Lambda);
    const std::string lamRel = FmtNum(3, r.LambdaRel);
    rep.AddFormula("i = d/{sqrt}12 = " + FmtCm(p.d) + "/{sqrt}12 = " + i2 +
                   " cm;   {lambda} = l_{ef}/i = " + FmtNum(1, r.Lef * 100) + "/" + i2 + " = " +
                   lam);
    rep.AddFormula("{lambda}_{rel} = ({lambda}/{pi}){cdot}{sqrt}(f_{c,0,k}/E_{0,05}) = (" + lam +
                   "/{pi}){cdot}{sqrt}(" + FmtNum(1, m.Fc0k) + "/" + FmtNum(0, m.E005) +
                   ") = " + lamRel);
    if (r.LambdaRel <= 0.3) {
        rep.AddParagraph("{lambda}_{rel} {le} 0,3 - nema utjecaja izvijanja (izraz 6.19).");
        const double q = sigma0 / f.fc0d;
        rep.AddFormula("({sigma}_{c,0,d}/f_{c,0,d})^{2} + {sigma}_{m,d}/f_{m,d} = (" +
                       FmtNum(3, sigma0) + "/" + Fmt2(f.fc0d) + ")^{2} + " + FmtNum(3, sigmaM) +
                       "/" + Fmt2(f.fmd) + " = " + FmtNum(3, q * q + sigmaM / f.fmd) + " " +
                       CmpSign(q * q + sigmaM / f.fmd) + " 1,0");
        return;
    }
    const double betaC = m.Lijepljeno ? 0.1 : 0.2;
    rep.AddFormula(
        "k = 0,5{cdot}[1 + {beta}_{c}{cdot}({lambda}_{rel} - 0,3) + {lambda}_{rel}^{2}] = "
        "0,5{cdot}[1 + " +
        FmtNum(1, betaC) + "{cdot}(" + lamRel + " - 0,3) + " + lamRel +
        "^{2}] = " + FmtNum(3, r.K));
    rep.AddFormula("k_{c} = 1/(k + {sqrt}(k^{2} - {lambda}_{rel}^{2})) = " + FmtNum(3, r.Kc));
    const double t1 = sigma0 / (r.Kc * f.fc0d);
    const double t2 = sigmaM / f.fmd;
    rep.AddFormula("{sigma}_{c,0,d}/(k_{c}{cdot}f_{c,0,d}) + {sigma}_{m,d}/f_{m,d} = " +
                   FmtNum(3, sigma0) + "/(" + FmtNum(3, r.Kc) + "{cdot}" + Fmt2(f.fc0d) + ") + " +
                   FmtNum(3, sigmaM) + "/" + Fmt2(f.fmd) + " = " + FmtNum(3, t1) + " + " +
                   FmtNum(3, t2) + " = " + FmtNum(3, t1 + t2) + " " + CmpSign(t1 + t2) + " 1,0");
}

void PisiPosmik(TFiduProracun& c, const TClanRez& r, const TPresjekClana& p) {
    const standards::TMaterijal& m = c.Materijal;
    const TKomb& komb = c.KombGSN[r.KombV];
    const TCvrstoce f = Cvrstoce(m, c.Ulaz.SC, komb.Trajanje, r.B, r.H);
    const double tau = Tau(r.VShear, p.A);
    report::TIzvjestaj& rep = c.Izvjestaj;
    rep.AddParagraph("Posmik (HRN EN 1995-1-1, 6.1.7), mjerodavna kombinacija " + komb.Oznaka +
                     " = " + komb.Opis + ":");
    rep.AddFormula("V_{Ed} = " + Fmt2(std::abs(r.VShear)) +
                   " kN;   f_{v,d} = k_{mod}{cdot}f_{v,k}/{gamma}_{M} = " + Fmt2(f.kmod) +
                   "{cdot}" + FmtNum(1, m.Fvk) + "/" + Fmt2(m.GamaM) + " = " + Fmt2(f.fvd) +
                   " N/mm^{2}");
    rep.AddFormula("{tau}_{d} = 1,5{cdot}V_{Ed}/(k_{cr}{cdot}A) = 1,5{cdot}" +
                   Fmt2(std::abs(r.VShear)) + "{cdot}10/(0,67{cdot}" + FmtNum(1, p.A * 1e4) +
                   ") = " + FmtNum(3, tau) + " N/mm^{2}");
    rep.AddCheck("{tau}_{d}/f_{v,d} = " + FmtNum(3, tau) + "/" + Fmt2(f.fvd) + " = " +
                     Fmt2(r.EtaV) + " " + CmpSign(r.EtaV) + " 1,0 - " + Verdict(r.EtaV),
                 r.EtaV <= 1);
    c.AddDokaz(r.Name, "posmik", r.EtaV);
}

}  // namespace

void ReportStrength(TFiduProracun& c, const fem::TFModel& model, const TClanRez& r,
                    const std::string& note) {
    if (!r.Valid || !ImaKombinaciju(c, r.Komb) || !ImaKombinaciju(c, r.KombV)) return;
    const TPresjekClana p = PresjekClana(r.B, r.H, r.Pieces, r.WeakAxis);
    const std::string P = p.n > 1 ? std::to_string(p.n) + "{cdot}" : "";
    report::TIzvjestaj& rep = c.Izvjestaj;

    std::string s = "Poprečni presjek: b/h = " + FmtSection(r.B, r.H);
    if (p.n > 1) s += " (" + std::to_string(p.n) + " kom.)";
    rep.AddParagraph(s + ", materijal " + c.Materijal.Naziv + ".");
    rep.AddFormula("A = " + P + "b{cdot}h = " + P + FmtCm(r.B) + "{cdot}" + FmtCm(r.H) + " = " +
                   FmtNum(1, p.A * 1e4) + " cm^{2}");
    rep.AddFormula("W_{y} = " + P + "b{cdot}h^{2}/6 = " + FmtNum(1, p.W * 1e6) +
                   " cm^{3};   I_{y} = " + P + "b{cdot}h^{3}/12 = " + FmtNum(0, p.I * 1e8) +
                   " cm^{4}");

    PisiSavijanje(c, model, r, note, p);
    rep.AddCheck("Iskoristivost {eta} = " + Fmt2(r.Eta) + " - " + Verdict(r.Eta), r.Eta <= 1);
    c.AddDokaz(r.Name, "savijanje + uzdužna sila", r.Eta);

    PisiPosmik(c, r, p);
}

}  // namespace fidu::core
