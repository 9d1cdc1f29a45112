// Raises the global attack ratio by [0] scaled by the ratio at the start (amount × (1 + ratio)),
// and takes that same amount back at the end. The look plays at a hero's weapon bone.
// Parameters: [amount (float), duration (float, s)].
#pragma once

#include "battle/statuses/StatusDuration.h"

namespace Orvex::Data {

class Status602 final : public StatusDuration {
public:
    ORVEX_STATUS_CLASS(Status602)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;

    float actualAdd() const { return _actualAdd; }

private:
    float _addRation = 0;
    float _actualAdd = 0;
};

}  // namespace Orvex::Data
