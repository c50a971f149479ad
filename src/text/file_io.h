// Whole-file reading and atomic whole-file writing with Croatian error messages.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace fidu::text {

// Writes the bytes to a temporary file beside `path`, flushes it to disk and renames it over
// `path`. On failure throws std::runtime_error "Datoteka se ne može zapisati: <path>"; the old
// file is then left as it was and no temporary file remains.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// The whole file. Throws std::runtime_error "Datoteka ne postoji: <path>" when there is no
// such file, "Datoteka se ne može pročitati: <path>" when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// The path as UTF-8 text, for messages.
std::string PathText(const std::filesystem::path& path);

}  // namespace fidu::text
