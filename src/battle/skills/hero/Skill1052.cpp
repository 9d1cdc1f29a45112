// Rune 1052 of hero skill 510: every whirl target also gets the rune row's first enemy status with
// [V[0][0], the whirl's status time]. It preloads nothing.
#include "Configs/Skill.pb.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class Skill1052 final : public SkillBaseRune {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseRune::Init(owner, std::move(cfgData), std::move(skillData));
        ration = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    }
    void InitProc() override {
        const std::uint32_t status =
            _cfgData->statusonenemy_size() > 0 ? _cfgData->statusonenemy(0) : 0;
        HeroRuneLink::Publish(_person, _cfgData->skillid(), {ration, static_cast<float>(status)},
                              {});
    }

private:
    float ration = 0;
};

ORVEX_SKILL(1052, Skill1052)

}  // namespace Orvex::Data
