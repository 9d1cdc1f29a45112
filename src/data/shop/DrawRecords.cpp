/*
 * Treats repeated fields as small keyed lists, searched from the front. A read leaves the record
 * alone, while a write changes the first match or appends an entry.
 */
#include "data/shop/DrawRecords.h"

#include "DataStructs/UserData.pb.h"

namespace Orvex::Data {

namespace {

// Takes the first match, as TryGetSecurityProgress does, so reads and writes meet on the same
// entry.
DrawCountProto::SecurityEntry* Find(DrawCountProto& record, std::uint32_t id) {
    for (auto& entry : *record.mutable_security()) {
        if (entry.key() == id)
            return &entry;
    }
    return nullptr;
}

}  // namespace

std::int32_t DrawRecords::TryGetSecurityProgress(const DrawCountProto& record, std::uint32_t id) {
    for (const auto& entry : record.security()) {
        if (entry.key() == id)
            return entry.value();
    }
    return 0;
}

void DrawRecords::SetSecurityProgress(DrawCountProto& record, std::uint32_t id,
                                      std::int32_t progress) {
    auto* entry = Find(record, id);
    if (entry == nullptr) {
        entry = record.add_security();
        entry->set_key(id);
    }
    entry->set_value(progress);
}

void DrawRecords::IncreaseProgress(DrawCountProto& record, std::uint32_t id) {
    // A stored 4 becomes 5; without an entry the read gives 0 and the write adds one at 1.
    SetSecurityProgress(record, id, TryGetSecurityProgress(record, id) + 1);
}

void DrawRecords::AddFluctUse(google::protobuf::RepeatedPtrField<FluctProto>& records,
                              std::uint32_t rewardId) {
    for (auto& record : records) {
        if (record.id() == rewardId) {
            record.set_todaycount(record.todaycount() + 1);
            // Only a reward without a record may reach the append below.
            return;
        }
    }
    auto* added = records.Add();
    added->set_id(rewardId);
    added->set_todaycount(1);
}

}  // namespace Orvex::Data
