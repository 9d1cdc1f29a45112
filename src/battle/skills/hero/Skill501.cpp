/*
 * The damage step checks the reach to the attack target, strikes once and, if the target survived,
 * starts a coroutine for a second strike. Both go through Strike, which decides on the critical
 * hit from the target's HP at that moment. Rune messages received since Init set the ratio, the HP
 * share and the callback run at exit.
 */
#include "battle/skills/hero/Skill501.h"
#include "battle/skills/SkillRegistry.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "framework/FlintLog.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

ORVEX_SKILL(501, Skill501)

Skill501::~Skill501() {
    // The listener's lambda holds this, so the subscription must end with the skill.
    _sub.Dispose();
}

void Skill501::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData) {
    _Range = cfgData->range();
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    // Drops the subscription of an earlier Init, so a repeated Init does not handle each message
    // twice.
    _sub.Dispose();
    _sub = HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnChangeSkillCD(m); });
}

void Skill501::OnChangeSkillCD(const MessageParamSkillInterface& message) {
    switch (message.Id) {
        case 1005:
            if (HeroRuneLink::Carries(message, 1, 501))
                _skillAttr._SkillRatio.SetValue(message.param[0]);
            break;
        case 1006:
            OnSkillFinish = message.CallBack;
            break;
        case 1007:
            if (HeroRuneLink::Carries(message, 1, 501))
                enemyHpCritial = message.param[0];
            break;
        default:
            break;
    }
}

bool Skill501::Strike(Person& target) {
    auto* attr = _person->PersonAttr();
    const auto* targetAttr = target.PersonAttr();
    // With a share of 0.3 and MaxHp 1000, 299 HP is critical and 300 is not. A first strike that
    // takes the target from 350 to 250 thus makes the second one critical.
    const bool critical = attr != nullptr && targetAttr != nullptr &&
                          target.HP() < enemyHpCritial * targetAttr->MaxHp;
    // The flag belongs to the hero's attributes, not to this strike, so its former value is kept
    // and put back after the damage; a hero who already had it set keeps it.
    const bool wasAlwaysCritical = critical && attr->AllwaysCritcal;
    if (critical)
        attr->AllwaysCritcal = true;
    bool isDie = false;
    SkillDamage::TakeDamageOne(_person, _skillAttr, &target, isDie, _cfgData->skillid(), true,
                               false, true);
    if (critical)
        attr->AllwaysCritcal = wasAlwaysCritical;
    return isDie;
}

void Skill501::EnableDamageS() {
    auto* attack = _person->personAtk();
    Person* target = attack != nullptr ? attack->TargetPerson() : nullptr;
    if (target == nullptr) {
        Flint::FlintLog::Log("skill 501 target is NULL");
        return;
    }
    const float d = platform::Vector3::Distance(target->cachedTransform()->Position(),
                                                _person->cachedTransform()->Position());
    // The target's body extends the reach: with _Range 3 and PhysicsRadius 0.5, a centre distance
    // of 3.5 still hits. Beyond that there is neither strike nor camera shake.
    if (d > _Range + target->PhysicsRadius)
        return;
    if (!Strike(*target))
        StartCoroutine(TakeSecondDamage(target));
    ShakeCamera(nullptr);
}

// The target may be gone after the wait, so it is held weakly and looked up again. The reach is
// not checked a second time.
platform::Routine Skill501::TakeSecondDamage(platform::WeakRef<Person> target) {
    co_await platform::WaitForSeconds(SECOND_STRIKE_DELAY);
    if (Person* alive = target.Get())
        Strike(*alive);
}

void Skill501::SkillExitS() {
    SkillBase::SkillExitS();
    if (OnSkillFinish)
        OnSkillFinish(std::any{});
}

}  // namespace Orvex::Data
