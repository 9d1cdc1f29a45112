// Hero skill 516: a cry without an animation that gives the hero its row's first self status with
// (V[0][0], V[0][1]); the use ends on the next frame and a cast stops neither walking nor
// attacking. The latest of runes 1080-1082 to announce itself is called back at every use.
#pragma once

#include "battle/skills/SkillBase.h"
#include "battle/skills/hero/HeroRuneLink.h"

namespace Orvex::Data {

class Skill516 final : public SkillBase {
public:
    static constexpr float EFFECT_SECONDS = 3;

    void Used() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void OnCasting() override {}

    float AddAttRatio() const { return _addAttRatio; }
    float Duration() const { return _duration; }

private:
    void OnChangeSkillRune(const MessageParamSkillInterface& message);

    RuneCallBack _useSkillCallBack;
    float _addAttRatio = 0;
    float _duration = 0;
};

}  // namespace Orvex::Data
