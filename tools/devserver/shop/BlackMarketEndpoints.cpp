// The game server's lack purchases: the client asks for the lacking amount of one or several items;
// the price table prices it in diamonds exactly as the client did (gold in minutes of the player's
// base idle gold income, under the gold-per-minute id), the diamonds are taken and the items added
// in one transaction, and the reply lists the new totals. A refusal (an item without a price, too
// few diamonds) stores nothing and answers Success false with the reason.
// Local rules where the game server's are not given: gold gives exactly the lack; any other item
// gives the units the diamonds buy (at least the lack).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/shop/PriceTable.h"
#include "data/idle/ResEarly30Table.h"
#include "data/idle/ResPerFloorConfigTable.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/Refusal.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/state/DevTables.h"

namespace devserver {
namespace {

using Orvex::Config::ConfigsExtensions;
using Orvex::Data::CharacterDataProto;
using Orvex::Message::BuyItemMsg;

// Gold per idle minute of the record's rank and floor (the client's own rule).
float BaseGoldReward(const DevServer& server, const CharacterDataProto& record) {
    if (record.level() <= 1)
        return static_cast<float>(ServerTable<Orvex::Config::ResEarly30Table>(server)
                                      ->GetRewardByFloor(record.floor())
                                      .gold());
    return static_cast<float>(ServerTable<Orvex::Config::ResPerFloorConfigTable>(server)
                                  ->GetRewardConfigByLevelAndFloor(record.level(), record.floor())
                                  .gold());
}

// Takes the diamonds for `lack` of `item` and adds what they buy; throws Refusal.
void BuyLack(const DevServer& server, CharacterDataProto& record, std::uint32_t item,
             std::int64_t lack, std::int64_t& diamondsLeft, ChangedItems& changed) {
    if (lack <= 0)
        throw Refusal{"数量错误"};
    const bool gold = item == ConfigsExtensions::GOLD_ID;
    const std::uint32_t priced = gold ? ConfigsExtensions::GPM_ID : item;
    const std::int64_t amount =
        gold ? static_cast<std::int64_t>(
                   std::ceil(static_cast<float>(lack) / BaseGoldReward(server, record)))
             : lack;
    std::int64_t cost = 0, actual = 0;
    if (!ServerTable<Orvex::Config::PriceTable>(server)->CanBuy(priced, amount, cost, actual))
        throw Refusal{"物品" + std::to_string(item) + "无法购买"};
    if (cost > diamondsLeft)
        throw Refusal{"钻石不足"};
    diamondsLeft -= cost;
    AddHolding(record, ConfigsExtensions::DIAMOND_ID, -cost, nullptr);
    record.set_diamondconsume(record.diamondconsume() + cost);
    AddHolding(record, item, gold ? lack : std::max(lack, actual), &changed);
}

BuyItemMsg Buy(const DevRequest& request, const std::vector<std::uint32_t>& items,
               const std::vector<std::int64_t>& lacks) {
    if (items.empty() || items.size() != lacks.size()) {
        BuyItemMsg refused;
        refused.set_message("参数错误");
        return refused;
    }
    return Transact<BuyItemMsg>(request, [&](CharacterDataProto& record, BuyItemMsg& reply) {
        std::int64_t diamondsLeft = record.diamond();
        ChangedItems changed;
        for (std::size_t i = 0; i < items.size(); ++i)
            BuyLack(request.Server(), record, items[i], lacks[i], diamondsLeft, changed);
        reply.set_gold(record.gold());
        reply.set_coin(record.coin());
        reply.set_diamond(record.diamond());
        reply.set_diamondconsume(record.diamondconsume());
        *reply.mutable_items() = changed;
    });
}

std::int64_t Whole(const std::string& text, const char* field) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw DevHttpError(400, field);
    return value;
}

std::uint32_t ItemId(std::int64_t value) {
    if (value <= 0 || value > 0xFFFFFFFFll)
        throw DevHttpError(400, "itemid");
    return static_cast<std::uint32_t>(value);
}

BuyItemMsg BuyLackResource(const DevRequest& request) {
    return Buy(request, {ItemId(request.Int("itemid"))}, {request.Int("count")});
}

BuyItemMsg BuySeveralLackResource(const DevRequest& request) {
    std::vector<std::uint32_t> items;
    std::vector<std::int64_t> lacks;
    for (const std::string& text : request.All("itemid"))
        items.push_back(ItemId(Whole(text, "itemid")));
    for (const std::string& text : request.All("count"))
        lacks.push_back(Whole(text, "count"));
    return Buy(request, items, lacks);
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "BlackMarket", "BuyLackResource", BuyItemMsg, BuyLackResource);
DEVSERVER_ENDPOINT(Game, "BlackMarket", "BuySeveralLackResource", BuyItemMsg,
                   BuySeveralLackResource);

}  // namespace devserver
