// Fades the alpha of the widget or panel on its object from From to To.
#pragma once

#include "platform/engine/WeakRef.h"
#include "platform/ui/UiTweener.h"

namespace platform::ui {

class UiRect;

class TweenAlpha : public UiTweener {
public:
    TweenAlpha() = default;
    // A copy finds its own object's rectangle.
    TweenAlpha(const TweenAlpha& other) : UiTweener(other), From(other.From), To(other.To) {}
    PLATFORM_CLONABLE(TweenAlpha)

    static TweenAlpha* Begin(GameObject* object, float duration, float alpha);

    float From = 1.0f;
    float To = 1.0f;

    // The rectangle's alpha (1 without one).
    float Value() const;
    void SetValue(float alpha);
    void SetStartToCurrentValue() override { From = Value(); }
    void SetEndToCurrentValue() override { To = Value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    // Found once and kept while it lives, its absence while the object's components stay the
    // same: a fade sets the alpha every frame.
    UiRect* Target() const;

    mutable WeakRef<UiRect> target_;
    mutable int lookedAtCount_ = -1;  // the object's components when none was found
    mutable int lookedAtLast_ = 0;    // and the id of its last one
};

}  // namespace platform::ui
