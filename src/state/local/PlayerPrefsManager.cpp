/*
 * Forwards each read, write and delete to the engine's preferences under a key that RealKey builds
 * for the current player.
 */
#include "state/local/PlayerPrefsManager.h"

#include "platform/storage/PlayerPrefs.h"
#include "state/local/LocalSingleton.h"

namespace Orvex::Data {

// The id is looked up on every call, so the same key reaches another entry once the player id
// changes.
std::string PlayerPrefsManager::RealKey(std::string_view key) {
    return std::string(key) + LocalStorePlayerId();
}

void PlayerPrefsManager::SetInt(std::string_view key, std::int32_t value) {
    platform::PlayerPrefs::SetInt(RealKey(key), value);
}

std::int32_t PlayerPrefsManager::GetInt(std::string_view key) const {
    return platform::PlayerPrefs::GetInt(RealKey(key), 0);
}

void PlayerPrefsManager::SetString(std::string_view key, std::string_view value) {
    platform::PlayerPrefs::SetString(RealKey(key), value);
}

// Unlike GetInt, whose 0 may be stored or missing, this tells an empty stored string from an
// absent key.
std::optional<std::string> PlayerPrefsManager::GetString(std::string_view key) const {
    return platform::PlayerPrefs::TryGetString(RealKey(key));
}

void PlayerPrefsManager::DeleteKey(std::string_view key) {
    platform::PlayerPrefs::DeleteKey(RealKey(key));
}

// The setters and DeleteKey do not call Save themselves; it is requested here, when the manager is
// destroyed.
void PlayerPrefsManager::OnDestroy() {
    platform::PlayerPrefs::Save();
}

}  // namespace Orvex::Data
