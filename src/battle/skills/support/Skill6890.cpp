/*
 * Each cast on a target starts a coroutine that hangs a ball on it and deals one hit per pass
 * until the duration runs out or a check fails. Init takes the duration from the row and the
 * partner callback adds to it. The coroutine reads it once at its start, so a later change counts
 * from the next cast.
 */
#include "battle/skills/support/Skill6890.h"

#include <cmath>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSetUp.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

ORVEX_SKILL(6890, Skill6890)

void Skill6890::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
    // The fraction is dropped before the passive's seconds are added: 3.7 becomes 3, and a param
    // of 2 then makes it 5.
    _duration = std::trunc(V(0, 1));
    SupportSetUp::Partner(
        owner, PASSIVE_ID, _cfgData->skillid(), 1,
        [this](const std::vector<float>& param) { _duration += param[0]; }, _Subs);
}

void Skill6890::UseSupportSkill(Person* target) {
    SkillBaseSupport::UseSupportSkill(target);
    if (target != nullptr)
        _cor = StartCoroutine(SpawnABall(target));
}

bool Skill6890::CanHit() const {
    return !_person->isDie() && !_person->IsBeingDestroyed() && _person->personAtk() != nullptr;
}

platform::Routine Skill6890::SpawnABall(platform::WeakRef<Person> target) {
    auto* ball = _balls.Add(BattleServices::PlayEffectAtParent(
        effectPrefab(), target->GetTransform(), 0,
        platform::Vector3::Up() * (target->PhysicsHeight + 2), target->ViewScale()));
    const int ticks = static_cast<int>(_duration);
    for (int tick = 0; tick < ticks; ++tick) {
        // Resolved again after each wait, since the target may have gone meanwhile.
        auto* aimed = target.Get();
        if (aimed == nullptr || aimed->isDie() || !CanHit())
            break;
        bool isDie = false;
        // Hitting before the wait makes a duration of 3 hit at 0, 1 and 2 s, with the ball ended
        // at 3 s.
        SkillDamage::TakeDamageOne(_person, _skillAttr, aimed, isDie, _cfgData->skillid(), false,
                                   true, IsPhysicalHurt());
        co_await platform::WaitForSeconds(1);
    }
    _balls.End(ball);
}

void Skill6890::SkillDestroy() {
    SkillBaseSupport::SkillDestroy();
    _balls.EndAll();
    _cor = {};
}

}  // namespace Orvex::Data
