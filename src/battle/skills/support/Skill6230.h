// Charged hands: for `_duration` seconds every normal hit of the supporter explodes, one hit of the
// skill's value on every enemy within the circle around the enemy struck. The charge is ended
// through a cancel handle of this skill alone, so one supporter's new use or end leaves another's
// charge running; a new use ends the running charge (and its hand effects) and starts afresh with
// the hand effects of the new cast.
#pragma once

#include <memory>

#include "battle/skills/SkillBaseSupport.h"
#include "platform/base/HandlerList.h"

namespace Flint {
class Canceller;
}

namespace Orvex::Data {

class SkillRangeCircle;

class Skill6230 final : public SkillBaseSupport {
public:
    std::string effectPrefab() const override { return {}; }
    static constexpr const char* _leftHandEffectName =
        "Client/Characters/skilleffect_6230_lefthand";
    static constexpr const char* _rightHandEffectName =
        "Client/Characters/skilleffect_6230_righthand";
    static constexpr const char* EXPLODE_EFFECT = "Client/Characters/skilleffect_6230_explode";

    ~Skill6230() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void SkillDestroy() override;
    void UseSupportSkillPre(Person* target) override;
    void UseSupportSkill(Person* target) override;

    bool IsInState() const { return _isInState; }

    float _duration = 0;

private:
    struct Hands {
        platform::WeakRef<platform::GameObject> left, right;
        void Destroy();
    };

    platform::Routine DurationState();
    void OnStateCancel();
    void OnHurtOther(Person* target, float damage);
    void DetachHook();

    SkillRangeCircle* _range = nullptr;
    Hands _hands;    // of the running charge
    Hands _casting;  // of the cast under way, taken over by its use
    bool _isInState = false;
    std::shared_ptr<Flint::Canceller> _canceller;
    platform::WeakRef<Person> _hooked;
    platform::SubscriptionToken _hook = 0;
};

}  // namespace Orvex::Data
