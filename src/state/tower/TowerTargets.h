// What the tower character needs of the areas above the player state: the game manager's current
// mode and whether combat-power hints may pop now, the hint pop-up itself and the menus' short
// number text. Until the higher layers install theirs, the mode cannot be watched (an error the fill
// logs), no hint pops (each asks logs one error) and numbers are written plain.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/hero/BattlePointChangePopup.h"
#include "platform/rx/Observable.h"

namespace Orvex::Data {

class TowerTargets {
public:
    virtual ~TowerTargets() = default;
    // GameManager.CurrentMode: the current game mode at once, then every change.
    virtual platform::rx::Observable<std::int32_t> CurrentMode();
    // GameManager.canPopBattlePointChange.
    virtual bool CanPopBattlePointChange();
    // KZExtensions.AddBattlePointChangeToPop.
    virtual void AddBattlePointChangeToPop(const std::string& title,
                                           const std::vector<BattlePointChange>& rows);
    // MenuBaseExtensions.ToFormattedString of a whole number.
    virtual std::string ToFormattedString(std::int32_t value);
    // What the tower replies ask of the battle and the menus: the running tower battle and its end,
    // the tower activity-point tasks, and holding back the combat-power pop-up.
    virtual bool IsTowerBattleRunning();
    virtual void EndTowerBattle();
    virtual bool TowerActivityPointsNeedProgress();
    virtual void RefreshActivityPoints();
    virtual void HoldBattlePointChangePopup();
    virtual void ReleaseBattlePointChangePopup();

    static TowerTargets& Current();
    static void Install(std::shared_ptr<TowerTargets> targets);
};

}  // namespace Orvex::Data
