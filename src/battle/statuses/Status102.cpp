/*
 * Adds two attribute amounts to the actor as the status starts and subtracts the same amounts as
 * it ends. Init stores both before AddEffect uses them.
 */
#include "battle/statuses/Status102.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/statuses/StatusParams.h"

namespace Orvex::Data {

void Status102::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    criticalRationAdd = p.Float(0);
    criticalDamageAdd = p.Float(1);
    StatusBase::Init(std::move(cfg), owner, param);
    AddEffect();
}

void Status102::AddEffect() {
    auto* attr = _person->PersonAttr();
    attr->AddBuffValue(113, criticalRationAdd);
    attr->AddBuffValue(116, criticalDamageAdd);
    PlayStatusEffect(_person->ViewRootBone);
}

bool Status102::Destroy() {
    if (!StatusBase::Destroy())
        return false;
    RemoveEffect();
    return true;
}

void Status102::RemoveEffect() {
    // This method is public and Destroy calls it too. Without the flag, a raise of 0.2 could be
    // subtracted twice, leaving the actor 0.2 below where it started.
    if (isRemoved)
        return;
    isRemoved = true;
    auto* attr = _person->PersonAttr();
    attr->AddBuffValue(113, -criticalRationAdd);
    attr->AddBuffValue(116, -criticalDamageAdd);
    EndStatusEffect(false);
}

}  // namespace Orvex::Data
