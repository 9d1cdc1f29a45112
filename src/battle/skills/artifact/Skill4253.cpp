// The healing field's status and cancel option: announces to 4250 the status its heals give (the
// row's first self status with [V[0][0], V[0][1]]); its presence lets a refused slot-3 use end
// the field.
#include "battle/skills/SkillRegistry.h"

#include "battle/skills/PersonSkillData.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"

namespace Orvex::Data {

class Skill4253 final : public ArtifactPassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        InitWrapped(owner, std::move(cfgData), std::move(skillData));
        _attAddration = V(0, 0);
        _attAddDuration = V(0, 1);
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
