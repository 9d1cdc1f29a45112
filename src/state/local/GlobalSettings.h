// The device-wide settings file ("GlobalSettings.ini"): volumes, image quality, the cut-scene and
// first-start flags. It serves the audio manager's volumes once loaded.
#pragma once

#include <cstdint>

#include "framework/IAudioSettings.h"
#include "state/local/LocalSingleton.h"
#include "state/local/StoreSettings.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class GlobalSettings final : public LocalSingleton<GlobalSettings>, public Flint::IAudioSettings {
public:
    static constexpr const char* FileName = "GlobalSettings.ini";
    static constexpr std::string_view Password = StoreSettings::GlobalSettingsPassword;
    static constexpr bool PerPlayer = false;

#define ORVEX_GLOBAL_SETTINGS_MEMBERS(X) \
    X(V, std::uint32_t, LastLoginId, 0)  \
    X(V, float, SoundVolume, 1)          \
    X(V, float, MusicVolume, 1)          \
    X(V, bool, HighLevelImg, true)       \
    X(V, bool, CGPlayed, false)          \
    X(V, bool, IsNotShowActivity, false) \
    X(V, bool, IsFirstStartGame, false)

    GlobalSettings();
    ~GlobalSettings() override;
    GlobalSettings(const GlobalSettings&) = default;
    GlobalSettings& operator=(const GlobalSettings&) = default;
    ORVEX_RECORD_MEMBERS(ORVEX_GLOBAL_SETTINGS_MEMBERS)

    // The table's SoundVolume and MusicVolume accessors serve IAudioSettings.

    // The loaded settings, installed as the audio manager's volumes.
    static GlobalSettings& Loaded();
};

}  // namespace Orvex::Data
