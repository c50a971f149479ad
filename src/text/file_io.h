// Whole-file reading and atomic whole-file writing with Croatian error messages.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fidu::text {

// A file could not be written; the message names the file and the reason.
class WriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// How far a save goes before the new file is renamed over the old one.
enum class TTrajnost : std::uint8_t {
    NaDisk,  // flushed to the disk first: the roof's data file, the user's own work
    // written and closed, the flushing left to the system: the files generated from the data
    // file (reports, documents, drawings). A power cut right after the save can lose such a
    // file, never the data it is made from; flushing each one cost an export of everything
    // a tenth of its processor time.
    Sustav,
};

// Writes the bytes to a temporary file beside `path`, flushes it to disk (NaDisk) and renames
// it over `path`, keeping the old file's permissions. A symbolic link is written through to its
// target. A target that exists but is not a regular file (a device such as /dev/stdout, a
// pipe) is written directly instead. Leftover temporary files of earlier interrupted saves of
// the same file are removed. On failure throws WriteError
// "Datoteka se ne može zapisati: <path> (<reason>)"; the old file is then left as it was and no
// temporary file remains.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     TTrajnost trajnost = TTrajnost::NaDisk);

// The whole file. Throws std::runtime_error "Datoteka ne postoji: <path>" when there is no
// such file, "Datoteka se ne može pročitati: <path>" when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// A whole file to read from, mapped into memory where the system allows it, so that only the
// parts read are brought in (a font of which a few glyphs are used), else read into memory.
// Fails as ReadFileBytes does. The file must not be shortened while it is held.
class TFileBytes {
  public:
    explicit TFileBytes(const std::filesystem::path& path);
    ~TFileBytes();
    TFileBytes(const TFileBytes&) = delete;
    TFileBytes& operator=(const TFileBytes&) = delete;

    std::string_view View() const { return view_; }

  private:
    void* map_ = nullptr;
    std::size_t mapSize_ = 0;
    std::string bytes_;  // when not mapped
    std::string_view view_;
};

// 64 random bits from the system, for names and identifiers that must not repeat (not for
// secrets): the kernel's getrandom where there is one, else std::random_device.
std::uint64_t RandomBits();

// The reason of a failed system call (an errno value) in Croatian.
std::string ErrorReason(int err);

// The path as UTF-8 text, for messages.
std::string PathText(const std::filesystem::path& path);

}  // namespace fidu::text
