#include "export/deflate.h"

#include <crc.h>
#include <igzip_lib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string>

#include "export/deflate_histograms.h"

namespace fidu::exporter {

namespace {

[[noreturn]] void Fail(const std::string& why) {
    throw std::runtime_error("Sadržaj se ne može sažeti: " + why);
}

// Below this size a part is packed with igzip's fixed tables: building its own Huffman codes
// costs more than the few bytes they save (on the default roof's files: 0,5 million
// instructions less for 0,9 kB more in 322 kB).
constexpr std::size_t kMalenDio = 4096;

std::size_t LevelBufSize(int level) {
    switch (level) {
        case 0:
            return ISAL_DEF_LVL0_DEFAULT;
        // Room for 16 k symbols a block: larger buffers packed the report's files to the same
        // bytes with the same instructions, over more memory.
        case 1:
            return ISAL_DEF_LVL1_SMALL;
        case 2:
            return ISAL_DEF_LVL2_DEFAULT;
        case 3:
            return ISAL_DEF_LVL3_DEFAULT;
        default:
            Fail("nepoznata razina sažimanja " + std::to_string(level));
    }
}

// igzip's codes for one kind of part, built once per process from its histogram.
const isal_hufftables& Tablice(TSadrzaj sadrzaj) {
    static const std::array<isal_hufftables, kBrojVrstaDijelova> tablice = [] {
        std::array<isal_hufftables, kBrojVrstaDijelova> t{};
        for (std::size_t v = 0; v < kBrojVrstaDijelova; ++v) {
            isal_huff_histogram h{};
            const THistogramDijela& izvor = HistogramDijela(static_cast<TSadrzaj>(v + 1));
            std::copy(izvor.Duljine.begin(), izvor.Duljine.end(), h.lit_len_histogram);
            std::copy(izvor.Udaljenosti.begin(), izvor.Udaljenosti.end(), h.dist_histogram);
            // Every symbol gets a code, those the samples lacked too: any part can be packed.
            if (isal_create_hufftables(&t[v], &h) != 0) Fail("kodovi se ne mogu složiti");
        }
        return t;
    }();
    return tablice[static_cast<std::size_t>(sadrzaj) - 1];
}

}  // namespace

TDeflate::TDeflate(int level) : level_(level), levelBufSize_(LevelBufSize(level)) {
    if (levelBufSize_ > 0) levelBuf_.reset(new std::uint8_t[levelBufSize_]);
}

TDeflate::~TDeflate() = default;

std::string_view TDeflate::Pack(std::string_view in, TOmot omot, TSadrzaj sadrzaj) {
    if (in.size() > std::numeric_limits<std::uint32_t>::max() / 2) Fail("prevelik sadržaj");
    // igzip's stateless call falls back to stored blocks when packing would grow the data:
    // the input, a header of 5 bytes per stored block of up to 64 kB, and room for the
    // largest block header and zlib's wrapper.
    const std::size_t bound = in.size() + in.size() / 1024 + 1024;
    if (outSize_ < bound) {
        out_.reset(new std::uint8_t[bound]);
        outSize_ = bound;
    }
    isal_zstream s;
    isal_deflate_stateless_init(&s);
    if (sadrzaj != TSadrzaj::Opci) {
        s.level = 0;
        s.hufftables = const_cast<isal_hufftables*>(&Tablice(sadrzaj));  // only read
    } else {
        s.level = static_cast<std::uint32_t>(in.size() < kMalenDio ? 0 : level_);
    }
    s.level_buf = levelBuf_.get();
    s.level_buf_size = static_cast<std::uint32_t>(levelBufSize_);
    s.gzip_flag = omot == TOmot::Zlib ? IGZIP_ZLIB : IGZIP_DEFLATE;
    s.end_of_stream = 1;
    s.flush = NO_FLUSH;
    // igzip only reads through next_in.
    s.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(in.data()));
    s.avail_in = static_cast<std::uint32_t>(in.size());
    s.next_out = out_.get();
    s.avail_out = static_cast<std::uint32_t>(
        std::min<std::size_t>(bound, std::numeric_limits<std::uint32_t>::max()));
    const int rc = isal_deflate_stateless(&s);
    if (rc != COMP_OK) Fail("igzip vraća " + std::to_string(rc));
    return {reinterpret_cast<const char*>(out_.get()), s.total_out};
}

std::uint32_t TDeflate::Crc32(std::string_view bytes) {
    return crc32_gzip_refl(0, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace fidu::exporter
