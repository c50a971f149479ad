// Internal forces at a point of an element and factor-weighted sums over the load cases.
#include <algorithm>

#include "fem/frame_model.h"

namespace fidu::fem {

// Sums here run from case 0 to the lowest last index among maxSlucaj, BrSlucajeva, the factors and
// the stored results, so no loop passes the shortest of them. With 3 factors, 5 solved cases and
// maxSlucaj 9 the last case is 2; an empty factor list gives -1, no pass and a zero sum.
// Displacements and reactions share KombSlobode and read as 0 until Rijesi has succeeded.
int TFModel::PosljednjiSlucaj(std::span<const double> f, int maxSlucaj,
                              std::size_t brRezultata) const {
    const long long zadnji = std::min<long long>(
        {maxSlucaj, static_cast<long long>(BrSlucajeva) - 1, static_cast<long long>(f.size()) - 1,
         static_cast<long long>(brRezultata) - 1});
    return static_cast<int>(std::max<long long>(zadnji, -1));
}

TUnutarnjeSile TFModel::KombSileUTocki(std::span<const double> f, int maxSlucaj, int e,
                                       double t) const {
    TUnutarnjeSile zbroj;
    const int zadnji = PosljednjiSlucaj(f, maxSlucaj, SileKraja.size());
    for (int s = 0; s <= zadnji; ++s) {
        const double faktor = f[static_cast<std::size_t>(s)];
        // A zero factor adds nothing, so the costlier evaluation at the point is skipped.
        if (faktor == 0.0) continue;
        const TUnutarnjeSile r = SileUTocki(s, e, t);
        zbroj.N += faktor * r.N;
        zbroj.V += faktor * r.V;
        zbroj.M += faktor * r.M;
    }
    return zbroj;
}

namespace {

double KombSlobode(std::span<const double> f, int zadnji, const TPoSlucajevima<double>& rez,
                   int cvor, int d) {
    // Negative numbers must go before the cast to an unsigned index; a node number that is too
    // large is caught by the size test in the loop.
    if (cvor < 0 || d < 0 || d > 2) return 0.0;
    // Three freedoms per node: node 4 with d = 2 gives 14.
    const std::size_t indeks = 3 * static_cast<std::size_t>(cvor) + static_cast<std::size_t>(d);
    double zbroj = 0.0;
    for (int s = 0; s <= zadnji; ++s) {
        const auto r = rez[static_cast<std::size_t>(s)];
        if (indeks < r.size()) zbroj += f[static_cast<std::size_t>(s)] * r[indeks];
    }
    return zbroj;
}

}  // namespace

double TFModel::KombPomak(std::span<const double> f, int maxSlucaj, int cvor, int d) const {
    if (!Rijeseno) return 0.0;
    return KombSlobode(f, PosljednjiSlucaj(f, maxSlucaj, Pomaci.size()), Pomaci, cvor, d);
}

double TFModel::KombReakcija(std::span<const double> f, int maxSlucaj, int cvor, int d) const {
    if (!Rijeseno) return 0.0;
    return KombSlobode(f, PosljednjiSlucaj(f, maxSlucaj, Reakcije.size()), Reakcije, cvor, d);
}

}  // namespace fidu::fem
