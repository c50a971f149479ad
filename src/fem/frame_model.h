// The plane-frame model: nodes, beam elements, members, loads per load case and the solution.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace fidu::fem {

using TDblArr = std::vector<double>;
using TIntArr = std::vector<int32_t>;
using TVektor6 = std::array<double, 6>;
using TMatrica6 = std::array<std::array<double, 6>, 6>;

// Units: m, kN, kN/m, kNm; the modulus of a member in N/mm².

// A node with three freedoms in the order u_x, u_y, φ (anticlockwise positive).
struct TCvor {
    double X = 0.0;
    double Y = 0.0;  // upwards
    bool FiksX = false;
    bool FiksY = false;
    bool FiksRot = false;
};

// A straight beam element; local x runs from I to J, local y is x turned 90° anticlockwise.
struct TElement {
    int I = 0;
    int J = 0;
    double EA = 0.0;      // kN
    double EI = 0.0;      // kNm²
    bool ZglobI = false;  // moment release at I
    bool ZglobJ = false;  // moment release at J
    int Clan = 0;
    double Le = 0.0;
    double Cx = 0.0;
    double Cy = 0.0;
};

// Member kinds (Vrsta): 1 rafter, 2 tie, 3 purlin, 4 post, 5 knee brace, 6 collar beam.
struct TFMember {
    int CvorA = 0;
    int CvorB = 0;
    int PrviElement = 0;
    int BrElemenata = 0;
    int Vrsta = 0;
    double Sirina = 0.0;  // b, m
    double Visina = 0.0;  // h, m
    double ModulE = 0.0;  // N/mm²
    std::string Naziv;
};

// A point load at a node in one load case, global directions.
struct TSilaCvora {
    int CvorBr = 0;
    int Slucaj = 0;
    double Fx = 0.0;
    double Fy = 0.0;
    double Mo = 0.0;  // kNm, anticlockwise positive
};

// Loads of one element in one load case, kN/m of element length; all four act together.
struct TOptElementa {
    double Qx = 0.0;  // global x
    double Qy = 0.0;  // global y
    double Qa = 0.0;  // along the element axis, I to J
    double Qt = 0.0;  // across it, local y
};

struct TTocka {
    double X = 0.0;
    double Y = 0.0;
};

// Distributed load of an element along (Qa) and across (Qt) its axis.
struct TLokalnoOpt {
    double Qa = 0.0;
    double Qt = 0.0;
};

// N positive in tension; M positive with tension on the local −y side; V = dM/dx.
struct TUnutarnjeSile {
    double N = 0.0;
    double V = 0.0;
    double M = 0.0;
};

// The internal forces at x (m) from end I of an element whose end forces at I are F and whose
// loads along and across it are q: what SileUTocki gives, for callers that hold F and q.
inline TUnutarnjeSile SileNaUdaljenosti(const TVektor6& F, const TLokalnoOpt& q, double x) {
    return {-F[0] - q.Qa * x, F[1] + q.Qt * x, F[1] * x - F[2] + q.Qt * x * x / 2.0};
}

// An allocator that leaves new values uninitialised, for tables whose every value is written
// right after they are made.
template <typename T>
struct TBezPocetneVrijednosti : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = TBezPocetneVrijednosti<U>;
    };
    TBezPocetneVrijednosti() = default;
    template <typename U>
    TBezPocetneVrijednosti(const TBezPocetneVrijednosti<U>&) noexcept {}
    template <typename U, typename... A>
    void construct(U* p, A&&... a) {
        if constexpr (sizeof...(A) == 0)
            ::new (static_cast<void*>(p)) U;
        else
            ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};

// One load case's row of a TPoSlucajevima: its places, korak values apart in the block, or
// through stupac (a place's stored column, −1 for a place that is 0 in every case).
template <typename T>
class TRedSlucaja {
  public:
    class iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        iterator() = default;
        iterator(const TRedSlucaja* red, std::size_t i) : red_(red), i_(i) {}
        const T& operator*() const { return (*red_)[i_]; }
        iterator& operator++() {
            ++i_;
            return *this;
        }
        iterator operator++(int) {
            iterator prije = *this;
            ++*this;
            return prije;
        }
        bool operator==(const iterator& o) const { return i_ == o.i_; }

      private:
        const TRedSlucaja* red_ = nullptr;
        std::size_t i_ = 0;
    };

    TRedSlucaja() = default;
    TRedSlucaja(const T* p, std::size_t n, std::size_t korak, const int* stupac)
        : p_(p), n_(n), korak_(korak), stupac_(stupac) {}
    std::size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    const T& operator[](std::size_t i) const {
        if (!stupac_) return p_[i * korak_];
        return stupac_[i] < 0 ? kNula : p_[static_cast<std::size_t>(stupac_[i]) * korak_];
    }
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, n_}; }

  private:
    static constexpr T kNula{};
    const T* p_ = nullptr;
    std::size_t n_ = 0;
    std::size_t korak_ = 0;
    const int* stupac_ = nullptr;
};

// The results of every load case in one block, read as [load case][place]. Stored place by
// place, the values of one place in every case side by side: the solver makes them so, and a
// sum over the cases reads them so. A table may store only some places, the rest being 0.
template <typename T>
class TPoSlucajevima {
  public:
    std::size_t size() const { return brSlucajeva_; }  // load cases
    bool empty() const { return brSlucajeva_ == 0; }
    std::size_t BrMjesta() const { return brMjesta_; }  // places of a case
    bool Spremljeno(std::size_t i) const { return stupac_.empty() || stupac_[i] >= 0; }
    void clear() {
        vrijednosti_.clear();
        stupac_.clear();
        brSlucajeva_ = brMjesta_ = 0;
    }
    TRedSlucaja<T> operator[](std::size_t s) const {
        // a table that stores no place has no block to point into
        return {vrijednosti_.empty() ? nullptr : vrijednosti_.data() + s, brMjesta_,
                brSlucajeva_, stupac_.empty() ? nullptr : stupac_.data()};
    }
    // The values of a stored place i in every load case.
    std::span<T> Slucajevi(std::size_t i) {
        return {vrijednosti_.data() + Stupac(i) * brSlucajeva_, brSlucajeva_};
    }
    std::span<const T> Slucajevi(std::size_t i) const {
        return {vrijednosti_.data() + Stupac(i) * brSlucajeva_, brSlucajeva_};
    }
    // brSlucajeva cases of brMjesta places, all stored, with values left for the caller to
    // write; with spremljeno, only the places it holds true for.
    void Pripremi(std::size_t brSlucajeva, std::size_t brMjesta) {
        vrijednosti_.resize(brSlucajeva * brMjesta);
        stupac_.clear();
        brSlucajeva_ = brSlucajeva;
        brMjesta_ = brMjesta;
    }
    template <typename Fn>
    void Pripremi(std::size_t brSlucajeva, std::size_t brMjesta, Fn spremljeno) {
        stupac_.assign(brMjesta, -1);
        int brStupaca = 0;
        for (std::size_t i = 0; i < brMjesta; ++i)
            if (spremljeno(i)) stupac_[i] = brStupaca++;
        vrijednosti_.resize(brSlucajeva * static_cast<std::size_t>(brStupaca));
        brSlucajeva_ = brSlucajeva;
        brMjesta_ = brMjesta;
    }

  private:
    std::size_t Stupac(std::size_t i) const {
        assert(stupac_.empty() || stupac_[i] >= 0);
        return stupac_.empty() ? i : static_cast<std::size_t>(stupac_[i]);
    }

    std::vector<T, TBezPocetneVrijednosti<T>> vrijednosti_;
    std::vector<int> stupac_;  // empty when every place is stored
    std::size_t brSlucajeva_ = 0;
    std::size_t brMjesta_ = 0;
};

class TFModel {
  public:
    // An empty model with that many load cases (a negative count gives 0 and a build fault).
    explicit TFModel(int brSlucajeva);

    std::vector<TCvor> Cvorovi;
    std::vector<TElement> Elementi;
    std::vector<TFMember> Clanovi;
    int BrSlucajeva = 0;
    // [load case][element]; a case without distributed loads keeps an empty list (a moving
    // point load gives many such cases)
    std::vector<std::vector<TOptElementa>> Opterecenja;
    std::vector<TSilaCvora> SileCvorova;
    TPoSlucajevima<double> Pomaci;       // [load case][3·node + d], m and rad
    TPoSlucajevima<double> Reakcije;     // [load case][3·node + d], kN and kNm; stored at
                                         // restrained freedoms, 0 elsewhere
    TPoSlucajevima<TVektor6> SileKraja;  // [load case][element], local end forces
    bool Rijeseno = false;
    std::string Poruka;  // message of a failed solution
    // The first fault met while building (bad index, too many elements); Rijesi refuses the
    // model with this message, so a builder need not check every call.
    std::string GreskaGradnje;

    // --- building (frame_model.cpp)
    int NadjiCvor(double x, double y) const;  // within 1e-6 m in both coordinates, else −1
    int DodajCvor(double x, double y);        // never merges
    int Cvor(double x, double y);             // NadjiCvor, else DodajCvor
    void Oslonac(int cvor, bool fiksX, bool fiksY, bool fiksRot);  // only adds restraints
    bool ImaOslonac(int cvor) const;                               // restrained in x or y
    // Adds a member from node a to node b in n elements and returns its index (−1 with a
    // build fault when a node does not exist or n is unreasonably large).
    int DodajClan(int a, int b, const std::string& naziv, int vrsta, int n, bool zglobA,
                  bool zglobB, double sirina, double visina, double E);
    void OptGlobalno(int clan, int slucaj, double qx, double qy);
    void OptLokalno(int clan, int slucaj, double qa, double qt);
    int NajbliziCvor(double x, double y) const;   // 0 for a model without nodes
    TIntArr CvoroviClana(int clan) const;         // BrElemenata + 1 nodes along the member
    TTocka TockaElementa(int e, double t) const;  // t = 0 at I, 1 at J

    // --- solution (frame_solver.cpp, element_matrices.cpp, frame_results.cpp)
    bool Rijesi();
    TLokalnoOpt LokalnoOpterecenje(int s, int e) const;
    TMatrica6 LokalnaKrutost(int e) const;
    TVektor6 EkvivalentnoOpterecenje(int e, double qa, double qt) const;
    TUnutarnjeSile SileUTocki(int s, int e, double t) const;
    // Factor-weighted sums over s = 0 … min(maxSlucaj, BrSlucajeva − 1); a factor missing
    // from f counts as 0. Out-of-range indices and an unsolved model give 0.
    TUnutarnjeSile KombSileUTocki(std::span<const double> f, int maxSlucaj, int e, double t) const;
    double KombPomak(std::span<const double> f, int maxSlucaj, int cvor, int d) const;
    double KombReakcija(std::span<const double> f, int maxSlucaj, int cvor, int d) const;

  private:
    void ZapisiGresku(const std::string& poruka);  // keeps the first build fault only
    template <typename Add>
    void DodajOpterecenje(int clan, int slucaj, Add add);
    bool ImaCvor(int cvor) const;
    bool ImaElement(int e) const;
    std::string ProvjeraModela() const;  // frame_validation.cpp; empty when solvable
    int PosljednjiSlucaj(std::span<const double> f, int maxSlucaj, std::size_t brRezultata) const;
};

// Inline: the checks read them for every load case at every point they scan.
inline bool TFModel::ImaElement(int e) const {
    return e >= 0 && static_cast<std::size_t>(e) < Elementi.size();
}

inline TLokalnoOpt TFModel::LokalnoOpterecenje(int s, int e) const {
    if (s < 0 || static_cast<std::size_t>(s) >= Opterecenja.size() || !ImaElement(e)) return {};
    const auto& opt = Opterecenja[static_cast<std::size_t>(s)];
    if (static_cast<std::size_t>(e) >= opt.size()) return {};
    const TOptElementa& q = opt[static_cast<std::size_t>(e)];
    const TElement& el = Elementi[static_cast<std::size_t>(e)];
    return {el.Cx * q.Qx + el.Cy * q.Qy + q.Qa, -el.Cy * q.Qx + el.Cx * q.Qy + q.Qt};
}

inline TUnutarnjeSile TFModel::SileUTocki(int s, int e, double t) const {
    if (!Rijeseno || s < 0 || static_cast<std::size_t>(s) >= SileKraja.size() || !ImaElement(e))
        return {};
    const auto& sile = SileKraja[static_cast<std::size_t>(s)];
    if (static_cast<std::size_t>(e) >= sile.size()) return {};
    const TVektor6& F = sile[static_cast<std::size_t>(e)];
    const double x = t * Elementi[static_cast<std::size_t>(e)].Le;
    return SileNaUdaljenosti(F, LokalnoOpterecenje(s, e), x);
}

}  // namespace fidu::fem
