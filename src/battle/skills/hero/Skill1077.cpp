// Rune 1077 of hero skill 515: hands the slam [stun seconds V[0][0], the rune row's first enemy
// status as a float] and no callback; the slam stuns with that status.
#include "Configs/Skill.pb.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class Skill1077 final : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        duration = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        const std::uint32_t status =
            _cfgData->statusonenemy_size() > 0 ? _cfgData->statusonenemy(0) : 0;
        HeroRuneLink::Publish(_person, 1077, {duration, static_cast<float>(status)}, {});
    }

private:
    float duration = 0;
};

ORVEX_SKILL(1077, Skill1077)

}  // namespace Orvex::Data
