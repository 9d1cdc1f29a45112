// NumSelect: a count picker with minus, plus and maximum buttons, a typed-in field that refuses
// characters leading out of bounds, and press-and-hold repetition that speeds up.
#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace platform::ui {
// Forward declarations are enough here, as the header only names these types inside WeakRef.
class UiCollider;
class UiInputField;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::UI {

// Each widget reference is optional: the code tests it before use, so a picker may lack a button,
// the field or the label.
class NumSelect : public platform::Behaviour {
public:
    NumSelect() = default;
    // Copies only the widget references. Bounds, value, press state and subscriptions start at
    // their defaults, so a copy needs its own Init and Start.
    NumSelect(const NumSelect& other)
        : platform::Behaviour(other),
          _maxLabel(other._maxLabel),
          _btnMinus(other._btnMinus),
          _btnAdd(other._btnAdd),
          _btnMax(other._btnMax),
          _input(other._input) {}
    PLATFORM_CLONABLE(NumSelect)

    void Init(std::int64_t max, std::int64_t min);
    void Start() override;
    void OnDestroy() override;

    platform::WeakRef<platform::ui::UiLabel> _maxLabel;
    platform::WeakRef<platform::ui::UiCollider> _btnMinus;
    platform::WeakRef<platform::ui::UiCollider> _btnAdd;
    platform::WeakRef<platform::ui::UiCollider> _btnMax;
    platform::WeakRef<platform::ui::UiInputField> _input;
    // The chosen count; outside code can subscribe to it or set it, and a set value is not checked
    // against the bounds here.
    platform::rx::ReactiveProperty<std::int64_t> Current{0};

private:
    void OnPress(bool pressed, int direction);
    platform::Routine Repeat();

    bool _press = false;
    // 1 for plus, -1 for minus; Repeat ends on anything else.
    int _direction = 1;
    std::int64_t _max = 0;
    std::int64_t _min = 0;
    // The latest hold-to-repeat run, kept so that a new press can stop it.
    platform::Coroutine _repeat;
    platform::rx::CompositeDisposable _subscriptions;
};

}  // namespace Orvex::UI
