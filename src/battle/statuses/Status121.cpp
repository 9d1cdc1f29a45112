/*
 * Trades automatic skill use for a stronger attack over a limited number of hits. Add raises buff
 * 102 and hooks the normal hits, OnHurtOther counts them, and Remove reverses the changes.
 */
#include "battle/statuses/Status121.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/PersonSkill.h"
#include "battle/statuses/StatusParams.h"

namespace Orvex::Data {

void Status121::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    _value = p.Float(0);
    _addCount = p.Int(1);
    SetDuration(p.Float(2));
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status121::Add() {
    StatusDuration::Add();
    auto* attr = _person->PersonAttr();
    // A buff of 2 with a share of 0.5 adds 1.
    _addValue = attr->BuffValue(102) * _value;
    attr->AddBuffValue(102, _addValue);
    HookNormalHits();
    if (auto* skills = _person->personSkill()) {
        _skills = skills;
        skills->EnableAutoUse(false);
    }
}

void Status121::OnHurtOther(Person* /*target*/, float /*damage*/) {
    // With a count of 3 the third hit ends the status; a count of 0 ends it on the first.
    if (++_currentCount >= _addCount)
        Destroy();
}

void Status121::Remove() {
    NormalHitStatus::Remove();
    _person->PersonAttr()->AddBuffValue(102, -_addValue);
    if (auto* skills = _skills.Get())
        skills->EnableAutoUse(true);
}

}  // namespace Orvex::Data
