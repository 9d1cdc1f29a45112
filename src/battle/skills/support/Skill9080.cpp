// Team passive 9080: when an enemy the owner has hit dies (by anyone's hand), the owner's attack
// and skill attack parts C rise by a share for a while; another such death while raised only
// restarts the countdown.
#include <algorithm>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/HeldHandler.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/skills/support/TeamPassives.h"
#include "framework/FrameDuration.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

// Hits fill a list of weak references; the death of a listed enemy raises the ratios and starts
// the countdown, whose end calls Remove. _isAdded pairs each raise with one reduction.
class Skill9080 final : public SkillBasePassiveSupport {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassiveSupport::Init(owner, std::move(cfgData), std::move(skillData));
        std::vector<float> values;
        if (!TeamPassives::Values(*_cfgData, _levelIndex, 2, values))
            return;
        _addAtkRatio = values[0];
        _duraion = values[1];
        // Normal hits are reported by the attack driver, which may be absent; skill hits come from
        // the person and are recorded either way.
        if (auto* attack = _person->personAtk())
            _normalHit.Attach(*attack, attack->OnHitEnemyNormal,
                              [this](Person* target, float) { OnHit(target); });
        _skillHit.Attach(*_person, _person->OnHitEnemySkill,
                         [this](Person* target, float) { OnHit(target); });
        platform::rx::MessageBroker::Default()
            .Receive<MessageParamDie>()
            .Subscribe([this](const MessageParamDie& message) { OnDie(message); })
            .AddTo(_Subs);
    }
    void SkillDestroy() override {
        SkillBasePassiveSupport::SkillDestroy();
        _normalHit.Detach();
        _skillHit.Detach();
        // The countdown is cut short here, so the ratios are lowered by hand; Remove checks
        // _isAdded, so calling it twice does not subtract twice.
        if (_frameCor.isRunningCount) {
            _frameCor.Stop();
            Remove();
        }
    }

    float _duraion = 0;
    float _addAtkRatio = 0;
    bool IsAdded() const { return _isAdded; }

private:
    // Callers rule out null first, because an entry whose person is gone also resolves to null and
    // would match it.
    auto Find(const Person* person) {
        return std::find_if(_hitPersons.begin(), _hitPersons.end(),
                            [person](const auto& held) { return held.Get() == person; });
    }
    void OnHit(Person* target) {
        // One entry per enemy, however often it is hit, so the single erase in OnDie forgets it
        // completely.
        if (target != nullptr && Find(target) == _hitPersons.end())
            _hitPersons.emplace_back(target);
    }
    void OnDie(const MessageParamDie& message) {
        if (message.owner == nullptr || message.target == nullptr)
            return;
        const auto hit = Find(message.target);
        if (hit == _hitPersons.end())
            return;
        // Erased before the countdown check, so an enemy's death counts once even while the ratios
        // are already raised.
        _hitPersons.erase(hit);
        if (_frameCor.isRunningCount) {
            _frameCor.ResetCountDown(_duraion);
            return;
        }
        // With an _addAtkRatio of 0.2 both ratios gain 0.2 once. Without attributes the countdown
        // still runs, and Remove then finds nothing to undo.
        if (auto* attr = _person->PersonAttr(); attr != nullptr && !_isAdded) {
            attr->AddRationForAttackPartC(_addAtkRatio);
            attr->AddRationForSkillAttackPartC(_addAtkRatio);
            // Remembers which attributes were raised, so that Remove lowers the same ones, or none
            // if they are gone.
            _boosted = attr;
            _isAdded = true;
        }
        _frameCor.Start(_duraion, [this] { Remove(); });
    }
    void Remove() {
        if (!_isAdded)
            return;
        // Cleared even when the attributes are gone, so that a later death can raise the ratios
        // again.
        _isAdded = false;
        if (auto* attr = _boosted.Get()) {
            attr->SubRationForAttackPartC(_addAtkRatio);
            attr->SubRationForSkillAttackPartC(_addAtkRatio);
        }
    }

    Flint::FrameDuration _frameCor;
    std::vector<platform::WeakRef<Person>> _hitPersons;
    platform::WeakRef<PersonAttribute> _boosted;
    bool _isAdded = false;
    HeldHandler<PersonAttack, void(Person*, float)> _normalHit;
    HeldHandler<Person, void(Person*, float)> _skillHit;
};

ORVEX_SKILL(9080, Skill9080)

}  // namespace Orvex::Data
