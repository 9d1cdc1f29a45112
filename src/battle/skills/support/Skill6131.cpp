// Passive of the area blast 6130: a timed damage status, [value, duration, owner, false], on every
// person its owner's blast hit; the value is physical by one critical draw per person.
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/Skill6132.h"

namespace Orvex::Data {

class Skill6131 final : public Skill6130Passive {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_6031"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        Skill6130Passive::Init(owner, std::move(cfgData), std::move(skillData));
        durationTime = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
    }

    float durationTime = 0;

protected:
    void OnHitBySkill6030(const MessageParamHitBySkill6030& message) override {
        if (!Mine(message))
            return;
        const std::uint32_t status = SkillLevel::EnemyStatus(*_cfgData, 0);
        for (Person* person : message.hits)
            person->TryAddEffect(status, {std::any(HitValue(person)), std::any(durationTime),
                                          std::any(_person), std::any(false)});
    }
};

ORVEX_SKILL(6131, Skill6131)

}  // namespace Orvex::Data
