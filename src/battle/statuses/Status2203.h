// Both defence values (buffs 137 and 138) lowered by an amount per stack, up to five stacks: a
// newcomer that replaces the running one carries its stacks plus one, at the newest amount, with a
// fresh duration. A debuff: the icon shows in the debuff row with the time mask and stack number.
// Parameters: [amount per stack (float), duration (float)].
#pragma once

#include "battle/statuses/StackingStatus.h"

namespace Orvex::Data {

class Status2203 final : public StackingStatus {
public:
    ORVEX_STATUS_CLASS(Status2203)
    static constexpr std::int32_t MAX_COUNT = 5;

    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    bool isBuff() const override { return false; }
    void Add() override;

private:
    void Raise(std::int32_t stacks) override;
    std::int32_t StackLimit() const override { return MAX_COUNT; }

    float _reduceRadio = 0;
};

}  // namespace Orvex::Data
