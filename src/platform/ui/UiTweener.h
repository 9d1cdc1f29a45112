// The base of tweens: a component that moves a value from its start to its end over `Duration`
// seconds after `Delay`, shaped by an easing method and an optional curve, once, looping or ping-
// ponging, forward or back, on the game clock (or the real clock with IgnoreTimeScale). A tween runs
// while it is enabled; a one-shot tween disables itself when it arrives, then runs its finished list
// (with Current() naming it) and the operation CallWhenFinished of EventReceiver's components.
//
// Timing: playing starts the clock at the moment of the call (plus the delay); each frame adds the
// scaled (or real) time that passed since then, so the end comes exactly `Duration` seconds later.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ChildRef.h"
#include "platform/ui/EventList.h"

namespace platform::ui {

class UiTweener : public Behaviour {
public:
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
    enum class Style { Once, Loop, PingPong };
    enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };
    // Maps the eased 0..1 factor to the value used (may overshoot).
    using Curve = std::function<float(float)>;

    ~UiTweener() override;

    // The tween whose finished list is running, else nullptr.
    static UiTweener* Current();

    Method TweenMethod() const { return method_; }
    void SetMethod(Method method) { method_ = method; }
    Style TweenStyle() const { return style_; }
    void SetStyle(Style style) { style_ = style; }
    const Curve& AnimationCurve() const { return curve_; }
    void SetAnimationCurve(Curve curve) { curve_ = std::move(curve); }
    bool SteeperCurves() const { return steeper_; }
    void SetSteeperCurves(bool steeper) { steeper_ = steeper; }
    bool IgnoreTimeScale() const { return ignoreTimeScale_; }
    void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }
    float Delay() const { return delay_; }
    void SetDelay(float seconds) { delay_ = seconds; }
    float Duration() const { return duration_; }
    // May change while it runs: the rest of the way goes at the new pace.
    void SetDuration(float seconds) { duration_ = seconds; }
    int TweenGroup() const { return group_; }
    void SetTweenGroup(int group) { group_ = group; }

    // Progress per second, signed by the direction.
    float AmountPerDelta() const;
    float TweenFactor() const { return factor_; }
    void SetTweenFactor(float factor);
    Direction GetDirection() const { return forward_ ? Direction::Forward : Direction::Reverse; }

    EventList OnFinished;
    // Shorthands for the finished list.
    void SetOnFinished(EventEntry::Callback callback);
    void AddOnFinished(EventEntry::Callback callback);
    void SetEventReceiver(GameObject* receiver, std::string operation);

    // Plays forward or back from where it stands (enables it).
    void Play(bool forward = true);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Toggle();
    // Back to the start of its direction (factor 0 forward, 1 back) and samples it there.
    void ResetToBeginning();
    // Applies a factor at once.
    void Sample(float factor, bool isFinished);
    // Running: enabled on an active object.
    bool IsPlaying() const { return IsActiveAndEnabled(); }

    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

    void OnEnable() override;
    void Update() override;

protected:
    UiTweener() = default;
    UiTweener(const UiTweener& other);

    // Moves the value to the eased factor.
    virtual void OnUpdate(float factor, bool isFinished) = 0;

    // Sets a tween up for a static Begin: duration, delay, forward from the start, enabled.
    static void Prepare(UiTweener& tween, float duration, float delay);
    // The static Begin of the value kinds: the object's tween of kind T (added when missing) from its
    // current value to `to`; with no duration it arrives at once.
    template <class T, class V>
    static T* BeginTo(GameObject* object, float duration, const V& to) {
        auto* tween = object->GetOrAddComponent<T>();
        tween->From = tween->Value();
        tween->To = to;
        Prepare(*tween, duration, 0.0f);
        if (duration <= 0.0f) {
            tween->Sample(1.0f, true);
            tween->SetEnabled(false);
        }
        return tween;
    }

private:
    float Now() const;
    void Finish();
    float Ease(float factor) const;

    Method method_ = Method::Linear;
    Style style_ = Style::Once;
    Curve curve_;
    bool steeper_ = false;
    bool ignoreTimeScale_ = false;
    float delay_ = 0.0f;
    float duration_ = 1.0f;
    int group_ = 0;
    ChildRef<GameObject> eventReceiver_;
    std::string callWhenFinished_;

    bool forward_ = true;
    bool started_ = false;
    float startTime_ = 0.0f;  // on the tween's clock, delay included
    float factor_ = 0.0f;
};

}  // namespace platform::ui
