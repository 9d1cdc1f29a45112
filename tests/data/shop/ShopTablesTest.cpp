// The shop's price tables: VIP levels from points, ticket prices and maxima per level, item and
// resource prices, charge products, the fixed-stock shops, gift turns and pool windows; their error
// texts and the preparation failures that keep the old table published.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "data/idle/IdleTestSupport.h"
#include "data/shop/ChargeGiftTable.h"
#include "data/shop/ChargeTable.h"
#include "data/shop/DrawPoolTimeLimitTable.h"
#include "data/shop/DuelShopTable.h"
#include "data/shop/GiftTable.h"
#include "data/shop/GuildShopTable.h"
#include "data/shop/PriceTable.h"
#include "data/shop/ResourceTable.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/VipTable.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "support/FakeCharacter.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;

// Each test loads small JSON tables through the table set and then queries the object it gets
// back. A successful load also publishes the table as the one Instance() returns, while a failed
// one throws and leaves the previous table in place. The ticket tests load the VIP table first,
// because the ticket maxima depend on its range of levels. Look-ups of missing rows fail with an
// exact text, give a neutral value or return null, depending on the method.
class ShopTablesTest : public ::testing::Test {
protected:
    IdleTest::TableSet tables;
};

// Levels 0 to 5 stored in order, thresholds rising.
constexpr const char* kVip = R"({"Contents":{"0":{"Param":100},"1":{"Param":300},"2":{"Param":600},
  "3":{"Param":1000},"4":{"Param":2000},"5":{"Param":5000,"ItemId":100003,"Num":7}}})";

// A row's Param is the total at which its level ends, not where it begins. A level therefore
// starts at the Param of the row below it.
TEST_F(ShopTablesTest, VipLevelsFollowTheThresholds) {
    auto vip = tables.Load<VipTable>(kVip);
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(vip->MinVipLevel(), 0u);
    EXPECT_EQ(vip->MaxVipLevel(), 5u);
    const std::uint32_t points[] = {0, 99, 100, 299, 300, 4999, 5000, 1000000};
    // The level is the first row whose Param exceeds the points: 99 is below 100 and gives 0,
    // while 100 itself already gives 1. 4999 is past 2000 but below 5000, so it is level 5. From
    // 5000 on no row matches and the top level is kept.
    const std::uint32_t levels[] = {0, 0, 1, 1, 2, 5, 5, 5};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(vip->GetVIPLevel(points[i]), levels[i]) << points[i];
    EXPECT_EQ(vip->GetNeededPointOfLevel(0), 0u);
    // The start of level 3 is the Param of level 2, 600. Level 0 has no row below it and starts at
    // 0.
    EXPECT_EQ(vip->GetNeededPointOfLevel(3), 600u);
    // A level outside the table gives 0 here, whereas the two look-ups further down throw for one.
    EXPECT_EQ(vip->GetNeededPointOfLevel(7), 0u);
    EXPECT_EQ(vip->GetNeededPointOfUpgrade(0), 100u);
    // The span of a level is its own Param minus the one below: 5000 - 2000 = 3000. For level 0 it
    // is 100 - 0.
    EXPECT_EQ(vip->GetNeededPointOfUpgrade(5), 3000u);  // the top span
    EXPECT_EQ(ErrorOf([&] { vip->GetNeededPointOfUpgrade(6); }), "未能找到等级6的升级配置");
    const std::uint32_t totals[] = {50, 350, 4999, 5000, 6000};
    // Progress inside the level is the total minus the level's start: 350 is level 2, so 350 - 300
    // = 50, and 4999 - 2000 = 2999. At the top it stops at the full span, so 6000 still gives
    // 3000.
    const std::uint32_t current[] = {50, 50, 2999, 3000, 3000};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(vip->GetCurrentPointByTotalPoint(totals[i]), current[i]) << totals[i];
    EXPECT_EQ(ErrorOf([&] { vip->GetVipConfigByLevel(9); }), "没有等级为9的VIP配置");
    // 9000 is beyond the last threshold and yields the top row. The level can be asked for by
    // passing that row back to the table.
    const OneVipLevel& top = vip->GetVipConfigByPoint(9000);
    EXPECT_EQ(vip->Level(top), 5u);
    EXPECT_EQ(VipTable::GetReward(top), (VipTable::Reward{100003, 7}));
}

TEST_F(ShopTablesTest, VipLevelsOfUnusualTables) {
    // Lowest level 3: points below its threshold still give 3.
    auto vip = tables.Load<VipTable>(R"({"Contents":{"3":{"Param":50},"4":{"Param":80}}})");
    // The lowest level in the table serves as the floor, not a fixed 0.
    EXPECT_EQ(vip->GetVIPLevel(0), 3u);
    // Stored out of order: the first row in stored order whose threshold exceeds the points.
    vip = tables.Load<VipTable>(
        R"({"Contents":{"0":{"Param":100},"2":{"Param":600},"1":{"Param":300},"3":{"Param":1000}}})");
    // The scan checks 100 and then 600, which is above 200, and stops at level 2. Level 1 with 300
    // would fit more tightly but is stored later, so the order of the rows in the file affects the
    // result.
    EXPECT_EQ(vip->GetVIPLevel(200), 2u);
    // One row of level 0: every total is level 0; above its threshold the row below is missing.
    vip = tables.Load<VipTable>(R"({"Contents":{"0":{"Param":100}}})");
    EXPECT_EQ(vip->GetVIPLevel(0), 0u);
    // Past the only threshold the top level is returned, and the top level here is 0.
    EXPECT_EQ(vip->GetVIPLevel(500), 0u);
    // A total equal to the threshold still works; only 101 and above needs the missing row.
    EXPECT_EQ(vip->GetCurrentPointByTotalPoint(100), 100u);
    EXPECT_THROW(vip->GetCurrentPointByTotalPoint(101), std::out_of_range);
}

TEST_F(ShopTablesTest, BadVipTablesFailPreparationAndKeepTheOldTable) {
    auto good = tables.Load<VipTable>(kVip);
    // Thresholds must rise strictly from level to level; two equal ones are refused.
    EXPECT_ANY_THROW(tables.Load<VipTable>(R"({"Contents":{"0":{"Param":5},"1":{"Param":5}}})"));
    // This compares pointers, so even a reloaded table with equal contents would fail the check.
    EXPECT_EQ(VipTable::Instance(), good);
    EXPECT_ANY_THROW(tables.Load<VipTable>(R"({"Contents":{}})"));
    EXPECT_EQ(VipTable::Instance(), good);
}

// Adds a switchable season card to the fake character, whose VIP level and month card are already
// plain fields. The tests change these between calls to move through the card tiers.
struct CardCharacter final : TestSupport::FakeCharacter {
    bool seasonCard = false;
    bool HaveSeasonCard() const override { return seasonCard; }
};

// Rows are keyed by the number of the ticket type: 1 BlackMarket, 2 Mission, 3 Bag, 4 Building, 40
// FastBattle. Times is the purchase an entry prices, and Vip is the lowest level that may use it.
// An entry without Times reads as Times 0 and prices each purchase that has no usable entry of its
// own. In row 40 Vip holds a card tier.
constexpr const char* kTickets = R"({"Contents":{
  "1":{"Cost":[{"Times":1,"ItemId":100003,"ItemCount":"10"},{"Times":2,"ItemId":100003,"ItemCount":"20"},
               {"ItemId":100003,"ItemCount":"50","Vip":3}]},
  "2":{"Cost":[{"Times":5,"ItemId":100003,"ItemCount":"5","Vip":2}]},
  "3":{"Cost":[{"Times":2,"ItemId":100003,"ItemCount":"7","Vip":4},{"ItemId":100001,"ItemCount":"1"}]},
  "40":{"Cost":[{"Times":1,"ItemId":100003,"ItemCount":"1"},{"Times":2,"ItemId":100003,"ItemCount":"2","Vip":1},
                {"Times":3,"ItemId":100003,"ItemCount":"3","Vip":2}]},
  "4":{}}})";

TEST_F(ShopTablesTest, TicketPricesAndMaximaPerLevel) {
    // Must come before the ticket queries: a level outside this table's range gets a maximum of 0.
    tables.Load<VipTable>(kVip);
    auto tickets = tables.Load<TicketConfigTable>(kTickets);
    ASSERT_NE(tickets, nullptr);
    CardCharacter c;
    TicketConfigTable::Cost cost;
    // Levels 0 to 2 can use the entries for purchases 1 and 2 only. From level 3 the Times 0 entry
    // applies and the maximum becomes -1, meaning no limit.
    const std::int32_t maxima[] = {2, 2, 2, -1, -1, -1};
    for (std::uint32_t level = 0; level <= 5; ++level) {
        c.vip = level;
        EXPECT_EQ(tickets->GetMaxTimes(c, TicketType::BlackMarket), maxima[level]) << level;
    }
    c.vip = 2;
    // The third purchase has no entry of its own, and the Times 0 entry asks for level 3, so at
    // level 2 there is no price.
    EXPECT_FALSE(tickets->GetCostByIdAndTimes(c, TicketType::BlackMarket, 3, cost));
    EXPECT_EQ(cost, (TicketConfigTable::Cost{0, 0}));
    c.vip = 3;
    ASSERT_TRUE(tickets->GetCostByIdAndTimes(c, TicketType::BlackMarket, 3, cost));
    EXPECT_EQ(cost, (TicketConfigTable::Cost{100003, 50}));
    c.vip = 5;
    ASSERT_TRUE(tickets->GetCostByIdAndTimes(c, TicketType::BlackMarket, 1, cost));
    // The Times 0 entry at 50 is open to level 5 too, but the purchase's own entry takes
    // precedence and costs 10.
    EXPECT_EQ(cost.second, 10);

    // (Times 5, Vip 2) only: nothing below level 2.
    c.vip = 1;
    EXPECT_EQ(tickets->GetMaxTimes(c, TicketType::Mission), 0);
    EXPECT_FALSE(tickets->CanBuy(c, TicketType::Mission, 5));
    c.vip = 2;
    // The maximum is the highest Times open to the level. It is 5 although purchases 1 to 4 have
    // no entries.
    EXPECT_EQ(tickets->GetMaxTimes(c, TicketType::Mission), 5);
    // An own entry above the level falls back to the Times 0 entry.
    c.vip = 1;
    // Bag has an entry for the second purchase, but it needs level 4.
    ASSERT_TRUE(tickets->GetCostByIdAndTimes(c, TicketType::Bag, 2, cost));
    EXPECT_EQ(cost, (TicketConfigTable::Cost{100001, 1}));
    // No entries: nothing can be bought; outside the VIP range the maximum is 0.
    EXPECT_EQ(tickets->GetMaxTimes(c, TicketType::Building), 0);
    c.vip = 9;
    EXPECT_EQ(tickets->GetMaxTimes(c, TicketType::BlackMarket), 0);

    // Fast battles go by card tier, whatever the VIP level.
    c.vip = 5;
    // Level 5 would satisfy all three entries of this row. Getting 1 shows that the tier, 0
    // without a card, is compared with Vip instead.
    EXPECT_EQ(tickets->GetMaxTimes(c, TicketType::FastBattle), 1);
    c.monthCard = true;
    EXPECT_EQ(tickets->GetMaxTimes(c, TicketType::FastBattle), 2);
    c.seasonCard = true;
    // The season card gives tier 2 and outranks the month card held at the same time; the lines
    // below show it is enough alone.
    EXPECT_EQ(tickets->GetMaxTimes(c, TicketType::FastBattle), 3);
    c.monthCard = false;
    EXPECT_TRUE(tickets->CanBuy(c, TicketType::FastBattle, 3));

    // A type without a row is an error, unlike Building above, whose empty row just allows
    // nothing. The text uses the type's name where there is one and the bare number otherwise, as
    // for 7.
    EXPECT_EQ(ErrorOf([&] { tickets->CanBuy(c, TicketType::WorldBoss, 1); }),
              "没有id为WorldBoss的刷新配置");
    EXPECT_EQ(ErrorOf([&] { tickets->GetMaxTimes(c, static_cast<TicketType>(7)); }),
              "没有id为7的刷新配置");
}

TEST_F(ShopTablesTest, DuplicateTicketTimesFailPreparation) {
    tables.Load<VipTable>(kVip);
    auto good = tables.Load<TicketConfigTable>(kTickets);
    // Two entries for the same purchase clash even when their Vip differs, so a price cannot be
    // staggered by level this way.
    EXPECT_ANY_THROW(tables.Load<TicketConfigTable>(
        R"({"Contents":{"1":{"Cost":[{"Times":1},{"Times":1,"Vip":2}]}}})"));
    EXPECT_EQ(TicketConfigTable::Instance(), good);
}

// A row read without preparing it (as the local server reads the served file) prices the next
// attempt as the prepared table's dialog does.
TEST_F(ShopTablesTest, TheNextAttemptsDiamondsFollowTheDialogsPrice) {
    tables.Load<VipTable>(kVip);
    auto tickets = tables.Load<TicketConfigTable>(kTickets);
    ASSERT_NE(tickets, nullptr);
    // The lambda returns the row by value. It does not check for a missing row, so a type may only
    // be used in the cases if it has one in the ticket table.
    const auto row = [&](TicketType type) {
        return tickets->Contents().Find(static_cast<std::uint32_t>(type))->value();
    };
    struct Case {
        TicketType type;
        std::uint32_t vip;
        // The number of purchases already made. The one being priced is this plus one, so 0 asks
        // for the first purchase and 7 for the eighth.
        std::int64_t bought;
        std::optional<std::int64_t> diamonds;
    } cases[] = {
        {TicketType::BlackMarket, 0, 0, 10},
        {TicketType::BlackMarket, 0, 1, 20},
        {TicketType::BlackMarket, 0, 2, std::nullopt},  // past the last priced purchase
        {TicketType::BlackMarket, 3, 7, 50},            // the Times 0 entry from its level on
        {TicketType::Bag, 4, 1, 7},
        {TicketType::Bag, 0, 1, std::nullopt},  // the fallback costs another currency
        {TicketType::BlackMarket, 0, -1, std::nullopt},
    };
    CardCharacter c;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(k.type)) + " vip " + std::to_string(k.vip) +
                     " bought " + std::to_string(k.bought));
        const OneTicketCost served = row(k.type);
        EXPECT_EQ(TicketConfigTable::NextAttemptDiamonds(served, k.vip, k.bought), k.diamonds);
        // A negative count has no matching dialog call: converted to unsigned, -1 + 1 would wrap
        // to 0 and ask for purchase 0.
        if (k.bought < 0)
            continue;
        c.vip = k.vip;
        TicketConfigTable::Cost shown;
        const bool priced = tickets->GetCostByIdAndTimes(
            c, k.type, static_cast<std::uint32_t>(k.bought) + 1, shown);
        // PriceOf must agree with the dialog in any currency. For Bag at level 0 both give the
        // fallback's 100001 and 1, while NextAttemptDiamonds above gives nothing because that
        // price is not in diamonds.
        EXPECT_EQ(
            TicketConfigTable::PriceOf(served, k.vip, static_cast<std::uint32_t>(k.bought) + 1),
            priced ? std::optional(shown) : std::nullopt);
    }
}

TEST_F(ShopTablesTest, PricesRoundTheCostUp) {
    auto prices = tables.Load<PriceTable>(
        R"({"Contents":{"1":0.5,"2":0.4,"3":2.5,"4":0,"5":3e9,"6":1e-10}})");
    // Both outputs start at -1, which no case expects, so the first case passes only if the call
    // writes them. They are shared between cases, so a refused purchase has to write its zeros
    // too.
    std::int64_t cost = -1;
    std::int64_t units = -1;
    // Each price is per unit. The cost is rounded up to whole coins, and the units are what that
    // cost buys, rounded down. Item 1 at 0.5: 3 units cost 1.5, so 2, which buys 4. Item 2 at 0.4:
    // 7 cost 2.8, so 3, which buys 7.5, so 7. Item 3 at 2.5: 5 cost 12.5, so 13, which buys 5.2,
    // so 5.
    struct Case {
        std::uint32_t item;
        std::int64_t count;
        bool can;
        std::int64_t cost, units;
    } cases[] = {
        {1, 0, true, 0, 0},  {1, 3, true, 2, 4},  {2, 7, true, 3, 7},  {3, 5, true, 13, 5},
        {4, 9, true, 0, 0},  {9, 1, false, 0, 0}, {5, 1, false, 0, 0},  // a cost past int32
        {6, 1, false, 0, 0},                                            // units past int32
    };
    for (const Case& k : cases) {
        // A price of 0 is allowed and yields zero units, so a true result does not guarantee that
        // there is something to hand out. Item 9 has no price and is refused.
        EXPECT_EQ(prices->CanBuy(k.item, k.count, cost, units), k.can) << k.item;
        EXPECT_EQ(cost, k.cost) << k.item;
        EXPECT_EQ(units, k.units) << k.item;
    }
    EXPECT_TRUE(prices->CanBuy(1));
    EXPECT_FALSE(prices->CanBuy(9));
}

TEST_F(ShopTablesTest, ResourcesAreFoundByTheirItem) {
    auto resources = tables.Load<ResourceTable>(R"({"Contents":{
      "1":{"ItemId":300,"Num":"500","CoinId":100003,"Price":"20"},
      "7":{"ItemId":100,"Num":"1","Price":"3"}}})");
    const auto& all = resources->GetAllResourcesConfig();
    ASSERT_EQ(all.size(), 2u);
    // Item 100 comes first although its row, 7, is stored after row 1.
    EXPECT_EQ(all[0]->itemid(), 100u);
    EXPECT_EQ(all[1]->itemid(), 300u);
    EXPECT_EQ(resources->GetResourcePriceConfig(300).price(), 20);
    // 7 is a row key, not an item ID, and must not be accepted as one.
    EXPECT_EQ(ErrorOf([&] { resources->GetResourcePriceConfig(7); }), "物品7无法购买");
    // For 3 purchases the pair is the amount received, 3 * 500, followed by the price, 3 * 20.
    EXPECT_EQ(ResourceTable::Purchase(resources->GetResourcePriceConfig(300), 3),
              (std::pair<std::int64_t, std::int64_t>{1500, 60}));
    // Rows are found by item, so two rows for item 5 would be ambiguous and the load fails.
    EXPECT_ANY_THROW(
        tables.Load<ResourceTable>(R"({"Contents":{"1":{"ItemId":5},"2":{"ItemId":5}}})"));
    EXPECT_EQ(ResourceTable::Instance(), resources);
}

TEST_F(ShopTablesTest, ChargeProductsAndShops) {
    auto charge = tables.Load<ChargeTable>(R"({"Contents":{
      "1":{"BasicDiamond":60,"Price":199},"2":{"BasicDiamond":300,"ExtraDiamond":30,"Price":3000},
      "8":{"BasicDiamond":300,"Price":3000,"Type":1}}})");
    const OneChargeEntry& first = charge->GetChargeConfig(1);
    EXPECT_EQ(charge->Id(first), 1u);
    EXPECT_EQ(ChargeTable::TotalDiamond(first), 60);
    // The first charge doubles the basic amount: 2 * 60.
    EXPECT_EQ(charge->FirstChargeDouble(first), 120);
    // 300 basic plus 30 extra; with this flag the order is not doubled.
    EXPECT_EQ(charge->OrderDiamonds(charge->GetChargeConfig(2), true), 330);
    // PriceUnits drops the fraction, 199 / 100 = 1, while the display text keeps it. The two are
    // not interchangeable.
    EXPECT_EQ(ChargeTable::PriceUnits(first), 1);
    EXPECT_EQ(ChargeTable::PriceText(first), "1.99");
    ASSERT_EQ(charge->GetAllChargeConfig().size(), 3u);
    // The third product is row 8, whose Type 1 keeps it out of the charge tab.
    EXPECT_FALSE(ChargeTable::InChargeTab(*charge->GetAllChargeConfig()[2]));
    EXPECT_EQ(ErrorOf([&] { charge->GetChargeConfig(5); }), "没有ID为5的钻石充值配置");

    auto gifts = tables.Load<ChargeGiftTable>(R"({"Contents":{"21":{"Reward":[{"Item":7}]}}})");
    EXPECT_EQ(gifts->GreenHandGiftConfig().reward(0).item(), 7u);
    // Only row 21 is loaded. The other gift has its own row, and asking for it throws instead of
    // returning an empty gift.
    EXPECT_ANY_THROW(gifts->OverBalancedGift());

    auto duel = tables.Load<DuelShopTable>(
        R"({"Contents":{"1":{"ItemType":1,"Limit":3},"2":{"Limit":-1}}})");
    auto guild = tables.Load<GuildShopTable>(R"({"Contents":{"1":{"ItemType":4}}})");
    EXPECT_EQ(Commodity::GetItemType(duel->GetCommodity(1)), CommodityType::Item);
    EXPECT_EQ(Commodity::GetItemType(guild->GetCommodity(1)), CommodityType::Fashion);
    // Row 2 has no ItemType, which reads as 0 and is passed on as it is, without an error.
    EXPECT_EQ(static_cast<int>(Commodity::GetItemType(duel->GetCommodity(2))), 0);
    // Sold out means the bought count has reached the limit, so 3 of 3 is already too many for
    // another purchase.
    EXPECT_TRUE(Commodity::IsSoldOut(duel->GetCommodity(1), 3));
    EXPECT_FALSE(Commodity::IsSoldOut(duel->GetCommodity(2), 100));   // -1: unlimited
    EXPECT_FALSE(Commodity::IsSoldOut(guild->GetCommodity(1), 100));  // 0: unlimited
    // Both shops share the commodity helpers, but each names itself in its look-up error.
    EXPECT_EQ(ErrorOf([&] { duel->GetCommodity(5); }), "没有ID为5的决斗商店商品");
    EXPECT_EQ(ErrorOf([&] { guild->GetCommodity(2); }), "没有ID为2的公会商店商品");
}

TEST_F(ShopTablesTest, GiftTurnsAndPoolWindows) {
    auto gifts = tables.Load<GiftTable>(R"({"Contents":{"3":{"Gift":[
      {"Order":1,"Limit":3,"Discount":30,"Reward":[{"Item":100007,"Num":"5"}]},{"Order":2,"Limit":1},
      {"Order":0,"Limit":9},{"Order":2,"Limit":2}]}}})");
    const OneGiftEntry& gift = gifts->GetGiftConfig(3);
    EXPECT_EQ(gifts->Id(gift), 3u);
    EXPECT_EQ(gifts->GetGiftConfig(gift, 1)->limit(), 3);
    EXPECT_EQ(gifts->GetGiftConfig(gift, 2)->limit(), 2);  // the later of two Order 2 offers
    // No offer has Order 3, so the Order 0 offer stands in for that turn, much like Times 0 in the
    // ticket table.
    EXPECT_EQ(gifts->GetGiftConfig(gift, 3)->limit(), 9);  // the Order 0 offer
    const OneTurnGift& turn1 = *gifts->GetGiftConfig(gift, 1);
    EXPECT_EQ(GiftTable::LeftCount(turn1, 1), 2);
    // 3 - 4 would be negative; the remaining count stops at 0.
    EXPECT_EQ(GiftTable::LeftCount(turn1, 4), 0);
    // Discount is the part of the price still paid: 30 means 100 - 30 = 70 percent off.
    EXPECT_EQ(GiftTable::OffPercent(turn1), 70);
    EXPECT_EQ(gifts->GetRewards(turn1), (GiftTable::Rewards{{100007, 5}}));
    EXPECT_EQ(ErrorOf([&] { gifts->GetGiftConfig(7); }), "没有id为7的礼包配置");
    // Offers of turns 1 and 2 only: turn 3 has none.
    gifts =
        tables.Load<GiftTable>(R"({"Contents":{"4":{"Gift":[{"Order":1},{"Order":2}]},"5":{}}})");
    // The pointer starts out non-null, so finding it null afterwards proves that a failed look-up
    // clears it.
    const OneTurnGift* none = &turn1;
    EXPECT_FALSE(gifts->HaveGiftConfig(gifts->GetGiftConfig(4), 3, none));
    EXPECT_EQ(none, nullptr);
    // Row 5 exists but has no offers, which gives null, whereas a missing row throws.
    EXPECT_EQ(gifts->GetGiftConfig(gifts->GetGiftConfig(5), 1), nullptr);

    // A bound may be a date or a time span counted from the opening moment passed as the last
    // argument. "2" is two days, and "9.00:00:00" is nine days written out in full.
    auto pools = tables.Load<DrawPoolTimeLimitTable>(R"({"Contents":{
      "4":{"PoolStartTime":"2","PoolEndTime":"9.00:00:00"},
      "5":{"PoolStartTime":"2026-01-01 00:00","PoolEndTime":"3"}}})");
    const auto open = platform::DateTime(2026, 6, 1, 0, 0, 0);
    const auto days = [](double n) { return platform::TimeSpan::FromDays(n); };
    EXPECT_FALSE(pools->IsTimeMatch(4, open + days(1), open));
    // The start belongs to the window and the end does not: pool 4 is open from exactly two days
    // after opening until just before nine days after it.
    EXPECT_TRUE(pools->IsTimeMatch(4, open + days(2), open));  // the third day
    EXPECT_TRUE(pools->IsTimeMatch(4, open + days(8.5), open));
    EXPECT_FALSE(pools->IsTimeMatch(4, open + days(9), open));  // the tenth day
    // A date start with a span end: the end date stays the earliest date, never open.
    EXPECT_FALSE(pools->IsTimeMatch(5, open, open));
    // Neither pool 3 nor pool 6 has a row, yet 3 counts as open and 6 as closed, so the answer for
    // a missing row depends on the pool number.
    EXPECT_TRUE(pools->IsTimeMatch(3, open, open));
    EXPECT_FALSE(pools->IsTimeMatch(6, open, open));
    EXPECT_EQ(pools->GetPoolLimitConfig(6), nullptr);
}

}  // namespace
}  // namespace Orvex::Config
