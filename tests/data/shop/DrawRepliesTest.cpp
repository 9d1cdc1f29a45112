// The draw replies on a recording sink: pool, tower and New-Year draws store counters, balances,
// the ticket, items and every result, and count the pool's draw; an activity challenge applies its
// two counts and the first result only; the daily gift's JSON record; the advertisement claim and
// the activity draw's mask through the shop rules.
#include <gtest/gtest.h>

#include "Messages/CommonMsg.pb.h"
#include "Messages/DrawMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "RecordingShopSink.h"
#include "data/shop/DrawReplyRules.h"
#include "data/shop/ItemReplyRules.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"

namespace Orvex::Data {
namespace {

using ShopTest::RecordingShopSink;

// One reply shared by two routes. It mixes plain numbers, numbers written as text and a boolean,
// and holds one result of each kind. Item 100007 appears in both Items and Rewards with different
// totals, so the order of application shows in the final count.
constexpr const char* kDraw =
    R"({"Success":true,"TotalDrawCount":4,"TotalTenConsecutivelyDrawCount":1,
  "DailyFreeDrawCount":0,"Diamond":"-1","DiamondConsume":"300","HaveDrawTargetLegendInActivity":true,
  "DrawTicket":{"ID":108001,"Count":"2"},"DrawCountBeforeLegendInActivity":17,
  "Items":[{"ID":100007,"Count":"50"}],
  "Rewards":[{"Supporter":{"ID":1001,"Level":1}},{"SuperfluousSupporter":{"ID":1002,"Count":3}},
             {"SupporterArtifact":{"ID":9}},{"Item":{"ID":100007,"Count":"70"},"RewardItem":{"ID":100007,"Count":"20"}}]})";

TEST(DrawRepliesTest, DrawsStoreEverythingInOrderAndCountThePoolDraw) {
    RecordingShopSink sink;
    // A starting count of 5 lets the check tell replacing from adding.
    sink.items = {{100007, 5}};
    ASSERT_TRUE(DrawReplyRules::ApplyJson(DrawRoute::TenConsecutively, kDraw, sink, 3));
    EXPECT_EQ(sink.drawCounters.at(DrawCounter::TotalDrawCount), 4);
    // The JSON true is kept as the number 1, as the counters hold integers.
    EXPECT_EQ(sink.drawCounters.at(DrawCounter::HaveDrawTargetLegendInActivity), 1);
    EXPECT_EQ(sink.drawCounters.at(DrawCounter::DrawCountBeforeLegendInActivity), 17);
    // DiamondConsume is not taken off as well, which would give -301.
    EXPECT_EQ(sink.Counter(ShopCounter::Diamond), -1);  // stored as it comes
    EXPECT_EQ(sink.ItemCount(108001), 2);
    // Adding the totals to the 5 at the start would give 125, and applying Items last would leave
    // 50.
    EXPECT_EQ(sink.ItemCount(100007), 70);  // the result's total after Items' 50
    EXPECT_TRUE(sink.supporters.contains(1001));
    EXPECT_EQ(sink.shards.at(1002), 3);
    EXPECT_EQ(sink.artifacts, (std::vector<std::uint32_t>{9}));
    // Ten-draws count as one in the second number, however many results the reply lists. The key 3
    // is the pool passed as the last argument.
    EXPECT_EQ(sink.poolDraws.at(3), (std::pair<int, int>{0, 1}));

    // A new sink, so the pool entry made above cannot hide one made by this route.
    RecordingShopSink tower;
    ASSERT_TRUE(DrawReplyRules::ApplyJson(DrawRoute::TowerDraw, kDraw, tower));
    EXPECT_TRUE(tower.poolDraws.empty());
}

TEST(DrawRepliesTest, AChallengeAppliesItsCountsAndTheFirstResult) {
    RecordingShopSink sink;
    ASSERT_TRUE(DrawReplyRules::ApplyJson(
        DrawRoute::GetChallengeReward,
        R"({"Success":true,"Message":"3,5","Diamond":"9","Rewards":[{"Item":{"ID":7,"Count":"2"}},
            {"Item":{"ID":8,"Count":"1"}}]})",
        sink, 2));
    // The message "3,5" splits at the comma into successes and free tries, filed under the index 2
    // given in the call.
    EXPECT_EQ(sink.challenges.at(2), (std::pair<std::int64_t, std::int64_t>{3, 5}));
    EXPECT_EQ(sink.ItemCount(7), 2);
    EXPECT_EQ(sink.ItemCount(8), 0);
    // Asks for the key itself, because Counter would answer 0 for a counter that was not written.
    // The reply's Diamond of 9 is ignored on this route.
    EXPECT_FALSE(sink.counters.contains(ShopCounter::Diamond));
    // Counts that do not read are skipped; the result still applies.
    RecordingShopSink unread;
    ASSERT_TRUE(DrawReplyRules::ApplyJson(
        DrawRoute::GetChallengeReward,
        R"({"Success":true,"Message":"3","Rewards":[{"Item":{"ID":7,"Count":"2"}}]})", unread));
    // With one number missing, no entry is made at all, not even for the 3 that could be read.
    EXPECT_TRUE(unread.challenges.empty());
    EXPECT_EQ(unread.ItemCount(7), 2);
}

TEST(DrawRepliesTest, RefusedAndUnreadableDrawsChangeNothing) {
    RecordingShopSink sink;
    // The refused reply carries a TotalDrawCount of 9, so the empty counters below show that its
    // fields were not applied. A refusal returns false, while text that is no JSON throws.
    EXPECT_FALSE(DrawReplyRules::ApplyJson(
        DrawRoute::Single, R"({"Success":false,"Message":"钻石不足","TotalDrawCount":9})", sink,
        1));
    EXPECT_THROW(DrawReplyRules::ApplyJson(DrawRoute::Single, "{not json", sink, 1), SchemaError);
    EXPECT_TRUE(sink.drawCounters.empty());
    EXPECT_TRUE(sink.poolDraws.empty());
}

TEST(DrawRepliesTest, DailyGiftRecordsComeAsJson) {
    RecordingShopSink sink;
    Message::CommonMsg reply;
    reply.set_success(true);
    // The record travels as JSON text inside the message field, so it is parsed separately from
    // the reply around it.
    reply.set_message(R"({"Key":[1,1],"Indexes":[0,2],"BuyCount":2})");
    ASSERT_TRUE(DrawReplyRules::ApplyDailyGift(reply, sink));
    ASSERT_TRUE(sink.dailyGift.has_value());
    EXPECT_EQ(sink.dailyGift->indexes(1), 2);
    EXPECT_EQ(sink.dailyGift->buycount(), 2);
    RecordingShopSink unread;
    reply.set_message("{broken");
    // A broken record still counts as a successful reply, unlike a broken draw reply, which
    // throws. The record is simply left unset.
    EXPECT_TRUE(DrawReplyRules::ApplyDailyGift(reply, unread));
    EXPECT_FALSE(unread.dailyGift.has_value());
}

TEST(DrawRepliesTest, AdvertisementClaimsAndTheActivityDrawMask) {
    RecordingShopSink sink;
    const char* claim = R"({"Success":true})";
    ASSERT_TRUE(ItemReplyRules::ApplyJson(ItemReplyRoute::FluctGetReward, claim, sink, 4));
    ASSERT_TRUE(ItemReplyRules::ApplyJson(ItemReplyRoute::FluctGetReward, claim, sink, 4));
    // Two claims for id 4 share one record, whose count goes up.
    ASSERT_EQ(sink.fluct.size(), 1);
    EXPECT_EQ(sink.fluct[0].todaycount(), 2u);
    sink.drawMasks[6] = 1;
    ASSERT_TRUE(ItemReplyRules::ApplyJson(ItemReplyRoute::ActivityGetRewardActivityDrawNew,
                                          R"({"Success":true,"Message":"5"})", sink, 6));
    // The mask ends as the 5 from the message; a sum with the earlier 1 would give 6.
    EXPECT_EQ(sink.drawMasks.at(6), 5);
}

}  // namespace
}  // namespace Orvex::Data
