// Counter passive 10003: every hit of the owner, normal or skill, blocks the target's restricted
// healing (that of the monster passive 2004) for a while, setting a running block back to full.
// The block lives on the target: it runs out by itself after this skill has gone.
#include <vector>

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/HeldHandler.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"

namespace Orvex::Data {

class Skill10003 final : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        if (!TeamPassives::Values(*_cfgData, _levelIndex, 1, values))
            return;
        _duration = values[0];
        if (auto* attack = owner->personAtk())
            _normalHit.Attach(
                *attack, attack->OnHitEnemyNormal,
                [this](Person* target, float damage) { OnHurtOther(target, damage); });
        _skillHit.Attach(*owner, owner->OnHitEnemySkill,
                         [this](Person* target, float damage) { OnHurtOther(target, damage); });
    }
    void SkillDestroy() override {
        SkillBasePassive::SkillDestroy();
        _normalHit.Detach();
        _skillHit.Detach();
    }

    float _duration = 0;

private:
    void OnHurtOther(Person* target, float) {
        if (target != nullptr)
            target->RestrictRestoreHp(_duration);
    }

    HeldHandler<PersonAttack, void(Person*, float)> _normalHit;
    HeldHandler<Person, void(Person*, float)> _skillHit;
};

ORVEX_SKILL(10003, Skill10003)

}  // namespace Orvex::Data
