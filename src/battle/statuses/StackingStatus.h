// The base of the timed statuses that stack: a newcomer of the same class that replaces the running
// one takes over its stacks (up to a limit) in ReplacedByMe, and the old one takes its whole
// contribution back as it ends. The icon shows the live stack number.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/statuses/StatusDuration.h"

namespace Orvex::Data {

class StackingStatus : public StatusDuration {
public:
    // The icon in the buff or debuff row by isBuff, with the time mask and the stack number.
    void ShowStatus() override;
    // Sets the actor; from a replaced status of the same class takes over the smaller of its count
    // and StackLimit() − 1 stacks, at this instance's amounts.
    void ReplacedByMe(StatusBase* other, Person* owner) override;
    // Ends the status effect and takes back every stack.
    void Remove() override;

    // The stacks this instance holds: 1 from its Add, plus what it took over.
    const std::shared_ptr<platform::rx::ReactiveProperty<std::int32_t>> count;

protected:
    StackingStatus();
    // Adds `stacks` stacks' worth of this instance's amounts (a negative number takes back).
    virtual void Raise(std::int32_t stacks) = 0;
    // The most stacks an instance holds.
    virtual std::int32_t StackLimit() const = 0;
    // The stacks taken over from `old` (same class): the smaller of its count and StackLimit() − 1.
    virtual std::int32_t TakenOver(const StackingStatus& old) const;
    // One more stack: the newcomer's own, in Add.
    void AddOwnStack();
};

}  // namespace Orvex::Data
