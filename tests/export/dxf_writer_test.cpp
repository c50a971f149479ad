// The R12 DXF writer: group encoding, reals, the fixed header, entities, dimensions, bytes.
#include "export/dxf_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "text/file_io.h"

using fidu::exporter::TDxf;

namespace {

using Groups = std::vector<std::pair<int, std::string>>;

// The lines a list of groups must give: the code right-aligned in three characters.
std::vector<std::string> LinesOf(const Groups& groups) {
    std::vector<std::string> out;
    for (const auto& [code, value] : groups) {
        std::string c = std::to_string(code);
        // Codes must have one to three characters: "0" gets two spaces, "10" one, "100" none. With
        // a fourth character the unsigned subtraction would wrap and the string constructor would
        // throw.
        out.push_back(std::string(3 - c.size(), ' ') + c);
        out.push_back(value);
    }
    return out;
}
}  // namespace

// The expected lines are spelled out here instead of built with LinesOf, so the padding is checked
// independently of the helper that later tests rely on. An empty value still takes a line of its
// own.
TEST(DxfWriter, GroupCodeIsRightAlignedInThreeCharacters) {
    TDxf d;
    d.AddGroup(0, "SECTION");
    d.AddGroup(10, "x");
    d.AddGroup(100, "");
    EXPECT_EQ(d.Lines(), (std::vector<std::string>{"  0", "SECTION", " 10", "x", "100", ""}));
}

// Results are compared as text because -0.0 == 0.0 holds for doubles, so a numeric comparison
// could not see a stray minus sign. 1e20 is exactly representable, which makes its 21 integer
// digits well defined.
TEST(DxfWriter, RealsHaveFourDecimalsAPointAndNoExponentOrNegativeZero) {
    const std::vector<std::pair<double, std::string>> cases{
        {0.0, "0.0000"},
        {-0.0, "0.0000"},
        {1e-10, "0.0000"},
        {-1e-10, "0.0000"},
        {-0.5, "-0.5000"},
        {1.23456, "1.2346"},    // rounded to four decimals
        {-1.23454, "-1.2345"},  // rounded to four decimals
        {1720.0, "1720.0000"},
        {-0.00001, "0.0000"},  // rounds to zero: no sign left
        {1e20, "100000000000000000000.0000"},
    };
    for (const auto& [x, text] : cases) {
        // Lines accumulate in a writer, so each case gets a new one and its group sits at indexes
        // 0 and 1.
        TDxf d;
        d.AddReal(40, x);
        ASSERT_EQ(d.Lines().size(), 2u);
        EXPECT_EQ(d.Lines()[0], " 40");
        EXPECT_EQ(d.Lines()[1], text) << "x = " << x;
    }
}

// NaN and infinity have no decimal form that fits the fixed four-decimal format, so the call
// throws instead of writing a word where a number belongs.
TEST(DxfWriter, NonFiniteRealIsRefused) {
    TDxf d;
    EXPECT_THROW(d.AddReal(10, std::numeric_limits<double>::quiet_NaN()), std::runtime_error);
    EXPECT_THROW(d.AddReal(10, std::numeric_limits<double>::infinity()), std::runtime_error);
}

// Several values depend on each other and must change together. Group 70 after a table name counts
// its entries: 3 linetypes, 14 layers, 1 style. In a linetype, 73 counts the 49 groups and 40 is
// the sum of their absolute lengths, so CENTER has 28 + 5 + 2 + 5 = 40.
TEST(DxfWriter, HeaderSectionsAndTablesAreWrittenInFull) {
    // clang-format off
    const Groups expected{
        // header variables
        {0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {9, "$DWGCODEPAGE"},
        {3, "ANSI_1250"}, {9, "$INSBASE"}, {10, "0.0000"}, {20, "0.0000"}, {30, "0.0000"},
        {9, "$LTSCALE"}, {40, "1.0000"}, {0, "ENDSEC"},
        {0, "SECTION"}, {2, "TABLES"},
        // linetypes
        {0, "TABLE"}, {2, "LTYPE"}, {70, "3"},
        {0, "LTYPE"}, {2, "CONTINUOUS"}, {70, "0"}, {3, "Solid line"}, {72, "65"}, {73, "0"},
        {40, "0.0000"},
        {0, "LTYPE"}, {2, "DASHED"}, {70, "0"}, {3, "__ __ __"}, {72, "65"}, {73, "2"},
        {40, "15.0000"}, {49, "10.0000"}, {49, "-5.0000"},
        {0, "LTYPE"}, {2, "CENTER"}, {70, "0"}, {3, "____ _ ____"}, {72, "65"}, {73, "4"},
        {40, "40.0000"}, {49, "28.0000"}, {49, "-5.0000"}, {49, "2.0000"}, {49, "-5.0000"},
        {0, "ENDTAB"},
        // layers: name, colour, linetype
        {0, "TABLE"}, {2, "LAYER"}, {70, "14"},
        {0, "LAYER"}, {2, "OBRIS"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"},
        {0, "LAYER"}, {2, "ZIDOVI"}, {70, "0"}, {62, "8"}, {6, "DASHED"},
        {0, "LAYER"}, {2, "NAZIDNICE"}, {70, "0"}, {62, "30"}, {6, "CONTINUOUS"},
        {0, "LAYER"}, {2, "ROGOVI"}, {70, "0"}, {62, "32"}, {6, "CONTINUOUS"},
        {0, "LAYER"}, {2, "PODROZNICE"}, {70, "0"}, {62, "34"}, {6, "CONTINUOUS"},
        {0, "LAYER"}, {2, "SLJEME"}, {70, "0"}, {62, "1"}, {6, "CENTER"},
        {0, "LAYER"}, {2, "STUPOVI"}, {70, "0"}, {62, "5"}, {6, "CONTINUOUS"},
        {0, "LAYER"}, {2, "KLIJESTA"}, {70, "0"}, {62, "3"}, {6, "CONTINUOUS"},
        {0, "LAYER"}, {2, "PAJANTA"}, {70, "0"}, {62, "3"}, {6, "CONTINUOUS"},
        {0, "LAYER"}, {2, "KLADICE"}, {70, "0"}, {62, "40"}, {6, "CONTINUOUS"},
        {0, "LAYER"}, {2, "PLOCA"}, {70, "0"}, {62, "8"}, {6, "CONTINUOUS"},
        {0, "LAYER"}, {2, "KOTE"}, {70, "0"}, {62, "2"}, {6, "CONTINUOUS"},
        {0, "LAYER"}, {2, "TEKST"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"},
        {0, "LAYER"}, {2, "ISKAZ"}, {70, "0"}, {62, "7"}, {6, "CONTINUOUS"},
        {0, "ENDTAB"},
        // text style
        {0, "TABLE"}, {2, "STYLE"}, {70, "1"},
        {0, "STYLE"}, {2, "STANDARD"}, {70, "0"}, {40, "0.0000"}, {41, "1.0000"},
        {50, "0.0000"}, {71, "0"}, {42, "10.0000"}, {3, "txt"}, {4, ""},
        {0, "ENDTAB"},
        {0, "ENDSEC"},
        {0, "SECTION"}, {2, "ENTITIES"},
    };
    // clang-format on
    TDxf d;
    // The header ends with the ENTITIES section still open. Entities therefore go between
    // WriteHeader and WriteEnd, whose first group is the matching ENDSEC.
    d.WriteHeader();
    EXPECT_EQ(d.Lines(), LinesOf(expected));
}

TEST(DxfWriter, EndClosesEntitiesAndTheFile) {
    TDxf d;
    d.WriteEnd();
    EXPECT_EQ(d.Lines(), LinesOf({{0, "ENDSEC"}, {0, "EOF"}}));
}

TEST(DxfWriter, LineIsFlatWithBothEnds) {
    TDxf d;
    // The arguments after the layer are x1, y1, x2, y2. Both z groups, 30 and 31, are written as
    // zero.
    d.AddLine("ROGOVI", 1.5, -2, 3, 4.25);
    EXPECT_EQ(d.Lines(), LinesOf({{0, "LINE"},
                                  {8, "ROGOVI"},
                                  {10, "1.5000"},
                                  {20, "-2.0000"},
                                  {30, "0.0000"},
                                  {11, "3.0000"},
                                  {21, "4.2500"},
                                  {31, "0.0000"}}));
}

TEST(DxfWriter, OpenPolylineIgnoresAnOddLastValue) {
    TDxf d;
    // Five values make the pairs (0, 0) and (10, 5); 99 has no y to go with it and gives no
    // vertex. Group 66 = 1 announces the vertices, and SEQEND ends the list.
    d.AddPolyline("PLOCA", {0, 0, 10, 5, 99}, false);
    EXPECT_EQ(d.Lines(), LinesOf({{0, "POLYLINE"},
                                  {8, "PLOCA"},
                                  {66, "1"},
                                  {10, "0.0000"},
                                  {20, "0.0000"},
                                  {30, "0.0000"},
                                  {70, "0"},
                                  {0, "VERTEX"},
                                  {8, "PLOCA"},
                                  {10, "0.0000"},
                                  {20, "0.0000"},
                                  {30, "0.0000"},
                                  {0, "VERTEX"},
                                  {8, "PLOCA"},
                                  {10, "10.0000"},
                                  {20, "5.0000"},
                                  {30, "0.0000"},
                                  {0, "SEQEND"},
                                  {8, "PLOCA"}}));
}

TEST(DxfWriter, RectangleIsAClosedPolylineInCornerOrder) {
    TDxf d;
    // The four numbers are two opposite corners, not a corner and a size: (1, 2) and (3, 4) give
    // (1, 2), (3, 2), (3, 4), (1, 4). The first corner is not repeated, since the closed flag
    // supplies the last side.
    d.AddRect("OBRIS", 1, 2, 3, 4);
    TDxf e;
    e.AddPolyline("OBRIS", {1, 2, 3, 2, 3, 4, 1, 4}, true);
    EXPECT_EQ(d.Lines(), e.Lines());
    // flag 70 = 1 right after the polyline's base point
    ASSERT_GE(d.Lines().size(), 14u);
    // Six groups come first (0, 8, 66, 10, 20, 30), two lines each, so group 70 starts at index
    // 12.
    EXPECT_EQ(d.Lines()[12], " 70");
    EXPECT_EQ(d.Lines()[13], "1");
}

TEST(DxfWriter, LeftAlignedTextWithoutAngleHasNoAngleOrAlignmentGroups) {
    TDxf d;
    // After the text come x, y, height, alignment and angle. Zero for the last two leaves out
    // groups 50, 72 and 11/21/31 altogether.
    d.AddText("TEKST", "AB ploča", 5, 6, 10, 0, 0);
    EXPECT_EQ(d.Lines(), LinesOf({{0, "TEXT"},
                                  {8, "TEKST"},
                                  {10, "5.0000"},
                                  {20, "6.0000"},
                                  {30, "0.0000"},
                                  {40, "10.0000"},
                                  {1, "AB ploča"}}));
}

TEST(DxfWriter, CentredRotatedTextHasAngleAndAlignmentPoint) {
    TDxf d;
    // In DXF a text with a non-zero group 72 is placed by its second point, 11/21/31, so the same
    // coordinates must appear there as well as in 10/20/30.
    d.AddText("KOTE", "380", -7.5, 100, 12, 1, 90);
    EXPECT_EQ(d.Lines(), LinesOf({{0, "TEXT"},
                                  {8, "KOTE"},
                                  {10, "-7.5000"},
                                  {20, "100.0000"},
                                  {30, "0.0000"},
                                  {40, "12.0000"},
                                  {1, "380"},
                                  {50, "90.0000"},
                                  {72, "1"},
                                  {11, "-7.5000"},
                                  {21, "100.0000"},
                                  {31, "0.0000"}}));
}

TEST(DxfWriter, TextMarkupBecomesPlainAndDegreeBecomesTheDxfCode) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"alfa = 38.0{deg}", "alfa = 38.0%%d"},
        {"{deg}{deg}", "%%d%%d"},
        {"V_{D}=1260", "VD=1260"},
        {"kliješta 2x8/16", "kliješta 2x8/16"},
    };
    for (const auto& [in, out] : cases) {
        TDxf d;
        d.AddText("TEKST", in, 0, 0, 10, 0, 0);
        // Unrotated, left-aligned text has seven groups, and the string is the last of them, at
        // index 13.
        ASSERT_EQ(d.Lines().size(), 14u);
        EXPECT_EQ(d.Lines()[13], out) << in;
    }
}

TEST(DxfWriter, HorizontalDimensionDrawsLineTicksExtensionsAndText) {
    // H = 12, t = 4.8; d = 100 + 50 = 150; extensions start 0.2*H = 2.4 off the measured
    // points and end at d + 1.5*t = 157.2; text at ((0 + 380)/2, d + 0.3*H) = (190, 153.6).
    TDxf d;
    // The arguments are x1, x2, the y of the measured points and the offset. Each tick runs t =
    // 4.8 both ways from an end of the dimension line. Comparing formatted lines hides binary
    // rounding noise beyond four decimals, but the order of entities still has to match.
    d.AddDimH(0, 380, 100, 50);
    TDxf e;
    e.AddLine("KOTE", 0, 150, 380, 150);
    e.AddLine("KOTE", -4.8, 145.2, 4.8, 154.8);
    e.AddLine("KOTE", 375.2, 145.2, 384.8, 154.8);
    e.AddLine("KOTE", 0, 102.4, 0, 157.2);
    e.AddLine("KOTE", 380, 102.4, 380, 157.2);
    e.AddText("KOTE", "380", 190, 153.6, 12, 1, 0);
    EXPECT_EQ(d.Lines(), e.Lines());
}

TEST(DxfWriter, VerticalDimensionWithNegativeOffsetKeepsTicksAt45Degrees) {
    // d = -60 - 50 = -110; extensions end at d - 1.5*t = -117.2; the distance 1320 - 30 = 1290;
    // text at (d - 0.3*H, (30 + 1320)/2) = (-113.6, 675), angle 90.
    TDxf d;
    // The arguments are y1, y2, the x of the measured points and the offset. The gap follows the
    // sign of the offset, -60 - 2.4 = -62.4, while the ticks still rise from lower left to upper
    // right.
    d.AddDimV(30, 1320, -60, -50);
    TDxf e;
    e.AddLine("KOTE", -110, 30, -110, 1320);
    e.AddLine("KOTE", -114.8, 25.2, -105.2, 34.8);
    e.AddLine("KOTE", -114.8, 1315.2, -105.2, 1324.8);
    e.AddLine("KOTE", -62.4, 30, -117.2, 30);
    e.AddLine("KOTE", -62.4, 1320, -117.2, 1320);
    e.AddText("KOTE", "1290", -113.6, 675, 12, 1, 90);
    EXPECT_EQ(d.Lines(), e.Lines());
}

TEST(DxfWriter, DimensionThatWouldReadZeroIsNotDrawn) {
    // a knee wall of height 0, a gable overhang of 0.3 cm: nothing would print but "0"
    for (const double len : {0.0, 0.3, -0.4}) {
        // Both directions write to the same writer, so an empty result shows that neither left a
        // line, tick or extension behind.
        TDxf d;
        d.AddDimV(100, 100 + len, 0, 60);
        d.AddDimH(50, 50 + len, 0, 40, 20);
        EXPECT_TRUE(d.Lines().empty()) << len;
    }
    TDxf d;
    d.AddDimH(0, 0.6, 0, 40);  // rounds to "1"
    EXPECT_FALSE(d.Lines().empty());
}

TEST(DxfWriter, DimensionTextIsTheRoundedDistanceWhicheverWayItIsMeasured) {
    // |10 - 388.6| = 378.6 -> "379"; offset 0 ends the extension lines on the dimension line.
    TDxf d;
    // The first point lies to the right of the second, so the signed distance is negative and its
    // absolute value must be printed.
    d.AddDimH(388.6, 10, 20, 0);
    const auto& l = d.Lines();
    // extension lines are the 4th and 5th LINE: their end y (group 21) is d = 20
    ASSERT_EQ(l.size(), 5u * 16 + 22);  // five LINEs of 8 groups, a TEXT of 11
    // Skipping three LINEs of 16 lines leads to the fourth. Group 21 is its seventh group, so the
    // value is at offset 13. The string of the TEXT is a seventh group too.
    EXPECT_EQ(l[3 * 16 + 13], "20.0000");
    EXPECT_EQ(l[4 * 16 + 13], "20.0000");
    EXPECT_EQ(l[5 * 16 + 13], "379");
}

TEST(DxfWriter, BytesAreWindows1250WithCrLfAfterEveryLine) {
    TDxf d;
    d.AddText("TEKST", "TLOCRTNA DISPOZICIJA KROVIŠTA", 0, 0, 25, 0, 0);
    d.WriteEnd();
    const std::string b = d.Bytes();
    EXPECT_NE(b.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(b.substr(0, 7), "  0\r\nTE");
    EXPECT_NE(b.find("KROVI\x8ATA\r\n"), std::string::npos);  // Š is 8A hex in code page 1250
    EXPECT_EQ(b.find("\xC5\xA0"), std::string::npos);         // no UTF-8 left
    // On a shorter string the unsigned size() - 5 would wrap and substr would throw, so the test
    // stops here first.
    ASSERT_GE(b.size(), 5u);
    EXPECT_EQ(b.substr(b.size() - 5), "EOF\r\n");
    // every LF is preceded by CR, and there are as many as lines
    std::size_t lf = 0;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (b[i] == '\n') {
            ++lf;
            EXPECT_EQ(b[i - 1], '\r');
        }
    // Equal counts mean that the last line is terminated too and that no value brings in a line
    // break of its own.
    EXPECT_EQ(lf, d.Lines().size());
}

TEST(DxfWriter, SaveWritesTheBytesAndReportsAnUnwritablePath) {
    const auto dir = std::filesystem::temp_directory_path() / "fidu_dxf_writer_test";
    std::filesystem::create_directories(dir);
    TDxf d;
    d.WriteHeader();
    d.AddLine("OBRIS", 0, 0, 1, 1);
    d.WriteEnd();
    const auto file = dir / "a.dxf";
    d.Save(file);
    // Comparing with Bytes() also guards the line ends: a stream in text mode on Windows would
    // turn each CR LF into CR CR LF.
    EXPECT_EQ(fidu::text::ReadFileBytes(file), d.Bytes());
    // The directory "missing" is never created, so Save must throw, not create the parent or fail
    // silently.
    EXPECT_THROW(d.Save(dir / "missing" / "b.dxf"), std::runtime_error);
    std::filesystem::remove_all(dir);
}

TEST(DxfWriter, BytesConvertOnlyWhatIsNotAsciiAndEachLineOnItsOwn) {
    // Croatian letters, a character without a Windows-1250 byte, a cut UTF-8 sequence at a
    // line's end and a stray continuation byte at the next line's start, between ASCII lines.
    TDxf d;
    // C5 80 would be one valid UTF-8 letter if the two values were joined. Converted line by line,
    // each half becomes its own "?". The arrow also gives "?", while the euro sign has the byte
    // 80.
    for (const char* v :
         {"ASCII", "Građa ŠČĆŽ đščćž", "\u2192 1\u20AC", "a\xC5", "\x80z", "", "kraj"})
        d.AddGroup(1, v);
    // The literal is split after \xF0 because a hex escape takes in every hex digit that follows,
    // and the next letter, "a", is one.
    EXPECT_EQ(d.Bytes(),
              "  1\r\nASCII\r\n"
              "  1\r\nGra\xF0"
              "a \x8A\xC8\xC6\x8E \xF0\x9A\xE8\xE6\x9E\r\n"
              "  1\r\n? 1\x80\r\n"
              "  1\r\na?\r\n"
              "  1\r\n?z\r\n"
              "  1\r\n\r\n"
              "  1\r\nkraj\r\n");
    // Index 3 is the value of the second group. Bytes() has already run, so this shows that the
    // conversion does not alter the stored lines.
    EXPECT_EQ(d.Lines()[3], "Građa ŠČĆŽ đščćž");  // the lines stay UTF-8
}
