/*
 * Decides whether a system or building is open to the player and which text a locked building
 * shows, from the player's unlock value and the unlock config. No text means the building is open.
 */
#include "features/progression/hub/HubUnlocks.h"

#include "data/progression/SystemUnlockConfigTable.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Hub {
namespace {

using Config::SystemUnlockType;

constexpr std::int32_t kVaultLockedText = 10761;

}  // namespace

bool IsUnlocked(SystemUnlockType type) {
    return Config::SystemUnlockConfigTable::IsSystemUnlocked(
        Data::UserData::Instance().SystemUnlock()->Value(), type);
}

std::optional<std::string> LockedBuildingText(BuildingType type) {
    // Used as it stands only for a value outside the cases, which is then judged as the main
    // castle.
    SystemUnlockType flag = SystemUnlockType::MainCastle;
    switch (type) {
        // The portal has no unlock check: it counts as open.
        case BuildingType::Portal:
            return std::nullopt;
        case BuildingType::BlackMarket:
            flag = SystemUnlockType::BlackMarket;
            break;
        case BuildingType::Smithy:
            flag = SystemUnlockType::Smithy;
            break;
        case BuildingType::MainCastle:
            flag = SystemUnlockType::MainCastle;
            break;
        case BuildingType::Tavern:
            flag = SystemUnlockType::Tavern;
            break;
        case BuildingType::Library:
            flag = SystemUnlockType::Library;
            break;
        case BuildingType::Vault:
            // The vault returns from inside the switch with a translated text of its own; the
            // other locked buildings share the config's description below.
            if (IsUnlocked(SystemUnlockType::Vault))
                return std::nullopt;
            return UI::TranslationManager::GetTransResultById(kVaultLockedText);
        case BuildingType::Shop:
            flag = SystemUnlockType::Shop;
            break;
        case BuildingType::Draw:
            flag = SystemUnlockType::Draw;
            break;
    }
    if (IsUnlocked(flag))
        return std::nullopt;
    return Config::FirstUnlockDescription(flag);
}

}  // namespace Orvex::Hub
