#include "devserver/state/DevState.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <list>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "devserver/state/DevSchema.h"
#include "platform/io/Hashes.h"
#include "platform/io/SecureRandom.h"

namespace devserver {

namespace {

// A thread's use of a state: its nesting of holds and transactions, and the newest batch its
// statements wrote to or read from, which it waits for when its outermost hold ends.
struct ThreadUse {
    const DevState* State = nullptr;
    int Holds = 0;
    int Transactions = 0;
    int Savepoints = 0;  // of the Transactions, those whose savepoint is open
    std::uint64_t Seen = 0;
};
thread_local std::list<ThreadUse> tUses;
thread_local int tAhead = 0;  // DevState::Ahead scopes on this thread

ThreadUse& UseOf(const DevState* state) {
    for (auto& use : tUses) {
        if (use.State == state)
            return use;
    }
    return tUses.emplace_back(ThreadUse{state});
}

void Forget(const DevState* state) {
    tUses.remove_if([&](const ThreadUse& use) { return use.State == state; });
}

std::string TokenHash(std::string_view token) {
    return platform::Hashes::Sha256Hex(token);
}

// 24 bytes of the system's secure random source, in hex.
std::string NewToken() {
    auto bytes = platform::SecureRandom::GetBytes(24);
    return platform::Hashes::ToHex(bytes);
}

std::int64_t AsInt(const DevValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return *i;
    return 0;
}

std::string AsText(const DevValue& value) {
    if (const auto* s = std::get_if<std::string>(&value))
        return *s;
    if (const auto* b = std::get_if<DevBlob>(&value))
        return b->Bytes;
    return {};
}

// Takes the row's texts (a record is the largest value a request reads).
std::string TakeText(DevValue& value) {
    if (auto* s = std::get_if<std::string>(&value))
        return std::move(*s);
    if (auto* b = std::get_if<DevBlob>(&value))
        return std::move(b->Bytes);
    return {};
}

DevCharacter CharacterOf(DevState::Row& row) {
    DevCharacter c;
    c.Id = static_cast<std::uint32_t>(AsInt(row[0]));
    c.AccountId = static_cast<std::uint32_t>(AsInt(row[1]));
    c.ServerId = static_cast<std::int32_t>(AsInt(row[2]));
    c.Name = TakeText(row[3]);
    c.Data = TakeText(row[4]);
    return c;
}

// Why the file cannot serve as the state database, or nothing when it passes SQLite's quick check
// (b-tree structure, page format, free list; index contents are not compared). Reads only, so a
// damaged file stays as it was.
std::optional<std::string> QuickCheck(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    std::string finding;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            finding = text != nullptr ? text : "";
        }
    }
    if (rc != SQLITE_ROW)
        finding = sqlite3_errmsg(db);  // "file is not a database", a malformed schema, ...
    sqlite3_finalize(statement);
    if (rc == SQLITE_ROW && finding == "ok")
        return std::nullopt;
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return "the state database is in use by another process (" + finding + ")";
    if (const int kind = rc & 0xff; kind == SQLITE_CANTOPEN || kind == SQLITE_IOERR ||
                                    kind == SQLITE_PERM ||
                                    kind == SQLITE_READONLY)  // not its contents
        return "the state database cannot be read in its folder (" + finding + ")";
    return "the state database is damaged (" + finding + "); it was left unchanged";
}

// A failure of the file or its folder rather than of the statement.
bool IsStorageFault(int rc) {
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return true;
        default:
            return false;
    }
}

// A checkpoint copies the log into the file once it holds this many pages (16 MiB; SQLite's own
// default is a thousand): each costs two syncs under the lock, so fewer of them keep the batches
// flowing.
constexpr int kCheckpointPages = 4000;

// The log's layout: a header, then each page as a frame of its own header and the page.
constexpr std::int64_t kLogHeaderBytes = 32;
constexpr std::int64_t kFrameHeaderBytes = 24;
// The log is written ahead of its frames with zeros this far: a sync of frames that land in
// blocks the file already holds writes the data and the disk's flush only, where a sync of a
// growing file also writes the inode and its extents (about twice the CPU of a sync). After the
// first checkpoint the log starts over in place and grows no more.
constexpr std::int64_t kLogGrowthBytes = std::int64_t{1} << 20;

}  // namespace

// Called after each commit with the log's length in pages, on the committing thread (under the
// state's lock). Replaces SQLite's own hook, whose checkpoint it keeps.
int DevState::OnLogCommit(void* state, sqlite3* db, const char* name, int pages) {
    static_cast<const DevState*>(state)->GrowLog(pages);
    if (pages >= kCheckpointPages)
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

void DevState::GrowLog(int frames) const {
    if (_logPath.empty() || _pageBytes <= 0)
        return;
    // The log holds nothing past its last frame but frames of a round since started over, which
    // recovery refuses as it refuses zeros (their salts are the old round's).
    const std::int64_t end =
        kLogHeaderBytes + std::int64_t{frames} * (kFrameHeaderBytes + _pageBytes);
    // Never past where the checkpoint starts the log over: the file stays as long as it was.
    const std::int64_t last =
        kLogHeaderBytes + std::int64_t{kCheckpointPages} * (kFrameHeaderBytes + _pageBytes);
    if (end + kLogGrowthBytes / 2 <= _logGrownTo || _logGrownTo >= last)
        return;
    struct statx held {};
    if (_growFd >= 0 &&
        (::statx(_growFd, "", AT_EMPTY_PATH, STATX_NLINK | STATX_SIZE, &held) != 0 ||
         held.stx_nlink == 0)) {
        ::close(_growFd);
        _growFd = -1;
    }
    if (_growFd < 0) {
        _growFd = ::open(_logPath.c_str(), O_WRONLY | O_CLOEXEC);
        if (_growFd < 0 || ::statx(_growFd, "", AT_EMPTY_PATH, STATX_SIZE, &held) != 0)
            return;  // grown as SQLite writes it, then
    }
    // Only past both the file's end and the last frame: nothing SQLite wrote is touched.
    std::int64_t at = std::max(end, static_cast<std::int64_t>(held.stx_size));
    const std::int64_t to = std::min(end + kLogGrowthBytes, last);
    static const char zeros[64 << 10] = {};
    while (at < to) {
        const auto n =
            ::pwrite(_growFd, zeros,
                     static_cast<std::size_t>(std::min<std::int64_t>(sizeof zeros, to - at)), at);
        if (n <= 0)
            break;  // a full disk or a size limit: the frames find out for themselves
        at += n;
    }
    _logGrownTo = at;
}

// A thread's hold of the state's lock. The outermost hold's Release lets the lock go and waits
// for the batch the thread's statements saw to be stored.
class DevState::Held {
public:
    explicit Held(const DevState& state) : _state(state), _use(Begin(state)) {
        _guard = std::unique_lock(state._lock);
        ++_use->Holds;
    }
    ~Held() {
        if (_guard.owns_lock())
            Leave();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    ThreadUse& Use() { return *_use; }
    void Unlock() { _guard.unlock(); }
    void Lock() { _guard.lock(); }

    // Throws NotStored when what the thread saw could not be stored.
    void Release() {
        const bool outermost = _use->Holds == 1;
        const std::uint64_t seen = _use->Seen;
        Leave();
        if (!outermost || seen == 0)
            return;
        if (!_state.AwaitStored(seen))
            throw NotStored("state statement failed: the change could not be stored");
    }

private:
    static ThreadUse* Begin(const DevState& state) {
        if (tAhead > 0)
            throw UsedAhead{};
        return &UseOf(&state);
    }
    void Leave() {
        if (--_use->Holds == 0) {
            _use->Seen = 0;
            Forget(&_state);  // _use dangles from here
        }
        _guard.unlock();
    }

    const DevState& _state;
    ThreadUse* _use;
    std::unique_lock<std::recursive_mutex> _guard;
};

StateFileError::StateFileError(std::string path, const std::string& reason)
    : std::runtime_error(path + ": " + reason), _path(std::move(path)) {}

DevState::DevState(const std::string& path) : _path(path) {
    if (sqlite3_open_v2(path.c_str(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string error = _db != nullptr ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw StateFileError(path, "cannot open the state database: " + error);
    }
    sqlite3_busy_timeout(_db, 5000);
    if (const auto refusal = QuickCheck(_db)) {
        sqlite3_close(_db);
        throw StateFileError(path, *refusal);
    }
    // The file is this server's alone while it runs: exclusive locking takes the file's locks once
    // and keeps the log's index in memory, where each transaction locked and unlocked the file
    // and its shared-memory index about ten times. Another process opening it meanwhile is told
    // it is in use.
    sqlite3_exec(_db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    bool logged = false;
    sqlite3_exec(
        _db, "PRAGMA journal_mode=WAL",
        [](void* wal, int, char** values, char**) {
            *static_cast<bool*>(wal) = values[0] != nullptr && std::string_view(values[0]) == "wal";
            return 0;
        },
        &logged, nullptr);
    // A write-ahead log: a batch's commit appends to one file, which the storing thread then syncs once
    // for every request of the batch, off the lock (synchronous=NORMAL syncs only at checkpoints;
    // that sync makes every answered commit survive a lost machine, not only a killed
    // server). A folder that refuses the log keeps the journal, synced at every commit (FULL); the
    // writes then report what is wrong with it.
    const char* file = sqlite3_db_filename(_db, "main");
    if (logged && file != nullptr && *file != 0) {
        _logPath = sqlite3_filename_wal(file);
        sqlite3_exec(
            _db, "PRAGMA page_size",
            [](void* bytes, int, char** values, char**) {
                *static_cast<std::int64_t*>(bytes) =
                    values[0] != nullptr ? std::atoll(values[0]) : 0;
                return 0;
            },
            &_pageBytes, nullptr);
        sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_wal_hook(_db, &DevState::OnLogCommit, this);
    } else {
        sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    }
    // Outside any transaction: the pragma does nothing inside one.
    sqlite3_exec(_db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    // Each request is a savepoint of the open batch, so every page it changes is first copied to
    // the statement journal. Once that journal has spilled to a temporary file (one large
    // savepoint), an exclusive connection keeps the file for good and every later request pays
    // two writes a page into it; in memory it is emptied as each request's savepoint ends.
    sqlite3_exec(_db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    try {
        DevSchemas::Apply(*this, path, DevSchemas::All());
    } catch (const StateFileError&) {
        Close();
        throw;
    } catch (const std::exception& e) {
        Close();
        throw StateFileError(path, std::string("cannot prepare the state database: ") + e.what());
    }
}

DevState::~DevState() {
    Close();
}

void DevState::Close() {
    {
        std::unique_lock guard(_storeLock);
        _written.wait(guard, [&] { return !_writing; });
        _writing = true;
    }
    StoreOpenBatch();  // no thread uses the state any more: the open batch is the last
    for (const auto& [text, statement] : _statements)
        sqlite3_finalize(statement);
    for (sqlite3_stmt* statement : {_begin, _commit, _rollback})
        sqlite3_finalize(statement);
    for (int* fd : {&_logFd, &_growFd}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    sqlite3_wal_hook(_db, nullptr, nullptr);
    sqlite3_close(_db);
}

bool DevState::SyncLog(std::string& fault) const {
    // A log SQLite deleted and made anew leaves the kept descriptor on a file with no name: its
    // sync would reach nothing that counts. Only the link count is asked for: a stat that reads
    // the file's times makes the next write stamp a fine-grained time, and each sync then writes
    // the inode as well (about a fifth of a request's CPU).
    struct statx kept {};
    if (_logFd >= 0 &&
        (::statx(_logFd, "", AT_EMPTY_PATH, STATX_NLINK, &kept) != 0 || kept.stx_nlink == 0)) {
        ::close(_logFd);
        _logFd = -1;
    }
    if (_logFd < 0) {
        _logFd = ::open(_logPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (_logFd < 0) {
            fault = std::string("the log cannot be opened to sync: ") + std::strerror(errno);
            return false;
        }
    }
    if ((_syncLog ? _syncLog(_logFd) : ::fdatasync(_logFd)) == 0)
        return true;
    fault = std::string("the log could not be synced: ") + std::strerror(errno);
    // The next sync opens it again: after a failed sync the descriptor's error state is no
    // guide to what later syncs reach.
    ::close(_logFd);
    _logFd = -1;
    return false;
}

bool DevState::Control(std::string_view sql, std::string* error) const {
    sqlite3_stmt*& statement = sql == "BEGIN IMMEDIATE" ? _begin
                               : sql == "COMMIT"        ? _commit
                                                        : _rollback;
    if (statement == nullptr &&
        sqlite3_prepare_v3(_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK) {
        statement = nullptr;
        if (error != nullptr)
            *error = sqlite3_errmsg(_db);
        return false;
    }
    const int rc = sqlite3_step(statement);
    const bool done = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!done && error != nullptr)
        *error = sqlite3_errmsg(_db);
    sqlite3_reset(statement);
    return done;
}

// Commits the open batch, lets the lock go, syncs the log and records the outcome for the batch's
// threads. The caller holds the writing turn (_writing), not the locks; changes that come meanwhile
// join the next batch, so one sync serves all of them.
void DevState::StoreOpenBatch() const {
    std::uint64_t id = 0;
    bool stored = true;
    bool dirty = false;
    std::string fault;
    {
        std::lock_guard guard(_lock);
        if (_batchOpen) {
            id = _batch;
            dirty = _batchDirty;
            // A batch a failed statement rolled back whole is gone already.
            if (sqlite3_get_autocommit(_db) || !Control("COMMIT", &fault)) {
                stored = false;
                if (fault.empty())
                    fault = sqlite3_errmsg(_db);
                if (!sqlite3_get_autocommit(_db))
                    Control("ROLLBACK");
                ForgetBatchReads();
            } else {
                _lastCommitted = id;
            }
            _batchOpen = false;
            _batchDirty = false;
        } else {
            // Every batch opened so far ended: committed by an earlier turn, or failed.
            id = _batch;
            dirty = false;
        }
    }
    if (stored && dirty && !_logPath.empty()) {
        if (_beforeSync)
            _beforeSync();
        stored = SyncLog(fault);
        if (!stored) {
            std::uint64_t none = 0;
            _unsyncedFrom.compare_exchange_strong(none, id);
        }
    }
    if (!stored) {
        std::lock_guard guard(_lock);
        _storageFault = fault;
        if (_unsyncedFrom.load() != 0)
            ForgetBatchReads();
    }
    std::lock_guard guard(_storeLock);
    _done = std::max(_done, id);
    if (!stored)
        _failed.insert(id);
    // Only the newest batches can still be waited for.
    while (_failed.size() > 1024)
        _failed.erase(_failed.begin());
}

void DevState::ForgetBatchReads() const {
    {
        std::lock_guard known(_sessionsLock);
        _sessions.clear();
    }
    std::lock_guard seen(_seenLock);
    _seen.clear();
    _parsedAt.clear();
}

bool DevState::AwaitStored(std::uint64_t seen) const {
    std::unique_lock guard(_storeLock);
    if (_done < seen) {
        ++_waiting;
        while (_done < seen) {
            if (_writing) {
                _written.wait(guard);
                continue;
            }
            // Nobody is storing a batch: this thread stores the open one, which holds what it
            // saw (group commit without a hand-over to a writer thread and back: the waiters of
            // a batch being synced take the next turn, one of them storing the next batch).
            _writing = true;
            guard.unlock();
            struct Turn {
                const DevState& state;
                std::unique_lock<std::mutex>& guard;
                ~Turn() {
                    guard.lock();
                    state._writing = false;
                    state._written.notify_all();
                }
            } turn{*this, guard};
            StoreOpenBatch();
        }
        --_waiting;
    }
    if (const std::uint64_t unsynced = _unsyncedFrom.load(); unsynced != 0 && seen >= unsynced)
        return false;
    return !_failed.contains(seen);
}

int DevState::Waiting() const {
    std::lock_guard guard(_storeLock);
    return _waiting;
}

void DevState::SettleBatch() const {
    if (_unsyncedFrom.load() != 0)
        throw NotStored(
            "state statement failed: a sync of the log failed, so nothing more is stored until the "
            "server restarts");
    // A batch a failed statement rolled back whole takes no more changes: it is not stored, and
    // the next one opens (the next batch stored answers for both).
    if (_batchOpen && sqlite3_get_autocommit(_db)) {
        {
            std::lock_guard guard(_storeLock);
            _failed.insert(_batch);
        }
        _batchOpen = false;
        ForgetBatchReads();
    }
}

void DevState::JoinBatch() const {
    SettleBatch();
    if (!_batchOpen) {
        if (std::string error; !Control("BEGIN IMMEDIATE", &error)) {
            if (IsStorageFault(sqlite3_errcode(_db)))
                _storageFault = error;
            throw std::runtime_error("state statement failed: " + error);
        }
        _batchOpen = true;
        _batchDirty = false;
        ++_batch;
    }
}

void DevState::OpenSavepoints(int& open, int nested) const {
    while (open < nested) {
        // Counted first: the savepoint's own statement runs through here too.
        const bool outermost = open++ == 0;
        Run(outermost ? "SAVEPOINT request" : "SAVEPOINT inner", {});
    }
}

std::vector<DevState::Row> DevState::Run(std::string_view sql,
                                         std::span<const DevValue> parameters) const {
    Held held(*this);
    std::vector<Row> rows = RunHeld(sql, parameters);
    held.Release();
    return rows;
}

std::vector<DevState::Row> DevState::RunHeld(std::string_view sql,
                                             std::span<const DevValue> parameters) const {
    Held held(*this);
    sqlite3_stmt* statement = nullptr;
    bool kept = false;
    if (const auto found = _statements.find(sql); found != _statements.end()) {
        statement = found->second;
        kept = true;
    } else {
        if (const int rc = sqlite3_prepare_v3(_db, sql.data(), static_cast<int>(sql.size()),
                                              SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
            rc != SQLITE_OK) {
            if (IsStorageFault(rc))
                _storageFault = sqlite3_errmsg(_db);
            throw std::runtime_error(std::string("state statement failed: ") + sqlite3_errmsg(_db));
        }
        // Texts are fixed in the code (values are bound), so the set stays small; the bound only
        // guards against a caller that builds texts.
        constexpr std::size_t KeptStatements = 512;
        if (statement != nullptr && _statements.size() < KeptStatements) {
            _statements.emplace(std::string(sql), statement);
            kept = true;
        }
    }
    // A kept statement is reset (its read or write lock released, its values unbound) when the
    // run ends, however it ends; another is finalized.
    struct Release {
        sqlite3_stmt* statement;
        bool kept;
        ~Release() {
            if (kept) {
                sqlite3_reset(statement);
                sqlite3_clear_bindings(statement);
            } else {
                sqlite3_finalize(statement);
            }
        }
    } release{statement, kept};
    // A change joins the open batch. What a statement wrote or read is stored once the batch it
    // saw is: the open one when it holds changes, else the last committed.
    if (statement != nullptr && !sqlite3_stmt_readonly(statement)) {
        JoinBatch();
        _batchDirty = true;
        OpenSavepoints(held.Use().Savepoints, held.Use().Transactions);
    }
    struct See {
        const DevState& state;
        ThreadUse& use;
        ~See() {
            use.Seen =
                std::max(use.Seen, state._batchOpen && state._batchDirty ? state._batch
                                                                         : state._lastCommitted);
        }
    } see{*this, held.Use()};
    // The values outlive the run (the statement is reset and unbound before it returns), so they
    // are bound in place rather than copied.
    int index = 1;
    for (const auto& value : parameters) {
        int rc = std::visit(
            [&](const auto& v) -> int {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::nullptr_t>) {
                    return sqlite3_bind_null(statement, index);
                } else if constexpr (std::is_same_v<V, std::int64_t>) {
                    return sqlite3_bind_int64(statement, index, v);
                } else if constexpr (std::is_same_v<V, double>) {
                    return sqlite3_bind_double(statement, index, v);
                } else if constexpr (std::is_same_v<V, std::string>) {
                    return sqlite3_bind_text(statement, index, v.data(), static_cast<int>(v.size()),
                                             SQLITE_STATIC);
                } else if constexpr (std::is_same_v<V, DevTextView>) {
                    return sqlite3_bind_text(statement, index, v.Text.data(),
                                             static_cast<int>(v.Text.size()), SQLITE_STATIC);
                } else {
                    // A blob of no bytes is still a blob, not NULL (its data may be null).
                    return v.Bytes.empty()
                               ? sqlite3_bind_zeroblob(statement, index, 0)
                               : sqlite3_bind_blob(statement, index, v.Bytes.data(),
                                                   static_cast<int>(v.Bytes.size()), SQLITE_STATIC);
                }
            },
            value);
        if (rc != SQLITE_OK)
            throw std::runtime_error(std::string("state statement failed: ") + sqlite3_errmsg(_db));
        ++index;
    }
    std::vector<Row> rows;
    const int columns = sqlite3_column_count(statement);
    for (;;) {
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            std::string error = sqlite3_errmsg(_db);
            if (IsStorageFault(rc))
                _storageFault = error;
            throw std::runtime_error("state statement failed: " + error);
        }
        Row row;
        row.reserve(static_cast<std::size_t>(columns));  // one allocation a row, not one a doubling
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, c)));
                    break;
                case SQLITE_FLOAT:
                    row.emplace_back(sqlite3_column_double(statement, c));
                    break;
                case SQLITE_TEXT:
                    row.emplace_back(std::string(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                        static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
                    break;
                case SQLITE_BLOB: {
                    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, c));
                    row.emplace_back(
                        DevBlob{std::string(data, data + sqlite3_column_bytes(statement, c))});
                    break;
                }
                default:
                    row.emplace_back(nullptr);
                    break;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void DevState::Execute(std::string_view sql, std::initializer_list<DevValue> parameters) {
    Run(sql, {parameters.begin(), parameters.size()});
}

std::vector<DevState::Row> DevState::Select(std::string_view sql,
                                            std::initializer_list<DevValue> parameters) const {
    return Run(sql, {parameters.begin(), parameters.size()});
}

std::optional<std::string> DevState::LastStorageFault() const {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    return _storageFault;
}

std::int64_t DevState::LastInsertId() const {
    Held held(*this);
    return sqlite3_last_insert_rowid(_db);
}

std::int64_t DevState::TotalChanges() const {
    Held held(*this);
    return sqlite3_total_changes64(_db);
}

void DevState::Transaction(const std::function<void()>& work) {
    Held held(*this);
    ThreadUse& use = held.Use();
    // Inside another transaction of this thread (an endpoint's own, around the whole request) it
    // is a savepoint of that one; the outermost is a savepoint of the batch. The savepoint (and
    // the batch) opens at the first change: a request that only reads runs no BEGIN, SAVEPOINT,
    // RELEASE or COMMIT, which were about a tenth of its server time.
    const int level = use.Transactions;
    const bool outermost = level == 0;
    if (outermost)
        SettleBatch();
    const char* name = outermost ? "request" : "inner";
    ++use.Transactions;
    try {
        work();
    } catch (...) {
        --use.Transactions;
        const bool opened = use.Savepoints > level;
        use.Savepoints = std::min(use.Savepoints, level);
        // A batch a failed statement rolled back whole has no savepoint left to go back to.
        if (opened && !sqlite3_get_autocommit(_db)) {
            Execute(std::string("ROLLBACK TO ") + name);
            Execute(std::string("RELEASE ") + name);
        }
        if (outermost && _batchOpen && !_batchDirty && !sqlite3_get_autocommit(_db)) {
            Control("COMMIT");
            _batchOpen = false;
        }
        throw;
    }
    --use.Transactions;
    if (use.Savepoints > level) {
        use.Savepoints = level;
        Execute(std::string("RELEASE ") + name);
    }
    if (outermost && _batchOpen && !_batchDirty) {
        // Nothing in the batch wrote: it ends here, with no commit to write or sync (what was read
        // is the last committed batch's, which the thread still waits for).
        if (!sqlite3_get_autocommit(_db))
            Control("COMMIT");
        _batchOpen = false;
    }
    // Whatever the work wrote is in the batch: Release waits for it to be stored with the others.
    held.Release();
}

void DevState::ExpectWrite() {
    Held held(*this);
    if (held.Use().Transactions > 0)
        JoinBatch();
}

std::uint32_t DevState::FindOrCreateAccount(std::string_view passport, std::string_view channel) {
    Held held(*this);
    std::string key(passport);
    auto rows = Select("SELECT id FROM accounts WHERE passport = ?", {key});
    std::uint32_t id = 0;
    if (!rows.empty()) {
        id = static_cast<std::uint32_t>(AsInt(rows[0][0]));
    } else {
        Execute("INSERT INTO accounts (passport, channel) VALUES (?, ?)",
                {key, std::string(channel)});
        id = static_cast<std::uint32_t>(LastInsertId());
    }
    held.Release();
    return id;
}

std::optional<DevSession> DevState::FindAccount(std::uint32_t accountId) const {
    auto rows = Select("SELECT id, passport, channel FROM accounts WHERE id = ?",
                       {std::int64_t{accountId}});
    if (rows.empty())
        return std::nullopt;
    return DevSession{static_cast<std::uint32_t>(AsInt(rows[0][0])), AsText(rows[0][1]),
                      AsText(rows[0][2])};
}

std::string DevState::IssueToken(std::uint32_t accountId) {
    std::string token = NewToken();
    Transaction([&] {
        Execute("INSERT INTO tokens (hash, account_id) VALUES (?, ?)",
                {TokenHash(token), std::int64_t{accountId}});
        // An account keeps its newest sign-ins only, and none outlives its lifetime.
        Execute(
            "DELETE FROM tokens WHERE account_id = ? AND rowid NOT IN (SELECT rowid FROM "
            "tokens WHERE account_id = ? ORDER BY rowid DESC LIMIT ?)",
            {std::int64_t{accountId}, std::int64_t{accountId}, std::int64_t{MaxTokensPerAccount}});
        Execute("DELETE FROM tokens WHERE issued < strftime('%s','now') - ?",
                {std::int64_t{TokenLifetimeSeconds}});
        // The account's trimmed sign-ins leave the known sessions (expired ones fail their check).
        ForgetSessions(accountId);
    });
    return token;
}

void DevState::ForgetSessions(std::uint32_t accountId) {
    std::lock_guard guard(_sessionsLock);
    std::erase_if(_sessions,
                  [&](const auto& entry) { return entry.second.Session.AccountId == accountId; });
}

std::optional<DevSession> DevState::LookupToken(std::string_view token) const {
    if (token.empty())
        return std::nullopt;
    std::string hash = TokenHash(token);
    const std::int64_t oldest =
        static_cast<std::int64_t>(std::time(nullptr)) - TokenLifetimeSeconds;
    {
        std::lock_guard guard(_sessionsLock);
        if (const auto known = _sessions.find(hash); known != _sessions.end()) {
            if (known->second.Issued >= oldest)
                return known->second.Session;
            _sessions.erase(known);
            return std::nullopt;
        }
    }
    Held held(*this);
    auto rows = Select(
        "SELECT a.id, a.passport, a.channel, t.issued FROM tokens t JOIN accounts a ON a.id = "
        "t.account_id WHERE t.hash = ? AND t.issued >= strftime('%s','now') - ?",
        {hash, std::int64_t{TokenLifetimeSeconds}});
    if (rows.empty())
        return std::nullopt;
    DevSession session{static_cast<std::uint32_t>(AsInt(rows[0][0])), AsText(rows[0][1]),
                       AsText(rows[0][2])};
    // Only a token read outside this thread's own transaction is kept (one read inside may yet be
    // rolled back); a batch that is not stored empties them all.
    if (held.Use().Transactions == 0) {
        constexpr std::size_t MostKnown = 4096;
        std::lock_guard known(_sessionsLock);
        if (_sessions.size() >= MostKnown)
            _sessions.clear();
        _sessions.insert_or_assign(std::move(hash), KnownSession{session, AsInt(rows[0][3])});
    }
    held.Release();
    return session;
}

void DevState::RevokeToken(std::string_view token) {
    Held held(*this);
    std::string hash = TokenHash(token);
    Execute("DELETE FROM tokens WHERE hash = ?", {hash});
    {
        std::lock_guard known(_sessionsLock);
        _sessions.erase(hash);
    }
    held.Release();
}

std::uint32_t DevState::AddCharacter(std::uint32_t accountId, std::int32_t serverId,
                                     std::string_view name) {
    Held held(*this);
    Execute("INSERT INTO characters (account_id, server_id, name) VALUES (?, ?, ?)",
            {std::int64_t{accountId}, std::int64_t{serverId}, std::string(name)});
    const auto id = static_cast<std::uint32_t>(LastInsertId());
    held.Release();
    return id;
}

std::vector<DevCharacter> DevState::Characters(std::uint32_t accountId) const {
    std::vector<DevCharacter> result;
    for (auto& row :
         Select("SELECT id, account_id, server_id, name, data FROM characters WHERE account_id = ? "
                "ORDER BY id",
                {std::int64_t{accountId}})) {
        result.push_back(CharacterOf(row));
    }
    return result;
}

std::optional<DevCharacter> DevState::FindCharacter(std::uint32_t characterId) const {
    auto rows = Select("SELECT id, account_id, server_id, name, data FROM characters WHERE id = ?",
                       {static_cast<std::int64_t>(characterId)});
    if (rows.empty())
        return std::nullopt;
    return CharacterOf(rows[0]);
}

std::optional<DevCharacter> DevState::CharacterOn(std::uint32_t accountId,
                                                  std::int32_t serverId) const {
    auto rows = Select(
        "SELECT id, account_id, server_id, name, data FROM characters WHERE account_id = ? AND "
        "server_id = ? ORDER BY id LIMIT 1",
        {std::int64_t{accountId}, std::int64_t{serverId}});
    if (rows.empty())
        return std::nullopt;
    return CharacterOf(rows[0]);
}

DevState::Ahead::Ahead() {
    ++tAhead;
}

DevState::Ahead::~Ahead() {
    --tAhead;
}

std::optional<DevState::RecordSeen> DevState::SeenRecord(std::uint32_t accountId,
                                                         std::int32_t serverId) const {
    std::lock_guard guard(_seenLock);
    const auto found = _seen.find({accountId, serverId});
    if (found == _seen.end())
        return std::nullopt;
    return RecordSeen{found->second.Id, found->second.Data, nullptr};
}

void DevState::SeeRecord(std::uint32_t accountId, std::int32_t serverId, RecordSeen record) {
    constexpr std::size_t MostSeen = 512;
    // Parsed records take a few times their bytes: only those of the players who changed theirs
    // most recently, and none of a large record.
    constexpr std::size_t MostParsed = 64;
    constexpr std::size_t MostParsedBytes = 64u << 10;
    const std::pair key{accountId, serverId};
    std::lock_guard guard(_seenLock);
    if (_seen.size() >= MostSeen && !_seen.contains(key)) {
        _seen.clear();
        _parsedAt.clear();
    }
    if (record.Data == nullptr || record.Data->size() > MostParsedBytes)
        record.Parsed.reset();
    if (record.Parsed != nullptr)
        _parsedAt.insert_or_assign(key, ++_seenTick);
    else
        _parsedAt.erase(key);
    _seen.insert_or_assign(key, std::move(record));
    if (_parsedAt.size() > MostParsed) {
        const auto oldest =
            std::min_element(_parsedAt.begin(), _parsedAt.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        _seen[oldest->first].Parsed.reset();
        _parsedAt.erase(oldest);
    }
}

std::shared_ptr<Orvex::Data::CharacterDataProto> DevState::TakeParsed(
    std::uint32_t accountId, std::int32_t serverId,
    const std::shared_ptr<const std::string>& data) const {
    std::lock_guard guard(_seenLock);
    const auto found = _seen.find({accountId, serverId});
    if (found == _seen.end() || found->second.Data != data)
        return nullptr;
    _parsedAt.erase(found->first);
    return std::move(found->second.Parsed);
}

std::shared_ptr<Orvex::Data::CharacterDataProto> DevState::TakeParsed(
    std::uint32_t accountId, std::int32_t serverId, const std::string& bytes) const {
    std::lock_guard guard(_seenLock);
    const auto found = _seen.find({accountId, serverId});
    if (found == _seen.end() || found->second.Data == nullptr || *found->second.Data != bytes)
        return nullptr;
    _parsedAt.erase(found->first);
    return std::move(found->second.Parsed);
}

bool DevState::CharacterHolds(std::uint32_t accountId, std::int32_t serverId, std::uint32_t id,
                              const std::string& data) const {
    const auto rows = Select(
        "SELECT id, data = ? FROM characters WHERE account_id = ? AND server_id = ? ORDER BY id "
        "LIMIT 1",
        {DevBlobView{data}, std::int64_t{accountId}, std::int64_t{serverId}});
    return !rows.empty() && AsInt(rows[0][0]) == std::int64_t{id} && AsInt(rows[0][1]) == 1;
}

void DevState::SetCharacterData(std::uint32_t characterId, std::string_view bytes,
                                const Orvex::Data::CharacterDataProto* parsed) {
    // Every change of a record rewrites it whole, and every reader parses it whole: a record that
    // would grow past this is refused rather than stored (the request changes nothing). One kept
    // larger before the bound may still shrink.
    if (bytes.size() > MostRecordBytes) {
        const auto held = Select("SELECT length(data) FROM characters WHERE id = ?",
                                 {static_cast<std::int64_t>(characterId)});
        if (held.empty() || AsInt(held[0][0]) < static_cast<std::int64_t>(bytes.size()))
            throw std::length_error("角色数据过大：最多 " + std::to_string(MostRecordBytes) +
                                    " 字节");
    }
    if (!_watcher) {
        Execute("UPDATE characters SET data = ? WHERE id = ?",
                {DevBlobView{bytes}, static_cast<std::int64_t>(characterId)});
        return;
    }
    Transaction([&] {
        Execute("UPDATE characters SET data = ? WHERE id = ?",
                {DevBlobView{bytes}, static_cast<std::int64_t>(characterId)});
        _watcher(characterId, bytes, parsed);
    });
}

}  // namespace devserver
