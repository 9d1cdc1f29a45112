/*
 * Passes the battle's encounter calls on to one shared, replaceable object. Until Install stores
 * one, or after it stores null, Current returns a static base object whose empty methods swallow
 * the calls.
 */
#include "battle/flow/BattleEncounterTargets.h"

#include <utility>

#include "framework/SeamRegistry.h"

namespace Orvex::Data {
namespace {

std::shared_ptr<BattleEncounterTargets>& Installed() {
    static std::shared_ptr<BattleEncounterTargets> installed;
    return installed;
}

}  // namespace

void BattleEncounterTargets::Init() {}
void BattleEncounterTargets::Clear() {}
void BattleEncounterTargets::OnBossFight() {}

BattleEncounterTargets& BattleEncounterTargets::Current() {
    static BattleEncounterTargets standIn;
    // The slot is read on each call, so an Install takes effect from the next Current() on,
    // without callers being told.
    return Installed() ? *Installed() : standIn;
}

void BattleEncounterTargets::Install(std::shared_ptr<BattleEncounterTargets> targets) {
    Installed() = std::move(targets);
}

ORVEX_SEAM_METHODS(BattleEncounterTargets, BattleEncounterTargets::Current(),
                   ("encounters", false, Init, Clear, OnBossFight));

}  // namespace Orvex::Data
