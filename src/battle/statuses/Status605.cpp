/*
 * Counts the actor's normal hits and tries to control the target of every fifth.
 */
#include "battle/statuses/Status605.h"

#include <any>
#include <vector>

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"

namespace Orvex::Data {

void Status605::Add() {
    _hitOtherCount = 0;
    NormalHitStatus::Add();
}

void Status605::OnHurtOther(Person* target, float /*damage*/) {
    ++_hitOtherCount;
    // A fifth hit without a target uses up its turn; the next chance is the tenth.
    if (_hitOtherCount % 5 != 0 || target == nullptr)
        return;
    auto* attr = target->PersonAttr();
    if (!attr->BeControlled(5))
        return;
    const float time = attr->ControllTime(_value);
    target->TryAddEffect(CONTROL_KEY, {std::any(time)});
}

}  // namespace Orvex::Data
