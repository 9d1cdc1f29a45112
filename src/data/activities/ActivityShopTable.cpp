/*
 * Answers which shop turns are open, bought out or due to change, from parts that Prepare reads
 * once out of the config rows. Those parts are keyed by the address of the row, so the queries
 * must be given rows of this table's own contents and not copies. The player's side comes in
 * through IActivityShopData, and the current time and server open time are passed in with each
 * call.
 */
#include "data/activities/ActivityShopTable.h"

#include "data/activities/IActivityShopData.h"
#include "data/modes/PreparedPart.h"

namespace Orvex::Config {

void ActivityShopTable::Prepare() {
    // The old keys are addresses of rows from an earlier load, so they are dropped before the rows
    // are walked again.
    _shops.clear();
    _turns.clear();
    _goods.clear();
    for (const auto& e : Contents()) {
        ShopPart& shop = _shops[&e.value()];
        shop.Activity = static_cast<ActivityType>(e.key());
        for (const OneTurnActivityShop& turn : e.value().turns()) {
            TurnPart& part = _turns[&turn];
            part.Window = ActivityTimeHelper::Read(turn.starttime(), turn.endtime());
            for (const ActivityShopGood& good : turn.goods()) {
                _goods[&good] = ActivityTimeHelper::Read(good.starttime(), good.endtime());
                // Assignment lets a later good with the same id replace the earlier one for
                // GetGood, while the window above is kept for both, as it goes by row and not by
                // id.
                part.Goods[good.id()] = &good;
            }
            shop.Turns[turn.turn()] = &turn;
        }
    }
}

const OneActivityShop* ActivityShopTable::GetBigActivityConfig(std::uint32_t key) const {
    const auto* entry = Contents().Find(key);
    return entry ? &entry->value() : nullptr;
}
const OneActivityShop* ActivityShopTable::GetBigActivityConfig(ActivityType type) const {
    return GetBigActivityConfig(static_cast<std::uint32_t>(type));
}

ActivityType ActivityShopTable::Activity(const OneActivityShop& shop) const {
    return PreparedPart(_shops, shop, "activity shop row").Activity;
}

const OneTurnActivityShop& ActivityShopTable::GetTurnConfig(const OneActivityShop& shop,
                                                            std::int32_t turn) const {
    const auto& turns = PreparedPart(_shops, shop, "activity shop row").Turns;
    const auto it = turns.find(turn);
    // A turn number that is not configured ends in an exception, so callers can use the returned
    // reference without a check.
    if (it == turns.end())
        ThrowMissingTurn(turn);
    return *it->second;
}

std::int32_t ActivityShopTable::GetMaxTurn(const OneActivityShop& shop, platform::DateTime now,
                                           platform::DateTime serverOpenTime) const {
    return OpenTurn(shop, now, serverOpenTime,
                    [](std::int32_t a, std::int32_t b) { return a > b; });
}

std::int32_t ActivityShopTable::GetMinTurn(const OneActivityShop& shop, platform::DateTime now,
                                           platform::DateTime serverOpenTime) const {
    return OpenTurn(shop, now, serverOpenTime,
                    [](std::int32_t a, std::int32_t b) { return a < b; });
}

template <class Better>
std::int32_t ActivityShopTable::OpenTurn(const OneActivityShop& shop, platform::DateTime now,
                                         platform::DateTime serverOpenTime, Better better) const {
    // The flag, not the -1, tells whether a turn has been found, so the first open turn is taken
    // whatever its number. With turns 2, 3 and 5 open, GetMaxTurn gives 5 and GetMinTurn gives 2.
    std::int32_t best = -1;
    bool any = false;
    for (const OneTurnActivityShop& turn : shop.turns()) {
        if (ActivityTime(turn).IsTimeMatch(now, serverOpenTime) &&
            (!any || better(turn.turn(), best))) {
            best = turn.turn();
            any = true;
        }
    }
    return best;
}

bool ActivityShopTable::ShouldMoveNextTurn(const OneActivityShop& shop,
                                           Data::IActivityShopData& data, platform::DateTime now,
                                           platform::DateTime serverOpenTime) const {
    // The player's current turn must be configured, or GetTurnConfig throws. This check also
    // creates entries in the player's data, even when the answer is false.
    if (!IsAllBought(GetTurnConfig(shop, data.GetCurrentTurn()), data))
        return false;
    // With the player on turn 2 and turn 4 the highest open one, this is true. When no turn is
    // open the maximum is -1, so a player on turn 0 or above stays.
    return data.GetCurrentTurn() < GetMaxTurn(shop, now, serverOpenTime);
}

const ActivityTimeHelper& ActivityShopTable::ActivityTime(const OneTurnActivityShop& turn) const {
    return PreparedPart(_turns, turn, "activity shop turn").Window;
}

bool ActivityShopTable::IsAllBought(const OneTurnActivityShop& turn,
                                    Data::IActivityShopData& data) {
    if (data.GetCurrentTurn() < turn.turn())
        return false;
    if (data.GetCurrentTurn() > turn.turn())
        return true;
    for (const ActivityShopGood& good : turn.goods()) {
        // A good with limit 0 never holds the turn back, since 0 bought is not below 0. The first
        // good short of its limit ends the walk, so the goods after it get no entry from this
        // call. A turn without goods counts as bought out.
        if (data.GetEntry(good.id()).GetTimes() < good.limit())
            return false;
    }
    return true;
}

const ActivityShopGood* ActivityShopTable::GetGood(const OneTurnActivityShop& turn,
                                                   std::uint32_t id) const {
    const auto& goods = PreparedPart(_turns, turn, "activity shop turn").Goods;
    const auto it = goods.find(id);
    return it == goods.end() ? nullptr : it->second;
}

const ActivityTimeHelper& ActivityShopTable::GoodExchangeTime(const ActivityShopGood& good) const {
    return PreparedPart(_goods, good, "activity shop good");
}

}  // namespace Orvex::Config
