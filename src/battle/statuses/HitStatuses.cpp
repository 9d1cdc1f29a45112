// The two plain answers to the actor's normal hits: a heal and an extra hit.
#include "battle/actors/Person.h"
#include "battle/skills/PersonSkill.h"
#include "battle/statuses/Status600.h"
#include "battle/statuses/Status601.h"
#include "battle/statuses/StatusParams.h"

namespace Orvex::Data {

void Status600::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    SetDuration(p.Float(0));
    _value = p.Float(1);
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status600::OnHurtOther(Person* /*target*/, float /*damage*/) {
    _person->RestoreHp(_value, 0, _person);
}

void Status601::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    SetDuration(p.Float(0));
    _value = p.Float(1);
    _isPhysical = p.Bool(2);
    _skillId = p.Id(3);
    StatusDuration::Init(std::move(cfg), owner, param);
}

void Status601::OnHurtOther(Person* target, float /*damage*/) {
    if (target == nullptr || target->IsBeingDestroyed())
        return;
    auto* skills = _person->personSkill();
    const bool critical = skills != nullptr && skills->IsCritcal(target, _skillId);
    bool isDie = false;
    target->TakeSkillDamage(critical ? 2 * _value : _value, _person, isDie, critical, true,
                            _isPhysical);
    // The hit's own death came first; it only names this status as the reason, so the death is
    // announced once.
    if (isDie)
        target->deathReason = Person::DeathReason::Status601;
}

}  // namespace Orvex::Data
