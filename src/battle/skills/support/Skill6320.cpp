// Strike and status: one hit on the target, then the row's status with the skill's ratio and a
// duration.
#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

// Each use deals one hit and then tries to put the enemy status on the same target, with the ratio
// and duration that Init read from the configuration.
class Skill6320 final : public SkillBaseSupport {
public:
    std::string effectPrefab() const override { return {}; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _radio = V(0, 1);
        _duration = V(0, 2);
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        bool isDie = false;
        SkillDamage::TakeDamageOne(_person, _skillAttr, target, isDie, _cfgData->skillid(), false,
                                   true, IsPhysicalHurt());
        // The values are positional, ratio before duration. std::any keeps the exact type, here
        // float, so changing a field's type also changes what a reader must cast to.
        target->TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0),
                             {std::any(_radio), std::any(_duration)});
    }

    float _radio = 0;
    float _duration = 0;
};

ORVEX_SKILL(6320, Skill6320)

}  // namespace Orvex::Data
