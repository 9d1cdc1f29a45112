/*
 * Keeps the per-player choices for automatic selling and smart idle battling. Changes here stay in
 * memory until Save, and the smart idle flag is checked against UserData both when read and when
 * switched on.
 */
#include "state/local/LocalSettings.h"

#include <stdexcept>
#include <string>

#include "state/model/UserData.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(LocalSettings, ORVEX_LOCAL_SETTINGS_MEMBERS)

LocalSettings::LocalSettings() {
    InitMembersOnce();
    CreateMembers();
}

std::array<bool, LocalSettings::AutoSellRanks> LocalSettings::AutoSellFlags() const {
    std::array<bool, AutoSellRanks> flags{};
    // The second bound covers a short stored list; entries beyond the fifth are ignored.
    for (std::size_t i = 0; i < AutoSellRanks && i < EquipAutoSell_.size(); ++i)
        flags[i] = EquipAutoSell_[i];
    return flags;
}

bool LocalSettings::FlipAutoSell(std::size_t i) {
    if (i >= AutoSellRanks)
        throw std::out_of_range("auto-sell rank index " + std::to_string(i));
    // With two stored flags, flipping index 3 first grows the list to five, then sets the fourth
    // to true.
    if (EquipAutoSell_.size() < AutoSellRanks)
        EquipAutoSell_.resize(AutoSellRanks, false);
    EquipAutoSell_[i] = !EquipAutoSell_[i];
    return EquipAutoSell_[i];
}

bool LocalSettings::SmartOnHook() {
    // Clearing the stored flag means that regaining the permission later does not switch the mode
    // back on by itself.
    if (SmartOnHookStored_ && !UserData::Instance().CanSmartOnHook())
        SmartOnHookStored_ = false;
    return SmartOnHookStored_;
}

void LocalSettings::SetSmartOnHook(bool value) {
    if (value && !UserData::Instance().CanSmartOnHook())
        return;
    SmartOnHookStored_ = value;
}

}  // namespace Orvex::Data
