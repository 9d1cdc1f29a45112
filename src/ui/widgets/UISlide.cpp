/*
 * Turns drags on the slide button into a fraction of the free track and moves this object to
 * match. A drag passes from OnSliderDrag through SetValueProperty, which clamps and stores, to
 * SetValue, which places and emits. The listener set in Awake holds a weak reference, so a drag
 * after destruction does nothing.
 */
#include "ui/widgets/UISlide.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiWidget.h"

namespace Orvex::UI {

void UISlide::Awake() {
    if (!slideButton)
        return;
    platform::WeakRef<UISlide> self = this;
    platform::ui::UiEventListener::Get(slideButton->GetGameObject())
        ->onDrag.Replace([self](platform::GameObject* go, platform::Vector2 d) {
            if (self)
                self->OnSliderDrag(go, d);
        });
}

void UISlide::OnSliderDrag(platform::GameObject* dragged, platform::Vector2 delta) {
    if (!dragged || !slider || !parentWidget)
        return;
    const float range = static_cast<float>(parentWidget->Width() - slider->Width());
    if (range <= 0)
        return;
    // With a track of 500 and a knob of 100, an object at x 190 dragged by 10 gives 200 / 400 =
    // 0.5.
    SetValueProperty((delta.x + dragged->GetTransform()->LocalPosition().x) / range);
}

void UISlide::SetValueProperty(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == _value)
        return;
    _value = value;
    SetValue(value);
}

// Neither clamps nor stores: Value() reports only what came through SetValueProperty.
void UISlide::SetValue(float value) {
    if (slider && parentWidget) {
        platform::Transform* t = GetTransform();
        platform::Vector3 p = t->LocalPosition();
        p.x = static_cast<float>(parentWidget->Width() - slider->Width()) * value;
        t->SetLocalPosition(p);
    }
    if (onValueChange)
        onValueChange->OnNext(value);
}

platform::rx::Observable<float> UISlide::GetValueAsObservable() {
    // Made on first request; until then SetValue has nobody to tell.
    if (!onValueChange)
        onValueChange = std::make_shared<platform::rx::Subject<float>>();
    return *onValueChange;
}

}  // namespace Orvex::UI
