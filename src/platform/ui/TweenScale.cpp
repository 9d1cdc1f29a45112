/*
 * Blends an object's local scale, reading and writing it directly on the transform.
 */
#include "platform/ui/TweenScale.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace platform::ui {

TweenScale* TweenScale::Begin(GameObject* object, float duration, const Vector3& scale) {
    return BeginTo<TweenScale>(object, duration, scale);
}

Vector3 TweenScale::Value() const {
    return GetTransform()->LocalScale();
}

void TweenScale::SetValue(const Vector3& value) {
    GetTransform()->SetLocalScale(value);
}

void TweenScale::OnUpdate(float factor, bool) {
    // No clamping here: from 1 to 2, a factor of 1.2 overshoots to 2.2.
    SetValue(From * (1.0f - factor) + To * factor);
}

}  // namespace platform::ui
