// The key-value storage package: store files in the persistent data folder, addressed by
// identifiers "name?encrypt=true&password=...&tag=..." (StorageIdentifier.h), each holding many
// tagged entries of the kinds of StorageValueKind.h and optionally a raw append-only text.
//
// - A missing file reads as defaults and nothing is created until the first change.
// - Every change is one transaction on disk when the call returns: a crash loses at most the
//   change under way, never an earlier one; saving one tag leaves the others.
// - A damaged or foreign file, or one opened with the wrong password, is moved aside to
//   "<file>.bad-<UTC timestamp>" (never overwritten or deleted) and StorageError with its kind is
//   thrown; the calls after it find no file, so callers get their defaults.
// - Loading an entry as another kind than it holds throws StorageError (WrongKind), file untouched.
// - Each file's connection and prepared statements stay open between calls; a file changed, moved
//   or removed by anyone else since this process's last call is opened and checked afresh.
//   CloseAll closes them (logout; quit and engine reset call it too).
// Passwords come from the caller's settings; messages and identifier texts show them masked.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Bytes.h"
#include "platform/storage/StorageIdentifier.h"
#include "platform/storage/StorageValueKind.h"

namespace platform {

class Storage {
public:
    // The file (tag ignored) and the tagged entry (no tag: the untagged entry).
    static bool Exists(const StorageIdentifier& id);
    static bool KeyExists(const StorageIdentifier& id);

    template <StorageValue T>
    static void Save(const StorageIdentifier& id, const T& value);
    // An entry's binary form, for SaveAll.
    template <StorageValue T>
    static StorageEntry Entry(std::string tag, const T& value);
    // Several entries of the file of `file` (its tag ignored) as one change: when the call returns
    // all of them are on disk, and a failure leaves every entry as it was.
    static void SaveAll(const StorageIdentifier& file, const std::vector<StorageEntry>& entries);
    // The stored value, or no value when the file or the entry is missing.
    template <StorageValue T>
    static std::optional<T> TryLoad(const StorageIdentifier& id);
    template <StorageValue T>
    static T Load(const StorageIdentifier& id, const T& defaultValue = T{}) {
        std::optional<T> value = TryLoad<T>(id);
        return value ? std::move(*value) : defaultValue;
    }

    static bool DeleteKey(const StorageIdentifier& id);  // false when there was none
    static std::size_t DeleteAllKeys(const StorageIdentifier& id);
    static bool DeleteFile(
        const StorageIdentifier& id);  // the whole file; false when there was none

    // The file's raw text (the private chat log): all appended pieces in order, empty when missing.
    static Bytes ReadRaw(const StorageIdentifier& id);
    static void AppendRaw(const StorageIdentifier& id, std::string_view text);  // creates the file
    // Replaces the whole raw text in one transaction (a rewrite never leaves the log half-written).
    static void ReplaceRaw(const StorageIdentifier& id, std::string_view text);

    // Closes every open file connection; the next call opens its file again.
    static void CloseAll();

    // Where the file of an identifier lies: persistent data folder / file name.
    static std::filesystem::path FilePath(const StorageIdentifier& id);

    // The same operations on identifier texts (parsed with StorageIdentifier::Parse).
    static bool Exists(std::string_view id) { return Exists(StorageIdentifier::Parse(id)); }
    static bool KeyExists(std::string_view id) { return KeyExists(StorageIdentifier::Parse(id)); }
    template <StorageValue T>
    static void Save(std::string_view id, const T& value) {
        Save<T>(StorageIdentifier::Parse(id), value);
    }
    template <StorageValue T>
    static std::optional<T> TryLoad(std::string_view id) {
        return TryLoad<T>(StorageIdentifier::Parse(id));
    }
    template <StorageValue T>
    static T Load(std::string_view id, const T& defaultValue = T{}) {
        return Load<T>(StorageIdentifier::Parse(id), defaultValue);
    }
    static bool DeleteKey(std::string_view id) { return DeleteKey(StorageIdentifier::Parse(id)); }
    static bool DeleteFile(std::string_view id) { return DeleteFile(StorageIdentifier::Parse(id)); }
    static Bytes ReadRaw(std::string_view id) { return ReadRaw(StorageIdentifier::Parse(id)); }
    static void AppendRaw(std::string_view id, std::string_view text) {
        AppendRaw(StorageIdentifier::Parse(id), text);
    }
    static void ReplaceRaw(std::string_view id, std::string_view text) {
        ReplaceRaw(StorageIdentifier::Parse(id), text);
    }
};

}  // namespace platform
