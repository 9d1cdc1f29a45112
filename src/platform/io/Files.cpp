/*
 * Reads, writes, appends, moves and lists files through POSIX calls and std::filesystem, raising
 * IoError with the error number. ReadInto and WriteFully return a plain errno instead, so the
 * throwing and the Try readers can share one loop. WriteAllBytes fills a temporary file, flushes
 * it, renames it over the target and then flushes the folder. MoveAside builds on MoveNoReplace
 * and goes on to a numbered name when one is taken.
 */
#include "platform/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "platform/io/IoError.h"
#include "platform/io/SecureRandom.h"

namespace platform {

namespace {

// Closes a descriptor on scope exit unless released.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same number twice, perhaps after the system gave it to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now so a failing close (delayed write errors) is reported.
    int Close() {
        int rc = ::close(fd_);
        // Cleared even when close failed, so the destructor does not close the number again.
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// Opens with close-on-exec, so programs this process executes do not inherit the descriptor. mode
// counts only when O_CREAT is among the flags.
int OpenRetrying(const std::filesystem::path& path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// 0 on success, else errno.
int WriteFully(int fd, ByteView bytes) {
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Reads the whole file into a container of chars or bytes; 0 on success, else errno.
template <class Container>
int ReadInto(const std::filesystem::path& path, Container& out) {
    Descriptor fd(OpenRetrying(path, O_RDONLY));
    if (fd.Get() < 0)
        return errno;
    struct stat info {};
    // errno is copied into the result before the guard's destructor calls close, which could
    // change it.
    if (::fstat(fd.Get(), &info) != 0)
        return errno;
    // A folder can be opened for reading and would fail only at the first read, so it is refused
    // here.
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    out.clear();
    // The size is only a hint for reserve: the loop runs until read answers 0, so a file that
    // grows or reports size 0 is still read to its end.
    if (info.st_size > 0)
        out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break;
        out.insert(out.end(), buffer, buffer + n);
    }
    return 0;
}

// "a.txt" has an empty parent, which cannot be opened as a folder; "." can.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
    std::filesystem::path parent = path.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// Makes a finished rename durable: the folder entry itself must reach the disk.
void SyncFolder(const std::filesystem::path& folder) {
    Descriptor fd(OpenRetrying(folder, O_RDONLY | O_DIRECTORY));
    if (fd.Get() < 0)
        throw IoError("opening the folder", folder, errno);
    // EINVAL is let through, as it means that the file system does not support flushing a folder.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL)
        throw IoError("flushing the folder", folder, errno);
}

// Six random bytes become 12 hex digits, high half first: 0xA7 gives "a7".
std::string RandomSuffix() {
    static const char digits[] = "0123456789abcdef";
    Bytes random = SecureRandom::GetBytes(6);
    std::string text;
    for (std::uint8_t b : random) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

}  // namespace

Bytes Files::ReadAllBytes(const std::filesystem::path& path) {
    Bytes bytes;
    if (int err = ReadInto(path, bytes))
        throw IoError("reading", path, err);
    return bytes;
}

std::string Files::ReadAllText(const std::filesystem::path& path) {
    std::string text;
    if (int err = ReadInto(path, text))
        throw IoError("reading", path, err);
    return text;
}

std::optional<Bytes> Files::TryReadAllBytes(const std::filesystem::path& path) noexcept {
    try {
        Bytes bytes;
        if (ReadInto(path, bytes) != 0)
            return std::nullopt;
        return bytes;
    } catch (...) {  // allocation failure of a huge file
        return std::nullopt;
    }
}

std::optional<std::string> Files::TryReadAllText(const std::filesystem::path& path) noexcept {
    // The function is noexcept, so an exception that got out would end the program.
    try {
        std::string text;
        if (ReadInto(path, text) != 0)
            return std::nullopt;
        return text;
    } catch (...) {
        return std::nullopt;
    }
}

void Files::WriteAllBytes(const std::filesystem::path& path, ByteView bytes) {
    // A path such as "data/" ends in a separator and has an empty file name.
    if (path.filename().empty())
        throw IoError("writing (no file name)", path, EINVAL);
    const std::filesystem::path folder = FolderOf(path);
    // Hidden, random and in the same folder, so the rename stays on one file system.
    const std::filesystem::path temp =
        folder / ("." + path.filename().string() + ".tmp-" + RandomSuffix());
    // O_EXCL makes the open fail when the name exists, so no other file is written into.
    Descriptor fd(OpenRetrying(temp, O_WRONLY | O_CREAT | O_EXCL, 0666));
    if (fd.Get() < 0)
        throw IoError("creating a temporary file", temp, errno);
    int err = WriteFully(fd.Get(), bytes);
    const char* step = "writing";
    // Flushed before the rename: otherwise a crash could leave the target's name on content that
    // never reached the disk.
    if (err == 0 && ::fsync(fd.Get()) != 0) {
        err = errno;
        step = "flushing";
    }
    // Closed after a failed write or flush too; the first error is the one kept for the report.
    if (fd.Close() != 0 && err == 0) {
        err = errno;
        step = "closing";
    }
    if (err == 0 && std::rename(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        step = "renaming over";
    }
    if (err != 0) {
        ::unlink(temp.c_str());
        throw IoError(step, path, err);
    }
    SyncFolder(folder);
}

void Files::WriteAllText(const std::filesystem::path& path, std::string_view text) {
    WriteAllBytes(path, AsBytes(text));
}

void Files::AppendAllBytes(const std::filesystem::path& path, ByteView bytes) {
    // Asked before the open, which may create the file; an existing file needs no flush of the
    // folder entry.
    const bool existed = Exists(path);
    Descriptor fd(OpenRetrying(path, O_WRONLY | O_CREAT | O_APPEND, 0666));
    if (fd.Get() < 0)
        throw IoError("opening for append", path, errno);
    // Bytes go straight into the file, with no temporary: a failure part way leaves those already
    // written.
    if (int err = WriteFully(fd.Get(), bytes))
        throw IoError("appending", path, err);
    if (::fsync(fd.Get()) != 0)
        throw IoError("flushing", path, errno);
    if (fd.Close() != 0)
        throw IoError("closing", path, errno);
    if (!existed)
        SyncFolder(FolderOf(path));
}

void Files::AppendAllText(const std::filesystem::path& path, std::string_view text) {
    AppendAllBytes(path, AsBytes(text));
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // With ec passed, an error such as a denied folder answers false instead of throwing.
    return std::filesystem::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool Files::Delete(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) == 0)
        return true;
    // Only a missing file answers false; other failures, such as a path that is a folder, raise
    // IoError.
    if (errno == ENOENT)
        return false;
    throw IoError("deleting", path, errno);
}

void Files::MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return;
    int err = errno;
    // EINVAL and ENOSYS can mean that the flag or the call is not supported, so they lead to the
    // fallback. Other errors, EEXIST among them, are final.
    if (err != EINVAL && err != ENOSYS)
        throw IoError("moving to '" + to.string() + "'", from, err);
    // File systems without the no-replace flag: a hard link fails on an existing target.
    if (::link(from.c_str(), to.c_str()) != 0)
        throw IoError("moving to '" + to.string() + "'", from, errno);
    // Until this succeeds both names refer to the file, so its content is reachable throughout the
    // move.
    if (::unlink(from.c_str()) != 0)
        throw IoError("removing after the move", from, errno);
}

std::filesystem::path Files::MoveAside(const std::filesystem::path& path,
                                       const std::vector<std::string>& sideSuffixes) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stampText[32];
    std::strftime(stampText, sizeof stampText, "%Y%m%dT%H%M%SZ", &utc);
    const std::string stamp = std::string(".bad-") + stampText;
    auto withSuffix = [](const std::filesystem::path& base, const std::string& suffix) {
        // += joins the text without a separator, where / would add a path component.
        std::filesystem::path out = base;
        out += suffix;
        return out;
    };
    // Tries the stamped name, then the same with -1, -2 and so on. A name also counts as taken
    // when a side file's target exists, so that the file and its side files end up under one
    // common name.
    for (int n = 0;; ++n) {
        const std::filesystem::path target =
            withSuffix(path, n == 0 ? stamp : stamp + "-" + std::to_string(n));
        bool taken = Exists(target);
        for (const std::string& side : sideSuffixes)
            taken = taken || Exists(withSuffix(target, side));
        if (taken)
            continue;
        try {
            MoveNoReplace(path, target);
        } catch (const IoError& e) {
            // The name was taken between the check and the move, so the next number is tried.
            // Other errors, such as a missing source file, go to the caller.
            if (e.ErrorNumber() == EEXIST)
                continue;
            throw;
        }
        for (const std::string& side : sideSuffixes) {
            if (Exists(withSuffix(path, side)))
                MoveNoReplace(withSuffix(path, side), withSuffix(target, side));
        }
        return target;
    }
}

void Files::CreateDirectories(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw IoError("creating the folder", folder, ec.value());
    // Catches a path that is something other than a folder even if no error was reported above.
    if (!DirectoryExists(folder))
        throw IoError("creating the folder", folder, ENOTDIR);
}

std::vector<std::string> Files::List(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec)
        throw IoError("listing", folder, ec.value());
    std::vector<std::string> names;
    // A read error part way is stored in ec and ends the loop, so ec is checked again afterwards.
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec)
        throw IoError("listing", folder, ec.value());
    // Folder iteration has no defined order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platform
