// Failure of the key-value storage package, with a kind so callers can tell a bad identifier or a
// wrong value kind (their own mistake) from a damaged, foreign or wrongly keyed file (moved aside).
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace platform {

enum class StorageErrorKind {
    BadIdentifier,  // the identifier does not parse, or its file name was refused
    Io,             // the file system or the database engine failed; the file is left as it was
    Corrupt,        // the file is damaged; moved aside
    Foreign,        // not a store file of ours (another format or a newer version); moved aside
    WrongPassword,  // the password, or the encryption switch, does not match the file; moved aside
    WrongKind,      // the entry holds another value kind than asked; the file is left as it was
};

const char* ToString(StorageErrorKind kind);

class StorageError : public std::runtime_error {
public:
    StorageError(StorageErrorKind kind, const std::string& message,
                 std::filesystem::path movedTo = {});

    StorageErrorKind Kind() const { return kind_; }
    // Where the bad file now lies ("<file>.bad-<timestamp>"); empty when it was not moved.
    const std::filesystem::path& MovedTo() const { return movedTo_; }

private:
    StorageErrorKind kind_;
    std::filesystem::path movedTo_;
};

}  // namespace platform
