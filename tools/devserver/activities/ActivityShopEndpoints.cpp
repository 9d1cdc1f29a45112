// The activity shop of contract "ActivityRaid": a purchase pays the good's price, grants its items,
// counts into the player's shop record, and moves the record to the next turn once the player's turn
// is bought out and a higher turn is open. The shop rules are the client's, on the server's tables.
#include <cstdint>
#include <limits>

#include "Messages/ActivityRaidMsg.pb.h"
#include "data/activities/ActivityShopRecord.h"
#include "data/activities/ActivityShopTable.h"
#include "devserver/state/ActivityClock.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"

namespace devserver {
namespace {

using Orvex::Config::ActivityShopGood;
using Orvex::Config::ActivityShopTable;
using Orvex::Data::ActivityShopProto;
using Orvex::Data::ActivityShopRecord;
using Orvex::Data::CharacterDataProto;
using Orvex::Message::ActivityShopBuyMsg;

// The player's record of the shop, created at the shop's first turn with one entry per good.
ActivityShopProto& ShopRecord(CharacterDataProto& r, const ActivityShopTable& table,
                              std::uint32_t key) {
    for (ActivityShopProto& shop : *r.mutable_activityshops()) {
        if (shop.key() == key)
            return shop;
    }
    ActivityShopProto& shop = *r.add_activityshops();
    shop.set_key(key);
    shop.set_currentturn(1);
    const auto* row = table.GetBigActivityConfig(key);
    if (row != nullptr && !row->turns().empty()) {
        shop.set_currentturn(row->turns(0).turn());
        ActivityShopRecord record(shop);
        for (const ActivityShopGood& good : row->turns(0).goods())
            record.GetOrAddEntry(good.id());
    }
    return shop;
}

ActivityShopBuyMsg BuyItem(const DevRequest& request) {
    const auto key = static_cast<std::uint32_t>(request.Int("activityType"));
    const auto goodId = static_cast<std::uint32_t>(request.Int("goodId"));
    const auto count = request.Int("count");
    const auto table = ServerTable<ActivityShopTable>(request.Server());
    const auto now = ActivityClock::Now();
    const auto open = ActivityClock::ServerOpenTime();
    return Transact<ActivityShopBuyMsg>(
        request, [&](CharacterDataProto& r, ActivityShopBuyMsg& reply) {
            const auto* shop = table->GetBigActivityConfig(key);
            if (shop == nullptr || count < 1) {
                throw Refusal{"商店不存在"};
            }
            ActivityShopProto& stored = ShopRecord(r, *table, key);
            ActivityShopRecord record(stored);
            const auto* turn = [&]() -> const Orvex::Config::OneTurnActivityShop* {
                try {
                    return &table->GetTurnConfig(*shop, record.GetCurrentTurn());
                } catch (const std::runtime_error&) {
                    return nullptr;
                }
            }();
            const ActivityShopGood* good = turn ? table->GetGood(*turn, goodId) : nullptr;
            if (good == nullptr || !table->ActivityTime(*turn).IsTimeMatch(now, open) ||
                !table->GoodExchangeTime(*good).IsTimeMatch(now, open)) {
                throw Refusal{"商品不可兑换"};
            }
            auto& entry = record.GetOrAddEntry(goodId);
            // Counts that overflow the purchase counter or the price are refused like any other excess.
            if (count > std::numeric_limits<std::int32_t>::max() - entry.times() ||
                (good->limit() > 0 && entry.times() + count > good->limit())) {
                throw Refusal{"超过购买次数"};
            }
            std::int64_t price = 0;
            std::int64_t amount = 0;
            if (__builtin_mul_overflow(good->price(), count, &price) ||
                __builtin_mul_overflow(good->num(), count, &amount) ||
                Holding(r, good->coinid()) < price) {
                throw Refusal{"货币不足"};
            }
            AddHolding(r, good->coinid(), -price, reply.mutable_items());
            AddHolding(r, good->itemid(), amount, reply.mutable_items());
            entry.set_times(entry.times() + count);
            if (table->ShouldMoveNextTurn(*shop, record, now, open))
                record.MoveNextTurn(*table);
            *reply.mutable_shopdata() = stored;
        });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "ActivityRaid", "BuyItem", ActivityShopBuyMsg, BuyItem);

}  // namespace devserver
