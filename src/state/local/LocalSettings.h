// The per-player settings file ("<player id>Settings.ini"): automatic selling of equipment ranks and
// smart idle battling, which only a player who may use it keeps switched on.
#pragma once

#include <array>
#include <cstddef>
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

    static constexpr std::size_t AutoSellRanks = 5;
    // The auto-sell flags of ranks 1 to 5 as the idle requests send them; a stored list shorter
    // than five reads the missing ranks as false.
    std::array<bool, AutoSellRanks> AutoSellFlags() const;
    // Flips the flag of rank index i (0 to 4) and answers the new value; a short stored list is
    // first filled up to five.
    bool FlipAutoSell(std::size_t i);

    // False, and stored false again, while the player may not use the smart idle mode.
    bool SmartOnHook();
    // Switching on is ignored while the player may not use it; switching off always applies.
    void SetSmartOnHook(bool value);
};

}  // namespace Orvex::Data
