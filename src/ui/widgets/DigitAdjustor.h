// DigitAdjustor: one digit of a NumberAdjustor with its own up and down buttons.
#pragma once

#include <cstdint>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace platform::ui {
class UiButton;
class UiLabel;
}  // namespace platform::ui

namespace Orvex::UI {

class NumberAdjustor;

class DigitAdjustor : public Flint::FlintBehaviour {
public:
    DigitAdjustor() = default;
    // A copy finds its own parts (children "BtnUp", "BtnDown", "Digit") when it is bound: the
    // original's point into the original.
    DigitAdjustor(const DigitAdjustor& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(DigitAdjustor)

    void Init(NumberAdjustor* parent, std::int32_t index);
    void DigitUp();
    void DigitDown();
    void SetValue(std::int32_t digit, std::int64_t totalValue);
    void ReachedMinValue();
    void ReachedMaxValue();

    platform::WeakRef<platform::ui::UiButton> _btnUp;
    platform::WeakRef<platform::ui::UiButton> _btnDown;
    platform::WeakRef<platform::ui::UiLabel> _digit;

private:
    platform::WeakRef<NumberAdjustor> _parent;
    std::int32_t _index = 0;
    bool _wired = false;
};

}  // namespace Orvex::UI
