// The shop's gift and draw tables: discounts, gift editions, limited, daily and on-sale gifts, the
// black market's goods, activity draws, draw activities and the draw pools with their pity records;
// their picks on scripted draws, error texts and the preparation failures that keep the old table.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "data/hero/IUnlockConditions.h"
#include "data/shop/BlackMarketOffer.h"
#include "data/idle/IdleTestSupport.h"
#include "data/shop/DailyGiftTable.h"
#include "data/shop/DiscountTable.h"
#include "data/shop/DrawActivityTable.h"
#include "data/shop/DrawProbNewYearTable.h"
#include "data/shop/DrawProbTable.h"
#include "data/shop/DrawRecords.h"
#include "data/shop/DrawTable.h"
#include "data/shop/GiftChargeTable.h"
#include "data/shop/GoodsTable.h"
#include "data/shop/LimitGiftTable.h"
#include "data/shop/SaleGiftTable.h"
#include "platform/base/ArgumentOutOfRangeException.h"
#include "platform/base/DateTime.h"
#include "platform/base/DeviceTimeZone.h"
#include "platform/base/OverflowException.h"
#include "platform/base/TimeSpan.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;
using IdleTest::ScriptedRandom;
using platform::DateTime;
using platform::TimeSpan;

// Holds the table set through which the tests load their rows. A successful load becomes the
// table's Instance, and many tests end by checking that a failed load left that pointer alone.
class ShopDrawTablesTest : public ::testing::Test {
protected:
    // The zone override is shared by the whole process. Resetting it here also covers a test that
    // stops early, so no later test runs in a shifted zone.
    void TearDown() override { platform::DeviceTimeZone::Reset(); }
    IdleTest::TableSet tables;
};

TEST_F(ShopDrawTablesTest, DiscountsByCost) {
    auto table = tables.Load<DiscountTable>(R"({"Contents":{"1":{"Cost":[
      {"Discount":60,"Prob":600},{"Discount":70,"Prob":300},{"Discount":80,"Prob":50}]}}})");
    const DiscountConfig& row = DiscountTable::Config();
    // The draws sit on both sides of each limit. For diamonds the Probs 600, 300 and 50 add up to
    // limits of 600, 900 and 950, and 950 to 999 pays the full 100. For other goods the third
    // level alone counts: 0 to 49 gives 80, the rest 100.
    struct Case {
        bool diamond;
        std::int32_t draw, discount;
    } cases[] = {{true, 0, 60},   {true, 599, 60}, {true, 600, 70},  {true, 899, 70},
                 {true, 900, 80}, {true, 949, 80}, {true, 950, 100}, {true, 999, 100},
                 {false, 0, 80},  {false, 49, 80}, {false, 50, 100}};
    for (const Case& c : cases) {
        ScriptedRandom random({c.draw});
        EXPECT_EQ(table->GetDiscountByCost(row, c.diamond, random), c.discount) << c.draw;
        // One draw, out of 1000 and not out of the 950 the levels add up to; the gap is what gives
        // the full price.
        EXPECT_EQ(random.bounds, (std::vector<std::int32_t>{1000}));
    }
    // One or two levels: other goods pay the full price without a draw.
    table =
        tables.Load<DiscountTable>(R"({"Contents":{"1":{"Cost":[{"Discount":50,"Prob":999}]}}})");
    ScriptedRandom none;
    EXPECT_EQ(table->GetDiscountByCost(DiscountTable::Config(), false, none), 100);
    // Without row 1 the load fails and the old table stays.
    EXPECT_ANY_THROW(tables.Load<DiscountTable>(R"({"Contents":{"2":{}}})"));
    // Compares with the one-level table, the last that loaded successfully.
    EXPECT_EQ(DiscountTable::Instance(), table);
}

TEST_F(ShopDrawTablesTest, GiftEditionsFollowTheStartInTheDeviceZone) {
    // A lambda, because the same rows are loaded once under each zone.
    const auto load = [&] {
        return tables.Load<GiftChargeTable>(R"({"Contents":{
          "5":{"StartTime":"1970-01-12 13:46:40","EndTime":"1970-02-01 00:00:00","Gift":[{"Limit":2}]},
          "6":{"StartTime":"3.00:00:00","EndTime":"9"}}})");
    };
    platform::DeviceTimeZone::SetFixedOffset(0);
    auto table = load();
    // The edition is the start in Unix seconds plus the row's key: 11 days are 950,400 seconds and
    // 13:46:40 is 49,600, together 1,000,000, plus key 5.
    EXPECT_EQ(table->CurId(table->GetGiftChargeConfig(5)), 1'000'005u);  // Unix 1,000,000
    // Row 6 starts at a day offset instead of a date, so a fixed number takes the place of the
    // seconds. The sum needs an unsigned 32-bit type.
    EXPECT_EQ(table->CurId(table->GetGiftChargeConfig(6)), 6u + 2147483648u);
    EXPECT_TRUE(table->GetRewards(table->GetGiftChargeConfig(5).gift(0)).empty());
    // Nine hours east the same local text is nine hours earlier in Unix time.
    platform::DeviceTimeZone::SetFixedOffset(9 * TimeSpan::TicksPerHour);
    table = load();
    // 9 * 3600 is 32,400 seconds, so the edition becomes 967,605.
    EXPECT_EQ(table->CurId(table->GetGiftChargeConfig(5)), 1'000'005u - 9 * 3600);
    EXPECT_EQ(ErrorOf([&] { table->GetGiftChargeConfig(9); }), "没有id为9的现金礼包配置");
}

// Stands in for the unlock rules and grants id 0 alone. A row without an UnlockId reads as 0, so
// gift 8 passes and gift 4, with 12, does not.
struct NoConditions final : Data::IUnlockConditions {
    bool CanUnlock(const Data::ICharacterData&, std::uint32_t unlockId,
                   Data::UnlockParam) const override {
        return unlockId == 0;
    }
};

TEST_F(ShopDrawTablesTest, LimitedGiftsByItemAndDeadline) {
    auto table = tables.Load<LimitGiftTable>(R"({"Contents":{
      "8":{"Reward":[{"Item":1001}],"Time":90},"3":{"Reward":[{"Item":7},{"Item":1001}]},
      "4":{"UnlockId":12}}})");
    // Rows 8 and 3 both hold item 1001. The first stored row wins, not the lowest key.
    EXPECT_EQ(table->Key(*table->GetGiftWithItem(1001)), 8u);
    // A missing item or key gives a null pointer here, not an error.
    EXPECT_EQ(table->GetGiftWithItem(2), nullptr);
    EXPECT_EQ(table->GetLimitGiftConfig(99), nullptr);
    IdleTest::FakeCharacter c;
    NoConditions conditions;
    EXPECT_FALSE(LimitGiftTable::CanUnlock(*table->GetLimitGiftConfig(4), c, conditions));
    EXPECT_TRUE(LimitGiftTable::CanUnlock(*table->GetLimitGiftConfig(8), c, conditions));

    Data::LimitGiftProto record;
    record.set_key(8);
    const DateTime unlocked(2026, 3, 1, 10, 0, 0, platform::DateTimeKind::Utc);
    std::int64_t seconds = 0;
    std::int32_t nanos = 0;
    unlocked.ToTimestamp(seconds, nanos);
    record.mutable_unlocktime()->set_seconds(seconds);
    // Gift 8 has a Time of 90, counted in minutes: 10:00 plus 90 minutes is 11:30. The deadline
    // itself still counts, and one tick later does not.
    const DateTime deadline(2026, 3, 1, 11, 30, 0, platform::DateTimeKind::Utc);
    EXPECT_TRUE(table->IsAvailable(record, deadline));
    EXPECT_FALSE(table->IsAvailable(record, deadline + TimeSpan::FromTicks(1)));
    record.set_isbought(true);
    // Checked at the moment of unlocking, so that being bought is the one reason left for the
    // refusal.
    EXPECT_FALSE(table->IsAvailable(record, unlocked));
    record.set_key(99);
    // Cleared again, so that the unknown key 99 alone causes the last refusal.
    record.set_isbought(false);
    EXPECT_FALSE(table->IsAvailable(record, unlocked));
}

TEST_F(ShopDrawTablesTest, DailyGiftDaysWindowsAndPicks) {
    auto table = tables.Load<DailyGiftTable>(R"({"Contents":{
      "1":{"Pool":[{"Reward":[{"Prob":10},{"Prob":0},{"Prob":30}]},{"Reward":[{"Prob":0}]},{}],
           "StartTime":"1.00:00:00","EndTime":"2.00:00:00"},
      "2":{},"3":{}}})");
    // A day without a row of its own takes the last stored row, so 0 and 7 both give 3. The days
    // do not wrap: 7 modulo 3 would give row 1.
    EXPECT_EQ(table->Day(table->GetDailyGiftEntryByDay(0)), 3);
    EXPECT_EQ(table->Day(table->GetDailyGiftEntryByDay(7)), 3);
    EXPECT_EQ(table->Day(table->GetDailyGiftEntryByDay(2)), 2);
    const DailyGiftEntry& first = table->GetDailyGiftEntryByDay(1);
    // Pool 0 weighs 10, 0 and 30: draws 0 to 9 give index 0, 10 to 39 give index 2, and the entry
    // of weight 0 is passed over. Pool 1 has a total of 0 and pool 2 has no rewards; both give
    // index 0.
    const struct {
        std::int32_t pool, draw, index;
    } picks[] = {{0, 0, 0}, {0, 9, 0}, {0, 10, 2}, {0, 39, 2}, {1, 0, 0}, {2, 0, 0}};
    for (const auto& p : picks) {
        ScriptedRandom random({p.draw});
        EXPECT_EQ(table->RandomGift(first, p.pool, random), p.index) << p.pool << " " << p.draw;
    }
    EXPECT_EQ(ErrorOf([&] { table->RandomGift(first, -1); }), "index不能为-1");
    // The row has three pools, so 3 is the first index past the end. It raises the range
    // exception, while -1 above has a message of its own.
    EXPECT_THROW(table->RandomGift(first, 3), platform::ArgumentOutOfRangeException);
    const DateTime open(2026, 1, 1, 0, 0, 0);
    // The times are offsets from the opening moment: the window starts one day after it, with the
    // start included, and closes at two days, with the end excluded.
    EXPECT_TRUE(table->IsValid(first, open + TimeSpan::FromDays(1), open));
    EXPECT_FALSE(table->IsValid(first, open + TimeSpan::FromDays(2), open));
    EXPECT_FALSE(table->IsValid(table->GetDailyGiftEntryByDay(2), open, open));  // empty texts

    table = tables.Load<DailyGiftTable>(R"({"Contents":{"3":{},"1":{},"2":{}}})");
    // Day 7 has no row again, and the result is 2 because that row is stored last, although 3 is
    // the highest key.
    EXPECT_EQ(table->Day(table->GetDailyGiftEntryByDay(7)), 2);
    EXPECT_ANY_THROW(tables.Load<DailyGiftTable>(R"({"Contents":{}})"));
    // The weights of a pool are added up during loading, and 2147483647 + 1 no longer fits an
    // int32. The load fails before any draw is made.
    EXPECT_THROW(
        tables.Load<DailyGiftTable>(
            R"({"Contents":{"1":{"Pool":[{"Reward":[{"Prob":2147483647},{"Prob":1}]}]}}})"),
        platform::OverflowException);
    EXPECT_EQ(DailyGiftTable::Instance(), table);
}

TEST_F(ShopDrawTablesTest, OnsaleGiftLoopsAndWindows) {
    auto table = tables.Load<SaleGiftTable>(R"({"Contents":{
      "1":{"IsLoop":true,"Gift":[{"StartTime":"2026-05-01 00:00:00","EndTime":"24"},{"EndTime":"48"}]},
      "2":{"Gift":[{"StartTime":"1.00:00:00","EndTime":"2.00:00:00"},
                   {"StartTime":"2026-05-01 00:00:00","EndTime":"2026-05-02 00:00:00"}]}}})");
    const OnsaleGift& loop = *table->GetGiftByKey(1);
    // In a loop row the EndTime values are lengths in hours: 24 + 48 = 72 for one full round.
    EXPECT_EQ(table->TotalDuration(loop), 72);
    EXPECT_EQ(table->Times(loop.gift(1)).Duration, 48);  // bare hours, not days
    const DateTime s(2026, 5, 1, 0, 0, 0);
    const DateTime open(2020, 1, 1, 0, 0, 0);
    // Hours after the loop's start, which is the StartTime of its first gift.
    const auto at = [&](double hours) { return s + TimeSpan::FromHours(hours); };
    const auto tick = TimeSpan::FromTicks(1);
    // Hour 30 lies between 24 and 72, in the second gift's stretch. The first gift has already
    // finished once and is at turn 1, while the second is still in turn 0.
    EXPECT_EQ(table->GetLoopIndex(loop, at(30), open), 1);
    EXPECT_EQ(table->GetLoopTurn(loop, at(30), open, 0), 1);
    EXPECT_EQ(table->GetLoopTurn(loop, at(30), open, 1), 0);
    EXPECT_EQ(table->GetLoopIndex(loop, at(24), open), 1);
    // The two methods treat the border differently. At exactly hour 24 the index has moved on to
    // gift 1, but gift 0 is still in turn 0; its turn goes up one tick later.
    EXPECT_EQ(table->GetLoopTurn(loop, at(24), open, 0), 0);
    EXPECT_EQ(table->GetLoopTurn(loop, at(24) + tick, open, 0), 1);
    // Hour 72 ends the first round, so the index starts again at 0.
    EXPECT_EQ(table->GetLoopIndex(loop, at(72), open), 0);
    EXPECT_EQ(table->GetLoopIndex(loop, s, open), 0);
    // Before the start there is no current gift, which is shown as -1.
    EXPECT_EQ(table->GetLoopIndex(loop, s - tick, open), -1);
    EXPECT_FALSE(table->IsAvailable(loop, s - tick, open, 0));
    EXPECT_TRUE(table->IsAvailable(loop, at(30), open, 1));
    EXPECT_FALSE(table->IsAvailable(loop, at(30), open, 2));

    const OnsaleGift& fixed = *table->GetGiftByKey(2);
    // A row without IsLoop has no loop position, even while one of its gifts is on sale.
    EXPECT_EQ(table->GetLoopIndex(fixed, s, open), -1);
    EXPECT_TRUE(table->IsAvailable(fixed, open + TimeSpan::FromDays(2), open, 0));  // end included
    // The second gift has calendar dates, so the opening day in 2020 plays no part in its window.
    EXPECT_TRUE(table->IsAvailable(fixed, s, open, 1));
    EXPECT_TRUE(table->IsAvailable(fixed, s + TimeSpan::FromDays(1), open, 1));
    EXPECT_EQ(table->GetGiftByKey(3), nullptr);
}

TEST_F(ShopDrawTablesTest, BlackMarketGoodsByWeight) {
    // Loaded before the goods are priced, because GetRandomCost takes its discount from this
    // table. A Prob of 1000 covers the whole range 0 to 999, so the scripted draw gives 80.
    tables.Load<DiscountTable>(
        R"({"Contents":{"1":{"Cost":[{"Discount":80,"Prob":1000},{"Discount":90,"Prob":0}]}}})");
    auto goods = tables.Load<GoodsTable>(R"({"Contents":{
      "1":{"Sell":[{"Prob1":0},{"Type":2,"Prob1":5,"Goods":[{"Itemid":7,"Prob2":1,"Coin":100003,
           "Cost":[{"Num":"3","Price":"90"}]}]},{"Prob1":5}]},
      "2":{"Sell":[{"Prob1":0,"Goods":[{"Itemid":8,"Prob2":1}]}]}}})");
    const auto sells = goods->GetSellsByBlackMarketLevel(1);
    // The group weights are 0, 5 and 5, so a fraction below 0.5 picks group 1 and the rest group
    // 2. Group 0 is not picked even at 0.0.
    const struct {
        double x;
        int group;
    } draws[] = {{0.0, 1}, {0.49, 1}, {0.5, 2}, {0.99, 2}};
    for (const auto& d : draws) {
        ScriptedRandom random({}, {d.x});
        EXPECT_EQ(goods->GetARandomSellType(1, random), sells[d.group]) << d.x;
    }
    // The first fraction chooses the group and the second the good in it: 0.2 falls in group 1,
    // whose single good is taken for any second number.
    ScriptedRandom both({}, {0.2, 0.7});
    const Good* good = goods->GetRandomGoodByBlackMarketLevel(1, both);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->itemid(), 7u);
    // The type is written on the sell group, not on the good, so it has to be found through the
    // table.
    EXPECT_EQ(goods->ItemType(*good), 2u);
    // Level 2 has a single group of weight 0, so there is nothing to pick and the call throws.
    EXPECT_ANY_THROW(goods->GetRandomGoodByBlackMarketLevel(2));
    EXPECT_THROW(goods->GetSellsByBlackMarketLevel(9), std::out_of_range);
    // One option: still one number taken, then the discount's draw.
    ScriptedRandom cost({0}, {0.9});
    std::int64_t count = 0, price = 0;
    std::int32_t discount = 0;
    goods->GetRandomCost(*good, count, price, discount, cost);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(price, 90);
    EXPECT_EQ(discount, 80);
    // Both scripted numbers must be used up: the fraction for the cost option and the integer for
    // the discount.
    EXPECT_TRUE(cost.Done());
    EXPECT_EQ(ErrorOf([&] { goods->GetPriceByCount(*good, 4); }),
              "未能找到数量为4的商品7的售卖信息！");

    // A count offered twice, or group weights past uint32, fail; the old table stays.
    EXPECT_ANY_THROW(tables.Load<GoodsTable>(
        R"({"Contents":{"1":{"Sell":[{"Goods":[{"Cost":[{"Num":"1"},{"Num":"1"}]}]}]}}})"));
    EXPECT_THROW(tables.Load<GoodsTable>(
                     R"({"Contents":{"1":{"Sell":[{"Prob1":4294967295},{"Prob1":1}]}}})"),
                 platform::OverflowException);
    EXPECT_EQ(GoodsTable::Instance(), goods);

    // The record's good: Discount in tenths.
    Data::BlackMarketGoodDataProto offered;
    offered.set_price(1000);
    offered.set_discount(8);
    // 8 tenths of 1000 is 800. The mark shows the part taken off, 10 - 8 = 2 tenths, as 20%.
    EXPECT_EQ(Data::BlackMarketOffer::Price(offered), 800);
    EXPECT_EQ(Data::BlackMarketOffer::Mark(offered), "20%OFF");
    offered.set_cointype(ConfigsExtensions::GPM_ID);
    // For this coin type the discounted price is multiplied by the given factor: 800 * 2.5 = 2000.
    EXPECT_EQ(Data::BlackMarketOffer::ShownPrice(offered, 2.5f), 2000);
    offered.set_discount(10);
    // Ten tenths is the full price, so there is no mark to show.
    EXPECT_EQ(Data::BlackMarketOffer::Mark(offered), "");
}

TEST_F(ShopDrawTablesTest, ActivityDrawPrizesPricesAndWindows) {
    // Row 3 loads despite its large weights and its unreadable StartTime. This table meets such
    // values when the row is used, unlike the pool tables, which refuse an overflowing total while
    // loading.
    auto draws = tables.Load<DrawTable>(R"({"Contents":{
      "1":{"Rewards":[{"ItemId":1,"Prob":10},{"ItemId":2,"Prob":0},{"ItemId":3,"Prob":30,"Limit":3}],
           "Costs":["5","9"],"LoopOffset":"1","StartTime":"0","EndTime":"7"},
      "2":{"Rewards":[{"ItemId":4},{"ItemId":4}],"IsRealTime":true,
           "StartRealTime":"2026-01-01 00:00:00","EndRealTime":"2026-01-02 00:00:00"},
      "3":{"Rewards":[{"ItemId":1,"Prob":2147483647},{"ItemId":2,"Prob":1}],"StartTime":"x"}}})");
    std::int32_t index = 0;
    // Each set bit marks a prize as won. With all three set nothing is left: the result is null
    // and the index -1.
    EXPECT_EQ(draws->GetRandomReward(1, 0b111, index), nullptr);
    EXPECT_EQ(index, -1);
    // In -1 every bit is set, so it also reads as all prizes won.
    EXPECT_EQ(draws->GetRandomReward(1, -1, index), nullptr);
    // Fewer than three bits: the Limit 3 prize is held back; draw r over weights 10 and 0.
    ScriptedRandom low({9});
    EXPECT_EQ(draws->GetRandomReward(1, 0, index, low)->itemid(), 1u);
    // The total is 10 and not 40, since the held-back prize's weight of 30 is left out.
    EXPECT_EQ(low.bounds, (std::vector<std::int32_t>{10}));
    // Bits past the prize list count: prize 0 won and bits 8, 9 set → three won.
    ScriptedRandom three({10});
    // Prize 0 is gone, which leaves weights 0 and 30, so a draw of 10 falls on item 3.
    EXPECT_EQ(draws->GetRandomReward(1, 0b1100000001, index, three)->itemid(), 3u);
    EXPECT_EQ(index, 2);
    // All candidates weigh 0: the last; equal prizes: the first's index.
    ScriptedRandom zero({0});
    EXPECT_EQ(draws->GetRandomReward(2, 0b1, index, zero)->itemid(), 4u);
    EXPECT_EQ(index, 0);
    // A candidate total past int32 fails that call with the generator's argument error.
    EXPECT_THROW(draws->GetRandomReward(3, 0, index), platform::ArgumentOutOfRangeException);

    // The first argument counts from 0 into Costs, here "5" and "9". An index past the end, a
    // negative one and an unknown activity all give kNoPrice, with no exception.
    EXPECT_EQ(draws->GetCost(0, 1), 5);
    EXPECT_EQ(draws->GetCost(2, 1), DrawTable::kNoPrice);
    EXPECT_EQ(draws->GetCost(-1, 1), DrawTable::kNoPrice);
    EXPECT_EQ(draws->GetCost(0, 9), DrawTable::kNoPrice);

    const DateTime open(2025, 12, 1, 0, 0, 0);
    const auto tick = TimeSpan::FromTicks(1);
    // The LoopOffset of 1 moves the window to one day after opening. With an EndTime of 7 it
    // closes at day 8, which is itself excluded.
    EXPECT_FALSE(draws->IsActivityEnabled(1, open + TimeSpan::FromDays(1) - tick, open));
    EXPECT_TRUE(draws->IsActivityEnabled(1, open + TimeSpan::FromDays(1), open));
    EXPECT_FALSE(draws->IsActivityEnabled(1, open + TimeSpan::FromDays(8), open));
    // Row 2 runs by calendar dates, so the opening day does not matter. Its start is included and
    // its end is not.
    EXPECT_TRUE(draws->IsActivityEnabled(2, DateTime(2026, 1, 1, 0, 0, 0), open));
    EXPECT_FALSE(draws->IsActivityEnabled(2, DateTime(2026, 1, 2, 0, 0, 0), open));
    EXPECT_ANY_THROW(draws->IsActivityEnabled(3, open, open));
    // An unknown activity throws here, while GetCost answers it with kNoPrice.
    EXPECT_THROW(draws->IsActivityEnabled(9, open, open), std::out_of_range);
}

TEST_F(ShopDrawTablesTest, DrawActivitiesIncludeTheirEnd) {
    auto table = tables.Load<DrawActivityTable>(R"({"Contents":{
      "1":{"StartTime":"2026-01-01 00:00:00","EndTime":"2026-01-10 00:00:00"},
      "2":{"StartTime":"2026-01-05 00:00:00","EndTime":"2026-01-20 00:00:00"}}})");
    const DateTime end(2026, 1, 10, 0, 0, 0);
    // Both rows cover 10 January, and the first stored one is returned. One tick later the first
    // has ended and the second takes over.
    EXPECT_EQ(table->GetDrawActivity(end), &table->Contents().At(1));
    EXPECT_EQ(table->GetDrawActivity(end + TimeSpan::FromTicks(1)), &table->Contents().At(2));
    EXPECT_EQ(table->GetDrawActivity(DateTime(2025, 1, 1, 0, 0, 0)), nullptr);
    // This table reads its dates while loading, so a bad date fails the load and not a later
    // lookup.
    EXPECT_ANY_THROW(tables.Load<DrawActivityTable>(
        R"({"Contents":{"1":{"StartTime":"soon","EndTime":"2026-01-10 00:00:00"}}})"));
    EXPECT_EQ(DrawActivityTable::Instance(), table);
}

// Legendary 2, Epic 8, Rare 30, MeltPoint 60 (the worked example).
constexpr const char* kPools = R"({"Contents":{"7":{"Pool":[
  {"ID":1,"Rank":5,"Prob":2,"Goods":[{"Id":11,"ProbCount":[{"Prob":1}]},{"Id":12,"ProbCount":[{"Prob":1}]}]},
  {"ID":3,"Rank":4,"Prob":8,"Goods":[{"Id":31,"ProbCount":[{"Prob":10},{"Prob":40,"Count":50}]},
                                     {"Id":32,"ProbCount":[{"Prob":5,"Count":5}]}]},
  {"ID":5,"Rank":3,"Prob":30,"Goods":[{"Id":51,"ProbCount":[{"Prob":0}]},{"Id":52,"ProbCount":[{"Prob":0}]}]},
  {"ID":2,"Rank":1,"Prob":60,"Goods":[{"Id":21,"ProbCount":[{"Prob":2}],"MinCount":1,"MaxCount":1},
                                     {"Id":22,"ProbCount":[{"Prob":8}]}]}]}}})";

TEST_F(ShopDrawTablesTest, PoolsDrawTypesGoodsAndCounts) {
    auto pools = tables.Load<DrawProbTable>(kPools);
    const PreparedDrawPool& pool = pools->GetPoolById(7);
    // 2 + 8 + 30 + 60.
    EXPECT_EQ(pool.TotalProb(), 100);
    EXPECT_EQ(pool.GetDrawTypesBeyondEpic(),
              (std::vector<DrawType>{DrawType::LegendarySupporter, DrawType::EpicSupporter}));
    // The rows are walked in stored order, IDs 1, 3, 5, 2, with limits at 2, 10, 40 and 100. The
    // draws touch both ends of each range. The empty list passed below means that all types take
    // part.
    const struct {
        std::int32_t r;
        std::uint32_t id;
    } whole[] = {{0, 1}, {1, 1}, {2, 3}, {9, 3}, {10, 5}, {39, 5}, {40, 2}, {99, 2}};
    for (const auto& w : whole) {
        ScriptedRandom random({w.r});
        EXPECT_EQ(pool.RandomDrawType({}, random).id(), w.id) << w.r;
    }
    ScriptedRandom restricted({2});
    // With two types allowed the total shrinks to 2 + 8 = 10, and a draw of 2 is the first to pass
    // the legendary share.
    EXPECT_EQ(pool.RandomDrawType(pool.GetDrawTypesBeyondEpic(), restricted).id(), 3u);
    EXPECT_EQ(restricted.bounds, (std::vector<std::int32_t>{10}));
    EXPECT_EQ(ErrorOf([&] { pool.RandomDrawType({DrawType::Page}); }), "没有类型为Page的抽奖配置");
    // A value without a name in the enum appears in the message as its number.
    EXPECT_EQ(ErrorOf([&] { pool.GetOneDrawTypeConfig(static_cast<DrawType>(77)); }),
              "没有类型为77的抽奖配置");
    // Asking for the goods of a missing type gives an empty list, while asking for its
    // configuration throws.
    EXPECT_TRUE(pool.GetGoodsByType(DrawType::Page).empty());
    EXPECT_EQ(pool.GetGoodsByType(DrawType::EpicSupporter), (std::vector<std::uint32_t>{31, 32}));
    EXPECT_EQ(pool.ProbInPrecent(pool.GetOneDrawTypeConfig(DrawType::RareSupporter)), "30%");
    EXPECT_EQ(ErrorOf([&] { pools->GetPoolById(8); }), "没有ID为8的卡池");

    // Weights 2 and 8: r 0-1 the first, 2-9 the second.
    const OneDrawTypeConfig& melt = pool.GetOneDrawTypeConfig(DrawType::MeltPoint);
    for (std::int32_t r : {0, 1, 2, 9}) {
        ScriptedRandom random({r});
        EXPECT_EQ(DrawTypeRules::RandomReward(melt, 0, {}, random).id(), r < 2 ? 21u : 22u) << r;
    }
    // The except list only in supporter types: excepted 11 leaves 12; in MeltPoint it is ignored.
    const OneDrawTypeConfig& legend = pool.GetOneDrawTypeConfig(DrawType::LegendarySupporter);
    ScriptedRandom except({0});
    EXPECT_EQ(DrawTypeRules::RandomReward(legend, 0, {11}, except).id(), 12u);
    // The excepted good's weight is left out of the total as well, so 1 remains of 2.
    EXPECT_EQ(except.bounds, (std::vector<std::int32_t>{1}));
    ScriptedRandom ignored({0});
    EXPECT_EQ(DrawTypeRules::RandomReward(melt, 0, {21}, ignored).id(), 21u);
    // All weights 0: the last good, even when excepted.
    ScriptedRandom zero({0});
    EXPECT_EQ(DrawTypeRules::RandomReward(pool.GetOneDrawTypeConfig(DrawType::RareSupporter), 0,
                                          {52}, zero)
                  .id(),
              52u);
    // Steps: 10 below 50 draws, 40 from 50; good 32 has no step before 5 draws.
    const OneDrawTypeConfig& epic = pool.GetOneDrawTypeConfig(DrawType::EpicSupporter);
    ScriptedRandom steps({0});
    DrawTypeRules::RandomReward(epic, 50, {}, steps);
    // At 50 draws good 31 weighs 40 and good 32 weighs 5.
    EXPECT_EQ(steps.bounds, (std::vector<std::int32_t>{45}));
    // At 4 draws good 32 has no step that applies, and that fails the whole call although good 31
    // has one.
    EXPECT_ANY_THROW(DrawTypeRules::RandomReward(epic, 4, {}));

    ScriptedRandom count({1});
    EXPECT_EQ(DrawTypeRules::RandomCount(melt.goods(0), count), 1);
    // The upper bound of the draw is excluded, so it is MaxCount + 1 = 2. A number is taken even
    // when MinCount equals MaxCount.
    EXPECT_EQ(count.bounds, (std::vector<std::int32_t>{2}));
    // Draw types 4 and 5 cost 1 and 2 tickets; the neighbours on both sides cost none.
    EXPECT_EQ(DrawProbTable::GetDrawTicketCount(3), 0);
    EXPECT_EQ(DrawProbTable::GetDrawTicketCount(4), 1);
    EXPECT_EQ(DrawProbTable::GetDrawTicketCount(5), 2);
    EXPECT_EQ(DrawProbTable::GetDrawTicketCount(6), 0);
}

TEST_F(ShopDrawTablesTest, StepsOutOfOrderAndBadPools) {
    auto pools = tables.Load<DrawProbTable>(R"({"Contents":{"1":{"Pool":[{"ID":9,"Prob":1,
      "Goods":[{"ProbCount":[{"Prob":7,"Count":0},{"Prob":40,"Count":50},{"Prob":3,"Count":10}]}]}]}}})");
    ScriptedRandom random({0});
    // At 60 draws the steps at 0, 50 and 10 all qualify. Stored order decides, so the weight is 3
    // and not the 40 of the highest step.
    DrawTypeRules::RandomReward(pools->GetPoolById(1).GetOneDrawTypeConfig(DrawType::Page), 60, {},
                                random);
    EXPECT_EQ(random.bounds, (std::vector<std::int32_t>{3}));  // the last qualifying step
    // An ID may appear once in a pool; a duplicate fails the load.
    EXPECT_ANY_THROW(
        tables.Load<DrawProbTable>(R"({"Contents":{"1":{"Pool":[{"ID":1},{"ID":1}]}}})"));
    EXPECT_THROW(
        tables.Load<DrawProbTable>(
            R"({"Contents":{"1":{"Pool":[{"ID":1,"Prob":2147483647},{"ID":2,"Prob":1}]}}})"),
        platform::OverflowException);
    EXPECT_EQ(DrawProbTable::Instance(), pools);
    // An empty pool loads, but a draw from it throws. This comes after the Instance check because
    // the load succeeds and replaces the table.
    EXPECT_ANY_THROW(
        tables.Load<DrawProbTable>(R"({"Contents":{"1":{}}})")->GetPoolById(1).RandomDrawType({}));
}

TEST_F(ShopDrawTablesTest, NewYearDrawTypesByKey) {
    auto table = tables.Load<DrawProbNewYearTable>(R"({"Contents":{
      "3":{"ID":1,"Prob":0},"1":{"ID":3,"Prob":0}}})");
    // The type is matched with the row's key and not with its ID field, so the row returned
    // carries ID 1.
    EXPECT_EQ(table->GetOneDrawTypeConfig(DrawType::EpicSupporter).id(), 1u);  // key 3
    ScriptedRandom zero({0});
    // The last stored row has key 1 and ID 3, so neither the highest key nor the first row is
    // taken.
    EXPECT_EQ(table->RandomDrawType({}, zero).id(), 3u);  // all 0: the last stored row
    EXPECT_THROW(tables.Load<DrawProbNewYearTable>(
                     R"({"Contents":{"1":{"Prob":2147483647},"2":{"Prob":1}}})"),
                 platform::OverflowException);
}

TEST_F(ShopDrawTablesTest, PityProgressAndAdvertisementClaims) {
    Data::DrawCountProto record;
    // A pool without an entry reads as 0, and the first increase creates the entry.
    EXPECT_EQ(Data::DrawRecords::TryGetSecurityProgress(record, 3), 0);
    Data::DrawRecords::IncreaseProgress(record, 3);
    EXPECT_EQ(Data::DrawRecords::TryGetSecurityProgress(record, 3), 1);
    Data::DrawRecords::SetSecurityProgress(record, 3, 0);
    EXPECT_EQ(Data::DrawRecords::TryGetSecurityProgress(record, 3), 0);
    // Setting the progress back to 0 keeps the entry; it is not removed.
    EXPECT_EQ(record.security_size(), 1);

    google::protobuf::RepeatedPtrField<Data::FluctProto> claims;
    Data::DrawRecords::AddFluctUse(claims, 4);
    Data::DrawRecords::AddFluctUse(claims, 4);
    Data::DrawRecords::AddFluctUse(claims, 5);
    // Claims are grouped by id: two for 4 share one record, and 5 gets its own.
    ASSERT_EQ(claims.size(), 2);
    EXPECT_EQ(claims[0].todaycount(), 2u);
    EXPECT_EQ(claims[1].todaycount(), 1u);
}

TEST_F(ShopDrawTablesTest, TheLocalServersRowsPrepare) {
    // Loading also runs each table's preparation, so a sample row that breaks one of the rules
    // tested above fails here.
    EXPECT_NE(tables.LoadSample<DiscountTable>(), nullptr);
    EXPECT_NE(tables.LoadSample<GiftChargeTable>(), nullptr);
    EXPECT_NE(tables.LoadSample<LimitGiftTable>(), nullptr);
    EXPECT_NE(tables.LoadSample<DailyGiftTable>(), nullptr);
    EXPECT_NE(tables.LoadSample<SaleGiftTable>(), nullptr);
    EXPECT_NE(tables.LoadSample<GoodsTable>(), nullptr);
    EXPECT_NE(tables.LoadSample<DrawTable>(), nullptr);
    EXPECT_NE(tables.LoadSample<DrawActivityTable>(), nullptr);
    EXPECT_NE(tables.LoadSample<DrawProbTable>(), nullptr);
    EXPECT_NE(tables.LoadSample<DrawProbNewYearTable>(), nullptr);
    const DateTime open(2026, 1, 1, 0, 0, 0);
    // Reads the Instance installed by the DrawTable load above. The moment of opening is also the
    // current time, so activity 1 has to be running from the very start.
    EXPECT_TRUE(DrawTable::Instance()->IsActivityEnabled(1, open, open));
}

}  // namespace
}  // namespace Orvex::Config
