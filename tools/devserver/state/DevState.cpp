#include "devserver/state/DevState.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "devserver/LockSoon.h"
#include "devserver/state/LogWrites.h"
#include "platform/io/Hashes.h"
#include "platform/io/SecureRandom.h"

namespace devserver {

namespace {

// The deferred transaction this thread runs, if any (see DevState::DeferredTransaction).
struct PendingTransaction {
    const DevState* State = nullptr;
    const std::function<void()>* Begun = nullptr;
    std::unique_lock<std::recursive_mutex> Held;  // from its start to its end
    bool Nested = false;  // started inside this thread's own transaction: a savepoint of it
};
thread_local PendingTransaction* tPending = nullptr;
thread_local int tAhead = 0;  // DevState::Ahead scopes on this thread

constexpr const char* kSchema = R"sql(
PRAGMA foreign_keys = ON;
CREATE TABLE IF NOT EXISTS accounts (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  passport TEXT NOT NULL UNIQUE,
  channel  TEXT NOT NULL,
  created  INTEGER NOT NULL DEFAULT (strftime('%s','now'))
);
CREATE TABLE IF NOT EXISTS tokens (
  hash       TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  issued     INTEGER NOT NULL DEFAULT (strftime('%s','now'))
);
CREATE INDEX IF NOT EXISTS tokens_account ON tokens (account_id);
CREATE TABLE IF NOT EXISTS characters (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  server_id  INTEGER NOT NULL,
  name       TEXT NOT NULL,
  data       BLOB NOT NULL DEFAULT x''
);
-- A player's character on a server is looked up in every request that changes its record.
CREATE INDEX IF NOT EXISTS characters_account ON characters (account_id, server_id);
)sql";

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
// default is a thousand), and the log is synced from the syncer's thread each time it has grown by
// kSyncAheadPages. With the log synced ahead, what a checkpoint still costs under the lock is the
// file's sync after the copy and the log's first page when it begins again, the same for a long
// log as for a short one: four times fewer checkpoints took 3-5 us off a request's hold.
constexpr int kCheckpointPages = 4000;
constexpr int kSyncAheadPages = 200;

}  // namespace

// With synchronous=NORMAL a commit only appends to the log, and each checkpoint first syncs the
// whole log, under the state's lock: with 16 players reporting, the sync of a thousand pages was
// about a sixth of every idle report's hold of the lock. This thread syncs the log as it grows,
// off the lock, so that the checkpoint's own sync finds little left to write. It adds syncs and
// removes none: what a commit keeps, and when, is as before.
class DevState::LogSyncer {
public:
    explicit LogSyncer(std::string path) : _path(std::move(path)), _thread([this] { Run(); }) {}
    ~LogSyncer() {
        {
            std::lock_guard guard(_lock);
            _stop = true;
        }
        _wake.notify_one();
        _thread.join();
    }
    LogSyncer(const LogSyncer&) = delete;
    LogSyncer& operator=(const LogSyncer&) = delete;

    void Ask() {
        {
            std::lock_guard guard(_lock);
            ++_asked;
        }
        _wake.notify_one();
    }

private:
    void Run() {
        int fd = -1;
        std::uint64_t done = 0;
        std::unique_lock guard(_lock);
        for (;;) {
            _wake.wait(guard, [&] { return _stop || _asked != done; });
            if (_stop)
                break;
            const std::uint64_t asked = _asked;
            guard.unlock();
            // The log of the open file (a log made anew after one was removed is opened again).
            struct stat named {};
            struct stat held {};
            if (fd >= 0 && (::stat(_path.c_str(), &named) != 0 || ::fstat(fd, &held) != 0 ||
                            named.st_ino != held.st_ino || named.st_dev != held.st_dev)) {
                ::close(fd);
                fd = -1;
            }
            if (fd < 0)
                fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0)
                ::fdatasync(fd);
            guard.lock();
            done = asked;
        }
        if (fd >= 0)
            ::close(fd);
    }

    const std::string _path;
    std::mutex _lock;
    std::condition_variable _wake;
    std::uint64_t _asked = 0;
    bool _stop = false;
    std::thread _thread;  // last: starts once the rest is built
};

// Called after each commit with the log's length in pages, on the committing thread (under the
// state's lock). Replaces SQLite's own hook, whose checkpoint it keeps.
int DevState::OnLogCommit(void* opaque, sqlite3* db, const char* name, int pages) {
    auto& state = *static_cast<DevState*>(opaque);
    if (pages < state._logPagesAsked)  // the log began again after a checkpoint
        state._logPagesAsked = 0;
    if (pages >= kCheckpointPages) {
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        state._logPagesAsked = 0;
    } else if (pages - state._logPagesAsked >= kSyncAheadPages) {
        state._logPagesAsked = pages;
        state._logSyncer->Ask();
    }
    return SQLITE_OK;
}

StateFileError::StateFileError(std::string path, const std::string& reason)
    : std::runtime_error(path + ": " + reason), _path(std::move(path)) {}

DevState::DevState(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        LogWritesVfs()) != SQLITE_OK) {
        std::string error = _db != nullptr ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw StateFileError(path, "cannot open the state database: " + error);
    }
    sqlite3_busy_timeout(_db, 5000);
    if (const auto refusal = QuickCheck(_db)) {
        sqlite3_close(_db);
        throw StateFileError(path, *refusal);
    }
    char* error = nullptr;
    // A write-ahead log: a commit appends to one file, where the rollback journal created, synced
    // and deleted a file for every transaction. synchronous=NORMAL: a commit has been written to the
    // log when it returns, so a server killed at any point (kill -9, a crash) keeps every answered
    // commit, and the log is synced at each checkpoint; a sync per commit, which only a lost machine
    // (power) needs, was most of a request's cost. A folder that refuses the log keeps the journal:
    // the writes then report what is wrong with it.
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
    sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (logged) {
        if (const char* file = sqlite3_db_filename(_db, "main"); file != nullptr && *file != 0) {
            _logSyncer = std::make_unique<LogSyncer>(sqlite3_filename_wal(file));
            sqlite3_wal_hook(_db, &DevState::OnLogCommit, this);
        }
    }
    if (sqlite3_exec(_db, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string text = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        sqlite3_close(_db);
        throw StateFileError(path, "cannot prepare the state database: " + text);
    }
}

DevState::~DevState() {
    for (const auto& [text, statement] : _statements)
        sqlite3_finalize(statement);
    sqlite3_wal_hook(_db, nullptr, nullptr);
    _logSyncer.reset();
    sqlite3_close(_db);
}

void DevState::CheckWritten(LogWritesAfter& after) const {
    if (const int rc = after.Finish(); rc != SQLITE_OK) {
        std::string error = sqlite3_errstr(rc);
        {
            std::lock_guard<std::recursive_mutex> guard(_lock);
            _storageFault = error;
        }
        throw std::runtime_error("state statement failed: the log could not be written (" + error +
                                 ")");
    }
}

std::vector<DevState::Row> DevState::Run(std::string_view sql,
                                         std::span<const DevValue> parameters) const {
    LogWritesAfter after;  // a commit outside a transaction is written once the lock is let go
    std::vector<Row> rows = RunHeld(sql, parameters);
    CheckWritten(after);
    return rows;
}

std::vector<DevState::Row> DevState::RunHeld(std::string_view sql,
                                             std::span<const DevValue> parameters) const {
    const auto guard = Hold();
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
                } else {
                    return sqlite3_bind_blob(statement, index, v.Bytes.data(),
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
    const auto guard = Hold();
    return sqlite3_last_insert_rowid(_db);
}

std::int64_t DevState::TotalChanges() const {
    const auto guard = Hold();
    return sqlite3_total_changes64(_db);
}

std::unique_lock<std::recursive_mutex> DevState::Hold() const {
    if (tAhead > 0)
        throw UsedAhead{};
    auto guard = LockSoon(_lock);
    if (tPending != nullptr && tPending->State == this && !tPending->Held.owns_lock()) {
        // This thread's deferred transaction starts at its first use of the state; the hold it
        // keeps lasts until the transaction ends.
        tPending->Held = std::unique_lock(_lock);
        tPending->Nested = !sqlite3_get_autocommit(_db);
        try {
            Run(tPending->Nested ? "SAVEPOINT deferred" : "BEGIN IMMEDIATE", {});
        } catch (...) {
            tPending->Held.unlock();  // nothing begun, nothing to roll back
            throw;
        }
        if (*tPending->Begun)
            (*tPending->Begun)();
    }
    return guard;
}

void DevState::DeferredTransaction(const std::function<void()>& work,
                                   const std::function<void()>& begun) {
    if (tPending != nullptr) {  // inside another: one transaction, as Transaction nests
        Transaction([&] {
            if (begun)
                begun();
            work();
        });
        return;
    }
    LogWritesAfter after;  // first: its pages go to the file after the lock is let go
    PendingTransaction pending{this, &begun, {}};
    tPending = &pending;
    struct End {
        ~End() { tPending = nullptr; }
    } end;
    try {
        work();
    } catch (...) {
        if (pending.Held.owns_lock()) {
            tPending = nullptr;  // the rollback is no start
            if (pending.Nested) {
                Execute("ROLLBACK TO deferred");
                Execute("RELEASE deferred");
            } else {
                Execute("ROLLBACK");
            }
        }
        throw;
    }
    tPending = nullptr;
    if (pending.Held.owns_lock()) {
        Execute(pending.Nested ? "RELEASE deferred" : "COMMIT");
        pending.Held.unlock();
    }
    CheckWritten(after);
}

void DevState::Transaction(const std::function<void()>& work) {
    LogWritesAfter after;  // first: its pages go to the file after the lock is let go
    {
        const auto guard = Hold();
        // Inside another transaction (an endpoint's own, around the whole request) it is a
        // savepoint.
        if (!sqlite3_get_autocommit(_db)) {
            Execute("SAVEPOINT inner");
            try {
                work();
            } catch (...) {
                Execute("ROLLBACK TO inner");
                Execute("RELEASE inner");
                throw;
            }
            Execute("RELEASE inner");
            return;
        }
        Execute("BEGIN IMMEDIATE");
        try {
            work();
        } catch (...) {
            Execute("ROLLBACK");
            throw;
        }
        Execute("COMMIT");
    }
    CheckWritten(after);
}

std::uint32_t DevState::FindOrCreateAccount(std::string_view passport, std::string_view channel) {
    const auto guard = Hold();
    std::string key(passport);
    auto rows = Select("SELECT id FROM accounts WHERE passport = ?", {key});
    if (!rows.empty())
        return static_cast<std::uint32_t>(AsInt(rows[0][0]));
    Execute("INSERT INTO accounts (passport, channel) VALUES (?, ?)", {key, std::string(channel)});
    return static_cast<std::uint32_t>(LastInsertId());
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
    const auto guard = Hold();
    auto rows = Select(
        "SELECT a.id, a.passport, a.channel, t.issued FROM tokens t JOIN accounts a ON a.id = "
        "t.account_id WHERE t.hash = ? AND t.issued >= strftime('%s','now') - ?",
        {hash, std::int64_t{TokenLifetimeSeconds}});
    if (rows.empty())
        return std::nullopt;
    DevSession session{static_cast<std::uint32_t>(AsInt(rows[0][0])), AsText(rows[0][1]),
                       AsText(rows[0][2])};
    // Only a committed token is kept: one read inside a transaction may yet be rolled back.
    if (sqlite3_get_autocommit(_db)) {
        constexpr std::size_t MostKnown = 4096;
        std::lock_guard known(_sessionsLock);
        if (_sessions.size() >= MostKnown)
            _sessions.clear();
        _sessions.insert_or_assign(std::move(hash), KnownSession{session, AsInt(rows[0][3])});
    }
    return session;
}

void DevState::RevokeToken(std::string_view token) {
    const auto guard = Hold();
    std::string hash = TokenHash(token);
    Execute("DELETE FROM tokens WHERE hash = ?", {hash});
    std::lock_guard known(_sessionsLock);
    _sessions.erase(hash);
}

std::uint32_t DevState::AddCharacter(std::uint32_t accountId, std::int32_t serverId,
                                     std::string_view name) {
    const auto guard = Hold();
    Execute("INSERT INTO characters (account_id, server_id, name) VALUES (?, ?, ?)",
            {std::int64_t{accountId}, std::int64_t{serverId}, std::string(name)});
    return static_cast<std::uint32_t>(LastInsertId());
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

std::optional<DevState::RecordSeen> DevState::RecordAhead(std::uint32_t accountId,
                                                          std::int32_t serverId) const {
    if (tPending == nullptr || tPending->State != this || tPending->Held.owns_lock())
        return std::nullopt;
    std::lock_guard guard(_seenLock);
    const auto found = _seen.find({accountId, serverId});
    if (found == _seen.end())
        return std::nullopt;
    return found->second;
}

void DevState::SeeRecord(std::uint32_t accountId, std::int32_t serverId, RecordSeen record) {
    constexpr std::size_t MostSeen = 512;
    std::lock_guard guard(_seenLock);
    if (_seen.size() >= MostSeen)
        _seen.clear();
    _seen.insert_or_assign({accountId, serverId}, std::move(record));
}

bool DevState::CharacterHolds(std::uint32_t accountId, std::int32_t serverId, std::uint32_t id,
                              const std::string& data) const {
    const auto rows = Select(
        "SELECT id, data = ? FROM characters WHERE account_id = ? AND server_id = ? ORDER BY id "
        "LIMIT 1",
        {DevBlob{data}, std::int64_t{accountId}, std::int64_t{serverId}});
    return !rows.empty() && AsInt(rows[0][0]) == std::int64_t{id} && AsInt(rows[0][1]) == 1;
}

void DevState::SetCharacterData(std::uint32_t characterId, std::string_view bytes) {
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
                {DevBlob{std::string(bytes)}, static_cast<std::int64_t>(characterId)});
        return;
    }
    Transaction([&] {
        Execute("UPDATE characters SET data = ? WHERE id = ?",
                {DevBlob{std::string(bytes)}, static_cast<std::int64_t>(characterId)});
        _watcher(characterId, bytes);
    });
}

}  // namespace devserver
