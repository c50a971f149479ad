// Tests of atomic file writing and whole-file reading.
#include "text/file_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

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

TEST_F(FileIoTest, WritesAndReplacesBytesExactlyWithoutLeftovers) {
    const fs::path p = dir_ / "a.fdu";
    const std::string first("x\r\ny\0z\n", 7);  // binary: no newline translation
    WriteFileAtomic(p, first);
    EXPECT_EQ(ReadFileBytes(p), first);
    WriteFileAtomic(p, "short");
    EXPECT_EQ(ReadFileBytes(p), "short");
    WriteFileAtomic(p, "");
    EXPECT_EQ(ReadFileBytes(p), "");
    EXPECT_EQ(EntryCount(), 1);  // no temporary file remains
}

TEST_F(FileIoTest, MissingDirectoryFailsWithCroatianMessage) {
    const fs::path p = dir_ / "nema" / "a.fdu";
    EXPECT_EQ(MessageOf([&] { WriteFileAtomic(p, "data"); }),
              "Datoteka se ne može zapisati: " + p.string());
    EXPECT_FALSE(fs::exists(dir_ / "nema"));
}

// A directory in the way of the rename: the write fails, the old content and the
// directory stay, and the temporary file is removed.
TEST_F(FileIoTest, FailedRenameLeavesOldTargetAndNoTemporaryFile) {
    const fs::path target = dir_ / "a.fdu";
    fs::create_directory(target);
    WriteFileAtomic(target / "inside", "old");
    EXPECT_EQ(MessageOf([&] { WriteFileAtomic(target, "new"); }),
              "Datoteka se ne može zapisati: " + target.string());
    EXPECT_EQ(ReadFileBytes(target / "inside"), "old");
    EXPECT_EQ(EntryCount(), 1);
}

TEST_F(FileIoTest, UnwritableDirectoryLeavesOldFile) {
    const fs::path p = dir_ / "a.fdu";
    WriteFileAtomic(p, "old");
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    if (access(dir_.c_str(), W_OK) == 0) GTEST_SKIP() << "permissions not enforced (root)";
    EXPECT_THROW(WriteFileAtomic(p, "new"), std::runtime_error);
    EXPECT_EQ(ReadFileBytes(p), "old");
}

TEST_F(FileIoTest, ReadingFailuresNameTheFile) {
    const fs::path missing = dir_ / "nema.fdu";
    EXPECT_EQ(MessageOf([&] { ReadFileBytes(missing); }),
              "Datoteka ne postoji: " + missing.string());
    EXPECT_EQ(MessageOf([&] { ReadFileBytes(dir_); }),
              "Datoteka se ne može pročitati: " + dir_.string());
}

}  // namespace
}  // namespace fidu::text
