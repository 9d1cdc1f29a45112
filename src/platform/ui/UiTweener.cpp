/*
 * Drives a factor between 0 and 1 over time and hands its eased value to the subclass through
 * OnUpdate. Play or enabling starts the clock, Update advances the factor and wraps it by style,
 * and Finish ends a one-shot run. The flag started_ tells whether startTime_ is valid; code that
 * clears it makes the next start wait out the delay again.
 */
#include "platform/ui/UiTweener.h"

#include <algorithm>
#include <exception>

#include "platform/base/Mathf.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace platform::ui {

namespace {

UiTweener* currentTweener = nullptr;

float BounceOut(float v) {
    if (v < 0.363636f)
        return 7.5685f * v * v;
    if (v < 0.727272f) {
        v -= 0.545454f;
        return 7.5625f * v * v + 0.75f;
    }
    if (v < 0.909090f) {
        v -= 0.818181f;
        return 7.5625f * v * v + 0.9375f;
    }
    v -= 0.9545454f;
    return 7.5625f * v * v + 0.984375f;
}

}  // namespace

// The clock state is not copied: a clone keeps the factor and direction but starts its own clock,
// delay included.
UiTweener::UiTweener(const UiTweener& other)
    : Behaviour(other),
      OnFinished(other.OnFinished),
      method_(other.method_),
      style_(other.style_),
      curve_(other.curve_),
      steeper_(other.steeper_),
      ignoreTimeScale_(other.ignoreTimeScale_),
      delay_(other.delay_),
      duration_(other.duration_),
      group_(other.group_),
      callWhenFinished_(other.callWhenFinished_),
      forward_(other.forward_),
      factor_(other.factor_) {
    eventReceiver_.CopyFrom(other.eventReceiver_, other.GetGameObject());
}

UiTweener::~UiTweener() {
    if (currentTweener == this)
        currentTweener = nullptr;
}

UiTweener* UiTweener::Current() {
    return currentTweener;
}

float UiTweener::AmountPerDelta() const {
    // A duration of 0.5 gives 2 per second, or -2 in reverse. Zero or less uses a large fixed pace
    // instead of dividing by it.
    const float pace = duration_ > 0.0f ? 1.0f / duration_ : 1000.0f;
    return forward_ ? pace : -pace;
}

void UiTweener::SetTweenFactor(float factor) {
    factor_ = Mathf::Clamp01(factor);
}

void UiTweener::SetOnFinished(EventEntry::Callback callback) {
    OnFinished.Clear();
    OnFinished.Add(std::move(callback));
}

void UiTweener::AddOnFinished(EventEntry::Callback callback) {
    OnFinished.Add(std::move(callback));
}

void UiTweener::SetEventReceiver(GameObject* receiver, std::string operation) {
    eventReceiver_.Set(receiver);
    callWhenFinished_ = std::move(operation);
}

float UiTweener::Now() const {
    return ignoreTimeScale_ ? Time::unscaledTime() : Time::time();
}

void UiTweener::Play(bool forward) {
    forward_ = forward;
    if (!Enabled()) {
        // A tween already running with its clock started only changes direction: factor and clock
        // stay, and the delay is not repeated.
        SetEnabled(true);  // OnEnable starts the clock
    } else if (!started_) {
        started_ = true;
        startTime_ = Now() + delay_;
    }
}

void UiTweener::Toggle() {
    Play(!forward_);
}

void UiTweener::ResetToBeginning() {
    factor_ = forward_ ? 0.0f : 1.0f;
    started_ = false;
    // When inactive, the clock is left for OnEnable or Update to start, so the delay does not run
    // out meanwhile.
    if (IsActiveAndEnabled()) {
        started_ = true;
        startTime_ = Now() + delay_;
    }
    Sample(factor_, false);
}

void UiTweener::Sample(float factor, bool isFinished) {
    OnUpdate(Ease(Mathf::Clamp01(factor)), isFinished);
}

float UiTweener::Ease(float val) const {
    constexpr float pi = Mathf::PI;
    // The steeper option affects only EaseIn and EaseOut. For EaseIn, 0.5 becomes about 0.29, and
    // squaring lowers that to about 0.09.
    switch (method_) {
        case Method::Linear:
            break;
        case Method::EaseIn:
            val = 1.0f - Mathf::Sin(0.5f * pi * (1.0f - val));
            if (steeper_)
                val *= val;
            break;
        case Method::EaseOut:
            val = Mathf::Sin(0.5f * pi * val);
            if (steeper_) {
                val = 1.0f - val;
                val = 1.0f - val * val;
            }
            break;
        case Method::EaseInOut:
            val = val - Mathf::Sin(val * 2.0f * pi) / (2.0f * pi);
            break;
        case Method::BounceIn:
            // The bounce-out shape mirrored in both time and value.
            val = 1.0f - BounceOut(1.0f - val);
            break;
        case Method::BounceOut:
            val = BounceOut(val);
            break;
    }
    return curve_ ? curve_(val) : val;
}

void UiTweener::OnEnable() {
    // A tween disabled midway still has started_ set, so enabling it again continues without a new
    // delay.
    if (!started_) {
        started_ = true;
        startTime_ = Now() + delay_;
    }
}

void UiTweener::Update() {
    const float delta = ignoreTimeScale_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float now = Now();
    if (!started_) {
        started_ = true;
        startTime_ = now + delay_;
    }
    if (now < startTime_)
        return;
    // With a frame of 0.1 s and a start 0.03 s ago, only 0.03 s counts.
    const float elapsed =
        std::min(delta, now - startTime_);  // only the time since the start counts
    factor_ +=
        (duration_ <= 0.0f ? (forward_ ? 1.0f : -1.0f) * 1000.0f : AmountPerDelta()) * elapsed;
    // Puts the factor exactly on the end, even if no time has elapsed, so a one-shot tween arrives
    // in this update.
    if (duration_ <= 0.0f)
        factor_ = forward_ ? 1.0f : 0.0f;

    // Subtracting the floor wraps both ways: 1.3 becomes 0.3 and -0.2 becomes 0.8.
    if (style_ == Style::Loop) {
        if (factor_ > 1.0f)
            factor_ -= Mathf::Floor(factor_);
        else if (factor_ < 0.0f)
            factor_ -= Mathf::Floor(factor_);
    } else if (style_ == Style::PingPong) {
        // Overshoot is reflected and the direction turns: 1.2 becomes 0.8 going back, -0.2 becomes
        // 0.2 going forward.
        if (factor_ > 1.0f) {
            factor_ = 1.0f - (factor_ - Mathf::Floor(factor_));
            forward_ = false;
        } else if (factor_ < 0.0f) {
            factor_ = -factor_;
            factor_ -= Mathf::Floor(factor_);
            forward_ = true;
        }
    }

    const bool arrived = style_ == Style::Once && (forward_ ? factor_ >= 1.0f : factor_ <= 0.0f);
    if (arrived) {
        factor_ = Mathf::Clamp01(factor_);
        Finish();
    } else {
        Sample(factor_, false);
    }
}

void UiTweener::Finish() {
    // The final value is applied and the tween disabled before any listener runs. A listener can
    // thus call Play to start it again; disabling afterwards would undo that.
    Sample(factor_, true);
    started_ = false;
    SetEnabled(false);
    UiTweener* previous = currentTweener;
    currentTweener = this;
    const WeakRef<UiTweener> self(this);
    OnFinished.Execute();
    // A listener may destroy the tween, so its members are read only while the weak reference
    // holds.
    if (self && !callWhenFinished_.empty()) {
        if (GameObject* receiver = eventReceiver_.Get(GetGameObject()))
            receiver->SendMessage(callWhenFinished_);
    }
    currentTweener = previous;
}

void UiTweener::Prepare(UiTweener& tween, float duration, float delay) {
    tween.duration_ = duration;
    tween.delay_ = delay;
    tween.forward_ = true;
    tween.factor_ = 0.0f;
    tween.style_ = Style::Once;
    tween.started_ = false;
    // An enabled tween gets no new OnEnable, so the reset restarts its clock and samples the start
    // at once. A disabled one starts its clock on being enabled. Method, curve and finished list
    // stay from earlier use.
    if (tween.Enabled()) {
        tween.ResetToBeginning();
    } else {
        tween.SetEnabled(true);
    }
}

}  // namespace platform::ui
