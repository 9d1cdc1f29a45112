#include "platform/ui/TweenRotation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace platform::ui {

TweenRotation* TweenRotation::Begin(GameObject* object, float duration, const Vector3& eulerDegrees) {
    auto* tween = object->GetOrAddComponent<TweenRotation>();
    tween->From = tween->GetTransform()->LocalEulerAngles();
    tween->To = eulerDegrees;
    Prepare(*tween, duration, 0.0f);
    return tween;
}

void TweenRotation::OnUpdate(float factor, bool) {
    GetTransform()->SetLocalEulerAngles(From * (1.0f - factor) + To * factor);
}

}  // namespace platform::ui
