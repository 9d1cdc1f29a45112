// Marking hit: one hit on the target, which marks it; further hits on the marked enemy within
// `_preFrozenTime` of the last build the mark up, and the `_frozenCount`-th in a row (never before
// the second) tries the row's freezing status behind a control test at level 5 and clears the mark.
// One enemy is marked at a time: a hit on another moves the mark.
#pragma once

#include "battle/skills/SkillBaseSupport.h"
#include "platform/engine/Coroutine.h"

namespace Orvex::Data {

class Skill6590 final : public SkillBaseSupport {
public:
    static constexpr std::int32_t CONTROLL_LEVEL = 5;
    static constexpr const char* _perFrozenEffectName1 = "Client/Characters/skilleffect_6590_1";
    static constexpr const char* _perFrozenEffectName2 = "Client/Characters/skilleffect_6590_2";

    ~Skill6590() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void InitProc() override;
    void SkillDestroy() override;
    void UseSupportSkillPre(Person* target) override;
    void UseSupportSkill(Person* target) override;

    Person* Marked() const { return _currentPreFrozenPerson.Get(); }
    std::int32_t MarkCount() const { return _currentPreFrozenCount; }
    platform::GameObject* MarkEffect() const { return _preFrozenEffect.Get(); }

    float _preFrozenTime = 0;
    std::int32_t _frozenCount = 0;
    float _frozenTime = 0;

private:
    void TakeDamage(Person* target);
    void AddPersonToPreFrozen(Person* person);
    void PlayPreFrozenEffect(Person* target, std::int32_t count);
    void ClearPreFrozenPerson();
    platform::Routine CountDownClear();

    platform::WeakRef<Person> _currentPreFrozenPerson;
    std::int32_t _currentPreFrozenCount = 0;
    platform::WeakRef<platform::GameObject> _preFrozenEffect;
    float _restTimeClear = 0;
    platform::Coroutine _cor;
};

}  // namespace Orvex::Data
