// A timed stage of a container skill: after the previous stage ends it offers itself for
// SkillDuration seconds of game time (BoradCD falls from 1 to 0); a use in time plays its
// animation, a time-out sends the container back to its first stage. Its own cool-down never runs.
#pragma once

#include <functional>

#include "battle/skills/SkillBase.h"

namespace Orvex::Data {

class SkillBaseOnce : public SkillBase {
public:
    virtual float SkillDuration() const { return 3; }

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void Used() override;
    // Starts the offer; the container sets the two callbacks first.
    void StartCountDown();

    std::function<void()> OnSubSkillTimeOut;
    std::function<void(float)> OnSubSkillTimeCountDown;

private:
    platform::Routine CountDownExit();

    platform::Coroutine _exitCor;
};

}  // namespace Orvex::Data
