/*
 * Shared steps for the control statuses: a subclass calls BreakCast or StopActor when it takes
 * hold and Release when it ends, which undoes the attack stop but not the movement stop.
 */
#include "battle/statuses/ControlStatus.h"

#include "battle/actors/Person.h"
#include "battle/skills/PersonSkill.h"
#include "battle/statuses/StatusParams.h"

namespace Orvex::Data {

void ControlStatus::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    SetDuration(StatusParams(param).Float(0));
    StatusDuration::Init(std::move(cfg), owner, param);
}

void ControlStatus::BreakCast() {
    if (auto* skills = _person->personSkill())
        skills->BreakDown();
}

void ControlStatus::StopActor() {
    _person->ActiveMove(false);
    _person->DisableAttack();
}

void ControlStatus::Release() {
    _person->IsControlled = false;
    // A dead actor must not start attacking again.
    if (!_person->isDie())
        _person->ActiveAttack(true);
}

}  // namespace Orvex::Data
