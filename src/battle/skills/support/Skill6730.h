// Homing bolts: one bolt arcs at every enemy strictly within 20 of the supporter and leaves the
// row's delayed-blast status on the one it reaches, [duration, the skill's values, the supporter,
// the skill id, physical, the explosion look, announced]; the blast is announced once the passive
// 6740 has linked, so that its blasts also hurt the enemies around.
#pragma once

#include <string>

#include "battle/skills/DelayedBlastBolts.h"
#include "battle/skills/SkillBaseSupport.h"

namespace Orvex::Data {

class Skill6730 final : public SkillBaseSupport {
public:
    static constexpr std::uint32_t PASSIVE_ID = 6740;
    static constexpr const char* FLY_EFFECT_NAME = "Client/Characters/skilleffect_6730_3";
    static constexpr const char* EXPLODE_EFFECT_NAME = "Client/Characters/skilleffect_6730_4";

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6730_1"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void SkillDestroy() override;
    void UseSupportSkill(Person* target) override;

    bool ExplodeHurt() const { return _explodeHurt; }
    std::size_t BoltsInFlight() const { return _bolts.InFlight(); }

    float _duration = 0;

private:
    bool _explodeHurt = false;
    DelayedBlastBolts _bolts{FLY_EFFECT_NAME};
};

}  // namespace Orvex::Data
