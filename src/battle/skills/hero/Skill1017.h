// Rune 1017 of hero skill 503: while the aura lasts every enemy inside the rune's circle (A[0])
// is moved towards the hero at SPEED through its mover's input velocity, taken again every frame;
// the frame after 503's exit every enemy's input velocity goes back to zero.
#pragma once

#include "battle/skills/SkillBasePassive.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"

namespace Orvex::Data {

class SkillRangeCircle;

class Skill1017 final : public SkillBaseRune {
public:
    static constexpr float SPEED = 3;  // units per second of the pull

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_1017"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillDestroy() override;
    void Reset() override;
    // true at 503's begin, false at its exit; anything else is logged and ignored.
    void ParentCallBack(const std::any& argument) override;

    bool isExit = true;  // the aura ended: the pull stops
    SkillRangeCircle* _rangeCircle = nullptr;

private:
    platform::Routine StartEffect();

    platform::Coroutine _pull;
};

}  // namespace Orvex::Data
