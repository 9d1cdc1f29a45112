// What a passed group room books into the player's state: the raid counters, the chance or item
// spent and the assist counters, beside the solo raid's writes. The player store implements it.
#pragma once

#include <cstdint>

#include "data/modes/IRaidStateSink.h"

namespace Orvex::Data {

class IGroupRoomStateSink : public IRaidStateSink {
public:
    virtual std::uint32_t PlayerId() const = 0;
    virtual std::int32_t RaidChance() const = 0;
    virtual std::int32_t RaidAssistantChance() const = 0;
    virtual std::int32_t RaidCount() const = 0;
    virtual std::int32_t TotalRaidCount() const = 0;
    virtual void SetTotalRaidCount(std::int32_t value) = 0;
    virtual std::int32_t DailyRaidAssistTime() const = 0;
    virtual void SetDailyRaidAssistTime(std::int32_t value) = 0;
    virtual std::int64_t ItemCount(std::uint32_t id) const = 0;
};

}  // namespace Orvex::Data
