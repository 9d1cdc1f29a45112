// NumberAdjustor: a number shown digit by digit (element i is the digit of 10^i), each digit with its
// own up and down buttons, kept within bounds; the caller owns the edited value.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace Orvex::UI {

class DigitAdjustor;

class NumberAdjustor : public Flint::FlintBehaviour {
public:
    NumberAdjustor() = default;
    // A copy finds its own digits (children "Digit0", "Digit1", ...) when it is bound: the
    // original's point into the original.
    NumberAdjustor(const NumberAdjustor& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(NumberAdjustor)

    void Init(std::shared_ptr<platform::rx::ReactiveProperty<std::int64_t>> source,
              std::int64_t minValue, std::int64_t maxValue);
    void UpdateMaxValue(std::int32_t maxValue);
    void SetNumber(std::int64_t targetNumber);
    void ProcessNumber(std::int64_t value);
    void OnDestroy() override;

    // Element i is the digit of 10^i.
    std::vector<platform::WeakRef<DigitAdjustor>> _digits;
    std::shared_ptr<platform::rx::ReactiveProperty<std::int64_t>> Source;
    std::int64_t MinValue = 0;
    std::int64_t MaxValue = 0;

private:
    std::int64_t AllNines() const;
    std::vector<platform::rx::Disposable> _subscriptions;
};

}  // namespace Orvex::UI
