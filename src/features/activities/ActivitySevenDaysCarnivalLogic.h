// ActivitySevenDaysCarnivalLogic: the seven-day carnival's completion test of one task, static so the
// player store's red points ask it with no page open.
#pragma once

#include <cstdint>

namespace Orvex::Activities {

class ActivitySevenDaysCarnivalLogic {
public:
    // Task `index` of day `key` (1 to 7): `current` the player's value, `total` the target, both 0
    // while the day is not open yet (day 7 is open from registration). A day or task the table
    // lacks is logged and not complete.
    static bool IsTaskComplete(std::int32_t key, std::int32_t index, std::int32_t& current,
                               std::int32_t& total);
    // Whole calendar days from the registration date to the server's today.
    static std::int32_t DaysSinceRegistration();
};

}  // namespace Orvex::Activities
