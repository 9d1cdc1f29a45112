// Scales its object (local scale) from From to To.
#pragma once

#include "platform/base/Vector3.h"
#include "platform/ui/UiTweener.h"

namespace platform::ui {

class TweenScale : public UiTweener {
public:
    TweenScale() = default;
    TweenScale(const TweenScale& other) = default;
    PLATFORM_CLONABLE(TweenScale)

    static TweenScale* Begin(GameObject* object, float duration, const Vector3& scale);

    // Both ends default to one, so with neither end set the tween runs from scale one to scale
    // one.
    Vector3 From = Vector3::One();
    Vector3 To = Vector3::One();

    Vector3 Value() const;
    void SetValue(const Vector3& value);
    // Copies the present value into From; To stays as it was, and SetEndToCurrentValue does the
    // reverse.
    void SetStartToCurrentValue() override { From = Value(); }
    void SetEndToCurrentValue() override { To = Value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace platform::ui
