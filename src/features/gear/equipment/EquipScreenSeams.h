// EquipScreenSeams: what the equipment screens ask of areas built later: the smithy building's
// click routine (MainScene.OnBuildingClick with the smithy), the building screen's switch to its
// second function tab, the market's switch to its fashion tab, and the single-boss view holder of
// an open activity raid, which the fashion preview hides; and the bag's activity requests (the
// treasure box's reward, the vow draw) and the guild reward. A seam nobody installed logs its name and does nothing
// (no view holder, nothing sent).
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "framework/SeamCall.h"
#include "platform/engine/Routine.h"

namespace platform {
class GameObject;
}
namespace Orvex::UI {
class MenuBase;
}
namespace Orvex::Message {
class DrawMsg;
}

namespace Orvex::Equipment {

// The requests of the activities and guild areas the bag's panels send.
struct BagSeams {
    // Activities::GetReward_ActivityTreasureBoxReward without a callback: the request applies
    // and shows the box's reward itself.
    std::function<void()> TreasureBoxReward;
    // Activities::NewYearDraw: `onDrawn` runs only for a successful draw, after it is applied.
    std::function<void(std::function<void(const Message::DrawMsg&)> onDrawn)> NewYearDraw;
    // Guild::OpenGuildReward: the request applies and shows the reward itself.
    std::function<void()> GuildReward;
};

struct EquipScreenSeams {
    // The routine a click on the town's smithy runs (it opens the smithy's menu).
    std::function<platform::Routine()> SmithyClick;
    // BuildingUpgradeMenu.TabToFunction2 on the opened building screen.
    std::function<void(UI::MenuBase& buildingMenu)> TabToFunction2;
    // SuperMarketMenuLogic.TabToFashion on the opened market.
    std::function<void(UI::MenuBase& market)> TabToFashion;
    // The view holder of the SingleBossBase panel of an open ActivityRaidMenuBase menu of the
    // main menu group, or null.
    std::function<platform::GameObject*()> RaidBossViewHolder;
    BagSeams Bag;

    static EquipScreenSeams& Current();
    // Removes every seam.
    static void Reset();

    template <class R, class... Args, class... Given>
    static R Call(std::string_view name, const std::function<R(Args...)>& seam, Given&&... args) {
        return Flint::SeamCall(&EquipScreenSeams::Skipped, name, seam,
                               std::forward<Given>(args)...);
    }

private:
    static void Skipped(std::string_view name);
};

}  // namespace Orvex::Equipment
