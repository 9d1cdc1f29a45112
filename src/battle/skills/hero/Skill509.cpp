/*
 * Lets the hero strike a fan of enemies and drag the survivors onto one point. Init creates the
 * fan, the centre object and the rune subscription that the other methods work with; rune messages
 * just store values or reshape the fan, and the next strike reads them. SkillBegineS shows the
 * opening effect, EnableDamageS does heal, damage and pull in one pass without suspending, and
 * RestoreHitPersons ends the hold later. The centre object serves the fan, the effect and the
 * pull, and is held weakly because it can be destroyed before the skill is.
 */
#include "battle/skills/hero/Skill509.h"
#include "battle/skills/SkillRegistry.h"

#include <any>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillRange.h"
#include "battle/skills/hero/Skill1046.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

ORVEX_SKILL(509, Skill509)

namespace {
constexpr std::uint32_t SKILL_HURT_BUFF = 126;
}

// Covers a skill dropped without SkillDestroy. After SkillDestroy the reference is empty, so the
// object is not destroyed twice.
Skill509::~Skill509() {
    if (auto* center = _Center.Get())
        platform::GameObject::Destroy(center);
}

void Skill509::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData) {
    // The fan has to be built first: the base Init receives cfgData by move, and the pointer is
    // empty afterwards.
    _skillfan = SkillRangeFan::FromArea(*owner, *cfgData);
    _skillRange = _skillfan;
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    auto* center = platform::GameObject::Create("skill509Center");
    Flint::FlintExtensions::setParent(center, owner->cachedTransform(), 1);
    center->GetTransform()->SetLocalPosition({0, 0, CENTER_AHEAD});
    _Center = center;
    _skillfan->Center = center->GetTransform();
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnRuneChangeSkill(m); }, _Subs);
}

// The second argument of Carries equals the number of parameters the case reads, so a case that
// starts reading another one must raise it too.
void Skill509::OnRuneChangeSkill(const MessageParamSkillInterface& message) {
    switch (message.Id) {
        case 1047:
            if (HeroRuneLink::Carries(message, 1, 509))
                addHpRationWhenHit = message.param[0];
            break;
        case 1046:
            if (HeroRuneLink::Carries(message, 1, 509))
                _addAttackRation = message.param[0];
            break;
        case 1045:
            if (HeroRuneLink::Carries(message, 2, 509)) {
                _skillfan->Radius = message.param[0];
                _skillfan->Degree = message.param[1];
                PlayerEffectCallBack = message.CallBack;
            }
            break;
        default:
            break;
    }
}

void Skill509::SkillBegineS() {
    auto* center = _Center.Get();
    // The rune's look replaces the default effect. The std::any holds a platform::GameObject*,
    // possibly null, and the receiver must cast to exactly that type.
    if (PlayerEffectCallBack) {
        PlayerEffectCallBack(std::any{center});
        return;
    }
    if (center != nullptr)
        effect =
            BattleServices::PlayEffectAtPos(effectPrefab(), center->GetTransform(), 3, 1, false);
}

void Skill509::EnableDamageS() {
    ShakeCamera(nullptr);
    auto* attack = _person->personAtk();
    const auto targets =
        _skillfan->GetEnemyInRange(attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{});
    if (targets.empty())
        return;
    auto* attr = _person->PersonAttr();
    const auto n = static_cast<std::int32_t>(targets.size());
    // The hit values follow buff 126 at once, so this strike's hits see the increase.
    const bool raised = n <= Skill1046::HIT_COUNT && _addAttackRation > 0;
    if (raised)
        attr->AddBuffValue(SKILL_HURT_BUFF, _addAttackRation);
    // The heal grows with the number of enemies in the fan, counted before the hits, so those
    // about to die count too. With skill attack 500, a share of 0.02 and 4 enemies it is 500 ×
    // 0.02 × 4 = 40.
    if (addHpRationWhenHit > 0)
        _person->RestoreHp(
            attr->SkillAttackValuePartC.Value() * addHpRationWhenHit * static_cast<float>(n), 0.5f,
            _person);
    const std::uint32_t skillId = _cfgData->skillid();
    auto* center = _Center.Get();
    std::int32_t kills = 0;
    std::vector<platform::WeakRef<Person>> pulled;
    for (Person* target : targets) {
        bool isDie = false;
        SkillDamage::TakeDamageOne(_person, _skillAttr, target, isDie, skillId, false, false,
                                   false);
        // A killed target is counted and leaves the loop here, so pulled holds survivors alone.
        if (isDie) {
            ++kills;
            continue;
        }
        auto* targetAttr = target->PersonAttr();
        // A target that fails the control test has taken its damage but is neither moved,
        // interrupted nor held.
        if (targetAttr == nullptr || !targetAttr->BeControlled(CONTROLL_LEVEL))
            continue;
        if (center != nullptr)
            target->cachedTransform()->SetPosition(center->GetTransform()->Position());
        if (auto* skills = target->personSkill())
            skills->BreakDown();
        target->GotoIdle(true, true);
        pulled.emplace_back(target);
    }
    if (!pulled.empty())
        StartCoroutine(RestoreHitPersons(std::move(pulled)));
    // Cancels the increase added above. No return or co_await may come between the two, or the
    // buff would outlast the strike.
    if (raised)
        attr->AddBuffValue(SKILL_HURT_BUFF, -_addAttackRation);
    if (kills >= 1)
        platform::rx::MessageBroker::Default().Publish(
            MessageParamKillCount{_person, kills, DamageType::Skill});
}

// The list is taken by value so that it lives in the coroutine frame across the wait; a reference
// to the caller's vector would dangle. A target that died or vanished during the hold is skipped.
platform::Routine Skill509::RestoreHitPersons(
    std::vector<platform::WeakRef<Person>> hitPersonsNotDie) {
    co_await platform::WaitForSeconds(HOLD_SECONDS);
    for (const auto& held : hitPersonsNotDie) {
        if (auto* person = held.Get(); person != nullptr && !person->isDie())
            person->GotoIdle(false, true);
    }
}

void Skill509::SkillDestroy() {
    SkillBase::SkillDestroy();
    if (auto* center = _Center.Get())
        platform::GameObject::Destroy(center);
    _Center.Reset();
}

}  // namespace Orvex::Data
