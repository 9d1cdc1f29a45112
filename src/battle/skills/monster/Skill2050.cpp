// Monster passive 2050: the row's first self status at set-up with [attack ratio, speed ratio]
// (V[0][0], V[0][1]); an admitted status shows the skill's name and the monster's rage.
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

class Skill2050 final : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        attackRation = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
        speedRation = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
        if (!owner->TryAddEffect(SkillLevel::SelfStatus(*_cfgData, 0),
                                 {std::any(attackRation), std::any(speedRation)}))
            return;
        ShowFloatingInfo();
        platform::rx::MessageBroker::Default().Publish(MessageParamMonsterRage{owner});
    }

private:
    float attackRation = 0;
    float speedRation = 0;
};

ORVEX_SKILL(2050, Skill2050)

}  // namespace Orvex::Data
