// The local server's persistent state in SQLite: accounts, session tokens issued at sign-in and
// characters, plus bound-parameter statements for the tables later endpoints add. Thread-safe: the
// HTTP workers and the socket side share one instance.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "devserver/state/DevCharacter.h"
#include "devserver/state/DevSession.h"
#include "devserver/state/DevValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Orvex::Data {
class CharacterDataProto;
}

namespace devserver {

// A state file that cannot be opened or fails its integrity check; what() reads "<file>: <reason>".
// A refused file is left exactly as it was.
class StateFileError : public std::runtime_error {
public:
    StateFileError(std::string path, const std::string& reason);
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

class DevState {
public:
    using Row = std::vector<DevValue>;

    // Opens or creates the database at `path`; ":memory:" keeps it in memory (tests). An existing
    // file is checked (SQLite's quick_check) before anything is written to it; a damaged one throws
    // StateFileError.
    explicit DevState(const std::string& path);
    ~DevState();
    DevState(const DevState&) = delete;
    DevState& operator=(const DevState&) = delete;

    // The file it opened (named in StateFileError).
    const std::string& Path() const { return _path; }

    // The account of (channel, passport), created on first sign-in.
    std::uint32_t FindOrCreateAccount(std::string_view passport, std::string_view channel);
    std::optional<DevSession> FindAccount(std::uint32_t accountId) const;

    // A session token stays valid this long, and an account keeps its newest this many (older
    // sign-ins end).
    static constexpr std::int64_t TokenLifetimeSeconds = 30 * 24 * 3600;
    static constexpr std::int64_t MaxTokensPerAccount = 16;
    // A new random session token for the account. Only a hash of it is stored.
    std::string IssueToken(std::uint32_t accountId);
    std::optional<DevSession> LookupToken(std::string_view token) const;
    void RevokeToken(std::string_view token);

    std::uint32_t AddCharacter(std::uint32_t accountId, std::int32_t serverId,
                               std::string_view name);
    std::vector<DevCharacter> Characters(std::uint32_t accountId) const;
    std::optional<DevCharacter> FindCharacter(std::uint32_t characterId) const;
    // The account's first character on the server, if any.
    std::optional<DevCharacter> CharacterOn(std::uint32_t accountId, std::int32_t serverId) const;
    // The largest record stored: one growing past it throws std::length_error and stores nothing.
    static constexpr std::size_t MostRecordBytes = 512 * 1024;
    // `parsed`, when given, is `bytes` parsed (the change's own record): the watcher reads it
    // instead of parsing the bytes again.
    void SetCharacterData(std::uint32_t characterId, std::string_view bytes,
                          const Orvex::Data::CharacterDataProto* parsed = nullptr);
    // Called with every record SetCharacterData stores, in its transaction (indexes kept as
    // records change); set once, before requests run. `parsed` is the record parsed, or null.
    using CharacterWatcher = std::function<void(std::uint32_t characterId, std::string_view bytes,
                                                const Orvex::Data::CharacterDataProto* parsed)>;
    void WatchCharacters(CharacterWatcher watcher) { _watcher = std::move(watcher); }

    // Statements for other tables; values are always bound, never spliced into the text.
    void Execute(std::string_view sql, std::initializer_list<DevValue> parameters = {});
    // With parameters counted at run time.
    void Execute(std::string_view sql, std::span<const DevValue> parameters) {
        Run(sql, parameters);
    }
    std::vector<Row> Select(std::string_view sql,
                            std::initializer_list<DevValue> parameters = {}) const;
    std::int64_t LastInsertId() const;
    // Rows inserted, changed or deleted since the state opened: a request that moved it wrote.
    std::int64_t TotalChanges() const;
    // Runs `work` in one transaction: all of it is stored, or (when it throws) none of it. It
    // returns once what it wrote, and every change it read, is in the file (synced): it throws
    // NotStored when they could not be stored. Transactions of several threads are committed
    // together (one commit and one sync for all that came while the last was being synced).
    void Transaction(const std::function<void()>& work);
    // Inside a Transaction that is about to write: joins the batch now, so that the reads before
    // its first write run in the batch instead of each in a read transaction of its own. A change
    // that then writes nothing ends the batch as one that only read does.
    void ExpectWrite();
    // Thrown when a batch this thread's statements wrote to or read from could not be stored (its
    // commit or its sync failed): nothing of the batch is stored, or no longer known to be.
    struct NotStored : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // A record a request may change ahead of the state's lock: the one last stored or read of
    // (account, server) by a change of the record. The record in the state decides, under the lock
    // (CharacterHolds).
    struct RecordSeen {
        std::uint32_t Id = 0;
        std::shared_ptr<const std::string> Data;
        // Data parsed, for the next change to take instead of parsing the bytes again: kept for
        // a few records only, and never handed out by SeenRecord.
        std::shared_ptr<Orvex::Data::CharacterDataProto> Parsed;
    };
    std::optional<RecordSeen> SeenRecord(std::uint32_t accountId, std::int32_t serverId) const;
    void SeeRecord(std::uint32_t accountId, std::int32_t serverId, RecordSeen record);
    // The parsed record kept with `data` (the bytes SeenRecord gave), taken by one change: the
    // next one parses the bytes unless this one is seen again. None when none is kept.
    std::shared_ptr<Orvex::Data::CharacterDataProto> TakeParsed(
        std::uint32_t accountId, std::int32_t serverId,
        const std::shared_ptr<const std::string>& data) const;
    // The same for a change under the state's lock, by the bytes it read from the state.
    std::shared_ptr<Orvex::Data::CharacterDataProto> TakeParsed(std::uint32_t accountId,
                                                                std::int32_t serverId,
                                                                const std::string& bytes) const;
    // Whether the account's first character on the server is `id` and holds exactly `data`.
    bool CharacterHolds(std::uint32_t accountId, std::int32_t serverId, std::uint32_t id,
                        const std::string& data) const;
    // While one lives on a thread, a use of the state there throws UsedAhead, and nothing begins.
    struct UsedAhead {};
    class Ahead {
    public:
        Ahead();
        ~Ahead();
        Ahead(const Ahead&) = delete;
        Ahead& operator=(const Ahead&) = delete;
    };

    // Called on the thread storing a batch (one of those waiting for it) after the batch's commit
    // and before its sync (tests hold it there); set before requests run.
    void BeforeSync(std::function<void()> hook) { _beforeSync = std::move(hook); }
    // Syncs the log's descriptor: fdatasync unless replaced (tests fake a failing disk with it);
    // returns 0 or -1 with errno set. Set before requests run.
    void SyncLogWith(std::function<int(int fd)> sync) { _syncLog = std::move(sync); }
    // Threads waiting for their batch to be stored.
    int Waiting() const;

    // SQLite's words for the last statement the file or its folder refused (read-only, cannot be
    // opened, an I/O error, full, damaged); none while every statement could be stored.
    std::optional<std::string> LastStorageFault() const;

private:
    class Held;
    friend class Held;
    // Stops the writer (committing the open batch) and closes the file.
    void Close();
    std::vector<Row> Run(std::string_view sql, std::span<const DevValue> parameters) const;
    std::vector<Row> RunHeld(std::string_view sql, std::span<const DevValue> parameters) const;
    // Opens the batch the next changes join (the open one, unless it was lost); under _lock.
    void JoinBatch() const;
    // Refuses when the store has failed closed, and ends an open batch a failed statement rolled
    // back whole; under _lock.
    void SettleBatch() const;
    // Opens a thread's savepoints from `open` up to its `nested` transactions, outermost first
    // (each transaction's savepoint waits for its first change); under _lock.
    void OpenSavepoints(int& open, int nested) const;
    // Empties what was read from a batch that was not stored.
    void ForgetBatchReads() const;
    // Waits until the batch `seen` is stored; false when it could not be.
    bool AwaitStored(std::uint64_t seen) const;
    // Stores the open batch; the caller holds the writing turn.
    void StoreOpenBatch() const;
    // Sessions of tokens looked up outside a transaction, by token hash: a request's token check
    // then waits on no writer. Filled and emptied under _lock (beside the rows they mirror);
    // read under _sessionsLock alone.
    struct KnownSession {
        DevSession Session;
        std::int64_t Issued = 0;  // unix seconds
    };
    void ForgetSessions(std::uint32_t accountId);
    static int OnLogCommit(void* state, sqlite3* db, const char* name, int pages);
    // Writes zeros ahead of the log's last frame once it comes near the file's end; under _lock
    // (the committing thread's WAL hook).
    void GrowLog(int frames) const;

    std::string _path;
    sqlite3* _db = nullptr;
    std::string _logPath;  // the write-ahead log synced after each batch; none in memory
    // The log opened once for its syncs (by the thread storing a batch), opened anew should
    // SQLite have made the file anew.
    mutable int _logFd = -1;
    // The log opened to write its zeros ahead (GrowLog), the file's length they reached, and the
    // page size its frames hold. Under _lock.
    mutable int _growFd = -1;
    mutable std::int64_t _logGrownTo = 0;
    std::int64_t _pageBytes = 0;
    mutable sqlite3_stmt* _begin = nullptr;
    mutable sqlite3_stmt* _commit = nullptr;
    mutable sqlite3_stmt* _rollback = nullptr;
    // Runs a transaction statement (BEGIN, COMMIT, ROLLBACK) kept prepared; false with SQLite's
    // words in `error`. Under _lock.
    bool Control(std::string_view sql, std::string* error = nullptr) const;
    // Syncs the log's data to the disk; false with the system's words in `fault`.
    bool SyncLog(std::string& fault) const;
    mutable std::recursive_mutex _lock;  // one statement or transaction at a time
    // Statements kept prepared by their text (each request runs the same few), reset after each run.
    mutable std::map<std::string, sqlite3_stmt*, std::less<>> _statements;
    mutable std::optional<std::string> _storageFault;
    CharacterWatcher _watcher;
    // The batch: one transaction open on the connection that every thread's changes join as
    // savepoints until a thread waiting for it commits it. Under _lock.
    mutable bool _batchOpen = false;
    mutable bool _batchDirty = false;  // a statement of it may have written
    mutable std::uint64_t _batch = 0;  // the open batch, else the last one opened
    mutable std::uint64_t _lastCommitted = 0;
    // The stores' progress, under _storeLock: batches up to _done are committed and synced, but
    // those in _failed.
    mutable std::mutex _storeLock;
    mutable std::condition_variable _written;  // a turn finished a batch
    mutable bool _writing = false;             // a waiting thread's turn stores the open batch
    mutable std::uint64_t _done = 0;
    mutable std::set<std::uint64_t> _failed;
    mutable int _waiting = 0;
    std::function<void()> _beforeSync;
    std::function<int(int)> _syncLog;
    // The first batch whose sync failed, 0 while none did. The kernel may have dropped that
    // batch's log pages as written, so a later sync succeeding says nothing of them, and every
    // later batch follows them in the log (recovery keeps none past a lost page): from then on no
    // batch is stored or read as stored, until a restart recovers what reached the disk.
    mutable std::atomic<std::uint64_t> _unsyncedFrom{0};
    mutable std::mutex _seenLock;
    mutable std::map<std::pair<std::uint32_t, std::int32_t>, RecordSeen> _seen;  // under _seenLock
    // The records of _seen kept parsed, each with when it was last kept (under _seenLock).
    mutable std::map<std::pair<std::uint32_t, std::int32_t>, std::uint64_t> _parsedAt;
    mutable std::uint64_t _seenTick = 0;
    mutable std::mutex _sessionsLock;
    mutable std::unordered_map<std::string, KnownSession> _sessions;
};

}  // namespace devserver
