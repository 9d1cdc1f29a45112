// A status on the enemy target carrying the skill's ratio and a duration; no hit of its own.
#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/SkillBaseSupport.h"

namespace Orvex::Data {

class Skill6160 final : public SkillBaseSupport {
public:
    std::string effectPrefab() const override { return {}; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _reduceRation = V(0, 0);
        _duration = V(0, 1);
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        target->TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0),
                             {std::any(_reduceRation), std::any(_duration)});
    }

    float _duration = 0;
    float _reduceRation = 0;
};

ORVEX_SKILL(6160, Skill6160)

}  // namespace Orvex::Data
