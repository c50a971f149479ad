// The symmetric band L·D·Lᵀ solve on systems solved by hand, and its refusals.
#include "fem/band_ldlt.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace fidu::fem {
namespace {

// Fills the band from the lower triangle of a full symmetric matrix given by rows.
TTrakastaMatrica Iz(const std::vector<std::vector<double>>& A, std::size_t poluSirina) {
    TTrakastaMatrica K(A.size(), poluSirina);
    for (std::size_t i = 0; i < A.size(); ++i)
        for (std::size_t j = i >= K.PoluSirina() ? i - K.PoluSirina() : 0; j <= i; ++j)
            K(i, j) = A[i][j];
    return K;
}

void OcekujVektor(const std::vector<double>& x, const std::vector<double>& ocekivano) {
    ASSERT_EQ(x.size(), ocekivano.size());
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(x[i], ocekivano[i], 1e-14) << i;
}

// [2 −1 0; −1 2 −1; 0 −1 2]: (1, 1, 1) gives (1, 0, 1). Its inverse is
// [3 2 1; 2 4 2; 1 2 3]/4, so (1, 0, 0) gives (0.75, 0.5, 0.25). One factorisation serves both.
TEST(BandLdlt, TridiagonalSystemSolvedByHand) {
    for (std::size_t sirina : {1u, 2u, 7u}) {  // a declared band wider than the matrix is cut
        TTrakastaMatrica K = Iz({{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}}, sirina);
        ASSERT_TRUE(K.Rastavi(1e-14));
        std::vector<double> b{1, 0, 1};
        K.RijesiSustav(b);
        OcekujVektor(b, {1, 1, 1});
        std::vector<double> e1{1, 0, 0};
        K.RijesiSustav(e1);
        OcekujVektor(e1, {0.75, 0.5, 0.25});
    }
}

// Half-bandwidth 2: A·(1, 2, 3, 4) = (4 + 2 + 3, 1 + 8 + 3 + 4, 1 + 2 + 12 + 4, 2 + 3 + 16)
// = (9, 16, 19, 21).
const std::vector<std::vector<double>> kPetodijagonalna{
    {4, 1, 1, 0}, {1, 4, 1, 1}, {1, 1, 4, 1}, {0, 1, 1, 4}};

TEST(BandLdlt, PentadiagonalSystemSolvedByHand) {
    TTrakastaMatrica K = Iz(kPetodijagonalna, 2);
    ASSERT_EQ(K.PoluSirina(), 2u);
    ASSERT_TRUE(K.Rastavi(1e-14));
    std::vector<double> b{9, 16, 19, 21};
    K.RijesiSustav(b);
    OcekujVektor(b, {1, 2, 3, 4});
}

// The sides solved all at once, [row][side] side by side, each checked bit for bit against
// the same side solved alone; the solutions side by side are returned.
std::vector<double> SveStraneKaoSvaka(const TTrakastaMatrica& K,
                                      const std::vector<std::vector<double>>& strane,
                                      const std::string& gdje) {
    const std::size_t m = strane.size(), n = strane.front().size();
    std::vector<double> zajedno(n * m);
    for (std::size_t k = 0; k < m; ++k)
        for (std::size_t i = 0; i < n; ++i) zajedno[i * m + k] = strane[k][i];
    K.RijesiSustave(zajedno, m);
    for (std::size_t k = 0; k < m; ++k) {
        std::vector<double> sama = strane[k];
        K.RijesiSustav(sama);
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(zajedno[i * m + k]),
                      std::bit_cast<std::uint64_t>(sama[i]))
                << gdje << ": side " << k << ", row " << i;
    }
    return zajedno;
}

// The solver puts every load case through the factor at once and relies on getting the bits of
// one side alone, leading zeros (a point load) and all-zero sides included.
TEST(BandLdlt, ManySidesAtOnceGiveTheBitsOfEachAlone) {
    TTrakastaMatrica K = Iz(kPetodijagonalna, 2);
    ASSERT_TRUE(K.Rastavi(1e-14));
    const std::vector<std::vector<double>> strane{
        {9, 16, 19, 21}, {0, 0, 1, 0}, {0, 0, 0, 0}, {0.1, -0.3, 1e-7, 2.5}, {0, -0.0, 0, 3}};
    const std::size_t m = strane.size();
    const std::vector<double> zajedno = SveStraneKaoSvaka(K, strane, "5 sides");
    OcekujVektor({zajedno[0], zajedno[m], zajedno[2 * m], zajedno[3 * m]}, {1, 2, 3, 4});
}

// The sides go through in blocks of 16, then 4, then one by one: counts that end in each kind
// of block, on a wider band where rows both reach and miss column 0.
TEST(BandLdlt, EveryBlockOfSidesGivesTheBitsOfEachAlone) {
    const std::vector<std::vector<double>> A{{10, 1, 2, 0, 0, 0},  {1, 11, -1, 3, 0, 0},
                                             {2, -1, 12, 1, 2, 0}, {0, 3, 1, 13, -2, 1},
                                             {0, 0, 2, -2, 14, 3}, {0, 0, 0, 1, 3, 15}};
    TTrakastaMatrica K = Iz(A, 2);
    ASSERT_TRUE(K.Rastavi(1e-14));
    const std::size_t n = A.size();
    for (const std::size_t m : {1u, 3u, 4u, 7u, 16u, 17u, 20u, 37u}) {
        std::vector<std::vector<double>> strane(m, std::vector<double>(n, 0.0));
        for (std::size_t k = 0; k < m; ++k)
            for (std::size_t i = 0; i < n; ++i)
                if ((k + i) % 3 != 0) strane[k][i] = 0.37 * static_cast<double>(k + 1) - 1.1 * i;
        strane[0][n - 1] = -0.0;
        SveStraneKaoSvaka(K, strane, std::to_string(m) + " sides");
    }
}

// Zeros inside the band (before a row's first coupling and between couplings) are left out of
// the factorisation and the substitution. That is the factor and, for sides without −0, the
// substitution with every product of the band, bit for bit, both written out here.
TEST(BandLdlt, ZerosInsideTheBandChangeNoBits) {
    const std::vector<std::vector<double>> A{{4, 1, 0, 0, 0, 0}, {1, 5, 0, 1, 0, 0},
                                             {0, 0, 6, 0, 1, 0}, {0, 1, 0, 7, 0, 2},
                                             {0, 0, 1, 0, 8, 0}, {0, 0, 0, 2, 0, 9}};
    TTrakastaMatrica K = Iz(A, 3);
    ASSERT_TRUE(K.Rastavi(1e-14));
    ASSERT_EQ(K(3, 0), 0.0);  // zeros the solve leaves out
    ASSERT_EQ(K(5, 2), 0.0);
    const std::size_t n = A.size(), b = 3;
    // the factor as well: the band factorised with every product, row by row
    std::vector<std::vector<double>> F = A;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t od = i > b ? i - b : 0;
        for (std::size_t j = od; j < i; ++j)
            for (std::size_t k = od; k < j; ++k) F[i][j] -= F[i][k] * F[j][k];
        for (std::size_t j = od; j < i; ++j) {
            const double l = F[i][j] / F[j][j];
            F[i][i] -= F[i][j] * l;
            F[i][j] = l;
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i > b ? i - b : 0; j <= i; ++j)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(K(i, j)), std::bit_cast<std::uint64_t>(F[i][j]))
                << "factor (" << i << ", " << j << ")";
    const std::size_t m = 21;  // blocks of 16, 4 and 1
    std::vector<double> zajedno(n * m);
    std::vector<std::vector<double>> pune(m, std::vector<double>(n));
    for (std::size_t k = 0; k < m; ++k)
        for (std::size_t i = 0; i < n; ++i) {
            const double v = (k + 2 * i) % 4 == 0 ? 0.0 : 0.3 * static_cast<double>(k) - 0.7 * i;
            zajedno[i * m + k] = pune[k][i] = v;
        }
    K.RijesiSustave(zajedno, m);
    for (std::size_t k = 0; k < m; ++k) {
        std::vector<double>& x = pune[k];
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i > b ? i - b : 0; j < i; ++j) x[i] -= K(i, j) * x[j];
        for (std::size_t i = 0; i < n; ++i) x[i] /= K(i, i);
        for (std::size_t i = n; i-- > 0;)
            for (std::size_t j = i > b ? i - b : 0; j < i; ++j) x[j] -= K(i, j) * x[i];
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(zajedno[i * m + k]),
                      std::bit_cast<std::uint64_t>(x[i]))
                << "side " << k << ", row " << i;
    }
}

TEST(BandLdlt, RowSumTakesBothSidesOfTheDiagonal) {
    const TTrakastaMatrica K = Iz(kPetodijagonalna, 2);
    EXPECT_EQ(K.ZbrojRedaApsolutno(0), 6.0);  // 4 + 1 + 1, stored in rows 1 and 2
    EXPECT_EQ(K.ZbrojRedaApsolutno(1), 7.0);
    EXPECT_EQ(K.ZbrojRedaApsolutno(3), 6.0);
    TTrakastaMatrica M(2, 1);
    M(1, 0) = -3.0;
    EXPECT_EQ(M.ZbrojRedaApsolutno(0), 3.0);
}

struct Odbijena {
    const char* naziv;
    std::vector<std::vector<double>> A;
};

void PrintTo(const Odbijena& o, std::ostream* os) {
    *os << o.naziv;
}

class BandLdltOdbija : public ::testing::TestWithParam<Odbijena> {};

TEST_P(BandLdltOdbija, PivotBelowTheBoundOrNotFiniteIsRefused) {
    TTrakastaMatrica K = Iz(GetParam().A, 1);
    EXPECT_FALSE(K.Rastavi(1e-14));
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Matrice, BandLdltOdbija,
    ::testing::Values(
        // d1 = 1 − (−1)·(−1)/1 = 0: a free rigid movement
        Odbijena{"singularna", {{1, -1}, {-1, 1}}},
        // d1 = 1 − 2·2/1 = −3: not a stiffness matrix
        Odbijena{"negativniStozer", {{1, 2}, {2, 1}}},
        Odbijena{"stozerIspodPraga", {{1e-15, 0}, {0, 1}}}, Odbijena{"NaN", {{1, kNaN}, {kNaN, 1}}},
        Odbijena{"beskonacno", {{std::numeric_limits<double>::infinity(), 0}, {0, 1}}}),
    [](const auto& info) { return std::string(info.param.naziv); });

TEST(BandLdlt, PivotAtTheBoundIsAccepted) {
    TTrakastaMatrica K = Iz({{1e-14, 0}, {0, 1}}, 1);
    ASSERT_TRUE(K.Rastavi(1e-14));
    std::vector<double> b{1e-14, 2};
    K.RijesiSustav(b);
    OcekujVektor(b, {1, 2});
}

TEST(BandLdlt, EmptyMatrixFactorisesTrivially) {
    TTrakastaMatrica K(0, 3);
    EXPECT_TRUE(K.Rastavi(1e-14));
    std::vector<double> b;
    K.RijesiSustav(b);
    EXPECT_TRUE(b.empty());
}

}  // namespace
}  // namespace fidu::fem
