/*
 * Turns an accepted item reply into writes on the player's state sink. Each Apply overload first
 * checks that route and message type agree, then refuses an unsuccessful reply by logging its
 * message and writing nothing. After that the route's bits from AppliesOf select the reply fields
 * that the shared helpers write, and switches on the route add its own marks, counters and records
 * around those helpers. ApplyJson parses a text into the route's message type and enters the
 * matching overload. The writes are not transactional: an exception partway leaves the earlier
 * ones in the sink.
 */
#include "data/shop/ItemReplyRules.h"

#include <stdexcept>
#include <string>
#include <type_traits>

#include "DataStructs/BlackMarketData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/BlackMarketMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/core/ItemSource.h"
#include "data/shop/ChargeRules.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/IShopStateSink.h"
#include "data/shop/ReplyText.h"
#include "data/shop/ShopStore.h"
#include "framework/FlintLog.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {

namespace {

using Message::BlackMarketMsg;
using Message::BuyItemMsg;
using Message::SuperMarketGiftMsg;

// What a route applies of its reply.
enum Applies : unsigned {
    // A bit has effect just in the overloads whose helpers read it: the currency bits in all
    // three, the item bits for BuyItemMsg and SuperMarketGiftMsg, the grant, artifact and reward
    // bits for SuperMarketGiftMsg alone.
    kGold = 1u << 0,
    kDiamond = 1u << 1,
    kCoin = 1u << 2,
    kConsume = 1u << 3,
    kItems = 1u << 4,           // new totals
    // With 3 of an item held and a reply count of 5, kItems leaves 5 and kItemsAdded leaves 8. No
    // route sets both, which would write the total and then add the same count on top.
    kItemsAdded = 1u << 5,      // amounts added
    kItemsShown = 1u << 6,      // amounts shown only
    kGainsShown = 1u << 7,      // the gains above 0 shown
    kGrants = 1u << 8,          // supporter under its own ID, shard, supporter artifact, fashion
    kGrantsUnderId = 1u << 9,   // the same, the supporter under the reply's ID
    kSupporterOnly = 1u << 10,  // supporter under its own ID and shard, nothing else
    kRewardsShown = 1u << 11,
    kRewardsAdded = 1u << 12,
    kArtifact = 1u << 13,
    kRewardsDelivered = 1u << 14,  // a paid gift's rewards: the open market celebrates them
};

// What each route applies, in the order of ItemReplyRoute.
unsigned AppliesOf(ItemReplyRoute route) {
    constexpr unsigned kMarket = kGold | kDiamond | kCoin | kConsume;
    constexpr unsigned kPurchase = kDiamond | kConsume | kItems;
    // Indexed by the route's position in ORVEX_ITEM_REPLY_ROUTES, so a route inserted or moved
    // there needs its row at the same place here. A row of 0 makes the helpers write nothing; the
    // route's own cases, where it has them, still run.
    static const unsigned rows[] = {
        kMarket,                           // BlackMarket/Get
        kMarket,                           // BlackMarket/Refresh
        kMarket | kItems,                  // BlackMarket/BuyItem
        kPurchase | kCoin,                 // BlackMarket/BuyBlessSuit
        kPurchase,                         // BlackMarket/BuyLackResource
        kPurchase,                         // BlackMarket/BuySeveralLackResource
        kGold | kDiamond | kConsume,       // SuperMarket/BuyGold
        kPurchase,                         // SuperMarket/BuyResource
        kItems,                            // SuperMarket/OpenElementBag
        kItems,                            // SuperMarket/OpenGemBag
        kItems | kGainsShown,              // SuperMarket/OpenGodWordBag
        kItems | kGainsShown,              // SuperMarket/OpenSkillBookBag
        kItems | kGainsShown,              // SuperMarket/OpenBuildMaterialBag
        kItems,                            // Plot/ReportBranchGetItem
        kGold | kDiamond | kCoin,          // Vip/GetReward
        0,                                 // Activity2/BuyTicket
        kItems,                            // BattleConfig/BuyOneSlot
        kItems,                            // CharacterData/FloorHelp
        kItemsShown,                       // InviteReward
        kPurchase,                         // SuperMarket/BuyGift (the market shows Rewards)
        kPurchase | kRewardsDelivered,     // ChargeResultGift
        kItems | kGrants,                  // BlackMarket/BuyGuildShopItem
        kItems | kGrants,                  // BlackMarket/BuyDuelShopItem
        kItems | kGrants,                  // BlackMarket/BuyTowerShopItem
        0,                                 // CDKey/Apply
        kItems | kGrants | kRewardsShown,  // FluctSDK/GetFluctReward
        kItems | kArtifact,                // Plot/MarkFinished
        kItems | kGrantsUnderId,           // Activity/GetRewardTemplate
        kItems,                            // Activity/GetTreasureBoxKey
        kItems,                            // Activity/GetTreasureBoxReward
        kItems,                            // Activity/GetSummerBoxReward
        kItems | kGrantsUnderId,           // Activity/GetRewardActivityPoint
        kItems | kGrantsUnderId,           // Activity/GetRewardActivityBeginning7Day
        kItems | kGrantsUnderId,           // Activity/GetRewardActivityConsume
        kItems | kGrantsUnderId,           // Activity/GetRewardActivityDrawNew
        kItemsAdded | kSupporterOnly,      // Activity/GetRewardFirstCharge
        kRewardsAdded,                     // Activity/GetRewardDailySign
        kItems,                            // SearchMap/GetReward
        kItems | kSupporterOnly,           // Activity/ExchangeHero
        kItems | kGrantsUnderId,           // ChargeResultDailyGift
    };
    // Compares the number of rows with the last route, not their order: two swapped rows still
    // compile. A route appended after PushChargeResultDailyGift has to replace that name here, or
    // the check no longer covers the whole table.
    static_assert(std::size(rows) ==
                  static_cast<std::size_t>(ItemReplyRoute::PushChargeResultDailyGift) + 1);
    return rows[static_cast<std::size_t>(route)];
}

// The reason the accounting records a route's item and currency changes by.
std::string_view ReasonOf(ItemReplyRoute route) {
    // The text can be more than a label: the sink's default ChangeResources treats "充值" specially
    // by raising the paid diamonds. Routes without a case of their own take the default source.
    switch (route) {
        case ItemReplyRoute::PlotReportBranchGetItem:
            return "神器支线";
        case ItemReplyRoute::VipGetReward:
            return "VIP每日奖励";
        case ItemReplyRoute::FluctGetReward:
            return "FluctReward";
        case ItemReplyRoute::ActivityGetRewardTemplate:
            return "活动";
        case ItemReplyRoute::ActivityGetTreasureBoxKey:
        case ItemReplyRoute::ActivityGetTreasureBoxReward:
            return "宝箱活动";
        case ItemReplyRoute::ActivityGetSummerBoxReward:
            return "夏日宝箱活动";
        case ItemReplyRoute::ActivityGetRewardActivityPoint:
        case ItemReplyRoute::ActivityGetRewardActivityBeginning7Day:
        case ItemReplyRoute::SearchMapGetReward:
            return "活动积分";
        case ItemReplyRoute::ActivityGetRewardActivityConsume:
            return "夏日狂欢";
        case ItemReplyRoute::ActivityGetRewardActivityDrawNew:
            return "幸运转盘";
        case ItemReplyRoute::ActivityGetRewardFirstCharge:
            return "首充奖励";
        case ItemReplyRoute::ActivityGetRewardDailySign:
            return "每日签到";
        case ItemReplyRoute::PushChargeResultDailyGift:
            return "每日活动";
        default:
            return DefaultItemSource;
    }
}

// The message type of each route, checked against the overload used.
template <class Msg>
void RequireMessage(ItemReplyRoute route) {
    // Starts false, so a route value outside the table throws just as a wrong message type does.
    // The route is a run-time value, hence a check here rather than by the compiler. Callers run
    // it before looking at success, so a mismatch surfaces even on a refused reply.
    bool matches = false;
    switch (route) {
#define ORVEX_ITEM_REPLY_ROUTE_CHECK(name, path, RouteMsg) \
    case ItemReplyRoute::name:                             \
        matches = std::is_same_v<Msg, Message::RouteMsg>;  \
        break;
        ORVEX_ITEM_REPLY_ROUTES(ORVEX_ITEM_REPLY_ROUTE_CHECK)
#undef ORVEX_ITEM_REPLY_ROUTE_CHECK
    }
    if (!matches)
        throw std::logic_error(std::string(ItemReplyRoutePath(route)) + " answers another message");
}

// Currencies of the route; negative values stay as they were.
template <class Msg>
void SetCurrencies(ItemReplyRoute route, unsigned applies, const Msg& reply, IShopStateSink& sink) {
    // Each total starts as unchanged and is replaced when the route's bit is set. A BuyGold reply
    // therefore leaves the coins alone, whatever else the message may carry.
    constexpr auto kNone = ShopStore::kUnchanged;
    std::int64_t gold = kNone;
    std::int64_t coin = kNone;
    // Resolved per message type at compile time: for a message without this field the read is
    // dropped, and the bit then has no effect.
    if constexpr (requires { reply.gold(); }) {
        if (applies & kGold)
            gold = reply.gold();
    }
    if constexpr (requires { reply.coin(); }) {
        if (applies & kCoin)
            coin = reply.coin();
    }
    // Diamonds and consumed diamonds are read without such a test, so every message type used with
    // this template must have both fields. The fifth total is passed as unchanged for all routes,
    // as no bit covers it.
    ShopStore::SetLocalResourceData(sink, gold, (applies & kDiamond) ? reply.diamond() : kNone,
                                    coin, (applies & kConsume) ? reply.diamondconsume() : kNone,
                                    kNone, ReasonOf(route));
}

template <class Msg>
void ApplyItems(ItemReplyRoute route, unsigned applies, const Msg& reply, IShopStateSink& sink) {
    // Collects what the screen gets from one of two sources: the gains UpdateItems reports when
    // handed this list, or the reply's own items. The pop-up comes after the writes, so the new
    // counts are in the sink by then.
    IShopStateSink::Shown shown;
    if (applies & kItems)
        ShopStore::UpdateItems(sink, reply.items(), true,
                               (applies & kGainsShown) ? &shown : nullptr, ReasonOf(route));
    if (applies & kItemsAdded)
        ShopStore::UpdateItems(sink, reply.items(), false, nullptr, ReasonOf(route));
    // Shows the reply's amounts without touching any stored count.
    if (applies & kItemsShown) {
        for (const auto& item : reply.items())
            shown.emplace_back(item.id(), item.count());
    }
    // The filter acts for kGainsShown alone: gains of 3, 0 and -1 leave just the 3, while items
    // listed through kItemsShown stay even at 0. A list left empty opens no pop-up.
    std::erase_if(shown,
                  [&](const auto& gain) { return (applies & kGainsShown) && gain.second <= 0; });
    if (!shown.empty())
        sink.ShowItems(shown);
}

void ApplyGrants(unsigned applies, const SuperMarketGiftMsg& reply, IShopStateSink& sink) {
    if (applies & (kGrants | kGrantsUnderId | kSupporterOnly)) {
        // Presence is tested before each read because a protobuf getter for an unset message
        // returns a default instance, which would be stored as a record of id 0.
        if (reply.has_supporter()) {
            // The two ids can differ: a reply of ID 7 carrying a supporter of ID 12 is stored
            // under 7 with kGrantsUnderId and under 12 with the other two bits.
            sink.SetSupporter((applies & kGrantsUnderId) ? reply.id() : reply.supporter().id(),
                              reply.supporter());
        }
        if (reply.has_superfluoussupporter())
            sink.SetSuperfluousSupporter(reply.superfluoussupporter());
    }
    // kSupporterOnly is left out here, so an artifact or fashion in such a reply is not applied.
    if (applies & (kGrants | kGrantsUnderId)) {
        if (reply.has_supporterartifact())
            sink.SetSupporterArtifact(reply.supporterartifact());
        if (reply.has_fashion())
            sink.AddFashion(reply.fashion());
    }
    if ((applies & kArtifact) && reply.has_artifact())
        sink.SetArtifact(reply.artifact());
}

void ApplyRewards(ItemReplyRoute route, unsigned applies, const SuperMarketGiftMsg& reply,
                  IShopStateSink& sink) {
    // Rewards are a list apart from the reply's items; here they are added to the held counts,
    // whereas the two branches below only show them.
    if (applies & kRewardsAdded)
        ShopStore::UpdateItems(sink, reply.rewards(), false, nullptr, ReasonOf(route));
    if ((applies & kRewardsShown) && reply.rewards_size() > 0) {
        IShopStateSink::Shown shown;
        for (const auto& item : reply.rewards())
            shown.emplace_back(item.id(), item.count());
        sink.ShowItems(shown);
    }
    // Called even with no rewards, unlike the pop-up above, because ShowGiftDelivered also marks
    // the delivery itself.
    if (applies & kRewardsDelivered) {
        IShopStateSink::Shown shown;
        for (const auto& item : reply.rewards())
            shown.emplace_back(item.id(), item.count());
        sink.ShowGiftDelivered(shown);
    }
}

// The purchase record of the reply's ID takes BoughtTime; a new gift record starts at turn 1.
void SetBoughtTime(GiftRecords list, const SuperMarketGiftMsg& reply, IShopStateSink& sink) {
    // SetGiftRecord replaces the whole record, so the stored one is copied first and just its
    // bought time changed. Starting from a blank record would lose the other fields, the turn
    // among them.
    GiftProto record;
    if (auto stored = sink.GiftRecord(list, reply.id())) {
        record = *stored;
    } else {
        record.set_id(reply.id());
        if (list == GiftRecords::Gifts)
            record.set_turn(1);
    }
    record.set_boughttime(reply.boughttime());
    sink.SetGiftRecord(list, record);
}

void AddOne(IShopStateSink& sink, ShopCounter counter) {
    // Used where the route takes no total from the reply. Applying the same reply twice therefore
    // counts twice, unlike the counters that are overwritten.
    sink.SetCounter(counter, sink.Counter(counter) + 1);
}

bool Refused(const std::string& message) {
    // Returns false so that callers can log and leave in one statement, before any write to the
    // sink.
    Flint::FlintLog::LogError(message);
    return false;
}

}  // namespace

std::string_view ItemReplyRoutePath(ItemReplyRoute route) {
    switch (route) {
#define ORVEX_ITEM_REPLY_ROUTE_PATH(name, path, RouteMsg) \
    case ItemReplyRoute::name:                            \
        return path;
        ORVEX_ITEM_REPLY_ROUTES(ORVEX_ITEM_REPLY_ROUTE_PATH)
#undef ORVEX_ITEM_REPLY_ROUTE_PATH
    }
    // Reached by a value outside the table, which gets an empty path instead of an exception.
    return {};
}

bool ItemReplyRules::Apply(ItemReplyRoute route, const BlackMarketMsg& reply, IShopStateSink& sink,
                           std::uint32_t) {
    RequireMessage<BlackMarketMsg>(route);
    if (!reply.success())
        return Refused(reply.message());
    SetCurrencies(route, AppliesOf(route), reply, sink);
    // Without an offer the stored goods stay: an empty list would leave the page without cells.
    if (reply.has_blackmarketinfo())
        sink.SetBlackMarketOffer(reply.blackmarketinfo());
    else
        Flint::FlintLog::LogError(std::string(ItemReplyRoutePath(route)) +
                                  ": accepted without an offer, the stored goods are kept");
    // The reply brings the day's total, so it overwrites the counter and is written even when no
    // offer came.
    sink.SetCounter(ShopCounter::BlackRefresh, reply.blackrefresh());
    return true;
}

bool ItemReplyRules::Apply(ItemReplyRoute route, const BuyItemMsg& reply, IShopStateSink& sink,
                           std::uint32_t key) {
    RequireMessage<BuyItemMsg>(route);
    if (!reply.success())
        return Refused(reply.message());
    const unsigned applies = AppliesOf(route);
    SetCurrencies(route, applies, reply, sink);
    switch (route) {
        case ItemReplyRoute::BlackMarketBuyItem:
            // For this route the key is the good's position in the offer. The good is marked
            // before the items are written, and its equipment and buy counts follow after them.
            sink.MarkBlackMarketGoodSold(static_cast<std::int32_t>(key));
            break;
        case ItemReplyRoute::Activity2BuyTicket:
            // Written as they arrive, a negative value included.
            sink.SetCounter(ShopCounter::Diamond, reply.diamond());
            sink.SetCounter(ShopCounter::DiamondConsume, reply.diamondconsume());
            // The ticket total arrives as text in the message; when it cannot be read, the stored
            // tickets stay while the diamonds above are already written. The route's row is 0, so
            // SetCurrencies and ApplyItems add nothing to this.
            if (auto count = ReplyText::Integer(reply.message(), "Activity2/BuyTicket"))
                sink.SetCounter(ShopCounter::SecondActivityTicket, *count);
            break;
        default:
            break;
    }
    ApplyItems(route, applies, reply, sink);
    switch (route) {
        case ItemReplyRoute::BlackMarketBuyItem:
            // An equip of id 0 counts as none and must not be added as a record.
            if (reply.has_equip() && reply.equip().id() != 0)
                sink.AddEquip(reply.equip());
            sink.SetCounter(ShopCounter::BlackMarketBuyCount, reply.blackmarketbuycount());
            sink.SetCounter(ShopCounter::TotalBlackMarketBuyCount,
                            reply.totalblackmarketbuycount());
            break;
        case ItemReplyRoute::SuperMarketBuyGold:
            AddOne(sink, ShopCounter::GoldBuyCount);
            break;
        case ItemReplyRoute::PlotReportBranchGetItem:
            // The last item's count is taken as the collected total, so the order of the reply's
            // items matters: counts 40 and 7 store 7. An empty list keeps the old total.
            if (reply.items_size() > 0)
                sink.SetBranchCollected(reply.items(reply.items_size() - 1).count());
            break;
        case ItemReplyRoute::VipGetReward:
            // A flag rather than a count, so a repeated reply changes nothing.
            sink.SetCounter(ShopCounter::VipRewardDaily, 1);
            break;
        case ItemReplyRoute::BattleConfigBuyOneSlot: {
            // The slot is bought either way: an id that is no number (logged by the reader) gives
            // way to the count after the append, as a text without one does.
            const std::string& text = reply.message();
            const auto slot = ReplyText::NameAndId(text, "BattleConfig/BuyOneSlot");
            // A text without a comma is used whole as the name, since find then returns npos.
            const std::string name = slot ? slot->first : text.substr(0, text.find(','));
            // The count is read before the append: with 3 loadouts stored, the new one gets id 4.
            const auto id = slot && slot->second
                                ? *slot->second
                                : static_cast<std::uint32_t>(sink.LoadoutCount()) + 1;
            sink.AddLoadout(name, id);
            break;
        }
        case ItemReplyRoute::CharacterDataFloorHelp:
            AddOne(sink, ShopCounter::FloorHelpCount);
            break;
        default:
            break;
    }
    return true;
}

bool ItemReplyRules::Apply(ItemReplyRoute route, const SuperMarketGiftMsg& reply,
                           IShopStateSink& sink, std::uint32_t key) {
    RequireMessage<SuperMarketGiftMsg>(route);
    if (!reply.success())
        return Refused(reply.message());
    const unsigned applies = AppliesOf(route);
    SetCurrencies(route, applies, reply, sink);
    // These cases write before the items are applied and the second switch writes after them, so a
    // sink that reacts to a mark here still sees the old item counts.
    switch (route) {
        case ItemReplyRoute::FluctGetReward:
            sink.AddFluctUse(key);
            break;
        case ItemReplyRoute::ActivityGetRewardTemplate:
        case ItemReplyRoute::ActivityGetRewardActivityPoint:
        case ItemReplyRoute::ActivityGetRewardActivityBeginning7Day:
        case ItemReplyRoute::ActivityGetRewardActivityConsume:
            sink.Mark(ShopMark::ActivityRewardGot, key);
            break;
        case ItemReplyRoute::ActivityGetTreasureBoxKey:
            sink.Mark(ShopMark::TreasureBoxKeyClaimed, key);
            break;
        case ItemReplyRoute::ActivityGetRewardFirstCharge:
            sink.Mark(ShopMark::FirstChargeRewardTaken, key);
            break;
        case ItemReplyRoute::ActivityGetRewardDailySign:
            // A message without a readable number leaves the sign-in state as it was; the rewards
            // are still added further down.
            if (auto state =
                    ReplyText::FirstInteger(reply.message(), "Activity/GetRewardDailySign"))
                sink.SetCounter(ShopCounter::SignInState, *state);
            break;
        case ItemReplyRoute::PushChargeResultDailyGift: {
            DailyGiftDataProto data;
            // The parsed data is stored only on success. A failed parse does not stop the
            // delivery: items and grants follow either way.
            if (ReplyText::Json(reply.message(), data, "ChargeResultDailyGift"))
                sink.SetDailyGiftData(data);
            break;
        }
        default:
            break;
    }
    ApplyItems(route, applies, reply, sink);
    ApplyGrants(applies, reply, sink);
    // Items and grants are in the sink by now, so anything that reacts to these records and marks
    // finds them there.
    switch (route) {
        case ItemReplyRoute::SuperMarketBuyGift:
        case ItemReplyRoute::PushChargeResultGift:
            // Bought and pushed gifts share the Gifts list; the three shops below keep lists of
            // their own, so an equal ID in two of them names separate records.
            SetBoughtTime(GiftRecords::Gifts, reply, sink);
            break;
        case ItemReplyRoute::BlackMarketBuyGuildShopItem:
            SetBoughtTime(GiftRecords::GuildShop, reply, sink);
            break;
        case ItemReplyRoute::BlackMarketBuyDuelShopItem:
            SetBoughtTime(GiftRecords::DuelShop, reply, sink);
            break;
        case ItemReplyRoute::BlackMarketBuyTowerShopItem:
            SetBoughtTime(GiftRecords::TowerShop, reply, sink);
            break;
        case ItemReplyRoute::ActivityGetRewardActivityDrawNew:
            // The mask replaces the stored one as a whole. Without a readable number the old mask
            // stays although the items were granted.
            if (auto mask =
                    ReplyText::Integer(reply.message(), "Activity/GetRewardActivityDrawNew"))
                sink.SetActivityDrawMask(key, *mask);
            break;
        case ItemReplyRoute::ActivityGetSummerBoxReward:
            sink.Mark(ShopMark::SummerBoxChanceUsed, key);
            break;
        case ItemReplyRoute::SearchMapGetReward:
            sink.Mark(ShopMark::SearchMapTaskClaimed, key);
            break;
        case ItemReplyRoute::ActivityExchangeHero:
            if (key != 0)  // 0 names no hero: no exchange record to count on
                sink.Mark(ShopMark::HeroExchanged, key);
            break;
        default:
            break;
    }
    // Runs last among the sink writes, so the screens are told of the rewards once the items,
    // grants and purchase record are stored.
    ApplyRewards(route, applies, reply, sink);
    // Charge deliveries are reported once the store holds them; a good without a charge row fails
    // here, after the store update.
    if (route == ItemReplyRoute::PushChargeResultGift)
        ChargeRules::ReportCharge(reply.message(), reply.id(), 0);
    else if (route == ItemReplyRoute::PushChargeResultDailyGift)
        ChargeRules::ReportCharge("", Config::ChargeTable::DAILY_GIFT_ID, 0);
    return true;
}

bool ItemReplyRules::ApplyJson(ItemReplyRoute route, std::string_view json, IShopStateSink& sink,
                               std::uint32_t key) {
    // The route picks the message type from the same table RequireMessage checks against, so the
    // two cannot disagree on this path. The result is that of Apply: false for a refused reply.
    switch (route) {
#define ORVEX_ITEM_REPLY_ROUTE_JSON(name, path, RouteMsg) \
    case ItemReplyRoute::name:                            \
        return Apply(route, SchemaCodec::ParseJson<Message::RouteMsg>(json), sink, key);
        ORVEX_ITEM_REPLY_ROUTES(ORVEX_ITEM_REPLY_ROUTE_JSON)
#undef ORVEX_ITEM_REPLY_ROUTE_JSON
    }
    // Reached by a route value outside the table, before any parsing or write.
    throw std::logic_error("unknown shop route");
}

}  // namespace Orvex::Data
