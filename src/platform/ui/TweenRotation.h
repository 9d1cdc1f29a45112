// Turns its object (local rotation) between two sets of Euler angles, in degrees; angles beyond 180
// turn the long way, as written.
#pragma once

#include "platform/base/Vector3.h"
#include "platform/ui/UiTweener.h"

namespace platform::ui {

class TweenRotation : public UiTweener {
public:
    TweenRotation() = default;
    TweenRotation(const TweenRotation& other) = default;
    PLATFORM_CLONABLE(TweenRotation)

    static TweenRotation* Begin(GameObject* object, float duration, const Vector3& eulerDegrees);

    Vector3 From;
    Vector3 To;

    // The local Euler angles.
    Vector3 Value() const;
    void SetValue(const Vector3& eulerDegrees);
    void SetStartToCurrentValue() override { From = Value(); }
    void SetEndToCurrentValue() override { To = Value(); }

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

}  // namespace platform::ui
