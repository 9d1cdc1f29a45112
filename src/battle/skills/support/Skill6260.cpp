// Passive of the fire strike 6250: hands its status id and ratio to the strike of its actor.
#include "Configs/Skill.pb.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class Skill6260 final : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _reduceRatio = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        HeroRuneLink::Publish(
            _person, _cfgData->skillid(),
            {static_cast<float>(SkillLevel::EnemyStatus(*_cfgData, 0)), _reduceRatio}, {});
    }

    float _reduceRatio = 0;
};

ORVEX_SKILL(6260, Skill6260)

}  // namespace Orvex::Data
