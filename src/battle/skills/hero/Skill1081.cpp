// Runes 1080-1082 of hero skill 516: at every use of the cry the hero gets the rune row's first
// self status with (V[0][0], V[0][1]). Rune 1080 also has two effects preloaded that it never plays.
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"

namespace Orvex::Data {

class Skill1081 : public SkillBaseRune {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void ParentCallBack(const std::any& obj) override;

private:
    float _ratio = 0;
    float _duration = 0;
};

void Skill1081::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBaseRune::Init(owner, std::move(cfgData), std::move(skillData));
    _ratio = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    _duration = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
}

void Skill1081::ParentCallBack(const std::any&) {
    _person->TryAddEffect(SkillLevel::SelfStatus(*_cfgData, 0),
                          {std::any(_ratio), std::any(_duration)});
}

class Skill1080 final : public Skill1081 {
public:
    static constexpr const char* HIT_EFFECT = "Client/Characters/skilleffect_6050_hit";
    static constexpr const char* TRAIL_EFFECT = "Client/Characters/skilleffect_6050_trail";

    void InitProc() override {
        Skill1081::InitProc();
        BattleServices::AddToPreload(HIT_EFFECT);
        BattleServices::AddToPreload(TRAIL_EFFECT);
    }
};

class Skill1082 final : public Skill1081 {};

ORVEX_SKILL(1080, Skill1080)
ORVEX_SKILL(1081, Skill1081)
ORVEX_SKILL(1082, Skill1082)

}  // namespace Orvex::Data
