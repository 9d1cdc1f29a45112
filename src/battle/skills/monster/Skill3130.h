// Monster skill 3130, the self-heal: no animation, free a frame after the use, the skill's heal
// value restored over 1.5 s with a body effect.
#pragma once

#include "battle/skills/SkillBase.h"

namespace Orvex::Data {

class Skill3130 : public SkillBase {
public:
    void Used() override;
    void OnCasting() override;
    void SkillBegineS() override {}
    void EnableDamageS() override {}
};

}  // namespace Orvex::Data
