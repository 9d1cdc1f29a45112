// Team passive 9230: from the supporter's first attack start the owner heals itself every second
// (spread over that second) until all monsters are killed; the next attack start begins again.
#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/skills/HeldHandler.h"
#include "battle/skills/SkillAttribute.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

// An attack start launches the heal loop and the kill-all message ends it, with _isRestoreing
// tying the two together. The end of an attack does not stop the healing.
class Skill9230 final : public SkillBasePassiveSupport {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        auto* support = _support.Get();
        if (!TeamPassives::Values(*_cfgData, _levelIndex, 1, values) || support == nullptr)
            return;
        _skillAttr.Init(0, values[0], _person->PersonAttr(), StaticValue);
        _attack.Attach(*support, support->InAttackState(), [this](bool attacking) {
            // Without the flag a second attack start would run two loops at once, and _cor would
            // hold only the newer, leaving StopRestore unable to end the older.
            if (attacking && !_isRestoreing)
                _cor = StartCoroutine(Restore());
        });
        platform::rx::MessageBroker::Default()
            .Receive<MessageParamKillAllMonster>()
            .Subscribe([this](const MessageParamKillAllMonster&) { StopRestore(); })
            .AddTo(_Subs);
    }
    void SkillDestroy() override {
        SkillBasePassiveSupport::SkillDestroy();
        // Detached before the stop so that no attack start can launch the loop again afterwards.
        _attack.Detach();
        StopRestore();
    }

    bool IsRestoreing() const { return _isRestoreing; }

private:
    platform::Routine Restore() {
        _isRestoreing = true;
        // The loop has no exit of its own and relies on StopRestore.
        for (;;) {
            const float heal =
                IsPhysicalHurt() ? _skillAttr.SkillRestoreHpPhysical : _skillAttr.SkillRestoreHp;
            // The 1 matches the wait below, so one portion ends as the next begins: a heal of 50
            // asks for 250 over five passes.
            _person->RestoreHp(heal, 1, _person);
            co_await platform::WaitForSeconds(1);
        }
    }
    void StopRestore() {
        StopCoroutine(_cor);
        _cor = {};
        // Must be cleared with the coroutine, or the next attack start would be ignored and
        // healing would not resume.
        _isRestoreing = false;
    }

    SkillAttribute _skillAttr;
    platform::Coroutine _cor;
    bool _isRestoreing = false;
    HeldHandler<ISkillSupporter, void(bool)> _attack;
};

ORVEX_SKILL(9230, Skill9230)

}  // namespace Orvex::Data
