#include "app/PrefsDeviceSettings.h"

#include <string>

#include "platform/storage/PlayerPrefs.h"

namespace Orvex::App {

namespace {
bool Flag(const char* key, bool fallback) {
    return platform::PlayerPrefs::GetInt(key, fallback ? 1 : 0) != 0;
}
void SetFlag(const char* key, bool value) {
    platform::PlayerPrefs::SetInt(key, value ? 1 : 0);
}
}  // namespace

bool PrefsDeviceSettings::IsFirstStartGame() {
    return Flag("GlobalSettings.IsFirstStartGame", false);
}
void PrefsDeviceSettings::SetIsFirstStartGame(bool value) {
    SetFlag("GlobalSettings.IsFirstStartGame", value);
}
bool PrefsDeviceSettings::CGPlayed() {
    return Flag("GlobalSettings.CGPlayed", false);
}
void PrefsDeviceSettings::SetCGPlayed(bool value) {
    SetFlag("GlobalSettings.CGPlayed", value);
}
bool PrefsDeviceSettings::HighLevelImg() {
    return Flag("GlobalSettings.HighLevelImg", true);
}
bool PrefsDeviceSettings::IsNotShowActivity() {
    return Flag("GlobalSettings.IsNotShowActivity", false);
}
void PrefsDeviceSettings::SetIsNotShowActivity(bool value) {
    SetFlag("GlobalSettings.IsNotShowActivity", value);
}
void PrefsDeviceSettings::SetLastLoginId(std::uint32_t id) {
    platform::PlayerPrefs::SetString("GlobalSettings.LastLoginId", std::to_string(id));
}
void PrefsDeviceSettings::Save() {
    platform::PlayerPrefs::Save();
}

}  // namespace Orvex::App
