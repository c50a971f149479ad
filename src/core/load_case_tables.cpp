// Load-case tables of forces, displacements and reactions and their sums under many entries.
#include "core/load_case_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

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
__attribute__((target_clones("avx2", "default"))) void DodajSve1(const double* f, std::size_t n,
                                                                  double x, double* z) {
    for (std::size_t j = 0; j < n; ++j) z[j] += f[j] * x;
}

__attribute__((target_clones("avx2", "default"))) void DodajSve3(const double* f, std::size_t n,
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
    std::vector<std::size_t> brojeni(brUnosa_), nenulti(brSlucajeva_, 0);
    for (std::size_t j = 0; j < brUnosa_; ++j) {
        brojeni[j] = BrojenihSlucajeva(faktori[j].size(), maxSlucaj, brSlucajeva_);
        for (std::size_t s = 0; s < brojeni[j]; ++s)
            if (faktori[j][s] != 0.0) ++nenulti[s];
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
    for (std::size_t j = 0; j < brUnosa_; ++j)
        for (std::size_t s = 0; s < brojeni[j]; ++s) {
            const double v = faktori[j][s];
            TSlucaj& c = slucajevi_[s];
            if (!c.Rijedak)
                f_[c.Od + j] = v;
            else if (v != 0.0)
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
    : tocke_(std::move(tocke)), brSlucajeva_(SlucajeviModela(m)) {
    // A case without results gives zero forces, which leave a sum as their absence would.
    // The points of one element come together: its end forces and loads are read once per
    // case, and each point gets them as m.SileUTocki computes them.
    sile_.assign(tocke_.size() * brSlucajeva_, fem::TUnutarnjeSile{});
    if (!m.Rijeseno) return;
    const std::size_t brSKrajevima = std::min(brSlucajeva_, m.SileKraja.size());
    std::vector<double> x;
    for (std::size_t od = 0; od < tocke_.size();) {
        const int e = tocke_[od].e;
        std::size_t doKraja = od + 1;
        while (doKraja < tocke_.size() && tocke_[doKraja].e == e) ++doKraja;
        if (e >= 0 && static_cast<std::size_t>(e) < m.Elementi.size()) {
            const double le = m.Elementi[static_cast<std::size_t>(e)].Le;
            x.clear();
            for (std::size_t i = od; i < doKraja; ++i) x.push_back(tocke_[i].t * le);
            const bool imaKrajeve = static_cast<std::size_t>(e) < m.SileKraja.BrMjesta();
            const std::span<const fem::TVektor6> krajevi =
                imaKrajeve ? m.SileKraja.Slucajevi(static_cast<std::size_t>(e))
                           : std::span<const fem::TVektor6>{};
            for (std::size_t s = 0; imaKrajeve && s < brSKrajevima; ++s) {
                const fem::TVektor6& F = krajevi[s];
                const fem::TLokalnoOpt q = m.LokalnoOpterecenje(static_cast<int>(s), e);
                for (std::size_t i = od; i < doKraja; ++i) {
                    const double xi = x[i - od];
                    sile_[i * brSlucajeva_ + s] = {-F[0] - q.Qa * xi, F[1] + q.Qt * xi,
                                                   F[1] * xi - F[2] + q.Qt * xi * xi / 2.0};
                }
            }
        }
        od = doKraja;
    }
}

void TSileSlucajeva::Komb(const TFaktoriUnosa& f, std::size_t i, TSileUnosa& out) const {
    out.N.assign(f.BrUnosa(), 0.0);
    out.V.assign(f.BrUnosa(), 0.0);
    out.M.assign(f.BrUnosa(), 0.0);
    const fem::TUnutarnjeSile* sile = sile_.data() + i * brSlucajeva_;
    Zbroji<3>(
        f, brSlucajeva_,
        [sile](std::size_t s) { return std::array<double, 3>{sile[s].N, sile[s].V, sile[s].M}; },
        {out.N.data(), out.V.data(), out.M.data()});
}

std::vector<TSloboda> SlobodeCvorova(std::span<const int> nodes) {
    std::vector<TSloboda> slobode;
    slobode.reserve(3 * nodes.size());
    for (const int c : nodes)
        for (int d = 0; d < 3; ++d) slobode.push_back({c, d});
    return slobode;
}

TCvorneVrijednosti::TCvorneVrijednosti(const fem::TFModel& m, TCvornaVelicina velicina,
                                       std::span<const TSloboda> slobode)
    : brSlucajeva_(SlucajeviModela(m)) {
    std::vector<double> jedinicni(brSlucajeva_, 0.0);
    vrijednosti_.resize(slobode.size() * brSlucajeva_);
    // The freedoms' places in a case's results, or none for a freedom outside the model.
    constexpr std::size_t kNema = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> k(slobode.size(), kNema);
    for (std::size_t i = 0; i < slobode.size(); ++i)
        if (slobode[i].Cvor >= 0 && slobode[i].d >= 0 && slobode[i].d < 3)
            k[i] = 3 * static_cast<std::size_t>(slobode[i].Cvor) +
                   static_cast<std::size_t>(slobode[i].d);
    const auto& r = velicina == TCvornaVelicina::Pomak ? m.Pomaci : m.Reakcije;
    // Each case's results read straight where the model has them, a freedom's cases side by
    // side as the model keeps them: a solved model's results are finite, so the sum of one
    // case is its value itself.
    const std::size_t brIzModela = m.Rijeseno ? std::min(brSlucajeva_, r.size()) : 0;
    for (std::size_t i = 0; i < slobode.size(); ++i) {
        double* v = &vrijednosti_[i * brSlucajeva_];
        std::size_t s = 0;
        if (k[i] < r.BrMjesta()) {
            if (r.Spremljeno(k[i]))
                std::ranges::copy_n(r.Slucajevi(k[i]).begin(), brIzModela, v);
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
    Zbroji<1>(
        f, brSlucajeva_, [v](std::size_t s) { return std::array<double, 1>{v[s]}; },
        {zbroj.data()});
    return zbroj;
}

void TCvorneVrijednosti::Komb3(const TFaktoriUnosa& f, std::size_t i,
                               std::array<std::vector<double>, 3>& out) const {
    for (auto& z : out) z.assign(f.BrUnosa(), 0.0);
    // With a value that is not finite the three leave out the zero factors together; to the
    // finite ones that makes no difference.
    const double* v = vrijednosti_.data() + i * brSlucajeva_;
    const std::size_t n = brSlucajeva_;
    Zbroji<3>(
        f, n, [v, n](std::size_t s) { return std::array<double, 3>{v[s], v[n + s], v[2 * n + s]}; },
        {out[0].data(), out[1].data(), out[2].data()});
}

}  // namespace fidu::core
