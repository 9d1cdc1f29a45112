// SliderLerp2: a slider that follows the progress bar above it smoothly over Duration seconds (a
// trailing bar behind a bar that jumps).
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/UiProgressBar.h"

namespace platform::ui {
class UiSlider;
}

namespace Orvex::UI {

class SliderLerp2 : public platform::Behaviour {
public:
    SliderLerp2() = default;
    SliderLerp2(const SliderLerp2& other)
        : platform::Behaviour(other), Duration(other.Duration), Direction(other.Direction) {}
    PLATFORM_CLONABLE(SliderLerp2)

    void Start() override;
    void OnDisable() override { _lerp = {}; }
    void OnDestroy() override { _subscription.Dispose(); }

    float Duration = 1.0f;
    platform::ui::UiProgressBar::FillDirection Direction =
        platform::ui::UiProgressBar::FillDirection::LeftToRight;

private:
    platform::Routine Lerp();

    platform::WeakRef<platform::ui::UiSlider> _slider;
    platform::WeakRef<platform::ui::UiProgressBar> _target;
    float _startValue = 0;
    float _targetVal = 0;
    float _elapsed = 0;
    platform::Coroutine _lerp;
    platform::rx::Disposable _subscription;
};

}  // namespace Orvex::UI
