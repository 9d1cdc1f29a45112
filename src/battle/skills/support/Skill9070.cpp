// Team passive 9070: the first attack start after each new wave raises the owner's buff 113 for a
// while; a later first start while raised only restarts the countdown.
#include "battle/actors/BattleMessages.h"
#include "battle/skills/HeldHandler.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"
#include "framework/FrameDuration.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

class Skill9070 final : public SkillBasePassiveSupport {
public:
    static constexpr std::uint32_t BUFF = 113;

    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        auto* support = _support.Get();
        // Without both values or a supporter neither handler is attached, so the passive stays
        // idle.
        if (!TeamPassives::Values(*_cfgData, _levelIndex, 2, values) || support == nullptr)
            return;
        _addCritalRatio = values[0];
        _duraion = values[1];
        _attack.Attach(*support, support->InAttackState(),
                       [this](bool attacking) { OnAttackState(attacking); });
        platform::rx::MessageBroker::Default()
            .Receive<MessageParamSpawnNewMonsters>()
            .Subscribe([this](const MessageParamSpawnNewMonsters&) { _isSpawnedNewMonster = true; })
            .AddTo(_Subs);
    }
    void SkillDestroy() override {
        SkillBasePassiveSupport::SkillDestroy();
        _attack.Detach();
        // Buff and countdown start together, so a running countdown means the buff is still up and
        // must be taken back here.
        if (_frameCor.isRunningCount) {
            _frameCor.Stop();
            _buff.TakeBack();
        }
    }

    float _duraion = 0;
    float _addCritalRatio = 0;

private:
    void OnAttackState(bool attacking) {
        if (!attacking || !_isSpawnedNewMonster)
            return;
        // The buff is given only when no countdown runs, so it never stacks with itself. With a
        // _duraion of 5, a trigger 3 s after the first moves the end from 5 s to 8 s.
        if (_frameCor.isRunningCount) {
            _frameCor.ResetCountDown(_duraion);
        } else {
            _buff.Give({_person}, BUFF, _addCritalRatio);
            _frameCor.Start(_duraion, [this] { _buff.TakeBack(); });
        }
        // Uses up the wave's trigger: further attack starts do nothing until the next spawn
        // message sets the flag again.
        _isSpawnedNewMonster = false;
    }

    Flint::FrameDuration _frameCor;
    // Starts true so that the first attack start counts even if no spawn message has arrived since
    // Init.
    bool _isSpawnedNewMonster = true;
    GivenBuff _buff;
    HeldHandler<ISkillSupporter, void(bool)> _attack;
};

ORVEX_SKILL(9070, Skill9070)

}  // namespace Orvex::Data
