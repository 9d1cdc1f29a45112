/*
 * Routes the battle's floor reports to the installed run, or to an empty base-class object when
 * there is none.
 */
#include "battle/flow/BattleRunTargets.h"

#include <utility>

#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

std::shared_ptr<BattleRunTargets>& Installed() {
    static std::shared_ptr<BattleRunTargets> installed;
    return installed;
}

}  // namespace

void BattleRunTargets::FloorCleared(std::int32_t, const Message::BossReward&) {}

BattleRunTargets& BattleRunTargets::Current() {
    static BattleRunTargets standIn;
    return Installed() ? *Installed() : standIn;
}

void BattleRunTargets::Install(std::shared_ptr<BattleRunTargets> targets) {
    Installed() = std::move(targets);
}

ORVEX_SEAM_METHODS(BattleRunTargets, BattleRunTargets::Current(),
                   ("debug/client", false, FloorCleared));

}  // namespace Orvex::Data
