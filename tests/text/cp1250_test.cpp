// Tests of the Windows-1250 ⇄ UTF-8/UTF-16 conversion.
#include "text/cp1250.h"

#include <gtest/gtest.h>

#include <string>

namespace fidu::text {
namespace {

// Croatian letters, the euro sign, the degree sign and a typographic dash, with their
// Windows-1250 bytes from the code page's table.
TEST(Cp1250, CroatianLettersEuroAndSigns) {
    const std::string utf8 = "čćžšđČĆŽŠĐ€°–";
    const std::string cp = "\xE8\xE6\x9E\x9A\xF0\xC8\xC6\x8E\x8A\xD0\x80\xB0\x96";
    EXPECT_EQ(Utf8ToCp1250(utf8), cp);
    EXPECT_EQ(Cp1250ToUtf8(cp), utf8);
    EXPECT_EQ(Cp1250ToUtf16(cp), u"čćžšđČĆŽŠĐ€°–");
}

TEST(Cp1250, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(all)), all);
    const std::u16string wide = Cp1250ToUtf16(all);
    ASSERT_EQ(wide.size(), 256u);
    EXPECT_EQ(wide[0x41], u'A');
    EXPECT_EQ(wide[0x81], char16_t{0x81});  // unassigned byte keeps its value
}

TEST(Cp1250, CharactersWithoutAFormBecomeQuestionMarks) {
    struct Case {
        std::string utf8, cp;
    };
    const Case cases[] = {
        {"Ω", "?"},               // Greek capital omega
        {"a漢b", "a?b"},          // CJK
        {"😀", "?"},               // outside the BMP, one character
        {"\xC3", "?"},            // truncated sequence
        {"\xC0\xAF", "??"},       // overlong '/'
        {"\xED\xA0\x80", "???"},  // an encoded surrogate
        {"x\x80y", "x?y"},        // stray continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToCp1250(c.utf8), c.cp) << c.utf8;
}

}  // namespace
}  // namespace fidu::text
