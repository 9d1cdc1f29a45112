// Rune 1057 of hero skill 511: after the stuns the hero gets the rune row's first self status with
// (enemies caught × V[0][0], V[0][1]); the status id travels as a float.
#include "Configs/Skill.pb.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class Skill1057 final : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        ration = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
        dutaion = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        HeroRuneLink::Publish(
            _person, 1057,
            {ration, dutaion, static_cast<float>(SkillLevel::SelfStatus(*_cfgData, 0))}, {});
    }

private:
    float ration = 0;
    float dutaion = 0;
};

ORVEX_SKILL(1057, Skill1057)

}  // namespace Orvex::Data
