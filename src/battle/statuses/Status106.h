// A stacking timed raise of the critical chance and critical damage (buffs 113 and 116), up to a
// stack limit the caller gives. Parameters: [chance per stack (float), damage per stack (float),
// duration (float), stack limit (int, at least 1)].
#pragma once

#include "battle/statuses/StackingStatus.h"

namespace Orvex::Data {

class Status106 final : public StackingStatus {
public:
    ORVEX_STATUS_CLASS(Status106)

    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;

private:
    void Raise(std::int32_t stacks) override;
    std::int32_t StackLimit() const override { return _maxOverlayCount; }

    float critAddRation = 0;
    float critDamageAddRation = 0;
    std::int32_t _maxOverlayCount = 1;
};

}  // namespace Orvex::Data
