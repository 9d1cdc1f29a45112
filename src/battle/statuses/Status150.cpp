/*
 * Stacks a buff step by step from a coroutine and counts the steps, so that the end can work out
 * the total. Destroy leads to RemoveEffect, which subtracts that total and stops the coroutine.
 */
#include "battle/statuses/Status150.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/statuses/StatusParams.h"
#include "platform/engine/RoutineHost.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

void Status150::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    attackRation = p.Float(0);
    speedRation = p.Float(1);
    StatusBase::Init(std::move(cfg), owner, param);
    _count = 0;
    _cor = BattleHost().StartCoroutine(AddEffectCor(shared_from_this(), this));
}

platform::Routine Status150::AddEffectCor(std::weak_ptr<StatusBase> status, Status150* self) {
    // Tested again after each wait, before self is used, because the routine does not keep the
    // status alive.
    while (!status.expired()) {
        self->AddEffect();
        co_await platform::WaitForSeconds{1};
    }
}

void Status150::AddEffect() {
    ++_count;
    _person->PersonAttr()->AddBuffValue(127, attackRation);
}

bool Status150::Destroy() {
    if (!StatusBase::Destroy())
        return false;
    RemoveEffect();
    return true;
}

void Status150::RemoveEffect() {
    if (isRemoved)
        return;
    isRemoved = true;
    // Four steps of 0.05 take back 0.2; this relies on attackRation not changing after the first
    // step.
    _person->PersonAttr()->AddBuffValue(127, -static_cast<float>(_count) * attackRation);
    if (_cor.IsRunning())
        BattleHost().StopCoroutine(_cor);
    _cor = {};
}

}  // namespace Orvex::Data
