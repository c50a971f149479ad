// Ultimate-limit-state check of a timber member: bending with axial force, buckling, shear.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

#include "core/governing.h"
#include "core/load_case_tables.h"
#include "core/member_checks.h"
#include "fem/avx2.h"

namespace fidu::core {

namespace {

constexpr double kKcr = 0.67;  // crack factor for shear

bool ImaKombinaciju(const TKombinacije& k, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < k.GSN.size();
}

double Tau(double v, double A) {
    return 1.5 * std::abs(v) / (kKcr * A) / 1000.0;
}

constexpr double kTockeElementa[] = {0.0, 0.5, 1.0};  // ends and middle of each element

// The design strengths of each entry, from its load-duration class; none for an entry whose
// combination lies outside the list.
std::vector<std::optional<TCvrstoce>> CvrstoceUnosa(const TPodlogaProvjere& p,
                                                    const TModelKombArr& entries,
                                                    const TPresjek& section) {
    std::vector<std::optional<TCvrstoce>> f;
    f.reserve(entries.size());
    for (const TModelKomb& en : entries) {
        if (ImaKombinaciju(p.Komb, en.Komb))
            f.push_back(Cvrstoce(p.Mat, p.SC, p.Komb.GSN[en.Komb].Trajanje, section.b, section.h));
        else
            f.push_back(std::nullopt);
    }
    return f;
}

// Bending with axial force: tension, compression of a stocky member, compression with buckling.
double IskoristivostSavijanja(const fem::TUnutarnjeSile& sile, const TPresjekClana& s,
                              const TCvrstoce& f, const standards::TIzvijanje& izv) {
    const double sigmaM = std::abs(sile.M) / s.W / 1000.0;
    const double sigma0 = std::abs(sile.N) / s.A / 1000.0;
    if (sile.N >= 0) return sigma0 / f.ft0d + sigmaM / f.fmd;
    if (izv.LambdaRel <= 0.3) return (sigma0 / f.fc0d) * (sigma0 / f.fc0d) + sigmaM / f.fmd;
    return sigma0 / (izv.Kc * f.fc0d) + sigmaM / f.fmd;
}

constexpr double kMargin = 1 + 1e-12;  // relative; the products err by < 1e-14
constexpr double kNajmanje = 1e-300;   // covers values too small for that

// The bounds of TGorneGranice over all entries of a point, in vector registers: with AVX2 where
// the processor has it (the same IEEE operations, only more at a time), else SSE2.
template <bool Vitak>
inline __attribute__((always_inline)) void GraniceSvih(
    std::size_t n, const double* N, const double* V, const double* M, const double* rFmd,
    const double* rFt0d, const double* rFc, const double* rFvd, double cM, double cN, double cV,
    double* __restrict eta, double* __restrict etaV) {
    for (std::size_t j = 0; j < n; ++j) {
        const double m = std::abs(M[j]) * cM * rFmd[j];
        const double nn = std::abs(N[j]) * cN;
        const double q = nn * rFc[j];
        eta[j] = (std::max(nn * rFt0d[j], Vitak ? q : q * q) + m) * kMargin + kNajmanje;
        etaV[j] = std::abs(V[j]) * cV * rFvd[j] * kMargin + kNajmanje;
    }
}

inline __attribute__((always_inline)) void GraniceTijelo(
    bool vitak, std::size_t n, const double* N, const double* V, const double* M,
    const double* rFmd, const double* rFt0d, const double* rFc, const double* rFvd, double cM,
    double cN, double cV, double* __restrict eta, double* __restrict etaV) {
    if (vitak)
        GraniceSvih<true>(n, N, V, M, rFmd, rFt0d, rFc, rFvd, cM, cN, cV, eta, etaV);
    else
        GraniceSvih<false>(n, N, V, M, rFmd, rFt0d, rFc, rFvd, cM, cN, cV, eta, etaV);
}
FIDU_AVX2_ILI_SSE2(void, Granice,
                   (bool vitak, std::size_t n, const double* N, const double* V, const double* M,
                    const double* rFmd, const double* rFt0d, const double* rFc, const double* rFvd,
                    double cM, double cN, double cV, double* __restrict eta,
                    double* __restrict etaV),
                   (vitak, n, N, V, M, rFmd, rFt0d, rFc, rFvd, cM, cN, cV, eta, etaV))

// Whether any of the n bounds exceeds the governing value given, or is not a number.
inline __attribute__((always_inline)) bool IznadVodecihTijelo(std::size_t n, const double* eta,
                                                              const double* etaV, double vodeci,
                                                              double vodeciV) {
    long long iznad = 0;
    for (std::size_t j = 0; j < n; ++j)
        iznad |= static_cast<long long>(!(eta[j] <= vodeci)) |
                 static_cast<long long>(!(etaV[j] <= vodeciV));
    return iznad != 0;
}
FIDU_AVX2_ILI_SSE2(bool, IznadVodecih,
                   (std::size_t n, const double* eta, const double* etaV, double vodeci,
                    double vodeciV),
                   (n, eta, etaV, vodeci, vodeciV))

// Upper bounds of every entry's utilisations at a point, so that the divisions of the exact
// values are spent only on entries that may govern. A bound multiplies by reciprocals where
// the exact value divides: each product lies within a few units in the last place of its
// quotient, far inside the margin, so an entry whose bound does not exceed the governing value
// cannot exceed it when computed exactly. That holds for sums of terms that are not negative:
// with a section or a strength that is not positive every bound is infinite. Without division
// the loop runs in vector registers.
class TGorneGranice {
  public:
    TGorneGranice(const TPresjekClana& s, const std::vector<std::optional<TCvrstoce>>& f,
                  const standards::TIzvijanje& izv)
        : cM_(1.0 / (s.W * 1000.0)),
          cN_(1.0 / (s.A * 1000.0)),
          cV_(1.5 / (kKcr * s.A * 1000.0)),
          vitak_(!(izv.LambdaRel <= 0.3)) {
        for (const std::optional<TCvrstoce>& c : f) {
            // an entry not judged gets unit strengths, only to keep its arithmetic harmless
            const TCvrstoce x = c.value_or(TCvrstoce{1, 1, 1, 1, 1, 1, 1});
            rFmd_.push_back(1.0 / x.fmd);
            rFt0d_.push_back(1.0 / x.ft0d);
            rFc_.push_back(1.0 / (vitak_ ? izv.Kc * x.fc0d : x.fc0d));
            rFvd_.push_back(1.0 / x.fvd);
            pozitivne_ = pozitivne_ && Pozitivne({x.fmd, x.ft0d, x.fc0d, x.fvd});
        }
        pozitivne_ = pozitivne_ && Pozitivne({s.W, s.A, vitak_ ? izv.Kc : 1.0});
        Eta.resize(f.size());
        EtaV.resize(f.size());
    }

    std::vector<double> Eta, EtaV;  // of every entry at the last point given

    // Bending with the larger of the tension and the compression value, and shear.
    void Izracunaj(const TSileUnosa& sile) {
        if (!pozitivne_) {
            std::fill(Eta.begin(), Eta.end(), kBeskonacno);
            std::fill(EtaV.begin(), EtaV.end(), kBeskonacno);
            return;
        }
        Granice(vitak_, Eta.size(), sile.N.data(), sile.V.data(), sile.M.data(), rFmd_.data(),
                rFt0d_.data(), rFc_.data(), rFvd_.data(), cM_, cN_, cV_, Eta.data(), EtaV.data());
    }

  private:
    static constexpr double kBeskonacno = std::numeric_limits<double>::infinity();

    static bool Pozitivne(std::initializer_list<double> v) {
        return std::all_of(v.begin(), v.end(), [](double x) { return x > 0 && std::isfinite(x); });
    }

    double cM_, cN_, cV_;
    bool vitak_;
    bool pozitivne_ = true;
    std::vector<double> rFmd_, rFt0d_, rFc_, rFvd_;
};

// The point and entry govern bending with axial force, or shear, where they utilise more than
// any met before by more than rounding noise, so on equal utilisations the first point met
// stays governing.
void ZabiljeziSavijanje(TClanRez& r, const TModelKomb& en, const TTockaElementa& tocka,
                        const fem::TUnutarnjeSile& f, double eta) {
    if (!Premasuje(eta, r.Eta)) return;
    r.Eta = eta;
    r.Komb = en.Komb;
    r.Variant = en.Variant;
    r.N = f.N;
    r.V = f.V;
    r.M = f.M;
    r.Elem = tocka.e;
    r.Pos = tocka.t;
    r.Valid = true;
}

void ZabiljeziPosmik(TClanRez& r, const TModelKomb& en, double v, double etaV) {
    if (!Premasuje(etaV, r.EtaV)) return;
    r.EtaV = etaV;
    r.KombV = en.Komb;
    r.VariantV = en.Variant;
    r.VShear = v;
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
    // boards clamped on either side of the rafters are joined only at their ends: each buckles
    // on its own, about its own weak axis
    p.d = weakAxis ? std::min(b, h) : h;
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

    const std::vector<std::optional<TCvrstoce>> f = CvrstoceUnosa(p, entries, section);
    const TSileSlucajeva sile(model, TockeVrste(model, kind, kTockeElementa));
    const TFaktoriUnosa faktori(model, FaktoriGSN(entries), TFaktoriUnosa::kSviSlucajevi);
    std::array<TSileUnosa, TSileSlucajeva::kNajviseTocaka> uElementa;
    TGorneGranice granice(s, f, izv);
    // every point of every element of the kind under every entry, in that order; the forces
    // of an element's points are summed together
    for (std::size_t i = 0; i < sile.Tocke().size();) {
        const std::size_t n = sile.KombElementa(faktori, i, uElementa);
        for (std::size_t p = 0; p < n; ++p, ++i) {
            const TSileUnosa& u = uElementa[p];
            granice.Izracunaj(u);
            // The governing values only grow along the entries: with every bound at most what
            // governs now, none of them is looked at.
            if (!IznadVodecih(granice.Eta.size(), granice.Eta.data(), granice.EtaV.data(), r.Eta,
                              r.EtaV))
                continue;
            for (std::size_t j = 0; j < entries.size(); ++j) {
                if (!f[j]) continue;
                if (!(granice.Eta[j] <= r.Eta))
                    ZabiljeziSavijanje(r, entries[j], sile.Tocke()[i], u[j],
                                       IskoristivostSavijanja(u[j], s, *f[j], izv));
                if (!(granice.EtaV[j] <= r.EtaV))
                    ZabiljeziPosmik(r, entries[j], u.V[j], Tau(u.V[j], s.A) / f[j]->fvd);
            }
        }
    }
    DopuniVrijednosti(r, p, model);
    return r;
}

}  // namespace fidu::core
