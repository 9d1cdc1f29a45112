/*
 * Lowers two speeds in Add and gives the same amounts back in Remove.
 */
#include "battle/statuses/Status2100.h"

#include <cmath>

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/statuses/StatusParams.h"
#include "battle/team/AutoMoveHero.h"

namespace Orvex::Data {

void Status2100::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    // Either sign slows: -0.3 and 0.3 both become 0.3.
    reduceAttackSpeed = std::fabs(p.Float(0));
    reduceMoveSpeed = std::fabs(p.Float(1));
    SetDuration(p.Float(2));
    _mover = owner->AutoMove();
    if (auto* mover = _mover.Get())
        moveSpeed = mover->MoveSpeed.Value() * reduceMoveSpeed;
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status2100::Add() {
    StatusDuration::Add();
    _person->PersonAttr()->AddBuffValue(159, -reduceAttackSpeed);
    if (auto* mover = _mover.Get())
        mover->MoveSpeed.SetValue(mover->MoveSpeed.Value() - moveSpeed);
    ShowFloatingInfo();
}

void Status2100::Remove() {
    StatusDuration::Remove();
    _person->PersonAttr()->AddBuffValue(159, reduceAttackSpeed);
    if (auto* mover = _mover.Get())
        mover->MoveSpeed.SetValue(mover->MoveSpeed.Value() + moveSpeed);
}

}  // namespace Orvex::Data
