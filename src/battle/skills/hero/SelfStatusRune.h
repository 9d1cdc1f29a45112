// A rune that hands its parent [V[0][0], V[0][1], the rune row's first self status as a float]
// (0 when the row names none) and no callback; the parent gives the hero that status.
#pragma once

#include "battle/skills/SkillBasePassive.h"

namespace Orvex::Data {

class SelfStatusRune : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;

private:
    float ration = 0;
    float dutaion = 0;
};

}  // namespace Orvex::Data
