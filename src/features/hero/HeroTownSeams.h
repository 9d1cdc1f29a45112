// What the hero screens reach of the town they are opened from: the building page they sit in,
// redrawn when a change its upgrade depends on lands, and a building opened as a finger's click on
// it. The town installs both; until then the page stays as drawn and no building opens.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {
class Routine;
}
namespace Orvex::UI {
class MenuBase;
}

namespace Orvex::Hero {

struct HeroTownSeams {
    // Redraws the upgrade conditions of `page` when it is a building's page.
    std::function<void(UI::MenuBase& page)> RefreshBuildingPage;
    // The town's click on building `type` (outside 1 to 9 the library); an empty routine without
    // a town.
    std::function<platform::Routine(std::uint32_t type)> OpenBuilding;

    static HeroTownSeams& Current();
};

}  // namespace Orvex::Hero
