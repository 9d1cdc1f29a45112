// The hero's reactions: the attack driver's and the mover's events, the battle messages, the
// player's state, the run and attack sounds, the speed-up and the statistics.
#include <string>

#include "DataStructs/SimpleUserData.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAnimator.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/flow/IBattleStats.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/MakePlayer.h"
#include "battle/team/Player.h"
#include "data/hero/MessageParamBuffChange.h"
#include "framework/AudioManager.h"
#include "framework/FlintExtensions.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WeaponTrail.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {

namespace {

using Sound = Flint::AudioManager::SoundType;

// Asked when a sound is about to start. RunSound does not ask again, so a run loop already going
// keeps playing until StopPlayRunSound ends it.
bool IsRunBackGround() {
    return BattleServices::Flow().isRunBackGround();
}

}  // namespace

// --- wiring -----------------------------------------------------------------------------------

void Player::WireAttack() {
    // The driver must already be there, as it is used without a test. The old tokens come off
    // before new handlers go on, so wiring the same driver again leaves one handler per event;
    // otherwise each target change would run the hero's reaction twice.
    auto* attack = _personAtk.Get();
    attack->OnAttackTargetSelected.Unsubscribe(_handlers.selected);
    attack->OnAttackTargetFree.Unsubscribe(_handlers.freed);
    attack->OnStopAttack.Unsubscribe(_handlers.stop);
    _handlers.selected =
        attack->OnAttackTargetSelected.Subscribe([this](Person* t) { OnAttackTargetSelect(t); });
    _handlers.freed = attack->OnAttackTargetFree.Subscribe([this] { OnAttackTargetFree(); });
    // No token is kept for this event. Clear empties its whole list before the hero's handler goes
    // on, so a handler that other code wants on it has to be added after this call.
    attack->OnAttackAnimBegine.Clear();
    attack->OnAttackAnimBegine.Subscribe([this](int index) { OnAttackAnimBegine(index); });
    _handlers.stop = attack->OnStopAttack.Subscribe([this] { OnStopAttack(); });
}

// Takes the mover on the hero's object or adds one, then sets its base speed before the speed
// watch further down. The path and error handlers follow the token pattern of WireAttack, while
// the speed watch lives in _playerSubs.
void Player::WireMover() {
    auto* mover = GetGameObject()->GetOrAddComponent<AutoMoveHero>();
    _autoMove = mover;
    mover->MoveSpeed.SetValue(AutoMoveHero::PLAYER_MOVE_SPEED);
    mover->turningSpeed = AutoMoveHero::PLAYER_TRUNING_SPEED;
    mover->OnSearchPathComplete.Unsubscribe(_handlers.pathComplete);
    _handlers.pathComplete = mover->OnSearchPathComplete.Subscribe(
        [this](platform::Transform* target, const platform::NavPath& path) {
            // A search that ends in an error makes the attack driver ignore the target that could
            // not be reached. The next search without an error passes null, which lifts the
            // ignoring again.
            if (auto* attack = _personAtk.Get())
                attack->SetIgnoreTarget(path.error ? target : nullptr);
        });
    mover->EnableErrCheck = true;
    mover->OnErrCheckProc.Unsubscribe(_handlers.errCheck);
    _handlers.errCheck =
        mover->OnErrCheckProc.Subscribe([this](platform::Transform*) { OnErrProc(); });
    mover->MoveSpeed.Subscribe([this](float speed) { OnMoveSpeedChange(speed); })
        .AddTo(_playerSubs);
    mover->repathRate = 0.7f;
}

// Skip(1) passes over the value a property hands out on subscribing, so these handlers answer
// later changes only. The looks and HP the hero starts with are not applied a second time here.
void Player::WatchPlayer() {
    InitData->CurrentLevel()
        ->Skip(1)
        .Subscribe([this](std::uint32_t) { OnCurrentLevelChange(); })
        .AddTo(_playerSubs);
    // A rank change needs nothing of the hero.
    auto fashion = [this](int slot, auto change) {
        // The subscription outlives this method, so `change` is held by value rather than by a
        // reference to a local. An emptied fashion slot arrives as null and is passed on as id 0.
        InitData->Fashion(slot)
            ->Skip(1)
            .Subscribe([this, change](const std::shared_ptr<FashionData>& value) {
                if (!_summary || !Maker())
                    return;
                change(value ? value->ID() : 0u);
            })
            .AddTo(_playerSubs);
    };
    auto partToPlayerLayer = [](platform::GameObject* part) {
        if (part != nullptr)
            Flint::FlintExtensions::SetAllChildLayer(part->GetTransform(), "Player", true);
    };
    // The summary is written first because the model builder reads the new id from it. The hat
    // then made is a new object, so it has to be put on the Player layer again; the wing in slot 3
    // follows the same steps.
    fashion(1, [this, partToPlayerLayer](std::uint32_t id) {
        _summary->set_fashion1(id);
        Maker()->ChangeHat(*_summary);
        partToPlayerLayer(Maker()->CurrentHat());
    });
    // Slot 2 concerns the weapon, so the change goes through ChangeWeaponMode with the artifact
    // worn now instead of a direct call to the model builder.
    fashion(2, [this](std::uint32_t id) {
        _summary->set_fashion2(id);
        ChangeWeaponMode(InitData->Artifact()->Value());
    });
    fashion(3, [this, partToPlayerLayer](std::uint32_t id) {
        _summary->set_fashion3(id);
        Maker()->ChangeWing(*_summary);
        partToPlayerLayer(Maker()->CurrentWing());
    });
    // A new body brings a new animator. TakeAnimator must run first, as playerAnim is then handed
    // to the actor, the actor's animator helper and the attack driver; one left out would go on
    // driving the animator of the old body.
    fashion(4, [this](std::uint32_t id) {
        _summary->set_fashion4(id);
        Maker()->ChangeBody(*_summary);
        TakeAnimator();
        if (auto* self = person()) {
            self->PlayerAnim = playerAnim.Get();
            if (auto* animator = self->personAnimator())
                animator->SetAnimator(playerAnim.Get());
        }
        if (auto* attack = _personAtk.Get())
            attack->AttackAnim = playerAnim.Get();
    });
}

// Needs the actor and the attack driver in place. Four hooks sit on the actor and the normal hit
// sits on the driver. Removing old hooks first keeps a second call from counting each hit twice.
void Player::RegBattleInfoCallback() {
    UnRegBattleInfoCallback();
    auto* self = person();
    auto& stats = _handlers;
    stats.normalHurt = self->OnNormalHurtResult.Subscribe([this](bool, float hurt, Person*) {
        BattleServices::Stats().AddPlayerBattleInfoHurt(*this, hurt, false);
    });
    stats.skillHurt = self->OnSkillHurtResult.Subscribe([this](bool, float hurt, Person*) {
        BattleServices::Stats().AddPlayerBattleInfoHurt(*this, hurt, true);
    });
    stats.normalHit = _personAtk->OnHitEnemyNormal.Subscribe([this](Person*, float damage) {
        BattleServices::Stats().AddPlayerBattleInfoTakeHurt(*this, damage, false);
    });
    stats.skillHit = self->OnHitEnemySkill.Subscribe([this](Person*, float damage) {
        BattleServices::Stats().AddPlayerBattleInfoTakeHurt(*this, damage, true);
    });
    stats.restored = self->OnHpRestored.Subscribe(
        [this](Person*, float hp) { BattleServices::Stats().AddPlayerTakedRestoreHp(*this, hp); });
}

// Both components are tested, because this can run when one of them is already gone. The tokens
// keep their old values afterwards; RegBattleInfoCallback overwrites them.
void Player::UnRegBattleInfoCallback() {
    if (auto* self = person()) {
        self->OnNormalHurtResult.Unsubscribe(_handlers.normalHurt);
        self->OnSkillHurtResult.Unsubscribe(_handlers.skillHurt);
        self->OnHitEnemySkill.Unsubscribe(_handlers.skillHit);
        self->OnHpRestored.Unsubscribe(_handlers.restored);
    }
    if (auto* attack = _personAtk.Get())
        attack->OnHitEnemyNormal.Unsubscribe(_handlers.normalHit);
}

// --- attack and movement ----------------------------------------------------------------------

void Player::OnAttackTargetSelect(Person* target) {
    // A target found before the run, while dead, during a skill or under control is dropped
    // without a state change or an OnAttacking event.
    auto* self = person();
    if (!isStarted || self->isDie() || self->isInSkill || self->IsControlled)
        return;
    // Must be tested before SetState: the weapon effect is switched on only when entering
    // Attacking, and a change of target in mid-fight leaves it running.
    if (self->state() != Person::PersonState::Attacking && Maker())
        Maker()->ActiveWeaponEffect(true);
    self->SetState(Person::PersonState::Attacking);
    SetAnimBool("IsAttack", true);
    SetAnimBool("IsRun", false);
    // The mover stops here and is not started by OnAttackTargetFree; AnimMsgOnEnterRun starts it
    // once the run animation plays.
    if (auto* mover = AutoMove())
        mover->ActiveMove(false);
    StopPlayRunSound();
    OnAttacking.Invoke(target);
}

void Player::OnAttackTargetFree() {
    auto* self = person();
    if (!isStarted || self->isDie() || self->IsControlled)
        return;
    // A locked hero keeps its state and animation, so losing a target cannot set it running. The
    // weapon effect still goes off and the listeners still get null.
    if (self->state() != Person::PersonState::Lock) {
        self->SetState(Person::PersonState::Moveing);
        SetAnimBool("IsAttack", false);
        SetAnimBool("IsRun", true);
        PlayRunSound();
    }
    if (auto* maker = Maker())
        maker->ActiveWeaponEffect(false);
    OnAttacking.Invoke(nullptr);
}

// Ties movement to the animation: setting IsRun leads to the run state, whose message switches the
// mover on, so the hero does not slide while still in its attack pose. A skill or a lock begun in
// the meantime keeps it standing. A target that is dead or gone is not set, and the mover then
// searches on its own settings.
void Player::AnimMsgOnEnterRun() {
    auto* self = person();
    if (self == nullptr || self->isInSkill || self->state() == Person::PersonState::Lock)
        return;
    auto* mover = AutoMove();
    if (mover == nullptr)
        return;
    mover->ActiveMove(true);
    auto* target = _personAtk ? _personAtk->TargetPerson() : nullptr;
    if (target != nullptr && !target->isDie())
        mover->SetTarget(target->GetTransform(), 0, platform::Vector3::Zero());
}

void Player::OnAttackAnimBegine(int) {
    // Silent for the second after a wave's end as well, when an attack animation may still start
    // although nothing is left to hit.
    if (allMonsterKilled || person()->state() != Person::PersonState::Attacking ||
        !PlaySoundEnable || IsRunBackGround())
        return;
    if (auto* audio = Flint::AudioManager::Instance())
        audio->PlaySoundRandomPitch(Sound::attack);
}

// Changes the animation and the run sound only; the actor's state stays as it was. Play jumps to
// the idle pose directly instead of waiting for a transition.
void Player::OnStopAttack() {
    StopRunAndAttackAnim();
    if (auto* animator = playerAnim.Get())
        animator->Play("IdleBattle");
}

void Player::OnErrProc() {
    // An attacking or locked hero is meant to stand still, so only a moving or idle one counts as
    // stuck.
    const auto state = person()->state();
    if (state == Person::PersonState::Moveing || state == Person::PersonState::Idle)
        StartCoroutine(Recovery());
}

platform::Routine Player::Recovery() {
    auto* mover = AutoMove();
    mover->isError = true;
    mover->SearchPathWithoutModifier();
    co_await platform::WaitForSeconds{1.5f};
    // The mover raised the event that led here, but it may have gone during the 1.5 s, so it is
    // looked up again before its path modifier and error flag are put back.
    if (auto* m = AutoMove()) {
        m->RestoreModifiler();
        m->isError = false;
    }
}

// Scales the run animation with the speed: 1 at PLAYER_MOVE_SPEED, 1.5 at one and a half times
// that speed, so the steps keep matching the ground covered.
void Player::OnMoveSpeedChange(float speed) {
    if (auto* animator = playerAnim.Get())
        animator->SetFloat("RunSpeed", speed / AutoMoveHero::PLAYER_MOVE_SPEED);
}

void Player::OnSkillUseEnd() {
    // Reset before the callback, so that an id set by a skill started from the callback is not
    // overwritten with 0.
    SetAnimInt("SkillID", 0);
    if (OnSkillExit)
        OnSkillExit();
}

// --- battle messages --------------------------------------------------------------------------

void Player::OnDie(const MessageParamDie& message) {
    auto* self = person();
    if (self == nullptr || message.target == nullptr)
        return;
    // Two separate tests: the death may be the hero's own, or that of its present target. In the
    // second case the mover drops the target so it does not keep heading for a dead actor.
    if (message.target == self)
        Die();
    if (_personAtk && _personAtk->TargetPerson() == message.target) {
        if (auto* mover = AutoMove())
            mover->SetTarget(nullptr, 0, platform::Vector3::Zero());
    }
}

void Player::OnKillAllMonster() {
    auto* self = person();
    if (auto* maker = Maker())
        maker->ActiveWeaponEffect(false);
    allMonsterKilled = true;
    // A dead hero gets no healing, speed-up or attack restart, yet the wave flag and the search
    // reset below still apply to it.
    if (!self->isDie()) {
        if (autoRestoreHp) {
            self->RestoreHp(1.5f);
            BattleServices::PlayEffectAtParent("Client/Characters/recoverEffect", GetTransform(),
                                               1.5f, platform::Vector3::Zero(), 1);
        }
        SpeedUp();
        OnAttacking.Invoke(nullptr);
        if (self->isInSkill && _personAtk)
            _personAtk->StartAttack(1);
    }
    StartCoroutine(ClearWaveFlag());
    if (auto* mover = AutoMove())
        mover->ResetAutoSearch();
}

platform::Routine Player::ClearWaveFlag() {
    co_await platform::WaitForSeconds{1};
    allMonsterKilled = false;
}

void Player::OnBuffChange(const MessageParamBuffChange& message) {
    // Passes only a message for this player that carries a new list and fits the mode: a tower
    // list counts in TowerUlmarch alone, an ordinary one everywhere else.
    if (message.ownerId != InitData->ID()->Value() || !message.newBuff)
        return;
    const bool tower = BattleServices::Flow().CurrentMode() == GameMode::TowerUlmarch;
    if (message.IsTowerBuff != tower)
        return;
    // false marks a rebuild, so what running statuses and skills have added is kept.
    InitAttributes(*message.newBuff, false);
}

void Player::OnCurrentLevelChange() {
    if (autoRestoreHp && person() != nullptr)
        person()->RestoreHp(1.5f);
}

// --- speed-up ---------------------------------------------------------------------------------

void Player::SpeedUp() {
    // The pending timer has to go before the new one is set. With calls at 0 s and 4 s the speed
    // lasts until 10 s; with the first timer left alone it would end at 6 s.
    if (isSpeedUp) {
        CancelInvoke("CancelSpeed");
        CancelSpeed();
    }
    isSpeedUp = true;
    if (auto* mover = AutoMove())
        mover->MoveSpeed.SetValue(AutoMoveHero::PLAYER_SPEEDUP_SPEED);
    if (auto* trail = X_EffectSpeedUp.Get())
        trail->Activate();
    Invoke("CancelSpeed", 6);
}

// Run by the timer through its name, or called directly. Writing MoveSpeed also reaches the run
// animation and the supporters' movers, which watch this value.
void Player::CancelSpeed() {
    isSpeedUp = false;
    if (auto* mover = AutoMove())
        mover->MoveSpeed.SetValue(AutoMoveHero::PLAYER_MOVE_SPEED);
    if (auto* trail = X_EffectSpeedUp.Get())
        trail->StopSmoothly(0.5f);
}

// --- animations and sounds --------------------------------------------------------------------

void Player::SetAnimBool(const char* name, bool value) {
    if (auto* animator = playerAnim.Get())
        animator->SetBool(name, value);
}

void Player::SetAnimInt(const char* name, int value) {
    if (auto* animator = playerAnim.Get())
        animator->SetInteger(name, value);
}

void Player::StopRunAndAttackAnim() {
    SetAnimBool("IsAttack", false);
    SetAnimBool("IsRun", false);
    StopPlayRunSound();
}

void Player::PlayRunSound() {
    // isPlayRun keeps a second loop from starting over the first, which would double the step
    // sounds.
    if (!PlaySoundEnable || isPlayRun || IsRunBackGround())
        return;
    isPlayRun = true;
    _playRunCor = StartCoroutine(RunSound());
}

void Player::StopPlayRunSound() {
    StopCoroutine(_playRunCor);
    isPlayRun = false;
}

platform::Routine Player::RunSound() {
    // Has no end of its own; StopPlayRunSound stops the coroutine. One step sounds about every 0.3
    // s, so roughly ten in 3 s.
    for (;;) {
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlaySound(Sound::run);
        co_await platform::WaitForSeconds{0.3f};
    }
}

const platform::OperationTable* Player::Operations() const {
    // Built once and extending the base class's table. The strings are the names used by Invoke,
    // CancelInvoke and the animation messages, so renaming a method means changing its string in
    // step with them.
    static const platform::OperationTable table =
        platform::OperationTable(FlintBehaviour::Operations())
            .Add("AnimMsgOnEnterRun", &Player::AnimMsgOnEnterRun)
            .Add("CancelSpeed", &Player::CancelSpeed);
    return &table;
}

}  // namespace Orvex::Data
