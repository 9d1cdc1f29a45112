/*
 * Applies its attribute changes in Add and reverses them in Remove with the same stored amounts,
 * so the two must stay mirror images.
 */
#include "battle/statuses/Status112.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/statuses/StatusParams.h"

namespace Orvex::Data {

void Status112::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    _addAttackSpeed = p.Float(0);
    _addAttack = p.Float(1);
    SetDuration(p.Float(2));
    _hasAssiter = p.Bool(3);
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status112::Add() {
    StatusDuration::Add();
    auto* attr = _person->PersonAttr();
    attr->AddBuffValue(159, _addAttackSpeed);
    attr->AddRationForAttackPartC(_addAttack);
    if (_hasAssiter) {
        // Worked out once and stored, because buff 150 may change meanwhile: 200 at a scale of
        // 0.25 adds 50, and 50 comes off later whatever the buff has become.
        _assiterAdd = attr->BuffValue(150) * _addAttack;
        attr->AddBuffValue(150, _assiterAdd);
    }
}

void Status112::Remove() {
    StatusDuration::Remove();
    auto* attr = _person->PersonAttr();
    attr->AddBuffValue(159, -_addAttackSpeed);
    attr->SubRationForAttackPartC(_addAttack);
    if (_hasAssiter)
        attr->AddBuffValue(150, -_assiterAdd);
}

}  // namespace Orvex::Data
