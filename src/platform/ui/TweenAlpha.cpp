#include "platform/ui/TweenAlpha.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiRect.h"

namespace platform::ui {

TweenAlpha* TweenAlpha::Begin(GameObject* object, float duration, float alpha) {
    return BeginTo<TweenAlpha>(object, duration, alpha);
}

UiRect* TweenAlpha::Target() const {
    return GetComponent<UiRect>();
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
