// The per-player settings file ("<player id>Settings.ini"): automatic selling of equipment ranks and
// smart idle battling, which only a player who may use it keeps switched on.
#pragma once

#include <vector>

#include "state/local/LocalSingleton.h"
#include "state/local/StoreSettings.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class LocalSettings final : public LocalSingleton<LocalSettings> {
public:
    static constexpr const char* FileName = "Settings.ini";
    static constexpr std::string_view Password = StoreSettings::LocalSettingsPassword;
    static constexpr bool PerPlayer = true;
    using Flags = std::vector<bool>;

#define ORVEX_LOCAL_SETTINGS_MEMBERS(X)         \
    X(K, Flags, EquipAutoSell, Flags(5, false)) \
    X(K, bool, SmartOnHookStored, false)

    LocalSettings();
    ORVEX_RECORD_MEMBERS(ORVEX_LOCAL_SETTINGS_MEMBERS)

    // False, and stored false again, while the player may not use the smart idle mode.
    bool SmartOnHook();
    // Switching on is ignored while the player may not use it; switching off always applies.
    void SetSmartOnHook(bool value);
};

}  // namespace Orvex::Data
