// The headless text measure: Liberation Sans widths, styles, odd text and the font search.
#include "export/font_measure.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/utf8.h"

namespace fs = std::filesystem;
using fidu::exporter::FindLiberationSans;
using fidu::exporter::TFontFiles;
using fidu::exporter::TFontMeasure;

namespace {

// Advances in font units of Liberation Sans (2048 per em, the hmtx table; the same as Arial's):
// regular H 1479, M 1706, O 1593, E 1366, N 1479, T 1251, I 569, A 1366, i 455, digits 1139,
// Č Ć Đ 1479, Š 1366, Ž 1251, č ć š ž 1024, đ 1139; bold A 1479, i 569.
// A width is Σ advance × height / 2048, rounded (each advance cut to 1/64 px first, which
// moves none of these sums across a half pixel).
struct TCase {
    const char* text;
    int height;
    bool bold;
    int width;
};
const TCase kCases[] = {
    {"H", 16, false, 12},                                         // 1479 × 16 / 2048 = 11,55
    {"HHHH", 16, false, 46},                                      // 4 × 11,55 = 46,2
    {"HHHH", 32, false, 92},                                      // twice the height: 92,4
    {"0123456789", 21, false, 117},                               // 10 × 1139 × 21 / 2048 = 116,8
    {"MOMENTI", 21, false, 99},                                   // 9670 × 21 / 2048 = 99,2
    {"Ai", 20, false, 18},                                        // 1821 × 20 / 2048 = 17,8
    {"Ai", 20, true, 20},                                         // 2048 × 20 / 2048 = 20
    {"\xC4\x8C\xC5\xA0\xC5\xBD\xC4\x90\xC4\x86", 10, false, 34},  // ČŠŽĐĆ: 7054 / 204,8 = 34,4
    {"\xC4\x8D\xC5\xA1\xC5\xBE\xC4\x91\xC4\x87", 10, false, 26},  // čšžđć: 5235 / 204,8 = 25,6
    {"HHHH", 1, false, 3},                                        // 4 × 1479 / 2048 = 2,89
    {"HHHH", 0, false, 3},                                        // a height below 1 counts as 1
    {"", 21, false, 0},
    {"", 21, true, 0},
};

}  // namespace

// One measure for the whole table, run twice: the second pass comes from the cache, so a
// cache that mixed up heights or styles gives a wrong width there.
TEST(FontMeasure, LiberationSansWidths) {
    TFontMeasure measure;
    for (int pass = 0; pass < 2; ++pass)
        for (const TCase& c : kCases)
            EXPECT_EQ(measure(c.text, c.height, c.bold), c.width)
                << c.text << " at " << c.height << (c.bold ? " bold" : "") << ", pass " << pass;
}

TEST(FontMeasure, BoldIsWiderThanRegular) {
    TFontMeasure measure;
    const std::string text = "mjerodavna kombinacija";
    const int regular = measure(text, 21, false);
    const int bold = measure(text, 21, true);
    EXPECT_GT(bold, regular);
    EXPECT_EQ(measure(text, 21, false), regular);  // asking for bold left the regular size alone
}

// A character outside the font (a 4-byte one here) is one missing-glyph box, as is U+FFFD;
// a cut sequence is a box per byte, like the metafile's records show it.
TEST(FontMeasure, CharactersOutsideTheFontAndMalformedBytes) {
    TFontMeasure measure;
    const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600
    const int box = measure("\xEF\xBF\xBD", 32, false);
    EXPECT_GT(box, 0);
    EXPECT_EQ(measure(emoji, 32, false), box);
    EXPECT_NEAR(measure("\xF0\x9F\x98", 32, false), 3 * box, 1);
    const std::string text = "\xC5\xBEica " + emoji + " \xC4\x91";  // "žica 😀 đ"
    EXPECT_NEAR(measure(text, 32, false),
                measure("\xC5\xBEica ", 32, false) + box + measure(" \xC4\x91", 32, false), 2);
}

TEST(FontMeasure, MissingFontFileIsNamedInCroatian) {
    const TFontFiles files{"/nema/takve/mape/LiberationSans-Regular.ttf",
                           "/nema/takve/mape/LiberationSans-Bold.ttf"};
    try {
        TFontMeasure measure(files);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Font za mjerenje teksta nije učitan: "
                  "/nema/takve/mape/LiberationSans-Regular.ttf");
    }
}

// A folder that lacks the fonts (or holds only one style) is passed over; fontconfig then
// finds the same two faces, which measure as the default files do.
TEST(FontMeasure, FontconfigFindsTheFontsOutsideTheFolders) {
    const fs::path dir = fs::temp_directory_path() / ("fidu_fonts_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(FindLiberationSans().Regular, dir / "LiberationSans-Regular.ttf",
                  fs::copy_options::overwrite_existing);
    const TFontFiles found = FindLiberationSans({dir / "prazna", dir});
    fs::remove_all(dir);
    EXPECT_NE(found.Regular.parent_path(), dir);
    EXPECT_EQ(found.Regular.filename(), "LiberationSans-Regular.ttf");
    EXPECT_EQ(found.Bold.filename(), "LiberationSans-Bold.ttf");
    TFontMeasure measure(found), reference;
    for (const bool bold : {false, true})
        EXPECT_EQ(measure("MOMENTI SAVIJANJA kNm", 21, bold),
                  reference("MOMENTI SAVIJANJA kNm", 21, bold));
}

// Width over a view and PrefixWidths over a whole text give what operator() gives for the text
// and for each of its prefixes (the plain measure). The texts switch height and style between
// calls, so a table of advances kept for the wrong font shows; malformed bytes, characters of
// three and four bytes (the last one outside the font) and a cut sequence at the end are read
// as operator() reads them.
TEST(FontMeasure, PrefixWidthsAndViewsMeasureAsTheWholeTexts) {
    const struct {
        std::string Text;
        int Height;
        bool Bold;
    } cases[] = {
        {"Mjerodavna kombinacija", 21, false},
        {"Mjerodavna kombinacija", 21, true},
        {"N = -12,5 kN", 13, false},
        {"\xC4\x8C\xC5\xA1" "a\xC3" "b", 30, false},      // Čš, a, a stray lead byte, b
        {"\xE2\x89\xA4x\xF0\x9F\x98\x80y", 17, true},      // ≤ x 😀 y
        {"\x80\xBF" "A\xE2\x89", 0, false},                // stray continuations, cut ≤
        {"iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii", 7, false},
        {"", 21, false},
    };
    TFontMeasure fast;
    TFontMeasure plain;
    std::vector<int> widths;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) {
            EXPECT_EQ(fast.Width(c.Text, c.Height, c.Bold), plain(c.Text, c.Height, c.Bold))
                << c.Text;
            fast.PrefixWidths(c.Text, c.Height, c.Bold, widths);
            // The prefixes that end after a code point, as text::NextCodePoint reads them.
            std::vector<int> want;
            for (std::size_t i = 0; i < c.Text.size();) {
                fidu::text::NextCodePoint(c.Text, i);
                want.push_back(plain(c.Text.substr(0, i), c.Height, c.Bold));
            }
            EXPECT_EQ(widths, want) << c.Text << " pass " << pass;
        }
    }
}
