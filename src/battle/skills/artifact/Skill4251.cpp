// Extra pulses of the healing field: while the field of 4250 is up, every successful use of another
// slot (a hero or promotion skill) pulses once in front of the owner where it now stands.
#include "battle/skills/SkillRegistry.h"

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/artifact/Skill4250.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

// Two things steer this passive: a flag that follows the start and end notices of 4250, and a weak
// reference to that skill, whose pulse and radius it borrows.
class Skill4251 final : public ArtifactPassive {
public:
    std::string effectPrefab() const override { return "Client/Characters/skilleffect_4251"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        // The broker is shared, so uses by other persons arrive here too; OnSkillUsed sorts them
        // out by owner.
        platform::rx::MessageBroker::Default()
            .Receive<MessageParamUseSkillSuccess>()
            .Subscribe([this](const MessageParamUseSkillSuccess& m) { OnSkillUsed(m); })
            .AddTo(_Subs);
        ArtifactSkills::OnDuration(
            owner, 4250, [this](bool isBegin) { _isParentSkillEffect = isBegin; }, _Subs);
    }
    void InitProc() override {
        SkillBasePassive::InitProc();
        // Looked up here and not in Init, when 4250 may not have been made yet.
        _skill4250 = GetComponent<Skill4250>();
        if (_skill4250.Get() == nullptr)
            platform::EngineLog::Error(GetGameObject()->Name() + " skill 4251 need skill 4250!");
    }
    // Lowers the flag without waiting for the end notice, which 4250 sends only when its coroutine
    // reaches its closing steps.
    void Reset() override {
        SkillBasePassive::Reset();
        _isParentSkillEffect = false;
    }

private:
    // The artifact's own slot is left out, so the use that places the field adds no pulse of its
    // own.
    void OnSkillUsed(const MessageParamUseSkillSuccess& message) {
        if (message.owner != _person || message.skillIndex == ArtifactSkills::SLOT ||
            !_isParentSkillEffect)
            return;
        if (auto* field = _skill4250.Get())
            field->TakeOneEffect(Skill4250::CenterBefore(*_person));
        ArtifactSkills::PlayOn(*_person, effectPrefab(), 2);
    }

    platform::WeakRef<Skill4250> _skill4250;
    bool _isParentSkillEffect = false;
};

ORVEX_SKILL(4251, Skill4251)

}  // namespace Orvex::Data
