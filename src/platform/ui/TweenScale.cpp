#include "platform/ui/TweenScale.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace platform::ui {

TweenScale* TweenScale::Begin(GameObject* object, float duration, const Vector3& scale) {
    auto* tween = object->GetOrAddComponent<TweenScale>();
    tween->From = tween->Value();
    tween->To = scale;
    Prepare(*tween, duration, 0.0f);
    return tween;
}

Vector3 TweenScale::Value() const { return GetTransform()->LocalScale(); }

void TweenScale::SetValue(const Vector3& value) { GetTransform()->SetLocalScale(value); }

void TweenScale::OnUpdate(float factor, bool) { SetValue(From * (1.0f - factor) + To * factor); }

}  // namespace platform::ui
