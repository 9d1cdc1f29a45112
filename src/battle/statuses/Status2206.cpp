/*
 * Answers a hurt of the bearer with a second hit, and returns the incoming damage unchanged on
 * every path. A flag and a time stamp together limit how often the second hit happens.
 */
#include "battle/statuses/Status2206.h"

#include "battle/actors/Person.h"
#include "battle/statuses/StatusParams.h"
#include "platform/engine/Time.h"

namespace Orvex::Data {

void Status2206::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    _addHit = p.Float(0);
    SetDuration(p.Float(1));
    _owner = p.LiveActor(2);
    _minInternal = p.Float(3);
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status2206::Add() {
    StatusDuration::Add();
    _hook = _person->OnHurt.Subscribe(
        [this](float damage, Person* attacker) { return OnHurt(damage, attacker); });
}

float Status2206::OnHurt(float damage, Person* /*attacker*/) {
    // The extra hit comes back through this hook before its call returns; without the flag, an
    // interval of 0 would recurse without end.
    if (_isHurting)
        return damage;
    const float now = platform::Time::time();
    // With an interval of 0.5 and an extra hit at 10.0, hurts before 10.5 add nothing.
    if (now - _lastHurtTime < _minInternal)
        return damage;
    auto* owner = _owner.Get();
    if (owner == nullptr)
        return damage;  // nobody to credit the extra hit to
    _lastHurtTime = now;
    _isHurting = true;
    bool isDie = false;
    _person->TakeSkillDamage(_addHit, owner, isDie, false, false, false);
    _isHurting = false;
    return damage;
}

void Status2206::Remove() {
    StatusDuration::Remove();
    _person->OnHurt.Unsubscribe(_hook);
}

}  // namespace Orvex::Data
