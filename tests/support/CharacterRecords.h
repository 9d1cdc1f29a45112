// Edits of a stored character record that tests make before handing it to the local server.
#pragma once

#include <cstdint>

#include "DataStructs/UserData.pb.h"

namespace Orvex::TestSupport {

// Sets the record's count of item `id`, adding the item when the record has none.
inline void HoldItem(Data::CharacterDataProto& record, std::uint32_t id, std::int64_t count) {
    for (auto& item : *record.mutable_items()) {
        if (item.id() == id) {
            item.set_count(count);
            return;
        }
    }
    auto* item = record.add_items();
    item->set_id(id);
    item->set_count(count);
}

}  // namespace Orvex::TestSupport
