/*
 * Keeps tagged values and numbered pieces of raw text in one SQLite file, sealing the values when
 * a password is given. The factories build the object and then call Open, whose CheckSchema tells
 * a blank file from a valid or faulty one and sets blank_, encrypted_ and key_. Those three steer
 * the rest: reads of a blank file return nothing without touching SQL, and changes run inside
 * InTransaction, which creates the tables first when the file is blank. Stored values pass through
 * SealValue and OpenValue, and SQLite errors leave as StorageError through Fail.
 */
#include "platform/storage/StorageFile.h"

#include <openssl/crypto.h>
#include <sqlite3.h>

#include <mutex>

#include "platform/io/Files.h"
#include "platform/io/SecureRandom.h"
#include "platform/storage/StorageTestHooks.h"

namespace platform {

namespace {

constexpr int ApplicationId = 0x554C4D53;  // "ULMS"
constexpr int FormatVersion = 1;
constexpr const char* KdfName = "pbkdf2-hmac-sha256";
constexpr std::uint32_t MaxIterations = 1000000;  // bounds the work a damaged file can ask for
constexpr std::string_view CheckContext = "ulmarch-storage key check";

std::mutex& HookLock() {
    static std::mutex lock;
    return lock;
}

std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}

// The authenticated context of an entry: prefix, one kind byte, then the tag, so tag "a" gives 22
// + 1 + 1 = 24 bytes. Another layout would make existing sealed entries fail to open.
Bytes EntryContext(StorageValueKind kind, const std::string& tag) {
    // The explicit length keeps the trailing NUL, which a view built from the bare literal would
    // drop.
    const std::string_view prefix("ulmarch-storage entry\0", 22);
    Bytes context(prefix.begin(), prefix.end());
    context.push_back(static_cast<std::uint8_t>(kind));
    context.insert(context.end(), tag.begin(), tag.end());
    return context;
}

// Binds a raw piece to its sequence number, so sealed pieces swapped between rows fail to open.
// The result is 20 + 8 = 28 bytes, with the number lowest byte first.
Bytes RawContext(std::int64_t seq) {
    const std::string_view prefix("ulmarch-storage raw\0", 20);
    Bytes context(prefix.begin(), prefix.end());
    for (int i = 0; i < 8; ++i)
        context.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(seq) >> (8 * i)));
    return context;
}

// Compares the full 64-bit number before a cast could narrow a large one into range. A kind added
// past MapInt32Bool needs the upper bound moved.
bool KnownKind(std::int64_t kind) {
    return kind >= static_cast<int>(StorageValueKind::Bool) &&
           kind <= static_cast<int>(StorageValueKind::MapInt32Bool);
}

// A prepared statement, finalised on scope exit.
class Statement {
public:
    Statement(sqlite3* db, const char* sql, int& rc) {
        rc = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* Get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Binds bytes as a blob (an empty one, never NULL, for no bytes).
int BindBytes(sqlite3_stmt* stmt, int index, ByteView bytes) {
    // SQLite binds NULL for a null pointer, which the NOT NULL columns would reject. With
    // SQLITE_STATIC it keeps the caller's pointer, so the bytes must live until the statement is
    // done with them.
    static const char empty = 0;
    const void* data = bytes.empty() ? static_cast<const void*>(&empty) : bytes.data();
    return sqlite3_bind_blob64(stmt, index, data, bytes.size(), SQLITE_STATIC);
}

// Tags are bound as blobs to match how they are stored; SQLite never treats a text and a blob as
// equal, so a tag bound as text would find nothing.
int BindBytes(sqlite3_stmt* stmt, int index, const std::string& text) {
    return BindBytes(stmt, index, AsBytes(text));
}

}  // namespace

void StorageTestHooks::SetBeforeCommit(std::function<void()> hook) {
    std::lock_guard guard(HookLock());
    Hook() = std::move(hook);
}

// Copies the hook under the lock and calls it outside, so a hook may itself call SetBeforeCommit
// without deadlock. If it throws, InTransaction rolls the change back.
void StorageTestHooks::RunBeforeCommit() {
    std::function<void()> hook;
    {
        std::lock_guard guard(HookLock());
        hook = Hook();
    }
    if (hook)
        hook();
}

StorageFile::StorageFile(std::filesystem::path path, const StorageIdentifier& id)
    : path_(std::move(path)), password_(id.Password()) {}

// Statements are finalised before their connection is closed. OPENSSL_cleanse is used since an
// ordinary clear of a dying object may be optimised away.
StorageFile::~StorageFile() {
    for (sqlite3_stmt* stmt : prepared_)
        sqlite3_finalize(stmt);
    if (db_)
        sqlite3_close_v2(db_);
    OPENSSL_cleanse(key_.data(), key_.size());
}

std::unique_ptr<StorageFile> StorageFile::OpenExisting(const std::filesystem::path& path,
                                                       const StorageIdentifier& id) {
    if (!Files::Exists(path))
        return nullptr;
    std::unique_ptr<StorageFile> file(new StorageFile(path, id));
    // Without the create flag, a file that vanishes after the check above is an error and not a
    // new empty database.
    file->Open(false);
    return file;
}

std::unique_ptr<StorageFile> StorageFile::OpenOrCreate(const std::filesystem::path& path,
                                                       const StorageIdentifier& id) {
    std::unique_ptr<StorageFile> file(new StorageFile(path, id));
    file->Open(true);
    return file;
}

// Turns an SQLite result code into an exception and does not return. The low byte is the primary
// code: extended code 267 & 0xFF is 11, SQLITE_CORRUPT. Other failures, such as a busy database,
// become Io.
void StorageFile::Fail(int code, const std::string& what) const {
    const int primary = code & 0xFF;
    const std::string message = what + " in '" + path_.string() +
                                "': " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    if (primary == SQLITE_CORRUPT)
        Fault(StorageErrorKind::Corrupt, message);
    if (primary == SQLITE_NOTADB)
        Fault(StorageErrorKind::Foreign, message);
    throw StorageError(StorageErrorKind::Io, message);
}

void StorageFile::Fault(StorageErrorKind kind, const std::string& what) const {
    throw StorageError(
        kind, "store file '" + path_.filename().string() + "' " + ToString(kind) + ": " + what);
}

void StorageFile::Exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Fail(rc, "running the store's SQL");
}

// Prepares each statement on first use and keeps it for later calls. The SQL table is indexed by
// Prepared, so its order must match that enum. Statements on entries cannot be prepared before the
// tables exist.
sqlite3_stmt* StorageFile::Cached(Prepared which) {
    static constexpr const char* Sql[PreparedCount] = {
        "BEGIN IMMEDIATE",
        "COMMIT",
        "SELECT 1 FROM entries WHERE tag = ?",
        "SELECT kind, value FROM entries WHERE tag = ?",
        "INSERT OR REPLACE INTO entries(tag, kind, value) VALUES(?, ?, ?)",
    };
    sqlite3_stmt*& stmt = prepared_[which];
    if (stmt == nullptr) {
        const int rc =
            sqlite3_prepare_v3(db_, Sql[which], -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            stmt = nullptr;
            Fail(rc, "preparing the store's SQL");
        }
    }
    return stmt;
}

void StorageFile::Run(Prepared which, const char* what) {
    sqlite3_stmt* stmt = Cached(which);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        Fail(rc, what);
}

// Leaves a cached statement ready for its next use, its blobs unbound.
class Reuse {
public:
    explicit Reuse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    // The bindings point at the caller's memory, so they are cleared before that memory goes; a
    // SELECT left unreset would also keep its read transaction open.
    ~Reuse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Reuse(const Reuse&) = delete;
    Reuse& operator=(const Reuse&) = delete;
    sqlite3_stmt* Get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

void StorageFile::Open(bool create) {
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK)
        Fail(rc, "opening");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    Exec("PRAGMA synchronous=FULL; PRAGMA cell_size_check=ON;");
    CheckSchema();
}

// Runs at opening and again from CreateSchema under the write lock, so it must start from a fresh
// blank_.
void StorageFile::CheckSchema() {
    blank_ = false;
    int rc;
    auto readInt = [&](const char* sql) {
        Statement s(db_, sql, rc);
        if (rc != SQLITE_OK)
            Fail(rc, "reading the header");
        rc = sqlite3_step(s.Get());
        if (rc != SQLITE_ROW)
            Fail(rc, "reading the header");
        return sqlite3_column_int64(s.Get(), 0);
    };
    const std::int64_t appId = readInt("PRAGMA application_id");
    const std::int64_t version = readInt("PRAGMA user_version");
    const std::int64_t objects = readInt("SELECT count(*) FROM sqlite_schema");
    // All three must be zero: a database with tables but no application id belongs to something
    // else and is refused as foreign below.
    if (appId == 0 && version == 0 && objects == 0) {
        blank_ = true;
        return;
    }
    if (appId != ApplicationId)
        Fault(StorageErrorKind::Foreign,
              "not a store file (application id " + std::to_string(appId) + ")");
    if (version != FormatVersion)
        Fault(StorageErrorKind::Foreign, "unknown format version " + std::to_string(version));
    if (readInt("SELECT count(*) FROM sqlite_schema WHERE type='table' AND name IN "
                "('meta','entries','raw')") != 3) {
        Fault(StorageErrorKind::Corrupt, "tables missing");
    }

    Statement s(db_, "SELECT name, value FROM meta", rc);
    if (rc != SQLITE_OK)
        Fail(rc, "reading the file settings");
    // Empty optionals tell an absent setting from a stored 0. A row of the wrong type is skipped
    // and so ends up as absent.
    std::optional<std::int64_t> encrypted, iterations;
    std::optional<std::string> kdf;
    Bytes salt, check;
    while ((rc = sqlite3_step(s.Get())) == SQLITE_ROW) {
        if (sqlite3_column_type(s.Get(), 0) != SQLITE_TEXT)
            continue;
        const std::string name(reinterpret_cast<const char*>(sqlite3_column_text(s.Get(), 0)),
                               static_cast<std::size_t>(sqlite3_column_bytes(s.Get(), 0)));
        const int type = sqlite3_column_type(s.Get(), 1);
        auto blob = [&] {
            const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s.Get(), 1));
            return Bytes(p, p + sqlite3_column_bytes(s.Get(), 1));
        };
        if (name == "encrypted" && type == SQLITE_INTEGER)
            encrypted = sqlite3_column_int64(s.Get(), 1);
        if (name == "iterations" && type == SQLITE_INTEGER)
            iterations = sqlite3_column_int64(s.Get(), 1);
        if (name == "kdf" && type == SQLITE_TEXT) {
            kdf = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s.Get(), 1)));
        }
        if (name == "salt" && type == SQLITE_BLOB)
            salt = blob();
        if (name == "check" && type == SQLITE_BLOB)
            check = blob();
    }
    if (rc != SQLITE_DONE)
        Fail(rc, "reading the file settings");
    if (!encrypted || (*encrypted != 0 && *encrypted != 1))
        Fault(StorageErrorKind::Corrupt, "encryption switch missing");
    encrypted_ = *encrypted == 1;
    if (encrypted_) {
        if (!kdf || *kdf != KdfName)
            Fault(StorageErrorKind::Foreign, "unknown key derivation");
        // Checked before DeriveKey runs, since the round count decides its cost. The check value
        // seals an empty text, so it is 12 + 16 = 28 bytes.
        if (!iterations || *iterations < 1 || *iterations > MaxIterations ||
            salt.size() != StorageCipher::SaltSize ||
            check.size() != StorageCipher::NonceSize + StorageCipher::TagSize) {
            Fault(StorageErrorKind::Corrupt, "key settings damaged");
        }
    }
    if (encrypted_ && password_.empty())
        Fault(StorageErrorKind::WrongPassword, "the file is encrypted and no password was given");
    if (!encrypted_ && !password_.empty())
        Fault(StorageErrorKind::WrongPassword,
              "the file is not encrypted but a password was given");
    if (encrypted_) {
        key_ = StorageCipher::DeriveKey(password_, salt, static_cast<std::uint32_t>(*iterations));
        // Opening the check value proves the password now, so a later value that fails to open can
        // be reported as damage.
        if (!StorageCipher::Open(key_, AsBytes(CheckContext), check))
            Fault(StorageErrorKind::WrongPassword, "the password does not open it");
    }
}

// Runs change as one unit: it and any table creation are committed together or not at all. Must
// not be nested, as SQLite refuses BEGIN inside a transaction.
template <class Fn>
void StorageFile::InTransaction(Fn&& change) {
    // BEGIN IMMEDIATE takes the write lock at once, so no other writer can alter what change reads
    // before the commit. A failed BEGIN leaves nothing to roll back, hence its place outside the
    // try.
    Run(Begin, "running the store's SQL");
    try {
        if (blank_)
            CreateSchema();
        change();
        StorageTestHooks::RunBeforeCommit();
        Run(Commit, "running the store's SQL");
    } catch (...) {
        // SQLite rolls back by itself on some errors, while a failed COMMIT can leave the
        // transaction open; autocommit is off just in the second case.
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (blank_)
            encrypted_ = false;
        throw;
    }
    // Cleared after the commit, not in CreateSchema, so a rollback leaves the next change to
    // create the tables again.
    blank_ = false;
}

void StorageFile::CreateSchema() {
    // Another writer may have created it since this connection looked.
    CheckSchema();
    // If another writer got there first, CheckSchema has loaded that file's settings and key, and
    // new ones must not overwrite them.
    if (!blank_)
        return;
    // The id and version are part of the database header page, so they roll back with the tables.
    // meta.value has no declared type and so keeps the type bound, which CheckSchema tests.
    Exec(("PRAGMA application_id=" + std::to_string(ApplicationId) +
          "; PRAGMA user_version=" + std::to_string(FormatVersion) +
          ";"
          "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
          "CREATE TABLE entries(tag BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB "
          "NOT NULL) WITHOUT ROWID;"
          "CREATE TABLE raw(seq INTEGER PRIMARY KEY, value BLOB NOT NULL);")
             .c_str());
    int rc;
    Statement s(db_, "INSERT INTO meta(name, value) VALUES(?, ?)", rc);
    if (rc != SQLITE_OK)
        Fail(rc, "creating the file");
    auto put = [&](const char* name, auto bind) {
        sqlite3_reset(s.Get());
        sqlite3_bind_text(s.Get(), 1, name, -1, SQLITE_STATIC);
        bind();
        rc = sqlite3_step(s.Get());
        if (rc != SQLITE_DONE)
            Fail(rc, "creating the file");
    };
    encrypted_ = !password_.empty();
    put("encrypted", [&] { sqlite3_bind_int(s.Get(), 2, encrypted_ ? 1 : 0); });
    if (encrypted_) {
        const Bytes salt = SecureRandom::GetBytes(StorageCipher::SaltSize);
        key_ = StorageCipher::DeriveKey(password_, salt, StorageCipher::Iterations);
        const Bytes check = StorageCipher::Seal(key_, AsBytes(CheckContext), {});
        put("kdf", [&] { sqlite3_bind_text(s.Get(), 2, KdfName, -1, SQLITE_STATIC); });
        // The rounds are stored with the file, so changing StorageCipher::Iterations leaves older
        // files readable.
        put("iterations", [&] { sqlite3_bind_int64(s.Get(), 2, StorageCipher::Iterations); });
        put("salt", [&] { BindBytes(s.Get(), 2, salt); });
        put("check", [&] { BindBytes(s.Get(), 2, check); });
    }
}

Bytes StorageFile::SealValue(ByteView context, ByteView value) const {
    if (!encrypted_)
        return Bytes(value.begin(), value.end());
    return StorageCipher::Seal(key_, context, value);
}

Bytes StorageFile::OpenValue(ByteView context, ByteView stored) const {
    if (!encrypted_)
        return Bytes(stored.begin(), stored.end());
    std::optional<Bytes> plain = StorageCipher::Open(key_, context, stored);
    if (!plain)
        Fault(StorageErrorKind::Corrupt, "a value fails its authentication");
    return std::move(*plain);
}

// Looks for the row without opening its value. A blank file has no entries table, so the question
// is answered before the SQL is prepared.
bool StorageFile::Has(const std::string& tag) {
    if (blank_)
        return false;
    const Reuse s(Cached(HasEntry));
    int rc;
    if ((rc = BindBytes(s.Get(), 1, tag)) != SQLITE_OK)
        Fail(rc, "binding a tag");
    rc = sqlite3_step(s.Get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Fail(rc, "looking up an entry");
    return rc == SQLITE_ROW;
}

std::optional<StorageFile::Entry> StorageFile::Read(const std::string& tag) {
    if (blank_)
        return std::nullopt;
    const Reuse s(Cached(ReadEntry));
    int rc;
    if ((rc = BindBytes(s.Get(), 1, tag)) != SQLITE_OK)
        Fail(rc, "binding a tag");
    rc = sqlite3_step(s.Get());
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW)
        Fail(rc, "reading an entry");
    const std::int64_t kind = sqlite3_column_int64(s.Get(), 0);
    if (sqlite3_column_type(s.Get(), 0) != SQLITE_INTEGER || !KnownKind(kind)) {
        Fault(StorageErrorKind::Corrupt, "entry of unknown kind");
    }
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s.Get(), 1));
    // This view points into SQLite's memory, which is valid until the statement is reset;
    // OpenValue copies it out before s is destroyed.
    const ByteView stored(p, static_cast<std::size_t>(sqlite3_column_bytes(s.Get(), 1)));
    const auto valueKind = static_cast<StorageValueKind>(kind);
    return Entry{valueKind, OpenValue(EntryContext(valueKind, tag), stored)};
}

void StorageFile::WriteEntryNow(const std::string& tag, StorageValueKind kind, ByteView value) {
    // stored is declared before s so that it outlives the binding: s is destroyed first and clears
    // it.
    const Bytes stored = SealValue(EntryContext(kind, tag), value);
    const Reuse s(Cached(WriteEntry));
    int rc;
    if ((rc = BindBytes(s.Get(), 1, tag)) != SQLITE_OK ||
        (rc = sqlite3_bind_int(s.Get(), 2, static_cast<int>(kind))) != SQLITE_OK ||
        (rc = BindBytes(s.Get(), 3, stored)) != SQLITE_OK) {
        Fail(rc, "saving an entry");
    }
    rc = sqlite3_step(s.Get());
    if (rc != SQLITE_DONE)
        Fail(rc, "saving an entry");
}

void StorageFile::Write(const std::string& tag, StorageValueKind kind, ByteView value) {
    InTransaction([&] { WriteEntryNow(tag, kind, value); });
}

// A failure on a later entry undoes the earlier ones, and for a repeated tag the last entry wins.
// An empty list still creates the tables of a blank file.
void StorageFile::WriteAll(const std::vector<StorageEntry>& entries) {
    InTransaction([&] {
        for (const StorageEntry& entry : entries)
            WriteEntryNow(entry.Tag, entry.Kind, entry.Value);
    });
}

bool StorageFile::Remove(const std::string& tag) {
    if (blank_)
        return false;
    bool removed = false;
    InTransaction([&] {
        int rc;
        Statement s(db_, "DELETE FROM entries WHERE tag = ?", rc);
        if (rc != SQLITE_OK)
            Fail(rc, "removing an entry");
        if ((rc = BindBytes(s.Get(), 1, tag)) != SQLITE_OK)
            Fail(rc, "binding a tag");
        rc = sqlite3_step(s.Get());
        if (rc != SQLITE_DONE)
            Fail(rc, "removing an entry");
        // tag is the primary key, so the count is 0 or 1.
        removed = sqlite3_changes(db_) > 0;
    });
    return removed;
}

// Clears entries alone; raw text and the file's settings stay.
std::size_t StorageFile::RemoveAll() {
    if (blank_)
        return 0;
    std::size_t removed = 0;
    InTransaction([&] {
        Exec("DELETE FROM entries");
        removed = static_cast<std::size_t>(sqlite3_changes(db_));
    });
    return removed;
}

// Joins the pieces in seq order with nothing between them, so "ab" and "c" give "abc". Each is
// opened under its own seq; one failure throws and no partial text is returned.
Bytes StorageFile::ReadRaw() {
    Bytes out;
    if (blank_)
        return out;
    int rc;
    Statement s(db_, "SELECT seq, value FROM raw ORDER BY seq", rc);
    if (rc != SQLITE_OK)
        Fail(rc, "reading the raw text");
    while ((rc = sqlite3_step(s.Get())) == SQLITE_ROW) {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(s.Get(), 1));
        const ByteView stored(p, static_cast<std::size_t>(sqlite3_column_bytes(s.Get(), 1)));
        const Bytes piece = OpenValue(RawContext(sqlite3_column_int64(s.Get(), 0)), stored);
        out.insert(out.end(), piece.begin(), piece.end());
    }
    if (rc != SQLITE_DONE)
        Fail(rc, "reading the raw text");
    return out;
}

void StorageFile::AppendRaw(ByteView text) {
    InTransaction([&] {
        int rc;
        std::int64_t seq = 1;
        {
            // IFNULL covers the empty table, where MAX is NULL: the first piece gets 1, and after
            // 1 and 2 comes 3. The write lock keeps two writers from picking the same number.
            Statement last(db_, "SELECT IFNULL(MAX(seq), 0) + 1 FROM raw", rc);
            if (rc != SQLITE_OK || (rc = sqlite3_step(last.Get())) != SQLITE_ROW)
                Fail(rc, "appending raw text");
            seq = sqlite3_column_int64(last.Get(), 0);
        }
        const Bytes stored = SealValue(RawContext(seq), text);
        Statement s(db_, "INSERT INTO raw(seq, value) VALUES(?, ?)", rc);
        if (rc != SQLITE_OK)
            Fail(rc, "appending raw text");
        sqlite3_bind_int64(s.Get(), 1, seq);
        if ((rc = BindBytes(s.Get(), 2, stored)) != SQLITE_OK)
            Fail(rc, "appending raw text");
        rc = sqlite3_step(s.Get());
        if (rc != SQLITE_DONE)
            Fail(rc, "appending raw text");
    });
}

// Deletes and inserts in one transaction, so a failure keeps the old text. The new piece takes seq
// 1, in the context and in the row alike, and the next AppendRaw continues at 2.
void StorageFile::ReplaceRaw(ByteView text) {
    InTransaction([&] {
        Exec("DELETE FROM raw");
        const Bytes stored = SealValue(RawContext(1), text);
        int rc;
        Statement s(db_, "INSERT INTO raw(seq, value) VALUES(1, ?)", rc);
        if (rc != SQLITE_OK)
            Fail(rc, "replacing raw text");
        if ((rc = BindBytes(s.Get(), 1, stored)) != SQLITE_OK)
            Fail(rc, "replacing raw text");
        rc = sqlite3_step(s.Get());
        if (rc != SQLITE_DONE)
            Fail(rc, "replacing raw text");
    });
}

}  // namespace platform
