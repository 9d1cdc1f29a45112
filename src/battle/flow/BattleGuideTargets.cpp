/*
 * Gives the battle access to guides and stories through one shared slot, with a static do-nothing
 * object behind it. Callers can ask Installed first and skip a step altogether.
 */
#include "battle/flow/BattleGuideTargets.h"

#include <utility>

#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

std::shared_ptr<BattleGuideTargets>& Slot() {
    static std::shared_ptr<BattleGuideTargets> installed;
    return installed;
}

}  // namespace

void BattleGuideTargets::CheckUnfinishedGuides() {}

platform::Routine BattleGuideTargets::ShowStoryDialog(std::uint32_t) {
    return {};
}

platform::PlayableDirector* BattleGuideTargets::BuildStoryScene(const std::string&) {
    // Callers must accept null here, as for a scene that does not build.
    return nullptr;
}

bool BattleGuideTargets::Installed() {
    return Slot() != nullptr;
}

BattleGuideTargets& BattleGuideTargets::Current() {
    static BattleGuideTargets standIn;
    return Slot() ? *Slot() : standIn;
}

void BattleGuideTargets::Install(std::shared_ptr<BattleGuideTargets> targets) {
    Slot() = std::move(targets);
}

ORVEX_SEAM_METHODS(BattleGuideTargets, BattleGuideTargets::Current(),
                   ("guide", false, CheckUnfinishedGuides, ShowStoryDialog, BuildStoryScene));

}  // namespace Orvex::Data
