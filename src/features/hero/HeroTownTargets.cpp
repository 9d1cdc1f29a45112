#include "features/hero/HeroTownTargets.h"

#include <utility>

#include "framework/SeamRegistry.h"
#include "platform/engine/Routine.h"

namespace Orvex::Hero {
namespace {

std::shared_ptr<HeroTownTargets>& Installed() {
    static std::shared_ptr<HeroTownTargets> installed;
    return installed;
}

}  // namespace

void HeroTownTargets::RefreshBuildingPage(UI::MenuBase&) {}

platform::Routine HeroTownTargets::OpenBuilding(std::uint32_t) {
    return {};
}

HeroTownTargets& HeroTownTargets::Current() {
    static HeroTownTargets standIn;
    return Installed() ? *Installed() : standIn;
}

void HeroTownTargets::Install(std::shared_ptr<HeroTownTargets> targets) {
    Installed() = std::move(targets);
}

ORVEX_SEAM_METHODS(HeroTownTargets, HeroTownTargets::Current(),
                   ("hub", false, RefreshBuildingPage, OpenBuilding));

}  // namespace Orvex::Hero
