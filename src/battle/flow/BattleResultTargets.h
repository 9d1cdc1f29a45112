// The result screens the battle opens when a floor or a mode ends, and the floor change's loading
// screens: one interface, implemented and installed by the result screens' area. Without it the
// stand-in opens nothing (its routines end at once) and the battle shows its fall-backs where it
// has them (Installed).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Routine.h"

namespace Orvex::Message {
class PVPMsg;
class SingleBossMsg;
class WorldBossMsg;
}  // namespace Orvex::Message

namespace Orvex::Data {

struct ActivityRewards;

class BattleResultTargets {
public:
    using Rewards = std::vector<std::pair<std::uint32_t, std::int64_t>>;

    virtual ~BattleResultTargets() = default;

    // --- the floor change's menus on the battle menu group ---
    // "LoadingMenu2" opened, not closing itself when complete; the routine ends once it is open.
    virtual platform::Routine OpenFloorLoading();
    virtual void FloorLoadingProgress(float progress);
    virtual void CloseFloorLoading();  // when open
    // "BattleMaskMenu" opened and its cloud mask played once; the routine ends once it is open.
    virtual platform::Routine PlayBattleMask();
    // The settlement "VictoryMenu" of a floor boss with its rewards; the routine ends when it and
    // any battle-record menu opened from it have closed.
    virtual platform::Routine FloorBossSettlement(const Rewards& rewards);
    // The reward pop-up "战斗胜利" (text 10080) on the base menu group.
    virtual void PopFloorReward(const Rewards& rewards);

    // --- the result menus of a finished mode on the global menu group ---
    // "VictoryMenu" with the rewards, or "FailureMenu", of that settlement type; `onDestroyed` runs
    // when the menu is destroyed. The routine ends when the menu and any battle-record menu
    // (DetailDataMenu) opened from it have closed.
    virtual platform::Routine ModeSettlement(std::int32_t settlementType, bool victory,
                                             const Rewards& rewards,
                                             std::function<void()> onDestroyed);
    // "VictoryMenu" of a world boss, won or lost: the damage dealt and the fight's result (the
    // world boss's or the single boss's reply, either may be absent), whose rewards it shows when
    // the result reports success. The routine ends as ModeSettlement's does.
    virtual platform::Routine WorldBossSettlement(float damage, const Message::WorldBossMsg* world,
                                                  const Message::SingleBossMsg* single);
    // "VictoryMenu" or "FailureMenu" of a duel with the server's reply to its report, whose
    // points and new rank the duel panel shows; otherwise as ModeSettlement.
    virtual platform::Routine DuelSettlement(bool victory, const Message::PVPMsg& reply,
                                             std::function<void()> onDestroyed);
    // "VictoryMenu" (with the rewards) or "FailureMenu" of settlement type Activity; the routine
    // ends when it and any battle-record menu opened from it have closed.
    virtual platform::Routine ActivitySettlement(bool victory, const ActivityRewards& rewards);

    // --- the potion's result "DrugReward" (DrugRewardMenu) ---
    // Opened through the battle menu group (or the main one) with the five counts.
    virtual void OpenDrugReward(bool battleGroup, const std::array<std::int64_t, 5>& counts);

    // Whether the result screens are installed: without them a finish shows its fall-back (a
    // reward pop-up) or nothing.
    static bool Installed();
    // The installed implementation, else the stand-in.
    static BattleResultTargets& Current();
    // Installs `targets`; null puts the stand-in back.
    static void Install(std::shared_ptr<BattleResultTargets> targets);
};

}  // namespace Orvex::Data
