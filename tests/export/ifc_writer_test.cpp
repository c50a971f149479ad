// The STEP writer: literals, reals, numbering, identifiers, members and the file envelope.
#include "export/ifc_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace fidu::exporter;

namespace {

struct TStringCase {
    const char* Name;
    std::string Text;  // UTF-8
    std::string Step;
};

// Names the case in test listings (the default prints the struct's bytes).
void PrintTo(const TStringCase& p, std::ostream* os) {
    *os << p.Name;
}

class StepStringCases : public testing::TestWithParam<TStringCase> {};

TEST_P(StepStringCases, EncodesAsPlainAscii) {
    EXPECT_EQ(StepString(GetParam().Text), GetParam().Step);
}

INSTANTIATE_TEST_SUITE_P(
    IfcWriter, StepStringCases,
    testing::Values(TStringCase{"Empty", "", "''"},
                    TStringCase{"ApostropheDoubled", "kat 'A'", "'kat ''A'''"},
                    TStringCase{"BackslashDoubled", "a\\b", "'a\\\\b'"},
                    TStringCase{"TabIsAGroup", "a\tb", "'a\\X2\\0009\\X0\\b'"},
                    TStringCase{"CCaron", "č", "'\\X2\\010D\\X0\\'"},
                    TStringCase{"Storey", "Krovište", "'Krovi\\X2\\0161\\X0\\te'"},
                    // One group per character, also for neighbours; upper-case hex digits.
                    TStringCase{"ConsecutiveNonAscii", "šđ", "'\\X2\\0161\\X0\\\\X2\\0111\\X0\\'"},
                    TStringCase{"DeleteIsNotPrintable", "\x7f", "'\\X2\\007F\\X0\\'"},
                    TStringCase{"PrintableBounds", " ~", "' ~'"},
                    // U+1F600 is two UTF-16 code units, each its own group.
                    TStringCase{"OutsideBmp", "\xF0\x9F\x98\x80",
                                "'\\X2\\D83D\\X0\\\\X2\\DE00\\X0\\'"}),
    [](const testing::TestParamInfo<TStringCase>& i) { return std::string(i.param.Name); });

TEST(IfcWriter, StepRealHasSixDecimalsAPointAndNoNegativeZero) {
    EXPECT_EQ(StepReal(-1e-13), "0.000000");
    EXPECT_EQ(StepReal(-0.0), "0.000000");
    EXPECT_EQ(StepReal(-0.2), "-0.200000");
    EXPECT_EQ(StepReal(12.0), "12.000000");
    EXPECT_EQ(StepReal(0.7765), "0.776500");
    // Rounded on the stored binary value, as "%.6f" does: 1.0000005 is stored as
    // 1.00000050000000007 (up), 5e-7 as 4.99999999999999977e-7 (down).
    EXPECT_EQ(StepReal(1.0000005), "1.000001");
    EXPECT_EQ(StepReal(5e-7), "0.000000");
    // Between 1e-12 and the last decimal the sign stays, as with "%.6f".
    EXPECT_EQ(StepReal(-1e-9), "-0.000000");
    EXPECT_EQ(StepReal(1e20), "100000000000000000000.000000");  // never an exponent
}

TEST(IfcWriter, EntitiesAreNumberedFromOneInCreationOrder) {
    TIfcPis pis;
    EXPECT_EQ(pis.Counter(), 0);
    EXPECT_EQ(pis.AddEntity("IFCCARTESIANPOINT((0.,0.,0.))"), 1);
    EXPECT_EQ(pis.AddEntity("IFCDIRECTION((0.,0.,1.))"), 2);
    EXPECT_EQ(pis.AddEntity("IFCAXIS2PLACEMENT3D(" + Ref(1) + "," + Ref(2) + ",$)"), 3);
    ASSERT_EQ(pis.Lines().size(), 3u);
    EXPECT_EQ(pis.Lines()[0], "#1=IFCCARTESIANPOINT((0.,0.,0.));");
    EXPECT_EQ(pis.Lines()[2], "#3=IFCAXIS2PLACEMENT3D(#1,#2,$);");
    EXPECT_EQ(pis.Counter(), 3);
    EXPECT_EQ(Ref(12), "#12");
}

TEST(IfcWriter, GuidsHaveTheCompressedFormAndAreUniqueWithinAGenerator) {
    const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
    TGuidGen gen(12345);
    std::set<std::string> seen;
    std::set<char> firsts;
    for (int i = 0; i < 5000; ++i) {
        const std::string g = gen.NewGuid();
        ASSERT_EQ(g.size(), 22u);
        ASSERT_EQ(g.find_first_not_of(alphabet), std::string::npos) << g;
        ASSERT_LE(alphabet.find(g[0]), 3u) << g;
        firsts.insert(g[0]);
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 5000u);
    EXPECT_EQ(firsts, (std::set<char>{'0', '1', '2', '3'}));  // all four first characters occur
}

TEST(IfcWriter, SameSeedSameGuidsOtherSeedOthers) {
    TGuidGen a(7), b(7), c(8);
    const std::string ga = a.NewGuid();
    EXPECT_EQ(ga, b.NewGuid());
    EXPECT_NE(ga, c.NewGuid());
}

// An identifier is the 128 bits of two draws, 2 in the first character and 6 in each other:
// read back, they must be those draws, every bit once (a slipped shift loses or repeats some).
TEST(IfcWriter, GuidCarriesTheTwoDrawsBitForBit) {
    const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
    TGuidGen gen(2027);
    std::mt19937_64 rng(2027);
    for (int i = 0; i < 200; ++i) {
        const std::string g = gen.NewGuid();
        ASSERT_EQ(g.size(), 22u);
        unsigned __int128 bits = 0;
        for (const char c : g) bits = (bits << 6) | alphabet.find(c);
        const std::uint64_t hi = rng(), lo = rng();
        EXPECT_EQ(static_cast<std::uint64_t>(bits >> 64), hi) << g;
        EXPECT_EQ(static_cast<std::uint64_t>(bits), lo) << g;
    }
}

// The identifier set: a repeat is refused whether it sits in its first slot, further along a run
// of values sharing the low bits, after the table has grown, or is the (0, 0) kept aside.
TEST(IfcWriter, BitSetRefusesEveryRepeat) {
    using fidu::exporter::TSkup128;
    TSkup128 set;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> values = {
        {0, 0}, {0, 1}, {1, 0}, {~0ull, ~0ull}, {5, 5}, {0x100, 0}, {0, 0x100}, {0x200, 0x300}};
    // a long run of values landing in the same slot (equal hi ^ lo)
    for (std::uint64_t k = 1; k <= 40; ++k) values.push_back({k << 20, (k << 20) ^ 7});
    std::mt19937_64 rng(99);
    for (int i = 0; i < 3000; ++i) values.push_back({rng(), rng()});  // grows the table
    for (const auto& [hi, lo] : values) EXPECT_TRUE(set.Insert(hi, lo)) << hi << " " << lo;
    EXPECT_EQ(set.Size(), values.size());
    for (const auto& [hi, lo] : values) EXPECT_FALSE(set.Insert(hi, lo)) << hi << " " << lo;
    EXPECT_EQ(set.Size(), values.size());
    EXPECT_TRUE(set.Insert(1, 1));  // a near neighbour of stored values is still new
}

TEST(IfcWriter, UnitVectorNormalisesButLeavesANearZeroVector) {
    const TVektor3D u = UnitVector(MakeVector(3, 0, -4));
    EXPECT_DOUBLE_EQ(u.x, 0.6);
    EXPECT_DOUBLE_EQ(u.y, 0.0);
    EXPECT_DOUBLE_EQ(u.z, -0.8);
    const TVektor3D tiny = UnitVector(MakeVector(1e-13, 0, 0));
    EXPECT_EQ(tiny.x, 1e-13);
}

TEST(IfcWriter, MemberGetsLengthUnitAxisAndUnitReferenceDirection) {
    TStapovi list;
    // A 3-4-5 triangle: length 5, axis (0.6, 0, 0.8).
    AddMember(list, "Rog L1", "rog 10/20", "IFCMEMBER", "RAFTER", "RL1", MakeVector(1, 2, 3),
              MakeVector(4, 2, 7), MakeVector(0, 2, 0), 0.10, 0.20, true);
    ASSERT_EQ(list.size(), 1u);
    const TStap3D& m = list[0];
    EXPECT_EQ(m.ElemName, "Rog L1");
    EXPECT_EQ(m.ElemDesc, "rog 10/20");
    EXPECT_EQ(m.IfcEntity, "IFCMEMBER");
    EXPECT_EQ(m.IfcType, "RAFTER");
    EXPECT_EQ(m.IfcTag, "RL1");
    EXPECT_DOUBLE_EQ(m.Length, 5.0);
    EXPECT_DOUBLE_EQ(m.Axis.x, 0.6);
    EXPECT_DOUBLE_EQ(m.Axis.z, 0.8);
    EXPECT_DOUBLE_EQ(m.RefDir.y, 1.0);
    EXPECT_EQ(m.Start.x, 1.0);
    EXPECT_EQ(m.SecB, 0.10);
    EXPECT_EQ(m.SecH, 0.20);
    EXPECT_TRUE(m.IsTimber);
}

TEST(IfcWriter, ZeroLengthMemberHasZeroAxis) {
    TStapovi list;
    AddMember(list, "x", "x", "IFCMEMBER", "MEMBER", "X", MakeVector(1, 1, 1), MakeVector(1, 1, 1),
              MakeVector(1, 0, 0), 0.1, 0.1, false);
    EXPECT_EQ(list[0].Length, 0.0);
    EXPECT_EQ(list[0].Axis.x, 0.0);
    EXPECT_EQ(list[0].Axis.y, 0.0);
    EXPECT_EQ(list[0].Axis.z, 0.0);
    EXPECT_FALSE(list[0].IsTimber);
}

TEST(IfcWriter, SectionTextInCentimetresWithAtMostOneDecimal) {
    EXPECT_EQ(SectionText(0.028, 0.15), "2.8/15");
    EXPECT_EQ(SectionText(0.10, 0.20), "10/20");
    EXPECT_EQ(SectionText(0.125, 0.2), "12.5/20");
}

TEST(IfcWriter, EnvelopeLinesInOrderWithCrLf) {
    TIfcPis pis;
    pis.AddEntity("IFCCARTESIANPOINT((0.,0.,0.))");
    const std::string f = StepFile(pis, "krov č.ifc", "2024-03-05T14:07:09", "Ivo 'Ivić'");
    const std::string expected =
        "ISO-10303-21;\r\n"
        "HEADER;\r\n"
        "FILE_DESCRIPTION(('ViewDefinition [ReferenceView_V1.2]'),'2;1');\r\n"
        "FILE_NAME('krov \\X2\\010D\\X0\\.ifc','2024-03-05T14:07:09',('Ivo "
        "''Ivi\\X2\\0107\\X0\\'''),"
        "(''),'FIDU','FIDU - drvena krovista','');\r\n"
        "FILE_SCHEMA(('IFC4'));\r\n"
        "ENDSEC;\r\n"
        "DATA;\r\n"
        "#1=IFCCARTESIANPOINT((0.,0.,0.));\r\n"
        "ENDSEC;\r\n"
        "END-ISO-10303-21;\r\n";
    EXPECT_EQ(f, expected);
}

TEST(IfcWriter, EmptyDesignerGivesAnEmptyAuthorList) {
    const std::string f = StepFile(TIfcPis{}, "a.ifc", "2024-03-05T14:07:09", "");
    EXPECT_NE(f.find("'2024-03-05T14:07:09',(''),(''),'FIDU'"), std::string::npos);
}

TEST(IfcWriter, LocalTimestampHasTheHeaderForm) {
    const std::string t = LocalTimestamp();
    ASSERT_EQ(t.size(), 19u);
    for (std::size_t i : {4u, 7u}) EXPECT_EQ(t[i], '-');
    EXPECT_EQ(t[10], 'T');
    EXPECT_EQ(t[13], ':');
    EXPECT_EQ(t[16], ':');
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i != 4 && i != 7 && i != 10 && i != 13 && i != 16) {
            EXPECT_TRUE(t[i] >= '0' && t[i] <= '9') << t;
        }
    }
}

}  // namespace
