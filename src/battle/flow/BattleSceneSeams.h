// The scene parts the battle start, teardown and respawn touch that other areas build: the result
// menus. Each member is installed by its area while its part exists; an unset member means the
// part is absent and the step is skipped.
// Parts with an interface of their own: the battle HUD (BattleHudTargets), the encounter scheduler
// (BattleEncounterTargets), the tower's box menu (BattleTowerTargets), the duel screen
// (BattleDuelTargets), the screen effects (BattleEffectTargets), the client run's report
// (BattleRunTargets), the field's map style and the town's menus (BattleFieldTargets), the mode
// driver (BattleDriverTargets), the guides and stories (BattleGuideTargets) and the hub's bars and
// town (BattleHubTargets).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/BattleHudTargets.h"
#include "battle/flow/GameMode.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Routine.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform
namespace Orvex::Config {
class OneMapStyleConfig;
}
namespace Orvex::Message {
class PVPMsg;
class SingleBossMsg;
class WorldBossMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

class Person;
class Player;
struct ActivityRewards;
struct ShowHunterData;

struct BattleSceneSeams {
    // --- the floor change's menus on the battle menu group ---
    // "LoadingMenu2" opened, not closing itself when complete; the routine ends once it is open.
    std::function<platform::Routine()> OpenFloorLoading;
    std::function<void(float progress)> FloorLoadingProgress;
    std::function<void()> CloseFloorLoading;  // when open
    // "BattleMaskMenu" opened and its cloud mask played once; the routine ends once it is open.
    std::function<platform::Routine()> PlayBattleMask;
    // The settlement "VictoryMenu" of a floor boss with its rewards; the routine ends when it and
    // any battle-record menu opened from it have closed.
    std::function<platform::Routine(
        const std::vector<std::pair<std::uint32_t, std::int64_t>>& rewards)>
        FloorBossSettlement;
    // The reward pop-up "战斗胜利" (text 10080) on the base menu group.
    std::function<void(const std::vector<std::pair<std::uint32_t, std::int64_t>>& rewards)>
        PopFloorReward;

    // --- the result menus of a finished mode on the global menu group ---
    // "VictoryMenu" with the rewards, or "FailureMenu", of that settlement type; `onDestroyed` runs
    // when the menu is destroyed. The routine ends when the menu and any battle-record menu
    // (DetailDataMenu) opened from it have closed.
    std::function<platform::Routine(
        std::int32_t settlementType, bool victory,
        const std::vector<std::pair<std::uint32_t, std::int64_t>>& rewards,
        std::function<void()> onDestroyed)>
        ModeSettlement;
    // "VictoryMenu" of a world boss, won or lost: the damage dealt and the fight's result (the world
    // boss's or the single boss's reply, either may be absent), whose rewards it shows when the
    // result reports success. The routine ends as ModeSettlement's does.
    std::function<platform::Routine(float damage, const Message::WorldBossMsg* world,
                                    const Message::SingleBossMsg* single)>
        WorldBossSettlement;
    // "VictoryMenu" or "FailureMenu" of a duel with the server's reply to its report, whose
    // points and new rank the duel panel shows; otherwise as ModeSettlement.
    std::function<platform::Routine(bool victory, const Message::PVPMsg& reply,
                                    std::function<void()> onDestroyed)>
        DuelSettlement;
    // (The duel screen's refresh: BattleDuelTargets; a finished mode: BattleDriverTargets.)

    // --- the potion's result "DrugReward" (DrugRewardMenu) ---
    // Opened through the battle menu group (or the main one) with the five counts.
    std::function<void(bool battleGroup, const std::array<std::int64_t, 5>& counts)> OpenDrugReward;

    // --- the activity battle's result ---
    // "VictoryMenu" (with the rewards) or "FailureMenu" of settlement type Activity; the routine
    // ends when it and any battle-record menu opened from it have closed.
    std::function<platform::Routine(bool victory, const ActivityRewards& rewards)>
        ActivitySettlement;

    static BattleSceneSeams& Current();
    // Every slot unset and the stand-ins of the interfaces above back.
    static void Reset();
};

}  // namespace Orvex::Data
