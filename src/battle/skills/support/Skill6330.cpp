// Circle hit: every enemy in the circle around the supporter takes one hit; the target only starts
// the use.
#include "Configs/Skill.pb.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill6330 final : public SkillBaseSupport {
public:
    std::string effectPrefab() const override { return {}; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _range = SkillRangeCircle::FromArea(*_person, *_cfgData);
        _skillRange = _range;
    }
    void UseSupportSkill(Person* target) override {
        SkillBaseSupport::UseSupportSkill(target);
        SupportSkills::AreaHit(*_person, _range, _skillAttr, _cfgData->skillid(), IsPhysicalHurt());
    }

private:
    SkillRangeCircle* _range = nullptr;
};

ORVEX_SKILL(6330, Skill6330)

}  // namespace Orvex::Data
