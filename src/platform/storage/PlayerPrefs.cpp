#include "platform/storage/PlayerPrefs.h"

#include "platform/storage/Storage.h"
#include "platform/storage/StorageError.h"

namespace platform {

namespace {

StorageIdentifier Key(std::string_view key) {
    return StorageIdentifier(PlayerPrefs::FileName, {}, std::string(key));
}

// Reads answer the default when the entry holds another type, as preferences do; file faults still
// reach the caller (the file has been moved aside, so the next read answers defaults).
template <class T>
std::optional<T> Read(std::string_view key) {
    try {
        return Storage::TryLoad<T>(Key(key));
    } catch (const StorageError& e) {
        if (e.Kind() == StorageErrorKind::WrongKind)
            return std::nullopt;
        throw;
    }
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    Storage::Save(Key(key), value);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Read<std::int32_t>(key).value_or(defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Storage::Save(Key(key), value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Read<float>(key).value_or(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Storage::Save(Key(key), std::string(value));
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> value = Read<std::string>(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

std::optional<std::string> PlayerPrefs::TryGetString(std::string_view key) {
    return Read<std::string>(key);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Storage::KeyExists(Key(key));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Storage::DeleteKey(Key(key));
}

void PlayerPrefs::DeleteAll() {
    Storage::DeleteAllKeys(Key({}));
}

void PlayerPrefs::Save() {}

}  // namespace platform
