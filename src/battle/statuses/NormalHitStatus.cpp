/*
 * Ties a timed status to its carrier's normal hits: Add subscribes a handler that forwards each
 * hit to the subclass's OnHurtOther, and Remove takes it off again.
 */
#include "battle/statuses/NormalHitStatus.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"

namespace Orvex::Data {

void NormalHitStatus::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    InitAmountAndDuration(_value, std::move(cfg), owner, param);
}

void NormalHitStatus::Add() {
    // The hero's weapon bone once the hero model exists; until then the carrier itself.
    PlayStatusEffect(_person->GetTransform());
    HookNormalHits();
}

void NormalHitStatus::HookNormalHits() {
    if (auto* attack = _person->personAtk()) {
        _attack = attack;
        // The handler captures this, so it has to come off before the status is freed; Unsubscribe
        // finds it by the token kept in _hit.
        _hit = attack->OnHitEnemyNormal.Subscribe(
            [this](Person* target, float damage) { OnHurtOther(target, damage); });
    }
}

void NormalHitStatus::Remove() {
    StatusDuration::Remove();
    UnhookNormalHits();
}

void NormalHitStatus::UnhookNormalHits() {
    if (auto* attack = _attack.Get())
        attack->OnHitEnemyNormal.Unsubscribe(_hit);
    _attack = {};
}

}  // namespace Orvex::Data
