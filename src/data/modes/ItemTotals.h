// Reply items that carry new totals: each total is set, and the gain shown is the new total minus the
// count held before.
#pragma once

#include <vector>

#include "DataStructs/UserData.pb.h"

namespace Orvex::Data {

// sink: ItemCount(id) and SetItemCount(id, total).
template <class Items, class Sink>
std::vector<ItemProto> SetTotalsShowingGains(const Items& totals, Sink& sink) {
    std::vector<ItemProto> gains;
    for (const ItemProto& item : totals) {
        ItemProto& gain = gains.emplace_back();
        gain.set_id(item.id());
        gain.set_count(item.count() - sink.ItemCount(item.id()));
        sink.SetItemCount(item.id(), item.count());
    }
    return gains;
}

}  // namespace Orvex::Data
