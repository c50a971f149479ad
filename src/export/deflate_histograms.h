// How often each deflate symbol occurs in the program's own parts, by kind: what TDeflate's
// fitted Huffman codes are built from. deflate_histograms.cpp is written by
// tools/update_deflate_histograms.sh from the files of the default roof and every example.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "export/deflate.h"

namespace fidu::exporter {

constexpr std::size_t kBrojVrstaDijelova = 3;  // the kinds after TSadrzaj::Opci

struct THistogramDijela {
    std::array<std::uint32_t, 286> Duljine;     // literal and length symbols
    std::array<std::uint32_t, 30> Udaljenosti;  // distance symbols
};

// The counts of Metafile, PdfStranica or Font.
const THistogramDijela& HistogramDijela(TSadrzaj sadrzaj);

}  // namespace fidu::exporter
