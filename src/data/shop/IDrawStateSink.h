// What the draw reply rules write beyond the shop's state: the draw counters, the running draw
// activity's two fields, a pool's draw record and an activity challenge's two success counters.
// The player store implements it.
#pragma once

#include <cstdint>

#include "data/shop/IShopStateSink.h"

namespace Orvex::Data {

enum class DrawCounter {
    TotalDrawCount,
    TotalTenConsecutivelyDrawCount,
    DailyFreeDrawCount,
    DrawCountBeforeLegendInActivity,
    HaveDrawTargetLegendInActivity,  // 1 or 0
};

class IDrawStateSink : public IShopStateSink {
public:
    virtual void SetDrawCounter(DrawCounter counter, std::int64_t value) = 0;
    // One more single draw (ten false) or ten-draw (ten true) in the pool's draw record, a new
    // record of the pool made at 0 first.
    virtual void CountPoolDraw(std::uint32_t poolId, bool ten) = 0;
    // The new success and free-success counts of activity challenge `index`.
    virtual void SetChallengeCounts(std::uint32_t index, std::int64_t successCount,
                                    std::int64_t freeSuccessCount) = 0;
};

}  // namespace Orvex::Data
