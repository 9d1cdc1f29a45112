// The activity replies and the progress push applied through the store's view: step values by
// position, point tasks, claimed tiers, the online gift, the main activity's record and the shop
// purchase's rewards, read back from the store.
#include <gtest/gtest.h>

#include "Messages/ActivityMsg.pb.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "UserDataSocialSinkFixture.h"
#include "data/activities/ActivityReplyRules.h"
#include "framework/schema/SchemaCodec.h"
#include "support/TableRows.h"
#include "platform/base/TimeSpan.h"
#include "framework/ClientTime.h"
#include "data/activities/ActivityShopTable.h"
#include "state/sinks/StoreAppliers.h"
#include "state/sinks/UserDataActivitySink.h"
#include "state/updates/Proto2Local.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Data::ModelTest {
namespace {

using Operation = ActivityReplyRules::MainActivityOperation;
using Claim = IActivityStateSink::ClaimRecord;

// Feeds activity replies, pushes and direct sink calls into the store and checks both the values
// and the objects that hold them. Most tests go through ActivityReplyRules, which reads the JSON
// or message and calls the sink; a few call the sink or the shop record directly to pin one
// behaviour. Records fetched before a reply are often compared with those found afterwards,
// because subscribers hold on to these objects and would miss changes if a reply replaced them.
// Gains are judged by what the recorded targets were asked to show.
class ActivitySinkTest : public StoreSinkTest {
protected:
    // Activity `id` as the login record gives it: the step values of each inner activity.
    static std::shared_ptr<ActivityData> Activity(std::uint32_t id,
                                                  std::vector<std::vector<std::uint32_t>> steps) {
        // The position in each vector becomes the activity and step index that pushes address.
        // Only Val is set, so the claim flags and counts start at their defaults.
        ActivityDataProto record;
        record.set_id(id);
        for (const auto& inner : steps) {
            auto* activity = record.add_activities();
            for (std::uint32_t val : inner)
                activity->add_rewards()->set_val(val);
        }
        return Proto2Local<ActivityData>(&record);
    }
    // Indexes are not checked, so callers must stay within the shape given to Activity.
    static std::uint32_t Val(const ActivityData& record, int activity, int step) {
        return (*record.Activities()[static_cast<std::size_t>(activity)]->Rewards())[step]
            ->Val()
            ->Value();
    }

    UserDataActivitySink sink;
};

TEST_F(ActivitySinkTest, ThePushRewritesStepValuesWithinTheLoginShape) {
    UserData& user = UserData::Instance();
    const auto event = Activity(5, {{1, 2}, {3}});
    const auto twin = Activity(5, {{1}});
    const auto charge = Activity(9, {{0}});
    user.ActivityDatas()->Add(event);
    user.ActivityChargeDatas()->Add(twin);  // the same id: the event record is found first
    user.ActivityChargeDatas()->Add(charge);
    const auto& watched = (*event->Activities()[0]->Rewards())[0];
    int canGetHeard = 0;
    // Subscribing calls back at once with the current value, so the count is already 1 before the
    // push. The handle is disposed at the end of the test because the callback holds a reference
    // to a local variable.
    auto watch = watched->CanRewardGet()->Subscribe([&](bool) { ++canGetHeard; });

    // Record 5 has more entries than the store does: a third step (99) in its first activity and a
    // third activity (40). Both are dropped, since the login record fixed the shape at two steps
    // and one step. Record 9 is found in the charge list, and 77 is in neither list.
    const auto push = SchemaCodec::ParseJson<Message::ActivityMsg>(R"({"Collections":[
        {"ID":5,"Activities":[{"Rewards":[{"Val":1,"CanRewardGet":true},{"Val":20,"RewardGot":true,
          "RewardGotCount":2,"RewardCanGetCount":3},{"Val":99}]},{"Rewards":[{"Val":30}]},
          {"Rewards":[{"Val":40}]}]},
        {"ID":9,"Activities":[{"Rewards":[{"Val":7}]}]},
        {"ID":77,"Activities":[{"Rewards":[{"Val":1}]}]}]})");
    // Must exist before the push is applied, or the error about activity 77 would not be captured.
    LogCapture log;
    ActivityReplyRules::ApplyPush(push, sink);

    struct Case {
        const ActivityData* record;
        int activity, step;
        std::uint32_t val;
    } cases[] = {{event.get(), 0, 0, 1},
                 {event.get(), 0, 1, 20},
                 {event.get(), 1, 0, 30},
                 {twin.get(), 0, 0, 1},
                 {charge.get(), 0, 0, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(Val(*c.record, c.activity, c.step), c.val) << c.activity << "," << c.step;
    const auto& second = (*event->Activities()[0]->Rewards())[1];
    EXPECT_TRUE(second->RewardGot()->Value());
    EXPECT_EQ(second->RewardGotCount()->Value(), 2);
    EXPECT_EQ(second->RewardCanGetCount()->Value(), 3);
    EXPECT_EQ(event->Activities()[0]->Rewards()->Count(), 2);  // the shape stays
    EXPECT_EQ(event->Activities().size(), 2u);
    EXPECT_EQ(canGetHeard, 2);  // the first value, then one change
    ASSERT_EQ(log.Of(platform::LogType::Error).size(), 1u);
    // Only the end of the line is compared, which leaves any text logged before it free to vary.
    EXPECT_TRUE(
        log.Of(platform::LogType::Error)[0].ends_with("RPCCmd.UpdateActivityData 77 not exist"));
    watch.Dispose();
}

TEST_F(ActivitySinkTest, RepliesWriteTasksClaimsAndTheOnlineGift) {
    UserData& user = UserData::Instance();
    // Task 1 is already in the store and task 2 is not, so one reply exercises both the update and
    // the insertion.
    PointTaskProto known;
    known.set_id(1);
    user.PointTasks()->Add(Proto2Local<PointTaskData>(&known));
    const auto task = user.GetPointTask(1);
    // Item 300003 is read back as the ticket count of the main activity record, while item 200
    // lands in the ordinary item counts.
    ASSERT_TRUE(ActivityReplyRules::ApplyPointRefreshJson(
        R"({"Success":true,"Items":[{"ID":300003,"Count":4},{"ID":200,"Count":6}],
            "Tasks":[{"Id":1,"Progress":5},{"Id":2,"Progress":1}]})",
        sink));
    // The same object as before the reply: a known task is updated in place, so whoever holds it
    // sees the new progress.
    EXPECT_EQ(user.GetPointTask(1), task);
    EXPECT_EQ(task->Progress()->Value(), 5);
    ASSERT_TRUE(user.GetPointTask(2));
    EXPECT_EQ(user.GetPointTask(2)->Progress()->Value(), 1);
    EXPECT_EQ(user.ActivityDatas2()->TicketCount()->Value(), 4);
    EXPECT_EQ(user.GetItemCount(200), 6);

    struct Case {
        Claim record;
        ActivityPointData& data;
    } claims[] = {{Claim::ActivityPoint, *user.ActivityPointData()},
                  {Claim::ActivityConsume, *user.ActivityConsumeData()},
                  {Claim::Beginning7Days, *user.ActivityBeginning7DaysData()}};
    // Only the consume record gets a flag for tier 1 beforehand. The other two have none, so the
    // loop covers both setting an existing flag and creating one, and each map must end with
    // exactly one entry.
    user.ActivityConsumeData()->IsRewardGet()[1] = MakeReactive<bool>(false);
    const auto prepared = user.ActivityConsumeData()->IsRewardGet()[1];
    for (const Case& c : claims) {
        ASSERT_TRUE(ActivityReplyRules::ApplyClaimJson(
            c.record, 1, R"({"Success":true,"Items":[{"ID":200,"Count":8}]})", sink));
        EXPECT_TRUE(c.data.IsRewardGet().at(1)->Value());
        EXPECT_EQ(c.data.IsRewardGet().size(), 1u);
    }
    EXPECT_EQ(user.ActivityConsumeData()->IsRewardGet()[1], prepared);  // set in place
    EXPECT_FALSE(
        ActivityReplyRules::ApplyClaimJson(Claim::ActivityPoint, 2, R"({"Success":false})", sink));
    // Looked up with contains because operator[] would insert the missing tier and spoil the
    // check.
    EXPECT_FALSE(user.ActivityPointData()->IsRewardGet().contains(2));

    ASSERT_TRUE(ActivityReplyRules::ApplyOnlineRewardJson(
        R"({"Success":true,"OnlineRewardCount":2,"Rewards":[{"ID":200,"Count":10}],
            "LastOnlineRewardTime":"2026-03-10T11:00:00Z"})",
        sink));
    EXPECT_EQ(user.OnlineRewardCount()->Value(), 2);
    // Counts in replies are totals, not additions: item 200 stood at 6 after the task reply and is
    // 10 now.
    EXPECT_EQ(user.GetItemCount(200), 10);
    EXPECT_TRUE(StoredAs(user.LastOnlineRewardTime(), "2026-03-10T11:00:00Z"));
    EXPECT_FALSE(ActivityReplyRules::ApplyOnlineRewardJson(
        R"({"Success":false,"OnlineRewardCount":9,"LastOnlineRewardTime":"2026-03-10T12:00:00Z"})",
        sink));
    EXPECT_EQ(user.OnlineRewardCount()->Value(), 2);
    // A refusal still moves the time to the server's moment.
    EXPECT_TRUE(StoredAs(user.LastOnlineRewardTime(), "2026-03-10T12:00:00Z"));
}

TEST_F(ActivitySinkTest, TheMainActivityRecordFollowsItsReplies) {
    UserData& user = UserData::Instance();
    const auto& record = *user.ActivityDatas2();
    // The rows run in order on one record, so each lists all four counters as they stand after it,
    // including those it must leave alone. In the third row "4,1" splits into 4 raids and 1 free
    // success while the tickets stay at 2.
    struct Case {
        Operation operation;
        const char* json;
        std::int32_t tickets, raids, free, bonus;
    } cases[] = {
        {Operation::GetDailyTicket, R"({"Success":true,"Param":"3"})", 3, 0, 0, 0},
        {Operation::StartChallenge, R"({"Success":true,"Message":"2"})", 2, 0, 0, 0},
        {Operation::GetChallengeReward, R"({"Success":true,"Message":"4,1"})", 2, 4, 1, 0},
        {Operation::GetFreeSuccessReward,
         R"({"Success":true,"Message":"6","Param":"{\"ID\":31,\"Level\":2}"})", 2, 4, 1, 6},
        {Operation::StartChallenge, R"({"Success":false,"Message":"9"})", 2, 4, 1, 6},
    };
    for (const Case& c : cases) {
        ActivityReplyRules::ApplyMainActivityJson(c.operation, c.json, sink);
        EXPECT_EQ(record.TicketCount()->Value(), c.tickets) << c.json;
        EXPECT_EQ(record.RaidSuccess()->Value(), c.raids) << c.json;
        EXPECT_EQ(record.FreeSuccessCount()->Value(), c.free) << c.json;
        EXPECT_EQ(record.BonusRewardGet()->Value(), c.bonus) << c.json;
    }
    EXPECT_TRUE(record.IsTicketGet()->Value());
    // The supporter comes from the fourth row's Param, which is JSON text inside a JSON string and
    // has to be parsed a second time.
    ASSERT_TRUE(user.GetSupporter(31));
    EXPECT_EQ(user.GetSupporter(31)->Level()->Value(), 2u);
}

TEST_F(ActivitySinkTest, AShopPurchaseKeepsTheShopRecordAndAppliesItsRewards) {
    UserData& user = UserData::Instance();
    // Asking for shop 2 before any reply already yields a record. The reply must fill this same
    // object.
    const auto shop = user.GetActivityShopData(2);
    // Gives item 200 a starting count of 4, so the reply's total of 9 is a gain of 5.
    Data::Rewards::SetLocalItemData(200, 4, true);
    // The item counts are the totals held after the purchase. Item 200 goes from 4 to 9 and shows
    // 5, item 300000 goes from 0 to 2 and shows 2, and item 100001 stays at 0 and is left out of
    // the pop-up.
    auto reply = SchemaCodec::ParseJson<Message::ActivityShopBuyMsg>(
        R"({"Success":true,"ShopData":{"Key":2,"CurrentTurn":3,"Goods":[{"Id":7,"Times":2,"key":2,
            "Turn":3}]},"Items":[{"ID":200,"Count":9},
            {"ID":100001,"Count":0},{"ID":300000,"Count":2}],"SupporterArtifacts":[{"ID":41,"EID":5}],
            "SuperfluousSupporter":{"ID":3,"Count":2},"Fashion":{"ID":70}})");
    ASSERT_TRUE(ActivityReplyRules::ApplyShopBuy(reply, sink));
    EXPECT_EQ(user.GetActivityShopData(2), shop);
    EXPECT_EQ(shop->CurrentTurn()->Value(), 3);
    EXPECT_EQ(shop->GetEntry(7).GetTimes(), 2);
    // Checked before GetOrAddEntry below, which adds an entry for good 8 and would make the size
    // 2.
    EXPECT_EQ(shop->Goods().size(), 1u);
    EXPECT_EQ(shop->GetOrAddEntry(8)->Turn(), 3);  // a good not yet bought this turn
    EXPECT_EQ(shop->GetEntry(8).GetTimes(), 0);
    EXPECT_EQ(user.GetItemCount(200), 9);
    EXPECT_TRUE(user.GetSupporterArtifact(41));
    EXPECT_EQ(user.GetSuperfluousSupporterCount(3), 2);
    EXPECT_EQ(user.Fashions().size(), 1u);
    // One pop-up of the gains: only the rises of the items, the surplus count gained, the pieces
    // and the fashion.
    EXPECT_TRUE(targets->rewards.empty());
    ASSERT_EQ(targets->lists.size(), 1u);
    const auto& shown = targets->lists[0];
    ASSERT_EQ(shown.Items.size(), 2u);
    EXPECT_EQ(std::pair(shown.Items[0].id(), shown.Items[0].count()), std::pair(200u, 5L));
    EXPECT_EQ(std::pair(shown.Items[1].id(), shown.Items[1].count()), std::pair(300000u, 2L));
    ASSERT_EQ(shown.Surplus.size(), 1u);
    EXPECT_EQ(shown.Surplus[0].count(), 2);
    EXPECT_EQ(shown.Artifacts.size(), 1u);
    EXPECT_EQ(shown.Fashions.size(), 1u);
    EXPECT_EQ(targets->title, 10184);
    // The chest gain also gets the item setter's box hint.
    EXPECT_EQ(targets->boxes, (std::vector<std::pair<std::uint32_t, std::int64_t>>{{300000, 2}}));

    // A different key adds a second shop record next to shop 2.
    auto other = SchemaCodec::ParseJson<Message::ActivityShopBuyMsg>(
        R"({"Success":true,"ShopData":{"Key":8,"CurrentTurn":1}})");
    ASSERT_TRUE(ActivityReplyRules::ApplyShopBuy(other, sink));
    EXPECT_EQ(user.ActivityShops()->Count(), 2);
    EXPECT_EQ(targets->lists.size(), 1u);  // nothing gained, nothing shown
}

TEST_F(ActivitySinkTest, AClaimMakesItsTierRecordWhenTheFillLeftNone) {
    UserData& user = UserData::Instance();
    // The accessor returns a reference to the stored pointer, so the test can take the record
    // away. SetRewardGot then has to create the record as well as the flag for tier 2.
    user.ActivityPointData() = nullptr;
    sink.SetRewardGot(Claim::ActivityPoint, 2);
    ASSERT_TRUE(user.ActivityPointData());
    EXPECT_TRUE(user.ActivityPointData()->IsRewardGet().at(2)->Value());
}

TEST_F(ActivitySinkTest, AShopStateOfTheSameTurnUpdatesAndAppendsAndANewTurnReplaces) {
    UserData& user = UserData::Instance();
    // Goes straight to the sink, without the reply rules, so only the handling of the shop state
    // is tested.
    const auto apply = [&](const char* json) {
        sink.SetActivityShop(SchemaCodec::ParseJson<ActivityShopProto>(json));
    };
    // Copies ids and counts into plain values, in the list's order, so a later change to the shop
    // cannot alter a snapshot already taken.
    const auto goods = [](const ActivityShopData& shop) {
        std::vector<std::pair<std::uint32_t, std::int32_t>> held;
        for (const auto& good : shop.Goods())
            held.emplace_back(good->Id(), good->Times()->Value());
        return held;
    };
    using Held = std::vector<std::pair<std::uint32_t, std::int32_t>>;
    // Good 2 comes without Times and is held with a count of 0.
    apply(R"({"Key":4,"CurrentTurn":1,"Goods":[{"Id":1,"Times":1},{"Id":2}]})");
    const auto shop = user.GetActivityShopData(4);
    EXPECT_EQ(goods(*shop), (Held{{1, 1}, {2, 0}}));
    // The same turn: counts updated, an unknown good appended, none removed.
    apply(R"({"Key":4,"CurrentTurn":1,"Goods":[{"Id":2,"Times":2},{"Id":3,"Times":1}]})");
    EXPECT_EQ(goods(*shop), (Held{{1, 1}, {2, 2}, {3, 1}}));
    // A new turn replaces every good, an unchanged id too, before the turn's watchers hear it.
    Held heard;
    // Skip(1) drops the value delivered on subscribing, so the callback runs only for the change
    // to turn 2. The snapshot is taken inside it, so it would show the three goods of turn 1 if
    // the turn were set before the goods were replaced.
    shop->CurrentTurn()->Skip(1).Subscribe([&](std::int32_t) { heard = goods(*shop); });
    // Good 1 had a count of 1 in the old turn and returns with 0, so counts do not carry over even
    // for the same id.
    apply(R"({"Key":4,"CurrentTurn":2,"Goods":[{"Id":1}]})");
    EXPECT_EQ(goods(*shop), (Held{{1, 0}}));
    EXPECT_EQ(heard, (Held{{1, 0}}));
    EXPECT_EQ(shop->CurrentTurn()->Value(), 2);
    const auto shops = user.ActivityShops()->Count();
    apply("{}");  // an empty state changes nothing
    EXPECT_EQ(user.ActivityShops()->Count(), shops);
    EXPECT_EQ(goods(*shop), (Held{{1, 0}}));
}

TEST_F(ActivitySinkTest, AShopCheckMovesOnOnlyWhenBoughtOutAndALaterTurnIsOpen) {
    TestSupport::TableRows tables;
    // Shop 1: turns 1 and 2 open; shop 2: a single open turn; shop 3: turn 3 open, no turn 2.
    tables.Load<Config::ActivityShopTable>(R"({"Contents":{
      "1":{"Turns":[{"Turn":1,"StartTime":"0","EndTime":"10","Goods":[{"Id":1,"Limit":1}]},
                    {"Turn":2,"StartTime":"0","EndTime":"10","Goods":[{"Id":7,"Limit":1},
                                                                      {"Id":8,"Limit":2}]}]},
      "2":{"Turns":[{"Turn":1,"StartTime":"0","EndTime":"10","Goods":[{"Id":1,"Limit":1}]}]},
      "3":{"Turns":[{"Turn":1,"StartTime":"0","EndTime":"10","Goods":[{"Id":1,"Limit":1}]},
                    {"Turn":3,"StartTime":"0","EndTime":"10"}]}}})");
    // Puts the server's opening one day back, so that the windows from 0 to 10 in the rows above
    // count as open now.
    Flint::ClientTime::ServerOpenTime = Flint::ClientTime::Now() - platform::TimeSpan::FromDays(1);
    UserData& user = UserData::Instance();
    // Sets the key and the turn by hand, in place of a server state. The record starts without
    // goods, so each case adds its own purchases.
    const auto shopAt = [&](std::uint32_t key) {
        const auto shop = user.GetActivityShopData(key);
        shop->SetKey(key);
        shop->CurrentTurn()->SetValue(1);
        return shop;
    };
    const auto ids = [](const ActivityShopData& shop) {
        std::vector<std::uint32_t> held;
        for (const auto& good : shop.Goods())
            held.push_back(good->Id());
        return held;
    };

    const auto first = shopAt(1);
    first->Check();  // good 1 not bought yet
    EXPECT_EQ(first->CurrentTurn()->Value(), 1);
    // One purchase reaches the limit of 1 on the only good of turn 1, so the shop is bought out.
    first->GetOrAddEntry(1)->Times()->SetValue(1);
    first->Check();
    EXPECT_EQ(first->CurrentTurn()->Value(), 2);
    // The goods of turn 2 come from the table row, in its order, and good 1 of the old turn is
    // gone. The new entries start at a count of 0 and carry turn 2.
    EXPECT_EQ(ids(*first), (std::vector<std::uint32_t>{7, 8}));
    EXPECT_EQ(first->GetOrAddEntry(7)->Times()->Value(), 0);
    EXPECT_EQ(first->GetOrAddEntry(7)->Turn(), 2);

    const auto single = shopAt(2);  // bought out, no later turn open
    single->GetOrAddEntry(1)->Times()->SetValue(1);
    single->Check();
    EXPECT_EQ(single->CurrentTurn()->Value(), 1);

    const auto gap = shopAt(3);  // a later turn open, but not the next one
    gap->GetOrAddEntry(1)->Times()->SetValue(1);
    // Caught by hand rather than with a throw macro because the message is compared too. Shop 3
    // has a later turn open, so the check moves on, but it asks for turn 1 + 1 = 2, which has no
    // row. The text says that there is no goods configuration for turn 2.
    try {
        gap->Check();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "没有第2轮的商品配置");
    }
    // The error must come before anything is written: the turn and the goods are as they were.
    EXPECT_EQ(gap->CurrentTurn()->Value(), 1);
    EXPECT_EQ(ids(*gap), (std::vector<std::uint32_t>{1}));

    shopAt(9)->Check();  // no table row: nothing happens
    EXPECT_EQ(user.GetActivityShopData(9)->CurrentTurn()->Value(), 1);
}

TEST_F(ActivitySinkTest, TwoRepliesMergeTheirGainsIntoTheCallersMessage) {
    UserData& user = UserData::Instance();
    Data::Rewards::SetLocalItemData(200, 4, true);
    StoreAppliers::SetLocalSuperfluousSupporterData(3, 1);  // one spare copy held
    // Owned by the caller and passed to both calls, which add to it. It must outlive them and is
    // not cleared in between.
    Message::ActivityShopBuyMsg gains;
    gains.set_success(true);
    // With 4 of item 200 and 1 spare copy of supporter 3 held, the totals 9 and 4 become gains of
    // 5 and 3. Item 201 has a total of 0 and adds no entry.
    auto first = SchemaCodec::ParseJson<Message::ActivityShopBuyMsg>(
        R"({"Success":true,"ShopData":{"Key":2},"Items":[{"ID":200,"Count":9},{"ID":201,"Count":0}],
            "Supporter":{"ID":1001},"SuperfluousSupporter":{"ID":3,"Count":4}})");
    auto second = SchemaCodec::ParseJson<Message::ActivityShopBuyMsg>(
        R"({"Success":true,"ShopData":{"Key":2},"Items":[{"ID":202,"Count":3}],
            "SupporterArtifacts":[{"ID":41,"EID":5}],"Fashion":{"ID":70}})");
    // The order matters, because a later reply extends the item list but overwrites the supporter
    // field.
    ASSERT_TRUE(ActivityReplyRules::ApplyShopBuy(first, sink, &gains));
    ASSERT_TRUE(ActivityReplyRules::ApplyShopBuy(second, sink, &gains));

    ASSERT_EQ(gains.items_size(), 2);
    EXPECT_EQ(std::pair(gains.items(0).id(), gains.items(0).count()), std::pair(200u, 5L));
    EXPECT_EQ(std::pair(gains.items(1).id(), gains.items(1).count()), std::pair(202u, 3L));
    ASSERT_TRUE(gains.has_superfluoussupporter());  // the first reply's, kept by the second
    EXPECT_EQ(gains.superfluoussupporter().id(), 3u);
    EXPECT_EQ(gains.superfluoussupporter().count(), 3);  // 4 held now, 1 before
    EXPECT_EQ(gains.supporterartifacts_size(), 1);
    EXPECT_EQ(gains.fashion().id(), 70u);
    EXPECT_FALSE(gains.has_supporter());  // the last reply's supporter, none
    EXPECT_EQ(user.GetSuperfluousSupporterCount(3), 4);
    // The store keeps the supporter of the first reply although the merged message no longer names
    // it.
    EXPECT_TRUE(user.GetSupporter(1001));
    // Merging does not replace the pop-ups: each of the two replies still shows its own gains.
    EXPECT_EQ(targets->lists.size(), 2u);
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
