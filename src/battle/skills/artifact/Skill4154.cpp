// After every knock-back of 4151 the owner takes the row's first self status with [V[0][0],
// V[0][1] s, the enemies knocked back].
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/actors/BattleMessages.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

class Skill4154 final : public ArtifactPassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        _addAttRation = V(0, 0);
        _duration = V(0, 1);
        platform::rx::MessageBroker::Default()
            .Receive<MessageParamBeatBack>()
            .Subscribe([this](const MessageParamBeatBack& m) {
                if (m.owner == _person)
                    GiveSelf(
                        {std::any(_addAttRation), std::any(_duration), std::any(m.hitPersons)});
            })
            .AddTo(_Subs);
    }

private:
    float _addAttRation = 0;
    float _duration = 0;
};

ORVEX_SKILL(4154, Skill4154)

}  // namespace Orvex::Data
