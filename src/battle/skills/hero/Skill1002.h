// Rune 1002 of hero skill 500: a burning ground after every strike. Each exit of 500 leaves the
// strike's fan where the hero stood and faced, which hits the enemies inside once a second,
// V[0][1] times (truncated), with the ratio V[0][0]; the rune's look plays from each begin and
// ends with the ground of that strike, so strikes in quick succession each keep theirs. A reset
// ends the running grounds.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/skills/SkillBasePassive.h"
#include "platform/engine/Routine.h"

namespace platform {
class Transform;
}

namespace Orvex::Data {

class SkillRangeFan;
struct MessageParamSkillInterface;

class Skill1002 final : public SkillBasePassive {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_1001"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void Reset() override;
    void SkillDestroy() override;

    // Grounds burning now.
    std::size_t RunningGrounds() const { return _grounds.size(); }

    float _SR = 0;        // ratio of each hit
    float _Duration = 0;  // number of hits, truncated

private:
    struct Ground {
        std::uint64_t id = 0;
        platform::WeakRef<platform::GameObject> center;  // "tempCenter", fixed in the world
        platform::WeakRef<SkillRangeFan> fan;
        platform::WeakRef<platform::GameObject> look;  // the look shown since its strike began
    };

    void PlayEffectCallBack(const std::any& argument);
    void OnParentSkillExit(const MessageParamSkillInterface& message);
    platform::Routine damageD(float radius, float degree);
    void EndGround(Ground ground);
    void EndAllGrounds();

    std::vector<Ground> _grounds;
    std::uint64_t _lastGround = 0;
};

}  // namespace Orvex::Data
