// Reading and atomic writing of whole files through stdio.
#include "text/file_io.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace fidu::text {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::runtime_error WriteError(const std::filesystem::path& path) {
    return std::runtime_error("Datoteka se ne može zapisati: " + PathText(path));
}

// A sibling name no other writer is likely to pick; creation is exclusive anyway.
std::filesystem::path TempNameBeside(const std::filesystem::path& path) {
    std::random_device rd;
    const unsigned long long tag = (static_cast<unsigned long long>(rd()) << 32) ^ rd();
    char hex[16];
    const auto end = std::to_chars(hex, hex + sizeof hex, tag, 16).ptr;
    std::filesystem::path tmp = path;
    tmp += ".tmp-";
    tmp += std::string(hex, end);
    return tmp;
}

FilePtr OpenExclusive(const std::filesystem::path& p) {
#ifdef _WIN32
    return FilePtr(_wfopen(p.c_str(), L"wbx"));
#else
    return FilePtr(std::fopen(p.c_str(), "wbx"));
#endif
}

FilePtr OpenForReading(const std::filesystem::path& p) {
#ifdef _WIN32
    return FilePtr(_wfopen(p.c_str(), L"rb"));
#else
    return FilePtr(std::fopen(p.c_str(), "rb"));
#endif
}

// Writes, flushes and syncs; false on any failure.
bool WriteAll(std::FILE* f, std::string_view bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        return false;
    if (std::fflush(f) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return fsync(fileno(f)) == 0;
#endif
}

}  // namespace

std::string PathText(const std::filesystem::path& path) {
    const std::u8string u8 = path.u8string();
    return std::string(reinterpret_cast<const char*>(u8.data()), u8.size());
}

void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path tmp = TempNameBeside(path);
    FilePtr f = OpenExclusive(tmp);
    if (!f) throw WriteError(path);
    const bool written = WriteAll(f.get(), bytes);
    const bool closed = std::fclose(f.release()) == 0;
    std::error_code ec;
    if (written && closed) std::filesystem::rename(tmp, path, ec);
    if (!written || !closed || ec) {
        std::filesystem::remove(tmp, ec);
        throw WriteError(path);
    }
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        throw std::runtime_error("Datoteka ne postoji: " + PathText(path));
    const std::runtime_error unreadable("Datoteka se ne može pročitati: " + PathText(path));
    if (std::filesystem::is_directory(status)) throw unreadable;
    FilePtr f = OpenForReading(path);
    if (!f) throw unreadable;
    std::string out;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) out.append(buf, n);
    if (std::ferror(f.get())) throw unreadable;
    return out;
}

}  // namespace fidu::text
