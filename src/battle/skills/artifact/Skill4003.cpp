// The owner's first critical skill hit after each exit of the artifact skill (and before its first
// use) takes V[0][0] seconds off the running cool-down of slot 3, without a floor: a ready skill
// goes below 0 until its next use sets the cool-down afresh.
#include "battle/skills/SkillRegistry.h"

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/artifact/ArtifactSkills.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

class Skill4003 final : public ArtifactPassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        CDReduceValue = V(0, 0);
        platform::rx::MessageBroker::Default()
            .Receive<MessageParamSkillCritical>()
            .Subscribe([this](const MessageParamSkillCritical& m) { OnSkillCritical(m); })
            .AddTo(_Subs);
    }
    void SkillExitS() override { isAdded = false; }

private:
    void OnSkillCritical(const MessageParamSkillCritical& message) {
        if (message.Skillowner != _person || isAdded)
            return;
        isAdded = true;
        auto* set = _person->personSkill();
        if (auto* cd = set != nullptr ? set->CurrentCd(ArtifactSkills::SLOT) : nullptr)
            cd->CD.SetValue(cd->CD.Value() - CDReduceValue);
    }

    float CDReduceValue = 0;
    bool isAdded = false;
};

ORVEX_SKILL(4003, Skill4003)

}  // namespace Orvex::Data
