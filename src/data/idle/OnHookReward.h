// The rewards of idle play that one rule grants: gold, hero experience, supporter experience, and
// the equipment and items, which are absent when the rule grants none.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "DataStructs/UserData.pb.h"

namespace Orvex::Data {

struct OnHookReward {
    std::int64_t gold = 0;
    double exp = 0;
    std::optional<std::vector<EquipProto>> equips;  // absent: none
    std::optional<std::vector<ItemProto>> items;    // absent: none
    std::uint32_t supporterExp = 0;

    // The sum owns its lists: r1's entries, then r2's; a list absent in both stays absent. Gold and
    // experience add, supporter experience wraps at 32 bits. Neither operand changes.
    friend OnHookReward operator+(const OnHookReward& r1, const OnHookReward& r2);
};

}  // namespace Orvex::Data
