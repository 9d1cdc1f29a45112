/*
 * Filters the bearer's normal-hurt hook by attacker. Add subscribes a handler that returns the
 * damage to use, and Remove drops it by the stored token.
 */
#include "battle/statuses/Status2200.h"

#include "battle/actors/Person.h"
#include "battle/statuses/StatusParams.h"

namespace Orvex::Data {

void Status2200::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    who = p.LiveActor(0);
    addHurtRation = p.Float(1);
    SetDuration(p.Float(2));
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status2200::Add() {
    StatusDuration::Add();
    _hook = _person->OnNormalHurt.Subscribe(
        [this](float damage, Person* attacker) { return OnNormalHurt(damage, attacker); });
}

float Status2200::OnNormalHurt(float damage, Person* attacker) const {
    const Person* target = who.Get();
    // A gone attacker yields null, and the null test keeps a hit without an attacker from matching
    // it. With a share of 0.2, 100 becomes 120.
    return target != nullptr && attacker == target ? damage + addHurtRation * damage : damage;
}

void Status2200::Remove() {
    StatusDuration::Remove();
    _person->OnNormalHurt.Unsubscribe(_hook);
}

}  // namespace Orvex::Data
