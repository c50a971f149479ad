// Results of every load case at the element points and node freedoms a check scans, taken from
// the frame model once, and their sums under many combination entries at a time, bit for bit
// as the model's own combinations (KombSileUTocki, KombPomak, KombReakcija) give them.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "core/combinations.h"
#include "core/roof_types.h"
#include "fem/frame_model.h"

namespace fidu::core {

// The factor vectors of a list of entries side by side, [load case][entry]. Each vector is cut
// after its last load case as the model cuts a combination: at maxSlucaj, at its own end and
// at the model's last case; the factors beyond are 0.
class TFaktoriUnosa {
  public:
    static constexpr int kSviSlucajevi = std::numeric_limits<int>::max();

    TFaktoriUnosa(const fem::TFModel& m, std::span<const std::span<const double>> faktori,
                  int maxSlucaj);

    std::size_t BrUnosa() const { return brUnosa_; }
    std::size_t BrSlucajeva() const { return brSlucajeva_; }
    // Every entry's factor on case s, for a case that is not sparse (else empty).
    std::span<const double> Slucaj(std::size_t s) const;
    // The entries with a factor on case s, when few have one (else empty): a moving load
    // gives many cases, each weighed by a few entries only.
    struct TNenulti {
        std::size_t Unos;
        double F;
    };
    std::span<const TNenulti> Rijetko(std::size_t s) const;
    bool JeRijedak(std::size_t s) const { return slucajevi_[s].Rijedak; }

  private:
    // Where case s keeps its factors: a dense row of f_ from Od, or the entries [Od, Do) of
    // rijetko_.
    struct TSlucaj {
        bool Rijedak = false;
        std::size_t Od = 0, Do = 0;
    };
    std::size_t brUnosa_ = 0;
    std::size_t brSlucajeva_ = 0;
    std::vector<double> f_;  // the rows of the dense cases, [row][entry]
    std::vector<TSlucaj> slucajevi_;
    std::vector<TNenulti> rijetko_;  // the sparse cases' entries, case after case
};

// The factors of each entry that are not 0, case after case, cut as TFaktoriUnosa cuts them:
// for entries that each weigh a few cases. The sum z += F·x(case) over these alone, from
// z = +0, has the bits of the sum over the entry's whole factor vector (TCvorneVrijednosti::
// Komb): a zero factor's product is ±0 (or is passed over for a value that is not finite), and
// ±0 leaves a sum that starts at +0 as it is.
class TNenultiFaktori {
  public:
    struct TFaktor {
        std::size_t Slucaj;
        double F;
    };

    TNenultiFaktori(const fem::TFModel& m, std::span<const std::span<const double>> faktori,
                    int maxSlucaj);

    std::size_t BrUnosa() const { return od_.size() - 1; }
    std::size_t BrSlucajeva() const { return brSlucajeva_; }
    std::span<const TFaktor> Unos(std::size_t j) const {
        return std::span<const TFaktor>(faktori_).subspan(od_[j], od_[j + 1] - od_[j]);
    }

  private:
    std::size_t brSlucajeva_ = 0;
    std::vector<std::size_t> od_;  // entry j's factors are [od_[j], od_[j + 1])
    std::vector<TFaktor> faktori_;
};

// The factor vectors of ultimate entries, in their order.
std::vector<std::span<const double>> FaktoriGSN(const TModelKombArr& entries);

// A point on element e: t = 0 at its node I, 1 at its node J.
struct TTockaElementa {
    int e = 0;
    double t = 0;
};

// The points t of every element of the members of one kind, members and elements in model
// order, points in the order of ts.
std::vector<TTockaElementa> TockeVrste(const fem::TFModel& m, TVrstaClana kind,
                                       std::span<const double> ts);

// Internal forces of every entry at one point, side by side (kN, kN, kNm).
struct TSileUnosa {
    fem::TUnutarnjeSile operator[](std::size_t j) const { return {N[j], V[j], M[j]}; }
    std::vector<double> N, V, M;
};

// Internal forces of every load case at each point, so that the entries only weigh them
// instead of recomputing every case at the point for each entry. They are computed for the
// points of one element at a time, when a point of it is first asked for: a table of every
// point would be written once and read once, and it is the largest block of a run's memory.
// The model must outlive the table.
class TSileSlucajeva {
  public:
    TSileSlucajeva(const fem::TFModel& m, std::vector<TTockaElementa> tocke);

    const std::vector<TTockaElementa>& Tocke() const { return tocke_; }
    // The forces of every entry of f at point i, into out (sized to the entries, so that one
    // out serves every point): entry j gets the same bits as
    // m.KombSileUTocki(its factors, maxSlucaj, e, t).
    void Komb(const TFaktoriUnosa& f, std::size_t i, TSileUnosa& out) const;
    // Komb of point i and the points after it on the same element, as many as out holds (at
    // most kNajviseTocaka): the cheaper way through a scan. Returns how many were given, at
    // least 1 unless out is empty (a point past the end gets zeros).
    std::size_t KombElementa(const TFaktoriUnosa& f, std::size_t i,
                             std::span<TSileUnosa> out) const;
    static constexpr std::size_t kNajviseTocaka = 4;

  private:
    // Fills sile_ for the run of consecutive points on the element of point i.
    void IzracunajElement(std::size_t i) const;

    const fem::TFModel& m_;
    std::vector<TTockaElementa> tocke_;
    std::size_t brSlucajeva_ = 0;
    mutable std::size_t od_ = 0, do_ = 0;            // the points sile_ holds
    mutable std::vector<double> sile_;  // [point − od_][N, V, M][load case]
    mutable std::vector<double> koef_;  // [F0, F1, F2, Qa, Qt][load case] of the element
};

// A freedom of a node: d = 0 along x, 1 along y, 2 rotation.
struct TSloboda {
    int Cvor = 0;
    int d = 0;
};

// The three freedoms of each node in turn: freedom 3·k + d belongs to nodes[k].
std::vector<TSloboda> SlobodeCvorova(std::span<const int> nodes);

enum class TCvornaVelicina { Pomak, Reakcija };

// Every load case's values at the freedoms d < brD (at most 3) of each node, as
// TCvorneVrijednosti keeps them, case after case and freedom after freedom: out[s·red + d·n + i]
// for node i of n, red (at least brD·n) apart from one case to the next. out holds the model's
// cases times red values; those between brD·n and red are left as they are.
void VrijednostiCvorova(const fem::TFModel& m, TCvornaVelicina velicina,
                        std::span<const int> cvorovi, std::size_t brD, std::size_t red,
                        std::span<double> out);

// Displacements or reactions of every load case at each freedom.
class TCvorneVrijednosti {
  public:
    TCvorneVrijednosti(const fem::TFModel& m, TCvornaVelicina velicina,
                       std::span<const TSloboda> slobode);

    // Every entry's value at freedom i: entry j gets the same bits as m.KombPomak or
    // m.KombReakcija(its factors, maxSlucaj, cvor, d) while the results are finite.
    std::vector<double> Komb(const TFaktoriUnosa& f, std::size_t i) const;

  private:
    std::size_t brSlucajeva_ = 0;
    std::vector<double> vrijednosti_;  // [freedom][load case]
};

}  // namespace fidu::core
