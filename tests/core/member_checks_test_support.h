// Shared fixture of the member verification tests: a C24 calculation, small frames, item checks.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/check_writers.h"
#include "core/member_checks.h"
#include "core/verifications.h"
#include "fem/frame_model.h"
#include "report/report.h"
#include "test_roofs.h"

namespace fidu::core::test {

inline constexpr double kE = 11000.0;  // N/mm², E_0,mean of C24

// The default roof's calculation: C24, service class 2, snow short-term; so among the ultimate
// combinations K1 (index 0) is permanent (k_mod 0,60), K2..K4 (1..3) short-term (0,90) and K5
// (4) instantaneous (1,10). Each test writes into its own report `rep`.
class MemberCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(c.Run(DefaultRoof())) << c.Greska();
        ASSERT_EQ(c.Materijal().Naziv, "C24");
        ASSERT_EQ(c.Ulaz().SC, 2);
        ASSERT_GE(c.Kombinacije().GSN.size(), 5u);
    }

    // The register RunVerifications builds when the rafter results are `rr`; the default
    // roof's stages supply everything else.
    std::vector<TDokaz> Registar(const TRezultatiRoga& rr) const {
        return RunVerifications(p, c.Ulaz(), c.Geometrija(), c.Djelovanja(), *c.Rog(), rr, nullptr, nullptr).Dokazi;
    }
    // The same with `r` as the rafter's strength result.
    std::vector<TDokaz> RegistarRoga(const TClanRez& r) const {
        TRezultatiRoga rr;
        rr.Rog = r;
        return Registar(rr);
    }

    TFiduProracun c;
    // Bound to the run's material and combinations, which SetUp fills (the records stay in
    // place when the run assigns them).
    const TPodlogaProvjere p{c.Materijal(), 2, c.Kombinacije()};
    report::TIzvjestaj rep;
};

inline TModelKomb Unos(std::initializer_list<double> f, int komb, int variant = 0) {
    return TModelKomb{TDblArr(f), komb, variant};
}

// Simply supported beam (0,0)–(L,0), member "Greda" of the given kind in n elements: pin at the
// left, roller at the right. Load case 0: q downwards (kN/m); case 1: force fx (kN) at the
// right end along the axis (positive pulls, negative compresses). Eight load cases, one per action.
inline fem::TFModel ProstaGreda(double L, int n, TVrstaClana kind, const TPresjek& p, double q,
                                double fx) {
    fem::TFModel m(8);
    const int a = m.Cvor(0, 0);
    const int b = m.Cvor(L, 0);
    m.DodajClan(a, b, "Greda", Oznaka(kind), n, false, false, p.b, p.h, kE);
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

// The register entries of one element, in register order.
inline std::vector<TDokaz> DokaziElementa(const std::vector<TDokaz>& reg,
                                          const std::string& element) {
    std::vector<TDokaz> r;
    for (const TDokaz& d : reg)
        if (d.Element == element) r.push_back(d);
    return r;
}

// The rafter's two entries of the register, bending with axial force and shear, carry exactly
// the utilisations of its strength result.
inline void ExpectRafterEntries(const std::vector<TDokaz>& reg, const TClanRez& r) {
    const std::vector<TDokaz> rog = DokaziElementa(reg, "Rog");
    ASSERT_EQ(rog.size(), 2u);
    ExpectDokaz(rog[0], "Rog", "savijanje + uzdužna sila", r.Eta);
    ExpectDokaz(rog[1], "Rog", "posmik", r.EtaV);
}

}  // namespace fidu::core::test
