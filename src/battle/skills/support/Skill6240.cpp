// A status on the enemy target carrying the skill's hurt ratio, a duration, the owner and the hit
// kind; no hit of its own.
#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill6240 final : public SkillBaseSupport {
public:
    std::string effectPrefab() const override { return {}; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _hurtRatio = V(0, 0);
        _duration = V(0, 1);
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        target->TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0),
                             {std::any(_hurtRatio), std::any(_duration), std::any(_person),
                              std::any(IsPhysicalHurt())});
    }

    float _hurtRatio = 0;
    float _duration = 0;
};

ORVEX_SKILL(6240, Skill6240)

}  // namespace Orvex::Data
