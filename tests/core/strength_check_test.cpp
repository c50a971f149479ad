// Strength check: the scan for the governing point and the report of bending, axial, shear.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>

#include "member_checks_test_support.h"
#include "report/report.h"
#include "standards/timber.h"

namespace fidu::core::test {
namespace {

using report::rkCheck;
using report::rkFormula;
using report::rkParagraph;

using StrengthCheck = MemberCheckTest;

// Beam L = 4 m in 3 elements, q = 2 kN/m: M = qL²/8 = 4 kNm at midspan (element 1, t = 0.5,
// 4/3 + 2/3 = 2,00 m from the start), V = qL/2 = 4 kN at the supports; with case 1 the axial
// force is fx everywhere.
TEST_F(StrengthCheck, TensionWithBendingFullReport) {
    // b/h = 16/12 cm, one piece, K1 (permanent, k_mod 0,60), N = +10 kN.
    const fem::TFModel m = ProstaGreda(4, 3, TVrstaClana::Rog, Presjek(0.16, 0.12), 2, 10);
    const TClanRez r = ScanStrength(p, m, {Unos({1, 1}, 0)}, TVrstaClana::Rog, Presjek(0.16, 0.12),
                                    1, 4.0, false, "Rog");
    ASSERT_TRUE(r.Valid);
    EXPECT_EQ(r.Elem, 1);
    EXPECT_EQ(r.Pos, 0.5);
    EXPECT_NEAR(r.N, 10, 1e-9);
    EXPECT_NEAR(r.M, 4, 1e-9);
    // A = 192 cm², W = 16·12²/6 = 384 cm³.
    // k_h = (150/120)^0.2 = 1.045640 (depth 12 cm); k_h,t = k_h(max(16, 12) cm) = 1.
    // f_m,d = 0.6·1.045640·24/1.3 = 11.582469; f_t,0,d = 0.6·1·14/1.3 = 6.461538.
    // σ_m = 4/384e-6/1000 = 10.416667; σ_t = 10/192e-4/1000 = 0.520833.
    // η = 0.520833/6.461538 + 10.416667/11.582469 = 0.080605 + 0.899348 = 0.979953.
    EXPECT_NEAR(r.Eta, 0.979953, 1e-6);
    // τ = 1.5·4/(0.67·192e-4)/1000 = 0.466418; f_v,d = 0.6·4/1.3 = 1.846154; η_v = 0.252643.
    EXPECT_NEAR(std::abs(r.VShear), 4, 1e-9);
    EXPECT_NEAR(r.EtaV, 0.252643, 1e-6);

    WriteStrength(rep, p, r, "");
    ExpectItems(
        rep, 0,
        {
            {rkParagraph, "Poprečni presjek: b/h = 16/12 cm, materijal C24."},
            {rkFormula, "A = b{cdot}h = 16{cdot}12 = 192,0 cm^{2}"},
            {rkFormula,
             "W_{y} = b{cdot}h^{2}/6 = 384,0 cm^{3};   I_{y} = b{cdot}h^{3}/12 = 2304 cm^{4}"},
            {rkParagraph,
             "Mjerodavna kombinacija za savijanje s uzdužnom silom: K1 = 1,35{cdot}G; presjek na "
             "2,00 m od početka štapa \"Greda\"."},
            {rkFormula, "N_{Ed} = 10,00 kN;   V_{Ed} = 0,00 kN;   M_{Ed} = 4,00 kNm"},
            {rkFormula,
             "k_{mod} = 0,60 (stalno, klasa uporabe 2);   {gamma}_{M} = 1,30;   k_{h} = 1,046"},
            {rkFormula,
             "f_{m,d} = k_{mod}{cdot}k_{h}{cdot}f_{m,k}/{gamma}_{M} = "
             "0,60{cdot}1,046{cdot}24,0/1,30 = 11,58 N/mm^{2}"},
            {rkFormula, "{sigma}_{m,d} = M_{Ed}/W_{y} = 4,00{cdot}10^{3}/384,0 = 10,417 N/mm^{2}"},
            {rkFormula,
             "f_{t,0,d} = k_{mod}{cdot}k_{h}{cdot}f_{t,0,k}/{gamma}_{M} = "
             "0,60{cdot}1,000{cdot}14,0/1,30 = 6,46 N/mm^{2}"},
            {rkFormula, "{sigma}_{t,0,d} = N_{Ed}/A = 10,00{cdot}10/192,0 = 0,521 N/mm^{2}"},
            {rkFormula,
             "{sigma}_{t,0,d}/f_{t,0,d} + {sigma}_{m,d}/f_{m,d} = 0,521/6,46 + 10,417/11,58 = "
             "0,980 {le} 1,0"},
            {rkCheck, "Iskoristivost {eta} = 0,98 - ZADOVOLJAVA"},
            {rkParagraph,
             "Posmik (HRN EN 1995-1-1, 6.1.7), mjerodavna kombinacija K1 = "
             "1,35{cdot}G:"},
            {rkFormula,
             "V_{Ed} = 4,00 kN;   f_{v,d} = k_{mod}{cdot}f_{v,k}/{gamma}_{M} = 0,60{cdot}4,0/1,30 "
             "= 1,85 N/mm^{2}"},
            {rkFormula,
             "{tau}_{d} = 1,5{cdot}V_{Ed}/(k_{cr}{cdot}A) = "
             "1,5{cdot}4,00{cdot}10/(0,67{cdot}192,0) "
             "= 0,466 N/mm^{2}"},
            {rkCheck, "{tau}_{d}/f_{v,d} = 0,466/1,85 = 0,25 {le} 1,0 - ZADOVOLJAVA"},
        });
    ExpectRafterEntries(RegistarRoga(r), r);
}

TEST_F(StrengthCheck, CompressionWithBucklingFullReport) {
    // b/h = 10/20 cm, K2 (short-term, k_mod 0,90), N = −20 kN, l_ef = 4 m.
    const fem::TFModel m = ProstaGreda(4, 3, TVrstaClana::Rog, Presjek(0.10, 0.20), 2, -20);
    const TClanRez r = ScanStrength(p, m, {Unos({1, 1}, 1, 3)}, TVrstaClana::Rog,
                                    Presjek(0.10, 0.20), 1, 4.0, false, "Rog");
    ASSERT_TRUE(r.Valid);
    EXPECT_EQ(r.Komb, 1);
    EXPECT_EQ(r.Variant, 3);
    EXPECT_EQ(r.KombV, 1);
    EXPECT_EQ(r.VariantV, 3);
    // i = 0.2/√12 = 0.0577350 m; λ = 4/0.057735 = 69.2820;
    // λ_rel = 69.2820/π·√(21/7400) = 1.174802; k = 0.5·(1 + 0.2·0.874802 + 1.174802²) = 1.277560;
    // k_c = 1/(1.277560 + √(1.277560² − 1.174802²)) = 0.561938.
    EXPECT_NEAR(r.Izvijanje.Lambda, 69.282032, 1e-6);
    EXPECT_NEAR(r.Izvijanje.LambdaRel, 1.174802, 1e-6);
    EXPECT_NEAR(r.Izvijanje.K, 1.277560, 1e-6);
    EXPECT_NEAR(r.Izvijanje.Kc, 0.561938, 1e-6);
    // f_c,0,d = 0.9·21/1.3 = 14.538462; f_m,d = 0.9·24/1.3 = 16.615385; σ_c = 1.0, σ_m = 6.0;
    // η = 1/(0.561938·14.538462) + 6/16.615385 = 0.122403 + 0.361111 = 0.483514.
    EXPECT_NEAR(r.Eta, 0.483514, 1e-6);

    WriteStrength(rep, p, r, "lijevi rog");
    ExpectItems(
        rep, 0,
        {
            {rkParagraph, "Poprečni presjek: b/h = 10/20 cm, materijal C24."},
            {rkFormula, "A = b{cdot}h = 10{cdot}20 = 200,0 cm^{2}"},
            {rkFormula,
             "W_{y} = b{cdot}h^{2}/6 = 666,7 cm^{3};   I_{y} = b{cdot}h^{3}/12 = 6667 cm^{4}"},
            {rkParagraph,
             "Mjerodavna kombinacija za savijanje s uzdužnom silom: K2 = 1,35{cdot}G + "
             "1,50{cdot}S1 (lijevi rog); presjek na 2,00 m od početka štapa \"Greda\"."},
            {rkFormula, "N_{Ed} = -20,00 kN;   V_{Ed} = 0,00 kN;   M_{Ed} = 4,00 kNm"},
            {rkFormula,
             "k_{mod} = 0,90 (kratkotrajno, klasa uporabe 2);   {gamma}_{M} = 1,30;   k_{h} = "
             "1,000"},
            {rkFormula,
             "f_{m,d} = k_{mod}{cdot}k_{h}{cdot}f_{m,k}/{gamma}_{M} = "
             "0,90{cdot}1,000{cdot}24,0/1,30 = 16,62 N/mm^{2}"},
            {rkFormula, "{sigma}_{m,d} = M_{Ed}/W_{y} = 4,00{cdot}10^{3}/666,7 = 6,000 N/mm^{2}"},
            {rkFormula,
             "f_{c,0,d} = k_{mod}{cdot}f_{c,0,k}/{gamma}_{M} = 0,90{cdot}21,0/1,30 = 14,54 "
             "N/mm^{2}"},
            {rkFormula, "{sigma}_{c,0,d} = N_{Ed}/A = 20,00{cdot}10/200,0 = 1,000 N/mm^{2}"},
            {rkParagraph, "Izvijanje (HRN EN 1995-1-1, 6.3.2): duljina izvijanja l_{ef} = 4,00 m."},
            {rkFormula,
             "i = d/{sqrt}12 = 20/{sqrt}12 = 5,77 cm;   {lambda} = l_{ef}/i = 400,0/5,77 = 69,3"},
            {rkFormula,
             "{lambda}_{rel} = ({lambda}/{pi}){cdot}{sqrt}(f_{c,0,k}/E_{0,05}) = "
             "(69,3/{pi}){cdot}{sqrt}(21,0/7400) = 1,175"},
            {rkFormula,
             "k = 0,5{cdot}[1 + {beta}_{c}{cdot}({lambda}_{rel} - 0,3) + {lambda}_{rel}^{2}] = "
             "0,5{cdot}[1 + 0,2{cdot}(1,175 - 0,3) + 1,175^{2}] = 1,278"},
            {rkFormula, "k_{c} = 1/(k + {sqrt}(k^{2} - {lambda}_{rel}^{2})) = 0,562"},
            {rkFormula,
             "{sigma}_{c,0,d}/(k_{c}{cdot}f_{c,0,d}) + {sigma}_{m,d}/f_{m,d} = "
             "1,000/(0,562{cdot}14,54) + 6,000/16,62 = 0,122 + 0,361 = 0,484 {le} 1,0"},
            {rkCheck, "Iskoristivost {eta} = 0,48 - ZADOVOLJAVA"},
            // the note is not repeated for shear
            {rkParagraph,
             "Posmik (HRN EN 1995-1-1, 6.1.7), mjerodavna kombinacija K2 = 1,35{cdot}G + "
             "1,50{cdot}S1:"},
            // f_v,d = 0.9·4/1.3 = 2.769; τ = 1.5·4/(0.67·200e-4)/1000 = 0.447761; η_v = 0.1617
            {rkFormula,
             "V_{Ed} = 4,00 kN;   f_{v,d} = k_{mod}{cdot}f_{v,k}/{gamma}_{M} = 0,90{cdot}4,0/1,30 "
             "= 2,77 N/mm^{2}"},
            {rkFormula,
             "{tau}_{d} = 1,5{cdot}V_{Ed}/(k_{cr}{cdot}A) = "
             "1,5{cdot}4,00{cdot}10/(0,67{cdot}200,0) "
             "= 0,448 N/mm^{2}"},
            {rkCheck, "{tau}_{d}/f_{v,d} = 0,448/2,77 = 0,16 {le} 1,0 - ZADOVOLJAVA"},
        });
    ExpectRafterEntries(RegistarRoga(r), r);
}

// Pinned bar 10/10 cm in pure compression N = −20 kN, K1 (k_mod 0,60): σ_c = 2,0 N/mm²,
// f_c,0,d = 0.6·21/1.3 = 9.692308, i = 0.1/√12 = 0.0288675 m.
struct TSlucajIzvijanja {
    const char* name;
    double lef;
    int materijal;  // class index: 5 C24, 10 GL24h
    double lambda, lambdaRel, k, kc, eta;
    const char* kFormula;  // a piece of the k line, or nullptr when buckling does not count
};

// Names the case in test listings (the default prints the struct's bytes).
void PrintTo(const TSlucajIzvijanja& k, std::ostream* os) {
    *os << k.name;
}

class CompressionBranches : public MemberCheckTest,
                            public ::testing::WithParamInterface<TSlucajIzvijanja> {};

TEST_P(CompressionBranches, BucklingFactorsAndUtilisation) {
    const TSlucajIzvijanja& k = GetParam();
    const standards::TMaterijal mat = standards::DajMaterijal(k.materijal);
    const TPodlogaProvjere pm{mat, 2, c.Kombinacije()};
    const fem::TFModel m = ProstaGreda(3, 1, TVrstaClana::Klijesta, Presjek(0.10, 0.10), 0, -20);
    const TClanRez r = ScanStrength(pm, m, {Unos({0, 1}, 0)}, TVrstaClana::Klijesta,
                                    Presjek(0.10, 0.10), 1, k.lef, false, "Kliješta");
    ASSERT_TRUE(r.Valid);
    EXPECT_NEAR(r.N, -20, 1e-9);
    EXPECT_NEAR(r.Izvijanje.Lambda, k.lambda, 1e-4);
    EXPECT_NEAR(r.Izvijanje.LambdaRel, k.lambdaRel, 1e-6);
    EXPECT_NEAR(r.Izvijanje.K, k.k, 1e-6);
    EXPECT_NEAR(r.Izvijanje.Kc, k.kc, 1e-6);
    EXPECT_NEAR(r.Eta, k.eta, 1e-6);

    WriteStrength(rep, pm, r, "");
    bool noBuckling = false, kLine = false;
    for (const auto& it : rep.Items) {
        if (it.Text == "{lambda}_{rel} {le} 0,3 - nema utjecaja izvijanja (izraz 6.19).")
            noBuckling = true;
        if (k.kFormula && it.Text.find(k.kFormula) != std::string::npos) kLine = true;
    }
    EXPECT_EQ(noBuckling, k.kFormula == nullptr);
    EXPECT_EQ(kLine, k.kFormula != nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompressionBranches,
    ::testing::Values(
        // l_ef = 0: λ = λ_rel = 0, expression 6.19: η = (2/9.692308)² = 0.042580
        TSlucajIzvijanja{"lef0", 0.0, 5, 0, 0, 0, 1, 0.042580, nullptr},
        // l_ef = 3 m: λ = 103.923; λ_rel = 103.923/π·√(21/7400) = 1.762202;
        // k = 0.5·(1 + 0.2·1.462202 + 1.762202²) = 2.198899; k_c = 0.284566;
        // η = 2/(0.284566·9.692308) = 0.725135
        TSlucajIzvijanja{"solid", 3.0, 5, 103.923048, 1.762202, 2.198899, 0.284566, 0.725135,
                         "= 0,5{cdot}[1 + 0,2{cdot}(1,762 - 0,3) + 1,762^{2}] = 2,199"},
        // GL24h: λ_rel = 103.923/π·√(24/9600) = 1.653987; β_c = 0.1;
        // k = 0.5·(1 + 0.1·1.353987 + 1.653987²) = 1.935535; k_c = 0.340040;
        // f_c,0,d = 0.6·24/1.25 = 11.52; η = 2/(0.340040·11.52) = 0.510561
        TSlucajIzvijanja{"glulam", 3.0, 10, 103.923048, 1.653987, 1.935535, 0.340040, 0.510561,
                         "= 0,5{cdot}[1 + 0,1{cdot}(1,654 - 0,3) + 1,654^{2}] = 1,936"}),
    [](const auto& info) { return std::string(info.param.name); });

// λ_rel = 0.3 exactly still counts as no buckling; the next representable length buckles.
TEST_F(StrengthCheck, RelativeSlendernessBoundary) {
    // With C24 no double length gives λ_rel = 0.3 exactly, so the test class has
    // f_c,0,k/E_0,05 = 16/65536: √ = 1/64 exactly, and λ_rel = 0.3 is reachable.
    standards::TMaterijal mat = c.Materijal();
    mat.Fc0k = 16;
    mat.E005 = 65536;
    const TPodlogaProvjere pm{mat, 2, c.Kombinacije()};
    const fem::TFModel m = ProstaGreda(3, 1, TVrstaClana::Klijesta, Presjek(0.10, 0.10), 0, -20);
    const TModelKombArr e{Unos({0, 1}, 0)};
    const auto scan = [&](double lef) {
        return ScanStrength(pm, m, e, TVrstaClana::Klijesta, Presjek(0.10, 0.10), 1, lef, false,
                            "K");
    };
    // l_ef = 0.3·π·i·64 = 1.7412474 m (i = 0.1/√12); search the doubles around it
    double lef = 0.3 * std::numbers::pi * (0.1 / std::sqrt(12.0)) * 64.0;
    for (int i = 0; i < 100; ++i) lef = std::nextafter(lef, 0.0);
    bool found = false;
    for (int i = 0; i < 200 && !found; ++i) {
        lef = std::nextafter(lef, 10.0);
        found = scan(lef).Izvijanje.LambdaRel == 0.3;
    }
    ASSERT_TRUE(found);
    const TClanRez r = scan(lef);
    EXPECT_EQ(r.Izvijanje.K, 0.0);
    EXPECT_EQ(r.Izvijanje.Kc, 1.0);
    // expression 6.19: f_c,0,d = 0.6·16/1.3 = 7.384615; η = (2/7.384615)² = 0.073351
    EXPECT_NEAR(r.Eta, 0.073351, 1e-6);
    WriteStrength(rep, pm, r, "");
    // f_m,d = 0.6·k_h(10 cm)·24/1.3 = 0.6·1.084472·24/1.3 = 12.0126; λ = 1.7412/0.028868 = 60.32
    ASSERT_EQ(rep.Items.size(), 20u);
    EXPECT_EQ(rep.Items[12].Text,
              "{lambda}_{rel} = ({lambda}/{pi}){cdot}{sqrt}(f_{c,0,k}/E_{0,05}) = "
              "(60,3/{pi}){cdot}{sqrt}(16,0/65536) = 0,300");
    EXPECT_EQ(rep.Items[13].Kind, rkParagraph);
    EXPECT_EQ(rep.Items[13].Text,
              "{lambda}_{rel} {le} 0,3 - nema utjecaja izvijanja (izraz 6.19).");
    EXPECT_EQ(rep.Items[14].Text,
              "({sigma}_{c,0,d}/f_{c,0,d})^{2} + {sigma}_{m,d}/f_{m,d} = (2,000/7,38)^{2} + "
              "0,000/12,01 = 0,073 {le} 1,0");

    // the next length whose λ_rel lies above 0.3 buckles
    TClanRez above = r;
    for (int i = 0; i < 10 && !(above.Izvijanje.LambdaRel > 0.3); ++i) {
        lef = std::nextafter(lef, 10.0);
        above = scan(lef);
    }
    EXPECT_GT(above.Izvijanje.LambdaRel, 0.3);
    EXPECT_GT(above.Izvijanje.K, 0.0);
    // k = 0.5·(1 + 0 + 0.09) = 0.545, k_c = 1/(0.545 + √(0.545² − 0.09)) = 1: no jump in η
    EXPECT_NEAR(above.Izvijanje.K, 0.545, 1e-12);
    EXPECT_NEAR(above.Izvijanje.Kc, 1.0, 1e-9);
}

TEST_F(StrengthCheck, ZeroAxialForceTakesTheTensionBranch) {
    // pure bending: no axial load reaches the beam, N = 0 at every point
    const fem::TFModel m = ProstaGreda(4, 3, TVrstaClana::Rog, Presjek(0.10, 0.20), 2, 0);
    const TClanRez r = ScanStrength(p, m, {Unos({1}, 0)}, TVrstaClana::Rog, Presjek(0.10, 0.20), 1,
                                    4.0, false, "Rog");
    ASSERT_TRUE(r.Valid);
    ASSERT_EQ(r.N, 0.0);
    WriteStrength(rep, p, r, "");
    // items 8..10 are the tension lines with k_h,t = k_h(20 cm) = 1
    EXPECT_EQ(rep.Items[8].Text,
              "f_{t,0,d} = k_{mod}{cdot}k_{h}{cdot}f_{t,0,k}/{gamma}_{M} = "
              "0,60{cdot}1,000{cdot}14,0/1,30 = 6,46 N/mm^{2}");
    EXPECT_EQ(rep.Items[9].Text,
              "{sigma}_{t,0,d} = N_{Ed}/A = 0,00{cdot}10/200,0 = 0,000 N/mm^{2}");
    for (const auto& it : rep.Items) EXPECT_EQ(it.Text.find("Izvijanje"), std::string::npos);
}

TEST_F(StrengthCheck, TwoBoardsBuckleAboutTheWeakAxis) {
    // 2 boards 2.4/16 cm joined only at their ends, each buckling on its own: d = 2.4 cm,
    // i = 2.4/√12 = 0.692820 cm, λ = 200/0.692820 = 288.6751 (as one solid piece 4.8 cm would
    // give half of it). A = 76.8 cm², W = 2·2.4·16²/6 = 204.8 cm³, I = 2·2.4·16³/12 = 1638.4 cm⁴.
    const fem::TFModel m = ProstaGreda(2, 1, TVrstaClana::Klijesta, Presjek(0.024, 0.16), 0, -5);
    const TModelKombArr e{Unos({0, 1}, 0)};
    const TClanRez weak = ScanStrength(p, m, e, TVrstaClana::Klijesta, Presjek(0.024, 0.16), 2, 2.0,
                                       true, "Kliješta");
    EXPECT_NEAR(weak.Izvijanje.Lambda, 288.675135, 1e-6);
    // without the weak axis the depth governs: λ = 2/(0.16/√12) = 43.30127
    const TClanRez strong = ScanStrength(p, m, e, TVrstaClana::Klijesta, Presjek(0.024, 0.16), 2,
                                         2.0, false, "Kliješta");
    EXPECT_NEAR(strong.Izvijanje.Lambda, 43.301270, 1e-6);

    WriteStrength(rep, p, weak, "");
    const auto& it = rep.Items;
    ASSERT_GT(it.size(), 12u);
    EXPECT_EQ(it[0].Text, "Poprečni presjek: b/h = 2/16 cm (2 kom.), materijal C24.");
    EXPECT_EQ(it[1].Text, "A = 2{cdot}b{cdot}h = 2{cdot}2{cdot}16 = 76,8 cm^{2}");
    EXPECT_EQ(it[2].Text,
              "W_{y} = 2{cdot}b{cdot}h^{2}/6 = 204,8 cm^{3};   I_{y} = 2{cdot}b{cdot}h^{3}/12 = "
              "1638 cm^{4}");
    EXPECT_EQ(it[11].Text, kIzvijanjeDaske);
    EXPECT_EQ(it[12].Text,
              "i = d/{sqrt}12 = 2/{sqrt}12 = 0,69 cm;   {lambda} = l_{ef}/i = 200,0/0,69 = 288,7");
}

TEST_F(StrengthCheck, FirstOfEqualPointsGoverns) {
    // Pure tension: N is the same at t = 0, 0.5 and 1 of the single element, so position 0
    // wins; the two entries give the same forces and k_mod (K3 and K2 are both short-term),
    // so the earlier entry wins although its combination index is larger.
    const fem::TFModel m = ProstaGreda(3, 1, TVrstaClana::Klijesta, Presjek(0.10, 0.10), 0, 20);
    const TClanRez r = ScanStrength(p, m, {Unos({0, 1}, 2, 7), Unos({0, 1}, 1, 0)},
                                    TVrstaClana::Klijesta, Presjek(0.10, 0.10), 1, 3.0, false, "K");
    ASSERT_TRUE(r.Valid);
    EXPECT_EQ(r.Pos, 0.0);
    EXPECT_EQ(r.Elem, 0);
    EXPECT_EQ(r.Komb, 2);
    EXPECT_EQ(r.Variant, 7);
    EXPECT_EQ(r.KombV, 2);
    EXPECT_EQ(r.VariantV, 7);
    // σ_t = 20/0.01/1000 = 2,0; k_h,t = (150/100)^0.2 = 1.084472;
    // f_t,0,d = 0.9·1.084472·14/1.3 = 10.511034; η = 2/10.511034 = 0.190276
    EXPECT_NEAR(r.Eta, 0.190276, 1e-6);
}

TEST_F(StrengthCheck, GoverningPointAcrossCombinationsUsesKmod) {
    // The same forces under K1 (k_mod 0,60) and K5 (1,10): the permanent one governs bending.
    const fem::TFModel m = ProstaGreda(4, 3, TVrstaClana::Rog, Presjek(0.10, 0.20), 2, 0);
    const TClanRez r = ScanStrength(p, m, {Unos({1}, 4), Unos({1}, 0), Unos({0.5}, 1)},
                                    TVrstaClana::Rog, Presjek(0.10, 0.20), 1, 4.0, false, "Rog");
    EXPECT_EQ(r.Komb, 0);
    EXPECT_EQ(r.KombV, 0);
    // σ_m = 4/666.667e-6/1000 = 6.0; f_m,d = 0.6·24/1.3 = 11.076923; η = 0.541667
    EXPECT_NEAR(r.Eta, 0.541667, 1e-6);
}

TEST_F(StrengthCheck, MissingKindGivesNothing) {
    const fem::TFModel m = ProstaGreda(4, 3, TVrstaClana::Rog, Presjek(0.10, 0.20), 2, 0);
    const TClanRez r = ScanStrength(p, m, {Unos({1}, 0)}, TVrstaClana::Pajanta, Presjek(0.12, 0.16),
                                    1, 3.0, true, "Pajanta");
    EXPECT_FALSE(r.Valid);
    EXPECT_EQ(r.Eta, -1);
    EXPECT_EQ(r.EtaV, -1);
    EXPECT_EQ(r.Name, "Pajanta");
    EXPECT_EQ(r.B, 0.12);
    EXPECT_EQ(r.H, 0.16);
    EXPECT_EQ(r.Lef, 3.0);
    EXPECT_TRUE(r.WeakAxis);
    WriteStrength(rep, p, r, "");
    EXPECT_TRUE(rep.Items.empty());
    TRezultatiRoga rr;
    rr.Pajanta = r;
    EXPECT_TRUE(DokaziElementa(Registar(rr), "Pajanta").empty());
}

TEST_F(StrengthCheck, VerdictUsesTheStoredUtilisation) {
    const fem::TFModel m = ProstaGreda(4, 3, TVrstaClana::Rog, Presjek(0.10, 0.20), 2, 0);
    TClanRez r = ScanStrength(p, m, {Unos({1}, 0)}, TVrstaClana::Rog, Presjek(0.10, 0.20), 1, 4.0,
                              false, "Rog");
    const struct {
        double eta;
        const char* line;
        std::uint8_t ok;
    } cases[] = {
        {1.0, "Iskoristivost {eta} = 1,00 - ZADOVOLJAVA", 1},
        {1.004, "Iskoristivost {eta} = 1,00 - NE ZADOVOLJAVA", 0},
        {1.2, "Iskoristivost {eta} = 1,20 - NE ZADOVOLJAVA", 0},
    };
    for (const auto& k : cases) {
        rep.Clear();
        r.Eta = k.eta;
        r.EtaV = k.eta;
        WriteStrength(rep, p, r, "");
        const auto& it = rep.Items;
        ASSERT_EQ(it.size(), 16u);
        EXPECT_EQ(it[11].Kind, rkCheck);
        EXPECT_EQ(it[11].Text, k.line);
        EXPECT_EQ(it[11].Ok, k.ok);
        EXPECT_EQ(it[15].Ok, k.ok);
        EXPECT_NE(it[15].Text.find(
                      std::string(k.ok ? " {le} 1,0 - ZADOVOLJAVA" : " > 1,0 - NE ZADOVOLJAVA")),
                  std::string::npos)
            << it[15].Text;
    }
}

}  // namespace
}  // namespace fidu::core::test
