// Ultimate-limit-state check of a timber member: bending with axial force, buckling, shear.
#include <algorithm>
#include <cmath>

#include "core/member_checks.h"

namespace fidu::core {

namespace {

constexpr double kKcr = 0.67;  // crack factor for shear

bool ImaKombinaciju(const TKombinacije& k, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < k.GSN.size();
}

double Tau(double v, double A) {
    return 1.5 * std::abs(v) / (kKcr * A) / 1000.0;
}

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

// The stresses and strengths the report shows for the governing entries.
void DopuniVrijednosti(TClanRez& r, const TPodlogaProvjere& p, const fem::TFModel& model) {
    if (!r.Valid || !ImaKombinaciju(p.Komb, r.Komb) || !ImaKombinaciju(p.Komb, r.KombV)) return;
    r.F = Cvrstoce(p.Mat, p.SC, p.Komb.GSN[r.Komb].Trajanje, r.B, r.H);
    r.FV = Cvrstoce(p.Mat, p.SC, p.Komb.GSN[r.KombV].Trajanje, r.B, r.H);
    r.SigmaM = std::abs(r.M) / r.Presjek.W / 1000.0;
    r.Sigma0 = std::abs(r.N) / r.Presjek.A / 1000.0;
    r.Tau = Tau(r.VShear, r.Presjek.A);
    r.X = UdaljenostOdPocetka(model, r.Elem, r.Pos, r.Stap);
}

}  // namespace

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

bool MozeSeIspisati(const TClanRez& r, const TKombinacije& k) {
    return r.Valid && ImaKombinaciju(k, r.Komb) && ImaKombinaciju(k, r.KombV);
}

TClanRez ScanStrength(const TPodlogaProvjere& p, const fem::TFModel& model,
                      const TModelKombArr& entries, TVrstaClana kind, const TPresjek& section,
                      int pieces, double lef, bool weakAxis, const std::string& name) {
    TClanRez r;
    r.Name = name;
    r.B = section.b;
    r.H = section.h;
    r.Pieces = pieces;
    r.Lef = lef;
    r.WeakAxis = weakAxis;
    r.Eta = r.EtaV = -1;

    // a section without area cannot be verified
    r.Presjek = PresjekClana(section.b, section.h, pieces, weakAxis);
    const TPresjekClana& s = r.Presjek;
    if (!(s.A > 0)) return r;
    r.Izvijanje = standards::Izvijanje(lef, s.i, p.Mat);
    const standards::TIzvijanje& izv = r.Izvijanje;

    // Every point of every element of the kind under every entry; the design strengths come
    // with the entry's load-duration class.
    const int brElem = static_cast<int>(model.Elementi.size());
    for (const fem::TFMember& clan : model.Clanovi) {
        if (clan.Vrsta != Oznaka(kind)) continue;
        for (int e = clan.PrviElement; e < clan.PrviElement + clan.BrElemenata; ++e) {
            if (e < 0 || e >= brElem) continue;
            for (const double t : {0.0, 0.5, 1.0}) {
                for (const TModelKomb& en : entries) {
                    if (!ImaKombinaciju(p.Komb, en.Komb)) continue;
                    const TCvrstoce f =
                        Cvrstoce(p.Mat, p.SC, p.Komb.GSN[en.Komb].Trajanje, section.b, section.h);
                    const fem::TUnutarnjeSile sile =
                        model.KombSileUTocki(en.Fakt, static_cast<int>(en.Fakt.size()) - 1, e, t);
                    const double sigmaM = std::abs(sile.M) / s.W / 1000.0;
                    const double sigma0 = std::abs(sile.N) / s.A / 1000.0;
                    double eta;
                    if (sile.N >= 0)
                        eta = sigma0 / f.ft0d + sigmaM / f.fmd;
                    else if (izv.LambdaRel <= 0.3)
                        eta = (sigma0 / f.fc0d) * (sigma0 / f.fc0d) + sigmaM / f.fmd;
                    else
                        eta = sigma0 / (izv.Kc * f.fc0d) + sigmaM / f.fmd;
                    const double etaV = Tau(sile.V, s.A) / f.fvd;

                    // strict: on equal utilisations the first point met stays governing
                    if (eta > r.Eta) {
                        r.Eta = eta;
                        r.Komb = en.Komb;
                        r.Variant = en.Variant;
                        r.N = sile.N;
                        r.V = sile.V;
                        r.M = sile.M;
                        r.Elem = e;
                        r.Pos = t;
                        r.Valid = true;
                    }
                    if (etaV > r.EtaV) {
                        r.EtaV = etaV;
                        r.KombV = en.Komb;
                        r.VariantV = en.Variant;
                        r.VShear = sile.V;
                    }
                }
            }
        }
    }
    DopuniVrijednosti(r, p, model);
    return r;
}

}  // namespace fidu::core
