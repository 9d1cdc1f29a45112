// A store sink whose item totals go to the one item sink of the reward appliers, so every reply rule
// sets a total, and shows its gain, the same way.
#pragma once

#include <cstdint>

#include "state/updates/RewardAppliers.h"
#include "data/core/IItemCountSink.h"

namespace Orvex::Data {

template <class Sink>
class ItemTotalsOf : public Sink {
public:
    void SetItemCount(std::uint32_t id, std::int64_t total) final {
        Rewards::ItemTotals().SetItemCount(id, total);
    }
};

}  // namespace Orvex::Data
