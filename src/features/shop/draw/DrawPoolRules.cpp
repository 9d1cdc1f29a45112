/*
 * Decides which draw pools are open, how many red points a pool earns, what the main pool's
 * ten-draw costs and how counts and countdowns read. The functions keep no state of their own:
 * they work from their arguments, the player's data, the client clock and the login parameters.
 * For a ten-draw price, TenDrawCost first asks HaveDiscount about count and time, then
 * GetCostByTime for the amount, and falls back to TenPrice.
 */
#include "features/shop/draw/DrawPoolRules.h"

#include <algorithm>

#include "DataStructs/UserData.pb.h"
#include "app/AppManager.h"
#include "data/core/ConfigsExtensions.h"
#include "data/shop/DrawPoolTimeLimitTable.h"
#include "framework/ClientTime.h"
#include "platform/base/StringFormat.h"
#include "state/model/UserData.h"

namespace Orvex::Draw::DrawPoolRules {
namespace {

using Config::ConfigsExtensions;
using Data::UserData;

// Indexed by the ten-draws already made: after two, the third costs 840. HaveDiscount's limit of 4
// for isTap is the last index here, so the two must change together.
constexpr std::int32_t kTovrikPrices[] = {700, 840, 840, 1120, 1120};

std::int64_t Items(std::uint32_t a, std::uint32_t b) {
    const UserData& user = UserData::Instance();
    return user.GetItemCount(a) + user.GetItemCount(b);
}

}  // namespace

bool IsFriendPool(std::uint32_t poolId) {
    return poolId == 2 || poolId == 3;
}

// Pool 4 closes at whichever comes first, its first ten-draw or the end of the day, and that last
// instant still counts as open. Without the limit table only pools below 4 are offered.
bool PoolEnabled(std::uint32_t poolId) {
    const platform::DateTime now = Flint::ClientTime::Now();
    if (poolId == FirstSpecialPool) {
        UserData& user = UserData::Instance();
        return user.DrawUnlockTime().AddDays(1) >= now &&
               user.GetDrawCountSafely(FirstSpecialPool)->totaltenconsecutivelydrawcount() == 0;
    }
    const auto limits = Config::DrawPoolTimeLimitTable::Instance();
    if (!limits)
        return poolId < FirstSpecialPool;
    return limits->IsTimeMatch(poolId, now, Flint::ClientTime::ServerOpenTime);
}

std::int64_t CalculateRedPointCount(std::uint32_t poolId) {
    switch (poolId) {
        case 1:
            return Items(ConfigsExtensions::DRAW_TICKET_ID, ConfigsExtensions::TEN_DRAW_TICKET_ID);
        case 2:
        case 3: {
            const UserData& user = UserData::Instance();
            // A free draw weighs three points, a full 30 coins one: 2 free draws and 95 coins give
            // 6 + 3 = 9.
            return std::int64_t{user.DailyFreeFriendDrawCount()->Value()} * 3 +
                   user.GetItemCount(ConfigsExtensions::FRIEND_COIN_ID) / FriendDrawPoints;
        }
        case 9:
        case 10:
            return Items(ConfigsExtensions::CHINESE_VALENTINE_DRAW_TICKET_ID,
                         ConfigsExtensions::CHINESE_VALENTINE_TEN_DRAW_TICKET_ID);
        case 11:
        case 12:
            return Items(ConfigsExtensions::HALLOWEEN_DRAW_TICKET_ID,
                         ConfigsExtensions::HALLOWEEN_TEN_DRAW_TICKET_ID);
        default:
            return 0;
    }
}

bool IsTovrik() {
    const auto& params = App::AppManager::LoginMsgExtraParams;
    const auto it = params.find("ServerName");
    return it != params.end() && it->second == "Tovrik";
}

bool HaveDiscount(bool isTap, std::int32_t drawCount, platform::DateTime drawUnlockTime,
                  platform::DateTime now) {
    if (drawCount > (isTap ? 4 : 0))
        return false;
    // The end is exclusive: exactly one day (two for isTap) after the unlock the discount is gone.
    // DiscountEnd must use the same day counts, or a countdown would disagree with the price.
    return (now - drawUnlockTime) < platform::TimeSpan::FromDays(isTap ? 2 : 1);
}

// Looks at the count alone; the time limit is HaveDiscount's part. Counts outside the schedule get
// the full price.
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
    // Clamped before narrowing, so a huge balance cannot overflow. 29 points give 1, 95 give 3,
    // 400 give 10.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(points / FriendDrawPoints, 1, MaxFriendDraws));
}

std::string TicketText(std::int64_t count) {
    return count < 100 ? std::to_string(count) : "99+";
}

std::string DaysText(platform::TimeSpan left) {
    if (left.TotalSeconds() < 0)
        return "00:00:00";
    return platform::Format("{0:D1}:{1:D2}:{2:D2}:{3:D2}", left.Days(), left.Hours(),
                            left.Minutes(), left.Seconds());
}

}  // namespace Orvex::Draw::DrawPoolRules
