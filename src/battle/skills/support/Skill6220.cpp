// Fan strike: every enemy in the fan in front of the supporter takes one hit, and those of the Wood
// element also burn, the skill's attack value rescaled from its ratio to the burn ratio.
#include "Configs/Skill.pb.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6220 final : public SkillBaseSupport {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_504"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _burnSR = V(0, 1);
        _burnDuration = V(0, 2);
        _range = SkillRangeFan::FromArea(*_person, *_cfgData);
        _skillRange = _range;
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        const bool physical = IsPhysicalHurt();
        const auto targets =
            SupportSkills::AreaHit(*_person, _range, _skillAttr, _cfgData->skillid(), physical);
        if (targets.empty())
            return;
        const std::uint32_t status = SkillLevel::EnemyStatus(*_cfgData, 0);
        const float burn =
            (physical ? _skillAttr.SkillAttackPhysical : _skillAttr.SkillAttack) / SR * _burnSR;
        for (Person* person : targets) {
            if (person->Element() == Config::ElementType::Wood)
                person->TryAddEffect(status, {std::any(burn), std::any(_burnDuration),
                                              std::any(_person), std::any(physical)});
        }
    }

    float _burnDuration = 0;
    float _burnSR = 0;

private:
    SkillRangeFan* _range = nullptr;
};

ORVEX_SKILL(6220, Skill6220)

}  // namespace Orvex::Data
