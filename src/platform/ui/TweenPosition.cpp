/*
 * Blends an object's position, with WorldSpace choosing which transform position both Value and
 * SetValue use.
 */
#include "platform/ui/TweenPosition.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace platform::ui {

TweenPosition* TweenPosition::Begin(GameObject* object, float duration, const Vector3& position,
                                    bool worldSpace) {
    // Set before BeginTo because Value depends on it; a reused component would otherwise still
    // read in the space of its last tween.
    object->GetOrAddComponent<TweenPosition>()->WorldSpace = worldSpace;
    return BeginTo<TweenPosition>(object, duration, position);
}

Vector3 TweenPosition::Value() const {
    const Transform* t = GetTransform();
    return WorldSpace ? t->Position() : t->LocalPosition();
}

void TweenPosition::SetValue(const Vector3& value) {
    Transform* t = GetTransform();
    if (WorldSpace)
        t->SetPosition(value);
    else
        t->SetLocalPosition(value);
}

void TweenPosition::OnUpdate(float factor, bool) {
    // The factor is not clamped here: from 0 to 10, a factor of 1.1 gives 11.
    SetValue(From * (1.0f - factor) + To * factor);
}

}  // namespace platform::ui
