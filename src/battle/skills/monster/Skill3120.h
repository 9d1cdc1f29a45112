// Monster skill 3120, the life drain: on a 2 s timer, at 0.2 s every enemy around the monster takes
// a magic hit, four heal sparks fly from each to the monster, and the monster heals V[0][1] of the
// damage it dealt in that very hit, over 1 s.
#pragma once

#include <memory>
#include <vector>

#include "battle/skills/SendSkillMsgManual.h"
#include "battle/skills/SkillBase.h"

namespace Orvex::Data {

class SkillRangeCircle;

class Skill3120 : public SkillBase {
public:
    static constexpr const char* EffectAddHp = "Client/Characters/skilleffect_3120_AddHp";

    std::string AnimationName() const override { return "cast1-3"; }
    bool ShowSkillCast() const override { return false; }
    void Used() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void OnCasting() override;
    void SkillBegineS() override;
    void EnableDamageS() override;
    void SkillDestroy() override;

    float TotalHurt() const { return totalHurt; }

private:
    float OnEnemyHurt(float damage, Person* owner);
    void Fly(Person& target, int k);

    SkillRangeCircle* _range = nullptr;
    float _restoreRation = 0;
    SendSkillMsgManual _skillMsg;
    float totalHurt = 0;
    std::vector<platform::WeakRef<platform::GameObject>> _flyEffect;
};

}  // namespace Orvex::Data
