// Reading Enhanced Metafile bytes back in tests: the record list, the header's frame, and a
// small player that tracks which pen, brush and font each drawing record was made with.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fidu::exporter::test {

// Record types of the EMF format (MS-EMF 2.1.1).
enum : std::uint32_t {
    EmrHeader = 1,
    EmrPolygon = 3,
    EmrPolyline = 4,
    EmrPolygon16 = 86,
    EmrPolyline16 = 87,
    EmrEof = 14,
    EmrSetBkMode = 18,
    EmrSetTextAlign = 22,
    EmrSetTextColor = 24,
    EmrMoveToEx = 27,
    EmrSelectObject = 37,
    EmrCreatePen = 38,
    EmrCreateBrushIndirect = 39,
    EmrDeleteObject = 40,
    EmrEllipse = 42,
    EmrRectangle = 43,
    EmrLineTo = 54,
    EmrExtCreateFontIndirectW = 82,
    EmrExtTextOutW = 84,
    EmrExtCreatePen = 95,
};

inline std::uint32_t U32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    if (at + 4 <= b.size()) std::memcpy(&v, b.data() + at, 4);  // EMF is little-endian
    return v;
}
inline std::int32_t I32(const std::string& b, std::size_t at) {
    return static_cast<std::int32_t>(U32(b, at));
}

struct TRecord {
    std::uint32_t Type = 0;
    std::string Data;  // the whole record, type and size included
    std::uint32_t U(std::size_t at) const { return U32(Data, at); }
    std::int32_t I(std::size_t at) const { return I32(Data, at); }
};

// The records in file order; empty when a record size runs past the end or is not a
// positive multiple of 4 (a broken file).
inline std::vector<TRecord> Records(const std::string& emf) {
    std::vector<TRecord> out;
    std::size_t at = 0;
    while (at + 8 <= emf.size()) {
        const std::uint32_t size = U32(emf, at + 4);
        if (size < 8 || size % 4 != 0 || at + size > emf.size()) return {};
        out.push_back({U32(emf, at), emf.substr(at, size)});
        at += size;
    }
    if (at != emf.size()) return {};
    return out;
}

// The header's frame (hundredths of a millimetre) converted to pixels of the header's own
// reference device.
struct TFramePx {
    double Width = 0, Height = 0;
};
inline TFramePx FramePixels(const std::string& emf) {
    const double frameW = I32(emf, 32) - I32(emf, 24), frameH = I32(emf, 36) - I32(emf, 28);
    const double devX = I32(emf, 72), devY = I32(emf, 76);
    const double mmX = I32(emf, 80), mmY = I32(emf, 84);
    return {frameW / 100 / mmX * devX, frameH / 100 / mmY * devY};
}

// Whether the bytes form a complete EMF: header record first with the " EMF" signature and the
// file's own size and record count, EMR_EOF last.
inline bool IsValidEmf(const std::string& emf) {
    const std::vector<TRecord> r = Records(emf);
    return r.size() >= 2 && r.front().Type == EmrHeader && U32(emf, 40) == 0x464D4520u &&
           U32(emf, 48) == emf.size() && U32(emf, 52) == r.size() && r.back().Type == EmrEof;
}

// The UTF-16 string of an EMR_EXTTEXTOUTW record.
inline std::u16string TextOf(const TRecord& r) {
    const std::uint32_t n = r.U(44), off = r.U(48);
    std::u16string s(n, u'\0');
    if (off + 2 * std::size_t(n) <= r.Data.size())
        std::memcpy(s.data(), r.Data.data() + off, 2 * n);
    return s;
}

// The objects a record is drawn with.
struct TPenState {
    std::uint32_t Style = 0, Width = 0, Colour = 0;
};
struct TBrushState {
    std::uint32_t Style = 0, Colour = 0, Hatch = 0;
};
struct TFontState {
    std::int32_t Height = 0, Weight = 0;
    std::uint8_t CharSet = 0;
    std::u16string Face;
};
struct TDrawn {
    TRecord Rec;
    std::optional<TPenState> Pen;
    std::optional<TBrushState> Brush;
    std::optional<TFontState> Font;
    std::uint32_t TextColour = 0;
};

// Plays the object records (create, select) and returns every other record with the pen,
// brush and font selected when it was drawn. Stock objects leave the state empty.
inline std::vector<TDrawn> Play(const std::string& emf) {
    std::map<std::uint32_t, TPenState> pens;
    std::map<std::uint32_t, TBrushState> brushes;
    std::map<std::uint32_t, TFontState> fonts;
    std::optional<TPenState> pen;
    std::optional<TBrushState> brush;
    std::optional<TFontState> font;
    std::uint32_t textColour = 0;
    std::vector<TDrawn> out;
    for (const TRecord& r : Records(emf)) {
        switch (r.Type) {
            case EmrCreatePen:
                pens[r.U(8)] = {r.U(12), r.U(16), r.U(24)};
                break;
            case EmrExtCreatePen:
                pens[r.U(8)] = {r.U(28), r.U(32), r.U(40)};
                break;
            case EmrCreateBrushIndirect:
                brushes[r.U(8)] = {r.U(12), r.U(16), r.U(20)};
                break;
            case EmrExtCreateFontIndirectW: {
                TFontState f{r.I(12), r.I(28), static_cast<std::uint8_t>(r.Data[35]), {}};
                for (std::size_t at = 40; at + 2 <= r.Data.size() && at < 104; at += 2) {
                    char16_t ch;
                    std::memcpy(&ch, r.Data.data() + at, 2);
                    if (ch == 0) break;
                    f.Face += ch;
                }
                fonts[r.U(8)] = f;
                break;
            }
            case EmrSelectObject: {
                const std::uint32_t h = r.U(8);
                if (h & 0x80000000u) break;  // a stock object
                if (pens.count(h)) pen = pens[h];
                if (brushes.count(h)) brush = brushes[h];
                if (fonts.count(h)) font = fonts[h];
                break;
            }
            case EmrDeleteObject:
                pens.erase(r.U(8));
                brushes.erase(r.U(8));
                fonts.erase(r.U(8));
                break;
            case EmrSetTextColor:
                textColour = r.U(8);
                break;
            default:
                out.push_back({r, pen, brush, font, textColour});
        }
    }
    return out;
}

inline std::vector<TDrawn> OfType(const std::vector<TDrawn>& all, std::uint32_t type) {
    std::vector<TDrawn> out;
    for (const TDrawn& d : all)
        if (d.Rec.Type == type) out.push_back(d);
    return out;
}

inline std::vector<TRecord> OfType(const std::vector<TRecord>& all, std::uint32_t type) {
    std::vector<TRecord> out;
    for (const TRecord& r : all)
        if (r.Type == type) out.push_back(r);
    return out;
}

}  // namespace fidu::exporter::test
