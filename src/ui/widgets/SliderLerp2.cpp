/*
 * Finds the nearest progress bar above its object on Start, listens to that bar's value and moves
 * its own slider towards each new one. A value that arrives only records the goal, the starting
 * point and a zero elapsed time. The coroutine reads those fields every frame, so a new value
 * redirects a running move instead of starting a second one.
 */
#include "ui/widgets/SliderLerp2.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiWidget.h"
#include "ui/widgets/UIComponentExtensions.h"

namespace Orvex::UI {

void SliderLerp2::Start() {
    auto* slider = GetGameObject()->GetComponent<platform::ui::UiSlider>();
    if (!slider)
        slider = GetGameObject()->AddComponent<platform::ui::UiSlider>();
    _slider = slider;
    if (!slider->Foreground())
        slider->SetForeground(GetGameObject()->GetComponent<platform::ui::UiWidget>());
    slider->SetFillDirection(Direction);
    platform::Transform* parent = GetTransform()->Parent();
    _target = parent ? parent->GetGameObject()->GetComponentInParent<platform::ui::UiProgressBar>()
                     : nullptr;
    if (!_target)
        return;
    platform::WeakRef<SliderLerp2> self = this;
    _subscription = UIComponentExtensions::OnValueChangedAsObservable(_target.Get())
                        .Subscribe([self](float value) {
                            if (!self || !self->_slider)
                                return;
                            self->_targetVal = value;
                            // Each move begins where the slider stands now. With Duration 1, a
                            // move from 1.0 to 0.4 is at 0.7 after half a second; a new goal of
                            // 0.2 then runs from 0.7 over a full second.
                            self->_startValue = self->_slider->Value();
                            self->_elapsed = 0;
                            if (!self->_lerp && self->IsActiveAndEnabled())
                                self->_lerp = self->StartCoroutine(self->Lerp());
                        });
}

platform::Routine SliderLerp2::Lerp() {
    while (_slider && std::fabs(_slider->Value() - _targetVal) > 0.001f) {
        _elapsed = std::clamp(_elapsed + platform::Time::deltaTime(), 0.0f, Duration);
        _slider->SetValue(platform::Mathf::Lerp(_startValue, _targetVal,
                                                Duration > 0 ? _elapsed / Duration : 1.0f));
        co_await platform::NextFrame{};
    }
    // The loop stops within 0.001 of the goal, which could leave a sliver of an empty bar.
    if (_slider && _targetVal <= 0)
        _slider->SetValue(0);
    // Clearing the handle lets the next value start a new coroutine.
    _lerp = {};
}

}  // namespace Orvex::UI
