// The draw replies applied through the store's view: the draw counters, the pools' records, the
// ticket and rewards, and the activity challenge's counters.
#include <gtest/gtest.h>

#include "UserDataSocialSinkFixture.h"
#include "data/shop/DrawReplyRules.h"
#include "state/sinks/UserDataDrawSink.h"

namespace Orvex::Data::ModelTest {
namespace {

// Applies draw replies through DrawReplyRules and reads the store back. Account totals, currency
// and items are set to the numbers in the reply, while the record of the pool is counted up
// locally according to the route. Replaying one reply over several routes makes that difference
// visible. The challenge route shares the entry point but writes the main activity's counters
// instead.
class DrawSinkTest : public StoreSinkTest {
protected:
    UserDataDrawSink sink;
};

TEST_F(DrawSinkTest, DrawsSetTheCountersAndCountThePool) {
    UserData& user = UserData::Instance();
    // Used unchanged for all three routes, so what differs between rounds can only come from the
    // route.
    const char* reply = R"({"Success":true,"TotalDrawCount":12,"TotalTenConsecutivelyDrawCount":2,
        "DailyFreeDrawCount":1,"Diamond":80,"DiamondConsume":20,
        "HaveDrawTargetLegendInActivity":true,"DrawCountBeforeLegendInActivity":6,
        "DrawTicket":{"ID":108001,"Count":3},"Rewards":[{"Supporter":{"ID":21,"Level":1}},
        {"SuperfluousSupporter":{"ID":21,"Count":2}}]})";
    // Running counts of pool 4 after each round: a single draw makes the first counter 1, ten in a
    // row raises only the second to 1, and the tower draw raises neither.
    struct Case {
        DrawRoute route;
        std::int32_t single, ten;
    } cases[] = {{DrawRoute::Single, 1, 0},
                 {DrawRoute::TenConsecutively, 1, 1},
                 {DrawRoute::TowerDraw, 1, 1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(DrawReplyRules::ApplyJson(c.route, reply, sink, 4));
        const auto pool = user.GetDrawCountSafely(4);
        EXPECT_EQ(pool->totaldrawcount(), c.single);
        EXPECT_EQ(pool->totaltenconsecutivelydrawcount(), c.ten);
    }
    // All three rounds found the same pool record, and none added another.
    EXPECT_EQ(user.DrawPoolData()->Count(), 1);
    EXPECT_EQ(user.TotalDrawCount()->Value(), 12);
    EXPECT_EQ(user.TotalTenConsecutivelyDrawCount()->Value(), 2);
    EXPECT_EQ(user.DailyFreeDrawCount()->Value(), 1);
    EXPECT_EQ(user.Diamond()->Value(), 80);
    EXPECT_TRUE(user.HaveDrawTargetLegendInActivity()->Value());
    EXPECT_EQ(user.DrawCountBeforeLegendInActivity()->Value(), 6);
    EXPECT_EQ(user.GetItemCount(108001), 3);
    // Applying supporter 21 three times leaves one entry, and the surplus is set to 2 each time
    // rather than summed to 6.
    EXPECT_EQ(user.Supporters()->Count(), 1);
    EXPECT_EQ(user.GetSuperfluousSupporterCount(21), 2);

    // A flag sent as false overwrites the earlier true.
    ASSERT_TRUE(DrawReplyRules::ApplyJson(
        DrawRoute::Single, R"({"Success":true,"HaveDrawTargetLegendInActivity":false})", sink, 4));
    EXPECT_FALSE(user.HaveDrawTargetLegendInActivity()->Value());
}

TEST_F(DrawSinkTest, TheChallengeRewardSetsTheActivityRecordsCounters) {
    const auto& record = *UserData::Instance().ActivityDatas2();
    // "5,2" splits at the comma into raid successes and free successes.
    ASSERT_TRUE(DrawReplyRules::ApplyJson(DrawRoute::GetChallengeReward,
                                          R"({"Success":true,"Message":"5,2"})", sink, 3));
    EXPECT_EQ(record.RaidSuccess()->Value(), 5);
    EXPECT_EQ(record.FreeSuccessCount()->Value(), 2);
    EXPECT_EQ(UserData::Instance().TotalDrawCount()->Value(), 0);  // not a draw
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
