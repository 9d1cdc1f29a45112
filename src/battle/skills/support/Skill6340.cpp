// Self buff: the row's self status (attack speed and attack for a while) goes on the supporter
// before its cast animation, so a target dying meanwhile does not cost it.
#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"

namespace Orvex::Data {

class Skill6340 final : public SkillBaseSupport {
public:
    std::string effectPrefab() const override { return {}; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _addAttSpeed = V(0, 0);
        _addAtt = V(0, 1);
        _duration = V(0, 2);
    }
    void UseSupportSkillPre(Person*) override {
        _person->TryAddEffect(
            SkillLevel::SelfStatus(*_cfgData, 0),
            {std::any(_addAttSpeed), std::any(_addAtt), std::any(_duration), std::any(false)});
    }

    float _addAttSpeed = 0;
    float _addAtt = 0;
    float _duration = 0;
};

ORVEX_SKILL(6340, Skill6340)

}  // namespace Orvex::Data
