// Rune 1062 of hero skill 512: after each exit, normal hits on the hero miss (bit 2 of its
// normal-miss mask) for V[0][0] s under the rune's untimed effect. Every call starts a timer; the
// first timer to end removes the spell, so a spell lasts its time from the call that started it.
// Reset and SkillDestroy end a running spell at once.
#include <any>

#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

class Skill1062 final : public SkillBaseRune {
public:
    static constexpr std::int32_t MISS_BIT = 2;

    std::string effectPrefab() const override { return "Client/Characters/skilleffect_507_2"; }
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBaseRune::Init(owner, std::move(cfgData), std::move(skillData));
        _duration = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    }
    void ParentCallBack(const std::any&) override { StartCoroutine(addEffect()); }
    void Reset() override {
        SkillBaseRune::Reset();
        Remove();
    }
    void SkillDestroy() override {
        SkillBaseRune::SkillDestroy();
        Remove();
    }

private:
    platform::Routine addEffect() {
        Add();
        co_await platform::WaitForSeconds(_duration);
        Remove();
    }
    void Add() {
        if (_isAdded)
            return;
        _isAdded = true;
        effect = BattleServices::PlayEffectAtParent(effectPrefab(), _person->cachedTransform(), 0,
                                                    platform::Vector3::Zero(), 1);
        _person->AddHitLessNormal(MISS_BIT);
    }
    void Remove() {
        if (!_isAdded)
            return;
        _isAdded = false;
        _person->RemoveHitlessNormal(MISS_BIT);
        DestroyEffect();
    }

    float _duration = 0;
    bool _isAdded = false;
};

ORVEX_SKILL(1062, Skill1062)

}  // namespace Orvex::Data
