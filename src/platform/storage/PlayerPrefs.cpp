#include "platform/storage/PlayerPrefs.h"

#include "platform/engine/EngineLog.h"
#include "platform/engine/SystemInfo.h"
#include "platform/storage/Storage.h"
#include "platform/storage/StorageError.h"

namespace platform {

namespace {

constexpr const char* DeviceIdKey = "DeviceId";

StorageIdentifier Key(std::string_view key) {
    return StorageIdentifier(PlayerPrefs::FileName, {}, std::string(key));
}

// The store moves a damaged file aside before it reports it; preferences then go on with a fresh
// file, since no preference is worth stopping the game for.
bool WasMovedAside(const StorageError& e) {
    return !e.MovedTo().empty();
}

void LogMovedAside(const StorageError& e) {
    EngineLog::Error(std::string("The preferences were damaged and start afresh: ") + e.what());
}

// Reads answer the default when the entry holds another type, as preferences do.
template <class T>
std::optional<T> Read(std::string_view key) {
    try {
        return Storage::TryLoad<T>(Key(key));
    } catch (const StorageError& e) {
        if (e.Kind() == StorageErrorKind::WrongKind)
            return std::nullopt;
        if (!WasMovedAside(e))
            throw;
        LogMovedAside(e);
        return std::nullopt;
    }
}

// A change that found the file damaged is made again on the fresh file, so it is not lost.
template <class Fn>
void Change(Fn&& change) {
    try {
        change();
    } catch (const StorageError& e) {
        if (!WasMovedAside(e))
            throw;
        LogMovedAside(e);
        change();
    }
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    Change([&] { Storage::Save(Key(key), value); });
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Read<std::int32_t>(key).value_or(defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Change([&] { Storage::Save(Key(key), value); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Read<float>(key).value_or(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Change([&] { Storage::Save(Key(key), std::string(value)); });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> value = Read<std::string>(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

std::optional<std::string> PlayerPrefs::TryGetString(std::string_view key) {
    return Read<std::string>(key);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    try {
        return Storage::KeyExists(Key(key));
    } catch (const StorageError& e) {
        if (!WasMovedAside(e))
            throw;
        LogMovedAside(e);
        return false;
    }
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Change([&] { Storage::DeleteKey(Key(key)); });
}

void PlayerPrefs::DeleteAll() {
    Change([&] { Storage::DeleteAllKeys(Key({})); });
}

void PlayerPrefs::Save() {}

void PlayerPrefs::KeepDeviceIdCopy() {
    SystemInfo::SetDeviceIdCopy({
        .Read = [] { return TryGetString(DeviceIdKey); },
        .Write = [](const std::string& id) { SetString(DeviceIdKey, id); },
    });
}

}  // namespace platform
