/*
 * Works out draw prices, discount periods and the texts for tickets and countdowns, purely from
 * the arguments. TenDrawCost joins the pieces: HaveDiscount decides whether the reduced price
 * applies, and GetCostByTime then gives it for the number of ten-draws already made.
 */
#include "data/shop/DrawPoolRules.h"

#include <algorithm>
#include <iterator>

#include "platform/base/StringFormat.h"

namespace Orvex::Draw::DrawPoolRules {
namespace {

// Indexed by ten-draws already made; its five entries match the counts 0 to 4 that HaveDiscount
// accepts, so the two change together.
constexpr std::int32_t kTovrikPrices[] = {700, 840, 840, 1120, 1120};

}  // namespace

bool IsFriendPool(std::uint32_t poolId) {
    return poolId == 2 || poolId == 3;
}

bool HaveDiscount(bool isTap, std::int32_t drawCount, platform::DateTime drawUnlockTime,
                  platform::DateTime now) {
    if (drawCount > (isTap ? 4 : 0))
        return false;
    // Strictly less, so the discount is gone at the very moment DiscountEnd returns; the day
    // counts in both must agree.
    return (now - drawUnlockTime) < platform::TimeSpan::FromDays(isTap ? 2 : 1);
}

std::int32_t GetCostByTime(std::int32_t current, bool isTap) {
    if (!isTap)
        return current == 0 ? 700 : TenPrice;
    if (current < 0 || current >= static_cast<std::int32_t>(std::size(kTovrikPrices)))
        return TenPrice;
    return kTovrikPrices[current];
}

platform::DateTime DiscountEnd(bool isTap, platform::DateTime drawUnlockTime) {
    return drawUnlockTime.AddDays(isTap ? 2 : 1);
}

std::int32_t TenDrawCost(std::int32_t poolTenDraws, bool isTap, platform::DateTime drawUnlockTime,
                         platform::DateTime now) {
    return HaveDiscount(isTap, poolTenDraws, drawUnlockTime, now)
               ? GetCostByTime(poolTenDraws, isTap)
               : TenPrice;
}

std::int32_t FriendDraws(std::int64_t points) {
    // Clamped before narrowing, so a huge balance cannot overflow: 29 points give 1, 95 give 3 and
    // 300 or more give 10.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(points / FriendDrawPoints, 1, MaxFriendDraws));
}

std::string TicketText(std::int64_t count) {
    return count < 100 ? std::to_string(count) : "99+";
}

std::string DaysText(platform::TimeSpan left) {
    if (left.TotalSeconds() < 0)
        return "00:00:00";
    // Days are not padded and stay even at zero: 1 day, 2 hours, 3 minutes and 4 seconds read
    // "1:02:03:04".
    return platform::Format("{0:D1}:{1:D2}:{2:D2}:{3:D2}", left.Days(), left.Hours(),
                            left.Minutes(), left.Seconds());
}

}  // namespace Orvex::Draw::DrawPoolRules
