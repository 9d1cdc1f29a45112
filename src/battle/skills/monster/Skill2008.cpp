// Monster passive 2008: every normal hit of the owner that does damage puts the row's first enemy
// status on the target with [V[0][0] × skill attack, V[0][1] s, V[0][2] stacks, the owner].
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillLevel.h"
#include "platform/engine/Routine.h"

namespace Orvex::Data {

class Skill2008 final : public SkillBasePassive {
public:
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override {
        SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
        sr = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
        duraion = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
        stackCount = static_cast<int>(SkillLevel::V(*_cfgData, _levelIndex, 0, 2));
        statusId = SkillLevel::EnemyStatus(*_cfgData, 0);
        StartCoroutine(InitEnemyCallBack());
    }
    ~Skill2008() override { Unhook(); }
    void SkillDestroy() override {
        Unhook();
        SkillBasePassive::SkillDestroy();
    }

private:
    platform::Routine InitEnemyCallBack() {
        while (_person->personAtk() == nullptr)
            co_await platform::NextFrame{};
        _attack = _person->personAtk();
        _token = _attack->OnHitEnemyNormal.Subscribe(
            [this](Person* target, float damage) { OnHurtOther(target, damage); });
    }
    void OnHurtOther(Person* target, float damage) {
        auto* attr = _person->PersonAttr();
        if (!(damage > 0) || target == nullptr || attr == nullptr)
            return;
        target->TryAddEffect(statusId,
                             {std::any(sr * attr->SkillAttackValuePartC.Value()), std::any(duraion),
                              std::any(stackCount), std::any(_person)});
    }
    // The hook captures this skill, so it goes with the skill (the driver's reuse clears it too).
    void Unhook() {
        if (auto* attack = _attack.Get(); attack != nullptr && _token != 0)
            attack->OnHitEnemyNormal.Unsubscribe(_token);
        _token = 0;
    }

    float sr = 0;
    float duraion = 0;
    int stackCount = 0;
    std::uint32_t statusId = 0;
    platform::WeakRef<PersonAttack> _attack;
    platform::SubscriptionToken _token = 0;
};

ORVEX_SKILL(2008, Skill2008)

}  // namespace Orvex::Data
