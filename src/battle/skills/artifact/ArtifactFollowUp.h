// A follow-up strike of the artifact combo (4051, 4053): a timed stage of the container, reached
// only through its chain, striking the enemies in the fan in front of the owner with physical
// damage; a strike that hits puts the class's status on the owner. The callbacks 4052 hands over
// run at the strike's begin.
#pragma once

#include <memory>
#include <vector>

#include "battle/skills/SkillBaseOnce.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class ArtifactFollowUp : public SkillBaseOnce {
public:
    void SkillBegineS() override;
    void EnableDamageS() override;

    std::vector<RuneCallBack> OnSkillUse;

protected:
    // The fan, SR = V[0][0] of the level's row (logged past the last), the once-base set-up and
    // the 4052 callbacks.
    void InitStage(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                   std::shared_ptr<PersonSkillData> skillData);
    // After a strike that hit.
    virtual void OnStruck() = 0;
};

}  // namespace Orvex::Data
