// The draw requests against the local server and the one applier of draw replies: the counters the
// client keeps itself (friend pools' free draws, the daily draw task, the pool's counts, the
// analytics count of main-pool singles), the activity-point refresh, refusals that change nothing,
// the diamonds reported as spent, results applied in order, and a draw operation's one action.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DrawFixture.h"
#include "DrawServerFixture.h"
#include "features/shop/draw/DrawOperation.h"
#include "devserver/http/DevReply.h"
#include "devserver/http/DevRequest.h"
#include "net/http_test_support.h"
#include "state/model/ModelFixture.h"
#include "state/local/LocalData.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterData.h"
#include "support/LoopbackPorts.h"
#include "features/shop/draw/DrawRequests.h"

namespace Orvex::Draw::test {
namespace {

using Data::UserData;
using Message::DrawMsg;

// Each case signs in under a uid of its own, so no stored record is shared. Draw() sends a real
// request and steps until a success or failure action has run; the checks then compare the
// client's models with Stored(), the server's record.
class DrawRequestsTest : public DrawServerTest {};

TEST_F(DrawRequestsTest, FriendPoolSinglesSpendAFreeDrawAndLeaveTheDailyTask) {
    SignInToDraw("81", 1000,
                 [](Data::CharacterDataProto& r) { r.set_dailyfreefrienddrawcount(2); });
    // Set before the draw, so that FormOf below can read what the request posted.
    RecordForm("/Draw/Single");
    UserData& user = UserData::Instance();
    ASSERT_EQ(Draw(2).Replies.size(), 1u);
    EXPECT_EQ(FormOf("/Draw/Single"), (Fields{{"poolId", "2"}}));
    // The client takes the free draw off itself: 2 becomes 1.
    EXPECT_EQ(user.DailyFreeFriendDrawCount()->Value(), 1);
    // Only the client's model is set to 0 here. The second draw must leave it at 0 instead of
    // counting down to -1.
    user.DailyFreeFriendDrawCount()->SetValue(0);
    ASSERT_EQ(Draw(2).Replies.size(), 1u);
    EXPECT_EQ(user.DailyFreeFriendDrawCount()->Value(), 0);
    // DailyDraws gives -1 when the task is missing, so 0 shows that the task exists and that
    // neither friend draw moved it.
    EXPECT_EQ(DailyDraws(), 0);
    EXPECT_EQ(PoolCounts(2)->totaldrawcount(), 2);
}

TEST_F(DrawRequestsTest, MainPoolSinglesCountForThePoolAndTheDayAndTheFirstFiveForAnalytics) {
    // Without pool records, the first draw from a pool has to create one, which the lookup of pool
    // 1 below relies on.
    SignInToDraw("82", 1000, [](Data::CharacterDataProto& r) { r.clear_drawpooldata(); });
    Data::LocalData& local = Data::LocalData::Instance();
    ASSERT_EQ(Draw(5).Replies.size(), 1u);  // another pool never counts for analytics
    EXPECT_EQ(local.SingleDrawCount(), 0);

    ASSERT_EQ(Draw(1).Replies.size(), 1u);
    // PoolCounts hands out a raw pointer into the store and makes no record itself. The later
    // checks look the pool up again instead of holding on to this one.
    const Data::DrawCountProto* mainPool = PoolCounts(1);
    ASSERT_NE(mainPool, nullptr) << "a pool without a record gets one";
    EXPECT_EQ(mainPool->totaldrawcount(), 1);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(Draw(1).Replies.size(), 1u);
    // One single above and five in the loop make 6, all under the single counter and none under
    // the ten-draw counter.
    EXPECT_EQ(PoolCounts(1)->totaldrawcount(), 6);
    EXPECT_EQ(PoolCounts(1)->totaltenconsecutivelydrawcount(), 0);
    // The day counts singles of both pools: 1 from pool 5 and 6 from pool 1.
    EXPECT_EQ(DailyDraws(), 7);
    // Six main-pool singles were drawn, but the analytics count stops at 5.
    EXPECT_EQ(local.SingleDrawCount(), 5);
    // Counts 1 to 3 before a draw have events of their own ("gacha-2nd" to "gacha-4th").
    EXPECT_EQ(App::OfferwallManager::PendingCount(), 3);
    // Pool 5 for 100; the account's first was in pool 5, so each main-pool single costs 150.
    std::vector<std::int64_t> spent(7, 150);
    spent[0] = 100;
    EXPECT_EQ(SpentReports(), spent);
    // The server's counts are the store's.
    EXPECT_EQ(UserData::Instance().TotalDrawCount()->Value(), 7);
    EXPECT_EQ(UserData::Instance().Diamond()->Value(), Stored().diamond());
    // 1000 - 100 - 6 x 150 = 0, so the balance pays for exactly these seven draws.
    EXPECT_EQ(UserData::Instance().Diamond()->Value(), 0);
}

TEST_F(DrawRequestsTest, ATenDrawCountsTenForTheDayAndOneTenDrawForThePool) {
    SignInToDraw("83", 1000);
    RecordForm("/Draw/TenConsecutively");
    // One request and one reply carry all ten results. The day's task rises by the ten results,
    // while the pool's ten-draw counter rises by the one request.
    const Outcome drawn = Draw(5, true);
    ASSERT_EQ(drawn.Replies.size(), 1u);
    EXPECT_EQ(FormOf("/Draw/TenConsecutively"), (Fields{{"poolId", "5"}}));
    EXPECT_EQ(drawn.Replies[0].rewards_size(), 10);
    EXPECT_EQ(DailyDraws(), 10);
    EXPECT_EQ(PoolCounts(5)->totaltenconsecutivelydrawcount(), 1);
    EXPECT_EQ(PoolCounts(5)->totaldrawcount(), 0);
    EXPECT_EQ(App::OfferwallManager::PendingCount(), 1);  // "gatach "
    EXPECT_EQ(SpentReports(), std::vector<std::int64_t>{900});
    // StoredPool returns a pointer into the record it is given, so the copy is kept in a local
    // that outlives the pointer.
    const Data::CharacterDataProto stored = Stored();
    EXPECT_EQ(StoredPool(stored, 5)->totaltenconsecutivelydrawcount(), 1);
    // Equal counts show that the client merged the ten rewards as the server did. A duplicate
    // appended on one side only would set them apart.
    EXPECT_EQ(UserData::Instance().Supporters()->Count(), stored.supporters_size());
    EXPECT_EQ(UserData::Instance().SupporterArtifacts()->Count(), stored.supporterartifacts_size());
}

TEST_F(DrawRequestsTest, ARefusalReachesOnlyTheFailureActionAndChangesNothing) {
    // A total of 1 means this is not the account's first draw. The 50 diamonds do not cover a
    // main-pool single.
    SignInToDraw("84", 50, [](Data::CharacterDataProto& r) { r.set_totaldrawcount(1); });
    // Kind 5 has an open task, so a successful draw would ask for a refresh. That gives the empty
    // Refreshed list below its meaning.
    points.ByType[5] = {1};
    // Two different refusals: pool 1 exists but costs too much, pool 7 is unknown to the server.
    for (const std::uint32_t pool : {1u, 7u}) {
        SCOPED_TRACE(pool);
        const Outcome refused = Draw(pool);
        EXPECT_TRUE(refused.Replies.empty());
        ASSERT_EQ(refused.Failures.size(), 1u);
        // The server's own message arrives as the exception's text: "not enough diamonds" or "no
        // pool with ID 7".
        EXPECT_EQ(refused.Failures[0], pool == 1 ? "钻石不足" : "没有ID为7的卡池");
    }
    EXPECT_EQ(DailyDraws(), 0);
    EXPECT_EQ(PoolCounts(1), nullptr);
    EXPECT_EQ(Data::LocalData::Instance().SingleDrawCount(), 0);
    EXPECT_TRUE(services->Refreshed.empty());
    EXPECT_EQ(UserData::Instance().Diamond()->Value(), 50);
    EXPECT_EQ(Stored().diamond(), 50);
}

TEST_F(DrawRequestsTest, TheActivityPointsRefreshAsTheDrawKindWhenEitherCheckAsks) {
    // 2000 diamonds cover all four draws: at most 3 x 150 for the singles and 900 for the
    // ten-draw.
    SignInToDraw("85", 2000);
    struct Case {
        const char* Name;
        std::map<std::int32_t, std::vector<std::uint32_t>> Tasks;
        std::vector<std::int32_t> Sent;
    };
    // Kind 13 is the hero check and kind 5 the draw check. Whichever of them has tasks, the
    // request goes out as kind 5, so "hero only" expects {5} and not {13}.
    const Case cases[] = {
        {"neither", {}, {}}, {"hero only", {{13, {7}}}, {5}}, {"draw only", {{5, {3}}}, {5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        points.ByType = c.Tasks;
        // The recorder keeps everything it has seen, so it is emptied before each draw.
        services->Refreshed.clear();
        ASSERT_EQ(Draw(1).Replies.size(), 1u);
        EXPECT_EQ(services->Refreshed, c.Sent);
    }
    points.ByType = {{13, {7}}};
    services->Refreshed.clear();
    ASSERT_EQ(Draw(5, true).Replies.size(), 1u);
    // (New supporter artifacts ask for their own kinds through the store.)
    EXPECT_EQ(std::count(services->Refreshed.begin(), services->Refreshed.end(), 5), 1);
}

// The applier on its own, as the tower and activity draws use it.
TEST_F(DrawRequestsTest, TheApplierStoresTheReplyInOrderAndReportsOnlyDiamondsSpent) {
    // Four tickets are held at the start, to tell a reply without a ticket, which keeps the 4,
    // from one that sets a new count.
    SignInToDraw("86", 1000, [](Data::CharacterDataProto& r) {
        auto* ticket = r.add_items();
        ticket->set_id(108001);
        ticket->set_count(4);
    });
    UserData& user = UserData::Instance();
    const std::uint32_t heldPiece = user.SupporterArtifacts()->At(0)->ID();  // sample piece 31
    const int pieces = user.SupporterArtifacts()->Count();

    // Stands before the first reply, since the purchase line counted at the end is logged while
    // that reply is applied.
    Data::ModelTest::LogCapture logs;
    DrawMsg reply;
    reply.set_success(true);
    // 1000 held and 700 in the reply make 300 spent.
    reply.set_diamond(700);
    reply.set_totaldrawcount(40);
    reply.set_dailyfreedrawcount(1);
    *reply.add_rewards() = NewSupporter(1004, 1);
    *reply.add_rewards() = NewSupporter(1004, 3);  // the same new supporter again
    *reply.add_rewards() = Artifact(heldPiece, 3001, false, 4);
    reply.add_rewards()->mutable_rewarditem()->set_id(105001);  // nothing but the amount
    Draw::HandleDrawMsg(reply);
    EXPECT_EQ(user.Diamond()->Value(), 700);
    EXPECT_EQ(user.TotalDrawCount()->Value(), 40);
    EXPECT_EQ(user.DailyFreeDrawCount()->Value(), 1);
    EXPECT_EQ(user.GetItemCount(108001), 4) << "a reply without a ticket leaves it";
    int copies = 0;
    for (const auto& s : *user.Supporters())
        copies += s && s->ID() == 1004 ? 1 : 0;
    EXPECT_EQ(copies, 1);
    // The later result wins: level 1 is stored first and level 3 then updates the same supporter.
    // Applied the other way round, the level would end at 1.
    EXPECT_EQ(user.GetSupporter(1004)->Level()->Value(), 3u);
    EXPECT_EQ(user.SupporterArtifacts()->Count(), pieces) << "a held piece is updated, not doubled";
    EXPECT_EQ(user.GetSupporterArtifact(heldPiece)->Level()->Value(), 4u);

    // The message is reused, so its diamonds stay at 700 and only the ticket differs. Without the
    // clearing, the rewards would be applied again.
    reply.clear_rewards();
    reply.mutable_drawticket()->set_id(108001);
    reply.mutable_drawticket()->set_count(3);
    Draw::HandleDrawMsg(reply);  // the same diamonds: nothing spent
    EXPECT_EQ(user.GetItemCount(108001), 3);
    // A rise from 700 to 900 is a gain and adds no report, so the 300 of the first reply stays the
    // only entry.
    reply.set_diamond(900);
    Draw::HandleDrawMsg(reply);
    EXPECT_EQ(SpentReports(), std::vector<std::int64_t>{300});
    EXPECT_EQ(std::count_if(logs.lines.begin(), logs.lines.end(),
                            [](const auto& line) {
                                return line.second.find("Offerwall purchase 抽卡 x1") !=
                                       std::string::npos;
                            }),
              1);
}

TEST_F(DrawRequestsTest, ADrawOperationCallsOneActionPerReplyAndNoneOnATransportFailure) {
    SignInToDraw("87", 150, [](Data::CharacterDataProto& r) { r.set_totaldrawcount(1); });
    // The client keeps a bare pointer to this local, so SetUi(nullptr) at the end must run before
    // it goes out of scope.
    httptest::RecordingRestCallUi ui;
    rest->SetUi(&ui);
    const DrawOperation single = DrawOperations::Single(*rest);
    int succeeded = 0, failed = 0;
    auto onSuccess = [&](const DrawMsg&) { ++succeeded; };
    auto onFailure = [&](const Net::RestException&) { ++failed; };

    single(1, onSuccess, onFailure);
    // Waiting on the sum of both counters ends the wait whichever action runs, so a wrong outcome
    // shows in the next check and not as a timeout.
    ASSERT_TRUE(StepUntil([&] { return succeeded + failed == 1; }));
    EXPECT_EQ(succeeded, 1);
    single(1, onSuccess, onFailure);  // 50 diamonds left
    ASSERT_TRUE(StepUntil([&] { return succeeded + failed == 2; }));
    EXPECT_EQ(failed, 1);

    // Stored() gives a copy, so the new balance reaches the server only through Store().
    Data::CharacterDataProto record = Stored();
    record.set_diamond(150);
    Store(record);
    // Nothing listens on this port, so the request fails in transport before any server can
    // answer.
    rest->API().SetValue("http://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) +
                         "/UlmarchGame");
    single(1, onSuccess, onFailure);
    ASSERT_TRUE(StepUntil([&] { return ui.Count("hint") == 1; }));
    // The hint is up, yet the sum is still 2: neither action has run for the third call.
    EXPECT_EQ(succeeded + failed, 2);
    // The address is put back before Confirm(); otherwise the repeated request would go to the
    // closed port again.
    rest->API().SetValue(server.ApiUrl());
    ui.Confirm();  // the same request again: its reply reaches the same handler
    ASSERT_TRUE(StepUntil([&] { return succeeded == 2; }));
    EXPECT_EQ(failed, 1);
    // Two successful draws count 2. The refusal and the failed first attempt of the third call add
    // nothing.
    EXPECT_EQ(DailyDraws(), 2);

    // A reply that is no draw reply fails the call the same way, with nothing applied.
    server.Endpoints().AddRaw(devserver::DevService::Game, "/Draw/Single",
                              [](const devserver::DevRequest&) {
                                  return devserver::DevReply::Text("<html>busy</html>");
                              });
    const std::int64_t diamonds = UserData::Instance().Diamond()->Value();
    single(1, onSuccess, onFailure);
    ASSERT_TRUE(StepUntil([&] { return ui.Count("hint") == 2; }));
    EXPECT_EQ(succeeded + failed, 3);
    EXPECT_EQ(UserData::Instance().Diamond()->Value(), diamonds);
    EXPECT_EQ(DailyDraws(), 2);
    // The client outlives this test body's local ui and must not keep its address.
    rest->SetUi(nullptr);
}

}  // namespace
}  // namespace Orvex::Draw::test
