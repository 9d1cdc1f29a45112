// Damage over time on the target, valued from the skill's magic attack value whatever the
// supporter's attack type: [value, share, duration, owner, physical].
#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/SkillBaseSupport.h"

namespace Orvex::Data {

class Skill6380 final : public SkillBaseSupport {
public:
    std::string effectPrefab() const override { return {}; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _subRation = V(0, 1);
        _duration = V(0, 2);
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        target->TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0),
                             {std::any(_skillAttr.SkillAttack), std::any(_subRation),
                              std::any(_duration), std::any(_person), std::any(IsPhysicalHurt())});
    }

    float _subRation = 0;
    float _duration = 0;
};

ORVEX_SKILL(6380, Skill6380)

}  // namespace Orvex::Data
