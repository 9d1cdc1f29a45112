/*
 * Edits one number through a row of digits, each with an up and a down button. The value lives
 * only in the shared Source: a button asks its parent to add or take away a power of ten,
 * SetNumber limits the result and writes it to Source, and the subscription made in Init then
 * redraws all digits. Because every step goes through the whole number, carries need no code of
 * their own. NumberAdjustor must have its limits and digits ready before it subscribes, as drawing
 * a digit reads both limits.
 */
#include "ui/widgets/NumberAdjustor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "ui/widgets/DigitAdjustor.h"

namespace Orvex::UI {

namespace {
// 10^index as the digits compute it: single precision, then an integer.
std::int64_t PowerOfTen(std::int32_t index) {
    return static_cast<std::int64_t>(std::pow(10.0f, static_cast<float>(index)));
}
}  // namespace

// The largest number the row can show: three digits give 1000 - 1 = 999.
std::int64_t NumberAdjustor::AllNines() const {
    return static_cast<std::int32_t>(std::pow(10.0f, static_cast<float>(_digits.size()))) - 1;
}

void NumberAdjustor::Init(std::shared_ptr<platform::rx::ReactiveProperty<std::int64_t>> source,
                          std::int64_t minValue, std::int64_t maxValue) {
    Source = std::move(source);
    // The children are looked up only once. Digit0 is the ones place, and the search ends at the
    // first missing name, so a gap in the numbering hides the digits after it.
    if (_digits.empty()) {
        for (int i = 0;; ++i) {
            platform::GameObject* child = GetGameObject()->Find("Digit" + std::to_string(i));
            auto* digit = child != nullptr ? child->GetComponent<DigitAdjustor>() : nullptr;
            if (digit == nullptr)
                break;
            _digits.emplace_back(digit);
        }
    }
    // The type's largest value stands for no limit of its own. This must come after the digits are
    // gathered, because AllNines counts them.
    MaxValue = maxValue == std::numeric_limits<std::int64_t>::max() ? AllNines() : maxValue;
    MinValue = minValue;
    for (std::size_t i = 0; i < _digits.size(); ++i) {
        if (_digits[i])
            _digits[i]->Init(this, static_cast<std::int32_t>(i));
    }
    // Bound last, so the value the source holds already is drawn by digits that know their place;
    // a second binding (the screen shown again) ends the first.
    for (auto& s : _subscriptions)
        s.Dispose();
    _subscriptions.clear();
    platform::WeakRef<NumberAdjustor> self = this;
    if (Source) {
        _subscriptions.push_back(Source->Subscribe([self](std::int64_t v) {
            if (self)
                self->ProcessNumber(v);
        }));
    }
}

// The marker for no limit is the 32-bit maximum here, unlike in Init. Redrawing brings the buttons
// in line with the new limit; the source's value is left as it is.
void NumberAdjustor::UpdateMaxValue(std::int32_t maxValue) {
    MaxValue = maxValue == std::numeric_limits<std::int32_t>::max() ? AllNines() : maxValue;
    if (Source)
        ProcessNumber(Source->Value());
}

// The result is held to the limits rather than refused: with a maximum of 500, stepping 450 up by
// 100 gives 500.
void NumberAdjustor::SetNumber(std::int64_t targetNumber) {
    if (!Source)
        return;
    const float clamped = std::clamp(static_cast<float>(targetNumber), static_cast<float>(MinValue),
                                     static_cast<float>(MaxValue));
    Source->SetValue(static_cast<std::int64_t>(clamped));
}

// Digits are drawn from the ones place up: 305 gives 5, 0 and 3. Each also receives the whole
// value, which it needs to judge its buttons.
void NumberAdjustor::ProcessNumber(std::int64_t value) {
    std::int64_t v = value;
    for (auto& digit : _digits) {
        if (digit)
            digit->SetValue(static_cast<std::int32_t>(v) % 10, value);
        // Divided even when a digit is gone, so the remaining ones keep their places.
        v /= 10;
    }
}

void NumberAdjustor::OnDestroy() {
    for (auto& s : _subscriptions)
        s.Dispose();
}

void DigitAdjustor::Init(NumberAdjustor* parent, std::int32_t index) {
    _parent = parent;
    _index = index;
    platform::GameObject* own = GetGameObject();
    // A button or label that is already set is kept; only missing ones are looked up by name.
    if (!_btnUp)
        if (platform::GameObject* up = own->Find("BtnUp"))
            _btnUp = up->GetComponent<platform::ui::UiButton>();
    if (!_btnDown)
        if (platform::GameObject* down = own->Find("BtnDown"))
            _btnDown = down->GetComponent<platform::ui::UiButton>();
    if (!_digit)
        if (platform::GameObject* label = own->Find("Digit"))
            _digit = label->GetComponent<platform::ui::UiLabel>();
    // Bound again (the screen shown again), a digit keeps its one handler a button.
    if (_wired)
        return;
    _wired = true;
    platform::WeakRef<DigitAdjustor> self = this;
    if (_btnUp)
        _btnUp->OnClickList.Add([self] {
            if (self)
                self->DigitUp();
        });
    if (_btnDown)
        _btnDown->OnClickList.Add([self] {
            if (self)
                self->DigitDown();
        });
}

// Stepping the tens of 95 up gives 105, so the hundreds change as well.
void DigitAdjustor::DigitUp() {
    if (NumberAdjustor* p = _parent.Get(); p && p->Source)
        p->SetNumber(p->Source->Value() + PowerOfTen(_index));
}

void DigitAdjustor::DigitDown() {
    if (NumberAdjustor* p = _parent.Get(); p && p->Source)
        p->SetNumber(p->Source->Value() - PowerOfTen(_index));
}

void DigitAdjustor::SetValue(std::int32_t digit, std::int64_t totalValue) {
    NumberAdjustor* p = _parent.Get();
    if (!p)
        return;
    // The remainder of a negative number is negative and is shown as 0.
    digit = std::clamp(digit, 0, 9);
    if (_digit)
        _digit->SetText(std::to_string(digit));
    const std::int64_t step = static_cast<std::int32_t>(PowerOfTen(_index));
    // A step past the limit is blocked only where it would also borrow: at 105 with a minimum of
    // 100, the tens digit is 0 and 95 is too low, so down is off. At 120 with a minimum of 115,
    // the tens digit is 2, so down stays on and SetNumber stops at 115.
    const bool down = totalValue > p->MinValue && !(digit == 0 && totalValue - step < p->MinValue);
    // The mirror case: at 95 with a maximum of 99, the tens digit is 9 and 105 is too high, so up
    // is off.
    const bool up = totalValue < p->MaxValue && !(digit == 9 && totalValue + step > p->MaxValue);
    if (_btnDown)
        _btnDown->SetIsEnabled(down);
    if (_btnUp)
        _btnUp->SetIsEnabled(up);
}

// Holds only until the next SetValue, which works out both buttons afresh.
void DigitAdjustor::ReachedMinValue() {
    if (_btnDown)
        _btnDown->SetIsEnabled(false);
}

// Leaves the down button as it is, and lasts no longer than the next redraw.
void DigitAdjustor::ReachedMaxValue() {
    if (_btnUp)
        _btnUp->SetIsEnabled(false);
}

}  // namespace Orvex::UI
