// The TrueType subset read back by FreeType and checked against the OpenType rules for the
// table directory and its checksums.
#include "export/font_subset.h"

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "text/file_io.h"

using fidu::exporter::TrueTypeSubset;

namespace {

const std::filesystem::path kSans =
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

std::uint32_t Be32(const std::string& d, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(d[at + i]);
    return v;
}

std::uint32_t Sum(const std::string& d, std::size_t at, std::size_t len) {
    std::string padded = d.substr(at, len);
    padded.append((4 - len % 4) % 4, '\0');
    std::uint32_t s = 0;
    for (std::size_t i = 0; i < padded.size(); i += 4) s += Be32(padded, i);
    return s;
}

class FontSubset : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(kSans)) GTEST_SKIP() << "Nije instaliran fonts-liberation.";
        ASSERT_EQ(FT_Init_FreeType(&lib_), 0);
        font_ = fidu::text::ReadFileBytes(kSans);
        ASSERT_EQ(Open(font_, full_), 0);
    }
    void TearDown() override {
        if (full_) FT_Done_Face(full_);
        if (sub_) FT_Done_Face(sub_);
        if (lib_) FT_Done_FreeType(lib_);
    }

    FT_Error Open(const std::string& bytes, FT_Face& face) {
        return FT_New_Memory_Face(lib_, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                  static_cast<FT_Long>(bytes.size()), 0, &face);
    }

    // Outline points of a glyph in font units; composites come with their parts.
    static int Points(FT_Face face, FT_UInt glyph) {
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) return -1;
        return face->glyph->outline.n_points;
    }

    FT_Library lib_ = nullptr;
    FT_Face full_ = nullptr, sub_ = nullptr;
    std::string font_;
};

}  // namespace

// Kept glyphs keep their outlines and ids, a composite its parts, every other glyph is empty;
// advances stay for all of them.
TEST_F(FontSubset, KeepsTheGlyphsAskedForAndTheirParts) {
    const FT_UInt a = FT_Get_Char_Index(full_, U'A'), b = FT_Get_Char_Index(full_, U'B');
    const FT_UInt cCaron = FT_Get_Char_Index(full_, U'č');
    ASSERT_TRUE(a && b && cCaron);
    // č is a composite: its parts must come along although nobody asked for them.
    ASSERT_EQ(FT_Load_Glyph(full_, cCaron, FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE), 0);
    ASSERT_EQ(full_->glyph->format, FT_GLYPH_FORMAT_COMPOSITE);
    std::vector<FT_UInt> parts;
    for (FT_UInt i = 0; i < full_->glyph->num_subglyphs; ++i) {
        FT_Int index = 0, arg1 = 0, arg2 = 0;
        FT_UInt flags = 0;
        FT_Matrix m;
        ASSERT_EQ(FT_Get_SubGlyph_Info(full_->glyph, i, &index, &flags, &arg1, &arg2, &m), 0);
        parts.push_back(static_cast<FT_UInt>(index));
    }
    ASSERT_GE(parts.size(), 2u);

    std::vector<bool> keep(static_cast<std::size_t>(full_->num_glyphs), false);
    keep[a] = keep[cCaron] = true;
    const std::string subset = TrueTypeSubset(font_, keep);
    ASSERT_EQ(Open(subset, sub_), 0);
    EXPECT_EQ(sub_->num_glyphs, full_->num_glyphs);
    EXPECT_LT(subset.size(), font_.size() / 2);

    struct Case {
        FT_UInt glyph;
        bool drawn;
    };
    std::vector<Case> cases = {{0, true}, {a, true}, {cCaron, true}, {b, false}};
    for (FT_UInt p : parts) cases.push_back({p, true});
    for (const Case& k : cases) {
        const int full = Points(full_, k.glyph), sub = Points(sub_, k.glyph);
        EXPECT_GT(full, 0) << k.glyph;
        EXPECT_EQ(sub, k.drawn ? full : 0) << k.glyph;
        FT_Fixed fullAdvance = 0, subAdvance = 0;
        FT_Get_Advance(full_, k.glyph, FT_LOAD_NO_SCALE, &fullAdvance);
        FT_Get_Advance(sub_, k.glyph, FT_LOAD_NO_SCALE, &subAdvance);
        EXPECT_EQ(subAdvance, fullAdvance) << k.glyph;
    }
}

// Each table's checksum is the sum of its words, and the whole file sums to 0xB1B0AFBA once
// head.checkSumAdjustment is in (OpenType, "Calculating checksums"); tables lie 4-aligned,
// sorted by tag.
TEST_F(FontSubset, ChecksumsAndDirectoryFollowTheFormat) {
    std::vector<bool> keep(static_cast<std::size_t>(full_->num_glyphs), false);
    keep[FT_Get_Char_Index(full_, U'W')] = true;
    const std::string s = TrueTypeSubset(font_, keep);
    const std::size_t n =
        (static_cast<unsigned char>(s[4]) << 8) | static_cast<unsigned char>(s[5]);
    ASSERT_GE(n, 9u);
    std::uint32_t lastTag = 0;
    bool hasHead = false;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t rec = 12 + 16 * i;
        const std::uint32_t tag = Be32(s, rec), sum = Be32(s, rec + 4), off = Be32(s, rec + 8),
                            len = Be32(s, rec + 12);
        EXPECT_GT(tag, lastTag);
        lastTag = tag;
        EXPECT_EQ(off % 4, 0u);
        ASSERT_LE(off + len, s.size());
        std::string table = s.substr(off, len);
        if (tag == 0x68656164) {  // 'head': summed with its adjustment as zero
            hasHead = true;
            for (int k = 8; k < 12; ++k) table[static_cast<std::size_t>(k)] = '\0';
        }
        EXPECT_EQ(Sum(table, 0, table.size()), sum) << std::hex << tag;
    }
    EXPECT_TRUE(hasHead);
    EXPECT_EQ(Sum(s, 0, s.size()), 0xB1B0AFBAu);
}

TEST_F(FontSubset, RefusesWhatIsNotATrueTypeFont) {
    for (const std::string& bad : {std::string(), std::string("OTTO\0\0\0\0", 8),
                                   font_.substr(0, 100), std::string("\0\1\0\0\0\x40", 6)}) {
        try {
            TrueTypeSubset(bad, {});
            ADD_FAILURE() << "no error for " << bad.size() << " bytes";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Font se ne može ugraditi u PDF: ", 0), 0u);
        }
    }
}
