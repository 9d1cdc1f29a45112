/*
 * Raises the carrier's damage through handlers on its enemies: Add puts one on each enemy the
 * attack driver lists at that moment, and Remove takes them off.
 */
#include "battle/statuses/Status108.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"

namespace Orvex::Data {

void Status108::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    InitAmountAndDuration(_addAtkRation, std::move(cfg), owner, param);
}

void Status108::Add() {
    StatusDuration::Add();
    auto* attack = _person->personAtk();
    if (attack == nullptr)
        return;
    for (auto* target : attack->GetEnemy()) {
        const auto token = target->OnHurt.Subscribe(
            [this](float damage, Person* owner) { return OnEnemyHurt(damage, owner); });
        enemy.emplace_back(target, token);
    }
}

float Status108::OnEnemyHurt(float damage, Person* owner) const {
    // With a ratio of 0.25, a hit of 100 by the carrier becomes 125, while one by another actor
    // stays 100.
    return owner == _person ? damage * (1 + _addAtkRation) : damage;
}

void Status108::Remove() {
    StatusDuration::Remove();
    for (const auto& [target, token] : enemy) {
        // An enemy may be gone before the status ends; its weak reference then gives null and it
        // is skipped.
        if (auto* t = target.Get())
            t->OnHurt.Unsubscribe(token);
    }
    enemy.clear();
}

}  // namespace Orvex::Data
