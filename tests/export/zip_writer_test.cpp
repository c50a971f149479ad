// The .docx zip container: read back by libzip (an independent reader, with its consistency
// checks) and held to the format's fixed fields.
#include "export/zip_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "docx_reader.h"

namespace fidu::exporter {
namespace {

std::uint32_t Le32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::uint16_t Le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

TEST(ZipWriter, EntriesReadBackExactly) {
    std::string big;
    for (int i = 0; i < 20000; ++i) big += "<w:p>Čvor " + std::to_string(i % 97) + "</w:p>";
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
    const std::pair<std::string, std::string> parts[] = {
        {"[Content_Types].xml", "<Types/>"},
        {"word/empty.xml", ""},
        {"word/document.xml", big},
        {"word/media/image1.emf", binary},
    };
    TZipWriter zip(2);
    for (const auto& [name, bytes] : parts) zip.Add(name, bytes);
    const std::string archive = zip.Finish();

    const std::map<std::string, std::string> back = test::ZipEntries(archive);
    ASSERT_EQ(back.size(), std::size(parts));
    for (const auto& [name, bytes] : parts) EXPECT_EQ(back.at(name), bytes) << name;
    EXPECT_LT(archive.size(), big.size() / 5);  // the repetitive part really is deflated
}

TEST(ZipWriter, FixedFieldsAndTheSameBytesEveryTime) {
    auto build = [] {
        TZipWriter zip(2);
        zip.Add("a.xml", "123456789");
        zip.Add("b/c.xml", "defdefdef");
        return zip.Finish();
    };
    const std::string a = build();
    EXPECT_EQ(a, build());

    // first local header: signature, version 2.0, no flags, deflate, 1980-01-01 00:00,
    // CRC-32 of "123456789", its size, the name
    EXPECT_EQ(Le32(a, 0), 0x04034b50u);
    EXPECT_EQ(Le16(a, 4), 20);
    EXPECT_EQ(Le16(a, 6), 0);
    EXPECT_EQ(Le16(a, 8), 8);
    EXPECT_EQ(Le16(a, 10), 0);
    EXPECT_EQ(Le16(a, 12), (1 << 5) | 1);
    // the check value of CRC-32 (ISO-HDLC) in the catalogue of parametrised CRCs
    EXPECT_EQ(Le32(a, 14), 0xCBF43926u);
    EXPECT_EQ(Le32(a, 22), 9u);
    EXPECT_EQ(a.substr(30, 5), "a.xml");

    // end record: two entries, the directory right after the data
    const std::size_t end = a.size() - 22;
    EXPECT_EQ(Le32(a, end), 0x06054b50u);
    EXPECT_EQ(Le16(a, end + 8), 2);
    EXPECT_EQ(Le16(a, end + 10), 2);
    EXPECT_EQ(Le32(a, end + 16) + Le32(a, end + 12), end);
}

TEST(ZipWriter, AnEmptyArchiveIsJustTheEndRecord) {
    const std::string a = TZipWriter(2).Finish();
    ASSERT_EQ(a.size(), 22u);
    EXPECT_EQ(Le32(a, 0), 0x06054b50u);
    EXPECT_TRUE(test::ZipEntries(a).empty());
}

}  // namespace
}  // namespace fidu::exporter
