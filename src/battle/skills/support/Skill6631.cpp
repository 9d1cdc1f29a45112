// Assist of the orb volley: the row's attack-speed status on the assisted actor, [attack speed,
// attack, duration, false].
#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill6631 final : public SkillBaseAssister {
public:
    std::string effectPrefab() const override { return {}; }
    // Values are read after the base Init because `V` depends on the row and level set there.
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseAssister::Init(owner, std::move(cfgData), std::move(skillData));
        _addAttackSpeed = V(0, 0);
        _addAttack = V(0, 1);
        _duration = V(0, 2);
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseAssister::UseSupportSkill(target);
        // The base call runs even without a target; just the status needs one.
        if (target == nullptr)
            return;
        // The status takes its arguments by position, and std::any keeps the exact type: three
        // floats and then a bool. Passing an int or a double here would make a cast to float fail
        // on the receiving side.
        target->TryAddEffect(SkillLevel::SelfStatus(*_cfgData, 0),
                             {std::any(_addAttackSpeed), std::any(_addAttack), std::any(_duration),
                              std::any(false)});
    }

    float _addAttackSpeed = 0;
    float _addAttack = 0;
    float _duration = 0;
};

ORVEX_SKILL(6631, Skill6631)

}  // namespace Orvex::Data
