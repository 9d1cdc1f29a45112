// UISlide: a one-dimensional slide bar: a knob dragged along a track gives a value from 0 to 1,
// reported as a stream of changes.
#pragma once

#include <memory>

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector2.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace platform::ui {
class UiCollider;
class UiWidget;
}  // namespace platform::ui

namespace Orvex::UI {

class UISlide : public Flint::FlintBehaviour {
public:
    UISlide() = default;
    UISlide(const UISlide& other)
        : Flint::FlintBehaviour(other),
          slider(other.slider),
          parentWidget(other.parentWidget),
          slideButton(other.slideButton) {}
    PLATFORM_CLONABLE(UISlide)

    float Value() const { return _value; }
    // Clamped to 0..1; an unchanged value does nothing.
    void SetValueProperty(float value);
    void SetValue(float value);
    // Only the values emitted after subscribing.
    platform::rx::Observable<float> GetValueAsObservable();
    void OnSliderDrag(platform::GameObject* dragged, platform::Vector2 delta);

    void Awake() override;

    platform::WeakRef<platform::ui::UiWidget> slider;
    platform::WeakRef<platform::ui::UiWidget> parentWidget;
    platform::WeakRef<platform::ui::UiCollider> slideButton;

private:
    float _value = 0;
    std::shared_ptr<platform::rx::Subject<float>> onValueChange;
};

}  // namespace Orvex::UI
