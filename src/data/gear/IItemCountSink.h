// Where a reply rule sets the player's item totals; the state sinks of the gear replies extend it.
#pragma once

#include <cstdint>

namespace Orvex::Data {

class IItemCountSink {
public:
    virtual ~IItemCountSink() = default;
    // The player's new total of an item (set, not added).
    virtual void SetItemCount(std::uint32_t id, std::int64_t count) = 0;

    // Every stack of a reply's item list (id, new total).
    template <class Items>
    void SetItemCounts(const Items& items) {
        for (const auto& item : items)
            SetItemCount(item.id(), item.count());
    }
};

}  // namespace Orvex::Data
