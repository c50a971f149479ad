// TrueType subsetting by emptying outlines (the 'glyf' and 'loca' tables made anew), as the
// OpenType font format lays the tables out; big-endian throughout.
#include "export/font_subset.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace fidu::exporter {

namespace {

[[noreturn]] void Bad(const char* why) {
    throw std::runtime_error(std::string("Font se ne može ugraditi u PDF: ") + why);
}

std::uint32_t Tag(const char (&s)[5]) {
    return (std::uint32_t(std::uint8_t(s[0])) << 24) | (std::uint32_t(std::uint8_t(s[1])) << 16) |
           (std::uint32_t(std::uint8_t(s[2])) << 8) | std::uint32_t(std::uint8_t(s[3]));
}

std::uint32_t U16(std::string_view d, std::size_t at) {
    if (at + 2 > d.size()) Bad("oštećena datoteka");
    return (std::uint32_t(std::uint8_t(d[at])) << 8) | std::uint8_t(d[at + 1]);
}

std::uint32_t U32(std::string_view d, std::size_t at) {
    return (U16(d, at) << 16) | U16(d, at + 2);
}

void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v >> 16);
    Put16(out, v & 0xFFFF);
}

void Set32(std::string& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// The sum of the big-endian words, the last one padded with zeros.
std::uint32_t Checksum(std::string_view d) {
    std::uint32_t sum = 0;
    std::size_t i = 0;
    // Big-endian words, two at a time: the 64-bit sum of both halves is the same modulo 2^32.
    std::uint64_t pairs = 0;
    for (; i + 8 <= d.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, d.data() + i, 8);
        if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
        pairs += (w >> 32) + (w & 0xFFFFFFFFu);
    }
    sum += static_cast<std::uint32_t>(pairs);
    for (; i + 4 <= d.size(); i += 4) {
        std::uint32_t w;
        std::memcpy(&w, d.data() + i, 4);
        sum += std::endian::native == std::endian::little ? __builtin_bswap32(w) : w;
    }
    if (i < d.size()) {
        std::array<char, 4> last{};
        std::copy(d.begin() + static_cast<std::ptrdiff_t>(i), d.end(), last.begin());
        sum += U32(std::string_view(last.data(), 4), 0);
    }
    return sum;
}

// A table as it goes out: a piece of the font's file, or bytes of its own when it changes.
struct TTable {
    std::uint32_t Tag;
    std::string_view Piece;
    std::string Own;
    bool Owned = false;

    std::string_view Data() const { return Owned ? std::string_view(Own) : Piece; }
};

TTable OwnTable(std::uint32_t tag, std::string data) {
    return {tag, {}, std::move(data), true};
}

// The glyph ids the components of a composite glyph name.
void Components(std::string_view glyph, std::vector<std::uint32_t>& out) {
    if (glyph.size() < 10 || static_cast<std::int16_t>(U16(glyph, 0)) >= 0) return;
    constexpr std::uint32_t kWords = 0x1, kScale = 0x8, kMore = 0x20, kXYScale = 0x40,
                            kTwoByTwo = 0x80;
    for (std::size_t at = 10;;) {
        const std::uint32_t flags = U16(glyph, at);
        out.push_back(U16(glyph, at + 2));
        at += 4 + ((flags & kWords) ? 4 : 2);
        at += (flags & kScale) ? 2 : (flags & kXYScale) ? 4 : (flags & kTwoByTwo) ? 8 : 0;
        if (!(flags & kMore)) break;
    }
}

// A format 4 'cmap' that maps no character: the PDF addresses glyphs by id, and readers
// still expect the table.
std::string EmptyCmap() {
    std::string c;
    for (std::uint32_t v : {0u, 1u, 3u, 1u}) Put16(c, v);  // version, one subtable: (3, 1)
    Put32(c, 12);                                          // at 12
    for (std::uint32_t v : {4u, 24u, 0u, 2u, 2u, 0u, 0u, 0xFFFFu, 0u, 0xFFFFu, 1u, 0u})
        Put16(c, v);  // format, length, language, segments ×2, search fields, one end segment
    return c;
}

}  // namespace

std::string TrueTypeSubset(std::string_view font, std::vector<bool> keep) {
    const std::uint32_t version = U32(font, 0);
    if (version != 0x00010000 && version != Tag("true")) Bad("nije TrueType");
    const std::uint32_t count = U16(font, 4);
    std::vector<TTable> tables;
    std::string_view head, loca, glyf, maxp;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t rec = 12 + 16 * std::size_t{i};
        const std::uint32_t tag = U32(font, rec), off = U32(font, rec + 8),
                            len = U32(font, rec + 12);
        if (off > font.size() || len > font.size() - off) Bad("oštećena datoteka");
        const std::string_view data = font.substr(off, len);
        if (tag == Tag("head")) head = data;
        if (tag == Tag("loca")) loca = data;
        if (tag == Tag("glyf")) glyf = data;
        if (tag == Tag("maxp")) maxp = data;
        // What FreeType and poppler read of a CID font; layout tables, kerning and device
        // metrics go, as the PDF places every glyph itself.
        static const std::array<std::uint32_t, 9> kept = {Tag("head"), Tag("hhea"), Tag("maxp"),
                                                          Tag("hmtx"), Tag("cvt "), Tag("fpgm"),
                                                          Tag("prep"), Tag("OS/2"), Tag("name")};
        if (tag == Tag("head"))
            tables.push_back(OwnTable(tag, std::string(data)));  // its checksum changes
        else if (std::find(kept.begin(), kept.end(), tag) != kept.end())
            tables.push_back({tag, data, {}, false});
        else if (tag == Tag("post") && len >= 32) {
            // Version 3: no glyph names.
            std::string post(data.substr(0, 32));
            Set32(post, 0, 0x00030000);
            tables.push_back(OwnTable(tag, std::move(post)));
        }
    }
    if (head.size() < 54 || maxp.size() < 6 || glyf.empty() || loca.empty())
        Bad("nedostaju tablice");
    const bool longLoca = U16(head, 50) != 0;
    const std::size_t glyphs = U16(maxp, 4);
    if (loca.size() < (glyphs + 1) * (longLoca ? 4 : 2)) Bad("oštećena datoteka");
    auto offset = [&](std::size_t g) -> std::size_t {
        return longLoca ? U32(loca, 4 * g) : 2 * std::size_t{U16(loca, 2 * g)};
    };
    auto glyph = [&](std::size_t g) {
        const std::size_t a = offset(g), b = offset(g + 1);
        if (b < a || b > glyf.size()) Bad("oštećena datoteka");
        return glyf.substr(a, b - a);
    };

    keep.resize(glyphs, false);
    if (glyphs > 0) keep[0] = true;
    std::vector<std::uint32_t> todo;
    for (std::size_t g = 0; g < glyphs; ++g)
        if (keep[g]) todo.push_back(static_cast<std::uint32_t>(g));
    while (!todo.empty()) {
        const std::uint32_t g = todo.back();
        todo.pop_back();
        std::vector<std::uint32_t> parts;
        Components(glyph(g), parts);
        for (std::uint32_t p : parts)
            if (p < glyphs && !keep[p]) {
                keep[p] = true;
                todo.push_back(p);
            }
    }

    // The kept outlines, each padded to an even length (short offsets count words), and the
    // offsets of every glyph and of the end, written in place: a glyph left out starts where
    // the next kept one does, so the offsets go out in runs up to each kept glyph.
    std::vector<std::uint32_t> kept;
    std::size_t glyfSize = 0;
    for (std::size_t g = 0; g < glyphs; ++g)
        if (keep[g]) {
            kept.push_back(static_cast<std::uint32_t>(g));
            glyfSize += (glyph(g).size() + 1) / 2 * 2;
        }
    const std::size_t entry = longLoca ? 4 : 2;
    std::string newGlyf, newLoca((glyphs + 1) * entry, '\0');
    newGlyf.reserve(glyfSize);
    std::size_t next = 0;  // the first entry not yet written
    // Entries next to `last` (inclusive) as the offset of the outlines so far.
    const auto offsetsUpTo = [&](std::size_t last) {
        const auto at = static_cast<std::uint32_t>(newGlyf.size());
        const std::uint32_t v = longLoca ? at : (at / 2) & 0xFFFF;
        const char be[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                            static_cast<char>(v >> 8), static_cast<char>(v)};
        char* const d = newLoca.data();
        if (longLoca)
            for (; next <= last; ++next) std::memcpy(d + 4 * next, be, 4);
        else
            for (; next <= last; ++next) std::memcpy(d + 2 * next, be + 2, 2);
    };
    for (const std::uint32_t g : kept) {
        offsetsUpTo(g);
        newGlyf += glyph(g);
        if (newGlyf.size() % 2) newGlyf += '\0';
    }
    offsetsUpTo(glyphs);
    tables.push_back(OwnTable(Tag("glyf"), std::move(newGlyf)));
    tables.push_back(OwnTable(Tag("loca"), std::move(newLoca)));
    tables.push_back(OwnTable(Tag("cmap"), EmptyCmap()));
    std::sort(tables.begin(), tables.end(),
              [](const TTable& a, const TTable& b) { return a.Tag < b.Tag; });

    const auto n = static_cast<std::uint32_t>(tables.size());
    std::uint32_t power = 1, log2 = 0;
    while (power * 2 <= n) power *= 2, ++log2;
    std::string out;
    Put32(out, 0x00010000);
    Put16(out, n);
    Put16(out, power * 16);
    Put16(out, log2);
    Put16(out, n * 16 - power * 16);
    std::size_t at = 12 + 16 * std::size_t{n}, headAt = 0;
    // Every table starts on a word and is padded with zeros: the file's sum is the sum of the
    // directory's and the tables' own.
    std::uint32_t tablesSum = 0;
    for (TTable& t : tables) {
        if (t.Tag == Tag("head")) {
            Set32(t.Own, 8, 0);  // checkSumAdjustment counts as zero in the sums
            headAt = at;
        }
        const std::uint32_t sum = Checksum(t.Data());
        tablesSum += sum;
        Put32(out, t.Tag);
        Put32(out, sum);
        Put32(out, static_cast<std::uint32_t>(at));
        Put32(out, static_cast<std::uint32_t>(t.Data().size()));
        at += (t.Data().size() + 3) / 4 * 4;
    }
    const std::uint32_t fileSum = Checksum(out) + tablesSum;
    out.reserve(at);
    for (const TTable& t : tables) {
        out += t.Data();
        out.append((4 - t.Data().size() % 4) % 4, '\0');
    }
    Set32(out, headAt + 8, 0xB1B0AFBAu - fileSum);
    return out;
}

}  // namespace fidu::exporter
