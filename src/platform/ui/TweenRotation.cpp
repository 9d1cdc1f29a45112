/*
 * Blends an object's local Euler angles axis by axis, rather than along the shortest turn between
 * two orientations.
 */
#include "platform/ui/TweenRotation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace platform::ui {

TweenRotation* TweenRotation::Begin(GameObject* object, float duration,
                                    const Vector3& eulerDegrees) {
    return BeginTo<TweenRotation>(object, duration, eulerDegrees);
}

Vector3 TweenRotation::Value() const {
    return GetTransform()->LocalEulerAngles();
}

void TweenRotation::SetValue(const Vector3& eulerDegrees) {
    GetTransform()->SetLocalEulerAngles(eulerDegrees);
}

void TweenRotation::OnUpdate(float factor, bool) {
    // From 0 to 270 at factor 0.5 gives 135, halfway along the long way round.
    SetValue(From * (1.0f - factor) + To * factor);
}

}  // namespace platform::ui
