/*
 * Sends a supporter on a hidden dash behind a newly selected target and lets it strike once. The
 * attack's selection event leads through OnAttackTargetSelect to AddBuff, which hides the actor,
 * places a marker and listens for the mover's arrival; arrival starts TakeDamage. The strike and a
 * countdown race to end the run, and both finish in RemoveBuff, which acts only while `_isAdded`
 * is set. Targets, mover and marker are held weakly and looked up again after waits, since they
 * can vanish in between.
 */
#include "battle/skills/support/Skill6690.h"

#include "Configs/Skill.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/monsters/Monster.h"
#include "battle/skills/SkillCD.h"
#include "battle/skills/SkillDamage.h"
#include "battle/skills/SkillLevel.h"
#include "battle/skills/SkillRegistry.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/PlayerSupport.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineHost.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::Data {

ORVEX_SKILL(6690, Skill6690)

namespace {
// Built on the first call, so it exists whichever comes first, an install or a strike. One effect
// serves all instances, and an empty one turns the HUD hit off.
Skill6690::HudHitEffect& HudHit() {
    static Skill6690::HudHitEffect effect;
    return effect;
}
}  // namespace

void Skill6690::InstallHudHitEffect(HudHitEffect effect) {
    HudHit() = std::move(effect);
}

Skill6690::~Skill6690() {
    // Ended without SkillDestroy: nothing of the run may outlive the skill.
    if (auto* attack = _attack.Get())
        attack->OnAttackTargetSelected.Unsubscribe(_selectToken);
    // These two come before RemoveBuff because it returns early when no run is active, while a
    // countdown may still be ticking with a pointer to this skill.
    DetachArrival();
    StopCountDown();
    RemoveBuff();
    if (auto* marker = _moveTarget.Get())
        platform::GameObject::Destroy(marker);
}

void Skill6690::Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
                     std::shared_ptr<PersonSkillData> skillData) {
    SkillBasePassive::Init(owner, std::move(cfgData), std::move(skillData));
    const float ratio = SkillLevel::V(*_cfgData, _levelIndex, 0, 0);
    _duration = SkillLevel::V(*_cfgData, _levelIndex, 0, 1);
    _attribute.Init(1, ratio, _person->PersonAttr(), 0);
    if (auto* attack = _person->personAtk()) {
        _attack = attack;
        _selectToken = attack->OnAttackTargetSelected.Subscribe(
            [this](Person* target) { OnAttackTargetSelect(target); });
    }
    _support = GetComponent<PlayerSupport>();
    if (!_support)
        Flint::FlintLog::LogError("skill 6690 can only added on playersupport!!!");
}

bool Skill6690::IsPhysicalHurt() const {
    // Without a living supporter the hurt counts as physical.
    auto* support = _support.Get();
    return support == nullptr || support->GetAtkType() == Config::AttackType::Physical;
}

platform::Transform* Skill6690::moveTarget() {
    if (!_moveTarget)
        _moveTarget = platform::GameObject::Create("6690moveTarget");
    return _moveTarget->GetTransform();
}

void Skill6690::OnAttackTargetSelect(Person* target) {
    if (target == nullptr || !_support)
        return;
    if (target->IsMonster) {
        auto* monster = target->GetComponent<Monster>();
        if (monster == nullptr)
            return;
        // A monster selection rearms person mode, so the next non-monster target starts a run
        // again.
        _isAddedIPersonMode = false;
        // Groups 3, 3, 5 start runs at the first 3 and at the 5. A non-monster target in between
        // leaves the remembered group alone, so returning to group 5 starts none.
        if (monster->GroupId() != _lastMonsterGroup)
            AddBuff();
        _lastMonsterGroup = monster->GroupId();
        return;
    }
    AddBuffPersonMode();
}

void Skill6690::AddBuffPersonMode() {
    if (_isAddedIPersonMode)
        return;
    AddBuff();
    _isAddedIPersonMode = true;
}

void Skill6690::AddBuff() {
    auto* support = _support.Get();
    if (support == nullptr)
        return;
    // A renewal changes neither marker nor target: the supporter goes on towards the one chosen at
    // the start.
    if (_isAdded) {
        _restTime = MAX_DURATION;
        return;
    }
    _isAdded = true;
    _restTime = MAX_DURATION;
    // A strike ends its run without stopping the countdown, so an old one may still be going. Left
    // alone, it would take time off `_restTime` alongside the new one and halve the limit.
    StopCountDown();
    // This host is not the skill's own, so the skill has to stop the countdown itself before it
    // goes away.
    _corHost = &SkillCD::GameManagerHost();
    _cor = _corHost->StartCoroutine(CountDownRemove());
    auto* self = _person->GetTransform();
    BattleServices::PlayEffectAtPos(EFFECT1, self, 1, 1, true);
    support->BeTransparent();
    _person->IsHide = true;
    Flint::FlintExtensions::SetAllChildLayer(self, "OnlyGround", true);
    auto* attack = _attack.Get();
    _attTarget = attack != nullptr ? attack->TargetPerson() : nullptr;
    auto* marker = moveTarget();
    if (auto* target = _attTarget.Get()) {
        auto* at = target->GetTransform();
        // Taken once, at the start of the run: a target at z = 10 facing +z puts the marker at z =
        // 8. Without a target the marker stays where it was.
        marker->SetPosition(at->Position() + at->Forward() * -2);
    }
    support->FixedMoveTarget = marker;
    DetachArrival();
    if (auto* mover = support->AutoMove()) {
        _mover = mover;
        _arriveToken = mover->OnMoveCompleted.Subscribe([this] { OnMoveComplete(); });
    }
    if (auto* anim = _person->PlayerAnim) {
        anim->Play(RUN_STATE);
        anim->SetBool(RUN_FLAG, true);
    }
}

platform::Routine Skill6690::CountDownRemove() {
    while (_restTime > 0) {
        _restTime -= platform::Time::deltaTime();
        co_await platform::NextFrame{};
    }
    // Not stopped from inside itself.
    _cor = {};
    _corHost = nullptr;
    RemoveBuff();
}

void Skill6690::OnMoveComplete() {
    // Taken off before the strike starts, so that a further arrival cannot start a second one.
    DetachArrival();
    StartCoroutine(TakeDamage());
}

platform::Routine Skill6690::TakeDamage() {
    if (auto* marker = _moveTarget.Get())
        marker->GetTransform()->SetParent(nullptr);
    auto* support = _support.Get();
    if (auto* mover = support != nullptr ? support->AutoMove() : nullptr) {
        // Holds the supporter in place while it turns and strikes. The flag lets RemoveBuff free
        // the mover if the run ends before the strike does.
        mover->SetEnabled(false);
        _moverStopped = true;
    }
    if (auto* target = _attTarget.Get()) {
        auto turn = TurnRoTarget(target->GetTransform(), 0.2f);
        co_await std::move(turn);
        BattleServices::PlayEffectAtPos(EFFECT2, _person->GetTransform(), 1.5f, 1, true);
    }
    if (auto* anim = _person->PlayerAnim)
        anim->SetBool(RUN_FLAG, false);
    co_await platform::WaitForSeconds(0.5f);
    // Read again after the waits: the target may be gone, or the countdown may have ended the run
    // and cleared it, and then no damage is dealt.
    auto* target = _attTarget.Get();
    if (target != nullptr && !target->isDie()) {
        bool isDie = false;
        SkillDamage::TakeDamageOne(_person, _attribute, target, isDie, _cfgData->skillid(), false,
                                   true, IsPhysicalHurt());
        auto* monster = target->IsMonster ? target->GetComponent<Monster>() : nullptr;
        // Targets that are not monsters have no Monster here and take the status too; only a boss
        // is spared.
        if (monster == nullptr || monster->type != Monster::MonsterType::boss)
            target->TryAddEffect(SkillLevel::EnemyStatus(*_cfgData, 0), {std::any(_duration)});
        if (HudHit())
            HudHit()(*target);
    }
    support = _support.Get();
    if (auto* mover = support != nullptr ? support->AutoMove() : nullptr) {
        mover->SetEnabled(true);
        mover->ActiveMove(false);
    }
    _moverStopped = false;
    RemoveBuff();
}

platform::Routine Skill6690::TurnRoTarget(platform::WeakRef<platform::Transform> target,
                                          float time) {
    float t = 0;
    while (t < time) {
        auto* at = target.Get();
        if (at == nullptr)
            co_return;
        // The share grows each frame and applies to the angle still left. With frames of 0.05 s it
        // is about 0, 0.25, 0.5 and 0.75, so 80 degrees shrink to 60, 30 and 7.5.
        Turn(at->Position() - _person->GetTransform()->Position(), t / time);
        co_await platform::NextFrame{};
        t += platform::Time::deltaTime();
    }
}

void Skill6690::Turn(platform::Vector3 targetDir, float ration) {
    auto* self = _person->GetTransform();
    const auto dir = targetDir.Normalized();
    // Standing exactly on the target gives no direction to look along, so the rotation stays.
    if (dir.SqrMagnitude() == 0)
        return;
    float goal = platform::Quaternion::LookRotation(dir, self->Up()).EulerAngles().y;
    const auto current = self->Rotation().EulerAngles();
    // Takes the short way round: from 350 to 10 the difference is 340, so the goal becomes 370 and
    // the turn is +20, not -340.
    if (current.y - goal > 180)
        goal += 360;
    else if (current.y - goal < -180)
        goal -= 360;
    self->SetRotation(platform::Quaternion::Euler(
        platform::Vector3::Lerp(current, platform::Vector3{0, goal, 0}, ration)));
}

void Skill6690::DetachArrival() {
    // The token belongs to the mover that issued it, hence the remembered `_mover` and not the
    // supporter's present one.
    if (auto* mover = _mover.Get())
        mover->OnMoveCompleted.Unsubscribe(_arriveToken);
    _mover = nullptr;
    _arriveToken = 0;
}

void Skill6690::StopCountDown() {
    SkillCD::Stop(_cor, _corHost);
}

void Skill6690::RemoveBuff() {
    // Several paths end a run, and the later ones must not restore the actor again.
    if (!_isAdded)
        return;
    _isAdded = false;
    // Clearing the target also disarms a strike that is still waiting.
    _attTarget = nullptr;
    DetachArrival();
    auto* support = _support.Get();
    auto* person = support != nullptr ? support->person() : nullptr;
    if (support == nullptr || person == nullptr)
        return;
    if (auto* anim = person->PlayerAnim)
        anim->SetBool(RUN_FLAG, false);
    support->BeXray();
    support->FixedMoveTarget = nullptr;
    Flint::FlintExtensions::SetAllChildLayer(support->GetTransform(), "Support", true);
    person->IsHide = false;
    if (_moverStopped) {
        // The strike ended before it let the mover go.
        _moverStopped = false;
        if (auto* mover = support->AutoMove())
            mover->SetEnabled(true);
    }
}

void Skill6690::SkillDestroy() {
    SkillBasePassive::SkillDestroy();
    if (auto* attack = _attack.Get())
        attack->OnAttackTargetSelected.Unsubscribe(_selectToken);
    _selectToken = 0;
    // Back to the starting values, so that earlier selections do not hold back a run after a new
    // Init.
    _lastMonsterGroup = -1;
    _isAddedIPersonMode = false;
    StopCountDown();
    if (auto* marker = _moveTarget.Get())
        platform::GameObject::Destroy(marker);
    _moveTarget = nullptr;
    // Gives the supporter its look, layer and mover back if the skill goes in the middle of a run.
    RemoveBuff();
    _restTime = 0;
}

}  // namespace Orvex::Data
