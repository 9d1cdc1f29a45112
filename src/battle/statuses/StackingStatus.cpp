/*
 * Carries a stack count from one instance to its successor and pairs each change of it with a
 * Raise, so that Remove can take the whole contribution back in one call.
 */
#include "battle/statuses/StackingStatus.h"

#include <algorithm>
#include <typeinfo>

namespace Orvex::Data {

StackingStatus::StackingStatus()
    : count(std::make_shared<platform::rx::ReactiveProperty<std::int32_t>>(0)) {}

void StackingStatus::ShowStatus() {
    PublishIcon(isBuff(), restTimePer, count);
}

void StackingStatus::AddOwnStack() {
    count->SetValue(count->Value() + 1);
    Raise(1);
}

void StackingStatus::ReplacedByMe(StatusBase* other, Person* owner) {
    StatusDuration::ReplacedByMe(other, owner);
    // Comparing the dynamic classes is what makes the static_cast below valid.
    if (other == nullptr || typeid(*other) != typeid(*this))
        return;
    const auto& old = static_cast<const StackingStatus&>(*other);
    const std::int32_t taken = TakenOver(old);
    count->SetValue(count->Value() + taken);
    Raise(taken);
}

// Leaves room for the newcomer's own stack: with a limit of 5, an old count of 5 gives 4, and
// AddOwnStack brings the total to 5.
std::int32_t StackingStatus::TakenOver(const StackingStatus& old) const {
    return std::min(old.count->Value(), StackLimit() - 1);
}

void StackingStatus::Remove() {
    StatusDuration::Remove();
    Raise(-count->Value());
}

}  // namespace Orvex::Data
