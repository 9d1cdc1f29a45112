// EquipScreenSeams: what the equipment menu's shortcuts ask of the town, built later: the smithy
// building's click routine (MainScene.OnBuildingClick with the smithy) and the building screen's
// switch to its second function tab. A seam nobody installed logs its name and does nothing.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "framework/SeamCall.h"
#include "platform/engine/Routine.h"

namespace Orvex::UI {
class MenuBase;
}

namespace Orvex::Equipment {

struct EquipScreenSeams {
    // The routine a click on the town's smithy runs (it opens the smithy's menu).
    std::function<platform::Routine()> SmithyClick;
    // BuildingUpgradeMenu.TabToFunction2 on the opened building screen.
    std::function<void(UI::MenuBase& buildingMenu)> TabToFunction2;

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
