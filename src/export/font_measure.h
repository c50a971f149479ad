// Text widths for the files (metafiles, Word): "Arial" measured headless with FreeType.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fidu::exporter {

// The regular and bold font files that stand in for "Arial".
struct TFontFiles {
    std::filesystem::path Regular, Bold;
};

// Liberation Sans (metric-compatible with Arial): the first of `folders` that holds both
// styles, else fontconfig's match when it really is Liberation Sans. Throws
// std::runtime_error with a Croatian message when neither finds both styles.
TFontFiles FindLiberationSans(const std::vector<std::filesystem::path>& folders);
// The same with Debian's folders of the fonts-liberation packages.
TFontFiles FindLiberationSans();

// The width in pixels of a UTF-8 text in "Arial" of a character height, as Qt's
// horizontalAdvance gives it without kerning: the unhinted advance of every character at that
// pixel size, cut to 1/64 pixel, summed and rounded. One object per process: the front end
// makes it and hands it down as an exporter::TextMeasure through std::ref. Not thread-safe.
class TFontMeasure {
  public:
    // FindLiberationSans's files.
    TFontMeasure();
    // Throws std::runtime_error with a Croatian message naming a file FreeType cannot open.
    explicit TFontMeasure(const TFontFiles& files);
    ~TFontMeasure();
    TFontMeasure(const TFontMeasure&) = delete;
    TFontMeasure& operator=(const TFontMeasure&) = delete;

    // Malformed UTF-8 bytes count as U+FFFD; a character the font lacks has the width of its
    // missing-glyph box; a height below 1 counts as 1.
    int operator()(const std::string& utf8, int heightPx, bool bold);
    // The same for a view, without a string of its own.
    int Width(std::string_view utf8, int heightPx, bool bold);
    // What operator() gives for every prefix of `utf8` that ends after a code point, in one
    // pass: widths[k] for the first k + 1 code points (`widths` is cleared first).
    void PrefixWidths(std::string_view utf8, int heightPx, bool bold, std::vector<int>& widths);
    // Width(utf8) and, from the same pass, Width of each piece of it between spaces in order,
    // handed to piece(width, last) (an empty piece is 0 wide; a text without spaces is one).
    template <class TPiece>
    int WidthAndPieces(std::string_view utf8, int heightPx, bool bold, TPiece&& piece);

  private:
    // A sum of advances in 1/64 pixel as whole pixels, rounded.
    static int Pixels(std::int64_t sum64) {
        return static_cast<int>(std::min<std::int64_t>((sum64 + 32) >> 6, INT_MAX));
    }
    // Advance of one code point in 1/64 pixel, loaded once per (style, height, code point).
    std::int32_t Advance(char32_t cp, int heightPx, bool bold);
    // The ASCII advances of a (height ≥ 1, style), found once for a run of texts in one font.
    std::int32_t* AsciiAdvances(int heightPx, bool bold);
    // Advance of the code point at utf8[i] in 1/64 pixel; i moves past it.
    std::int32_t NextAdvance(std::string_view utf8, std::size_t& i, std::int32_t* ascii,
                             int heightPx, bool bold) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            std::int32_t& a = ascii[b];
            if (a == kNijeUcitan) a = Advance(b, heightPx, bold);
            ++i;
            return a;
        }
        return NonAsciiAdvance(utf8, i, heightPx, bold);
    }
    std::int32_t NonAsciiAdvance(std::string_view utf8, std::size_t& i, int heightPx, bool bold);

    struct TFaces;  // the FreeType library and the two faces
    std::unique_ptr<TFaces> ft_;
    std::unordered_map<std::uint64_t, std::int32_t> advances_;
    // The ASCII advances of each (height, style) side by side, most texts being ASCII only;
    // kNijeUcitan until a text first needs one.
    static constexpr std::int32_t kNijeUcitan = -1;
    using TAscii = std::array<std::int32_t, 128>;
    std::unordered_map<std::uint64_t, TAscii> ascii_;
    // The table of the last (height, style) asked for: a figure measures many texts in one
    // font, and the map's nodes never move.
    std::uint64_t lastKey_ = 0;  // 0 is no key: heights are at least 1
    std::int32_t* last_ = nullptr;
};

template <class TPiece>
int TFontMeasure::WidthAndPieces(std::string_view utf8, int heightPx, bool bold, TPiece&& piece) {
    heightPx = std::max(heightPx, 1);
    std::int32_t* ascii = AsciiAdvances(heightPx, bold);
    std::int64_t sum = 0, pieceSum = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        // A space is one byte that no UTF-8 sequence holds: it ends a piece wherever it is.
        const bool space = utf8[i] == ' ';
        const std::int32_t a = NextAdvance(utf8, i, ascii, heightPx, bold);
        sum += a;
        if (space) {
            piece(Pixels(pieceSum), false);
            pieceSum = 0;
        } else {
            pieceSum += a;
        }
    }
    piece(Pixels(pieceSum), true);
    return Pixels(sum);
}

}  // namespace fidu::exporter
