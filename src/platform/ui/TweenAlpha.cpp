/*
 * Fades a rectangle's alpha, with reads and writes both going through Target. Target caches the
 * rectangle weakly, and also caches a failed search, so frames without a rectangle skip the
 * component lookup.
 */
#include "platform/ui/TweenAlpha.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiRect.h"

namespace platform::ui {

TweenAlpha* TweenAlpha::Begin(GameObject* object, float duration, float alpha) {
    return BeginTo<TweenAlpha>(object, duration, alpha);
}

UiRect* TweenAlpha::Target() const {
    if (UiRect* rect = target_.Get())
        return rect;
    const GameObject* object = GetGameObject();
    const int count = object->ComponentCount();
    const int last = count > 0 ? object->GetComponentAt(count - 1)->InstanceId() : 0;
    // Same count and same last id mean nothing was added since the failed search. Comparing the id
    // too catches one component replaced by another at an equal count.
    if (count == lookedAtCount_ && last == lookedAtLast_)
        return nullptr;
    UiRect* rect = GetComponent<UiRect>();
    target_ = rect;
    // No count equals -1, so if the found rectangle dies later, the next call searches again.
    lookedAtCount_ = rect != nullptr ? -1 : count;
    lookedAtLast_ = last;
    return rect;
}

float TweenAlpha::Value() const {
    const UiRect* rect = Target();
    return rect ? rect->Alpha() : 1.0f;
}

void TweenAlpha::SetValue(float alpha) {
    if (UiRect* rect = Target())
        rect->SetAlpha(alpha);
}

void TweenAlpha::OnUpdate(float factor, bool) {
    SetValue(From + (To - From) * factor);
}

}  // namespace platform::ui
