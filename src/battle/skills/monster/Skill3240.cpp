// Boss skill 3240: at 0.2 s the controlled player's party inside a fan of A[0] and A[1] degrees
// (only them, whatever else stands there) takes a physical hit and the row status that slows
// attack, attack speed and cool-downs, [V[0][1], V[0][2], V[0][3], V[0][4]].
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/actors/Person.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/monster/TimedBossSkill.h"

namespace Orvex::Data {

class Skill3240 final : public TimedBossSkill {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        TimedBossSkill::Init(owner, std::move(cfgData), std::move(skillData));
        _fan = SkillRangeFan::FromArea(*owner, *_cfgData);
        _skillRange = _fan;
        _attackSpeedReduceRatio = V(0, 1);
        _attackReduceRatio = V(0, 2);
        _skillCooldownReduceRatio = V(0, 3);
        _duration = V(0, 4);
    }
    void SkillBegineS() override { PlayAtCaster(); }
    void EnableDamageS() override {
        StrikeParty(*_fan, {std::any(_attackSpeedReduceRatio), std::any(_attackReduceRatio),
                            std::any(_skillCooldownReduceRatio), std::any(_duration)});
    }

private:
    SkillRangeFan* _fan = nullptr;
    float _attackSpeedReduceRatio = 0, _attackReduceRatio = 0, _skillCooldownReduceRatio = 0,
          _duration = 0;
};

ORVEX_SKILL(3240, Skill3240)

}  // namespace Orvex::Data
