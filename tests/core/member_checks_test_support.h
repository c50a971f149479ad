// Shared fixture of the member verification tests: a C24 calculation, small frames, item checks.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/member_checks.h"
#include "fem/frame_model.h"
#include "test_roofs.h"

namespace fidu::core::test {

inline constexpr double kE = 11000.0;  // N/mm², E_0,mean of C24

// The default roof's calculation: C24, service class 2, snow short-term; so among the ultimate
// combinations K1 (index 0) is permanent (k_mod 0,60), K2..K4 (1..3) short-term (0,90) and K5
// (4) instantaneous (1,10). Report and register are emptied before each test writes its own.
class MemberCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(c.Run(DefaultRoof())) << c.Greska;
        ASSERT_EQ(c.Materijal.Naziv, "C24");
        ASSERT_EQ(c.Ulaz.SC, 2);
        ASSERT_GE(c.KombGSN.size(), 5u);
        c.Izvjestaj.Clear();
        c.Dokazi.clear();
    }
    TFiduProracun c;
};

inline TModelKomb Unos(std::initializer_list<double> f, int komb, int variant = 0) {
    return TModelKomb{TDblArr(f), komb, variant};
}

// Simply supported beam (0,0)–(L,0), member "Greda" of the given kind in n elements: pin at the
// left, roller at the right. Load case 0: q downwards (kN/m); case 1: force fx (kN) at the
// right end along the axis (positive pulls, negative compresses). Eight load cases, one per action.
inline fem::TFModel ProstaGreda(double L, int n, int kind, const TPresjek& p, double q, double fx) {
    fem::TFModel m(8);
    const int a = m.Cvor(0, 0);
    const int b = m.Cvor(L, 0);
    m.DodajClan(a, b, "Greda", kind, n, false, false, p.b, p.h, kE);
    m.Oslonac(a, true, true, false);
    m.Oslonac(b, false, true, false);
    if (q != 0) m.OptGlobalno(0, 0, 0, -q);
    if (fx != 0) m.SileCvorova.push_back({b, 1, fx, 0, 0});
    EXPECT_TRUE(m.Rijesi()) << m.Poruka;
    return m;
}

struct TStavka {
    std::uint8_t Kind;
    std::string Text;
    std::uint8_t Ok = 1;
};

// The report items from index `from` on must be exactly `expected`.
inline void ExpectItems(const report::TIzvjestaj& rep, std::size_t from,
                        const std::vector<TStavka>& expected) {
    ASSERT_EQ(rep.Items.size(), from + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const report::TRepItem& it = rep.Items[from + i];
        EXPECT_EQ(it.Kind, expected[i].Kind) << "item " << i << ": " << it.Text;
        EXPECT_EQ(it.Text, expected[i].Text) << "item " << i;
        EXPECT_EQ(it.Ok, expected[i].Ok) << "item " << i;
        EXPECT_EQ(it.Number, 0) << "item " << i;
    }
}

inline void ExpectDokaz(const TDokaz& d, const std::string& element, const std::string& check,
                        double eta) {
    EXPECT_EQ(d.Element, element);
    EXPECT_EQ(d.Check, check);
    EXPECT_DOUBLE_EQ(d.Eta, eta);
}

}  // namespace fidu::core::test
