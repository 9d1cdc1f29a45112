#include "battle/hud/HudFrameTargets.h"

#include <utility>

#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

std::shared_ptr<HudFrameTargets>& Installed() {
    static std::shared_ptr<HudFrameTargets> installed;
    return installed;
}

}  // namespace

void HudFrameTargets::Build(platform::GameObject&) {}
void HudFrameTargets::ResetFrame(platform::GameObject&) {}
void HudFrameTargets::Lend(const std::vector<platform::GameObject*>&) {}

HudFrameTargets& HudFrameTargets::Current() {
    static HudFrameTargets standIn;
    return Installed() ? *Installed() : standIn;
}

// May destroy the previous implementation, so a reference from Current should not be kept across
// it.
void HudFrameTargets::Install(std::shared_ptr<HudFrameTargets> targets) {
    Installed() = std::move(targets);
}

ORVEX_SEAM_METHODS(HudFrameTargets, HudFrameTargets::Current(),
                   ("hub", false, Build, ResetFrame, Lend));

}  // namespace Orvex::Data
