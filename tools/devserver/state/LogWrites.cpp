#include "devserver/state/LogWrites.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace devserver {

// Named apart: the unity build compiles this file's helpers in one unit with others'.
namespace log_writes {
namespace {

// SQLite appends a commit to the log as a header of 24 bytes and then a page, two writes for each
// page, and returns from the commit once the last one is written (synchronous=NORMAL syncs only at
// checkpoints). Here the log's file gathers the writes that follow each other and hands them to
// the file at once when the commit's last page arrives (its header names the file's size after the
// commit), before anything else is asked of the file, or when a long transaction's writes reach
// kMostGathered: one system call a commit. What a commit that returned has written is in the file
// as before, so a server killed at any point keeps every commit it answered.
constexpr std::size_t kHeaderBytes = 24;
constexpr std::size_t kMostGathered = 1 << 20;

struct LogFile {
    sqlite3_file Base;    // first: SQLite sees this
    sqlite3_file* Inner;  // SQLite's own file, in the space after this struct
    char* Gathered;       // writes not yet handed to the file
    std::size_t Length;   // bytes in Gathered
    std::size_t Capacity;
    sqlite3_int64 At;        // the file offset of Gathered[0]
    sqlite3_int64 LastPage;  // where the commit's last page goes once its header came; -1 before
};

LogFile& Of(sqlite3_file* file) {
    return *reinterpret_cast<LogFile*>(file);
}

// SQLite's own file writes at most 128 KiB less a byte in one call (it was made for pages): the
// gathered bytes go in pieces of 64 KiB.
constexpr std::size_t kMostWritten = 64 * 1024;

int Flush(LogFile& log) {
    int rc = SQLITE_OK;
    for (std::size_t done = 0; done < log.Length && rc == SQLITE_OK; done += kMostWritten) {
        const std::size_t piece = std::min(kMostWritten, log.Length - done);
        rc = log.Inner->pMethods->xWrite(log.Inner, log.Gathered + done, static_cast<int>(piece),
                                         log.At + static_cast<sqlite3_int64>(done));
    }
    log.Length = 0;
    return rc;
}

int Close(sqlite3_file* file) {
    LogFile& log = Of(file);
    const int flushed = Flush(log);
    const int rc = log.Inner->pMethods->xClose(log.Inner);
    std::free(log.Gathered);
    log.Gathered = nullptr;
    return flushed != SQLITE_OK ? flushed : rc;
}

int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    LogFile& log = Of(file);
    if (const int rc = Flush(log); rc != SQLITE_OK)
        return rc;
    return log.Inner->pMethods->xRead(log.Inner, data, amount, offset);
}

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    LogFile& log = Of(file);
    const auto bytes = static_cast<std::size_t>(amount);
    if (log.Length > 0 && offset != log.At + static_cast<sqlite3_int64>(log.Length)) {
        if (const int rc = Flush(log); rc != SQLITE_OK)
            return rc;
    }
    if (log.Length + bytes > log.Capacity) {
        if (log.Length + bytes > kMostGathered) {
            // A long transaction's pages: handed on as they come.
            if (const int rc = Flush(log); rc != SQLITE_OK)
                return rc;
            log.LastPage = -1;
            return log.Inner->pMethods->xWrite(log.Inner, data, amount, offset);
        }
        std::size_t capacity = log.Capacity == 0 ? 64 * 1024 : log.Capacity;
        while (capacity < log.Length + bytes)
            capacity *= 2;
        auto* grown = static_cast<char*>(std::realloc(log.Gathered, capacity));
        if (grown == nullptr) {
            if (const int rc = Flush(log); rc != SQLITE_OK)
                return rc;
            return log.Inner->pMethods->xWrite(log.Inner, data, amount, offset);
        }
        log.Gathered = grown;
        log.Capacity = capacity;
    }
    if (log.Length == 0)
        log.At = offset;
    std::memcpy(log.Gathered + log.Length, data, bytes);
    log.Length += bytes;
    if (offset == log.LastPage) {
        log.LastPage = -1;
        return Flush(log);
    }
    // A frame's header whose second word (the file's size in pages after the commit) is set
    // belongs to the commit's last page, which comes next.
    if (bytes == kHeaderBytes) {
        const auto* header = static_cast<const unsigned char*>(data);
        if ((header[4] | header[5] | header[6] | header[7]) != 0)
            log.LastPage = offset + static_cast<sqlite3_int64>(kHeaderBytes);
    }
    return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    LogFile& log = Of(file);
    if (const int rc = Flush(log); rc != SQLITE_OK)
        return rc;
    return log.Inner->pMethods->xTruncate(log.Inner, size);
}

int Sync(sqlite3_file* file, int flags) {
    LogFile& log = Of(file);
    if (const int rc = Flush(log); rc != SQLITE_OK)
        return rc;
    return log.Inner->pMethods->xSync(log.Inner, flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    LogFile& log = Of(file);
    if (const int rc = Flush(log); rc != SQLITE_OK)
        return rc;
    return log.Inner->pMethods->xFileSize(log.Inner, size);
}

int Lock(sqlite3_file* file, int level) {
    return Of(file).Inner->pMethods->xLock(Of(file).Inner, level);
}

int Unlock(sqlite3_file* file, int level) {
    return Of(file).Inner->pMethods->xUnlock(Of(file).Inner, level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
    return Of(file).Inner->pMethods->xCheckReservedLock(Of(file).Inner, out);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
    LogFile& log = Of(file);
    if (const int rc = Flush(log); rc != SQLITE_OK)
        return rc;
    return log.Inner->pMethods->xFileControl(log.Inner, op, arg);
}

int SectorSize(sqlite3_file* file) {
    return Of(file).Inner->pMethods->xSectorSize(Of(file).Inner);
}

int DeviceCharacteristics(sqlite3_file* file) {
    return Of(file).Inner->pMethods->xDeviceCharacteristics(Of(file).Inner);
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
    const int rc = real->xOpen(real, name, inner, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (inner->pMethods != nullptr)
            inner->pMethods->xClose(inner);
        return rc;
    }
    auto* log = new (file) LogFile{};
    log->Inner = inner;
    log->LastPage = -1;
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

}  // namespace devserver
