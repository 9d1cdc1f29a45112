// Boss skill 3270, the self buff: at 0.2 s the boss takes its row's self status with
// [V[0][0], V[0][1] truncated to a count, 10].
#include "battle/skills/SkillRegistry.h"

#include <any>
#include <cstdint>

#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/monster/TimedBossSkill.h"

namespace Orvex::Data {

class Skill3270 final : public TimedBossSkill {
public:
    std::string effectPrefab() const override { return {}; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        TimedBossSkill::Init(owner, std::move(cfgData), std::move(skillData));
        _addRation = V(0, 0);
        _addCount = static_cast<std::int32_t>(V(0, 1));
    }
    void SkillBegineS() override {}
    void EnableDamageS() override {
        _person->TryAddEffect(SkillLevel::SelfStatus(*_cfgData, 0),
                              {std::any(_addRation), std::any(_addCount), std::any(10.0f)});
    }

private:
    float _addRation = 0;
    std::int32_t _addCount = 0;
};

ORVEX_SKILL(3270, Skill3270)

}  // namespace Orvex::Data
