// Assisting hero's skill 8006: a timed attack status on the assisted actor carrying the assister's
// physical skill attack, [duration, physical skill attack, true, skill id].
#include "Configs/Skill.pb.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/SupportSkills.h"

namespace Orvex::Data {

class Skill8006 final : public AllyStatusSkill<SkillBaseAssister> {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        AllyStatusSkill<SkillBaseAssister>::Init(owner, std::move(cfgData), std::move(skillData));
        _duraion = V(0, 1);
    }

    float _duraion = 0;

protected:
    std::vector<std::any> Param() override {
        return {_duraion, _skillAttr.SkillAttackPhysical, true, _cfgData->skillid()};
    }
};

ORVEX_SKILL(8006, Skill8006)

}  // namespace Orvex::Data
