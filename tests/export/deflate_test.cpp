// Deflate for the .docx and the PDF: every stream is read back by zlib's inflate, an independent
// decoder, in the wrapper it was asked for.
#include "export/deflate.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/input.h"
#include "docx_reader.h"
#include "export/docx_document.h"
#include "export/font_measure.h"
#include "export/pdf_export.h"
#include "export/word_export.h"
#include "text/file_io.h"

namespace fidu::exporter {
namespace {

// windowBits: -15 raw deflate, 15 zlib (RFC 1950, its header and Adler-32 checked by zlib).
std::string Inflate(std::string_view packed, int windowBits, std::size_t size) {
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, windowBits), Z_OK);
    std::string out(size + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    EXPECT_EQ(rc, Z_STREAM_END) << "the stream does not end where it should";
    EXPECT_EQ(z.avail_in, 0u) << "bytes after the stream's end";
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

std::string RandomBytes(std::size_t n, std::uint32_t seed) {
    std::mt19937 g(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(g() & 0xFF);
    return s;
}

std::string RepetitiveXml(int paragraphs) {
    std::string s;
    for (int i = 0; i < paragraphs; ++i)
        s += "<w:p><w:r><w:t>Čvor " + std::to_string(i % 97) + " σ = 1,23</w:t></w:r></w:p>";
    return s;
}

TEST(Deflate, EveryInputReadsBackInBothWrappersAtEveryLevel) {
    const std::pair<const char*, std::string> inputs[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"repetitive XML", RepetitiveXml(20000)},
        // incompressible: igzip must fall back to stored blocks within the output it was given
        {"random", RandomBytes(300000, 7)},
        {"random, one short of a stored block", RandomBytes(65534, 8)},
        {"long run", std::string(1 << 20, 'a')},
    };
    for (int level = 0; level <= 3; ++level) {
        TDeflate d(level);
        for (const auto& [name, in] : inputs) {
            for (const auto omot : {TDeflate::TOmot::Sirovi, TDeflate::TOmot::Zlib}) {
                const int bits = omot == TDeflate::TOmot::Zlib ? 15 : -15;
                const std::string packed(d.Pack(in, omot));
                EXPECT_EQ(Inflate(packed, bits, in.size()), in)
                    << name << ", level " << level << ", wrapper bits " << bits;
            }
        }
    }
}

// The fitted codes give every symbol a code, those their samples never met too: any bytes
// pack and read back whatever kind they are declared.
TEST(Deflate, EveryKindPacksAnyBytes) {
    std::string allBytes;
    for (int i = 0; i < 4096; ++i) allBytes += static_cast<char>(i * 31 % 256);
    const std::pair<const char*, std::string> inputs[] = {
        {"empty", ""},
        {"every byte value", allBytes},
        {"random", RandomBytes(200000, 11)},
        {"repetitive XML", RepetitiveXml(5000)},
        {"long run", std::string(300000, '\0')},
    };
    TDeflate d;
    for (const TSadrzaj kind :
         {TSadrzaj::Metafile, TSadrzaj::PdfStranica, TSadrzaj::Font, TSadrzaj::Opci})
        for (const auto& [name, in] : inputs)
            for (const auto omot : {TDeflate::TOmot::Sirovi, TDeflate::TOmot::Zlib}) {
                const int bits = omot == TDeflate::TOmot::Zlib ? 15 : -15;
                EXPECT_EQ(Inflate(std::string(d.Pack(in, omot, kind)), bits, in.size()), in)
                    << name << ", kind " << static_cast<int>(kind) << ", wrapper bits " << bits;
            }
}

// The default roof's metafiles (the pictures of its .docx) and its PDF's streams unpacked, by
// kind: page contents, font subsets (their dictionaries give /Length1) and the rest.
std::map<TSadrzaj, std::vector<std::string>> DefaultRoofParts() {
    fidu::core::TFiduUlaz u;
    fidu::core::ZadaniUlaz(u);
    fidu::core::TFiduProracun calc;
    EXPECT_TRUE(calc.Run(u));
    TFontMeasure measure;
    std::map<TSadrzaj, std::vector<std::string>> parts;
    TDocxDocument doc;
    BuildWordDocument(doc, calc, nullptr, std::ref(measure));
    for (const auto& [name, bytes] : test::ZipEntries(doc.PackageBytes()))
        if (name.ends_with(".emf")) parts[TSadrzaj::Metafile].push_back(bytes);
    const std::filesystem::path p = std::filesystem::temp_directory_path() /
                                    ("fidu_deflate_" + std::to_string(::getpid()) + ".pdf");
    ExportPdf(calc, p, nullptr, std::ref(measure));
    const std::string pdf = fidu::text::ReadFileBytes(p);
    std::filesystem::remove(p);
    const std::regex stream("<< /Length (\\d+) /Filter /FlateDecode([^\n]*?) >>\nstream\n");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), stream);
         it != std::sregex_iterator(); ++it) {
        const std::size_t at = static_cast<std::size_t>(it->position() + it->length());
        const std::size_t length = std::stoul((*it)[1]);
        std::string body = Inflate(std::string_view(pdf).substr(at, length), 15, 1 << 22);
        const bool font = (*it)[2].str().find("/Length1") != std::string::npos;
        const bool cmap = body.find("begincmap") != std::string::npos;
        parts[font   ? TSadrzaj::Font
              : cmap ? TSadrzaj::Opci
                     : TSadrzaj::PdfStranica]
            .push_back(std::move(body));
    }
    return parts;
}

// The fitted codes keep up with a level-1 deflate on what they were fitted to: when a change
// to the metafiles, the PDF's pages or its fonts leaves them more than 6 % behind,
// tools/update_deflate_histograms.sh fits them again.
TEST(Deflate, FittedCodesKeepUpWithLevelOneOnTheDefaultRoof) {
    const auto parts = DefaultRoofParts();
    TDeflate d;
    for (const TSadrzaj kind : {TSadrzaj::Metafile, TSadrzaj::PdfStranica, TSadrzaj::Font}) {
        ASSERT_EQ(parts.count(kind), 1u) << static_cast<int>(kind);
        std::size_t fitted = 0, levelOne = 0;
        for (const std::string& part : parts.at(kind)) {
            fitted += d.Pack(part, TDeflate::TOmot::Zlib, kind).size();
            levelOne += d.Pack(part, TDeflate::TOmot::Zlib, TSadrzaj::Opci).size();
        }
        EXPECT_LE(static_cast<double>(fitted), 1.06 * static_cast<double>(levelOne))
            << "kind " << static_cast<int>(kind) << ": " << fitted << " B against " << levelOne;
    }
}

TEST(Deflate, PacksRepetitiveTextAndBarelyGrowsNoise) {
    TDeflate d;
    const std::string xml = RepetitiveXml(20000);
    EXPECT_LT(d.Pack(xml, TDeflate::TOmot::Sirovi).size(), xml.size() / 10);
    // stored blocks: 5 bytes of header per 64 kB
    const std::string noise = RandomBytes(300000, 9);
    EXPECT_LE(d.Pack(noise, TDeflate::TOmot::Zlib).size(), noise.size() + noise.size() / 1000 + 64);
}

TEST(Deflate, ResultStaysValidUntilTheNextCallAndRepeats) {
    TDeflate d;
    const std::string a = RepetitiveXml(100), b = RandomBytes(5000, 3);
    const std::string first(d.Pack(a, TDeflate::TOmot::Zlib));
    d.Pack(b, TDeflate::TOmot::Zlib);  // a larger output buffer may replace the old one
    EXPECT_EQ(std::string(d.Pack(a, TDeflate::TOmot::Zlib)), first);
}

TEST(Deflate, Crc32IsZipsCrc) {
    // the check value of CRC-32 (ISO-HDLC) in the catalogue of parametrised CRCs
    EXPECT_EQ(TDeflate::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(TDeflate::Crc32(""), 0u);
    const std::string big = RandomBytes(100000, 5);
    EXPECT_EQ(TDeflate::Crc32(big),
              crc32(0, reinterpret_cast<const Bytef*>(big.data()), static_cast<uInt>(big.size())));
}

TEST(Deflate, AnUnknownLevelIsRefused) {
    EXPECT_THROW(TDeflate(4), std::runtime_error);
    EXPECT_THROW(TDeflate(-1), std::runtime_error);
}

}  // namespace
}  // namespace fidu::exporter
