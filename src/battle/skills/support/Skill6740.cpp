// Passive of the homing bolts 6730: each blast of their status that its actor announces also hurts
// every enemy within its radius of the blasted actor (that one too while it is still an enemy),
// with one hit of its own ratio.
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/hero/HeroRuneLink.h"
#include "battle/skills/support/SupportSetUp.h"
#include "battle/skills/support/SupportSkills.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

class Skill6740 final : public SkillBasePassiveSupport {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
        _attribute.Init(1, SkillLevel::V(*_cfgData, _levelIndex, 0, 0), _person->PersonAttr(), 0);
        _skillRange = SupportSetUp::Circle(*_person, *_cfgData);
        platform::rx::MessageBroker::Default()
            .Receive<MessageParamStatus2910Explode>()
            .Subscribe([this](const MessageParamStatus2910Explode& e) { OnStatusRemoved(e); })
            .AddTo(_Subs);
    }
    void InitProc() override {
        SkillBasePassiveSupport::InitProc();
        HeroRuneLink::Publish(_person, _cfgData->skillid(), {}, {});
    }
    void SkillDestroy() override {
        if (_skillRange != nullptr)
            _skillRange->Dispose();
        _skillRange = nullptr;
        SkillBasePassiveSupport::SkillDestroy();
    }

private:
    void OnStatusRemoved(const MessageParamStatus2910Explode& e) {
        if (e.owner != _person || e.target == nullptr || _skillRange == nullptr)
            return;
        // The circle stays on the last blasted actor until the next blast.
        _skillRange->Center = e.target->GetTransform();
        SupportSkills::AreaHit(*_person, _skillRange, _attribute, _cfgData->skillid(),
                               IsPhysicalHurt());
    }

    SkillAttribute _attribute;
    SkillRangeCircle* _skillRange = nullptr;
};

ORVEX_SKILL(6740, Skill6740)

}  // namespace Orvex::Data
