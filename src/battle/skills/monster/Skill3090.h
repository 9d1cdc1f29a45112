// Monster skill 3090, the circular slam: a cast, then at the damage moment of its animation a
// physical hit on every enemy within A[0] of the monster, an effect and a shake, hit or not.
#pragma once

#include "battle/skills/SkillBase.h"

namespace Orvex::Data {

class SkillRangeCircle;

class Skill3090 : public SkillBase {
public:
    std::string AnimationName() const override { return "Skill3090"; }
    std::string CastingAnimName() const override { return "cast1-2"; }
    std::string CastingEffectName() const override {
        return "Client/Characters/skilleffect_3090_cast";
    }
    bool ShowSkillCast() const override { return false; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void OnCasting() override;
    void SkillBegineS() override {}
    void EnableDamageS() override;

private:
    SkillRangeCircle* _range = nullptr;
};

}  // namespace Orvex::Data
