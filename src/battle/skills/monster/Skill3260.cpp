// Boss skill 3260: at 0.2 s the controlled player's party within A[0] of the boss (only them)
// takes a physical hit and the row status that lowers the healing they receive,
// [V[0][1], V[0][2]].
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/actors/Person.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/monster/TimedBossSkill.h"

namespace Orvex::Data {

class Skill3260 final : public TimedBossSkill {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        TimedBossSkill::Init(owner, std::move(cfgData), std::move(skillData));
        _range = SkillRangeCircle::FromArea(*owner, *_cfgData);
        _skillRange = _range;
        _restoreReduceRatio = V(0, 1);
        _duration = V(0, 2);
    }
    void SkillBegineS() override { PlayAtCaster(); }
    void EnableDamageS() override {
        StrikeParty(*_range, {std::any(_restoreReduceRatio), std::any(_duration)});
    }

private:
    SkillRangeCircle* _range = nullptr;
    float _restoreReduceRatio = 0, _duration = 0;
};

ORVEX_SKILL(3260, Skill3260)

}  // namespace Orvex::Data
