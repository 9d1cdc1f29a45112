// What the resource-raid replies read and write of the player's state: attempts, purchases and item
// totals. The player store implements it.
#pragma once

#include <cstdint>

#include "data/core/IItemCountSink.h"

namespace Orvex::Data {

class IResourceRaidStateSink : public IItemCountSink {
public:
    virtual ~IResourceRaidStateSink() = default;

    virtual void SetResourceRaidChance(std::int32_t value) = 0;
    virtual void SetResourceRaidBuyDaily(std::int32_t value) = 0;
    virtual std::int64_t ItemCount(std::uint32_t id) const = 0;
};

}  // namespace Orvex::Data
