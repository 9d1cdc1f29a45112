// What the hero screens reach of the town they are opened from: the building page they sit in,
// redrawn when a change its upgrade depends on lands, and a building opened as a finger's click on
// it. One interface, implemented and installed by the town; until then the stand-in leaves the
// page as drawn and opens no building.
#pragma once

#include <cstdint>
#include <memory>

namespace platform {
class Routine;
}
namespace Orvex::UI {
class MenuBase;
}

namespace Orvex::Hero {

class HeroTownTargets {
public:
    virtual ~HeroTownTargets() = default;

    // Redraws the upgrade conditions of `page` when it is a building's page.
    virtual void RefreshBuildingPage(UI::MenuBase& page);
    // The town's click on building `type` (outside 1 to 9 the library); the stand-in's is an empty
    // routine.
    virtual platform::Routine OpenBuilding(std::uint32_t type);

    // The installed implementation, else the stand-in.
    static HeroTownTargets& Current();
    // Installs `targets`; null puts the stand-in back.
    static void Install(std::shared_ptr<HeroTownTargets> targets);
};

}  // namespace Orvex::Hero
