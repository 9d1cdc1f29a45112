/*
 * Lowers several ratios of the bearer in Add and reverses each in Remove. The attack parts are
 * scaled, not summed, so their Sub calls take the same negated ratio as the Add calls, while buff
 * 159 is undone by adding the opposite sign.
 */
#include "battle/statuses/Status2105.h"

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/PersonSkill.h"
#include "battle/statuses/StatusParams.h"

namespace Orvex::Data {

void Status2105::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    _attackSpeedReduceRatio = p.Float(0);
    _attackReduceRatio = p.Float(1);
    _skillCooldownReduceRatio = p.Float(2);
    SetDuration(p.Float(3));
    // Written as a negated test so that NaN is refused too. A ratio of 0.25 scales by 0.75 and
    // later divides by 0.75.
    if (!(_attackReduceRatio < 1))
        throw StatusParamError(1, "an attack ratio below 1", std::to_string(_attackReduceRatio));
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status2105::Add() {
    StatusDuration::Add();
    auto* attr = _person->PersonAttr();
    attr->AddBuffValue(159, -_attackSpeedReduceRatio);
    attr->AddRationForSkillAttackPartC(-_attackReduceRatio);
    attr->AddRationForAttackPartC(-_attackReduceRatio);
    // Held weakly so that Remove undoes the change on the skills object that received it, or skips
    // it if that is gone.
    if (auto* skills = _person->personSkill()) {
        _skills = skills;
        skills->AddCoolDownRation(-_skillCooldownReduceRatio);
    }
    ShowFloatingInfo();
}

void Status2105::Remove() {
    StatusDuration::Remove();
    auto* attr = _person->PersonAttr();
    attr->AddBuffValue(159, _attackSpeedReduceRatio);
    attr->SubRationForSkillAttackPartC(-_attackReduceRatio);
    attr->SubRationForAttackPartC(-_attackReduceRatio);
    if (auto* skills = _skills.Get())
        skills->SubCoolDownRation(-_skillCooldownReduceRatio);
}

}  // namespace Orvex::Data
