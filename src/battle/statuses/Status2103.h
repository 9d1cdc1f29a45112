// Blurs the actor's aim: its hit rate is lowered by the amount as given (a negative one raises it).
// Its effect shows above the head with the floating sprite. Parameters: [reduction (float),
// duration (float)].
#pragma once

#include "battle/statuses/StatusDuration.h"

namespace Orvex::Data {

class Status2103 final : public StatusDuration {
public:
    ORVEX_STATUS_CLASS(Status2103)
    void Init(StatusRow cfg, Person* owner, const std::vector<std::any>& param) override;
    void Add() override;
    void Remove() override;

private:
    float reduceHitRatio = 0;
};

}  // namespace Orvex::Data
