// The online-time gift's shared state below the battle HUD and the gift menu: the day of the gift
// cycle a player is on, and whether a gift can be claimed now.
#pragma once

#include <cstdint>

#include "platform/base/DateTime.h"

namespace Orvex::Config::OnlineGiftDay {

// Whole days from 05:00 of the registration date to `now`, plus 1; the registration day itself
// (before or after its 05:00) is day 1. Both times are device-local calendar values.
std::int32_t GetOnlineRewardDay(platform::DateTime registerTime, platform::DateTime now);

// The gift menu shows its claim button, and the HUD its claimable gift, while this is true.
bool CanGetReward();
void SetCanGetReward(bool canGet);

}  // namespace Orvex::Config::OnlineGiftDay
