// The mission requests through the running local server: what each sends, what its reply writes
// into the store, what a refusal keeps, and what the server refuses without storing anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Messages/MissionMsg.pb.h"
#include "Messages/MissionRewardMsg.pb.h"
#include "MissionFixture.h"
#include "devserver/http/DevReply.h"
#include "net/OXRestClient.h"
#include "platform/engine/Task.h"
#include "state/records/TaskData.h"
#include "features/progression/tasks/TaskRequests.h"

namespace Orvex::Tasks::test {
namespace {

using Message::MissionMsg;
using Message::MissionRewardMsg;
using Field = devserver::DevRequest::Field;

// Exercises the mission requests against a running server and compares up to three views of each:
// the form that arrived, the record the server keeps and the player's state after the reply. Most
// tests sign in with a board, take mission ids from it, send through `rest`, then step frames
// until the reply is in; results are read only after that wait, because the server answers on its
// own threads. Where a particular reply is needed, fixed JSON is put in the endpoint's place. The
// server's own rules are tested by posting to it directly through Calls().
class MissionRequestsTest : public MissionFixture {
protected:
    // `n` is the running total of requests to the resource since the log was last cleared, not the
    // number of new ones. A second request in the same test needs n = 2, or the wait could end on
    // the first.
    bool Answered(const std::string& resource, int n = 1) { return AnsweredAfter(resource, n); }
};

TEST_F(MissionRequestsTest, AGetReplacesEveryMissionAndDropsTheOnesItLacks) {
    SignInWithBoard();
    const std::vector<std::uint32_t> board = HeldIds();
    ASSERT_EQ(board.size(), 4u);  // three of level 1, one of level 2
    // Mission 999 is put into the client's store only, so the server's list cannot contain it and
    // the Get has to remove it.
    auto stale = std::make_shared<Data::MissionData>();
    stale->SetMissionId(999);
    stale->MissionFlag()->SetValue(1);
    UserData::Instance().Missions()->Set(999, stale);

    std::vector<std::uint32_t> replaced, removed;
    // Both observers are attached after the stale record is in place, so the two lists hold only
    // what the reply causes.
    subscriptions.Add(UserData::Instance().Missions()->ObserveReplace().Subscribe(
        [&](const auto& e) { replaced.push_back(e.Key); }));
    subscriptions.Add(UserData::Instance().Missions()->ObserveRemove().Subscribe(
        [&](const auto& e) { removed.push_back(e.Key); }));
    const auto fetched = Tasks::GetMissions(*rest);
    ASSERT_TRUE(Answered(kGet));
    ASSERT_TRUE(StepUntil([&] { return fetched.IsCompleted(); }));
    EXPECT_TRUE(fetched.Result().success());
    // Exactly one removal also shows that the board is updated in place: clearing the store and
    // filling it again would report the four kept missions here too.
    EXPECT_EQ(removed, std::vector<std::uint32_t>{999});
    // The order of the replacements is left open, so both lists are sorted before they are
    // compared.
    std::vector<std::uint32_t> sorted = board;
    std::sort(sorted.begin(), sorted.end());
    std::sort(replaced.begin(), replaced.end());
    EXPECT_EQ(replaced, sorted);  // an unchanged board still replaces each record
    EXPECT_EQ(HeldIds(), board);
}

TEST_F(MissionRequestsTest, ArrangeSendsTheSupportersInOrderAndMarksThemAway) {
    SignInWithBoard();
    const std::uint32_t id = HeldIds(0).front();
    // Taken before the request, to show further down that starting a mission leaves the daily
    // refresh count alone.
    const std::int32_t refreshes = UserData::Instance().MissionRefreshDaily()->Value();
    const auto sent = Tasks::ApplyArrangeSupporter(*rest, id, {1001, 1002});
    ASSERT_TRUE(Answered(kArrange));
    ASSERT_TRUE(StepUntil([&] { return sent.IsCompleted(); }));
    // The supporters travel as one repeated field per id, in the order given by the caller, after
    // the mission id. Joining them into a single value would break this form.
    EXPECT_EQ(LastForm(kArrange), (std::vector<Field>{{"missionid", std::to_string(id)},
                                                      {"supporters", "1001"},
                                                      {"supporters", "1002"}}));
    EXPECT_TRUE(sent.Result().success());
    // The flag values the tests rely on are 0 for open, 1 for started and 2 for completed.
    EXPECT_EQ(Held(id)->MissionFlag()->Value(), 1);
    EXPECT_EQ(
        std::vector<std::uint32_t>(Held(id)->Supporters()->begin(), Held(id)->Supporters()->end()),
        (std::vector<std::uint32_t>{1001, 1002}));
    EXPECT_TRUE(UserData::Instance().GetSupporter(1001)->InMission()->Value());
    EXPECT_TRUE(UserData::Instance().GetSupporter(1002)->InMission()->Value());
    EXPECT_EQ(UserData::Instance().MissionArrangeCount(), 1);
    EXPECT_EQ(UserData::Instance().MissionRefreshDaily()->Value(), refreshes);

    // The form of the pair order, for ids the player does not hold: refused, nothing marked.
    const auto strangers = Tasks::ApplyArrangeSupporter(*rest, HeldIds(0).front(), {17, 42});
    // The first Arrange is still in the log, so this one is the second.
    ASSERT_TRUE(Answered(kArrange, 2));
    ASSERT_TRUE(StepUntil([&] { return strangers.IsCompleted(); }));
    EXPECT_EQ(LastForm(kArrange),
              (std::vector<Field>{{"missionid", std::to_string(HeldIds(0).front())},
                                  {"supporters", "17"},
                                  {"supporters", "42"}}));
    // The refusal arrives as a completed task whose result is unsuccessful, not as a faulted one,
    // and the start count stays at 1.
    EXPECT_FALSE(strangers.Result().success());
    EXPECT_EQ(UserData::Instance().MissionArrangeCount(), 1);
}

TEST_F(MissionRequestsTest, CompleteDropsAnUnownedSupporterAndFreesTheRest) {
    SignInWithBoard();
    const std::uint32_t id = Start({"1001", "1002"});
    // The player has since lost 1002.
    auto& supporters = *UserData::Instance().Supporters();
    // Only the client forgets 1002. The server was not told and the mission still lists both, so
    // the reply is applied to a mission with a supporter that can no longer be looked up.
    supporters.Remove(UserData::Instance().GetSupporter(1002));
    // Holds on to the record from before the reply, since the store may have a different object
    // under this id afterwards. The trimmed supporter list is checked on this one.
    const auto old = Held(id);
    const std::int64_t pages = UserData::Instance().Page()->Value();
    const auto finished = Tasks::RequestCompleteMission(*rest, id);
    ASSERT_TRUE(Answered(kComplete));
    ASSERT_TRUE(StepUntil([&] { return finished.IsCompleted(); }));
    EXPECT_TRUE(finished.Result().success());
    EXPECT_EQ(std::vector<std::uint32_t>(old->Supporters()->begin(), old->Supporters()->end()),
              std::vector<std::uint32_t>{1001});
    EXPECT_FALSE(UserData::Instance().GetSupporter(1001)->InMission()->Value());
    EXPECT_EQ(Held(id)->MissionFlag()->Value(), 2);
    EXPECT_NE(Held(id)->MissionReward(), -1);
    // Compared with the server's record instead of a fixed number, so the test does not depend on
    // the price of completing.
    EXPECT_EQ(UserData::Instance().Coin()->Value(), Stored().coin());
    EXPECT_EQ(UserData::Instance().Page()->Value(), pages);  // a board reply keeps the pages
}

TEST_F(MissionRequestsTest, ARefusedCompleteTakesCoinAndDiamondsAndReportsOnlyAGain) {
    SignInWithBoard();
    const std::uint32_t id = Start({"1001"});
    struct Case {
        std::int64_t diamonds;
        bool reported;
    };
    int n = 0;
    // The amounts are totals, and both are worked out before the loop starts. From 100 diamonds
    // the cases are 130 and 100: the first round gains 30 and is logged, the second goes from 130
    // back to 100, a change of -30, and must not be.
    for (const Case c : {Case{UserData::Instance().Diamond()->Value() + 30, true},
                         Case{UserData::Instance().Diamond()->Value(), false}}) {
        const std::int64_t before = UserData::Instance().Diamond()->Value();
        Answer(kComplete, R"({"Success": false, "Message": "no", "Coin": "7", "Diamond": ")" +
                              std::to_string(c.diamonds) + R"("})");
        // Without this a line logged in the first round could still be found in the second.
        Lines.clear();
        const auto refused = Tasks::RequestCompleteMission(*rest, id);
        // The count of open requests is also zero before anything is sent, so some frames pass
        // before it is waited on. The frames after the wait leave time for the reply to take
        // effect.
        Step(3);
        ASSERT_TRUE(StepUntil([&] { return rest->NotReturnRpcCount() == 0; })) << ++n;
        Step(3);
        // The bar shows the client's own text, not the "no" from the reply.
        EXPECT_EQ(BarText(), "立即完成失败");
        EXPECT_FALSE(refused.Result().success());
        // The totals of a refused reply are taken over all the same; only the mission stays as it
        // was, still started.
        EXPECT_EQ(UserData::Instance().Coin()->Value(), 7);
        EXPECT_EQ(UserData::Instance().Diamond()->Value(), c.diamonds);
        EXPECT_EQ(Logged("Offerwall diamond gain " + std::to_string(c.diamonds - before)),
                  c.reported);
        EXPECT_EQ(Held(id)->MissionFlag()->Value(), 1);
    }
}

TEST_F(MissionRequestsTest, RewardWritesTheTotalsCountsTheDailyTaskAndReportsDiamondsSpent) {
    // The daily task system has to be open for the mission to count there, and the 80 diamonds
    // leave room for the later reply that lowers the total by 50.
    SignInWithBoard([](CharacterDataProto& r) {
        Unlock(r);
        r.set_diamond(80);
    });
    const std::uint32_t id = Start({"1001", "1002"});
    // Completes the mission by a direct post, so the client's state knows nothing of it until the
    // stored record is filled in again below.
    ASSERT_TRUE(
        Calls()
            .Post<MissionMsg>("/UlmarchGame/Mission/Complete", {{"missionid", std::to_string(id)}})
            .success());
    UserData::Instance().InitWithProto(Stored());
    // A day with a dispatch task (the sample day has none: the store's own here) counts the mission.
    auto dispatch = std::make_shared<Data::TaskData>();
    // A daily task is found by its type, so the type's number serves as its id.
    dispatch->SetID(static_cast<std::uint32_t>(Data::TaskData::Type::Expedition));
    UserData::Instance().DailyTasks()->Add(dispatch);
    // Captures the shared record itself, so each call reads the current value of the same task.
    const auto expedition = [dispatch] { return dispatch->Value()->Value(); };
    const std::int32_t tasks = expedition();
    Lines.clear();
    const auto collected = Tasks::ApplyMissionReward(*rest, id, 0);
    ASSERT_TRUE(Answered(kReward));
    ASSERT_TRUE(StepUntil([&] { return collected.IsCompleted(); }));
    EXPECT_TRUE(collected.Result().success());
    // The sample board holds every mission of the table, so the refill offers the collected one
    // again: a new open record in place of the finished one.
    EXPECT_EQ(HeldIds().size(), 4u);
    ASSERT_NE(Held(id), nullptr);
    EXPECT_EQ(Held(id)->MissionFlag()->Value(), 0);
    EXPECT_EQ(Held(id)->Supporters()->Count(), 0);
    // One snapshot of the server's record after the collection; the client's totals must equal it,
    // whatever the reward was.
    const CharacterDataProto stored = Stored();
    EXPECT_EQ(UserData::Instance().Gold()->Value(), stored.gold());
    EXPECT_EQ(UserData::Instance().TotalMissionCount()->Value(), stored.totalmissioncount());
    EXPECT_EQ(UserData::Instance().MissionCount(), stored.missioncount());
    EXPECT_FALSE(UserData::Instance().GetSupporter(1001)->InMission()->Value());
    ASSERT_GE(tasks, 0);
    EXPECT_EQ(expedition(), tasks + 1);
    EXPECT_FALSE(Logged("Offerwall purchase"));  // no diamonds spent

    // A reward whose totals are 50 diamonds lower reports the purchase.
    const std::int64_t diamonds = UserData::Instance().Diamond()->Value();
    Answer(kReward, R"({"Success": true, "Diamond": ")" + std::to_string(diamonds - 50) +
                        R"(", "Gold": "-1", "Coin": "-1", "DiamondConsume": "-1", "Page": "-1",
                        "Missions": {}})");
    // The fixed reply succeeds whatever mission is named, so this one need not be finished. The
    // last argument is the cost type, 1 here where the first collection passed 0.
    const auto doubled = Tasks::ApplyMissionReward(*rest, HeldIds().front(), 1);
    // The real collection above was the first request to this resource, so the wait is for the
    // second.
    ASSERT_TRUE(AnsweredAfter(kReward, 2));
    EXPECT_TRUE(Logged("Offerwall purchase 远征任务双倍奖励 x1"));
    EXPECT_EQ(UserData::Instance().Diamond()->Value(), diamonds - 50);
}

TEST_F(MissionRequestsTest, BadRepliesChangeNothing) {
    SignInWithBoard();
    const std::vector<std::uint32_t> board = HeldIds();
    const std::int64_t coin = UserData::Instance().Coin()->Value();
    // All five endpoints answer with a page that is not JSON, so none of the requests below gets a
    // readable reply.
    for (const char* resource : {kGet, kRefresh, kArrange, kComplete, kReward})
        Answer(resource, "<html>gateway busy</html>");
    // Counts the success and the failure action alike: Refresh returns no task to inspect, and an
    // unreadable reply must run neither.
    int called = 0;
    const auto fetched = Tasks::GetMissions(*rest);
    Tasks::ApplyRefreshMissions(
        *rest, [&] { ++called; }, [&] { ++called; });
    const auto arranged = Tasks::ApplyArrangeSupporter(*rest, board.front(), {1001});
    const auto finished = Tasks::RequestCompleteMission(*rest, board.front());
    const auto reward = Tasks::ApplyMissionReward(*rest, board.front(), 0);
    // The five requests are open at the same time, so the wait is for the client to have none left
    // instead of for each task.
    Step(5);
    ASSERT_TRUE(StepUntil([&] { return rest->NotReturnRpcCount() == 0; }));
    EXPECT_EQ(called, 0);
    // An unreadable reply faults the task, while a refusal completes it with an unsuccessful
    // result. Callers have to handle the two separately.
    EXPECT_TRUE(fetched.IsFaulted());
    EXPECT_TRUE(arranged.IsFaulted());
    EXPECT_TRUE(finished.IsFaulted());
    EXPECT_TRUE(reward.IsFaulted());
    EXPECT_EQ(HeldIds(), board);
    EXPECT_EQ(UserData::Instance().Coin()->Value(), coin);

    // A successful reply without a board keeps the board, and says so.
    Answer(kGet, R"({"Success": true, "Coin": "5", "MissionRefresh": 2})");
    const auto unlisted = Tasks::GetMissions(*rest);
    ASSERT_TRUE(StepUntil([&] { return unlisted.IsCompleted(); }));
    EXPECT_TRUE(unlisted.Result().success());
    EXPECT_EQ(HeldIds(), board);
    // The coin total is still applied although the board part of the reply is absent.
    EXPECT_EQ(UserData::Instance().Coin()->Value(), 5);
    EXPECT_TRUE(Logged("mission reply without Missions"));

    // A refused Refresh runs its failure action; a refused Get comes back with its message.
    Answer(kRefresh, R"({"Success": false, "Message": "钻石不足"})");
    Answer(kGet, R"({"Success": false, "Message": "维护中"})");
    // The failure action gets its own flag here, so `called` now counts only successes and must
    // stay at 0.
    bool failed = false;
    Tasks::ApplyRefreshMissions(
        *rest, [&] { ++called; }, [&] { failed = true; });
    const auto refused = Tasks::GetMissions(*rest);
    // The two replies may come in either order, so both are awaited together.
    ASSERT_TRUE(StepUntil([&] { return failed && refused.IsCompleted(); }));
    EXPECT_FALSE(refused.Result().success());
    EXPECT_EQ(refused.Result().message(), "维护中");
    EXPECT_EQ(called, 0);
}

TEST_F(MissionRequestsTest, TheServerRefusesBadStartsAndCollectionsAndStoresNothing) {
    // Five coins are too few to complete the running mission, which the "short of coin" case
    // depends on.
    SignInWithBoard([](CharacterDataProto& r) { r.set_coin(5); });
    const std::uint32_t open = HeldIds(0).front();
    const std::uint32_t running = Start({"1001"});  // 1001 is now busy
    // Taken after the start, so the running mission belongs to the baseline and any later
    // difference comes from a refused request.
    const CharacterDataProto before = Stored();
    struct Case {
        const char* name;
        const char* path;
        httplib::Params form;
    };
    const std::string o = std::to_string(HeldIds(0).front());
    // The first three forms name 1002 beside one bad entry, so they also show that a form is
    // refused as a whole and 1002 is not sent off alone.
    const Case cases[] = {
        {"a busy supporter",
         "Arrange",
         {{"missionid", o}, {"supporters", "1002"}, {"supporters", "1001"}}},
        {"an unowned supporter",
         "Arrange",
         {{"missionid", o}, {"supporters", "1002"}, {"supporters", "77"}}},
        {"the same one twice",
         "Arrange",
         {{"missionid", o}, {"supporters", "1002"}, {"supporters", "1002"}}},
        {"more than three",
         "Arrange",
         {{"missionid", o},
          {"supporters", "1002"},
          {"supporters", "1003"},
          {"supporters", "1004"},
          {"supporters", "1005"}}},
        {"a mission not open",
         "Arrange",
         {{"missionid", std::to_string(running)}, {"supporters", "1002"}}},
        {"short of coin", "Complete", {{"missionid", std::to_string(running)}}},
        {"an unfinished mission",
         "Reward",
         {{"missionid", std::to_string(running)}, {"costType", "0"}}},
        {"a cost type of 2", "Reward", {{"missionid", std::to_string(running)}, {"costType", "2"}}},
    };
    for (const Case& c : cases) {
        const std::string path = std::string("/UlmarchGame/Mission/") + c.path;
        // Reward answers with a different message type from the other endpoints, so the reply has
        // to be read as the matching one.
        const bool reward = std::string(c.path) == "Reward";
        const bool success = reward ? Calls().Post<MissionRewardMsg>(path, c.form).success()
                                    : Calls().Post<MissionMsg>(path, c.form).success();
        // Each form is posted a second time to read the message. This works only because a refusal
        // stores nothing, so the second post meets the same record as the first.
        const std::string message = reward ? Calls().Post<MissionRewardMsg>(path, c.form).message()
                                           : Calls().Post<MissionMsg>(path, c.form).message();
        EXPECT_FALSE(success) << c.name;
        EXPECT_FALSE(message.empty()) << c.name;
        // Comparing the serialized records catches a change in whichever field it happens, not
        // just in the ones a case is about.
        EXPECT_EQ(Stored().SerializeAsString(), before.SerializeAsString()) << c.name;
    }
    // The id contains the letter o. A form that cannot be parsed gets status 400, unlike the cases
    // above, which are answered with a readable refusal.
    EXPECT_EQ(
        Calls().Status("/UlmarchGame/Mission/Arrange", {{"missionid", o}, {"supporters", "10o2"}}),
        400);
    EXPECT_EQ(Stored().SerializeAsString(), before.SerializeAsString());
    (void)open;
}

TEST_F(MissionRequestsTest, TheServerCapsRunsAndStartsAtNineAndChargesARefresh) {
    // Nine starts are already used up, and 15 diamonds pay for the first refresh (15 - 10 = 5) but
    // not for the second, which costs 20.
    SignInWithBoard([](CharacterDataProto& r) {
        r.set_missionarrangecount(9);
        r.set_diamond(15);
    });
    const std::string o = std::to_string(HeldIds(0).front());
    // The mission is open, so the start count is what this form runs into.
    const auto started = Calls().Post<MissionMsg>("/UlmarchGame/Mission/Arrange",
                                                  {{"missionid", o}, {"supporters", "1001"}});
    EXPECT_FALSE(started.success());
    EXPECT_EQ(started.message(), "本轮已进行9项委托任务");

    // Refresh 1 costs 10 diamonds and draws the open missions anew; refresh 2 (20) is refused.
    const auto refreshed = Calls().Post<MissionMsg>("/UlmarchGame/Mission/Refresh", {});
    ASSERT_TRUE(refreshed.success()) << refreshed.message();
    EXPECT_EQ(refreshed.missionrefresh(), 1);
    EXPECT_EQ(refreshed.diamond(), 5);
    // The board keeps its size of four when its open missions are drawn again.
    EXPECT_EQ(refreshed.missions().missions_size(), 4);
    const auto refused = Calls().Post<MissionMsg>("/UlmarchGame/Mission/Refresh", {});
    EXPECT_FALSE(refused.success());
    // The refused refresh neither raised the count nor took the 5 diamonds that were left.
    EXPECT_EQ(Stored().missionrefreshdaily(), 1);
    EXPECT_EQ(Stored().diamond(), 5);
}

}  // namespace
}  // namespace Orvex::Tasks::test
