// An animated fan strike of the artifact (4100, 4200): the base use with its animation, the fan in
// front of the owner (A[0] deep, A[1] degrees), nothing at the begin, and the callback its partner
// passive hands over, which the strike calls with the struck.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class ArtifactFanStrike : public SkillBase {
public:
    void SkillBegineS() override {}

    RuneCallBack OnTakeDamage;

protected:
    void InitStrike(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData, std::uint32_t partner);
    // The struck, none when nobody stood in the fan (then nothing is dealt).
    std::vector<Person*> Strike(bool isPhysical);
};

}  // namespace Orvex::Data
