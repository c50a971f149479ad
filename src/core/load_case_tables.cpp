// Load-case tables of forces, displacements and reactions and their sums under many entries.
#include "core/load_case_tables.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

#include "fem/avx2.h"

namespace fidu::core {

namespace {

std::size_t SlucajeviModela(const fem::TFModel& m) {
    return static_cast<std::size_t>(std::max(m.BrSlucajeva, 0));
}

// How many leading load cases a combination counts: those up to maxSlucaj, within the
// factors given and the model's cases.
std::size_t BrojenihSlucajeva(std::size_t brFaktora, int maxSlucaj, std::size_t brSlucajeva) {
    const std::size_t doMax = maxSlucaj < 0 ? 0 : static_cast<std::size_t>(maxSlucaj) + 1;
    return std::min({doMax, brFaktora, brSlucajeva});
}

// The sums over all entries, in vector registers: with AVX2 where the processor has it (the
// same IEEE products and sums, only more at a time, so the same bits), else SSE2.
inline __attribute__((always_inline)) void DodajSve1Tijelo(const double* f, std::size_t n, double x,
                                                           double* z) {
    for (std::size_t j = 0; j < n; ++j) z[j] += f[j] * x;
}
FIDU_AVX2_ILI_SSE2(void, DodajSve1, (const double* f, std::size_t n, double x, double* z),
                   (f, n, x, z))

inline __attribute__((always_inline)) void DodajSve3Tijelo(const double* f, std::size_t n,
                                                           double x0, double x1, double x2,
                                                           double* __restrict z0,
                                                           double* __restrict z1,
                                                           double* __restrict z2) {
    for (std::size_t j = 0; j < n; ++j) {
        const double fj = f[j];
        z0[j] += fj * x0;
        z1[j] += fj * x1;
        z2[j] += fj * x2;
    }
}
FIDU_AVX2_ILI_SSE2(void, DodajSve3,
                   (const double* f, std::size_t n, double x0, double x1, double x2,
                    double* __restrict z0, double* __restrict z1, double* __restrict z2),
                   (f, n, x0, x1, x2, z0, z1, z2))

// zbroj[c][j] += f[j]·x[c] for every entry j whose factor is not 0, as the model passes zero
// factors over; the K components of one load case go together, so each factor is read once.
// With finite x a zero factor's product is ±0, which leaves the sum as it is (a sum that
// starts at +0 never becomes −0): then every entry is added, in vector registers.
template <std::size_t K>
void Dodaj(std::span<const double> f, const std::array<double, K>& x,
           const std::array<double*, K>& zbroj) {
    if (std::all_of(x.begin(), x.end(), [](double v) { return std::isfinite(v); })) {
        if constexpr (K == 1)
            DodajSve1(f.data(), f.size(), x[0], zbroj[0]);
        else
            DodajSve3(f.data(), f.size(), x[0], x[1], x[2], zbroj[0], zbroj[1], zbroj[2]);
        return;
    }
    for (std::size_t j = 0; j < f.size(); ++j)
        if (f[j] != 0.0)
            for (std::size_t c = 0; c < K; ++c) zbroj[c][j] += f[j] * x[c];
}

// Adds every case's K values x(s), weighed by each entry's factors, to the entry's K sums,
// case after case as the model sums them: a sparse case entry by entry (the entries without
// a factor there would add nothing), a dense case's row at once.
template <std::size_t K, typename Vrijednosti>
void Zbroji(const TFaktoriUnosa& f, std::size_t brSlucajeva, Vrijednosti x,
            const std::array<double*, K>& zbroj) {
    for (std::size_t s = 0; s < std::min(brSlucajeva, f.BrSlucajeva()); ++s) {
        const std::array<double, K> xs = x(s);
        if (f.JeRijedak(s)) {
            for (const auto& [j, fj] : f.Rijetko(s))
                for (std::size_t c = 0; c < K; ++c) zbroj[c][j] += fj * xs[c];
            continue;
        }
        Dodaj<K>(f.Slucaj(s), xs, zbroj);
    }
}

// The internal forces of every case at a point x from end I, as m.SileUTocki computes them,
// in vector registers: with AVX2 where the processor has it (the same IEEE operations, only
// more at a time, so the same bits), else SSE2.
inline __attribute__((always_inline)) void SileUTockamaTijelo(
    std::size_t S, const double* F0, const double* F1, const double* F2, const double* Qa,
    const double* Qt, double x, double* __restrict N, double* __restrict V, double* __restrict M) {
    for (std::size_t s = 0; s < S; ++s) {
        N[s] = -F0[s] - Qa[s] * x;
        V[s] = F1[s] + Qt[s] * x;
        M[s] = F1[s] * x - F2[s] + Qt[s] * x * x / 2.0;
    }
}
FIDU_AVX2_ILI_SSE2(void, SileUTockama,
                   (std::size_t S, const double* F0, const double* F1, const double* F2,
                    const double* Qa, const double* Qt, double x, double* __restrict N,
                    double* __restrict V, double* __restrict M),
                   (S, F0, F1, F2, Qa, Qt, x, N, V, M))

// Zbroji of the internal forces at P points of one element: a case's forces at every point
// are weighed together, so a sparse case's entries are walked once for all the points. Each
// sum gets the same products in the same order as from Zbroji. Point p's N, V and M of the S
// cases lie in sile[3·S·p …], one after the other.
template <std::size_t P>
void ZbrojiTocke(const TFaktoriUnosa& f, std::size_t S, const double* sile,
                 TSileUnosa* const* out) {
    std::array<std::array<double*, 3>, P> z;
    for (std::size_t p = 0; p < P; ++p)
        z[p] = {out[p]->N.data(), out[p]->V.data(), out[p]->M.data()};
    for (std::size_t s = 0; s < std::min(S, f.BrSlucajeva()); ++s) {
        std::array<std::array<double, 3>, P> xs;
        for (std::size_t p = 0; p < P; ++p) {
            const double* v = sile + 3 * S * p + s;
            xs[p] = {v[0], v[S], v[2 * S]};
        }
        if (f.JeRijedak(s)) {
            for (const auto& [j, fj] : f.Rijetko(s))
                for (std::size_t p = 0; p < P; ++p)
                    for (std::size_t c = 0; c < 3; ++c) z[p][c][j] += fj * xs[p][c];
            continue;
        }
        for (std::size_t p = 0; p < P; ++p) Dodaj<3>(f.Slucaj(s), xs[p], z[p]);
    }
}

const fem::TPoSlucajevima<double>& Rezultati(const fem::TFModel& m, TCvornaVelicina velicina) {
    return velicina == TCvornaVelicina::Pomak ? m.Pomaci : m.Reakcije;
}

// The freedom's place in a case's results, or none for a freedom outside the model.
constexpr std::size_t kNema = std::numeric_limits<std::size_t>::max();

std::size_t MjestoSlobode(const TSloboda& sl) {
    if (sl.Cvor < 0 || sl.d < 0 || sl.d >= 3) return kNema;
    return 3 * static_cast<std::size_t>(sl.Cvor) + static_cast<std::size_t>(sl.d);
}

// A case's value where the model has no result table to read it from: the model hands nodal
// results out only as sums, and one load case alone is the sum with factor 1 on it and 0 on
// the cases before it. A case without results gives 0, which leaves a sum as its absence would.
double JedinicniZbroj(const fem::TFModel& m, TCvornaVelicina velicina,
                      std::vector<double>& jedinicni, int s, const TSloboda& sl) {
    jedinicni[static_cast<std::size_t>(s)] = 1.0;
    const double v = velicina == TCvornaVelicina::Pomak
                         ? m.KombPomak(jedinicni, s, sl.Cvor, sl.d)
                         : m.KombReakcija(jedinicni, s, sl.Cvor, sl.d);
    jedinicni[static_cast<std::size_t>(s)] = 0.0;
    return v;
}

}  // namespace

TFaktoriUnosa::TFaktoriUnosa(const fem::TFModel& m,
                             std::span<const std::span<const double>> faktori, int maxSlucaj)
    : brUnosa_(faktori.size()), brSlucajeva_(SlucajeviModela(m)) {
    // A case weighed by fewer than a quarter of the entries keeps only their list; the others
    // keep a full row. Only the rows are stored densely: a moving load gives many sparse cases.
    // Most factors are zero: the non-zero ones are listed in one pass, and only they are
    // placed (a dense row starts as zeros).
    std::vector<std::size_t> nenulti(brSlucajeva_, 0);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> mjesta;  // (entry, case)
    for (std::size_t j = 0; j < brUnosa_; ++j) {
        const std::size_t brojeni = BrojenihSlucajeva(faktori[j].size(), maxSlucaj, brSlucajeva_);
        const double* fj = faktori[j].data();
        for (std::size_t s = 0; s < brojeni; ++s)
            if (fj[s] != 0.0) {
                ++nenulti[s];
                mjesta.emplace_back(static_cast<std::uint32_t>(j), static_cast<std::uint32_t>(s));
            }
    }
    slucajevi_.assign(brSlucajeva_, TSlucaj{});
    std::size_t brRedova = 0, brNenultih = 0;
    for (std::size_t s = 0; s < brSlucajeva_; ++s) {
        TSlucaj& c = slucajevi_[s];
        c.Rijedak = 4 * nenulti[s] < brUnosa_;
        if (c.Rijedak) {
            c.Od = brNenultih;
            brNenultih += nenulti[s];
            c.Do = c.Od;  // grows to Od + nenulti[s] below
        } else {
            c.Od = brRedova++ * brUnosa_;
        }
    }
    f_.assign(brRedova * brUnosa_, 0.0);
    rijetko_.resize(brNenultih);
    for (const auto& [j, s] : mjesta) {
        const double v = faktori[j][s];
        TSlucaj& c = slucajevi_[s];
        if (!c.Rijedak)
            f_[c.Od + j] = v;
        else
            rijetko_[c.Do++] = {j, v};
    }
}

std::span<const TFaktoriUnosa::TNenulti> TFaktoriUnosa::Rijetko(std::size_t s) const {
    const TSlucaj& c = slucajevi_[s];
    if (!c.Rijedak) return {};
    return std::span<const TNenulti>(rijetko_).subspan(c.Od, c.Do - c.Od);
}

std::span<const double> TFaktoriUnosa::Slucaj(std::size_t s) const {
    const TSlucaj& c = slucajevi_[s];
    if (c.Rijedak) return {};
    return std::span<const double>(f_).subspan(c.Od, brUnosa_);
}

TNenultiFaktori::TNenultiFaktori(const fem::TFModel& m,
                                 std::span<const std::span<const double>> faktori, int maxSlucaj)
    : brSlucajeva_(SlucajeviModela(m)) {
    od_.reserve(faktori.size() + 1);
    od_.push_back(0);
    // Most factors are 0: four at a time are passed over when none of them has a bit set
    // beside the sign (a NaN has).
    const auto bitovi = [](double v) { return std::bit_cast<std::uint64_t>(v) << 1; };
    for (const std::span<const double> f : faktori) {
        const std::size_t brojeni = BrojenihSlucajeva(f.size(), maxSlucaj, brSlucajeva_);
        const double* x = f.data();
        for (std::size_t od = 0; od < brojeni; od += 4) {
            const std::size_t doS = std::min(od + 4, brojeni);
            if (doS == od + 4 &&
                (bitovi(x[od]) | bitovi(x[od + 1]) | bitovi(x[od + 2]) | bitovi(x[od + 3])) == 0)
                continue;
            for (std::size_t s = od; s < doS; ++s)
                if (x[s] != 0.0) faktori_.push_back({s, x[s]});
        }
        od_.push_back(faktori_.size());
    }
}

std::vector<std::span<const double>> FaktoriGSN(const TModelKombArr& entries) {
    std::vector<std::span<const double>> f;
    f.reserve(entries.size());
    for (const TModelKomb& e : entries) f.emplace_back(e.Fakt);
    return f;
}

std::vector<TTockaElementa> TockeVrste(const fem::TFModel& m, TVrstaClana kind,
                                       std::span<const double> ts) {
    std::vector<TTockaElementa> tocke;
    const int brElem = static_cast<int>(m.Elementi.size());
    for (const fem::TFMember& clan : m.Clanovi) {
        if (clan.Vrsta != Oznaka(kind)) continue;
        for (int e = clan.PrviElement; e < clan.PrviElement + clan.BrElemenata; ++e) {
            if (e < 0 || e >= brElem) continue;
            for (const double t : ts) tocke.push_back({e, t});
        }
    }
    return tocke;
}

TSileSlucajeva::TSileSlucajeva(const fem::TFModel& m, std::vector<TTockaElementa> tocke)
    : m_(m), tocke_(std::move(tocke)), brSlucajeva_(SlucajeviModela(m)) {}

void TSileSlucajeva::IzracunajElement(std::size_t i) const {
    // A case without results gives zero forces, which leave a sum as their absence would.
    // The element's end forces and loads are read once per case, and each point gets them as
    // m.SileUTocki computes them.
    const int e = tocke_[i].e;
    od_ = i;
    do_ = i + 1;
    while (od_ > 0 && tocke_[od_ - 1].e == e) --od_;
    while (do_ < tocke_.size() && tocke_[do_].e == e) ++do_;
    const std::size_t brTocaka = do_ - od_, S = brSlucajeva_;
    if (!m_.Rijeseno || e < 0 || static_cast<std::size_t>(e) >= m_.Elementi.size()) {
        sile_.assign(3 * brTocaka * S, 0.0);
        return;
    }
    sile_.resize(3 * brTocaka * S);
    const auto el = static_cast<std::size_t>(e);
    const double le = m_.Elementi[el].Le;
    // Each case's end forces and loads first, then the points case after case, in vector
    // registers; a case without end forces keeps its zeros.
    koef_.resize(5 * S);
    double* const F0 = koef_.data();
    double* const F1 = F0 + S;
    double* const F2 = F1 + S;
    double* const Qa = F2 + S;
    double* const Qt = Qa + S;
    // the element's end forces in every case lie side by side in the model's table
    const bool imaKrajeve = el < m_.SileKraja.BrMjesta() && m_.SileKraja.Spremljeno(el);
    const std::span<const fem::TVektor6> krajevi =
        imaKrajeve ? m_.SileKraja.Slucajevi(el) : std::span<const fem::TVektor6>{};
    const std::size_t brSKrajevima = std::min(S, krajevi.size());
    for (std::size_t s = 0; s < S; ++s) {
        if (s >= brSKrajevima) {
            F0[s] = F1[s] = F2[s] = Qa[s] = Qt[s] = 0.0;
            continue;
        }
        const fem::TVektor6& F = krajevi[s];
        const fem::TLokalnoOpt q = m_.LokalnoOpterecenje(static_cast<int>(s), e);
        F0[s] = F[0];
        F1[s] = F[1];
        F2[s] = F[2];
        Qa[s] = q.Qa;
        Qt[s] = q.Qt;
    }
    for (std::size_t p = 0; p < brTocaka; ++p) {
        double* const N = sile_.data() + 3 * S * p;
        SileUTockama(S, F0, F1, F2, Qa, Qt, tocke_[od_ + p].t * le, N, N + S, N + 2 * S);
        for (std::size_t s = brSKrajevima; s < S; ++s) N[s] = N[S + s] = N[2 * S + s] = 0.0;
    }
}

void TSileSlucajeva::Komb(const TFaktoriUnosa& f, std::size_t i, TSileUnosa& out) const {
    KombElementa(f, i, std::span<TSileUnosa>(&out, 1));
}

std::size_t TSileSlucajeva::KombElementa(const TFaktoriUnosa& f, std::size_t i,
                                         std::span<TSileUnosa> out) const {
    std::size_t n = std::min(out.size(), kNajviseTocaka);
    for (std::size_t p = 0; p < n; ++p) {
        out[p].N.assign(f.BrUnosa(), 0.0);
        out[p].V.assign(f.BrUnosa(), 0.0);
        out[p].M.assign(f.BrUnosa(), 0.0);
    }
    if (i >= tocke_.size() || n == 0) return std::min<std::size_t>(n, 1);
    if (i < od_ || i >= do_) IzracunajElement(i);
    n = std::min(n, do_ - i);
    const double* sile = sile_.data() + 3 * brSlucajeva_ * (i - od_);
    std::array<TSileUnosa*, kNajviseTocaka> u{};
    for (std::size_t p = 0; p < n; ++p) u[p] = &out[p];
    switch (n) {
        case 1:
            ZbrojiTocke<1>(f, brSlucajeva_, sile, u.data());
            break;
        case 2:
            ZbrojiTocke<2>(f, brSlucajeva_, sile, u.data());
            break;
        case 3:
            ZbrojiTocke<3>(f, brSlucajeva_, sile, u.data());
            break;
        default:
            ZbrojiTocke<4>(f, brSlucajeva_, sile, u.data());
            break;
    }
    return n;
}

std::vector<TSloboda> SlobodeCvorova(std::span<const int> nodes) {
    std::vector<TSloboda> slobode;
    slobode.reserve(3 * nodes.size());
    for (const int c : nodes)
        for (int d = 0; d < 3; ++d) slobode.push_back({c, d});
    return slobode;
}

namespace {}  // namespace

void VrijednostiCvorova(const fem::TFModel& m, TCvornaVelicina velicina,
                        std::span<const int> cvorovi, std::size_t brD, std::size_t red,
                        std::span<double> out) {
    const std::size_t n = cvorovi.size(), brSlucajeva = SlucajeviModela(m);
    const auto& r = Rezultati(m, velicina);
    // A freedom's cases lie side by side in the model's table and are read as TCvorneVrijednosti
    // reads them; a case the table lacks is its sum with factor 1.
    const std::size_t brIzModela = m.Rijeseno ? std::min(brSlucajeva, r.size()) : 0;
    std::vector<double> jedinicni;
    for (std::size_t d = 0; d < brD; ++d)
        for (std::size_t i = 0; i < n; ++i) {
            const TSloboda sl{cvorovi[i], static_cast<int>(d)};
            const std::size_t k = MjestoSlobode(sl);
            double* o = out.data() + d * n + i;
            std::size_t s = 0;
            if (k < r.BrMjesta()) {
                if (r.Spremljeno(k)) {
                    const double* v = r.Slucajevi(k).data();
                    for (; s < brIzModela; ++s) o[s * red] = v[s];
                } else {
                    for (; s < brIzModela; ++s) o[s * red] = 0.0;
                }
            }
            if (s < brSlucajeva && jedinicni.empty()) jedinicni.assign(brSlucajeva, 0.0);
            for (; s < brSlucajeva; ++s)
                o[s * red] = JedinicniZbroj(m, velicina, jedinicni, static_cast<int>(s), sl);
        }
}

TCvorneVrijednosti::TCvorneVrijednosti(const fem::TFModel& m, TCvornaVelicina velicina,
                                       std::span<const TSloboda> slobode)
    : brSlucajeva_(SlucajeviModela(m)) {
    std::vector<double> jedinicni(brSlucajeva_, 0.0);
    vrijednosti_.resize(slobode.size() * brSlucajeva_);
    const auto& r = Rezultati(m, velicina);
    // Each case's results read straight where the model has them, a freedom's cases side by
    // side as the model keeps them: a solved model's results are finite, so the sum of one
    // case is its value itself.
    const std::size_t brIzModela = m.Rijeseno ? std::min(brSlucajeva_, r.size()) : 0;
    for (std::size_t i = 0; i < slobode.size(); ++i) {
        double* v = &vrijednosti_[i * brSlucajeva_];
        const std::size_t k = MjestoSlobode(slobode[i]);
        std::size_t s = 0;
        if (k < r.BrMjesta()) {
            if (r.Spremljeno(k))
                std::ranges::copy_n(r.Slucajevi(k).begin(), brIzModela, v);
            else
                std::fill_n(v, brIzModela, 0.0);
            s = brIzModela;
        }
        for (; s < brSlucajeva_; ++s)
            v[s] = JedinicniZbroj(m, velicina, jedinicni, static_cast<int>(s), slobode[i]);
    }
}

std::vector<double> TCvorneVrijednosti::Komb(const TFaktoriUnosa& f, std::size_t i) const {
    // The model also adds the zero factors' products; to a finite result they add nothing.
    std::vector<double> zbroj(f.BrUnosa(), 0.0);
    const double* v = vrijednosti_.data() + i * brSlucajeva_;
    Zbroji<1>(f, brSlucajeva_, [v](std::size_t s) { return std::array<double, 1>{v[s]}; },
              {zbroj.data()});
    return zbroj;
}

}  // namespace fidu::core
