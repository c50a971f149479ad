// Deflate (RFC 1951) for the .docx container's entries and the PDF's streams, over ISA-L's
// igzip: on a report's parts it packs within a few per cent of libdeflate's fastest level in
// half the time, and far faster on the document's repetitive XML.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace fidu::exporter {

// What a part holds. For the kinds most of a report's bytes are, igzip's fastest level packs
// with Huffman codes fitted beforehand to such parts of the program's own files
// (deflate_histograms.cpp): within 3,5 % of the size its level 1 reaches, in 60 to 80 % of the
// time, because no part has to build codes of its own.
enum class TSadrzaj : std::uint8_t {
    Opci,         // anything: the level the deflater was made with
    Metafile,     // an Enhanced Metafile of a figure
    PdfStranica,  // a PDF page's content stream
    Font,         // a TrueType font subset
};

class TDeflate {
  public:
    enum class TOmot : std::uint8_t { Sirovi, Zlib };  // raw (zip entries), zlib (RFC 1950, PDF)

    // level: igzip's 0..3 (0 the fastest, with fixed tables; 1 and up build each block's codes).
    explicit TDeflate(int level = 1);
    ~TDeflate();
    TDeflate(const TDeflate&) = delete;
    TDeflate& operator=(const TDeflate&) = delete;

    // The packed bytes of `in`, valid until the next call. Throws std::runtime_error with a
    // Croatian message when the input is too large or the compressor fails.
    std::string_view Pack(std::string_view in, TOmot omot, TSadrzaj sadrzaj = TSadrzaj::Opci);
    // CRC-32 (ISO-HDLC, zip's and gzip's).
    static std::uint32_t Crc32(std::string_view bytes);

  private:
    int level_;
    std::unique_ptr<std::uint8_t[]> levelBuf_;  // igzip's hash tables and token buffer
    std::size_t levelBufSize_ = 0;
    // The output, reused and never zero-filled: a fresh buffer as large as the input would be
    // written over page by page for a result a fraction of its size.
    std::unique_ptr<std::uint8_t[]> out_;
    std::size_t outSize_ = 0;
};

}  // namespace fidu::exporter
