// Reading and atomic writing of whole files through stdio.
#include "text/file_io.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fidu::text {

namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;  // as the kernel's own limit on symbolic link chains
constexpr std::string_view kTempTag = ".tmp-";

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

WriteError WriteFailure(const fs::path& path, int err) {
    return WriteError("Datoteka se ne može zapisati: " + PathText(path) + " (" + ErrorReason(err) +
                      ")");
}

// The errno of the failed call, never 0 (a short write without errno is taken as a full disk).
int LastError(int fallback = ENOSPC) {
    return errno != 0 ? errno : fallback;
}

std::string TempSuffix() {
    const unsigned long long tag = RandomBits();
    char hex[16];
    const auto end = std::to_chars(hex, hex + sizeof hex, tag, 16).ptr;
    return std::string(kTempTag) + std::string(hex, end);
}

bool IsTempSuffix(std::string_view rest) {
    if (!rest.starts_with(kTempTag)) return false;
    rest.remove_prefix(kTempTag.size());
    if (rest.empty() || rest.size() > 16) return false;
    for (char c : rest)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

FilePtr Open(const fs::path& p, const char* mode) {
#ifdef _WIN32
    std::wstring wmode(mode, mode + std::strlen(mode));
    return FilePtr(_wfopen(p.c_str(), wmode.c_str()));
#else
    return FilePtr(std::fopen(p.c_str(), mode));
#endif
}

// Writes and flushes, and syncs to disk when asked; the errno of the failure, or 0.
int WriteAll(std::FILE* f, std::string_view bytes, bool sync) {
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        return LastError();
    if (std::fflush(f) != 0) return LastError();
    if (!sync) return 0;
#ifdef _WIN32
    return _commit(_fileno(f)) == 0 ? 0 : LastError(EIO);
#else
    return fsync(fileno(f)) == 0 ? 0 : LastError(EIO);
#endif
}

// Writes the bytes into `f` and closes it; the errno of the failure, or 0.
int WriteAndClose(FilePtr f, std::string_view bytes, bool sync) {
    const int err = WriteAll(f.get(), bytes, sync);
    errno = 0;
    const bool closed = std::fclose(f.release()) == 0;
    if (err != 0) return err;
    return closed ? 0 : LastError(EIO);
}

// The file a chain of symbolic links ends at (the path itself when it is no link). A chain
// that goes round gives ELOOP.
fs::path FollowLinks(const fs::path& path, int& err) {
    fs::path p = path;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) {
            err = ec.value();
            return p;
        }
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    err = ELOOP;
    return p;
}

// Temporary files that earlier saves of `target` left behind when they were interrupted.
void RemoveLeftovers(const fs::path& target, const fs::path& keep) {
    const std::string name = PathText(target.filename());
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = PathText(it->path().filename());
        if (entry.size() > name.size() && entry.starts_with(name) &&
            IsTempSuffix(std::string_view(entry).substr(name.size())) &&
            it->path().filename() != keep.filename() && it->is_regular_file(ec))
            stale.push_back(it->path());
    }
    for (const fs::path& p : stale) fs::remove(p, ec);
}

}  // namespace

std::string ErrorReason(int err) {
    switch (err) {
        case ENOENT:
            return "mapa ne postoji";
        case ENOTDIR:
            return "dio puta nije mapa";
        case EACCES:
        case EPERM:
            return "nema dopuštenja za pisanje";
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return "disk je pun";
        case EISDIR:
            return "na tom mjestu je mapa";
        case EROFS:
            return "disk je samo za čitanje";
        case ENAMETOOLONG:
            return "ime je predugo";
        case ELOOP:
            return "previše simboličkih veza";
        case EIO:
            return "greška ulaza/izlaza";
        case EEXIST:
            return "privremena datoteka već postoji";
        default:
            return "greška sustava " + std::to_string(err);
    }
}

std::string PathText(const fs::path& path) {
    const std::u8string u8 = path.u8string();
    return std::string(reinterpret_cast<const char*>(u8.data()), u8.size());
}

void WriteFileAtomic(const fs::path& path, std::string_view bytes, TTrajnost trajnost) {
    int err = 0;
    const fs::path target = FollowLinks(path, err);
    if (err != 0) throw WriteFailure(path, err);

    std::error_code ec;
    const fs::file_status old = fs::status(target, ec);
    if (fs::is_directory(old)) throw WriteFailure(path, EISDIR);
    if (fs::exists(old) && !fs::is_regular_file(old)) {
        // A device or a pipe cannot be replaced by renaming; it takes the bytes as they come.
        errno = 0;
        FilePtr f = Open(target, "wb");
        if (!f) throw WriteFailure(path, LastError(EACCES));
        if (const int e = WriteAndClose(std::move(f), bytes, false)) throw WriteFailure(path, e);
        return;
    }

    fs::path tmp = target;
    tmp += TempSuffix();
    errno = 0;
    FilePtr f = Open(tmp, "wbx");
    if (!f) throw WriteFailure(path, LastError(EACCES));
    if (fs::exists(old)) fs::permissions(tmp, old.permissions(), ec);  // keep the old mode
    err = WriteAndClose(std::move(f), bytes, trajnost == TTrajnost::NaDisk);
    if (err == 0) {
        fs::rename(tmp, target, ec);
        if (ec) err = ec.value();
    }
    if (err != 0) {
        fs::remove(tmp, ec);
        throw WriteFailure(path, err);
    }
    RemoveLeftovers(target, tmp);
}

std::string ReadFileBytes(const fs::path& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found)
        throw std::runtime_error("Datoteka ne postoji: " + PathText(path));
    const std::runtime_error unreadable("Datoteka se ne može pročitati: " + PathText(path));
    if (fs::is_directory(status)) throw unreadable;
    FilePtr f = Open(path, "rb");
    if (!f) throw unreadable;
    std::string out;
    // room for what the file holds now, so that reading it copies it once (it may still change)
    if (const auto size = fs::file_size(path, ec); !ec && size < (std::uintmax_t{1} << 30))
        out.reserve(static_cast<std::size_t>(size));
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) out.append(buf, n);
    if (std::ferror(f.get())) throw unreadable;
    return out;
}

std::uint64_t RandomBits() {
#ifndef _WIN32
    // std::random_device asks the processor what it offers first, which a virtual machine
    // may answer slowly; one system call is enough here.
    std::uint64_t v = 0;
    if (getrandom(&v, sizeof v, 0) == static_cast<ssize_t>(sizeof v)) return v;
#endif
    std::random_device rd;
    return (std::uint64_t{rd()} << 32) ^ rd();
}

TFileBytes::TFileBytes(const fs::path& path) {
#ifndef _WIN32
    // Files too large for a string are left to ReadFileBytes, which refuses them.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
            st.st_size < (off_t{1} << 30)) {
            const auto size = static_cast<std::size_t>(st.st_size);
            void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                map_ = p;
                mapSize_ = size;
                view_ = std::string_view(static_cast<const char*>(p), size);
            }
        }
        ::close(fd);
    }
    if (map_) return;
#endif
    bytes_ = ReadFileBytes(path);
    view_ = bytes_;
}

TFileBytes::~TFileBytes() {
#ifndef _WIN32
    if (map_) ::munmap(map_, mapSize_);
#endif
}

}  // namespace fidu::text
