/*
 * Answers from the signed-in player's data, the clock and the time-limit table which pools are
 * open and how many draws a page's red point counts. Nothing is cached: each call reads the
 * current state again.
 */
#include "features/shop/draw/DrawPoolOffers.h"

#include "app/AppManager.h"
#include "data/core/ConfigsExtensions.h"
#include "data/shop/DrawPoolRules.h"
#include "data/shop/DrawPoolTimeLimitTable.h"
#include "DataStructs/UserData.pb.h"
#include "framework/ClientTime.h"
#include "state/model/UserData.h"

namespace Orvex::Draw::DrawPoolRules {
namespace {

using Config::ConfigsExtensions;
using Data::UserData;

std::int64_t Items(std::uint32_t a, std::uint32_t b) {
    const UserData& user = UserData::Instance();
    return user.GetItemCount(a) + user.GetItemCount(b);
}

}  // namespace

bool PoolEnabled(std::uint32_t poolId) {
    const platform::DateTime now = Flint::ClientTime::Now();
    if (poolId == FirstSpecialPool) {
        UserData& user = UserData::Instance();
        // The end is inclusive: an unlock at 10:00 still counts at exactly 10:00 the next day. One
        // ten-draw closes the pool earlier, while single draws do not.
        return user.DrawUnlockTime().AddDays(1) >= now &&
               user.GetDrawCountSafely(FirstSpecialPool)->totaltenconsecutivelydrawcount() == 0;
    }
    const auto limits = Config::DrawPoolTimeLimitTable::Instance();
    // Without the table no window can be checked, so just the pools numbered below the first
    // special one stay open.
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
            // Each free draw counts as three; coins add whole draws only, as the division drops
            // the rest. Two free draws and too few coins for one draw give 2 * 3 + 0 = 6.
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

}  // namespace Orvex::Draw::DrawPoolRules
