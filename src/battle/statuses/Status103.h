// A stacking timed raise of the skill attack ratio (buff 112), at most five stacks; its effect
// under the model's root bone. Parameters: [amount per stack (float), duration (float)].
#pragma once

#include "battle/statuses/StackingStatus.h"

namespace Orvex::Data {

class Status103 final : public StackingStatus {
public:
    ORVEX_STATUS_CLASS(Status103)
    static constexpr std::int32_t MAX_COUNT = 5;

    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;

private:
    void Raise(std::int32_t stacks) override;
    std::int32_t StackLimit() const override { return MAX_COUNT; }

    float subSPAddRation = 0;
};

}  // namespace Orvex::Data
