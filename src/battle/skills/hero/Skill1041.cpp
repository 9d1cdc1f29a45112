// Rune 1041 of hero skill 508: a strike that interrupted a cast gives the hero the rune row's first
// self status with [V[0][0], V[0][1]]. Its look is preloaded only.
#include "Configs/Skill.pb.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class Skill1041 final : public SkillBasePassive {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_1041"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        ration = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
        dutaion = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        const std::uint32_t status =
            _cfgData->statusonself_size() > 0 ? _cfgData->statusonself(0) : 0;
        HeroRuneLink::Publish(_person, _cfgData->skillid(),
                              {ration, dutaion, static_cast<float>(status)}, {});
    }

private:
    float ration = 0;
    float dutaion = 0;
};

ORVEX_SKILL(1041, Skill1041)

}  // namespace Orvex::Data
