// The healing field's status and cancel option: announces to 4250 the status its heals give (the
// row's first self status with [V[0][0], V[0][1]]); its presence lets a refused slot-3 use end
// the field.
#include "battle/skills/SkillRegistry.h"

#include "battle/skills/PersonSkillData.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

class Skill4253 final : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        const std::int32_t level = skillData->level;
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        const int index = ArtifactSkills::WrappedIndex(*_cfgData, level);
        _attAddration = SkillLevel::V(*_cfgData, index, 0, 0);
        _attAddDuration = SkillLevel::V(*_cfgData, index, 0, 1);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        HeroRuneLink::Publish(_person, 4253,
                              {_attAddration, _attAddDuration,
                               static_cast<float>(SkillLevel::SelfStatus(*_cfgData, 0))},
                              nullptr);
    }

private:
    float _attAddration = 0;
    float _attAddDuration = 0;
};

ORVEX_SKILL(4253, Skill4253)

}  // namespace Orvex::Data
