// The daily task screen signed in to the local server: the lists, the cells' states, claims with
// their rewards and the guild's points, the active-point bar and its claims, and the routes.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "TaskFixture.h"
#include "devserver/http/DevReply.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "state/records/GuildData.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/CommonMenuLogic.h"
#include "ui/popups/FloatingRewardHint.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Tasks::test {
namespace {

using UI::test::BuildingMenu;

// Each test edits the server's record through the sign-in callback, opens the menu and then drives
// it by clicks or by setting reactive values. Results are checked in up to three places: the
// client's UserData, the labels and objects on screen, and the record stored on the server. Cells
// are looked up by object name, whose leading digit gives the group and whose remainder gives the
// position in it. Config tables must be loaded before the menu opens, because the cells are built
// from them.
class DailyTaskMenuTest : public TaskFixture {
protected:
    // Returns the live record the cells watch, so setting a value on it updates the screen.
    // Callers use the result unchecked, so the id must be in the player's list.
    static std::shared_ptr<Data::TaskData> Task(std::uint32_t id) {
        return Data::FindFirst(UserData::Instance().DailyTasks(),
                               [id](const Data::TaskData& t) { return t.ID() == id; });
    }
    static std::string Label(DailyTaskMenuLogic* menu, const std::string& path) {
        return TextOf(menu->GetGameObject(), path);
    }
    // False for an absent object as well as for a hidden one. Only the object's own flag counts,
    // not whether its parents are active.
    static bool Shown(platform::GameObject* parent, const std::string& path) {
        platform::GameObject* go = parent->Find(path);
        return go != nullptr && go->ActiveSelf();
    }
    std::string RewardTitle() const {
        UI::FloatingRewardHint* hint = UI::UIPopMenuManager::Instance().RewardHint();
        // The placeholder lets a comparison fail with a readable text instead of a null pointer
        // when no hint exists.
        return hint ? TextOf(hint->GetGameObject(), "TitleLabel") : "<none>";
    }
    void Join(std::uint32_t guild, std::uint32_t active) {
        auto record = std::make_shared<Data::GuildData>();
        // The record is filled before it is published, so observers of the guild never see it
        // without its id or points.
        record->ID()->SetValue(guild);
        record->Active()->SetValue(active);
        UserData::Instance().GuildData()->SetValue(record);
    }
};

TEST_F(DailyTaskMenuTest, WithTheDailySystemLockedOnlyTheGrowthTabShows) {
    SignIn();
    DailyTaskMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // The daily tab and layer must be absent altogether, not merely hidden.
    EXPECT_EQ(menu->GetGameObject()->Find("Tabs/TabDaily"), nullptr);
    EXPECT_EQ(menu->GetGameObject()->Find("DailyLayer"), nullptr);
    ASSERT_NE(menu->GrowthTab, nullptr);
    EXPECT_TRUE(menu->GrowthTab->Active());
    EXPECT_TRUE(menu->GrowthLayer->ActiveSelf());
    EXPECT_FALSE(menu->GrowthCells().empty());
    // The guide belongs to the daily list, so opening the growth tab alone must not trigger it.
    EXPECT_TRUE(guides.empty());
    // The bar is set up all the same: thresholds, the total and a grey claim button.
    EXPECT_EQ(Label(menu, "ActiveBar/Box1/active"), "10");
    EXPECT_EQ(Label(menu, "ActiveBar/Box3/active"), "60");
    // Three levels give three boxes; a fourth may be missing or hidden.
    EXPECT_FALSE(Shown(menu->GetGameObject(), "ActiveBar/Box4"));
    EXPECT_EQ(Label(menu, "ActiveBar/Total/active"), "0");
    EXPECT_TRUE(Greyed(menu->BtnGetActive));
}

TEST_F(DailyTaskMenuTest, CellsGroupClaimableInProgressAndClaimedAndSkipLockedTasks) {
    SignIn([](CharacterDataProto& r) {
        Unlock(r);
        SetTask(r, 14, 10);      // claimable
        SetTask(r, 4, 1);        // a third of the way
        SetTask(r, 9, 2);        // reached, but its system (10) is locked
        SetTask(r, 1, 1, true);  // claimed
    });
    DailyTaskMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    const auto cells = menu->DailyCells();
    // 1xxx is claimable, 2xxx in progress and 3xxx claimed. Task 14 gets 1000, tasks 4 and 12
    // share the second group, and task 1 gets 3000. Task 9 has no cell although it reached its
    // count.
    EXPECT_EQ(Names(cells), (std::vector<std::string>{"1000", "2000", "2001", "3000"}));
    EXPECT_TRUE(Logged("10 还未解锁"));
    // Exactly one guide call, made because the daily list is open to the player.
    EXPECT_EQ(guides, (std::vector<std::uint32_t>{DailyTaskMenuLogic::kGuide}));

    DailyTaskItem* claimable = CellNamed(cells, "1000");
    EXPECT_EQ(claimable->Task()->ID(), 14u);
    EXPECT_EQ(ButtonText(claimable), "领取");
    EXPECT_FALSE(claimable->IsGoto());
    // A claimable cell has nothing left to wait for, so it no longer listens to the task's value.
    EXPECT_FALSE(claimable->FollowsProgress());
    EXPECT_EQ(TextOf(claimable->GetGameObject(), "ActiveAdd"), "活跃度 + 30");
    EXPECT_EQ(TextOf(claimable->GetGameObject(), "Name"), "抽卡10次");

    DailyTaskItem* doing = CellNamed(cells, "2000");
    EXPECT_EQ(doing->Task()->ID(), 4u);
    EXPECT_EQ(ButtonText(doing), "前往");
    EXPECT_FALSE(Greyed(doing->BtnGoto));
    // Task 4 needs 3 and has 1.
    EXPECT_NEAR(doing->ProgressBar->Value(), 1.0f / 3.0f, 1e-4);
    // Reaching the target exactly turns it claimable; it stops following the value.
    Task(4)->Value()->SetValue(3);
    // No step in between: the cell changes inside SetValue.
    EXPECT_EQ(ButtonText(doing), "领取");
    EXPECT_FALSE(doing->FollowsProgress());
    EXPECT_FLOAT_EQ(doing->ProgressBar->Value(), 1.0f);

    DailyTaskItem* claimed = CellNamed(cells, "3000");
    EXPECT_FALSE(claimed->BtnGoto->ActiveSelf());
    EXPECT_TRUE(Shown(claimed->GetGameObject(), "finish"));
    EXPECT_TRUE(Shown(claimed->GetGameObject(), "mask"));
    EXPECT_FALSE(claimed->ProgressBar->GetGameObject()->ActiveSelf());
}

TEST_F(DailyTaskMenuTest, ATaskWithoutRewardsKeepsTheTemplateIconAndHidesOldEntries) {
    // Loaded before signing in, so the menu is built from these two rows. Task 1 has no Reward
    // field at all, while task 14 has two entries.
    Tables.Load<Config::DailyTaskConfigTable>(R"({"Contents": {
      "1": {"TaskDescription": "签到", "Count": 1, "Active": 10},
      "14": {"TaskDescription": "抽卡{0}次", "Count": 10, "Active": 30,
             "Reward": [{"ItemId": 100003, "ItemCount": "10"}, {"ItemId": 100001, "ItemCount": "5"}]}
    }})");
    SignIn([](CharacterDataProto& r) { Unlock(r); });
    DailyTaskMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Tasks 4, 9 and 12 are not in this table: logged, and left out.
    EXPECT_TRUE(std::any_of(Errors.begin(), Errors.end(), [](const std::string& line) {
        return line.find("没有id为4的日常任务") != std::string::npos;
    }));
    // Neither task has progress, so both fall in the second group in id order: task 1 first, then
    // 14.
    EXPECT_EQ(Names(menu->DailyCells()), (std::vector<std::string>{"2000", "2001"}));
    DailyTaskItem* cell = CellNamed(menu->DailyCells(), "2001");
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->Task()->ID(), 14u);
    EXPECT_EQ(cell->RewardGrid->GetChildList().size(), 2u);
    EXPECT_EQ(TextOf(cell->RewardGrid->GetGameObject(), "100001/Count"), "x5");

    // Reusing the cell of task 14 for task 1 leaves two reward entries over from the earlier task.
    // They may stay in the grid, but each must be hidden.
    cell->Init(Task(1));
    EXPECT_TRUE(cell->RewardGrid->GetChildList().empty() ||
                !cell->RewardGrid->GetChildList().front()->GetGameObject()->ActiveSelf());
    for (platform::Transform* entry : cell->RewardGrid->GetChildList())
        EXPECT_FALSE(entry->GetGameObject()->ActiveSelf());
    // Not finished and with nowhere to go, the button shows "not completed" in grey instead of the
    // usual "go".
    EXPECT_EQ(ButtonText(cell), "未完成");  // no route
    EXPECT_TRUE(Greyed(cell->BtnGoto));
    // This cell has only ever shown task 1, so its icon is still the template's.
    DailyTaskItem* fresh = CellNamed(menu->DailyCells(), "2000");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Task()->ID(), 1u);
    EXPECT_EQ(fresh->Icon->SpriteName(), "icon_task");
}

TEST_F(DailyTaskMenuTest, AClaimPaysItsPointsToTheBarTheStoreAndTheGuild) {
    SignIn([](CharacterDataProto& r) {
        Unlock(r);
        // Task 9 gets no cell while its system is locked, yet its claimed points still count
        // toward the total.
        SetTask(r, 9, 2, true);  // 30 points already
        SetTask(r, 14, 10);
    });
    // The guild starts at 500 points so that the member update below has a known sum.
    Join(8, 500);
    UserData& user = UserData::Instance();
    // Balances are taken before the claim and compared as differences, so the test does not depend
    // on the amounts the player signs in with.
    const std::int64_t gold = user.Gold()->Value();
    const std::int64_t diamonds = user.Diamond()->Value();
    DailyTaskMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Label(menu, "ActiveBar/Total/active"), "30");
    // 30 points give 0.3, so a full bar stands for 100 points.
    EXPECT_FLOAT_EQ(menu->ActiveProgressBar->Value(), 0.3f);

    DailyTaskItem* cell = CellNamed(menu->DailyCells(), "1000");
    ASSERT_NE(cell, nullptr);
    Click(cell->BtnGoto);
    ASSERT_TRUE(AnsweredAfter("/DailyTask/Complete", 1));
    EXPECT_EQ(Sent("/DailyTask/Complete"), (std::vector<std::string>{"14"}));
    EXPECT_TRUE(Task(14)->Reward()->Value());
    // 30 from task 9 plus 30 from task 14.
    EXPECT_EQ(Label(menu, "ActiveBar/Total/active"), "60");
    EXPECT_FLOAT_EQ(menu->ActiveProgressBar->Value(), 0.6f);
    EXPECT_EQ(RewardTitle(), "获得");
    EXPECT_EQ(user.Diamond()->Value(), diamonds + 10);
    EXPECT_EQ(user.Gold()->Value(), gold + 200);
    // The player's own entry is reported to the guild with the new sum, 500 + 30, rather than with
    // the points gained.
    EXPECT_EQ(members,
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{user.ID()->Value(), 530}}));
    // Behind every other cell; claimed on the server too.
    EXPECT_EQ(cell->GetGameObject()->Name(), "5002");
    EXPECT_EQ(menu->DailyCells().back(), cell);
    EXPECT_TRUE(StoredTask(Stored(), 14)->reward());
    // Client and server each add the reward once; equal balances show that neither side counted it
    // twice.
    EXPECT_EQ(Stored().diamond(), diamonds + 10);

    // More points than the bar holds fill it and no further.
    for (std::uint32_t id : {1u, 4u, 12u})
        Task(id)->Reward()->SetValue(true);
    // Tasks 1, 4 and 12 add 50 to the 60. The label shows the true total of 110 while the bar
    // stops at 1.0 instead of 1.1.
    EXPECT_EQ(Label(menu, "ActiveBar/Total/active"), "110");
    EXPECT_FLOAT_EQ(menu->ActiveProgressBar->Value(), 1.0f);
}

TEST_F(DailyTaskMenuTest, AClaimWhoseCellIsGoneBeforeTheReplyStillShowsItsReward) {
    SignIn([](CharacterDataProto& r) {
        Unlock(r);
        SetTask(r, 14, 10);
    });
    DailyTaskMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    DailyTaskItem* cell = CellNamed(menu->DailyCells(), "1000");
    ASSERT_NE(cell, nullptr);
    Click(cell->BtnGoto);
    // Destroyed right after the click, before the driver steps again, so the reply finds no cell.
    // The pointer is dead from here on, and the checks below look only at the task record and the
    // hint.
    platform::GameObject::DestroyImmediate(cell->GetGameObject());
    ASSERT_TRUE(AnsweredAfter("/DailyTask/Complete", 1));
    EXPECT_TRUE(Task(14)->Reward()->Value());
    EXPECT_EQ(RewardTitle(), "获得");
}

TEST_F(DailyTaskMenuTest, ARefusedClaimShowsTheServersMessageAndStaysClaimable) {
    SignIn([](CharacterDataProto& r) {
        Unlock(r);
        SetTask(r, 14, 10);
    });
    DailyTaskMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // The server counted nothing: its record is behind the client's.
    CharacterDataProto record = Stored();
    // Changed after the menu opened, so the client still believes the count is 10 and offers the
    // claim while the server sees 0.
    SetTask(record, 14, 0);
    Store(record);
    DailyTaskItem* cell = CellNamed(menu->DailyCells(), "1000");
    Click(cell->BtnGoto);
    ASSERT_TRUE(AnsweredAfter("/DailyTask/Complete", 1));
    // The server's text comes up in a dialog on the global layer, not in the floating hint.
    auto* dialog = Global->getMenu<UI::CommonMenuLogic>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(dialog->GetGameObject(), "Content"), "任务未完成");
    EXPECT_FALSE(Task(14)->Reward()->Value());
    // The cell keeps its place and its button, so the player can try again.
    EXPECT_EQ(cell->GetGameObject()->Name(), "1000");
    EXPECT_TRUE(cell->BtnGoto->ActiveSelf());
}

TEST_F(DailyTaskMenuTest, ActiveLevelsClaimInTurnAndStayClaimedOnTheBar) {
    SignIn([](CharacterDataProto& r) {
        Unlock(r);
        SetTask(r, 9, 2, true);  // 30 points
    });
    UserData& user = UserData::Instance();
    const std::int64_t diamonds = user.Diamond()->Value();
    DailyTaskMenuLogic* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Greyed(menu->BtnGetActive));
    EXPECT_EQ(menu->_btnGetActiveSprite->GetColor(), DailyTaskMenuLogic::kClaimable);
    // 30 points reach the first two thresholds but not the third, which is 60.
    EXPECT_TRUE(Shown(menu->GetGameObject(), "ActiveBar/Box1/Light2"));
    EXPECT_TRUE(Shown(menu->GetGameObject(), "ActiveBar/Box2/Light2"));
    EXPECT_FALSE(Shown(menu->GetGameObject(), "ActiveBar/Box3/Light2"));

    Click(menu->BtnGetActive);
    ASSERT_TRUE(AnsweredAfter("/DailyTask/GetActiveReward", 1));
    // One click claims one level only, though two were reached. The value counts the claimed
    // levels, so it also marks which one comes next.
    EXPECT_EQ(user.DailyTaskRewardGet()->Value(), 1u);
    EXPECT_EQ(user.Diamond()->Value(), diamonds + 10);  // level 1's reward, granted by the client
    EXPECT_EQ(Stored().dailytaskrewardget(), 1u);
    EXPECT_EQ(Stored().diamond(), diamonds + 10);
    EXPECT_EQ(RewardTitle(), "获得");
    EXPECT_TRUE(Shown(menu->GetGameObject(), "ActiveBar/Box1/finish"));
    EXPECT_FALSE(Shown(menu->GetGameObject(), "ActiveBar/Box1/Light2"));

    // A refusal shows its text and changes nothing.
    server.Endpoints().AddRaw(devserver::DevService::Game, "/DailyTask/GetActiveReward",
                              [](const devserver::DevRequest&) {
                                  return devserver::DevReply::Text(R"({"Message":"no"})");
                              });
    Click(menu->BtnGetActive);
    ASSERT_TRUE(StepUntil([&] { return BarText() == "领取活跃度奖励失败"; }));
    EXPECT_EQ(user.DailyTaskRewardGet()->Value(), 1u);
    EXPECT_EQ(user.Diamond()->Value(), diamonds + 10);

    // Every level claimed: each box shows "finish", below its threshold too, and the button
    // stays grey whatever the total.
    user.DailyTaskRewardGet()->SetValue(3);
    for (const char* box : {"ActiveBar/Box1", "ActiveBar/Box2", "ActiveBar/Box3"})
        EXPECT_TRUE(Shown(menu->GetGameObject(), std::string(box) + "/finish")) << box;
    // Together with task 9 this brings the total to 110, past the highest threshold, so only the
    // claimed count can keep the button grey.
    for (std::uint32_t id : {1u, 4u, 12u, 14u})
        Task(id)->Reward()->SetValue(true);
    EXPECT_TRUE(Greyed(menu->BtnGetActive));
    EXPECT_EQ(menu->_btnGetActiveSprite->GetColor(), DailyTaskMenuLogic::kNotClaimable);
}

TEST_F(DailyTaskMenuTest, RoutesOpenTheirMenuAndCloseTheScreen) {
    // Stand-ins that keep the building asked for (none for the black market and the draw).
    ORVEX_MENU("BuildingUpgradeMenu", BuildingMenu);
    ORVEX_MENU("BlackMarket", BuildingMenu);
    ORVEX_MENU("SelectPoolMenu", BuildingMenu);
    SignIn([](CharacterDataProto& r) { Unlock(r); });
    struct Route {
        std::uint32_t task;
        std::uint32_t guideToMenu;  // 0: the sample's route
        const char* menu;
        std::uint32_t building;
    };
    // A copy, not a reference: loading a table inside the loop replaces the one it came from.
    const Config::DailyTaskConfig sample = Config::DailyTaskConfigTable::Instance()->Data();
    for (const Route route :
         {Route{12, 0, "BlackMarket", 0},     // a route row's menu
          Route{14, 0, "SelectPoolMenu", 0},  // the draws' task: the pool list
          Route{14, 220, "BuildingUpgradeMenu", 2}, Route{14, 130, "BuildingUpgradeMenu", 3}}) {
        // Each pass starts from the sample again, so an override for one route does not carry over
        // to the next.
        Config::DailyTaskConfig rows = sample;
        for (auto& entry : *rows.mutable_contents()) {
            // Rows with guideToMenu 0 stay as the sample has them. For task 14, 220 must lead to
            // building 2 and 130 to building 3.
            if (route.guideToMenu != 0 && entry.key() == route.task)
                entry.mutable_value()->set_guidetomenu(route.guideToMenu);
        }
        Tables.Load<Config::DailyTaskConfigTable>(rows);
        DailyTaskMenuLogic* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        DailyTaskItem* cell = nullptr;
        // Searched by task id, since a cell's name depends on the order of the list.
        for (DailyTaskItem* c : menu->DailyCells()) {
            if (c->Task()->ID() == route.task)
                cell = c;
        }
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(ButtonText(cell), "前往");
        Click(cell->BtnGoto);
        BuildingMenu* opened = nullptr;
        // The assignment is intended: the predicate stores the menu and ends the wait once it is
        // not null.
        ASSERT_TRUE(StepUntil([&] { return (opened = Main->getMenu<BuildingMenu>()); }));
        // Opening the target and closing the task screen take time; the second lets both finish
        // before the check that the screen is gone.
        StepSeconds(1.0f);
        EXPECT_EQ(opened->GetGameObject()->Name(), route.menu) << route.task;
        EXPECT_EQ(opened->Building, route.building) << route.task;
        EXPECT_EQ(Main->getMenu<DailyTaskMenuLogic>(), nullptr);
        // The opened menu must be gone before the next pass, or the search for a BuildingMenu
        // would find this one and pass too early.
        opened->unpopMe(false);
        StepSeconds(1.0f);
    }
}

}  // namespace
}  // namespace Orvex::Tasks::test
