// One daily task: its type number, progress and whether its reward was taken.
#pragma once

#include <cstdint>
#include <memory>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class TaskData final {
public:
// Value and Reward are reactive, so progress and the taken flag can be watched; ID is a plain
// number.
#define ORVEX_TASK_DATA_MEMBERS(X) \
    X(V, std::uint32_t, ID, 0)     \
    X(R, std::int32_t, Value, 0)   \
    X(R, bool, Reward, false)

    TaskData();
    ORVEX_RECORD_MEMBERS(ORVEX_TASK_DATA_MEMBERS)
    enum class Type : std::uint32_t {
        // The numbers are explicit and run from 1 to 16, so reordering the names changes no value.
        // A new record's ID of 0 matches none of them.
        DaySign = 1,
        FriendGift = 2,
        Expedition = 3,
        Dungeon = 4,
        EquipRefine = 5,
        EquipMelting = 6,
        MonsterFestival = 7,
        Dai = 8,
        Duel = 9,
        SearchHp = 10,
        BlessChest = 11,
        BuyInShop = 12,
        FastFight = 13,
        DrawCount = 14,
        Assit = 15,
        Melting = 16
    };
};

}  // namespace Orvex::Data
