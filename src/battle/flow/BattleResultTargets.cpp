#include "battle/flow/BattleResultTargets.h"

#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

std::shared_ptr<BattleResultTargets>& Slot() {
    static std::shared_ptr<BattleResultTargets> installed;
    return installed;
}

}  // namespace

// An empty Routine has no steps, so a caller waiting on it carries on as if the screen had opened.
platform::Routine BattleResultTargets::OpenFloorLoading() {
    return {};
}

void BattleResultTargets::FloorLoadingProgress(float) {}
void BattleResultTargets::CloseFloorLoading() {}

platform::Routine BattleResultTargets::PlayBattleMask() {
    return {};
}

platform::Routine BattleResultTargets::FloorBossSettlement(const Rewards&) {
    return {};
}

void BattleResultTargets::PopFloorReward(const Rewards&) {}

platform::Routine BattleResultTargets::ModeSettlement(std::int32_t, bool, const Rewards&,
                                                      std::function<void()>) {
    return {};
}

platform::Routine BattleResultTargets::WorldBossSettlement(float, const Message::WorldBossMsg*,
                                                           const Message::SingleBossMsg*) {
    return {};
}

platform::Routine BattleResultTargets::DuelSettlement(bool, const Message::PVPMsg&,
                                                      std::function<void()>) {
    return {};
}

platform::Routine BattleResultTargets::ActivitySettlement(bool, const ActivityRewards&) {
    return {};
}

void BattleResultTargets::OpenDrugReward(bool, const std::array<std::int64_t, 5>&) {}

bool BattleResultTargets::Installed() {
    return Slot() != nullptr;
}

// Take the reference anew at each use: an Install in between can release the last owner of the
// object it refers to.
BattleResultTargets& BattleResultTargets::Current() {
    static BattleResultTargets standIn;
    return Slot() ? *Slot() : standIn;
}

void BattleResultTargets::Install(std::shared_ptr<BattleResultTargets> targets) {
    Slot() = std::move(targets);
}

ORVEX_SEAM_METHODS(BattleResultTargets, BattleResultTargets::Current(),
                   ("battle/results", false, OpenFloorLoading, FloorLoadingProgress,
                    CloseFloorLoading, PlayBattleMask, FloorBossSettlement, PopFloorReward,
                    ModeSettlement, WorldBossSettlement, DuelSettlement, ActivitySettlement,
                    OpenDrugReward));

}  // namespace Orvex::Data
