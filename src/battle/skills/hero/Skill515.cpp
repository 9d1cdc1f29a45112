/*
 * Drives a lunge from a coroutine and lets the slam end it. SkillBegineS arms the flags and starts
 * Move, which keeps the mover going until the distance is covered or stopMove is raised;
 * EnableDamageS deals the damage, raises stopMove and ends the hit-less state. SkillExitS removes
 * the trail, restores the layer and calls the rune callback, with isFinish limiting this to once
 * per begin.
 */
#include "battle/skills/hero/Skill515.h"
#include "battle/skills/SkillRegistry.h"

#include <any>
#include <vector>

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillRange.h"
#include "battle/team/AutoMoveHero.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AttachPoints.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

ORVEX_SKILL(515, Skill515)

using platform::Vector3;

void Skill515::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                    std::shared_ptr<PersonSkillData> skillData) {
    _circle = SkillRangeCircle::FromArea(*owner, *cfgData);
    // The same circle serves the base through _skillRange and this class through _circle, which
    // keeps the pointer type handed to rune 1075's callback.
    _skillRange = _circle;
    SkillBase::Init(owner, std::move(cfgData), std::move(skillData));
    HeroRuneLink::Listen(
        owner, [this](const MessageParamSkillInterface& m) { OnRuneChangeSkill(m); }, _Subs);
}

void Skill515::InitProc() {
    SkillBase::InitProc();
    BattleServices::AddToPreload(effectPrefabTrail);
}

void Skill515::OnRuneChangeSkill(const MessageParamSkillInterface& message) {
    switch (message.Id) {
        case 1075:
            OnSkillFinish = message.CallBack;
            break;
        case 1076:
            if (HeroRuneLink::Carries(message, 1, 515)) {
                // The fraction is cut off, so 1.9 adds one charge. Raising the current count along
                // with the maximum makes the new charges available at once: 0 of 1 with n = 2
                // becomes 2 of 3.
                const auto n = static_cast<std::int32_t>(message.param[0]);
                _skillCd->MaxSaveCount += n;
                _skillCd->CurrentSaveCount.SetValue(_skillCd->CurrentSaveCount.Value() + n);
            }
            break;
        case 1077:
            if (HeroRuneLink::Carries(message, 2, 515)) {
                _stunTime = message.param[0];
                _statusWhenHitEnemy = HeroRuneLink::TruncatedId(message.param[1]);
            }
            break;
        default:
            break;
    }
}

void Skill515::SkillBegineS() {
    // Without an animator or the bone there is no trail, but the lunge goes on.
    if (auto* animator = _person->PlayerAnim) {
        if (auto* bone = platform::AttachPoints::Find(*animator->GetTransform(), TRAIL_BONE))
            _effectTail =
                BattleServices::PlayEffectAtParent(effectPrefabTrail, bone, 0, Vector3::Zero(), 1);
    }
    isFinish = false;
    _person->SetPhysicalLayer("OnlyGround");
    // Has to be lowered before Move starts, since the last slam left it raised and the loop tests
    // it first.
    stopMove = false;
    _person->AddHitLess(HITLESS_BIT);
    StartCoroutine(Move());
}

platform::Routine Skill515::Move() {
    _moving = true;
    auto* attack = _person->personAtk();
    if (attack != nullptr)
        attack->DisableAllEnemyAtt();
    const Vector3 start = _person->GetTransform()->Position();
    // The velocity is 3 / 1 = 3 units per second along the facing at this moment; it is set once
    // and not updated in the loop.
    if (auto* mover = _person->AutoMove())
        mover->SetInputVelocity(_person->GetTransform()->Forward() * (MOVE_DIS / MOVE_TIME));
    // Distance, not time, ends the loop, so a hero held up by an obstacle keeps pushing until the
    // slam raises stopMove.
    while (!stopMove && Vector3::Distance(start, _person->GetTransform()->Position()) < MOVE_DIS)
        co_await platform::NextFrame{};
    StopMover();
    // Fetched again because frames have passed since the first lookup.
    if (auto* still = _person->personAtk())
        still->EnableAllEnemyAtt();
    _moving = false;
}

void Skill515::StopMover() {
    if (auto* mover = _person->AutoMove())
        mover->SetInputVelocity(Vector3::Zero());
}

void Skill515::EnableDamageS() {
    auto* attack = _person->personAtk();
    const auto targets =
        _circle->GetEnemyInRange(attack != nullptr ? attack->GetEnemy() : std::vector<Person*>{});
    if (!targets.empty()) {
        SkillDamage::TakeDamageList(_person, _skillAttr, targets, _cfgData->skillid(), false,
                                    false);
        if (_stunTime > 0) {
            for (Person* target : targets) {
                // Each target passes two steps: BeControlled decides whether it is stunned at all,
                // and ControllTime turns the rune's time into the time used for this target.
                auto* attr = target->PersonAttr();
                if (attr != nullptr && attr->BeControlled(CONTROLL_LEVEL))
                    target->TryAddEffect(_statusWhenHitEnemy,
                                         {std::any(attr->ControllTime(_stunTime))});
            }
        }
    }
    // Set even when nobody was hit; Move sees it when it next resumes and then stops the mover.
    stopMove = true;
    _person->RemoveHitless(HITLESS_BIT);
    BattleServices::PlayEffectAtPos(effectPrefab(), _person->cachedTransform(), 2.5f, 1, true);
    ShakeCamera(nullptr);
}

void Skill515::SkillExitS() {
    // A second exit after the same begin would otherwise run the rune callback twice.
    if (isFinish)
        return;
    SkillBase::SkillExitS();
    isFinish = true;
    if (auto* trail = _effectTail.Get())
        BattleServices::DestroyEffect(trail);
    _effectTail.Reset();
    _person->ResetPhysicalLayer();
    if (auto* mover = _person->AutoMove())
        mover->SearchPath();
    if (OnSkillFinish)
        OnSkillFinish(std::any(_circle));
}

void Skill515::Reset() {
    SkillBase::Reset();
    // Clears what a lunge cut short would leave behind: the flag, the mover's velocity and the
    // hit-less bit.
    _moving = false;
    StopMover();
    _person->RemoveHitless(HITLESS_BIT);
}

void Skill515::SkillDestroy() {
    SkillBase::SkillDestroy();
    // SkillExitS does not take the bit off, so a skill destroyed before its slam has to do it
    // here.
    _person->RemoveHitless(HITLESS_BIT);
}

}  // namespace Orvex::Data
