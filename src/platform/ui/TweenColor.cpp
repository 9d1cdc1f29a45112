#include "platform/ui/TweenColor.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

TweenColor* TweenColor::Begin(GameObject* object, float duration, const Color& color) {
    auto* tween = object->GetOrAddComponent<TweenColor>();
    tween->From = tween->Value();
    tween->To = color;
    Prepare(*tween, duration, 0.0f);
    if (duration <= 0.0f) {
        tween->Sample(1.0f, true);
        tween->SetEnabled(false);
    }
    return tween;
}

Color TweenColor::Value() const {
    const UiWidget* w = GetComponent<UiWidget>();
    return w ? w->GetColor() : Color::White();
}

void TweenColor::SetValue(const Color& color) {
    if (UiWidget* w = GetComponent<UiWidget>()) w->SetColor(color);
}

void TweenColor::OnUpdate(float factor, bool) { SetValue(Color::Lerp(From, To, factor)); }

}  // namespace platform::ui
