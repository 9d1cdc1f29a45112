// The item counts a treasure-map reward claim reads and sets. The player store implements it.
#pragma once

#include <cstdint>

#include "data/core/IItemCountSink.h"

namespace Orvex::Data {

class IWeekTaskStateSink : public IItemCountSink {
public:
    virtual ~IWeekTaskStateSink() = default;
    virtual std::int64_t ItemCount(std::uint32_t id) const = 0;
};

}  // namespace Orvex::Data
