// The player's records these rules keep: pity progress of a pool's draw record, advertisement
// reward claims of today.
#pragma once

#include <cstdint>

#include <google/protobuf/repeated_ptr_field.h>

namespace Orvex::Data {

class DrawCountProto;
class FluctProto;

struct DrawRecords {
    // The stored progress of pity rule id, 0 without an entry.
    static std::int32_t TryGetSecurityProgress(const DrawCountProto& record, std::uint32_t id);
    // Adds or replaces the entry (0 resets the rule).
    static void SetSecurityProgress(DrawCountProto& record, std::uint32_t id,
                                    std::int32_t progress);
    // + 1, or 1 without an entry.
    static void IncreaseProgress(DrawCountProto& record, std::uint32_t id);

    // TodayCount + 1 of the reward's record, or a new record at 1.
    static void AddFluctUse(google::protobuf::RepeatedPtrField<FluctProto>& records,
                            std::uint32_t rewardId);
};

}  // namespace Orvex::Data
