// Moves its object's position (local, or world with WorldSpace) from From to To.
#pragma once

#include "platform/base/Vector3.h"
#include "platform/ui/UiTweener.h"

namespace platform::ui {

class TweenPosition : public UiTweener {
public:
    TweenPosition() = default;
    TweenPosition(const TweenPosition& other) = default;
    PLATFORM_CLONABLE(TweenPosition)

    // Starts a tween of the object from where it is to `position`.
    static TweenPosition* Begin(GameObject* object, float duration, const Vector3& position,
                                bool worldSpace = false);

    Vector3 From;
    Vector3 To;
    bool WorldSpace = false;

    Vector3 Value() const;
    void SetValue(const Vector3& value);
    void SetStartToCurrentValue() override { From = Value(); }
    void SetEndToCurrentValue() override { To = Value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace platform::ui
