/*
 * Lowers buff 101 and deals repeated damage from a coroutine. Init keeps only a weak reference to
 * the attacker, Add starts the coroutine, and each Tick looks the attacker up again before it
 * hits. Remove gives the buff back and stops the coroutine.
 */
#include "battle/statuses/Status2102.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/statuses/StatusParams.h"
#include "framework/FlintLog.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineHost.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

void Status2102::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    _hurtPerSecond = p.Float(0);
    _reduceAttackRatio = p.Float(1);
    SetDuration(p.Float(2));
    _owner = p.LiveActor(3);
    _isPhysicalHurt = p.Bool(4);
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status2102::Add() {
    StatusDuration::Add();
    // The sign is kept: 0.2 lowers the buff by 0.2, while a negative amount would raise it.
    _person->PersonAttr()->AddBuffValue(101, -_reduceAttackRatio);
    _cor = BattleHost().StartCoroutine(DurationHurt(shared_from_this(), this));
}

platform::Routine Status2102::DurationHurt(std::weak_ptr<StatusBase> status, Status2102* self) {
    co_await platform::NextFrame{};
    // The order matters: expired is tested first, so Tick is not called on a status that is gone.
    while (!status.expired() && self->Tick())
        co_await platform::WaitForSeconds{1};
}

bool Status2102::Tick() {
    auto* owner = _owner.Get();
    if (owner == nullptr) {
        Flint::FlintLog::LogError("status " + std::to_string(id) +
                                  ": its attacker is gone, the burn stops");
        return false;
    }
    bool isDie = false;
    _person->TakeSkillDamage(_hurtPerSecond, owner, isDie, false, true, _isPhysicalHurt);
    return true;
}

void Status2102::Remove() {
    StatusDuration::Remove();
    _person->PersonAttr()->AddBuffValue(101, _reduceAttackRatio);
    if (_cor.IsRunning())
        BattleHost().StopCoroutine(_cor);
    _cor = {};
}

}  // namespace Orvex::Data
