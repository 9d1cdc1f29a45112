// A player signed in to the running local server buys out an activity shop turn and moves on to the
// next, receives progress push 19 into the recording sink position by position, and takes an online
// reward; the replies reach the sink through the client's rules.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Messages/ActivityMsg.pb.h"
#include "Messages/ActivityPointMsg.pb.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/OnlineRewardMsg.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"
#include "RecordingActivitySink.h"
#include "data/activities/ActivityReplyRules.h"
#include "devserver/DevServer.h"
#include "framework/ClientTime.h"
#include "net/RPCCmd.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/rx/CompositeDisposable.h"
#include "support/LocalServerSession.h"

namespace Orvex::Data {
namespace {

using Kind = IActivityStateSink::ActivityKind;
using Lines = std::vector<std::string>;
using Session = TestSupport::LocalServerSession;

class ActivityLocalServerTest : public TestSupport::LocalServerTest {
protected:
    // A signed-in player with 500 diamonds and no gold or coins.
    Session& Player() {
        const auto created = session.SignInAndCreate("51", R"({"Name":"Ann"})");
        EXPECT_TRUE(created.success()) << created.message();
        const auto id = static_cast<std::uint32_t>(std::stoul(created.message()));
        auto record =
            SchemaCodec::ParseBinary<CharacterDataProto>(server.State().FindCharacter(id)->Data);
        record.set_diamond(500);
        record.set_gold(0);
        record.set_coin(0);
        server.State().SetCharacterData(id, record.SerializeAsString());
        characterId = id;
        return session;
    }
    CharacterDataProto Stored() {
        return SchemaCodec::ParseBinary<CharacterDataProto>(
            server.State().FindCharacter(characterId)->Data);
    }
    Message::ActivityShopBuyMsg Buy(int good, std::int64_t count) {
        return session.Post<Message::ActivityShopBuyMsg>("/UlmarchGame/ActivityRaid/BuyItem",
                                                         {{"activityType", "5"},
                                                          {"goodId", std::to_string(good)},
                                                          {"count", std::to_string(count)}});
    }

    Session session{server};
    ActivitiesTest::ActivityLines sink;
    std::uint32_t characterId = 0;
};

TEST_F(ActivityLocalServerTest, BuysOutAShopTurnGetsProgressPushesAndTakesAnOnlineReward) {
    Player();
    // Turn 1 of shop 5 holds good 1 (limit 1, 10 diamonds) and good 2 (limit 2, 5 diamonds).
    auto first = Buy(1, 1);
    ASSERT_TRUE(first.success()) << first.message();
    EXPECT_TRUE(ActivityReplyRules::ApplyShopBuy(first, sink));
    EXPECT_EQ(first.shopdata().currentturn(), 1);
    const auto over = Buy(1, 1);
    EXPECT_FALSE(over.success());
    EXPECT_EQ(over.message(), "超过购买次数");
    auto last = Buy(2, 2);
    ASSERT_TRUE(last.success()) << last.message();
    EXPECT_TRUE(ActivityReplyRules::ApplyShopBuy(last, sink));
    // Bought out: the record moved to turn 2 with one fresh entry per good of it.
    ASSERT_EQ(last.shopdata().goods_size(), 2);
    EXPECT_EQ(last.shopdata().goods(0).id(), 1u);
    EXPECT_EQ(last.shopdata().goods(1).id(), 3u);
    EXPECT_EQ(last.shopdata().goods(1).times(), 0);
    // Each purchase's rewards, then its shop state.
    EXPECT_EQ(sink.writes, (Lines{"Item100003=490", "Item100001=1", "ShopTurn5=1", "Item100003=480",
                                  "Item100002=2", "ShopTurn5=2"}));
    EXPECT_EQ(Buy(1, 1).shopdata().currentturn(), 2);
    // Good 3 has no limit; a count past the purchase counter is refused, not wrapped into a price.
    const auto huge = Buy(3, std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(huge.success());
    EXPECT_EQ(huge.message(), "超过购买次数");
    EXPECT_TRUE(Buy(3, 5).success());

    // Progress pushes land in the sink's login shape; an unknown id is logged and skipped.
    platform::rx::CompositeDisposable subscriptions;
    auto* socket = session.ConnectSocket(subscriptions);
    ASSERT_NE(socket, nullptr);
    sink.writes.clear();
    sink.shapes[{Kind::Event, 101}] = {2};
    sink.shapes[{Kind::Charge, 201}] = {1, 1};
    int pushes = 0;
    socket->PushCommandObservable()
        .Subscribe([&](const Net::OXTCPManager::PushCommand& push) {
            if (push.Cmd != static_cast<std::uint8_t>(Net::RPCCmd::UpdateActivityData))
                return;
            const auto& body = *push.Body;
            if (const auto msg =
                    ActivityReplyRules::ParsePush(std::string(body.begin(), body.end())))
                ActivityReplyRules::ApplyPush(*msg, sink);
            ++pushes;
        })
        .AddTo(subscriptions);
    const auto progress = [&](const char* id, const char* charge, const char* index,
                              const char* step, const char* val) {
        return session.Post<Message::CommonMsg>(
            "/UlmarchGame/Dev/ActivityProgress",
            {{"id", id}, {"charge", charge}, {"index", index}, {"step", step}, {"val", val}});
    };
    EXPECT_EQ(progress("101", "false", "0", "1", "7").message(), "1");
    ASSERT_TRUE(Session::StepUntil([&] { return pushes == 1; }));
    EXPECT_EQ(progress("201", "true", "1", "0", "3").message(), "1");
    ASSERT_TRUE(Session::StepUntil([&] { return pushes == 2; }));
    EXPECT_EQ(progress("101", "false", "0", "2", "9").message(), "1");  // step 2: beyond the shape
    ASSERT_TRUE(Session::StepUntil([&] { return pushes == 3; }));
    // The charge record grew an empty inner activity 0 on the way to index 1.
    EXPECT_EQ(sink.writes, (Lines{"Event101[0,0]=0", "Event101[0,1]=7", "Charge201[1,0]=3",
                                  "Event101[0,0]=0", "Event101[0,1]=7"}));

    // The first online reward of the day is due at once; the next one is not, and its refusal
    // still carries the time of the last reward.
    Flint::ClientTime::setTime(platform::DateTime::UtcNow());
    sink.writes.clear();
    const auto online =
        session.Post<Message::OnlineRewardMsg>("/UlmarchGame/Activity/ReceiveOnlineGift", {});
    ASSERT_TRUE(online.success()) << online.message();
    EXPECT_TRUE(ActivityReplyRules::ApplyOnlineReward(online, sink));
    EXPECT_EQ(sink.writes, (Lines{"Item100001=106", "OnlineTime", "OnlineCount=1"}));
    const auto early =
        session.Post<Message::OnlineRewardMsg>("/UlmarchGame/Activity/ReceiveOnlineGift", {});
    EXPECT_FALSE(early.success());
    EXPECT_EQ(early.lastonlinerewardtime().seconds(), online.lastonlinerewardtime().seconds());
    EXPECT_FALSE(ActivityReplyRules::ApplyOnlineReward(early, sink));
    EXPECT_EQ(sink.writes.back(), "OnlineTime");
}

TEST_F(ActivityLocalServerTest, PointRecountMainActivityAndTierClaims) {
    Player();
    // Task 1 (melting) is met at one step and awards its 5 points once.
    const auto recount = [&] {
        return session.Post<Message::ActivityPointMsg>("/UlmarchGame/Activity/RefreshPointState",
                                                       {{"type", "0"}});
    };
    EXPECT_TRUE(ActivityReplyRules::ApplyPointRefresh(recount(), sink));
    EXPECT_TRUE(ActivityReplyRules::ApplyPointRefresh(recount(), sink));
    EXPECT_EQ(sink.writes, (Lines{"Item300002=5", "Task1=1", "Item300002=5", "Task1=2"}));
    const auto point = session.Post<Message::SuperMarketGiftMsg>(
        "/UlmarchGame/Activity/GetRewardActivityPoint", {{"index", "0"}});
    EXPECT_FALSE(point.success());
    EXPECT_EQ(point.message(), "条件未达成");

    using Op = ActivityReplyRules::MainActivityOperation;
    const auto main = [&](const char* op, const httplib::Params& fields) {
        return session.Post<Message::CommonMsgWithParam>(
            std::string("/UlmarchGame/Activity2/") + op, fields);
    };
    sink.writes.clear();
    EXPECT_TRUE(ActivityReplyRules::ApplyMainActivity(Op::GetDailyTicket,
                                                      main("GetDailyTicket", {}), sink));
    EXPECT_FALSE(ActivityReplyRules::ApplyMainActivity(Op::GetDailyTicket,
                                                       main("GetDailyTicket", {}), sink));
    // Ten tickets at the ticket table's price of 10: the count in Message, the diamonds after it.
    const auto bought =
        session.Post<Message::BuyItemMsg>("/UlmarchGame/Activity2/BuyTicket", {{"count", "10"}});
    ASSERT_TRUE(bought.success());
    EXPECT_EQ(bought.message(), "15");
    EXPECT_EQ(bought.diamondconsume(), 100);
    EXPECT_TRUE(ActivityReplyRules::ApplyMainActivity(
        Op::StartChallenge, main("StartChallenge", {{"index", "0"}}), sink));
    const httplib::Params won{{"index", "0"}, {"battleRecord", "{}"}, {"battleRecordVs", ""}};
    EXPECT_TRUE(ActivityReplyRules::ApplyMainActivity(Op::GetChallengeReward,
                                                      main("GetChallengeReward", won), sink));
    EXPECT_TRUE(main("StartChallenge", {{"index", "0"}}).success());  // the free win's battle
    EXPECT_TRUE(ActivityReplyRules::ApplyMainActivity(Op::GetChallengeReward,
                                                      main("GetChallengeReward", won), sink));
    EXPECT_TRUE(ActivityReplyRules::ApplyMainActivity(
        Op::GetFreeSuccessReward, main("GetFreeSuccessReward", {{"index", "0"}}), sink));
    EXPECT_FALSE(ActivityReplyRules::ApplyMainActivity(
        Op::GetFreeSuccessReward, main("GetFreeSuccessReward", {{"index", "0"}}), sink));
    EXPECT_EQ(sink.writes,
              (Lines{"Tickets=5", "TicketGet=1", "Tickets=14", "RaidSuccess=1", "FreeSuccess=0",
                     "RaidSuccess=1", "FreeSuccess=1", "Bonus=1", "Supporter=1003"}));
    // The bonus step's supporter is stored as the reply gave it.
    const CharacterDataProto stored = Stored();
    const auto& held = stored.supporters();
    EXPECT_EQ(std::count_if(held.begin(), held.end(), [](const auto& s) { return s.id() == 1003; }),
              1);

    // The bought tickets spent 100 diamonds: the first consume tier, once.
    sink.writes.clear();
    const auto claim = [&](const char* index) {
        return session.Post<Message::SuperMarketGiftMsg>(
            "/UlmarchGame/Activity/GetRewardActivityConsume", {{"index", index}});
    };
    using Record = IActivityStateSink::ClaimRecord;
    EXPECT_TRUE(ActivityReplyRules::ApplyClaim(Record::ActivityConsume, 0, claim("0"), sink));
    EXPECT_FALSE(ActivityReplyRules::ApplyClaim(Record::ActivityConsume, 0, claim("0"), sink));
    EXPECT_FALSE(claim("1").success());
    EXPECT_FALSE(claim("99").success());
    EXPECT_FALSE(claim("-1").success());
    // The gold's total: the tier's 1000 on the 1000 + 500 the two won stages paid.
    EXPECT_EQ(sink.writes, (Lines{"Got1=0", "Item100001=2500"}));
}

}  // namespace
}  // namespace Orvex::Data
