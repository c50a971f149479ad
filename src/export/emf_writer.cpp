// The metafile writer: each call appends its record's little-endian words to one string.
#include "export/emf_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace fidu::exporter {

namespace {

// Record types (EMR_*).
enum : std::uint32_t {
    kHeader = 1,
    kPolygon = 3,
    kPolyline = 4,
    kEof = 14,
    kSetBkMode = 18,
    kSetTextAlign = 22,
    kSetTextColor = 24,
    kMoveToEx = 27,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrushIndirect = 39,
    kDeleteObject = 40,
    kEllipse = 42,
    kRectangle = 43,
    kLineTo = 54,
    kExtCreateFontIndirectW = 82,
    kExtTextOutW = 84,
    kPolygon16 = 86,
    kPolyline16 = 87,
    kExtCreatePen = 95,
};

// The reference screen libEMF writes into every header: 1024 × 768 pixels on 320 × 240 mm.
constexpr std::int32_t kDeviceX = 1024, kDeviceY = 768, kMmX = 320, kMmY = 240;

// The header record as libEMF writes it: no description, palette or pixel format. Bytes,
// records and handles are filled in when the metafile is finished.
struct THeader {
    std::uint32_t Type = kHeader, Size = 108;
    std::int32_t Bounds[4] = {}, Frame[4] = {};
    std::uint32_t Signature = 0x464D4520u;  // " EMF"
    std::uint32_t Version = 0x10000u;
    std::uint32_t Bytes = 0, Records = 0;
    std::uint32_t Handles = 0;  // 16 bits, then 16 reserved
    std::uint32_t DescriptionLength = 0, DescriptionOffset = 0, PaletteEntries = 0;
    std::int32_t Device[2] = {kDeviceX, kDeviceY}, Millimetres[2] = {kMmX, kMmY};
    std::uint32_t PixelFormatSize = 0, PixelFormatOffset = 0, OpenGl = 0;
    std::int32_t Micrometres[2] = {kMmX * 1000, kMmY * 1000};
};
constexpr std::size_t kHeaderSize = sizeof(THeader);
static_assert(kHeaderSize == 108);
constexpr std::size_t kAtBytes = offsetof(THeader, Bytes), kAtRecords = offsetof(THeader, Records),
                      kAtHandles = offsetof(THeader, Handles);

// The bytes of EMR_EXTCREATEFONTINDIRECTW: type, size, slot, LOGFONTW (92), the full name
// (128) and style (64) of EXTLOGFONTW left empty, version, style size, match, reserved,
// vendor id, culture (24), a PANOSE of ten 1s and 2 bytes to end on a word.
constexpr std::uint32_t kFontRecordSize = 332;

std::uint32_t U(std::int32_t v) {
    return static_cast<std::uint32_t>(v);
}

// A frame edge in device pixels, in the 32-bit arithmetic of libEMF.
std::int32_t DevicePixels(std::int32_t hundredthsMm, std::int32_t device, std::int32_t mm) {
    const auto scaled = static_cast<std::int32_t>(U(hundredthsMm) * U(device));
    return scaled / (mm * 100);
}

bool FitsInt16(const drawing::TTockaPx& p) {
    return p.X >= SHRT_MIN && p.X <= SHRT_MAX && p.Y >= SHRT_MIN && p.Y <= SHRT_MAX;
}

std::uint32_t Pack16(std::int32_t lo, std::int32_t hi) {
    return (U(lo) & 0xFFFFu) | (U(hi) << 16);
}

std::uint32_t Float(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

}  // namespace

TEmfWriter::TEmfWriter(std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom) {
    // The figures' metafiles take 10 to 60 kB: room for them at once, not copied as it grows.
    out_.reserve(65536);
    objects_.reserve(8);  // a figure keeps a pen, a brush and a font, and a passing pen or two
    // The bounds are the frame in device pixels, as libEMF sets them when given a frame; it
    // never widens them by what is drawn. Size, record count and handle count are filled in
    // by Finish.
    const THeader h{
        .Bounds = {DevicePixels(left, kDeviceX, kMmX), DevicePixels(top, kDeviceY, kMmY),
                   DevicePixels(right, kDeviceX, kMmX), DevicePixels(bottom, kDeviceY, kMmY)},
        .Frame = {left, top, right, bottom}};
    const auto words = std::bit_cast<std::array<std::uint32_t, kHeaderSize / 4>>(h);
    AppendWords(words.data(), words.size());
}

char* TEmfWriter::ClaimAfterFlush(std::size_t bytes) {
    Flush();
    if (bytes > kBuffer) {
        const std::size_t at = out_.size();
        out_.resize(at + bytes);
        return out_.data() + at;
    }
    used_ = bytes;
    return buf_.data();
}

void TEmfWriter::Flush() {
    out_.append(buf_.data(), used_);
    used_ = 0;
}

void TEmfWriter::AppendWords(const std::uint32_t* words, std::size_t count) {
    char* d = Claim(4 * count);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(d, words, 4 * count);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            for (int b = 0; b < 4; ++b) *d++ = static_cast<char>(words[i] >> (8 * b));
    }
}

template <std::size_t N>
[[gnu::always_inline]] inline void TEmfWriter::Words(const std::uint32_t (&words)[N]) {
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(Claim(4 * N), words, 4 * N);
    else
        AppendWords(words, N);
}

TEmfWriter::TObject& TEmfWriter::NewObject(Handle& h) {
    auto free = std::find_if(objects_.begin(), objects_.end(),
                             [](const TObject& o) { return o.Size == 0; });
    if (free == objects_.end()) free = objects_.insert(objects_.end(), TObject{});
    h = static_cast<Handle>(free - objects_.begin()) + 1;
    free->Slot = 0;
    return *free;
}

TEmfWriter::Handle TEmfWriter::CreatePen(std::uint32_t style, std::int32_t width,
                                         std::uint32_t colour) {
    Handle h = 0;
    TObject& o = NewObject(h);
    const std::uint32_t r[] = {kCreatePen, 28, 0, style, U(width), 0, colour};
    std::copy(std::begin(r), std::end(r), o.Record.begin());
    o.Size = sizeof r;
    return h;
}

TEmfWriter::Handle TEmfWriter::CreateExtPen(std::uint32_t style, std::uint32_t width,
                                            std::uint32_t brushStyle, std::uint32_t colour,
                                            std::uint32_t hatch) {
    Handle h = 0;
    TObject& o = NewObject(h);
    // No bitmap: its offsets point at the record's end, its sizes are 0; no style entries.
    const std::uint32_t r[] = {kExtCreatePen, 52,    0,          52,     0,     52, 0,
                               style,         width, brushStyle, colour, hatch, 0};
    std::copy(std::begin(r), std::end(r), o.Record.begin());
    o.Size = sizeof r;
    return h;
}

TEmfWriter::Handle TEmfWriter::CreateBrush(std::uint32_t style, std::uint32_t colour,
                                           std::uint32_t hatch) {
    Handle h = 0;
    TObject& o = NewObject(h);
    const std::uint32_t r[] = {kCreateBrushIndirect, 24, 0, style, colour, hatch};
    std::copy(std::begin(r), std::end(r), o.Record.begin());
    o.Size = sizeof r;
    return h;
}

TEmfWriter::Handle TEmfWriter::CreateFont(const TEmfFont& f) {
    Handle h = 0;
    TObject& o = NewObject(h);
    o.Record.fill(0);
    const std::uint32_t head[] = {
        kExtCreateFontIndirectW, kFontRecordSize,  0,          U(f.Height), U(f.Width),
        U(f.Escapement),         U(f.Orientation), U(f.Weight)};
    std::copy(std::begin(head), std::end(head), o.Record.begin());
    auto* bytes = reinterpret_cast<unsigned char*>(o.Record.data());
    const unsigned char flags[] = {f.Italic,       f.Underline,     f.StrikeOut, f.CharSet,
                                   f.OutPrecision, f.ClipPrecision, f.Quality,   f.PitchAndFamily};
    std::memcpy(bytes + 32, flags, sizeof flags);
    // The face name, 32 UTF-16 units at byte 40, little-endian.
    const std::size_t n = std::min<std::size_t>(f.Face.size(), 32);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[40 + 2 * i] = static_cast<unsigned char>(f.Face[i] & 0xFF);
        bytes[40 + 2 * i + 1] = static_cast<unsigned char>(f.Face[i] >> 8);
    }
    // EXTLOGFONTW's fields after the name and style stay 0; the PANOSE is ten bytes of 1.
    std::memset(bytes + 320, 1, 10);
    o.Size = kFontRecordSize;
    return h;
}

void TEmfWriter::Select(Handle h) {
    if (h & kStock) {
        Words({kSelectObject, 12, h});
        ++records_;
        return;
    }
    if (h == 0 || h > objects_.size() || objects_[h - 1].Size == 0) return;
    TObject& o = objects_[h - 1];
    if (o.Slot == 0) {
        // The lowest free slot; a new one at the end grows the handle count.
        const auto free = std::find(slots_.begin() + 1, slots_.end(), std::uint8_t{0});
        if (free != slots_.end()) {
            *free = 1;
            o.Slot = static_cast<std::uint32_t>(free - slots_.begin());
        } else {
            o.Slot = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back(1);
            handleCount_ = static_cast<std::uint16_t>(slots_.size());
        }
        o.Record[2] = o.Slot;
        if constexpr (std::endian::native == std::endian::little) {
            // The records' sizes as constants: each copy a few moves, not a library call.
            char* d = Claim(o.Size);
            switch (o.Size) {
                case 24:
                    std::memcpy(d, o.Record.data(), 24);
                    break;
                case 28:
                    std::memcpy(d, o.Record.data(), 28);
                    break;
                default:
                    std::memcpy(d, o.Record.data(), o.Size);
            }
        } else {
            AppendWords(o.Record.data(), o.Size / 4);
        }
        ++records_;
    }
    Words({kSelectObject, 12, o.Slot});
    ++records_;
}

void TEmfWriter::Delete(Handle h) {
    if ((h & kStock) || h == 0 || h > objects_.size() || objects_[h - 1].Size == 0) return;
    TObject& o = objects_[h - 1];
    // An object never selected never reached the metafile: nothing to record.
    if (o.Slot != 0) {
        Words({kDeleteObject, 12, o.Slot});
        ++records_;
        slots_[o.Slot] = 0;
    }
    o.Size = 0;
    o.Slot = 0;
}

void TEmfWriter::SetBkMode(std::uint32_t mode) {
    Words({kSetBkMode, 12, mode});
    ++records_;
}

void TEmfWriter::SetTextAlign(std::uint32_t align) {
    Words({kSetTextAlign, 12, align});
    ++records_;
}

void TEmfWriter::SetTextColor(std::uint32_t colour) {
    Words({kSetTextColor, 12, colour});
    ++records_;
}

void TEmfWriter::MoveTo(std::int32_t x, std::int32_t y) {
    Words({kMoveToEx, 16, U(x), U(y)});
    ++records_;
}

void TEmfWriter::LineTo(std::int32_t x, std::int32_t y) {
    Words({kLineTo, 16, U(x), U(y)});
    ++records_;
}

void TEmfWriter::Rectangle(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    Words({kRectangle, 24, U(l), U(t), U(r), U(b)});
    ++records_;
}

void TEmfWriter::Ellipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    Words({kEllipse, 24, U(l), U(t), U(r), U(b)});
    ++records_;
}

void TEmfWriter::Polyline(std::span<const drawing::TTockaPx> pts) {
    Poly(kPolyline16, kPolyline, pts);
}

void TEmfWriter::Polygon(std::span<const drawing::TTockaPx> pts) {
    Poly(kPolygon16, kPolygon, pts);
}

// Type, size, the points' bounds (inclusive), the count and the points.
void TEmfWriter::Poly(std::uint32_t type16, std::uint32_t type32,
                      std::span<const drawing::TTockaPx> pts) {
    if constexpr (std::endian::native == std::endian::little) {
        // Nearly always 16-bit points: written while the bounds are found, in one pass over
        // them, into room in the buffer that is given back when a point does not fit.
        const std::size_t bytes = 28 + 4 * pts.size();
        if (bytes <= kBuffer) {
            char* const d = Claim(bytes);
            std::int32_t l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
            char* q = d + 28;
            for (const drawing::TTockaPx& p : pts) {
                l = std::min(l, p.X);
                r = std::max(r, p.X);
                t = std::min(t, p.Y);
                b = std::max(b, p.Y);
                const std::uint32_t w = Pack16(p.X, p.Y);
                std::memcpy(q, &w, 4);
                q += 4;
            }
            if (pts.empty() || (FitsInt16({l, t}) && FitsInt16({r, b}))) {
                const auto n = static_cast<std::uint32_t>(pts.size());
                const std::uint32_t head[] = {type16, 28 + 4 * n, U(l), U(t), U(r), U(b), n};
                std::memcpy(d, head, sizeof head);
                ++records_;
                return;
            }
            used_ -= bytes;  // the room lay in the buffer (it is no larger)
        }
    }
    std::int32_t l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (const drawing::TTockaPx& p : pts) {
        l = std::min(l, p.X);
        r = std::max(r, p.X);
        t = std::min(t, p.Y);
        b = std::max(b, p.Y);
    }
    // Every point fits in 16 bits exactly when the bounds do.
    const bool shorts = pts.empty() || (FitsInt16({l, t}) && FitsInt16({r, b}));
    const auto n = static_cast<std::uint32_t>(pts.size());
    Words({shorts ? type16 : type32, 28 + n * (shorts ? 4 : 8), U(l), U(t), U(r), U(b), n});
    if (shorts) {
        char* d = Claim(4 * std::size_t(n));
        for (const drawing::TTockaPx& p : pts) {
            const std::uint32_t w = Pack16(p.X, p.Y);
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(d, &w, 4);
                d += 4;
            } else {
                for (int k = 0; k < 4; ++k) *d++ = static_cast<char>(w >> (8 * k));
            }
        }
    } else {
        for (const drawing::TTockaPx& p : pts) Words({U(p.X), U(p.Y)});
    }
    ++records_;
}

// The string is padded with NULs to a multiple of 4 units (not bytes), as libEMF pads it;
// the advances follow.
void TEmfWriter::Text(std::int32_t x, std::int32_t y, std::u16string_view text,
                      std::span<const std::int32_t> dx) {
    constexpr std::uint32_t kFixedSize = 76;
    if (!dx.empty() && dx.size() != text.size())
        throw std::invalid_argument("TEmfWriter::Text: one advance per UTF-16 unit");
    const auto n = static_cast<std::uint32_t>(text.size());
    const std::uint32_t padded = (n + 3) / 4 * 4;
    const std::uint32_t offDx = dx.empty() ? 0 : kFixedSize + 2 * padded;
    const std::uint32_t size = kFixedSize + 2 * padded + (dx.empty() ? 0 : 4 * n);
    // Bounds and clipping rectangle empty, GM_COMPATIBLE, scales 1, no options.
    const std::uint32_t fixed[] = {kExtTextOutW, size,  0,    0, U(-1),      U(-1), 1, Float(1.0f),
                                   Float(1.0f),  U(x),  U(y), n, kFixedSize, 0,     0, 0,
                                   U(-1),        U(-1), offDx};
    static_assert(sizeof fixed == kFixedSize);
    AppendWords(fixed, std::size(fixed));
    char* d = Claim(2 * std::size_t(padded));
    if constexpr (std::endian::native == std::endian::little) {
        if (!text.empty()) std::memcpy(d, text.data(), 2 * text.size());
    } else {
        for (char16_t c : text) {
            d[0] = static_cast<char>(c & 0xFF);
            d[1] = static_cast<char>(c >> 8);
            d += 2;
        }
        d -= 2 * text.size();
    }
    std::memset(d + 2 * text.size(), 0, 2 * std::size_t(padded - n));  // the padding NULs
    if (!dx.empty()) {
        static_assert(sizeof(std::int32_t) == sizeof(std::uint32_t));
        AppendWords(reinterpret_cast<const std::uint32_t*>(dx.data()), n);
    }
    ++records_;
}

std::string TEmfWriter::Finish() {
    Words({kEof, 20, 0, 0, 0});  // no palette; libEMF leaves nSizeLast 0
    ++records_;
    Flush();
    // The header's counts: a metafile is limited to what 32 bits count.
    if (out_.size() > UINT32_MAX) throw std::length_error("metafile over 4 GiB");
    const std::uint32_t counts[] = {static_cast<std::uint32_t>(out_.size()), records_,
                                    handleCount_};
    for (std::size_t i = 0; i < 3; ++i)
        for (int b = 0; b < 4; ++b)
            out_[kAtBytes + 4 * i + b] = static_cast<char>(counts[i] >> (8 * b));
    static_assert(kAtRecords == kAtBytes + 4 && kAtHandles == kAtRecords + 4);
    return std::move(out_);
}

}  // namespace fidu::exporter
