/*
 * Turns the damage of landed hits into healing for the attacker. Init stores the parameters and
 * calls Add, which raises buff 159 and subscribes one handler to two hit events; Destroy undoes
 * both.
 */
#include "battle/statuses/Status114.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/statuses/StatusParams.h"

namespace Orvex::Data {

void Status114::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    _addAttackSpeed = p.Float(0);
    _restoreHpRatop = p.Float(1);
    StatusBase::Init(std::move(cfg), owner, param);
    Add();
}

void Status114::Add() {
    _person->PersonAttr()->AddBuffValue(159, _addAttackSpeed);
    auto hit = [this](Person* target, float damage) { OnHurtOther(target, damage); };
    if (auto* attack = _person->personAtk()) {
        _attack = attack;
        _normalHit = attack->OnHitEnemyNormal.Subscribe(hit);
    }
    _skillHit = _person->OnHitEnemySkill.Subscribe(hit);
}

void Status114::OnHurtOther(Person* /*target*/, float damage) {
    // A share of 0.2 turns a hit of 50 into a heal of 10.
    _person->RestoreHp(_restoreHpRatop * damage, 0, _person);
}

bool Status114::Destroy() {
    if (!StatusBase::Destroy())
        return false;
    _person->PersonAttr()->AddBuffValue(159, -_addAttackSpeed);
    // The attack component may be gone by now, and then there is no list left to unsubscribe from.
    if (auto* attack = _attack.Get())
        attack->OnHitEnemyNormal.Unsubscribe(_normalHit);
    _person->OnHitEnemySkill.Unsubscribe(_skillHit);
    return true;
}

}  // namespace Orvex::Data
