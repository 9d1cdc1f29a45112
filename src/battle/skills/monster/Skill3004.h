// Monster skill 3004, the frontal slam: after the cast a timer gives the moments (begin 0.1 s,
// damage 0.5 s, exit 1 s): the animation at triple speed and a 3.5 s effect at the begin, one
// physical hit on the rectangle in front (A[0] + body radius across, A[1] along) at the damage
// moment. The timer of a use runs on past a Reset; SkillDestroy stops it.
#pragma once

#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/SkillBase.h"
#include "battle/skills/monster/MonsterSkillParts.h"

namespace Orvex::Data {

class SkillRangeRectangle;

class Skill3004 : public SkillBase {
public:
    static constexpr float AnimationRation = 3;

    std::string CastingAnimName() const override { return "cast1-3"; }
    std::string CastingEffectName() const override;
    bool ShowSkillCast() const override { return false; }
    void Used() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void OnCasting() override;
    void SkillBegineS() override;
    void EnableDamageS() override;
    void SkillExitS() override;
    void SkillDestroy() override;
    void Reset() override;

private:
    void SetSpeed(float speed);

    SkillRangeRectangle* _rangeRectangle = nullptr;
    SendSkillMsgManual _msg;
    MonsterLook _look;
};

}  // namespace Orvex::Data
