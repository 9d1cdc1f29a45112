// The game server's shop purchases: the black market's offer (drawn from the goods table),
// its refresh and purchases, resource packs, gift packs, the guild and duel shops and the daily VIP
// reward. Each request changes the stored character record in one transaction or not at all; a
// refusal stores nothing and answers Success false with the reason.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "DataStructs/BlackMarketData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/BlackMarketMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/ConfigsExtensions.h"
#include "data/shop/BlackMarketOffer.h"
#include "data/shop/DiscountTable.h"
#include "data/shop/DuelShopTable.h"
#include "data/idle/OnHookCalculater.h"
#include "data/shop/GiftTable.h"
#include "data/shop/GoldPackRule.h"
#include "data/shop/GoodsTable.h"
#include "data/shop/GuildShopTable.h"
#include "data/shop/ResourceTable.h"
#include "data/shop/TicketType.h"
#include "data/idle/TowerShopTable.h"
#include "data/shop/VipTable.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/Refusal.h"
#include "devserver/progression/DailyTaskCounts.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/progression/ServedTicketPrice.h"
#include "devserver/shop/MarketGift.h"
#include "devserver/state/DevState.h"
#include "devserver/state/DevTables.h"
#include "devserver/state/SeededRandom.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Config::ConfigsExtensions;
using Orvex::Data::BlackMarketProto;
using Orvex::Data::CharacterDataProto;
using Orvex::Data::GiftProto;
using Orvex::Message::BlackMarketMsg;
using Orvex::Message::BuyItemMsg;
using Orvex::Message::SuperMarketGiftMsg;
using platform::DateTime;

constexpr std::uint32_t kMarketLevel = 1;  // the goods table's level every offer is drawn from
constexpr int kOfferGoods = 3;
constexpr std::uint32_t kTowerDrawTicket = 108002;  // sold only through the tower draw

// Spends `amount` of `coin` (refused when the player holds less), the diamonds counted as consumed.
void Pay(CharacterDataProto& record, std::uint32_t coin, std::int64_t amount,
         ChangedItems* changed) {
    if (amount < 0 || Holding(record, coin) < amount)
        throw Refusal{"货币不足"};
    AddHolding(record, coin, -amount, changed);
    if (coin == ConfigsExtensions::DIAMOND_ID)
        record.set_diamondconsume(record.diamondconsume() + amount);
}

// The market's lots of one purchase, as its count dialog allows them.
std::int64_t Lots(const DevRequest& request) {
    constexpr std::int64_t kMaxLots = 9999;
    const std::int64_t value = request.Int("count");
    if (value <= 0 || value > kMaxLots)
        throw DevHttpError(400, "count outside 1 to 9999");
    return value;
}

// --- black market ------------------------------------------------------------------------------------

// A new offer of level kMarketLevel: up to kOfferGoods distinct goods drawn from the goods table,
// each with a drawn count, price and discount (the discount table's percentage in tenths), for a
// day. With the server's draw seed, the character's offers repeat from run to run.
BlackMarketProto DrawnOffer(const DevServer& server, const CharacterDataProto& record) {
    const auto goods = ServerTable<Orvex::Config::GoodsTable>(server);
    const auto discounts = ServerTable<Orvex::Config::DiscountTable>(server);
    const std::optional<std::uint32_t> seed = server.Options().DrawSeed;
    constexpr std::int64_t kTicksPerDay = 864'000'000'000;
    const std::int64_t day = DateTime::UtcNow().Ticks() / kTicksPerDay;
    SeededRandom random(seed ? *seed : std::random_device{}(),
                        static_cast<std::int64_t>(record.id()) << 32 | (day & 0xFFFF) << 16 |
                            (record.blackrefreshdaily() & 0xFFFF));
    constexpr int kTriesPerGood = 20;  // a level with fewer goods than an offer holds fewer
    BlackMarketProto offer;
    std::set<std::uint32_t> offered;
    for (int i = 0; i < kOfferGoods; ++i) {
        const Orvex::Config::Good* drawn = nullptr;
        for (int t = 0; t < kTriesPerGood && drawn == nullptr; ++t) {
            drawn = goods->GetRandomGoodByBlackMarketLevel(kMarketLevel, random);
            if (drawn != nullptr && offered.contains(drawn->itemid()))
                drawn = nullptr;
        }
        if (drawn == nullptr)
            continue;
        offered.insert(drawn->itemid());
        std::int64_t count = 0;
        std::int64_t price = 0;
        std::int32_t discount = 0;
        goods->GetRandomCost(*drawn, count, price, discount, *discounts, random);
        auto* good = offer.add_goods();
        good->set_good(drawn->itemid());
        good->set_count(count);
        good->set_cointype(drawn->coin());
        good->set_price(price);
        good->set_discount(discount / 10);
    }
    SetTimestamp(offer.mutable_expiretime(), DateTime::UtcNow() + platform::TimeSpan::FromDays(1));
    return offer;
}

BlackMarketProto StoredOffer(const DevRequest& request, const CharacterDataProto& record) {
    DevState& state = request.State();
    const auto rows = state.Select("SELECT offer FROM black_market_offers WHERE character = ?",
                                   {static_cast<std::int64_t>(record.id())});
    if (rows.empty())
        return DrawnOffer(request.Server(), record);
    return Orvex::Data::SchemaCodec::ParseBinary<BlackMarketProto>(
        std::get<DevBlob>(rows[0][0]).Bytes);
}

void StoreOffer(DevState& state, const CharacterDataProto& record, const BlackMarketProto& offer) {
    state.Execute("INSERT OR REPLACE INTO black_market_offers (character, offer) VALUES (?, ?)",
                  {static_cast<std::int64_t>(record.id()), DevBlob{offer.SerializeAsString()}});
}

void FillMarket(const CharacterDataProto& record, const BlackMarketProto& offer,
                BlackMarketMsg& reply) {
    reply.set_gold(record.gold());
    reply.set_diamond(record.diamond());
    reply.set_coin(record.coin());
    reply.set_diamondconsume(record.diamondconsume());
    *reply.mutable_blackmarketinfo() = offer;
    reply.set_blackrefresh(record.blackrefreshdaily());
}

BlackMarketMsg GetMarket(const DevRequest& request) {
    return Transact<BlackMarketMsg>(request,
                                    [&](CharacterDataProto& record, BlackMarketMsg& reply) {
                                        const BlackMarketProto offer = StoredOffer(request, record);
                                        StoreOffer(request.State(), record, offer);
                                        FillMarket(record, offer, reply);
                                    });
}

BlackMarketMsg RefreshMarket(const DevRequest& request) {
    return Transact<BlackMarketMsg>(
        request, [&](CharacterDataProto& record, BlackMarketMsg& reply) {
            // The ticket row of the next refresh prices it, as the client shows it.
            const auto cost =
                ServedTicketPrice(request.Server(), Orvex::Config::TicketType::BlackMarket,
                                  static_cast<std::uint32_t>(record.blackrefreshdaily()) + 1);
            if (!cost)
                throw Refusal{"今日刷新次数已用完"};
            Pay(record, cost->first, cost->second, nullptr);
            record.set_blackrefreshdaily(record.blackrefreshdaily() + 1);
            const BlackMarketProto offer = DrawnOffer(request.Server(), record);
            StoreOffer(request.State(), record, offer);
            FillMarket(record, offer, reply);
        });
}

// Good `index` of the offer at Price x Discount / 10.
BuyItemMsg BuyMarketItem(const DevRequest& request) {
    const std::int64_t index = request.Int("index");
    return Transact<BuyItemMsg>(request, [&](CharacterDataProto& record, BuyItemMsg& reply) {
        BlackMarketProto offer = StoredOffer(request, record);
        if (index < 0 || index >= offer.goods_size())
            throw Refusal{"没有该商品"};
        auto* good = offer.mutable_goods(static_cast<int>(index));
        if (good->issold())
            throw Refusal{"商品已售出"};
        Pay(record, good->cointype(), Orvex::Data::BlackMarketOffer::Price(*good),
            reply.mutable_items());
        AddHolding(record, good->good(), good->count(), reply.mutable_items());
        good->set_issold(true);
        StoreOffer(request.State(), record, offer);
        record.set_blackmarketbuycount(record.blackmarketbuycount() + 1);
        record.set_totalblackmarketbuycount(record.totalblackmarketbuycount() + 1);
        DailyTaskCounts::Count(request, record, DailyTaskCounts::BuyInShop, 1);
        reply.set_gold(record.gold());
        reply.set_diamond(record.diamond());
        reply.set_coin(record.coin());
        reply.set_diamondconsume(record.diamondconsume());
        reply.set_blackmarketbuycount(record.blackmarketbuycount());
        reply.set_totalblackmarketbuycount(record.totalblackmarketbuycount());
    });
}

// --- supermarket -------------------------------------------------------------------------------------

// "type": a gold pack for 60 diamonds (0) or 540 (any other), worth the shared rule's amount of
// the character's floor and purchases so far.
BuyItemMsg BuyGold(const DevRequest& request) {
    const auto kind = static_cast<std::int32_t>(request.Int("type"));
    return Transact<BuyItemMsg>(request, [&](CharacterDataProto& record, BuyItemMsg& reply) {
        const auto [coin, price] = Orvex::Config::GoldPackRule::Cost(kind);
        Pay(record, coin, price, nullptr);
        // A view of the stored record for the idle rule; it does not own the record.
        Orvex::Data::CharacterData character(
            std::shared_ptr<CharacterDataProto>(&record, [](CharacterDataProto*) {}));
        character.InitCache();
        const std::int64_t gold = Orvex::Config::GoldPackRule::Amount(
            Orvex::Data::OnHookCalculater::GetBaseGoldReward(character), record.totalgoldbuytimes(),
            kind);
        AddHolding(record, ConfigsExtensions::GOLD_ID, gold, nullptr);
        record.set_totalgoldbuytimes(record.totalgoldbuytimes() + 1);
        reply.set_gold(record.gold());
        reply.set_diamond(record.diamond());
        reply.set_diamondconsume(record.diamondconsume());
    });
}

// "itemId" and "count": count packs of the row selling the item.
BuyItemMsg BuyResource(const DevRequest& request) {
    const auto item = static_cast<std::uint32_t>(request.Int("itemId"));
    const std::int64_t count = Lots(request);
    const auto table = ServerTable<Orvex::Config::ResourceTable>(request.Server());
    return Transact<BuyItemMsg>(request, [&](CharacterDataProto& record, BuyItemMsg& reply) {
        const auto& row = table->GetResourcePriceConfig(item);
        const auto [units, price] = Orvex::Config::ResourceTable::Purchase(row, count);
        Pay(record, row.coinid(), price, reply.mutable_items());
        AddHolding(record, row.itemid(), units, reply.mutable_items());
        reply.set_diamond(record.diamond());
        reply.set_diamondconsume(record.diamondconsume());
    });
}

GiftProto& Record(google::protobuf::RepeatedPtrField<GiftProto>& records, std::uint32_t id,
                  std::int32_t turn) {
    for (auto& r : records) {
        if (r.id() == id)
            return r;
    }
    GiftProto& added = *records.Add();
    added.set_id(id);
    added.set_turn(turn);
    return added;
}

// "index" (the gift's id): one purchase of the pack's offer for its current turn, up to the offer's
// limit.
SuperMarketGiftMsg BuyGift(const DevRequest& request) {
    const auto id = static_cast<std::uint32_t>(request.Int("index"));
    const auto table = ServerTable<Orvex::Config::GiftTable>(request.Server());
    const auto* row = table->Contents().Find(id);
    if (row == nullptr) {
        SuperMarketGiftMsg refused;
        refused.set_message("没有id为" + std::to_string(id) + "的礼包配置");
        return refused;
    }
    return Transact<SuperMarketGiftMsg>(
        request, [&](CharacterDataProto& record, SuperMarketGiftMsg& reply) {
            const MarketGiftOffer open = OpenGiftOffer(*table, row->value(), record, id);
            if (open.Offer == nullptr)
                throw Refusal{"礼包已售罄"};
            Pay(record, open.Offer->coinid(), open.Offer->price(), reply.mutable_items());
            DeliverGiftOffer(*table, open, record, id, reply);
        });
}

// "cfgid": one commodity of a fixed-stock shop, up to its limit; items only (other kinds are the
// shops' own grants, not sold here).
template <class Table>
SuperMarketGiftMsg BuyCommodity(
    const DevRequest& request,
    google::protobuf::RepeatedPtrField<GiftProto>* (CharacterDataProto::*records)()) {
    const auto id = static_cast<std::uint32_t>(request.Int("cfgid"));
    const auto table = ServerTable<Table>(request.Server());
    const auto& row = table->GetCommodity(id);
    return Transact<SuperMarketGiftMsg>(
        request, [&](CharacterDataProto& record, SuperMarketGiftMsg& reply) {
            GiftProto& bought = Record(*(record.*records)(), id, 0);
            // The tower draw ticket is bought through the tower draw, which writes its record.
            if (row.itemid() == kTowerDrawTicket)
                throw Refusal{"该商品只能通过爬塔抽奖购买"};
            if (Orvex::Config::Commodity::IsSoldOut(row, bought.boughttime()))
                throw Refusal{"商品已售罄"};
            if (Orvex::Config::Commodity::GetItemType(row) != Orvex::Config::CommodityType::Item)
                throw Refusal{"该商品暂不出售"};
            Pay(record, row.coinid(), row.price(), reply.mutable_items());
            AddHolding(record, row.itemid(), row.num(), reply.mutable_items());
            bought.set_boughttime(bought.boughttime() + 1);
            reply.set_id(id);
            reply.set_boughttime(bought.boughttime());
        });
}

SuperMarketGiftMsg BuyGuildShopItem(const DevRequest& request) {
    return BuyCommodity<Orvex::Config::GuildShopTable>(request,
                                                       &CharacterDataProto::mutable_guildshopdata);
}

SuperMarketGiftMsg BuyTowerShopItem(const DevRequest& request) {
    return BuyCommodity<Orvex::Config::TowerShopTable>(request,
                                                       &CharacterDataProto::mutable_towershopdata);
}

SuperMarketGiftMsg BuyDuelShopItem(const DevRequest& request) {
    return BuyCommodity<Orvex::Config::DuelShopTable>(request,
                                                      &CharacterDataProto::mutable_duelshopdata);
}

// Today's reward of the player's VIP level, once a day.
BuyItemMsg GetVipReward(const DevRequest& request) {
    const auto vip = ServerTable<Orvex::Config::VipTable>(request.Server());
    return Transact<BuyItemMsg>(request, [&](CharacterDataProto& record, BuyItemMsg& reply) {
        if (record.viprewarddaily())
            throw Refusal{"今日已领取"};
        const auto& row = vip->GetVipConfigByPoint(record.vippoint());
        AddHolding(record, row.itemid(), row.num(), nullptr);
        record.set_viprewarddaily(true);
        reply.set_gold(record.gold());
        reply.set_diamond(record.diamond());
        reply.set_coin(record.coin());
    });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "BlackMarket", "Get", BlackMarketMsg, GetMarket);
DEVSERVER_ENDPOINT(Game, "BlackMarket", "Refresh", BlackMarketMsg, RefreshMarket);
DEVSERVER_ENDPOINT(Game, "BlackMarket", "BuyItem", BuyItemMsg, BuyMarketItem);
DEVSERVER_ENDPOINT(Game, "BlackMarket", "BuyGuildShopItem", SuperMarketGiftMsg, BuyGuildShopItem);
DEVSERVER_ENDPOINT(Game, "BlackMarket", "BuyDuelShopItem", SuperMarketGiftMsg, BuyDuelShopItem);
DEVSERVER_ENDPOINT(Game, "BlackMarket", "BuyTowerShopItem", SuperMarketGiftMsg, BuyTowerShopItem);
DEVSERVER_ENDPOINT(Game, "SuperMarket", "BuyGold", BuyItemMsg, BuyGold);
DEVSERVER_ENDPOINT(Game, "SuperMarket", "BuyResource", BuyItemMsg, BuyResource);
DEVSERVER_ENDPOINT(Game, "SuperMarket", "BuyGift", SuperMarketGiftMsg, BuyGift);
DEVSERVER_ENDPOINT(Game, "Vip", "GetReward", BuyItemMsg, GetVipReward);

}  // namespace devserver
