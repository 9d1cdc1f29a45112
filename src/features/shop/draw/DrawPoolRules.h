// The draw screens' shared rules: which pools are offered now, the red-point count of a pool, the
// main pool's ten-draw discount (the standard one and the Tovrik server's schedule), and the texts
// of ticket counts and countdowns.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace Orvex::Draw::DrawPoolRules {

inline constexpr std::uint32_t MainPool = 1;
inline constexpr std::uint32_t FirstSpecialPool = 4;
inline constexpr std::int32_t SinglePrice = 150;
inline constexpr std::int32_t MonthCardSinglePrice = 75;
inline constexpr std::int32_t TenPrice = 1400;
inline constexpr std::int32_t FriendDrawPoints = 30;
inline constexpr std::int32_t FriendRewardPerDraw = 50;
inline constexpr std::int32_t MaxFriendDraws = 10;

bool IsFriendPool(std::uint32_t poolId);
// Pool 4 for one day from the draw unlock until its first ten-draw; any other inside its time-limit
// window (pools below 4 without a row are always offered).
bool PoolEnabled(std::uint32_t poolId);
std::int64_t CalculateRedPointCount(std::uint32_t poolId);

// The login's "ServerName" is "Tovrik".
bool IsTovrik();
bool HaveDiscount(bool isTap, std::int32_t drawCount, platform::DateTime drawUnlockTime,
                  platform::DateTime now);
std::int32_t GetCostByTime(std::int32_t current, bool isTap);
// The end of the ten-draw discount: the unlock plus two days (Tovrik) or one.
platform::DateTime DiscountEnd(bool isTap, platform::DateTime drawUnlockTime);
// The price the main pool's next ten-draw for diamonds takes.
std::int32_t TenDrawCost(std::int32_t poolTenDraws, bool isTap, platform::DateTime drawUnlockTime,
                         platform::DateTime now);

// How many summons one friend draw announces for `points`: points / 30, clamped to 1..10.
std::int32_t FriendDraws(std::int64_t points);

// A held count as shown on a ticket: below 100 the number, else "99+".
std::string TicketText(std::int64_t count);
// "D:HH:MM:SS", below zero "00:00:00".
std::string DaysText(platform::TimeSpan left);

}  // namespace Orvex::Draw::DrawPoolRules
