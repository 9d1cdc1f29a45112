// Where a reply rule sets the player's item totals; every state sink of a reply rule that writes
// items extends it.
#pragma once

#include <cstdint>

#include "google/protobuf/repeated_ptr_field.h"

namespace Orvex::Data {

class ItemProto;

class IItemCountSink {
public:
    using Items = google::protobuf::RepeatedPtrField<ItemProto>;
    virtual ~IItemCountSink() = default;

    // The player's new total of an item (set, not added); a missing stack is made.
    virtual void SetItemCount(std::uint32_t id, std::int64_t total) = 0;
    // Every stack of a reply's item list (id, new total); one by one unless a sink sets the list as
    // one (its gains then shown together).
    virtual void SetItemCounts(const Items& items);
};

}  // namespace Orvex::Data
