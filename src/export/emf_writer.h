// An Enhanced Metafile built in memory from the few GDI records the figures use. The records
// and the header are laid out exactly as libEMF laid them out, so the files stay byte for byte
// what the program wrote before it had its own writer.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/canvas.h"

namespace fidu::exporter {

// The logical font of an EMR_EXTCREATEFONTINDIRECTW record (LOGFONTW); Face is cut to 32
// UTF-16 units.
struct TEmfFont {
    std::int32_t Height = 0, Width = 0, Escapement = 0, Orientation = 0, Weight = 0;
    std::uint8_t Italic = 0, Underline = 0, StrikeOut = 0, CharSet = 0;
    std::uint8_t OutPrecision = 0, ClipPrecision = 0, Quality = 0, PitchAndFamily = 0;
    std::u16string_view Face;
};

class TEmfWriter {
  public:
    // An object made by one of the Create calls, or a stock object (kStock | index). 0 is none.
    using Handle = std::uint32_t;
    static constexpr Handle kStock = 0x80000000u;
    static constexpr Handle kWhiteBrush = kStock | 0, kBlackPen = kStock | 7,
                            kSystemFont = kStock | 13;

    // The frame is the picture's rectangle in hundredths of a millimetre.
    TEmfWriter(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

    // Objects go into the metafile when first selected, each into the lowest free slot of its
    // handle table; deleting a selected object frees its slot (and records the deletion).
    Handle CreatePen(std::uint32_t style, std::int32_t width, std::uint32_t colour);
    Handle CreateExtPen(std::uint32_t style, std::uint32_t width, std::uint32_t brushStyle,
                        std::uint32_t colour, std::uint32_t hatch);
    Handle CreateBrush(std::uint32_t style, std::uint32_t colour, std::uint32_t hatch);
    Handle CreateFont(const TEmfFont& font);
    void Select(Handle h);
    void Delete(Handle h);

    void SetBkMode(std::uint32_t mode);
    void SetTextAlign(std::uint32_t align);
    void SetTextColor(std::uint32_t colour);
    void MoveTo(std::int32_t x, std::int32_t y);
    void LineTo(std::int32_t x, std::int32_t y);
    // 16-bit points when every coordinate fits in an int16, 32-bit ones otherwise.
    void Polyline(std::span<const drawing::TTockaPx> pts);
    void Polygon(std::span<const drawing::TTockaPx> pts);
    void Rectangle(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);
    void Ellipse(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);
    // EMR_EXTTEXTOUTW at reference point (x, y) without options or clipping; dx holds the
    // advance of each UTF-16 unit, or is empty for none.
    void Text(std::int32_t x, std::int32_t y, std::u16string_view text,
              std::span<const std::int32_t> dx);

    // Appends EMR_EOF, completes the header and hands over the file bytes. Objects still
    // alive are left as they are: GDI deletes nothing on closing.
    std::string Finish();

  private:
    // The creation record of an object, kept until the object is first selected.
    struct TObject {
        std::uint32_t Slot = 0;  // its index in the metafile's handle table; 0 until selected
        std::uint32_t Size = 0;  // bytes of Record; 0 marks a free entry
        std::array<std::uint32_t, 83> Record{};  // the largest, the font record, is 332 bytes
    };

    TObject& NewObject(Handle& h);
    // A record of a fixed number of words, copied at a known size.
    template <std::size_t N>
    void Words(const std::uint32_t (&words)[N]);
    void AppendWords(const std::uint32_t* words, std::size_t count);
    void Poly(std::uint32_t type16, std::uint32_t type32, std::span<const drawing::TTockaPx> pts);

    // Room for `bytes` bytes that the caller then writes: in the buffer, or for a large piece
    // straight at the end of out_.
    char* Claim(std::size_t bytes) {
        if (kBuffer - used_ < bytes) [[unlikely]]
            return ClaimAfterFlush(bytes);
        char* d = buf_.data() + used_;
        used_ += bytes;
        return d;
    }
    char* ClaimAfterFlush(std::size_t bytes);
    void Flush();

    std::string out_;
    // Bytes reach out_ through this buffer a couple of kilobytes at a time (below the size glibc
    // copies byte by byte): a record costs a few stores rather than a string append.
    static constexpr std::size_t kBuffer = 2048;
    std::array<char, kBuffer> buf_;
    std::size_t used_ = 0;
    std::uint32_t records_ = 1;  // the header counts
    std::uint16_t handleCount_ = 0;
    // Whether each object slot is taken; slot 0 is never handed out, so it starts taken.
    std::vector<std::uint8_t> slots_{1};
    std::vector<TObject> objects_;   // Handle h is objects_[h - 1]
};

}  // namespace fidu::exporter
