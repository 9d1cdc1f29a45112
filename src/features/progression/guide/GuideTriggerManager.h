// GuideTriggerManager: starts a fixed set of guides from game events (the main menu or the battle
// HUD becoming active, a battle start) and from watches on the player's state, each watch kept under
// the guide whose finish ends it. While the main menu is shown it also polls the player's buildings
// every 10 seconds and ends upgrades whose time is over.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"

namespace Orvex::Guide {

class GuideTriggerManager : public Flint::FlintSingleton<GuideTriggerManager>,
                            public Flint::IManager {
public:
    GuideTriggerManager() = default;

    // Watches the guide-finished event of the player (again after a reset).
    void Init();
    // Drops the watches under that guide id; nothing when it has none.
    void FinishGuide(std::uint32_t id);
    void OnMainMenuActive();
    // Drops the level watch with the building poll (2130) and the tower-unlock watch (2280).
    void OnMainMenuInactive();
    void OnBattleMenuActive();
    // Waits frame by frame for guides to be enabled, then sets the battle watches.
    void InitBattleTrigger();
    void ClearAndReset() override;
    // Ends the building upgrades whose time is over.
    void CheckBuildings();

    bool IsWatching(std::uint32_t id) const { return _subs.contains(id); }

    void OnDestroy() override;

private:
    using Group = std::shared_ptr<platform::rx::CompositeDisposable>;

    // A new empty group under the id (after dropping the old one's watches); a group whose guide
    // finishes meanwhile ends what is added to it later at once.
    Group Put(std::uint32_t id);
    void StopWatchingGuides();
    platform::Routine ArtifactCheck();
    platform::Routine WaitForGuidesThenWatchBattle();
    void WatchBattle();

    std::map<std::uint32_t, Group> _subs;
    platform::SubscriptionToken _guideFinished = 0;
};

}  // namespace Orvex::Guide
