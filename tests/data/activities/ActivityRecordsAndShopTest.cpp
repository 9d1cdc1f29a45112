// The activity progress records and their push, the activity shop's turns and the player's shop
// record, and the replies that write into the player's state.
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "Messages/ActivityMsg.pb.h"
#include "Messages/ActivityPointMsg.pb.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/OnlineRewardMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "RecordingActivitySink.h"
#include "data/activities/ActivityProgress.h"
#include "data/activities/ActivityReplyRules.h"
#include "data/activities/ActivityShopRecord.h"
#include "data/activities/ActivityShopTable.h"
#include "data/core/ConfigsExtensionsTestSupport.h"
#include "framework/ClientTime.h"
#include "framework/schema/SchemaError.h"
#include "support/TableRows.h"

namespace Orvex::Data {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;
using Kind = IActivityStateSink::ActivityKind;
using Lines = std::vector<std::string>;

// Checks the activity rules without a server: replies and pushes are built by hand, given to
// ActivityReplyRules, and the lines a recording sink wrote are compared, order included. A shared
// sink keeps its lines until a test clears them, so a later expectation can still hold earlier
// writes. The shop tests instead wrap a stored proto in an ActivityShopRecord and look at the
// proto itself, since the record edits it in place. Shop StartTime and EndTime count in days from
// kOpen, so turns 1 and 2, running from 0 to 10, are open on day 1, and turn 3 starts on day 20.
const DateTime kOpen(2026, 3, 1, 0, 0, 0, DateTimeKind::Utc);

// Each inner list becomes one activity and each number one reward step, so {{1, 2, 3}, {4}} gives
// activity 0 three steps and activity 1 a single step. Position is the only key a step has.
ActivityDataProto Record(std::uint32_t id, std::vector<std::vector<std::uint32_t>> values) {
    ActivityDataProto record;
    record.set_id(id);
    for (const auto& steps : values) {
        auto* activity = record.add_activities();
        for (std::uint32_t v : steps)
            activity->add_rewards()->set_val(v);
    }
    return record;
}

TEST(ActivityProgressTest, GetActivitySafelyGrowsTheRecordUpToTheIndex) {
    ActivityDataProto record = Record(1, {{5}});
    // A negative index gives null and must leave the record as it was; the size check on the next
    // line would catch growth.
    EXPECT_EQ(ActivityProgress::GetActivitySafely(record, -1), nullptr);
    EXPECT_EQ(record.activities_size(), 1);
    EXPECT_EQ(ActivityProgress::GetActivitySafely(record, 0)->rewards(0).val(), 5u);
    // Index 3 on a record of one activity adds empty activities 1, 2 and 3, which makes four. The
    // returned pointer is the element inside the record, so what a caller writes through it lands
    // in the record.
    auto* fourth = ActivityProgress::GetActivitySafely(record, 3);
    ASSERT_EQ(record.activities_size(), 4);
    EXPECT_EQ(fourth, &record.activities(3));
    EXPECT_EQ(fourth->rewards_size(), 0);

    // Steps at their defaults keep their places through the wire.
    ActivityDataProto blank = Record(2, {{0, 0, 0}});
    // Each step is a message of its own in a repeated field, so a step whose value is 0 is still
    // written as an empty element. Were the zeros dropped, later steps would move to lower
    // positions and the push would fill the wrong ones.
    ActivityDataProto back;
    ASSERT_TRUE(back.ParseFromString(blank.SerializeAsString()));
    EXPECT_EQ(back.activities(0).rewards_size(), 3);
}

// A shape lists the steps per activity the sink holds: {2} is one activity with two steps, {1, 1}
// two activities with one step each. Id 7 exists as both Event and Charge, and only the Event is
// written. Id 8 is found as Charge, and id 9 has no shape at all, so it leaves one error line
// while record 8 after it is still applied.
TEST(ActivityProgressTest, PushFillsEventBeforeChargeStatesByPosition) {
    ActivitiesTest::ActivityLines sink;
    sink.shapes[{Kind::Event, 7}] = {2};
    sink.shapes[{Kind::Charge, 7}] = {2};
    sink.shapes[{Kind::Charge, 8}] = {1, 1};
    Message::ActivityMsg push;
    *push.add_collections() = Record(7, {{1, 2, 3}, {4}});  // beyond the shape: ignored
    *push.add_collections() = Record(9, {{1}});
    *push.add_collections() = Record(8, {{5}, {6}});
    CoreTest::ErrorLog errors;
    ActivityReplyRules::ApplyPush(push, sink);
    // From record 7, the third value and the whole second activity have no place in the shape {2},
    // so 3 and 4 never reach the sink.
    EXPECT_EQ(sink.writes,
              (Lines{"Event7[0,0]=1", "Event7[0,1]=2", "Charge8[0,0]=5", "Charge8[1,0]=6"}));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_TRUE(errors.lines[0].ends_with("RPCCmd.UpdateActivityData 9 not exist"))
        << errors.lines[0];

    sink.writes.clear();
    ActivityReplyRules::ApplyPush(Message::ActivityMsg(), sink);
    EXPECT_TRUE(sink.writes.empty());

    const auto parsed = ActivityReplyRules::ParsePush(push.SerializeAsString());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->collections_size(), 3);
    // Every 0xff byte says that another byte of the number follows, so the first field tag never
    // ends. The parse fails and comes back as an empty optional rather than as an empty push.
    EXPECT_FALSE(ActivityReplyRules::ParsePush("\xff\xff\xff").has_value());
}

// Shop 5: turns 1 and 2 open, turn 3 later, turn 2 with goods A (id 11) and B (id 12); shop 6 has
// only turn 1.
constexpr const char* kShops = R"({"Contents":{
  "5":{"Turns":[
    {"Turn":1,"StartTime":"0","EndTime":"10","Goods":[
      {"Id":1,"Limit":1,"StartTime":"0","EndTime":"10"},
      {"Id":2,"Limit":0,"StartTime":"0","EndTime":"10"}]},
    {"Turn":2,"StartTime":"0","EndTime":"10","Goods":[
      {"Id":11,"Limit":2,"StartTime":"0","EndTime":"10"},
      {"Id":12,"Limit":1,"StartTime":"0","EndTime":"10"}]},
    {"Turn":3,"StartTime":"20","EndTime":"30"}]},
  "6":{"Turns":[{"Turn":1,"StartTime":"0","EndTime":"10","Goods":[{"Id":1,"Limit":1}]}]}}})";

// Holds the shop table and shop 5 for the shop tests. The members are initialised in the order
// they are declared: the table is loaded through tables, and shop refers into the table, so table
// has to stay above shop and alive as long as shop is used.
class ActivityShopTest : public ::testing::Test {
protected:
    // The record starts without any goods entries, so every entry a test sees later was added by
    // the code it called.
    ActivityShopProto Stored(std::uint32_t key, std::int32_t turn) {
        ActivityShopProto shop;
        shop.set_key(key);
        shop.set_currentturn(turn);
        return shop;
    }
    // Writes each entry as id:times@turn, so "1:0@1" is good 1, bought 0 times, in turn 1.
    static Lines Entries(const ActivityShopProto& shop) {
        Lines out;
        for (const auto& entry : shop.goods())
            out.push_back(std::to_string(entry.id()) + ":" + std::to_string(entry.times()) + "@" +
                          std::to_string(entry.turn()));
        return out;
    }

    TestSupport::TableRows tables;
    std::shared_ptr<const Config::ActivityShopTable> table =
        tables.Load<Config::ActivityShopTable>(kShops);
    const Config::OneActivityShop& shop = *table->GetBigActivityConfig(5u);
};

TEST_F(ActivityShopTest, OpenTurnsAndWhenThePlayerMovesOn) {
    const DateTime now = kOpen + TimeSpan::FromDays(1);
    EXPECT_EQ(table->GetMinTurn(shop, now, kOpen), 1);
    EXPECT_EQ(table->GetMaxTurn(shop, now, kOpen), 2);
    // Day 15 falls in the gap between turns 1 and 2, which end on day 10, and turn 3, which starts
    // on day 20. With no turn open both bounds are -1.
    EXPECT_EQ(table->GetMinTurn(shop, kOpen + TimeSpan::FromDays(15), kOpen), -1);
    EXPECT_EQ(table->GetMaxTurn(shop, kOpen + TimeSpan::FromDays(15), kOpen), -1);
    EXPECT_EQ(table->GetBigActivityConfig(9u), nullptr);
    EXPECT_EQ(table->Activity(shop), Config::ActivityType::Peachblossom);

    ActivityShopProto stored = Stored(5, 1);
    ActivityShopRecord record(stored);
    // Asking whether to move on also edits the record: checking good 1 adds its entry with 0
    // purchases. That is below its limit of 1, so the walk ends there and good 2 gets no entry
    // yet.
    EXPECT_FALSE(table->ShouldMoveNextTurn(shop, record, now, kOpen));
    EXPECT_EQ(Entries(stored), (Lines{"1:0@1"}));  // the walk stops at the first unmet limit
    record.GetOrAddEntry(1).set_times(1);
    // Asking twice for the same good must give the same element; a second entry would split the
    // purchase count.
    EXPECT_EQ(&record.GetOrAddEntry(1), &record.GetOrAddEntry(1));
    // Good 2 has no limit, so it never blocks.
    EXPECT_TRUE(table->ShouldMoveNextTurn(shop, record, now, kOpen));
    EXPECT_EQ(Entries(stored), (Lines{"1:1@1", "2:0@1"}));
    // Bought out, but no higher turn is open.
    EXPECT_FALSE(table->ShouldMoveNextTurn(*table->GetBigActivityConfig(5u), record,
                                           kOpen + TimeSpan::FromDays(15), kOpen));

    const auto& second = table->GetTurnConfig(shop, 2);
    // A passed turn is bought out without reading an entry.
    ActivityShopProto later = Stored(5, 2);
    ActivityShopRecord laterRecord(later);
    // The player stands in turn 2, so turn 1 counts as bought out whatever was purchased in it,
    // and no entry is added for its goods.
    EXPECT_TRUE(Config::ActivityShopTable::IsAllBought(table->GetTurnConfig(shop, 1), laterRecord));
    EXPECT_EQ(later.goods_size(), 0);
    // This record still stands in turn 1 and holds no purchases of goods 11 and 12, so turn 2 is
    // not bought out.
    EXPECT_FALSE(Config::ActivityShopTable::IsAllBought(second, record));
    EXPECT_EQ(table->GetGood(second, 12)->id(), 12u);
    // Goods are looked up within the one turn passed in: good 1 belongs to turn 1, so turn 2 does
    // not find it.
    EXPECT_EQ(table->GetGood(second, 1), nullptr);
}

TEST_F(ActivityShopTest, MoveNextTurnFillsTheNewTurnAndKeepsTheRecordWhenTheTurnIsMissing) {
    ActivityShopProto stored = Stored(5, 1);
    ActivityShopRecord record(stored);
    record.GetOrAddEntry(1).set_times(1);
    // The entry of turn 1 is dropped, and each good of turn 2 gets an entry with 0 purchases,
    // marked with the new turn.
    record.MoveNextTurn(*table);
    EXPECT_EQ(stored.currentturn(), 2);
    EXPECT_EQ(Entries(stored), (Lines{"11:0@2", "12:0@2"}));
    record.GetOrAddEntry(11).set_times(2);
    EXPECT_EQ(stored.goods(0).times(), 2);

    // Shop 6 has no turn 2: the text names it and the record stays as it was.
    ActivityShopProto six = Stored(6, 1);
    ActivityShopRecord sixRecord(six);
    sixRecord.GetOrAddEntry(1).set_times(1);
    // The copy is compared byte by byte after the throw, so the turn number and the entry of good
    // 1 must both survive. The lookup of the next turn therefore has to come before any change to
    // the record.
    const ActivityShopProto before = six;
    try {
        sixRecord.MoveNextTurn(*table);
        // Reached only when the call above does not throw; without it a missing exception would
        // pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "没有第2轮的商品配置");
    }
    EXPECT_EQ(six.SerializeAsString(), before.SerializeAsString());
    try {
        table->GetTurnConfig(shop, 7);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "没有第7轮的商品配置");
    }

    // Without a shop row the entries go and the turn advances.
    ActivityShopProto orphan = Stored(9, 3);
    ActivityShopRecord orphanRecord(orphan);
    // Gives the record an entry to lose, so the size of 0 below shows that it was cleared. Unlike
    // shop 6, which has a row but lacks the turn, a shop without a row does not throw: turn 3
    // becomes 4.
    orphanRecord.GetOrAddEntry(4);
    orphanRecord.MoveNextTurn(*table);
    EXPECT_EQ(orphan.currentturn(), 4);
    EXPECT_EQ(orphan.goods_size(), 0);
}

TEST(ActivityRepliesTest, RepliesWriteWhatTheirRulesSay) {
    ActivitiesTest::ActivityLines sink;
    CoreTest::ErrorLog errors;

    Message::ActivityShopBuyMsg buy;
    buy.set_success(true);
    buy.mutable_shopdata()->set_key(5);
    buy.mutable_shopdata()->set_currentturn(2);
    auto* item = buy.add_items();
    item->set_id(100003);
    item->set_count(90);
    EXPECT_TRUE(ActivityReplyRules::ApplyShopBuy(buy, sink));
    // The reply keeps its item and shop data and only the flag changes, so the flag alone stops
    // the writes.
    buy.set_success(false);
    EXPECT_FALSE(ActivityReplyRules::ApplyShopBuy(buy, sink));
    EXPECT_EQ(sink.writes, (Lines{"Item100003=90", "ShopTurn5=2"}));  // rewards, then the shop

    sink.writes.clear();
    Message::ActivityPointMsg points;
    points.set_success(true);
    auto* task = points.add_tasks();
    task->set_id(12);
    task->set_progress(3);
    auto* total = points.add_items();
    total->set_id(300002);
    total->set_count(40);
    EXPECT_TRUE(ActivityReplyRules::ApplyPointRefresh(points, sink));
    points.set_success(false);
    points.set_message("活动未开启");
    EXPECT_FALSE(ActivityReplyRules::ApplyPointRefresh(points, sink));
    // The item total is written before the task progress, and the refused reply adds nothing
    // although it still carries both.
    EXPECT_EQ(sink.writes, (Lines{"Item300002=40", "Task12=3"}));

    // A refused online reward still keeps the server's time of the last reward, as a device-local
    // time on the server clock.
    Flint::ClientTime::setTime(DateTime::UtcNow());
    sink.writes.clear();
    Message::OnlineRewardMsg online;
    online.set_message("在线时间不足");
    online.mutable_lastonlinerewardtime()->set_seconds(1'700'000'000);
    EXPECT_FALSE(ActivityReplyRules::ApplyOnlineReward(online, sink));
    EXPECT_EQ(sink.writes, (Lines{"OnlineTime"}));
    const DateTime stamp = DateTime::FromUnixTimeSeconds(1'700'000'000).ToLocalTime();
    // The client clock was set to the current time just above, so the kept time should match the
    // plain local conversion closely; the minute leaves room for small clock differences.
    EXPECT_LT(std::abs((sink.lastOnline - stamp).TotalSeconds()), 60.0);
    online.set_success(true);
    online.set_onlinerewardcount(2);
    auto* reward = online.add_rewards();
    reward->set_id(100001);
    reward->set_count(300);
    EXPECT_TRUE(ActivityReplyRules::ApplyOnlineReward(online, sink));
    // The first OnlineTime is left from the refusal. The accepted reply then writes its reward,
    // the time again and the count of 2.
    EXPECT_EQ(sink.writes, (Lines{"OnlineTime", "Item100001=300", "OnlineTime", "OnlineCount=2"}));

    sink.writes.clear();
    Message::SuperMarketGiftMsg claim;
    EXPECT_FALSE(ActivityReplyRules::ApplyClaim(IActivityStateSink::ClaimRecord::ActivityConsume, 1,
                                                claim, sink));
    claim.set_success(true);
    auto* gem = claim.add_items();
    gem->set_id(200);
    gem->set_count(4);
    EXPECT_TRUE(ActivityReplyRules::ApplyClaim(IActivityStateSink::ClaimRecord::ActivityConsume, 1,
                                               claim, sink));
    // A Got line names the claim record by its number and then the claimed index, so Got1=1 is
    // index 1 of ActivityConsume. The claim is marked before its items are written, and the
    // refused claim before it left no line.
    EXPECT_EQ(sink.writes, (Lines{"Got1=1", "Item200=4"}));
    EXPECT_TRUE(ActivityReplyRules::ApplyClaim(IActivityStateSink::ClaimRecord::ActivityPoint, 0,
                                               claim, sink));
    EXPECT_EQ(sink.writes, (Lines{"Got1=1", "Item200=4", "Got0=0", "Item200=4"}));
}

TEST(ActivityRepliesTest, TextsThatAreNoReplyChangeNothing) {
    using Op = ActivityReplyRules::MainActivityOperation;
    using Record = IActivityStateSink::ClaimRecord;
    ActivitiesTest::ActivityLines sink;
    // The texts are empty, cut off, valid JSON that is not an object, and no JSON at all. Each
    // must throw before the sink is touched, which the single check after the loop covers for all
    // five calls.
    for (const std::string text : {"", "{", "[]", "reply"}) {
        EXPECT_THROW(ActivityReplyRules::ApplyShopBuyJson(text, sink), SchemaError) << text;
        EXPECT_THROW(ActivityReplyRules::ApplyPointRefreshJson(text, sink), SchemaError) << text;
        EXPECT_THROW(ActivityReplyRules::ApplyOnlineRewardJson(text, sink), SchemaError) << text;
        EXPECT_THROW(ActivityReplyRules::ApplyClaimJson(Record::ActivityPoint, 0, text, sink),
                     SchemaError)
            << text;
        EXPECT_THROW(ActivityReplyRules::ApplyMainActivityJson(Op::StartChallenge, text, sink),
                     SchemaError)
            << text;
    }
    EXPECT_TRUE(sink.writes.empty());
    // The count arrives as the text "4" and is read as the number 4.
    EXPECT_TRUE(ActivityReplyRules::ApplyClaimJson(
        Record::Beginning7Days, 2, R"({"Success":true,"Items":[{"ID":300002,"Count":"4"}]})",
        sink));
    EXPECT_EQ(sink.writes, (Lines{"Got2=2", "Item300002=4"}));
}

TEST(ActivityRepliesTest, MainActivityNumbersThatDoNotReadChangeNothing) {
    using Op = ActivityReplyRules::MainActivityOperation;
    ActivitiesTest::ActivityLines sink;
    CoreTest::ErrorLog errors;
    // The success flag is set on every reply, so a false result further down comes from a number
    // or text that does not read, not from a refusal.
    const auto reply = [](std::string message, std::string param) {
        Message::CommonMsgWithParam r;
        r.set_success(true);
        r.set_message(std::move(message));
        r.set_param(std::move(param));
        return r;
    };
    // Each operation reads its own fields: the daily ticket count comes from the param, the
    // tickets left after a start from the message, and "4,1" is split into 4 raid successes and 1
    // free success. The free reward takes the bonus from the message and the supporter from JSON
    // in the param.
    EXPECT_TRUE(ActivityReplyRules::ApplyMainActivity(Op::GetDailyTicket, reply("", "3"), sink));
    EXPECT_TRUE(ActivityReplyRules::ApplyMainActivity(Op::StartChallenge, reply("2", ""), sink));
    EXPECT_TRUE(
        ActivityReplyRules::ApplyMainActivity(Op::GetChallengeReward, reply("4,1", ""), sink));
    EXPECT_TRUE(ActivityReplyRules::ApplyMainActivity(Op::GetFreeSuccessReward,
                                                      reply("1", R"({"ID":301,"Level":1})"), sink));
    EXPECT_EQ(sink.writes, (Lines{"Tickets=3", "TicketGet=1", "Tickets=2", "RaidSuccess=4",
                                  "FreeSuccess=1", "Bonus=1", "Supporter=301"}));

    sink.writes.clear();
    // A number must fill its whole text, so the trailing space in "3 " is enough to fail. In the
    // last row the bonus "1" reads well but the supporter does not, so both have to be read before
    // either is written.
    for (const auto& [op, message, param] : std::vector<std::tuple<Op, std::string, std::string>>{
             {Op::GetDailyTicket, "", "x"},
             {Op::StartChallenge, "3 ", ""},
             {Op::GetChallengeReward, "4", ""},
             {Op::GetChallengeReward, "4,", ""},
             {Op::GetChallengeReward, "a,1", ""},
             {Op::GetFreeSuccessReward, "1", "{"}}) {
        EXPECT_FALSE(ActivityReplyRules::ApplyMainActivity(op, reply(message, param), sink))
            << message << param;
    }
    EXPECT_TRUE(sink.writes.empty());
    // One line per failed reply. The log was opened before the four good replies, so this also
    // shows that they logged nothing.
    EXPECT_EQ(errors.lines.size(), 6u);
}

}  // namespace
}  // namespace Orvex::Data
