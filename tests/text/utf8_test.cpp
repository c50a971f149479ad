// Tests of the UTF-8 codec: decoding of good and malformed bytes, encoding, counting, UTF-16.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace fidu::text {
namespace {

// Checks the UTF-8 codec in both directions: byte strings are decoded one code point at a time,
// compared with the expected values, encoded again and decoded once more, and each scalar value is
// sent through encoder and decoder. A table of good and malformed inputs drives one parameterised
// test; the other tests cover replacement values, UTF-16 output and prefixes counted in code
// points. Decoding is a cursor walk: NextCodePoint reads at an index and moves it forward, and the
// helper that loops over it also checks that the index advances and stays inside the string.
constexpr char32_t R = kReplacementCharacter;

std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t before = i;
        out.push_back(NextCodePoint(s, i));
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a function
        // returning a vector cannot do.
        EXPECT_GT(i, before) << "no progress at byte " << before;
        EXPECT_LE(i, s.size());
    }
    return out;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<char32_t> cps;
    // False for malformed input, since U+FFFD is written as EF BF BD: the three bytes 'a', FF, 'b'
    // come back as five.
    bool wellFormed;  // encoding cps gives the bytes back
};

// Every malformed byte is one U+FFFD, and decoding resumes at the very next byte.
const DecodeCase kDecodeCases[] = {
    {"Empty", "", {}, true},
    {"Ascii", "Krov 1", {'K', 'r', 'o', 'v', ' ', '1'}, true},
    {"TwoBytes", "Krovište", {'K', 'r', 'o', 'v', 'i', 0x161, 't', 'e'}, true},
    {"ThreeBytes", "€°–", {0x20AC, 0xB0, 0x2013}, true},
    {"FourBytes", "€😀", {0x20AC, 0x1F600}, true},
    {"LastOfOneByte", "\x7F", {0x7F}, true},
    {"FirstOfTwoBytes", "\xC2\x80", {0x80}, true},
    {"LastOfTwoBytes", "\xDF\xBF", {0x7FF}, true},
    {"FirstOfThreeBytes", "\xE0\xA0\x80", {0x800}, true},
    {"LastOfThreeBytes", "\xEF\xBF\xBF", {0xFFFF}, true},
    {"FirstOfFourBytes", "\xF0\x90\x80\x80", {0x10000}, true},
    {"LastScalarValue", "\xF4\x8F\xBF\xBF", {0x10FFFF}, true},
    {"ReplacementCharacterItself", "\xEF\xBF\xBD", {R}, true},
    {"InvalidLeadByte",
     "a\xFF"
     "b",
     {'a', R, 'b'},
     false},
    {"FiveByteForm", "\xF8\x88\x80\x80\x80", {R, R, R, R, R}, false},
    {"StrayContinuation", "x\x80y", {'x', R, 'y'}, false},
    {"CutAtTheEnd", "a\xC3", {'a', R}, false},
    {"CutThreeByteAtTheEnd", "a\xE2\x82", {'a', R, R}, false},
    {"CutFourByteAtTheEnd", "\xF0\x9F\x98", {R, R, R}, false},
    {"CutByAnAsciiByte", "\xE2\x82z€", {R, R, 'z', 0x20AC}, false},
    {"OverlongTwoBytes", "\xC0\xAF", {R, R}, false},
    {"OverlongThreeBytes", "\xE0\x80\xAF", {R, R, R}, false},
    {"OverlongFourBytes", "\xF0\x80\x80\xAF", {R, R, R, R}, false},
    {"EncodedSurrogate", "\xED\xA0\x80", {R, R, R}, false},
    {"AboveTheLastScalarValue", "\xF4\x90\x80\x80", {R, R, R, R}, false},
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing case by its
// name instead of by its raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class Utf8Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, CodePointsCountAndReencoding) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(Decode(c.bytes), c.cps);
    // The counter has to treat malformed bytes as the decoder does: 'a', E2, 82 counts as three.
    EXPECT_EQ(CodePointCount(c.bytes), c.cps.size());
    std::string again;
    for (char32_t cp : c.cps) AppendUtf8(again, cp);
    if (c.wellFormed) {
        EXPECT_EQ(again, c.bytes);
    }
    EXPECT_EQ(Decode(again), c.cps);  // what the decoder gives is always encodable
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decode, testing::ValuesIn(kDecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& i) {
                             // GoogleTest puts this into the test's name, so the names must be
                             // unique and free of spaces and punctuation.
                             return std::string(i.param.name);
                         });

// Encoder and decoder agree on every scalar value, with the shortest form of each length.
TEST(Utf8, EveryScalarValueRoundTrips) {
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        // Jumps from D800 straight to E000, which is then tested in this same pass.
        if (cp == 0xD800) cp = 0xE000;  // surrogates are no scalar values
        std::string s;
        AppendUtf8(s, cp);
        const std::size_t length = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        // ASSERT ends the test at the first bad value, where EXPECT could print over a million
        // failures.
        ASSERT_EQ(s.size(), length) << std::hex << std::uint32_t{cp};
        std::size_t i = 0;
        ASSERT_EQ(NextCodePoint(s, i), cp) << std::hex << std::uint32_t{cp};
        ASSERT_EQ(i, length);
    }
}

TEST(Utf8, ValuesThatAreNoCharactersAreWrittenAsTheReplacement) {
    // The first and the last surrogate, and the first value past 10FFFF.
    for (char32_t cp : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string s;
        AppendUtf8(s, cp);
        EXPECT_EQ(s, "\xEF\xBF\xBD") << std::hex << std::uint32_t{cp};
        std::u16string w;
        AppendUtf16(w, cp);
        EXPECT_EQ(w, std::u16string(1, char16_t{0xFFFD})) << std::hex << std::uint32_t{cp};
    }
}

TEST(Utf8, Utf16UsesSurrogatePairsAndReplacesMalformedBytes) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // A surrogate pair carries cp - 0x10000 in two halves of ten bits: for U+1F600 that is 0xF600,
    // so 0xD800 + 0x3D and 0xDC00 + 0x200.
    const Case cases[] = {
        {"", u""},
        {"čćžšđČĆŽŠĐ€°–", u"čćžšđČĆŽŠĐ€°–"},
        {"😀", {0xD83D, 0xDE00}},
        {"\xF0\x90\x80\x80", {0xD800, 0xDC00}},
        {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
        {"a\xFF", {u'a', 0xFFFD}},
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // never a lone surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
}

TEST(Utf8, PrefixCountsCodePointsAndNeverCutsACharacter) {
    struct Case {
        std::string utf8;
        std::size_t count;
        std::string prefix;
    };
    // Six code points of "Krovište" take seven bytes, as š has two. A count beyond the end gives
    // the whole string.
    const Case cases[] = {
        {"Krovište", 5, "Krovi"},
        {"Krovište", 6, "Krovi\xC5\xA1"},
        {"€😀x", 2, "€😀"},
        {"abc", 10, "abc"},
        {"abc", 0, ""},
        {"", 3, ""},
        {"a\xC3\xA1\x80", 2, "a\xC3\xA1"},  // the stray byte after it is a character of its own
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8Prefix(c.utf8, c.count), c.prefix) << c.utf8 << " " << c.count;
}

}  // namespace
}  // namespace fidu::text
