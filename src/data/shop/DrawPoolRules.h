// The draw rules the screens and the local server share: the prices, the main pool's ten-draw
// discount (the standard one and the Tovrik server's schedule), the friend draw's points, and the
// texts of ticket counts and countdowns. What the signed-in player is offered now is
// features/shop/draw/DrawPoolOffers.h.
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
