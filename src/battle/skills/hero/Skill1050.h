// Rune 1050 of hero skill 510: the whirl lasts V[0][0] s in a circle of radius A[0] of the rune's
// row and shows Effect_Prefab, which the whirl reads itself (it never calls the rune's callback).
#pragma once

#include <any>

#include "battle/skills/SkillBasePassive.h"

namespace Orvex::Data {

class Skill1050 final : public SkillBasePassive {
public:
    static constexpr const char* Effect_Prefab = "Client/Characters/skilleffect_1050";

    std::string effectPrefab() const override { return Effect_Prefab; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;

private:
    void PlayEffectCallBack(const std::any& argument);

    float _newRange = 0;
    float _newDuration = 0;
};

}  // namespace Orvex::Data
