// The end forces of many load cases at once against the plain products of one case.
#include "fem/element_transform.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fidu::fem {
namespace {

TElement Element(bool zglobI, bool zglobJ) {
    TElement el;
    el.I = 0;
    el.J = 1;
    el.EA = 220000.0;
    el.EI = 733.3;
    el.ZglobI = zglobI;
    el.ZglobJ = zglobJ;
    el.Le = 1.25;
    el.Cx = 0.8;
    el.Cy = -0.6;
    return el;
}

TMatrica6 Krutost(const TElement& el) {
    TFModel m(0);
    m.Elementi.push_back(el);
    return m.LokalnaKrutost(0);
}

struct TPrimjer {
    std::string naziv;
    TElement el;
    TMatrica6 A;
};

// The element matrices of every release, whose patterns the kernel lays out in advance, and
// a matrix of another pattern (a zero inside a row, a full row) that goes the general way.
std::vector<TPrimjer> Primjeri() {
    std::vector<TPrimjer> p;
    for (const bool i : {false, true})
        for (const bool j : {false, true})
            p.push_back({std::string("zglobovi ") + (i ? "I" : "-") + (j ? "J" : "-"),
                         Element(i, j), Krutost(Element(i, j))});
    TMatrica6 A = Krutost(Element(false, false));
    A[1][2] = 0.0;
    A[5] = {1.5, -2.0, 0.25, 3.0, -0.5, 7.0};
    p.push_back({"drugi uzorak", Element(false, false), A});
    return p;
}

// Case counts that end in a block of 16, of 4 and single cases, with −0 and exact zeros among
// the displacements; each case must get the bits of Puta(A, Puta(T, u)).
TEST(ElementTransform, ManyCasesGiveTheBitsOfEachAlone) {
    for (const TPrimjer& p : Primjeri()) {
        const TRijetka6 rijetka(p.A);
        const TMatrica6 T = Transformacija(p.el);
        for (const std::size_t m : {1u, 3u, 4u, 7u, 16u, 21u, 37u}) {
            std::vector<std::vector<double>> u(6, std::vector<double>(m));
            for (std::size_t a = 0; a < 6; ++a)
                for (std::size_t s = 0; s < m; ++s)
                    u[a][s] = (s + a) % 5 == 0 ? 0.0 : 1e-3 * (0.7 * s - 1.3 * a + 0.11);
            u[2][0] = -0.0;
            const std::array<const double*, 6> stupci{u[0].data(), u[1].data(), u[2].data(),
                                                      u[3].data(), u[4].data(), u[5].data()};
            std::vector<TVektor6> r(m);
            ASSERT_TRUE(rijetka.PutaRotiranoSlucajeva(p.el, stupci, r.data(), m));
            for (std::size_t s = 0; s < m; ++s) {
                TVektor6 v;
                for (std::size_t a = 0; a < 6; ++a) v[a] = u[a][s];
                const TVektor6 ocekivano = Puta(p.A, Puta(T, v));
                for (std::size_t a = 0; a < 6; ++a)
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(r[s][a]),
                              std::bit_cast<std::uint64_t>(ocekivano[a]))
                        << p.naziv << ", " << m << " cases: case " << s << ", value " << a;
            }
        }
    }
}

// An overflowing product is reported, whichever block holds it.
TEST(ElementTransform, ManyCasesReportAValueThatIsNotFinite) {
    const TElement el = Element(false, false);
    const TRijetka6 rijetka(Krutost(el));
    for (const std::size_t gdje : {0u, 17u, 20u}) {
        const std::size_t m = 21;
        std::vector<double> nule(m, 0.0), u(m, 0.0);
        u[gdje] = 1e306;
        const std::array<const double*, 6> stupci{u.data(),     nule.data(), nule.data(),
                                                  nule.data(), nule.data(), nule.data()};
        std::vector<TVektor6> r(m);
        EXPECT_FALSE(rijetka.PutaRotiranoSlucajeva(el, stupci, r.data(), m)) << gdje;
    }
}

}  // namespace
}  // namespace fidu::fem
