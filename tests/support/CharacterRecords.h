// Edits of a stored character record that tests make before handing it to the local server.
#pragma once

#include <algorithm>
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

// Keeps only the sample gear's first two pieces (11 worn in slot 1, 12 in the bag), for tests that
// count on a bag without the sample's further pieces.
inline void KeepFirstSamplePieces(Data::CharacterDataProto& record) {
    auto* equips = record.mutable_equips();
    equips->erase(
        std::remove_if(equips->begin(), equips->end(),
                       [](const auto& piece) { return piece.id() != 11 && piece.id() != 12; }),
        equips->end());
}

}  // namespace Orvex::TestSupport
