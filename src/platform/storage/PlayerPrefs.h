// Stored preferences: small integers, floats and strings by key, kept in the store file
// "PlayerPrefs.db" of the persistent data folder (not encrypted, one entry per key). Every change is
// written at once, so Save has nothing left to flush and values survive a crash or a restart.
// A key read as another type than it holds answers the default. A damaged file is moved aside by the
// store ("PlayerPrefs.db.bad-<stamp>"), logged as an error, and the preferences go on with a fresh
// file: reads answer their defaults, and the change that found the damage is made on the new file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class PlayerPrefs {
public:
    static constexpr const char* FileName = "PlayerPrefs.db";

    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // No value when the key is missing or holds another type.
    static std::optional<std::string> TryGetString(std::string_view key);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Kept for callers that flush at pause or quit; every change is already on disk.
    static void Save();

    // Makes the preferences the device id's second place (key "DeviceId"), so an id whose file is
    // damaged is read back from here (SystemInfo).
    static void KeepDeviceIdCopy();
};

}  // namespace platform
