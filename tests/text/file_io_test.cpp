// Tests of atomic file writing and whole-file reading.
#include "text/file_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace fidu::text {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("fidu-text-" + std::to_string(std::random_device{}()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    int EntryCount() const {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++n;
        return n;
    }
    fs::path dir_;
};

std::string MessageOf(auto&& call) {
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

// Whether or not the save waits for the disk, it replaces the bytes whole.
TEST_F(FileIoTest, WritesAndReplacesBytesExactlyWithoutLeftovers) {
    for (const TTrajnost t : {TTrajnost::NaDisk, TTrajnost::Sustav}) {
        SCOPED_TRACE(static_cast<int>(t));
        const fs::path p = dir_ / "a.fdu";
        const std::string first("x\r\ny\0z\n", 7);  // binary: no newline translation
        WriteFileAtomic(p, first, t);
        EXPECT_EQ(ReadFileBytes(p), first);
        WriteFileAtomic(p, "short", t);
        EXPECT_EQ(ReadFileBytes(p), "short");
        WriteFileAtomic(p, "", t);
        EXPECT_EQ(ReadFileBytes(p), "");
        EXPECT_EQ(EntryCount(), 1);  // no temporary file remains
        fs::remove(p);
    }
}

TEST_F(FileIoTest, MissingDirectoryFailsWithCroatianMessage) {
    const fs::path p = dir_ / "nema" / "a.fdu";
    EXPECT_EQ(MessageOf([&] { WriteFileAtomic(p, "data"); }),
              "Datoteka se ne može zapisati: " + p.string() + " (mapa ne postoji)");
    EXPECT_FALSE(fs::exists(dir_ / "nema"));
}

// A directory in the way: the write fails with the reason, the directory and its content stay,
// and no temporary file is left.
TEST_F(FileIoTest, DirectoryInTheWayIsNamedAsTheReason) {
    const fs::path target = dir_ / "a.fdu";
    fs::create_directory(target);
    WriteFileAtomic(target / "inside", "old");
    EXPECT_EQ(MessageOf([&] { WriteFileAtomic(target, "new"); }),
              "Datoteka se ne može zapisati: " + target.string() + " (na tom mjestu je mapa)");
    EXPECT_EQ(ReadFileBytes(target / "inside"), "old");
    EXPECT_EQ(EntryCount(), 1);
}

TEST_F(FileIoTest, UnwritableDirectoryLeavesOldFile) {
    const fs::path p = dir_ / "a.fdu";
    WriteFileAtomic(p, "old");
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    if (access(dir_.c_str(), W_OK) == 0) GTEST_SKIP() << "permissions not enforced (root)";
    EXPECT_EQ(MessageOf([&] { WriteFileAtomic(p, "new"); }),
              "Datoteka se ne može zapisati: " + p.string() + " (nema dopuštenja za pisanje)");
    EXPECT_EQ(ReadFileBytes(p), "old");
}

TEST_F(FileIoTest, SavingOverAFileKeepsItsPermissions) {
    const fs::path p = dir_ / "a.fdu";
    WriteFileAtomic(p, "old");
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
    WriteFileAtomic(p, "new");
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(p, fs::perms::owner_all | fs::perms::group_read);
    WriteFileAtomic(p, "newer");
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read);
}

// A link stays a link, relative or absolute, also through a chain; its target gets the bytes.
TEST_F(FileIoTest, WritesThroughSymbolicLinksToTheirTarget) {
    fs::create_directory(dir_ / "real");
    const fs::path target = dir_ / "real" / "a.fdu";
    WriteFileAtomic(target, "old");
    fs::create_symlink("real/a.fdu", dir_ / "rel.fdu");
    fs::create_symlink(dir_ / "rel.fdu", dir_ / "chain.fdu");
    WriteFileAtomic(dir_ / "chain.fdu", "new");
    EXPECT_TRUE(fs::is_symlink(dir_ / "rel.fdu"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "chain.fdu"));
    EXPECT_EQ(ReadFileBytes(target), "new");
    // a dangling link creates its target
    fs::create_symlink("real/b.fdu", dir_ / "dangling.fdu");
    WriteFileAtomic(dir_ / "dangling.fdu", "b");
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.fdu"));
    EXPECT_EQ(ReadFileBytes(dir_ / "real" / "b.fdu"), "b");
    // a loop is refused with its reason
    fs::create_symlink("loop2", dir_ / "loop1");
    fs::create_symlink("loop1", dir_ / "loop2");
    EXPECT_EQ(MessageOf([&] { WriteFileAtomic(dir_ / "loop1", "x"); }),
              "Datoteka se ne može zapisati: " + (dir_ / "loop1").string() +
                  " (previše simboličkih veza)");
}

// Only this file's own temporary names go; other files that look alike stay.
TEST_F(FileIoTest, RemovesLeftoversOfInterruptedSavesOfTheSameFile) {
    const fs::path p = dir_ / "a.fdu";
    for (const char* name : {"a.fdu.tmp-1f3a", "a.fdu.tmp-0123456789abcdef", "a.fdu.tmp-x1",
                             "b.fdu.tmp-1f3a", "a.fdu.tmp-", "a.fdu.bak"})
        WriteFileAtomic(dir_ / name, "leftover");
    WriteFileAtomic(p, "new");
    EXPECT_FALSE(fs::exists(dir_ / "a.fdu.tmp-1f3a"));
    EXPECT_FALSE(fs::exists(dir_ / "a.fdu.tmp-0123456789abcdef"));
    for (const char* name : {"a.fdu.tmp-x1", "b.fdu.tmp-1f3a", "a.fdu.tmp-", "a.fdu.bak"})
        EXPECT_TRUE(fs::exists(dir_ / name)) << name;
    EXPECT_EQ(ReadFileBytes(p), "new");
}

// Devices are written into, never replaced: /dev/null stays a device, /dev/full says why.
TEST_F(FileIoTest, DevicesAreWrittenDirectlyAndAFullDiskIsNamed) {
    WriteFileAtomic("/dev/null", "data");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(MessageOf([&] { WriteFileAtomic("/dev/full", "data"); }),
              "Datoteka se ne može zapisati: /dev/full (disk je pun)");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(FileIoTest, ReadingFailuresNameTheFile) {
    const fs::path missing = dir_ / "nema.fdu";
    EXPECT_EQ(MessageOf([&] { ReadFileBytes(missing); }),
              "Datoteka ne postoji: " + missing.string());
    EXPECT_EQ(MessageOf([&] { ReadFileBytes(dir_); }),
              "Datoteka se ne može pročitati: " + dir_.string());
}

// The mapped view holds the same bytes as a read, binary and empty files included, and a file
// that cannot be mapped (a device) is read instead; failures are ReadFileBytes's.
TEST_F(FileIoTest, FileBytesViewEqualsTheReadBytes) {
    const fs::path p = dir_ / "font.ttf";
    std::string binary("\0\1\r\n\xff", 5);
    for (int i = 0; i < 5000; ++i) binary += static_cast<char>(i * 7);  // over a page
    for (const std::string& bytes : {binary, std::string("x"), std::string()}) {
        WriteFileAtomic(p, bytes);
        const TFileBytes f(p);
        EXPECT_EQ(f.View(), bytes);
    }
    EXPECT_EQ(TFileBytes("/dev/null").View(), "");
    const fs::path missing = dir_ / "nema.ttf";
    EXPECT_EQ(MessageOf([&] { TFileBytes f(missing); }),
              "Datoteka ne postoji: " + missing.string());
    EXPECT_EQ(MessageOf([&] { TFileBytes f(dir_); }),
              "Datoteka se ne može pročitati: " + dir_.string());
}

// Names and identifiers drawn from the system's random bits do not repeat: eight draws of 64
// bits are all different (a repeat has a chance of about 1.5e-18) and not all zero.
TEST(RandomBits, DrawsDoNotRepeat) {
    std::vector<std::uint64_t> v;
    for (int i = 0; i < 8; ++i) v.push_back(RandomBits());
    std::sort(v.begin(), v.end());
    EXPECT_EQ(std::adjacent_find(v.begin(), v.end()), v.end());
    EXPECT_NE(v.back(), 0u);
}

}  // namespace
}  // namespace fidu::text
