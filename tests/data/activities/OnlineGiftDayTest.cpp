/*
 * Runs a table of moments against one registration time to check that the gift day starts at 1 and
 * moves on at 05:00, not at midnight.
 */
#include "data/activities/OnlineGiftDay.h"

#include <gtest/gtest.h>

namespace Orvex::Config {
namespace {

using platform::DateTime;

TEST(OnlineGiftDayTest, TheDayTurnsAtFiveInTheMorning) {
    // The 05:00 two hours later does not end day 1.
    const DateTime registered(2026, 3, 9, 3, 0, 0);  // yesterday 03:00
    struct Case {
        DateTime now;
        std::int32_t day;
    } cases[] = {
        {DateTime(2026, 3, 9, 3, 30, 0), 1},  // before the registration day's 05:00
        {DateTime(2026, 3, 9, 5, 0, 0), 1},  {DateTime(2026, 3, 10, 4, 59, 0), 1},
        {DateTime(2026, 3, 10, 5, 0, 0), 2}, {DateTime(2026, 3, 16, 5, 0, 0), 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnlineGiftDay::GetOnlineRewardDay(registered, c.now), c.day) << c.now.ToString();
}

}  // namespace
}  // namespace Orvex::Config
