// KZExtensions' pop-up helpers, the vocabulary every feature shows short-lived feedback with: the
// message box, the floating bar, the reward lists (the five-list form merged into item
// descriptions), the combat-power list, the back-navigation queue and the wait for a timeline. The
// manager argument of the original calls is dropped: no pop-up depends on the group.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "ui/popups/FloatingRewardHint.h"
#include "ui/widgets/KZExtensions.h"

namespace Orvex::Data {
class FashionProto;
class ItemProto;
class SuperfluousSupporterProto;
class SupporterArtifactProto;
class SupporterProto;
}  // namespace Orvex::Data

namespace Orvex::UI {

class CommonMenuLogic;
class IPlayableTime;
class MenuBase;
class UIManager;

namespace KZExtensions {

using BattlePointChange = FloatingRewardHint::BattlePointChange;

CommonMenuLogic* PopCommonMenu(const std::string& message, std::function<void()> callback = {},
                               bool isShowCloseBtn = false,
                               std::function<void()> cancelCallback = {},
                               std::int32_t depthOffset = 0);
void PopFloatingBar(const std::string& message);
void PopFloatingTitleBar(const std::string& title, const std::string& message);
void PopFloatingTitleBarFromTop(const std::string& title,
                                const std::vector<BattlePointChange>& msg);
// The one-kind lists, unfiltered; an empty list shows nothing.
void PopReward(const std::string& title, const std::vector<Data::ItemProto>& rewards);
void PopReward(const std::string& title, const std::vector<Data::ItemDesc>& rewards);
void PopReward(const std::string& title, const FloatingRewardHint::ItemPairs& rewards);
// The merged form: items (types 36 and 37 left out) and fashions in their order, then one entry per
// supporter id and per artifact id with the number of their records. An item id without a row
// throws the item table's error.
std::vector<Data::ItemDesc> MergeRewards(
    const std::vector<Data::ItemProto>* rewards,
    const std::vector<Data::SupporterProto>* supporters,
    const std::vector<Data::SuperfluousSupporterProto>* superfluousSupporters,
    const std::vector<Data::SupporterArtifactProto>* supporterArtifacts,
    const std::vector<Data::FashionProto>* fashions);
void PopReward(const std::string& title, const std::vector<Data::ItemProto>* rewards,
               const std::vector<Data::SupporterProto>* supporters,
               const std::vector<Data::SuperfluousSupporterProto>* superfluousSupporters,
               const std::vector<Data::SupporterArtifactProto>* supporterArtifacts,
               const std::vector<Data::FashionProto>* fashions);
void PopRewardBox(const Data::ItemProto& item, std::uint32_t type,
                  const std::optional<std::string>& title = std::nullopt);
// Shows the list once no pop-up plays, or after at most six waits of 0.1 s.
void AddBattlePointChangeToPop(const std::string& title, std::vector<BattlePointChange> message);
platform::Routine TryPopBattlePointChange(std::string title, std::vector<BattlePointChange> msg);

// Back navigation: the names still to reopen, and every name ever queued.
void QueueMenus(const std::vector<std::string>& names);
const std::vector<std::string>& Menus();
std::vector<std::string> PendingMenus();
// Reopens the next queued menu (from after menuName in the route, when it is one) on the manager.
MenuBase* DoBack(UIManager& manager, const std::optional<std::string>& menuName = std::nullopt);
// Forgets the queue and the route (tests and a new run).
void ResetBackNavigation();

// The screen never sleeps from here on; the names are not used. The other two do nothing.
void LoadMainMenuUI(const std::string& menuName, const std::string& backMenu);
void UnloadMainMenuUI();
void FloatBar(const std::string& message);

// Ends about 0.2 s before the timeline's end, or once its duration passed on the game clock.
platform::Routine WaitFinish(const IPlayableTime& playable);

}  // namespace KZExtensions
}  // namespace Orvex::UI
