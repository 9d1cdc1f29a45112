// The progress feed and its reports, the refresh of the daily task screen, the ranked view of the
// day's tasks, and the hero-task requests with their appliers, against the running local server.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Messages/BlessMsg.pb.h"
#include "Messages/TaskRewardMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/HeroTaskMsg.pb.h"
#include "TaskFixture.h"
#include "data/progression/HeroTaskTriggers.h"
#include "data/progression/ProgressionSources.h"
#include "devserver/http/DevReply.h"
#include "features/progression/tasks/DailyTaskManager.h"
#include "features/progression/tasks/DailyTaskRefresher.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/records/HeroTaskData.h"
#include "state/updates/RewardAppliers.h"
#include "features/progression/tasks/TaskRequests.h"
#include "platform/engine/Task.h"
#include "features/progression/tasks/HeroTaskRequests.h"

namespace Orvex::Tasks::test {
namespace {

using Message::HeroTaskMsg;
using Type = Data::TaskData::Type;

// Runs the daily-task and hero-task requests with the local server behind them and checks the
// player's state, the server's record, or both. Progress enters through Feed, which changes a
// task's value and so causes a report; the other requests are called directly or through their
// refresher and triggers. SignIn has to come first, as it creates the day's tasks and clears the
// request log. Tests of reply handling swap an endpoint for fixed JSON with Answer, which also
// ends its recording, so they wait on callbacks, state or open requests instead of Count.
constexpr const char* kReport = "/DailyTask/UpdateProgress";
constexpr const char* kRefresh = "/DailyTask/Refresh";

class TaskRequestsTest : public TaskFixture {
protected:
    // Uses the same entry point as the game's progress feed. The type's number is the task's id:
    // Dungeon is reported as task 4, BuyInShop as 12 and DrawCount as 14.
    static void Feed(Type type, std::int32_t amount) {
        UserData::Instance().UpdateDailyTask(static_cast<std::uint32_t>(type), amount);
    }
    // Returns the live record, so values read through it are current, or null when the player has
    // no such task today.
    static std::shared_ptr<Data::TaskData> Task(std::uint32_t id) {
        return Data::FindFirst(UserData::Instance().DailyTasks(),
                               [id](const Data::TaskData& t) { return t.ID() == id; });
    }
    // Answers `json` to every request to `resource`.
    void Answer(const std::string& resource, std::string json) {
        // Takes the place of the recording handler, so Count and Sent no longer grow for this
        // resource. The text is copied into the handler because it runs later, on the server's
        // threads.
        server.Endpoints().AddRaw(
            devserver::DevService::Game, resource,
            [json](const devserver::DevRequest&) { return devserver::DevReply::Text(json); });
    }
};

TEST_F(TaskRequestsTest, EveryProgressChangeIsOneReportInOrder) {
    // Task 12 starts out at its target and already claimed, ready for the last feed of this test.
    SignIn([](CharacterDataProto& r) {
        Unlock(r);
        SetTask(r, 12, 1, true);
    });

    Feed(Type::Melting, 1);  // no such task today
    // A report carries the new total, not the step: two Dungeon steps of 1 are sent as "4,1" and
    // "4,2".
    Feed(Type::DrawCount, 10);
    Feed(Type::Dungeon, 1);
    Feed(Type::Dungeon, 1);
    ASSERT_TRUE(AnsweredAfter(kReport, 3));
    // One report per change (the requests run side by side, so they may arrive in any order).
    std::vector<std::string> sent = Sent(kReport);
    // Sorted as text, which is why "14,10" comes before "4,1" in the expected list.
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"14,10", "4,1", "4,2"}));
    EXPECT_TRUE(DailyTaskMenuLogic::ShouldReloadProgress);
    // The server trusts the reports: the highest total of each task is stored, whichever came last.
    const CharacterDataProto stored = Stored();
    EXPECT_EQ(StoredTask(stored, 14)->value(), 10);
    EXPECT_EQ(StoredTask(stored, 4)->value(), 2);

    // A claimed task still counts locally but reports nothing and leaves the flag alone.
    DailyTaskMenuLogic::ShouldReloadProgress = false;
    Feed(Type::BuyInShop, 1);
    // There is no event to wait for when nothing is sent, so a few frames give an unwanted report
    // the chance to show up.
    Step(10);
    // The local value goes from 1 to 2, past the target of one, even though the task is claimed.
    EXPECT_EQ(Task(12)->Value()->Value(), 2);
    EXPECT_EQ(Count(kReport), 3);
    EXPECT_FALSE(DailyTaskMenuLogic::ShouldReloadProgress);

    // An earlier total arriving late does not lower the stored one.
    TestSupport::LocalServerCalls calls(server);
    calls.token = token;
    EXPECT_TRUE(
        calls.Post<Message::CommonMsg>("/UlmarchGame/DailyTask/UpdateProgress", {{"task", "4,1"}})
            .success());
    EXPECT_EQ(StoredTask(Stored(), 4)->value(), 2);
}

TEST_F(TaskRequestsTest, ARefreshFollowsOnlyAReportAndTakesWhatTheServerLists) {
    SignIn([](CharacterDataProto& r) { Unlock(r); });
    // Nothing has been reported since the sign-in, so there is nothing to reload and no request
    // goes out.
    DailyTaskRefresher::Refresh();
    Step(5);
    EXPECT_EQ(Count(kRefresh), 0);

    Feed(Type::Dungeon, 1);
    // Waits for the upload's success line, not just for the request to arrive. The record is
    // edited by hand next, and a report still being handled could write over that edit.
    ASSERT_TRUE(StepUntil([&] { return Logged(" 任务4,上传成功"); }));
    // Meanwhile the server counted task 4 further, dropped task 1 and lists one the player lacks.
    CharacterDataProto record = Stored();
    SetTask(record, 4, 3);
    record.mutable_dailytasks()->erase(record.mutable_dailytasks()->begin());
    record.add_dailytasks()->set_id(77);
    Store(record);
    Task(1)->Value()->SetValue(0);

    // Two calls in a row must lead to a single request, as the count below checks.
    DailyTaskRefresher::Refresh();
    DailyTaskRefresher::Refresh();
    ASSERT_TRUE(StepUntil([&] { return Logged("dailytasks Refreshed"); }));
    Step(5);
    EXPECT_EQ(Count(kRefresh), 1);
    // The server's 3 replaces the local 1. Task 1, which the server no longer lists, is kept, and
    // task 77, which the player does not hold, is not added.
    EXPECT_EQ(Task(4)->Value()->Value(), 3);
    EXPECT_EQ(Task(1)->Value()->Value(), 0);
    EXPECT_EQ(Task(77), nullptr);
    // The refreshed value is a change of its own: reported, and the next opening refreshes again.
    ASSERT_TRUE(AnsweredAfter(kReport, 2));
    EXPECT_EQ(Sent(kReport).back(), "4,3");
    EXPECT_TRUE(DailyTaskMenuLogic::ShouldReloadProgress);
}

TEST_F(TaskRequestsTest, RepliesThatAreNotJsonChangeNothing) {
    SignIn([](CharacterDataProto& r) {
        Unlock(r);
        SetTask(r, 14, 10);
        auto* line = r.add_herotasks();
        line->set_id(1);
        line->set_taskid(1001);
        line->set_progress(3);
    });
    for (const char* resource :
         {"/DailyTask/UpdateProgress", "/DailyTask/Refresh", "/DailyTask/Complete",
          "/DailyTask/GetActiveReward", "/GrowthTask/Complete", "/HeroTask/Update",
          "/HeroTask/FinishTask", "/HeroTask/UnlockTask"})
        Answer(resource, "<html>gateway busy</html>");
    UserData& user = UserData::Instance();
    const std::int64_t diamonds = user.Diamond()->Value();
    const std::int64_t gold = user.Gold()->Value();

    int called = 0;
    // Accepts any arguments, so one counter can serve callbacks with different signatures.
    const auto count = [&](const auto&...) { ++called; };
    Feed(Type::Dungeon, 1);
    Tasks::RefreshDailyTasks(*rest, count);
    // The two Complete requests return a task, so their failure shows as a fault; for those given
    // `count`, it shows only in the callback not running.
    const auto daily = Tasks::DailyTaskComplete(*rest, 14);
    Tasks::DailyTaskActiveReward(*rest, count);
    const auto growth = Tasks::GrowthTaskComplete(*rest, 1);
    Tasks::UpdateHeroTaskProgress(*rest);
    Tasks::FinishHeroTask(*rest, 1, count);
    Tasks::UnlockHeroTask(*rest, 2, count);
    Step(3);
    ASSERT_TRUE(StepUntil([&] { return rest->NotReturnRpcCount() == 0; }));
    Step(3);

    EXPECT_EQ(called, 0);
    EXPECT_TRUE(daily.IsFaulted());
    EXPECT_TRUE(growth.IsFaulted());
    // The text stops before the outcome, so it matches a logged success as well as any other
    // upload line for task 4.
    EXPECT_FALSE(Logged(" 任务4,上传"));
    // The step was counted locally before the report went out and is not taken back when the
    // report fails.
    EXPECT_EQ(Task(4)->Value()->Value(), 1);
    EXPECT_EQ(Task(14)->Value()->Value(), 10);
    EXPECT_FALSE(Task(14)->Reward()->Value());
    EXPECT_EQ(user.DailyTaskTotalActive()->Value(), 0u);
    EXPECT_EQ(user.DailyTaskRewardGet()->Value(), 0u);
    for (const auto& line : *user.GrowthTasks())
        EXPECT_EQ(line->Reward()->Value(), 0) << line->ID();
    EXPECT_EQ(user.GetHeroTask(1)->TaskId()->Value(), 1001u);
    EXPECT_EQ(user.GetHeroTask(1)->Progress()->Value(), 3);
    EXPECT_EQ(user.GetHeroTask(2), nullptr);
    EXPECT_EQ(user.Diamond()->Value(), diamonds);
    EXPECT_EQ(user.Gold()->Value(), gold);
}

TEST_F(TaskRequestsTest, TheRankedViewPutsCompleteThenDoingThenNotDoingThenClaimed) {
    // Targets (sample table): task 1 one, task 4 three, task 12 one, task 14 ten.
    SignIn([](CharacterDataProto& r) {
        SetTask(r, 1, 0, true);   // claimed at 0: counts as not doing
        SetTask(r, 4, 1);         // doing
        SetTask(r, 9, 0);         // not doing
        SetTask(r, 12, 1, true);  // claimed
        SetTask(r, 14, 10);       // complete
    });
    auto* manager =
        platform::GameObject::Create("DailyTaskManager")->AddComponent<DailyTaskManager>();
    // Gives the new component a frame before it is asked for anything.
    Step();
    const auto complete = manager->GetCompleteTask();
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0]->ID(), 14u);
    // Tasks 1 and 12 both count as rewarded, although the ranking below places task 1 among those
    // not being done because its value is 0.
    EXPECT_EQ(manager->GetRewardedTask().size(), 2u);

    int replaced = 0;
    // Ranking rearranges the player's own collection instead of a copy, so each move shows up as a
    // replace event to everyone observing it.
    subscriptions.Add(UserData::Instance().DailyTasks()->ObserveReplace().Subscribe(
        [&](const auto&) { ++replaced; }));
    std::vector<std::uint32_t> order;
    for (const auto& t : *manager->GetRankedTask())
        order.push_back(t->ID());
    // Task 14 is complete at 10 of 10, task 4 is under way at 1 of 3, tasks 1 and 9 stand at 0,
    // and task 12 is claimed at its target.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{14, 4, 1, 9, 12}));
    EXPECT_GT(replaced, 0);
    // Sorted already: nothing moves.
    replaced = 0;
    manager->GetRankedTask();
    EXPECT_EQ(replaced, 0);

    // The first call returns a list that is present but empty, the second returns none at all, so
    // a caller has to test for the list before reading it.
    const auto changes = manager->ChangedTaskStatus();
    ASSERT_TRUE(changes);
    EXPECT_TRUE(changes->empty());
    EXPECT_FALSE(manager->ChangedTaskStatus());
}

TEST_F(TaskRequestsTest, AFinishHandsOverOnlyThePotionsGained) {
    SignIn();
    UserData& user = UserData::Instance();
    struct Case {
        const char* items;
        std::vector<std::pair<std::uint32_t, std::int64_t>> handedOver;
    };
    // Item 100001 is gold and 105001 the potion, and the counts in a reply are new totals. From 4
    // potions, a total of 12 hands over only the potion line with the gain, 12 - 4 = 8. Without a
    // gain, as in the first two cases, the list is passed on unchanged.
    const std::vector<Case> cases = {
        {R"([{"ID":100001,"Count":"50"}])", {{100001, 50}}},
        {R"([{"ID":105001,"Count":"0"},{"ID":100001,"Count":"60"}])", {{105001, 0}, {100001, 60}}},
        {R"([{"ID":100001,"Count":"70"},{"ID":105001,"Count":"12"}])", {{105001, 8}}},
    };
    for (const Case& c : cases) {
        // Every case starts again from 4 potions; otherwise the total left by one case would alter
        // the gain of the next.
        Data::Rewards::SetLocalItemData(105001, 4, true);
        Answer("/HeroTask/FinishTask", std::string(R"({"Success":true,"Items":)") + c.items + "}");
        std::optional<HeroTaskMsg> seen;
        Tasks::FinishHeroTask(*rest, 1, [&](const HeroTaskMsg& reply) { seen = reply; });
        ASSERT_TRUE(StepUntil([&] { return seen.has_value(); })) << c.items;
        std::vector<std::pair<std::uint32_t, std::int64_t>> items;
        for (const auto& item : seen->items())
            items.emplace_back(item.id(), item.count());
        EXPECT_EQ(items, c.handedOver) << c.items;
    }
    // The totals went into the state as they came.
    EXPECT_EQ(user.Gold()->Value(), 70);
    EXPECT_EQ(user.GetItemCount(105001), 12);

    // A refusal shows "领取失败" and still takes the lines the server sends.
    Answer("/HeroTask/FinishTask",
           R"({"Message":"no","Tasks":[{"Id":1,"TaskId":1002,"Progress":0}]})");
    bool called = false;
    Tasks::FinishHeroTask(*rest, 1, [&](const HeroTaskMsg&) { called = true; });
    // The callback runs after a refusal too, so it has to check the reply's success itself.
    ASSERT_TRUE(StepUntil([&] { return called; }));
    Step(2);
    EXPECT_EQ(BarText(), "领取失败");
    ASSERT_TRUE(user.GetHeroTask(1));
    EXPECT_EQ(user.GetHeroTask(1)->TaskId()->Value(), 1002u);
}

TEST_F(TaskRequestsTest, AFinishOnTheServerMovesTheLineAndGrantsItsReward) {
    // Progress 10 is the full target of task 1001, so the real server accepts the finish.
    SignIn([](CharacterDataProto& r) {
        auto* line = r.add_herotasks();
        line->set_id(1);
        line->set_taskid(1001);
        line->set_progress(10);
    });
    std::optional<HeroTaskMsg> seen;
    Tasks::FinishHeroTask(*rest, 1, [&](const HeroTaskMsg& reply) { seen = reply; });
    ASSERT_TRUE(StepUntil([&] { return seen.has_value(); }));
    EXPECT_TRUE(seen->success()) << seen->message();
    EXPECT_EQ(UserData::Instance().GetHeroTask(1)->TaskId()->Value(), 1002u);
    // The client's gold and the server's must both be 100: the reward is granted once on each
    // side.
    EXPECT_EQ(UserData::Instance().Gold()->Value(), 100);
    EXPECT_EQ(Stored().gold(), 100);
    EXPECT_EQ(Stored().herotasks(0).taskid(), 1002u);
}

TEST_F(TaskRequestsTest, AnUpdateAddsNewLinesWithTheirRedPointAndMovesKnownOnes) {
    SignIn([](CharacterDataProto& r) {
        auto* line = r.add_herotasks();
        line->set_id(2);
        line->set_taskid(1001);
        line->set_progress(1);
    });
    UserData& user = UserData::Instance();
    // Keeps the object itself, to show later that the update changes this record and does not put
    // another in its place.
    const auto known = user.GetHeroTask(2);
    ASSERT_TRUE(known);
    std::vector<std::int32_t> progressAtStep;
    // Reads the progress at the moment the task id changes, and skips the current value so that
    // subscribing adds no entry. If the id were written first, the list would hold the old
    // progress 1 instead of 4.
    subscriptions.Add(known->TaskId()->SkipLatestValueOnSubscribe().Subscribe(
        [&](std::uint32_t) { progressAtStep.push_back(known->Progress()->Value()); }));

    Answer("/HeroTask/Update", R"({"Success":true,"Tasks":[{"Id":1001,"TaskId":1001,"Progress":10},
        {"Id":2,"TaskId":1002,"Progress":4}]})");
    Tasks::UpdateHeroTaskProgress(*rest);
    ASSERT_TRUE(StepUntil([&] { return user.GetHeroTask(1001) != nullptr; }));
    Step(2);
    EXPECT_EQ(user.GetHeroTask(1001)->Progress()->Value(), 10);
    const auto flag = user.RedPointSubjects().find(static_cast<Data::RedPointCondition>(71001));
    ASSERT_NE(flag, user.RedPointSubjects().end());
    EXPECT_TRUE(flag->second->Value());  // progress 10 of 10
    EXPECT_EQ(known, user.GetHeroTask(2));
    EXPECT_EQ(known->TaskId()->Value(), 1002u);
    EXPECT_EQ(progressAtStep, (std::vector<std::int32_t>{4}));  // the progress came first

    // A refused update changes nothing.
    Answer("/HeroTask/Update", R"({"Message":"busy","Tasks":[{"Id":2,"TaskId":1001}]})");
    Tasks::UpdateHeroTaskProgress(*rest);
    // A refused update gives no callback to wait for, so a fixed number of frames passes before
    // the check.
    Step(30);
    EXPECT_EQ(known->TaskId()->Value(), 1002u);
}

TEST_F(TaskRequestsTest, AnActionNoOpenHeroTaskCountsSendsNothing) {
    // The triggers need the task tables and the player's hero tasks to tell which actions count,
    // so both sources are installed before any action is raised.
    Config::InstallProgressionSources();
    Data::UserDataConfigsPlayer::Install();
    // Line 1 stands at a kill-monster task (kind 1001) with 3 of 10.
    SignIn([](CharacterDataProto& r) {
        auto* line = r.add_herotasks();
        line->set_id(1);
        line->set_taskid(1001);
        line->set_progress(3);
    });
    // Sends through the installed sink, so the whole path from an action to the server's request
    // log is covered.
    const auto update = [] { Data::SinkTargets::Current().UpdateHeroTaskProgress(); };
    Config::HeroTaskTriggers::After(Config::HeroTaskAction::EquipMelt, {}, update);
    Config::HeroTaskTriggers::After(Config::HeroTaskAction::GreetFriend, {}, update);
    Step(20);
    EXPECT_EQ(Count("/HeroTask/Update"), 0);
    // The same call with an action that the open task counts does reach the server, which shows
    // that the silence before came from the filter and not from a missing connection.
    Config::HeroTaskTriggers::After(Config::HeroTaskAction::FastBattle, {}, update);
    EXPECT_TRUE(AnsweredAfter("/HeroTask/Update", 1));
}

}  // namespace
}  // namespace Orvex::Tasks::test
