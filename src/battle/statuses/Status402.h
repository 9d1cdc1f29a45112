// The shield that blocks whole hits instead of an amount: it takes the first MaxCount + 1 hits in
// full, whatever their size, and lets everything through afterwards until its countdown ends.
// Parameters as Status400's, with [0] the hit count (a whole number, int or float, not below 0).
#pragma once

#include "battle/statuses/Status400.h"

namespace Orvex::Data {

class Status402 final : public Status400 {
public:
    ORVEX_STATUS_CLASS(Status402)
    void RegCallBack() override;

    std::int32_t MaxCount = 0;
    std::int32_t count = 0;  // hits blocked so far

private:
    void ReadAmount(const StatusParams& p) override;
    float OnHurt(float damage, Person* attacker);
};

}  // namespace Orvex::Data
