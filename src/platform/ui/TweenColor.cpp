/*
 * Blends a widget's colour, looking the widget up on each read and write, so one added or replaced
 * during the tween is picked up. Without a widget, reads give white and writes do nothing.
 */
#include "platform/ui/TweenColor.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiWidget.h"

namespace platform::ui {

TweenColor* TweenColor::Begin(GameObject* object, float duration, const Color& color) {
    return BeginTo<TweenColor>(object, duration, color);
}

Color TweenColor::Value() const {
    const UiWidget* w = GetComponent<UiWidget>();
    return w ? w->GetColor() : Color::White();
}

void TweenColor::SetValue(const Color& color) {
    if (UiWidget* w = GetComponent<UiWidget>())
        w->SetColor(color);
}

void TweenColor::OnUpdate(float factor, bool) {
    SetValue(Color::Lerp(From, To, factor));
}

}  // namespace platform::ui
