// Reverse Cuthill–McKee ordering over an adjacency built from the edge list.
#include "fem/band_order.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace fidu::fem {

namespace {

// Neighbour lists in one array: the neighbours of v are susjedi[pocetak[v] … pocetak[v + 1]),
// sorted and without repeats.
struct TSusjedstvo {
    std::vector<std::size_t> pocetak;
    std::vector<std::size_t> susjedi;

    std::size_t Stupanj(std::size_t v) const { return pocetak[v + 1] - pocetak[v]; }
    std::span<const std::size_t> Od(std::size_t v) const {
        return {susjedi.data() + pocetak[v], Stupanj(v)};
    }
};

TSusjedstvo Susjedstvo(std::size_t n, std::span<const TBrid> bridovi) {
    std::vector<std::size_t> broj(n + 1, 0);
    for (const TBrid& b : bridovi) {
        assert(b[0] < n && b[1] < n);
        if (b[0] == b[1]) continue;
        ++broj[b[0] + 1];
        ++broj[b[1] + 1];
    }
    for (std::size_t v = 0; v < n; ++v) broj[v + 1] += broj[v];
    std::vector<std::size_t> sve(broj[n]);
    std::vector<std::size_t> kraj(broj.begin(), broj.end() - 1);
    for (const TBrid& b : bridovi) {
        if (b[0] == b[1]) continue;
        sve[kraj[b[0]]++] = b[1];
        sve[kraj[b[1]]++] = b[0];
    }
    // compact every list after sorting it, so repeated edges count once in the degree
    TSusjedstvo s;
    s.pocetak.assign(n + 1, 0);
    s.susjedi.reserve(sve.size());
    for (std::size_t v = 0; v < n; ++v) {
        const auto od = sve.begin() + static_cast<std::ptrdiff_t>(broj[v]);
        const auto doKraja = sve.begin() + static_cast<std::ptrdiff_t>(broj[v + 1]);
        std::sort(od, doKraja);
        const auto jedinstveni = std::unique(od, doKraja);
        s.susjedi.insert(s.susjedi.end(), od, jedinstveni);
        s.pocetak[v + 1] = s.susjedi.size();
    }
    return s;
}

// Breadth-first levels from a root, within the vertices not yet numbered.
class TRazine {
  public:
    TRazine(const TSusjedstvo& s, const std::vector<bool>& numeriran)
        : s_(s), numeriran_(numeriran), oznaka_(numeriran.size(), 0) {}

    // The last level of the structure rooted at r, and the number of levels.
    std::vector<std::size_t> ZadnjaRazina(std::size_t r, std::size_t& brRazina) {
        ++krug_;
        razina_.assign(1, r);
        oznaka_[r] = krug_;
        brRazina = 1;
        for (;;) {
            sljedeca_.clear();  // both levels keep their memory from search to search
            for (std::size_t v : razina_)
                for (std::size_t w : s_.Od(v))
                    if (!numeriran_[w] && oznaka_[w] != krug_) {
                        oznaka_[w] = krug_;
                        sljedeca_.push_back(w);
                    }
            if (sljedeca_.empty()) return razina_;
            razina_.swap(sljedeca_);
            ++brRazina;
        }
    }

  private:
    std::vector<std::size_t> razina_, sljedeca_;
    const TSusjedstvo& s_;
    const std::vector<bool>& numeriran_;
    std::vector<std::size_t> oznaka_;  // krug_ of the search that reached the vertex
    std::size_t krug_ = 0;
};

// A vertex of (nearly) the largest eccentricity in r's part: move to a vertex of least degree
// in the last level while that gives more levels.
std::size_t PseudoPeriferni(const TSusjedstvo& s, TRazine& razine, std::size_t r) {
    std::size_t brRazina = 0;
    std::vector<std::size_t> zadnja = razine.ZadnjaRazina(r, brRazina);
    for (;;) {
        std::size_t kandidat = zadnja.front();
        for (std::size_t v : zadnja)
            if (s.Stupanj(v) < s.Stupanj(kandidat) ||
                (s.Stupanj(v) == s.Stupanj(kandidat) && v < kandidat))
                kandidat = v;
        std::size_t brKandidata = 0;
        std::vector<std::size_t> njegova = razine.ZadnjaRazina(kandidat, brKandidata);
        if (brKandidata <= brRazina) return r;
        r = kandidat;
        brRazina = brKandidata;
        zadnja = std::move(njegova);
    }
}

}  // namespace

std::vector<std::size_t> ObrnutiCuthillMcKee(std::size_t brVrhova, std::span<const TBrid> bridovi) {
    const TSusjedstvo s = Susjedstvo(brVrhova, bridovi);
    std::vector<bool> numeriran(brVrhova, false);
    TRazine razine(s, numeriran);
    std::vector<std::size_t> redoslijed;
    redoslijed.reserve(brVrhova);
    std::vector<std::size_t> novi;
    for (std::size_t v = 0; v < brVrhova; ++v) {
        if (numeriran[v]) continue;
        const std::size_t korijen = PseudoPeriferni(s, razine, v);
        numeriran[korijen] = true;
        redoslijed.push_back(korijen);
        // the order itself is the queue of the breadth-first search
        for (std::size_t glava = redoslijed.size() - 1; glava < redoslijed.size(); ++glava) {
            novi.clear();
            for (std::size_t w : s.Od(redoslijed[glava]))
                if (!numeriran[w]) {
                    numeriran[w] = true;
                    novi.push_back(w);
                }
            // neighbours come sorted by index, so equal degrees keep that order; a stable
            // insertion sort, as the lists are short and std::stable_sort takes a buffer
            for (std::size_t k = 1; k < novi.size(); ++k) {
                const std::size_t w = novi[k];
                std::size_t m = k;
                for (; m > 0 && s.Stupanj(w) < s.Stupanj(novi[m - 1]); --m) novi[m] = novi[m - 1];
                novi[m] = w;
            }
            redoslijed.insert(redoslijed.end(), novi.begin(), novi.end());
        }
    }
    std::reverse(redoslijed.begin(), redoslijed.end());
    return redoslijed;
}

std::size_t PoluSirinaPojasa(std::span<const std::size_t> redoslijed,
                             std::span<const TBrid> bridovi) {
    std::vector<std::size_t> mjesto(redoslijed.size());
    for (std::size_t k = 0; k < redoslijed.size(); ++k) mjesto[redoslijed[k]] = k;
    std::size_t sirina = 0;
    for (const TBrid& b : bridovi) {
        const std::size_t p = mjesto[b[0]], q = mjesto[b[1]];
        sirina = std::max(sirina, p > q ? p - q : q - p);
    }
    return sirina;
}

}  // namespace fidu::fem
