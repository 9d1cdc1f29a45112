// Growth lines: the measure and target of each line from the player's state, the growth tab's groups
// and cells, and claims through the local server, which measures the line itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Messages/BlessMsg.pb.h"
#include "TaskFixture.h"
#include "devserver/http/DevReply.h"
#include "platform/engine/Task.h"
#include "platform/rx/BehaviorSubject.h"
#include "platform/ui/UiProgressBar.h"
#include "state/model/BossFightData.h"
#include "ui/popups/FloatingRewardHint.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/widgets/UITab.h"
#include "features/progression/tasks/TaskRequests.h"

namespace Orvex::Tasks::test {
namespace {

// The first test calls the static measure and target functions on hand-made states; the others
// open the menu, switch to the growth tab where they need to click, and follow claims to the
// server and back. A line's Reward value is the number of steps already claimed, which also makes
// it the index of the next step. Once that index runs past the last step, the target becomes this
// largest integer, which ordinary progress does not reach. The client and the server measure
// progress separately, so a test that wants a claim to succeed must have both at the needed state.
constexpr std::int32_t kAllClaimed = std::numeric_limits<std::int32_t>::max();

// Line 1 of two steps, 2 (floor), 3 (a step without target), 6 (gems), 7 (boss stage 2), 8 (trial
// 3), 12 and 13.
constexpr const char* kLines = R"({"Contents": {
  "1": {"GrowthTask": [{"Desc": "等级{0}", "Param": 1, "ItemId": 100003, "Num": "10"},
                       {"Desc": "等级{0}级", "Param": 5, "ItemId": 100003, "Num": "20"}]},
  "2": {"GrowthTask": [{"Desc": "楼层{0}", "Param": 1, "ItemId": 100001, "Num": "100"}]},
  "3": {"GrowthTask": [{"Desc": "签到", "Param": 0, "ItemId": 100001, "Num": "5"}]},
  "6": {"GrowthTask": [{"Desc": "宝石{0}", "Param": 2, "ItemId": 100003, "Num": "5"}]},
  "7": {"GrowthTask": [{"Desc": "魔物{0}", "Param": 4, "ItemId": 100003, "Num": "5"}]},
  "8": {"GrowthTask": [{"Desc": "试炼{0}", "Param": 3, "ItemId": 100003, "Num": "5"}]},
  "12": {"GrowthTask": [{"Desc": "登录{0}天", "Param": 1, "ItemId": 100003, "Num": "5"}]},
  "13": {"GrowthTask": [{"Desc": "邀请{0}", "Param": 1, "ItemId": 100003, "Num": "5"}]}
}})";

class GrowthTasksTest : public TaskFixture {
protected:
    // Finds the line or adds it to the player's list. Each call also writes the claimed count, 0
    // by default, so looking up a line this way resets its progress unless the count is passed.
    static std::shared_ptr<Data::GrowthData> Line(std::uint32_t id, std::int32_t claimed = 0) {
        UserData& user = UserData::Instance();
        auto line = Data::FindFirst(user.GrowthTasks(),
                                    [id](const Data::GrowthData& g) { return g.ID() == id; });
        if (!line) {
            line = std::make_shared<Data::GrowthData>();
            line->SetID(id);
            user.GrowthTasks()->Add(line);
        }
        line->Reward()->SetValue(claimed);
        return line;
    }
    // Null when the line has no cell, which is how a left-out line is recognised.
    static DailyTaskItem* LineCell(DailyTaskMenuLogic* menu, std::uint32_t id) {
        for (DailyTaskItem* c : menu->GrowthCells()) {
            if (c->Growth()->ID() == id)
                return c;
        }
        return nullptr;
    }
    static bool RewardShowing() {
        UI::FloatingRewardHint* hint = UI::UIPopMenuManager::Instance().RewardHint();
        // The hint object can exist without showing anything, so its presence alone is not enough.
        return hint != nullptr && hint->IsPlaying();
    }
};

TEST_F(GrowthTasksTest, EachLineMeasuresItsOwnPartOfThePlayersState) {
    Tables.Load<Config::GrowthTaskConfigTable>(kLines);
    SignIn();
    UserData& user = UserData::Instance();
    // The cases share one player, and each state change stays in force for the later ones. Only
    // the boss and trial cases change anything themselves.
    user.Floor()->SetValue(1);
    struct Case {
        const char* what;
        std::function<void()> state;
        std::uint32_t line;
        std::int32_t claimed;
        std::int32_t measure;
        std::int32_t target;
    };
    auto boss = [&user](std::int32_t progress) {
        user.BossFightData()->Contents()->Set(2, Data::MakeReactive<std::int32_t>(progress));
    };
    const std::vector<Case> cases = {
        {"every step claimed", [] {}, 1, 2, 9, kAllClaimed},
        {"floor 1", [] {}, 2, 0, 0, 1},
        {"boss stage at 0", [&] { boss(0); }, 7, 0, 0, 1},
        {"boss stage at 3", [&] { boss(3); }, 7, 0, 3, 1},
        {"trial below floor 2 of trial 3", [&] { user.Trial()->SetValue(3 * 65536 + 511); }, 8, 0,
         0, 1},
        {"trial at floor 2 of trial 3", [&] { user.Trial()->SetValue(3 * 65536 + 512); }, 8, 0,
         3 * 65536 + 512, 1},
        {"gems past the last step", [] {}, 6, 1, 0, kAllClaimed},
        {"a step without target", [] {}, 3, 0, 0, 0},
    };
    user.CurrentLevel()->SetValue(9);
    for (const Case& c : cases) {
        // The state must be in place first, because the measure is taken from the player at the
        // moment of the call.
        c.state();
        const auto line = Line(c.line, c.claimed);
        EXPECT_EQ(DailyTaskItem::GetCurrentGrowth(*line), c.measure) << c.what;
        EXPECT_EQ(DailyTaskItem::GetGrowthTaskTarget(*line), c.target) << c.what;
    }
    // Both measure and target are 0, and reaching the target exactly is enough.
    EXPECT_TRUE(DailyTaskItem::IsGrowthTaskComplete(*Line(3)));  // claimable at 0
    // A line the table lacks measures 0, logged.
    Tables.Load<Config::GrowthTaskConfigTable>(R"({"Contents": {}})");
    EXPECT_EQ(DailyTaskItem::GetCurrentGrowth(*Line(7)), 0);
    EXPECT_TRUE(Logged("没有id为7的成长任务"));
}

TEST_F(GrowthTasksTest, TheGrowthTabGroupsLinesAndLeavesInviteCodesOutWhileTheyAreOff) {
    Tables.Load<Config::GrowthTaskConfigTable>(kLines);
    SignIn([](CharacterDataProto& r) {
        Unlock(r);
        r.set_floor(1);
        r.set_trial(0);
        r.set_totallogin(0);
        auto* line = r.add_growthtasks();
        line->set_id(1);
        line->set_reward(2);
        auto* gems = r.add_growthtasks();
        gems->set_id(6);
        gems->set_reward(1);
    });
    // Set before the menu opens, as the list of cells is built then.
    inviteCodes = false;
    DailyTaskMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Missing lines were added; 3 is claimable; 2, 7, 8 and 12 measure 0; 1 and 6 are done.
    EXPECT_EQ(UserData::Instance().GrowthTasks()->Count(), 8);
    EXPECT_EQ(Names(menu->GrowthCells()),
              (std::vector<std::string>{"1000", "2000", "2001", "2002", "2003", "3000", "3001"}));
    EXPECT_EQ(LineCell(menu, 13), nullptr);
    EXPECT_EQ(LineCell(menu, 3)->GetGameObject()->Name(), "1000");
    // Within a group the cells follow the line ids: 2, 7, 8 and 12 become 2000 to 2003.
    EXPECT_EQ(LineCell(menu, 12)->GetGameObject()->Name(), "2003");

    DailyTaskItem* claimable = LineCell(menu, 3);
    EXPECT_EQ(ButtonText(claimable), "领取");
    EXPECT_TRUE(claimable->BtnGoto->Find("redPoint")->ActiveSelf());
    EXPECT_FALSE(claimable->ProgressBar->GetGameObject()->ActiveSelf());

    DailyTaskItem* doing = LineCell(menu, 2);
    // Unlike a daily task in progress, this cell hides its button and shows the bar alone.
    EXPECT_FALSE(doing->BtnGoto->ActiveSelf());
    EXPECT_TRUE(doing->ProgressBar->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(doing->ProgressBar->Value(), 0.0f);

    DailyTaskItem* done = LineCell(menu, 1);
    EXPECT_EQ(done->GetGameObject()->Name(), "3000");
    EXPECT_EQ(ButtonText(done), "已完成");
    EXPECT_TRUE(Greyed(done->BtnGoto));
    EXPECT_TRUE(done->GetGameObject()->Find("mask")->ActiveSelf());
    // Two claimed steps point past the end of the list, so the cell falls back to the text of the
    // last step, level 5.
    EXPECT_EQ(TextOf(done->GetGameObject(), "Name"), "等级5级");  // the last step
}

TEST_F(GrowthTasksTest, AChatLineShowsItsButtonOnceAMessageIsSentButClaimsNothing) {
    Tables.Load<Config::GrowthTaskConfigTable>(R"({"Contents": {
      "14": {"GrowthTask": [{"Desc": "发言{0}", "Param": 1, "ItemId": 100003, "Num": "5"}]},
      "15": {"GrowthTask": [{"Desc": "公会发言{0}", "Param": 1, "ItemId": 100003, "Num": "5"}]}
    }})");
    SignIn([](CharacterDataProto& r) { Unlock(r); });
    platform::rx::BehaviorSubject<std::int32_t> publicSent(0), guildSent(0);
    std::vector<std::int32_t> channels;
    // Replaces the chat's counter with two subjects the test controls, one for channel 1 and one
    // for the other channel. It must be in place before the menu opens and the cells ask for their
    // counts.
    TaskSeams::Current().ChatSendCount =
        [&](std::int32_t channel) -> std::optional<platform::rx::Observable<std::int32_t>> {
        channels.push_back(channel);
        return channel == 1 ? publicSent : guildSent;
    };
    DailyTaskMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Click(menu->GrowthTab->GetGameObject());
    Step(2);
    // Sorted because the order of asking does not matter, only that each channel is asked for
    // once.
    std::sort(channels.begin(), channels.end());
    EXPECT_EQ(channels, (std::vector<std::int32_t>{1, 2}));
    DailyTaskItem* chat = LineCell(menu, 14);
    ASSERT_NE(chat, nullptr);
    EXPECT_FALSE(chat->BtnGoto->ActiveSelf());
    EXPECT_TRUE(chat->ProgressBar->GetGameObject()->ActiveSelf());

    publicSent.OnNext(1);
    Step(2);
    EXPECT_TRUE(chat->BtnGoto->ActiveSelf());
    EXPECT_FALSE(chat->ProgressBar->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(LineCell(menu, 15)->BtnGoto->ActiveSelf());  // its own channel only
    // The cell still goes rather than claims, and it has no route: nothing is sent.
    chat->OnBtnGotoClick();
    // Leaves time for a request to go out, so that a count of 0 means something.
    Step(20);
    EXPECT_EQ(Count("/GrowthTask/Complete"), 0);
    EXPECT_EQ(Line(14)->Reward()->Value(), 0);
}

TEST_F(GrowthTasksTest, ClaimsGoThroughTheServerWhichMeasuresTheLineItself) {
    SignIn([](CharacterDataProto& r) {
        Unlock(r);
        // At level 6 the first two steps are reached and the third is not, so two claims succeed
        // in a row and the next must fail.
        r.set_currentlevel(6);  // line 1 steps at 1, 5 and 10
    });
    UserData& user = UserData::Instance();
    const std::int64_t diamonds = user.Diamond()->Value();
    DailyTaskMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Click(menu->GrowthTab->GetGameObject());
    Step(2);
    DailyTaskItem* cell = LineCell(menu, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetGameObject()->Name(), "1000");

    Click(cell->BtnGoto);
    ASSERT_TRUE(AnsweredAfter("/GrowthTask/Complete", 1));
    EXPECT_EQ(Line(1, 1)->Reward()->Value(), 1);
    // Step one pays 10 and step two 20, which makes the 30 in the stored record below.
    EXPECT_EQ(user.Diamond()->Value(), diamonds + 10);
    EXPECT_TRUE(RewardShowing());
    EXPECT_EQ(cell->GetGameObject()->Name(), "1000");  // the next step (5) is reached too
    Click(cell->BtnGoto);
    ASSERT_TRUE(AnsweredAfter("/GrowthTask/Complete", 2));
    // Two steps claimed, so the target is now 10 and the cell moves back to the group in progress.
    EXPECT_EQ(cell->GetGameObject()->Name(), "2000");  // 6 of 10
    EXPECT_FALSE(cell->BtnGoto->ActiveSelf());
    CharacterDataProto stored = Stored();
    // The server keeps a record only for the line that was claimed, not for those the client added
    // for display.
    ASSERT_EQ(stored.growthtasks_size(), 1);
    EXPECT_EQ(stored.growthtasks(0).reward(), 2);
    EXPECT_EQ(stored.diamond(), diamonds + 30);

    // Not reached on the server: refused, shown, nothing stored or changed.
    cell->OnBtnGotoClick();
    ASSERT_TRUE(AnsweredAfter("/GrowthTask/Complete", 3));
    ASSERT_TRUE(StepUntil([&] { return BarText() == "成长任务未完成"; }));
    EXPECT_EQ(Line(1, 2)->Reward()->Value(), 2);
    // Comparing the whole serialized record shows that the refusal changed no field at all.
    EXPECT_EQ(Stored().SerializeAsString(), stored.SerializeAsString());

    // Level 10 on both sides: the last step, after which the line is done.
    stored.set_currentlevel(10);
    Store(stored);
    user.CurrentLevel()->SetValue(10);
    cell->OnBtnGotoClick();
    ASSERT_TRUE(AnsweredAfter("/GrowthTask/Complete", 4));
    EXPECT_EQ(cell->GetGameObject()->Name(), "3000");
    EXPECT_EQ(ButtonText(cell), "已完成");
    // Every step claimed: refused.
    const auto refusal = Tasks::GrowthTaskComplete(*rest, 1);
    ASSERT_TRUE(StepUntil([&] { return refusal.IsCompleted(); }));
    // The refusal arrives as a normal reply with success false, not as a failed call.
    EXPECT_FALSE(refusal.Result().success());
    EXPECT_EQ(Line(1, 3)->Reward()->Value(), 3);
}

TEST_F(GrowthTasksTest, AClaimWithoutItemsShowsNoWindowButAdvancesTheLine) {
    SignIn([](CharacterDataProto& r) {
        Unlock(r);
        r.set_currentlevel(6);
    });
    // A bare success without any items replaces the real handler, so the claim counts but brings
    // nothing to show.
    server.Endpoints().AddRaw(devserver::DevService::Game, "/GrowthTask/Complete",
                              [](const devserver::DevRequest&) {
                                  return devserver::DevReply::Text(R"({"Success":true})");
                              });
    DailyTaskMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Click(menu->GrowthTab->GetGameObject());
    Step(2);
    DailyTaskItem* cell = LineCell(menu, 1);
    Click(cell->BtnGoto);
    // Waits for the client's record to change, which happens only after the reply has been
    // handled.
    ASSERT_TRUE(StepUntil([&] { return cell->Growth()->Reward()->Value() == 1; }));
    // A few more steps give a reward window the chance to appear before its absence is checked.
    Step(5);
    EXPECT_FALSE(RewardShowing());
    // Level 6 also meets the second step at 5, so the cell stays claimable.
    EXPECT_EQ(cell->GetGameObject()->Name(), "1000");
}

TEST_F(GrowthTasksTest, TheServerRefusesUnknownLinesAndMalformedIds) {
    SignIn();
    TestSupport::LocalServerCalls calls(server);
    // The calls carry the signed-in player's token, so the refusals below come from the ids and
    // not from a missing login.
    calls.token = token;
    const auto unknown =
        calls.Post<Message::BlessMsg>("/UlmarchGame/GrowthTask/Complete", {{"taskId", "99"}});
    // A well-formed id without a line gets a normal reply with success false, while an id that is
    // not a number is rejected with status 400.
    EXPECT_FALSE(unknown.success());
    EXPECT_EQ(calls.Status("/UlmarchGame/GrowthTask/Complete", {{"taskId", "x"}}), 400);
    // Neither request may leave a line behind in the player's record.
    EXPECT_EQ(Stored().growthtasks_size(), 0);
}

}  // namespace
}  // namespace Orvex::Tasks::test
