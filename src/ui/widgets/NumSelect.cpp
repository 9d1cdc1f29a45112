/*
 * Keeps a chosen count in Current and ties it to the buttons and the input field. Buttons, typing
 * and holding all write to Current, and a subscription writes each new value back into the field.
 * Init supplies the bounds and Start does the wiring. Holding a button runs one coroutine that
 * steps the count until release or a bound, reading the state that OnPress leaves in _press and
 * _direction.
 */
#include "ui/widgets/NumSelect.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "ui/widgets/UIComponentExtensions.h"

namespace Orvex::UI {

namespace {

// The whole text as an integer of type T; none when it is not one or does not fit.
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
    // from_chars stops at the first character that does not fit, so comparing end with the end of
    // the text rejects "12a", where only "12" was read.
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

}  // namespace

// The bounds are stored before Current changes, since the handlers that react to a value compare
// it with them.
void NumSelect::Init(std::int64_t max, std::int64_t min) {
    _max = max;
    _min = min;
    Current.SetValue(min);
    if (_maxLabel)
        _maxLabel->SetText("x" + std::to_string(max));
}

void NumSelect::Start() {
    // Handlers hold a weak reference and test it, so one that runs after this component is gone
    // does nothing.
    platform::WeakRef<NumSelect> self = this;
    _subscriptions.Add(Current.Subscribe([self](std::int64_t v) {
        if (self && self->_input)
            self->_input->SetValue(std::to_string(v));
    }));
    if (_input) {
        // Returning 0 refuses the character. The check builds the text as it would be with the
        // character at its end: with a maximum of 50, typing 1 after "5" gives 51 and is refused.
        _input->OnValidate = [self](const std::string& text, int, char32_t added) -> char32_t {
            if (!self || added < U'0' || added > U'9')
                return 0;
            const std::string candidate = text.empty() ? std::string(1, static_cast<char>(added))
                                                       : text + static_cast<char>(added);
            const auto number =
                ParseWhole<std::int32_t>(candidate);  // too long for 32 bits: refused
            if (!number || *number > self->_max || *number < self->_min)
                return 0;
            return added;
        };
        _subscriptions.Add(UIComponentExtensions::OnValueChangeAsObservable(_input.Get())
                               .Subscribe([self](const std::string& text) {
                                   if (!self)
                                       return;
                                   const auto number = ParseWhole<std::int64_t>(text);
                                   // Text that is no whole number, such as an emptied field,
                                   // counts as 0.
                                   if (!number) {
                                       self->Current.SetValue(0);
                                       return;
                                   }
                                   // The lower limit here is 0, not _min. With a maximum of 50,
                                   // the text "80" sets Current to 50.
                                   const float clamped =
                                       std::clamp(static_cast<float>(*number), 0.0f,
                                                  static_cast<float>(self->_max));
                                   self->Current.SetValue(static_cast<std::int64_t>(clamped));
                               }));
    }
    if (_btnMinus) {
        auto* listener = platform::ui::UiEventListener::Get(_btnMinus->GetGameObject());
        listener->onClick.Subscribe([self](platform::GameObject*) {
            if (self && self->Current.Value() > self->_min)
                self->Current.SetValue(self->Current.Value() - 1);
        });
        listener->onPress.Subscribe([self](platform::GameObject*, bool pressed) {
            if (self)
                self->OnPress(pressed, -1);
        });
    }
    if (_btnAdd) {
        auto* listener = platform::ui::UiEventListener::Get(_btnAdd->GetGameObject());
        listener->onClick.Subscribe([self](platform::GameObject*) {
            if (self && self->Current.Value() < self->_max)
                self->Current.SetValue(self->Current.Value() + 1);
        });
        listener->onPress.Subscribe([self](platform::GameObject*, bool pressed) {
            if (self)
                self->OnPress(pressed, 1);
        });
    }
    if (_btnMax) {
        platform::ui::UiEventListener::Get(_btnMax->GetGameObject())
            ->onClick.Subscribe([self](platform::GameObject*) {
                if (self)
                    self->Current.SetValue(self->_max);
            });
    }
}

// Called for both press and release. The state is stored before the early return, because a
// running Repeat learns of the release only through _press.
void NumSelect::OnPress(bool pressed, int direction) {
    _press = pressed;
    _direction = direction;
    if (!pressed)
        return;
    // A second press within the first wait would otherwise leave two coroutines stepping the same
    // value.
    if (_repeat)
        StopCoroutine(_repeat);
    _repeat = StartCoroutine(Repeat());
}

platform::Routine NumSelect::Repeat() {
    // The wait keeps a short click from repeating; its single step comes from the onClick handler.
    co_await platform::WaitForSeconds{0.5f};
    if (!_press)
        co_return;
    float speed = 1.0f;
    while (true) {
        if (!_press)
            co_return;
        // The bound is tested before each step, so holding a button stops exactly at _max or _min.
        if (_direction == 1 && Current.Value() >= _max)
            co_return;
        if (_direction == -1 && Current.Value() <= _min)
            co_return;
        if (_direction != 1 && _direction != -1)
            co_return;
        Current.SetValue(Current.Value() + _direction);
        // The first pause is 0.95 * 0.2 = 0.19 seconds, and each later one is 0.01 shorter until
        // 0.06 is reached after 14 steps.
        speed = std::max(speed - 0.05f, 0.3f);
        co_await platform::WaitForSeconds{speed * 0.2f};
    }
}

void NumSelect::OnDestroy() {
    // Ends the subscriptions to Current and the field. The button handlers are not in this set and
    // rely on their weak reference.
    _subscriptions.Dispose();
}

}  // namespace Orvex::UI
