// The item counts a treasure-map reward claim reads and sets. The player store implements it.
#pragma once

#include <cstdint>

namespace Orvex::Data {

class IWeekTaskStateSink {
public:
    virtual ~IWeekTaskStateSink() = default;
    virtual std::int64_t ItemCount(std::uint32_t id) const = 0;
    // The item's new total (replaces, never adds).
    virtual void SetItemCount(std::uint32_t id, std::int64_t total) = 0;
};

}  // namespace Orvex::Data
