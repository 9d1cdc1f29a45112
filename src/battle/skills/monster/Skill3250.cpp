// Boss skill 3250: at 0.1 s the attack target is marked, and at 1.6 s it takes a magic hit and the
// row status with [V[0][1], an empty slot] wherever it has run to; a target gone by then is spared.
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/monster/MonsterSkillParts.h"
#include "battle/skills/monster/TimedBossSkill.h"

namespace Orvex::Data {

class Skill3250 final : public TimedBossSkill {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        TimedBossSkill::Init(owner, std::move(cfgData), std::move(skillData));
        _duration = V(0, 1);
    }
    void SkillBegineS() override {
        auto* attack = _person->personAtk();
        _target = attack != nullptr ? attack->TargetPerson() : nullptr;
        if (auto* target = _target.Get())
            effect = BattleServices::PlayEffectAtParent(effectPrefab(), target->cachedTransform(),
                                                        3, platform::Vector3::Zero(), 1);
    }
    void EnableDamageS() override {
        auto* target = _target.Get();
        if (target == nullptr)
            return;
        StrikeOne(*_person, _skillAttr, *target, _cfgData->skillid(), false);
        target->TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0),
                             {std::any(_duration), std::any()});
    }

protected:
    float DamageTime() const override { return 1.6f; }

private:
    float _duration = 0;
    platform::WeakRef<Person> _target;
};

ORVEX_SKILL(3250, Skill3250)

}  // namespace Orvex::Data
