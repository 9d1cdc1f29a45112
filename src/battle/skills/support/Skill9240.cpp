// Team passive 9240: each use of the owner's active skill puts the row's status, [ratio, duration],
// on every ally of the owner.
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

// Init reads the row once and leaves a handler on the broker; each cast then works from the stored
// values and status id.
class Skill9240 final : public SkillBasePassiveSupport {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        if (!TeamPassives::Values(*_cfgData, _levelIndex, 2, values))
            return;
        _addRatio = values[0];
        _duration = values[1];
        _status = SkillLevel::SelfStatus(*_cfgData, 0);
        // A status id of 0 counts as no status, so nothing is subscribed and casts have no effect.
        if (_status == 0)
            return;
        platform::rx::MessageBroker::Default()
            .Receive<MessageParamUseSkillSuccess>()
            .Subscribe([this](const MessageParamUseSkillSuccess& message) {
                // The driver is looked up at each cast, so one missing at that moment only skips
                // that cast. The owner check is needed because the broker is shared and other
                // casters' messages arrive here too.
                auto* attack = _person->personAtk();
                if (message.owner != _person || attack == nullptr)
                    return;
                // The list is asked for at each cast rather than kept from Init, so the status
                // goes to those it holds then.
                for (Person* ally : attack->GetFriends())
                    ally->TryAddEffect(_status, {_addRatio, _duration});
            })
            .AddTo(_Subs);
    }

    float _addRatio = 0;
    float _duration = 0;

private:
    std::uint32_t _status = 0;
};

ORVEX_SKILL(9240, Skill9240)

}  // namespace Orvex::Data
