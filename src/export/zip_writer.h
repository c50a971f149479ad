// A zip archive built in memory: deflated entries with fixed times, as a .docx package needs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "export/deflate.h"

namespace fidu::exporter {

class TZipWriter {
  public:
    // level: igzip's deflate level 0..3.
    explicit TZipWriter(int level);
    TZipWriter(const TZipWriter&) = delete;
    TZipWriter& operator=(const TZipWriter&) = delete;

    // Adds an entry; names are ASCII paths with '/' separators. Throws std::runtime_error with
    // a Croatian message when deflate fails or the archive outgrows the plain zip format (4 GB).
    void Add(std::string_view name, std::string_view bytes, TSadrzaj sadrzaj = TSadrzaj::Opci);
    // The archive: the entries, their central directory and its end record. The writer is
    // left empty.
    std::string Finish();

  private:
    struct TUlaz {
        std::string Name;
        std::uint32_t Crc = 0, Packed = 0, Size = 0, Offset = 0;
    };
    static void ZajednickaPolja(std::string& out, const TUlaz& e);
    TDeflate deflate_;
    std::string data_;
    std::vector<TUlaz> entries_;
};

}  // namespace fidu::exporter
