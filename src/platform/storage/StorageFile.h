// One open store file: an SQLite database in our schema, checked when opened (ours, not damaged,
// the right password), with its tagged entries and its raw append-only text. Each write is one
// transaction. Used through Storage; throws StorageError.
//
// Schema (PRAGMA application_id 0x554C4D53 "ULMS", PRAGMA user_version 1):
//   meta(name TEXT PRIMARY KEY, value)                 "encrypted" 0/1; when 1 also "kdf"
//                                                      ("pbkdf2-hmac-sha256"), "iterations" (at most
//                                                      1000000), "salt" (16 bytes),
//                                                      "check" (an empty value sealed under the key)
//   entries(tag BLOB PRIMARY KEY, kind INTEGER, value BLOB)   value: the kind's binary form, sealed
//                                                      when encrypted
//   raw(seq INTEGER PRIMARY KEY, value BLOB)           appended text pieces, in order
// A sealed value is nonce (12) || AES-256-GCM ciphertext || tag (16); its additional data is
// "ulmarch-storage entry\0" + kind byte + tag bytes for an entry, "ulmarch-storage raw\0" + seq
// (8 bytes little-endian) for a raw piece, so values cannot move between tags, kinds or places.
// Connection settings: synchronous=FULL (a call is on disk when it returns), the default rollback
// journal (one file at rest), busy_timeout 5000 ms, trusted_schema=OFF, cell_size_check=ON and the
// defensive flag (the file comes from disk and is not trusted to drive SQL).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/Bytes.h"
#include "platform/storage/StorageCipher.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageIdentifier.h"
#include "platform/storage/StorageValueKind.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class StorageFile {
public:
    struct Entry {
        StorageValueKind Kind;
        Bytes Value;  // the kind's binary form, decrypted
    };

    // nullptr when no file exists at path; nothing is created.
    static std::unique_ptr<StorageFile> OpenExisting(const std::filesystem::path& path,
                                                     const StorageIdentifier& id);
    // Creates an empty file when none exists (its schema is written with the first change).
    static std::unique_ptr<StorageFile> OpenOrCreate(const std::filesystem::path& path,
                                                     const StorageIdentifier& id);
    ~StorageFile();
    StorageFile(const StorageFile&) = delete;
    StorageFile& operator=(const StorageFile&) = delete;

    bool Has(const std::string& tag);
    std::optional<Entry> Read(const std::string& tag);
    void Write(const std::string& tag, StorageValueKind kind, ByteView value);
    // Several entries in one transaction: all of them are saved, or none.
    void WriteAll(const std::vector<StorageEntry>& entries);
    bool Remove(const std::string& tag);
    std::size_t RemoveAll();

    Bytes ReadRaw();
    void AppendRaw(ByteView text);
    void ReplaceRaw(ByteView text);

    const std::string& Password() const { return password_; }

private:
    // The statements every call runs, prepared once per connection.
    enum Prepared { Begin, Commit, HasEntry, ReadEntry, WriteEntry, PreparedCount };
    sqlite3_stmt* Cached(Prepared which);
    void Run(Prepared which, const char* what);

    StorageFile(std::filesystem::path path, const StorageIdentifier& id);
    void Open(bool create);
    void CheckSchema();
    [[noreturn]] void Fail(int code, const std::string& what) const;
    [[noreturn]] void Fault(StorageErrorKind kind, const std::string& what) const;
    void Exec(const char* sql);
    template <class Fn>
    void InTransaction(Fn&& change);
    void WriteEntryNow(const std::string& tag, StorageValueKind kind, ByteView value);
    void CreateSchema();
    Bytes SealValue(ByteView context, ByteView value) const;
    Bytes OpenValue(ByteView context, ByteView stored) const;

    std::filesystem::path path_;
    std::string password_;  // empty: not encrypted
    sqlite3* db_ = nullptr;
    bool blank_ = false;      // no schema yet (a new or never-committed file)
    bool encrypted_ = false;  // the file's own switch
    StorageCipher::Key key_{};
    sqlite3_stmt* prepared_[PreparedCount] = {};
};

}  // namespace platform
