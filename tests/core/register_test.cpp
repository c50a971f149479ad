// The verification register queries and the verdict formatting routines.
#include <gtest/gtest.h>

#include "core/calculation.h"

using namespace fidu::core;

TEST(Register, EmptyRegister) {
    TFiduProracun c;
    bool found = true;
    EXPECT_EQ(c.MaxUtilisation(), 0.0);
    EXPECT_EQ(c.MemberUtilisation("Rog", found), 0.0);
    EXPECT_FALSE(found);
}

TEST(Register, MemberNamesByConvention) {
    TFiduProracun c;
    c.AddDokaz("Podrožnica", "savijanje", 0.4);
    c.AddDokaz("Podrožnica - ležaj na stupu", "tlak okomito na vlakanca", 0.7);
    c.AddDokaz("Podrožnica2", "x", 3.0);
    c.AddDokaz("Stup", "izvijanje", -0.5);
    bool found = false;
    EXPECT_DOUBLE_EQ(c.MemberUtilisation("Podrožnica", found), 0.7);
    EXPECT_TRUE(found);
    EXPECT_DOUBLE_EQ(c.MemberUtilisation("Stup", found), 0.0);  // negative never wins
    EXPECT_TRUE(found);
    EXPECT_DOUBLE_EQ(c.MemberUtilisation("podrožnica", found), 0.0);  // case-sensitive
    EXPECT_FALSE(found);
    EXPECT_DOUBLE_EQ(c.MaxUtilisation(), 3.0);
}

TEST(Formatting, VerdictsAndSections) {
    EXPECT_EQ(Verdict(1.0), "ZADOVOLJAVA");
    EXPECT_EQ(CmpSign(1.0), "{le}");
    EXPECT_EQ(Verdict(1.0000001), "NE ZADOVOLJAVA");
    EXPECT_EQ(CmpSign(1.01), ">");
    EXPECT_EQ(FmtSection(0.16, 0.2), "16/20 cm");
    EXPECT_EQ(FmtCm(0.028), "3");
    EXPECT_EQ(Fmt2(2.675), "2,68");
    EXPECT_EQ(MaxOf({}), 0.0);
    EXPECT_EQ(MaxOf({-3, -1}), 0.0);
    EXPECT_EQ(MaxOf({-3, 2, 1}), 2.0);
}
