/*
 * Runs an absorbing shield from its start to its break, together with the parts in which its two
 * variants differ. Init reads the parameters, starts a countdown stepped once per frame, plays the
 * look and lets the virtual RegCallBack choose hook and handler. A handler returns the damage that
 * still goes through, so 0 blocks the hit. A used-up amount and a finished countdown both lead to
 * StartBreak, whose routine detaches the handler, heals, waits out the break look and calls
 * Destroy. When Destroy comes from outside instead, it stops the routines itself.
 */
#include "battle/statuses/Status400.h"

#include <cmath>

#include "Configs/Status.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/statuses/PersonEffect.h"
#include "battle/statuses/Status401.h"
#include "battle/statuses/Status402.h"
#include "battle/statuses/StatusParams.h"
#include "battle/team/Player.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/io/SafeName.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

Status400::Status400()
    : restTimePer(std::make_shared<platform::rx::ReactiveProperty<float>>(1.0f)) {}

Status400::~Status400() = default;

void Status400::ReadAmount(const StatusParams& p) {
    DefendHp = p.Float(0);
}

void Status400::Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) {
    const StatusParams p(param);
    // The parameters are read and checked before anything starts, so a StatusParamError leaves no
    // countdown, look or handler behind.
    ReadAmount(p);
    duration = p.Duration(1);
    _restoreSR = p.Float(2);
    overrideEffect = p.Get<std::string>(3, "text");
    if (!overrideEffect.empty() && !platform::SafeName::IsSafeRelativePath(overrideEffect))
        throw StatusParamError(3, "a resource path", "\"" + overrideEffect + "\"");
    StatusBase::Init(std::move(cfg), owner, param);
    restTimePer->SetValue(1);
    _durationDor.Start(BattleHost(), durationEffect(weak_from_this(), this));
    if (!overrideEffect.empty()) {
        _effect = BattleServices::PlayEffectAtParent(overrideEffect, _person->ViewRootBone, 0,
                                                     platform::Vector3::Zero(), 1);
    } else {
        _effect = PlayStatusEffect(_person->ViewRootBone);
    }
    RegCallBack();
}

void Status400::ShowStatus() {
    PublishIcon(true, restTimePer);
}

void Status400::Attach(platform::Hook<float(float, Person*)>& hook,
                       std::function<float(float, Person*)> handler) {
    _hook = &hook;
    _hurt = hook.Subscribe(std::move(handler));
}

void Status400::RegCallBack() {
    Attach(_person->OnHurt,
           [this](float damage, Person* attacker) { return OnPersonHurt(damage, attacker); });
}

// May be called again: the break routine detaches first and Destroy calls this once more, when the
// cleared hook and token make it do nothing.
void Status400::RemoveEffect() {
    if (_hook != nullptr && _hurt != 0)
        _hook->Unsubscribe(_hurt);
    _hook = nullptr;
    _hurt = 0;
}

void Status401::RegCallBack() {
    Attach(_person->OnSkillHurt,
           [this](float damage, Person* attacker) { return OnPersonHurt(damage, attacker); });
}

void Status402::ReadAmount(const StatusParams& p) {
    // A hit count, handed over as an int or as a whole float.
    if (p.IsA<std::int32_t>(0)) {
        MaxCount = p.Int(0);
    } else {
        const float value = p.Float(0);
        // 3.0 is taken as 3, while 2.5 and NaN throw because they differ from their floor. The
        // upper bound keeps large values within what the cast to int32 can hold.
        if (value != std::floor(value) || value > 1e9f)
            throw StatusParamError(0, "a whole hit count", std::to_string(value));
        MaxCount = static_cast<std::int32_t>(value);
    }
    if (MaxCount < 0)
        throw StatusParamError(0, "a hit count not below 0", std::to_string(MaxCount));
}

void Status402::RegCallBack() {
    Attach(_person->OnHurt,
           [this](float damage, Person* attacker) { return OnHurt(damage, attacker); });
}

float Status402::OnHurt(float damage, Person* attacker) {
    // The count is tested before it is raised: with MaxCount 2 the hits that find 0, 1 and 2 are
    // blocked and the fourth passes. Using up the hits starts no break; that is left to the
    // countdown.
    if (count > MaxCount)
        return damage;
    ++count;
    ReportKeepOff(attacker, damage);
    return 0;
}

float Status400::OnPersonHurt(float damage, Person* attacker) {
    // An amount of 0 or less lets the hit through without a report or a break. This also covers
    // hits between the breaking one and the moment the handler is detached.
    if (!(DefendHp > 0))
        return damage;
    // With 100 left, a hit of 30 leaves 70 and returns 0. A following hit of exactly 70 takes the
    // breaking path with 0 passing, and one of 90 would let 20 through.
    if (damage < DefendHp) {
        DefendHp -= damage;
        ReportKeepOff(attacker, damage);
        return 0;
    }
    // The breaking hit reports what passes through, not what was absorbed.
    const float left = damage - DefendHp;
    DefendHp = 0;
    ReportKeepOff(attacker, left);
    StartBreak();
    return left;
}

void Status400::ReportKeepOff(Person* attacker, float damage) const {
    platform::rx::MessageBroker::Default().Publish(
        PersonAttackArgs(attacker, _person, damage, DamageType::KeepOff, false, 0));
}

platform::Routine Status400::durationEffect(std::weak_ptr<StatusBase> status, Status400* self) {
    float left = self->duration;
    double last = platform::Time::timeAsDouble();
    while (true) {
        co_await platform::NextFrame{};
        // The weak pointer is tested first, since self may be used only while the status still
        // exists.
        if (status.expired() || self->IsDestroyed())
            co_return;
        const double now = platform::Time::timeAsDouble();
        left -= static_cast<float>(now - last);
        last = now;
        // The share of time left runs from 1 down: with 3 of 4 seconds left it is 0.75. The last
        // value can fall slightly below 0, because a frame rarely ends exactly on time.
        self->restTimePer->SetValue(left / self->duration);
        if (left > 0)
            continue;
        // The handle refers to the routine running here, so it is let go before StartBreak calls
        // Stop on it.
        self->_durationDor.Forget();
        self->StartBreak();
        co_return;
    }
}

void Status400::StartBreak() {
    if (_breaking || _isDetroyed)
        return;
    // Broken before its time: the countdown has nothing left to end.
    _breaking = true;
    _durationDor.Stop();
    _delayDor.Start(BattleHost(), delayDestroy(weak_from_this(), this));
}

platform::Routine Status400::delayDestroy(std::weak_ptr<StatusBase> status, Status400* self) {
    // The strong reference keeps the object alive across the wait; what can change meanwhile is
    // its destroyed state, which is tested afterwards.
    const auto keep = status.lock();
    if (keep == nullptr)
        co_return;
    // Detached before the wait: a hit-count shield that ran out of time with hits left would
    // otherwise go on blocking for all of BREAK_TIME.
    self->RemoveEffect();
    self->RestoreOwner();
    if (auto* look = self->_effect.Get()) {
        if (auto* animator = look->GetComponentInChildren<platform::Animator>())
            animator->Play("break");
        co_await platform::WaitForSeconds{BREAK_TIME};
        if (status.expired() || self->IsDestroyed())
            co_return;
    }
    // Destroy takes a running _delayDor as the sign of an end from outside, so the handle is let
    // go first and the look is ended here.
    self->_delayDor.Forget();
    self->EndLook();
    self->Destroy();
}

void Status400::RestoreOwner() {
    // Rounded down to whole HP: a share of 0.25 of 1010 gives 252.5 and heals 252. A share of 0 or
    // less heals nothing.
    if (_restoreSR > 0)
        _person->RestoreHp(std::floor(_restoreSR * CalcOwnerMaxHp()), 0.5f, _person);
}

float Status400::CalcOwnerMaxHp() const {
    if (auto* player = _person->GetGameObject()->GetComponent<Player>())
        return player->GetMaxHpBeforeAdjust();
    return _person->PersonAttr()->MaxHp;
}

void Status400::EndLook() {
    EndStatusEffect(false);
    // A look named by [3] was not played through PlayStatusEffect, so it is destroyed through its
    // own reference, if it still exists.
    if (!overrideEffect.empty()) {
        if (auto* look = _effect.Get())
            BattleServices::DestroyEffect(look);
    }
    _effect = {};
}

bool Status400::Destroy() {
    // When the base reports false, the teardown below is skipped.
    if (!StatusBase::Destroy())
        return false;
    _durationDor.Stop();
    RemoveEffect();
    // Ended while broken: the look goes now instead of after the break.
    if (_delayDor.IsRunning()) {
        _delayDor.Stop();
        EndLook();
    }
    return true;
}

}  // namespace Orvex::Data
