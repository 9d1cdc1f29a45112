#include "devserver/state/LogWrites.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace devserver {

// Named apart: the unity build compiles this file's helpers in one unit with others'.
namespace log_writes {
namespace {

// SQLite appends a commit to the log as a header of 24 bytes and then a page, two writes for each
// page, and returns from the commit once the last one is written (synchronous=NORMAL syncs only at
// checkpoints). Here the log's file gathers the writes that follow each other and hands them to
// the file at once when the commit's last page arrives (its header names the file's size after the
// commit), before anything else is asked of the file, or when a long transaction's writes reach
// kMostGathered: one system call a commit. Inside a LogWritesAfter the commit returns with its
// pages gathered and the thread hands them over after the state's lock: with 16 players reporting,
// that write was an eighth of each report's hold of the lock.
constexpr std::size_t kHeaderBytes = 24;
constexpr std::size_t kMostGathered = 1 << 20;

// SQLite's own file writes at most 128 KiB less a byte in one call (it was made for pages): the
// gathered bytes go in pieces of 64 KiB.
constexpr std::size_t kMostWritten = 64 * 1024;

// Guards the gathered bytes: held for a copy of a page or a swap of buffers, and taken by at most
// two threads at once (SQLite's and the one handing bytes over), where a sleeping mutex's wake-up
// cost more than the whole copy, inside the state's lock.
class SpinLock {
public:
    void lock() {
        while (_held.exchange(true, std::memory_order_acquire)) {
            while (_held.load(std::memory_order_relaxed)) {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#elif defined(__aarch64__)
                asm volatile("yield");
#endif
            }
        }
    }
    void unlock() {
        _held.store(false, std::memory_order_release);
    }

private:
    std::atomic<bool> _held{false};
};

// A log file's gathered bytes, shared by SQLite's calls (under the state's lock) and the threads
// that hand their commits to the file after it. Locks: Writing before Data, never the other way.
struct Shared {
    // One hand-over to the file at a time, in the order the bytes were gathered; every call on the
    // inner file but a gathering write holds it.
    std::mutex Writing;
    SpinLock Data;  // the fields below
    sqlite3_file* Inner = nullptr;
    bool Closed = false;
    bool Lost = false;     // refused bytes that could not be kept: the file takes no more
    std::string Gathered;  // writes not yet handed to the file, from offset At
    std::string Spare;     // the buffer last handed over, kept for its capacity
    sqlite3_int64 At = 0;
    sqlite3_int64 LastPage = -1;  // where the commit's last page goes once its header came
    std::uint64_t Appended = 0;   // bytes ever gathered
    std::atomic<std::uint64_t> Committed{0};  // Appended at the end of the last commit
    std::atomic<std::uint64_t> Written{0};    // bytes ever handed to the file
};

// Every open log, for a thread that committed nothing and waits for what others committed.
std::mutex gOpenLock;
std::vector<std::weak_ptr<Shared>>& OpenLogs() {
    static auto* logs = new std::vector<std::weak_ptr<Shared>>();
    return *logs;
}

// The commits this thread made inside its outermost LogWritesAfter: each log and the byte count
// its file must reach.
struct Unwritten {
    std::shared_ptr<Shared> Log;
    std::uint64_t UpTo;
};
thread_local int tScopes = 0;
thread_local std::vector<Unwritten> tUnwritten;

// Hands gathered bytes to the file until `upTo` of them have been written; Writing held. The
// bytes are taken out of Data before the write, so SQLite goes on gathering meanwhile. Bytes the
// file refused go back in front of what was gathered since.
int WriteHeld(Shared& log, std::uint64_t upTo) {
    std::unique_lock data(log.Data);
    if (log.Lost)
        return SQLITE_IOERR_WRITE;
    if (log.Written.load(std::memory_order_relaxed) >= upTo || log.Gathered.empty())
        return SQLITE_OK;
    if (log.Closed)
        return SQLITE_IOERR_WRITE;  // its close could not write them
    std::string out;
    out.swap(log.Gathered);
    log.Gathered.swap(log.Spare);
    log.Gathered.clear();
    const sqlite3_int64 at = log.At;
    log.At += static_cast<sqlite3_int64>(out.size());
    data.unlock();
    int rc = SQLITE_OK;
    std::size_t done = 0;
    while (done < out.size() && rc == SQLITE_OK) {
        const std::size_t piece = std::min(kMostWritten, out.size() - done);
        rc = log.Inner->pMethods->xWrite(log.Inner, out.data() + done, static_cast<int>(piece),
                                         at + static_cast<sqlite3_int64>(done));
        if (rc == SQLITE_OK)
            done += piece;
    }
    data.lock();
    log.Written.fetch_add(done, std::memory_order_release);
    if (rc != SQLITE_OK) {
        out.erase(0, done);
        try {
            out += log.Gathered;
        } catch (const std::bad_alloc&) {
            log.Lost = true;  // the log would have a hole: nothing more is written to it
            return SQLITE_IOERR_NOMEM;
        }
        log.Gathered.swap(out);
        log.At = at + static_cast<sqlite3_int64>(done);
        return rc;
    }
    out.clear();
    if (log.Spare.capacity() < out.capacity())
        log.Spare.swap(out);
    return SQLITE_OK;
}

int WriteAll(Shared& log) {
    std::uint64_t upTo = 0;
    {
        std::lock_guard data(log.Data);
        upTo = log.Appended;
    }
    return WriteHeld(log, upTo);
}

// Takes `log` (and any log since gone) off the open ones.
void Forget(const Shared* log) {
    std::lock_guard open(gOpenLock);
    std::erase_if(OpenLogs(), [&](const std::weak_ptr<Shared>& entry) {
        const auto other = entry.lock();
        return other == nullptr || other.get() == log;
    });
}

struct LogFile {
    sqlite3_file Base;  // first: SQLite sees this
    std::shared_ptr<Shared> Log;
};

Shared& Of(sqlite3_file* file) {
    return *reinterpret_cast<LogFile*>(file)->Log;
}

sqlite3_file* InnerOf(sqlite3_file* file) {
    return Of(file).Inner;
}

int Close(sqlite3_file* file) {
    auto* held = reinterpret_cast<LogFile*>(file);
    Shared& log = *held->Log;
    int rc = SQLITE_OK;
    {
        std::lock_guard writing(log.Writing);
        const int written = WriteAll(log);
        rc = log.Inner->pMethods->xClose(log.Inner);
        std::lock_guard data(log.Data);
        log.Closed = true;
        if (written != SQLITE_OK)
            rc = written;
    }
    Forget(&log);
    held->~LogFile();
    return rc;
}

// Every call on the file but a gathering write first hands over what is gathered.
template <class Call>
int AfterWriting(sqlite3_file* file, Call call) {
    Shared& log = Of(file);
    std::lock_guard writing(log.Writing);
    if (const int rc = WriteAll(log); rc != SQLITE_OK)
        return rc;
    return call(log.Inner);
}

int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    return AfterWriting(file, [&](sqlite3_file* inner) {
        return inner->pMethods->xRead(inner, data, amount, offset);
    });
}

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    Shared& log = Of(file);
    const auto bytes = static_cast<std::size_t>(amount);
    for (;;) {
        std::unique_lock guard(log.Data);
        const bool follows = log.Gathered.empty() ||
                             offset == log.At + static_cast<sqlite3_int64>(log.Gathered.size());
        bool gathered = false;
        if (follows && log.Gathered.size() + bytes <= kMostGathered) {
            try {
                log.Gathered.append(static_cast<const char*>(data), bytes);
                gathered = true;
            } catch (const std::bad_alloc&) {
                // written as it comes
            }
        }
        if (gathered) {
            if (log.Gathered.size() == bytes)
                log.At = offset;
            log.Appended += bytes;
            if (offset != log.LastPage) {
                // A frame's header whose second word (the file's size in pages after the commit)
                // is set belongs to the commit's last page, which comes next.
                if (bytes == kHeaderBytes) {
                    const auto* header = static_cast<const unsigned char*>(data);
                    if ((header[4] | header[5] | header[6] | header[7]) != 0)
                        log.LastPage = offset + static_cast<sqlite3_int64>(kHeaderBytes);
                }
                return SQLITE_OK;
            }
            log.LastPage = -1;
            log.Committed.store(log.Appended, std::memory_order_relaxed);
            const std::uint64_t upTo = log.Appended;
            guard.unlock();
            if (tScopes > 0) {
                try {
                    const std::shared_ptr<Shared>& shared = reinterpret_cast<LogFile*>(file)->Log;
                    const auto entry =
                        std::find_if(tUnwritten.begin(), tUnwritten.end(),
                                     [&](const Unwritten& e) { return e.Log == shared; });
                    if (entry != tUnwritten.end())
                        entry->UpTo = upTo;
                    else
                        tUnwritten.push_back({shared, upTo});
                    return SQLITE_OK;  // the scope's Finish writes it
                } catch (const std::bad_alloc&) {
                    // written now, as outside a scope
                }
            }
            std::lock_guard writing(log.Writing);
            return WriteHeld(log, upTo);
        }
        guard.unlock();
        std::lock_guard writing(log.Writing);
        if (const int rc = WriteAll(log); rc != SQLITE_OK)
            return rc;
        if (!follows)
            continue;  // gathered anew from this write's offset
        // A long transaction's pages: handed on as they come.
        {
            std::lock_guard again(log.Data);
            log.LastPage = -1;
        }
        return log.Inner->pMethods->xWrite(log.Inner, data, amount, offset);
    }
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return AfterWriting(
        file, [&](sqlite3_file* inner) { return inner->pMethods->xTruncate(inner, size); });
}

int Sync(sqlite3_file* file, int flags) {
    return AfterWriting(file,
                        [&](sqlite3_file* inner) { return inner->pMethods->xSync(inner, flags); });
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return AfterWriting(
        file, [&](sqlite3_file* inner) { return inner->pMethods->xFileSize(inner, size); });
}

int FileControl(sqlite3_file* file, int op, void* arg) {
    return AfterWriting(
        file, [&](sqlite3_file* inner) { return inner->pMethods->xFileControl(inner, op, arg); });
}

// The log's file locks (none are taken in exclusive mode) need not wait for what is gathered.
int Lock(sqlite3_file* file, int level) {
    std::lock_guard writing(Of(file).Writing);
    return InnerOf(file)->pMethods->xLock(InnerOf(file), level);
}

int Unlock(sqlite3_file* file, int level) {
    std::lock_guard writing(Of(file).Writing);
    return InnerOf(file)->pMethods->xUnlock(InnerOf(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
    std::lock_guard writing(Of(file).Writing);
    return InnerOf(file)->pMethods->xCheckReservedLock(InnerOf(file), out);
}

// Both read what the file settled when it opened.
int SectorSize(sqlite3_file* file) {
    return InnerOf(file)->pMethods->xSectorSize(InnerOf(file));
}

int DeviceCharacteristics(sqlite3_file* file) {
    return InnerOf(file)->pMethods->xDeviceCharacteristics(InnerOf(file));
}

// Version 1: the log is never mapped nor given shared memory (the database file is).
const sqlite3_io_methods kLogMethods = {
    1,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

sqlite3_vfs* Real(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

constexpr int kLogOffset = (sizeof(LogFile) + 15) / 16 * 16;

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_vfs* real = Real(vfs);
    if ((flags & SQLITE_OPEN_WAL) == 0)
        return real->xOpen(real, name, file, flags, outFlags);
    auto* inner = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kLogOffset);
    inner->pMethods = nullptr;
    file->pMethods = nullptr;
    std::shared_ptr<Shared> shared;
    try {
        shared = std::make_shared<Shared>();
        std::lock_guard open(gOpenLock);
        OpenLogs().push_back(shared);
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    }
    const int rc = real->xOpen(real, name, inner, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (inner->pMethods != nullptr)
            inner->pMethods->xClose(inner);
        Forget(shared.get());
        return rc;
    }
    shared->Inner = inner;
    auto* log = new (file) LogFile{};
    log->Log = std::move(shared);
    log->Base.pMethods = &kLogMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return Real(vfs)->xDelete(Real(vfs), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return Real(vfs)->xAccess(Real(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return Real(vfs)->xFullPathname(Real(vfs), name, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) {
    return Real(vfs)->xDlOpen(Real(vfs), name);
}
void DlError(sqlite3_vfs* vfs, int size, char* out) {
    Real(vfs)->xDlError(Real(vfs), size, out);
}
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return Real(vfs)->xDlSym(Real(vfs), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) {
    Real(vfs)->xDlClose(Real(vfs), handle);
}
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    return Real(vfs)->xRandomness(Real(vfs), size, out);
}
int Sleep(sqlite3_vfs* vfs, int micros) {
    return Real(vfs)->xSleep(Real(vfs), micros);
}
int CurrentTime(sqlite3_vfs* vfs, double* now) {
    return Real(vfs)->xCurrentTime(Real(vfs), now);
}
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return Real(vfs)->xGetLastError(Real(vfs), size, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    return Real(vfs)->xCurrentTimeInt64(Real(vfs), now);
}

}  // namespace
}  // namespace log_writes

const char* LogWritesVfs() {
    using namespace log_writes;
    static constexpr const char* kName = "devserver-log-writes";
    static std::once_flag registered;
    static sqlite3_vfs vfs{};
    static bool usable = false;
    std::call_once(registered, [] {
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        if (real == nullptr || real->iVersion < 2)
            return;
        vfs.iVersion = 2;
        vfs.szOsFile = kLogOffset + real->szOsFile;
        vfs.mxPathname = real->mxPathname;
        vfs.zName = kName;
        vfs.pAppData = real;
        vfs.xOpen = Open;
        vfs.xDelete = Delete;
        vfs.xAccess = Access;
        vfs.xFullPathname = FullPathname;
        vfs.xDlOpen = DlOpen;
        vfs.xDlError = DlError;
        vfs.xDlSym = DlSym;
        vfs.xDlClose = DlClose;
        vfs.xRandomness = Randomness;
        vfs.xSleep = Sleep;
        vfs.xCurrentTime = CurrentTime;
        vfs.xGetLastError = GetLastError;
        vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        usable = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    });
    return usable ? kName : nullptr;  // nullptr: SQLite's own
}

LogWritesAfter::LogWritesAfter() : _outermost(log_writes::tScopes == 0) {
    ++log_writes::tScopes;
}

LogWritesAfter::~LogWritesAfter() {
    Finish();
}

int LogWritesAfter::Finish() {
    using namespace log_writes;
    if (_finished)
        return SQLITE_OK;
    _finished = true;
    --tScopes;
    if (!_outermost)
        return SQLITE_OK;
    int rc = SQLITE_OK;
    if (!tUnwritten.empty()) {
        std::vector<Unwritten> mine;
        mine.swap(tUnwritten);
        for (const Unwritten& entry : mine) {
            if (entry.Log->Written.load(std::memory_order_acquire) >= entry.UpTo)
                continue;  // another thread's hand-over took it along
            std::lock_guard writing(entry.Log->Writing);
            if (const int written = WriteHeld(*entry.Log, entry.UpTo); written != SQLITE_OK)
                rc = written;
        }
        return rc;
    }
    // Nothing of its own: what others committed and have yet to hand over, which it may have read.
    std::vector<std::shared_ptr<Shared>> behind;
    {
        std::lock_guard open(gOpenLock);
        for (const auto& entry : OpenLogs()) {
            auto log = entry.lock();
            if (log != nullptr && log->Written.load(std::memory_order_acquire) <
                                      log->Committed.load(std::memory_order_relaxed))
                behind.push_back(std::move(log));
        }
    }
    for (const auto& log : behind) {
        std::lock_guard writing(log->Writing);
        if (const int written = WriteHeld(*log, log->Committed.load(std::memory_order_relaxed));
            written != SQLITE_OK)
            rc = written;
    }
    return rc;
}

}  // namespace devserver
