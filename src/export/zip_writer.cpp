// The zip container of .docx packages over raw deflate (APPNOTE 6.3: local headers,
// central directory, end record; no zip64, no data descriptors).
#include "export/zip_writer.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace fidu::exporter {

namespace {

constexpr std::uint32_t kLokalnoZaglavlje = 0x04034b50;
constexpr std::uint32_t kSredisnjeZaglavlje = 0x02014b50;
constexpr std::uint32_t kKrajImenika = 0x06054b50;
// Version needed to extract (and made by, MS-DOS attributes): 2.0, the first with deflate.
constexpr std::uint16_t kVerzija = 20;
constexpr std::uint16_t kDeflate = 8;
// 1980-01-01 00:00, the earliest DOS date: the same bytes on every run.
constexpr std::uint16_t kVrijeme = 0, kDatum = (1 << 5) | 1;

[[noreturn]] void Fail(const std::string& why) {
    throw std::runtime_error("Paket dokumenta se ne može složiti: " + why);
}

void U16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void U32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t Velicina(std::size_t n) {
    if (n > std::numeric_limits<std::uint32_t>::max()) Fail("preveliki dokument");
    return static_cast<std::uint32_t>(n);
}

}  // namespace

// The fields a local header and its central-directory entry share, from the version needed to
// the name's length and the empty extra field.
void TZipWriter::ZajednickaPolja(std::string& out, const TUlaz& e) {
    U16(out, kVerzija);
    U16(out, 0);  // flags
    U16(out, kDeflate);
    U16(out, kVrijeme);
    U16(out, kDatum);
    U32(out, e.Crc);
    U32(out, e.Packed);
    U32(out, e.Size);
    U16(out, static_cast<std::uint16_t>(e.Name.size()));
    U16(out, 0);  // extra field
}

TZipWriter::TZipWriter(int level) : deflate_(level) {}

void TZipWriter::Add(std::string_view name, std::string_view bytes, TSadrzaj sadrzaj) {
    TUlaz e;
    e.Name = std::string(name);
    e.Size = Velicina(bytes.size());
    e.Crc = TDeflate::Crc32(bytes);
    // Raw deflate (no zlib header), as zip entries hold it.
    const std::string_view packed = deflate_.Pack(bytes, TDeflate::TOmot::Sirovi, sadrzaj);
    e.Packed = Velicina(packed.size());
    e.Offset = Velicina(data_.size());

    if (e.Name.size() > std::numeric_limits<std::uint16_t>::max()) Fail("predugo ime dijela");
    U32(data_, kLokalnoZaglavlje);
    ZajednickaPolja(data_, e);
    data_ += e.Name;
    data_ += packed;
    Velicina(data_.size());
    entries_.push_back(std::move(e));
}

std::string TZipWriter::Finish() {
    std::string out = std::move(data_);
    data_.clear();
    const std::uint32_t imenik = Velicina(out.size());
    for (const TUlaz& e : entries_) {
        U32(out, kSredisnjeZaglavlje);
        U16(out, kVerzija);  // made by
        ZajednickaPolja(out, e);
        U16(out, 0);  // comment
        U16(out, 0);  // disk
        U16(out, 0);  // internal attributes
        U32(out, 0);  // external attributes
        U32(out, e.Offset);
        out += e.Name;
    }
    const std::uint32_t velicinaImenika = Velicina(out.size() - imenik);
    if (entries_.size() > std::numeric_limits<std::uint16_t>::max()) Fail("previše dijelova");
    const auto n = static_cast<std::uint16_t>(entries_.size());
    U32(out, kKrajImenika);
    U16(out, 0);  // this disk
    U16(out, 0);  // disk of the directory
    U16(out, n);
    U16(out, n);
    U32(out, velicinaImenika);
    U32(out, imenik);
    U16(out, 0);  // comment
    entries_.clear();
    return out;
}

}  // namespace fidu::exporter
