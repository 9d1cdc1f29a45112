/*
 * Hands over a reply's stacks in list order, so a repeated id ends on its last total.
 */
#include "data/core/IItemCountSink.h"

#include "DataStructs/UserData.pb.h"

namespace Orvex::Data {

void IItemCountSink::SetItemCounts(const Items& items) {
    for (const ItemProto& item : items)
        SetItemCount(item.id(), item.count());
}

}  // namespace Orvex::Data
