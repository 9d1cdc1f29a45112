// The point event's menu against the local server: the greeting recount of its opening reaches the
// first tier, which is claimed and stored; the task rows' states and keys; the seven-day countdown
// and its expiry.
#include <gtest/gtest.h>

#include "SteppedClockServer.h"

#include <string>
#include <vector>

#include "data/activities/ActivityConsumeTable.h"
#include "data/activities/ActivityPointTable.h"
#include "data/core/ItemTable.h"
#include "data/gear/GemTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "devserver/activities/ActivityRecords.h"
#include "features/activities/ActivityConsumeLayer.h"
#include "features/activities/ActivityFeature.h"
#include "features/activities/ActivityPointPages.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiToggle.h"
#include "state/records/ActivityPointData.h"
#include "state/records/PointTaskData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"

namespace Orvex::Activities::test {
namespace {

using platform::DateTime;
using platform::GameObject;
using platform::TimeSpan;

// The row names in the grid's laid-out order.
std::vector<std::string> Names(const GameObject* grid) {
    std::vector<std::string> out;
    // A null grid or one without a UiGrid records a failure and yields an empty list instead of
    // stopping the test, so a caller's comparison with the expected names fails as well.
    const auto* layout = grid ? grid->GetComponent<platform::ui::UiGrid>() : nullptr;
    EXPECT_NE(layout, nullptr) << (grid ? grid->Name() : "no grid");
    if (!layout)
        return out;
    for (const platform::Transform* row : layout->GetChildList())
        out.push_back(row->GetGameObject()->Name());
    return out;
}

// Finds a direct child by its present name and returns null when none matches; the grid itself
// must not be null. Rows are renamed when their state changes, so a name from before a claim no
// longer finds the row, while a pointer to it still works.
GameObject* Row(const GameObject* grid, const std::string& name) {
    for (int i = 0; i < grid->GetTransform()->ChildCount(); ++i) {
        GameObject* row = grid->GetTransform()->GetChild(i)->GetGameObject();
        if (row->Name() == name)
            return row;
    }
    return nullptr;
}

class PointMenu : public SteppedClockServer {
protected:
    // The base set-up has to come first, as the tables are loaded through the fixture's rows. The
    // spending table is left to the tests that need it, because they load different tiers.
    void SetUp() override {
        SteppedClockServer::SetUp();
        rows.LoadSample<Config::ActivityPointTable>();
        rows.LoadSample<Config::SystemUnlockConfigTable>();
        rows.LoadSample<Config::UnlockConditionsTable>();
    }
    // Created `age` before now, with the activity records a new character gets.
    template <class Edit>
    void SignInAged(const std::string& uid, TimeSpan age, Edit edit) {
        // The activity records are added before edit runs, so an edit can append to them or
        // overwrite them. The registration time is stored in whole seconds: the division drops the
        // fraction, which can make the character up to a second older than age asks for.
        SignIn(uid, [&](Data::CharacterDataProto& r) {
            devserver::AddActivityRecords(server, r);
            const std::int64_t ticks = (DeviceNow() - age - DateTime::UnixEpoch()).Ticks();
            r.mutable_registertime()->set_seconds(ticks / TimeSpan::TicksPerSecond);
            edit(r);
        });
    }
    ActivityPoint2MenuLayer* Open() {
        return SteppedClockServer::Open<ActivityPoint2MenuLayer>(ActivityPoint2MenuLayer::MenuName);
    }
    // Sets the toggle directly rather than clicking it, then runs two frames so that the layers
    // and rows have followed before the caller looks at them. Index 1 holds the daily tasks and
    // index 2 the growth tasks; the index is not checked.
    static void SelectTab(ActivityPoint2MenuLayer* menu, int tab) {
        menu->_tabs[static_cast<std::size_t>(tab)]->GetComponent<platform::ui::UiToggle>()->Set(
            true);
        platform::ui::UiDriver::Step(2);
    }
    // A missing object or one without a button also counts as not clickable. An expected false
    // therefore proves a greyed button only when the object is known to be there.
    static bool Clickable(const GameObject* go) {
        const auto* button = go ? go->GetComponent<platform::ui::UiButton>() : nullptr;
        return button && button->IsEnabled();
    }
};

TEST_F(PointMenu, TheOpeningRecountReachesTheFirstTierWhichIsClaimedAndStored) {
    SignInAged("point-claim", TimeSpan::FromDays(1), [](Data::CharacterDataProto&) {});
    auto& user = Data::UserData::Instance();
    // Read before the claim so that the reward is checked as a difference, whatever amount a new
    // character starts with.
    const std::int64_t gold = user.GetItemCount(100001);
    ActivityPoint2MenuLayer* menu = Open();
    ASSERT_NE(menu, nullptr);
    // The greeting task's recount brings 10 points: tier 0 (10) is claimable and first.
    ASSERT_TRUE(StepUntil([&] { return user.GetItemCount(300002) == 10; }));
    // The item count changes before the rows do; two more frames let the menu rename and sort
    // them.
    platform::ui::UiDriver::Step(2);
    GameObject* grid = menu->_rewardGrid.Get();
    // A row's name is a base for its state plus the tier's index: 1000 claimable, 3000 not
    // reached, 5000 claimed. With 10 points tier 0 is 1000 + 0, and tiers 1 and 2 are 3001 and
    // 3002, so ordering by name also orders by state.
    EXPECT_EQ(Names(grid), (std::vector<std::string>{"1000", "3001", "3002"}));
    GameObject* first = Row(grid, "1000");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Shown(first->Find("redPoint")));
    EXPECT_TRUE(Clickable(first->Find("btnGet")));
    EXPECT_FALSE(Clickable(Row(grid, "3001")->Find("btnGet")));
    EXPECT_EQ(menu->_currentPoint->GetComponent<platform::ui::UiLabel>()->Text(), "10");

    // After this click tier 0 goes from 1000 to 5000 and so moves behind 3001 and 3002. The checks
    // below keep using the pointer in first, since the row is the same object under a new name.
    Click(first->Find("btnGet"));
    ASSERT_TRUE(StepUntil([&] { return user.ActivityPointData()->IsRewardGet().at(0)->Value(); }));
    platform::ui::UiDriver::Step(2);
    // Claimed: last, with its finish mark, and it stays there.
    EXPECT_EQ(Names(grid), (std::vector<std::string>{"3001", "3002", "5000"}));
    EXPECT_TRUE(Shown(first->Find("finish")));
    EXPECT_FALSE(Shown(first->Find("btnGet")));
    EXPECT_EQ(user.GetItemCount(100001), gold + 1000);
    // The stored flags are key and value pairs, so the tier is looked for by its key 0 and not by
    // position. An entry that is absent or still false leaves this false and fails the check.
    bool stored = false;
    const auto record = Stored();
    for (const auto& flag : record.activitypointdata().isrewardget())
        stored = stored || (flag.key() == 0 && flag.value());
    EXPECT_TRUE(stored);
}

TEST_F(PointMenu, TaskRowsShowProgressStatesAndFinishedRowsMoveDown) {
    SignInAged("point-tasks", TimeSpan::FromDays(1), [](Data::CharacterDataProto& r) {
        // For the duel task progress is a rank, where lower is better: 3 is within the wanted 5,
        // so this task counts as finished from the start.
        auto* duel = r.add_pointtasks();
        duel->set_id(11);  // rank 3 of 5 wanted
        duel->set_progress(3);
    });
    ActivityPoint2MenuLayer* menu = Open();
    ASSERT_NE(menu, nullptr);
    SelectTab(menu, 1);
    // The greeting's record arrives with the opening's recount, after the rows were made.
    ASSERT_TRUE(StepUntil([] { return Data::UserData::Instance().GetPointTask(4) != nullptr; }));
    platform::ui::UiDriver::Step(2);
    EXPECT_TRUE(Shown(menu->_gotoLayer1.Get()));
    EXPECT_FALSE(Shown(menu->_rewardLayer.Get()));
    GameObject* daily = menu->_gotoGrid1.Get();
    // Tasks 1, 4 and 21 in order; 4 (the greeting) was met by the opening's recount.
    const auto dailyRows = Names(daily);
    // Asserted before the lookups below. Task rows are named by state plus place in the task list,
    // with 1000 for open and 2000 for finished: task 1 is 1000, task 4 in second place is 2001,
    // and task 21 in third place is 1002.
    ASSERT_EQ(dailyRows.size(), 3u);
    GameObject* melt = Row(daily, "1000");
    GameObject* greet = Row(daily, "2001");
    GameObject* locked = Row(daily, "1002");
    ASSERT_TRUE(melt && greet && locked) << ::testing::PrintToString(dailyRows);
    // No record: 0 of 1, no goto (Link 0) but "processing".
    EXPECT_EQ(melt->Find("progress/Label")->GetComponent<platform::ui::UiLabel>()->Text(), "0/1");
    EXPECT_TRUE(Shown(melt->Find("processing")));
    EXPECT_FALSE(Shown(melt->Find("btnGoto")));
    EXPECT_TRUE(Shown(greet->Find("mask")));
    EXPECT_TRUE(Shown(greet->Find("finish")));
    EXPECT_FALSE(Shown(greet->Find("progress")));
    // A system the player has not opened greys its goto button.
    const bool open = Config::SystemUnlockConfigTable::CanUnlockSystem(
        Config::SystemUnlockConfigTable::IdToUnlockType(6), Data::UserData::Instance());
    // Visibility is checked separately because Clickable is also false for a missing button. The
    // expected state comes from the same unlock table the player is measured against, so the test
    // holds whether or not the sample rows open that system.
    EXPECT_TRUE(Shown(locked->Find("btnGoto")));
    EXPECT_EQ(Clickable(locked->Find("btnGoto")), open);

    SelectTab(menu, 2);
    GameObject* growth = menu->_gotoGrid2.Get();
    EXPECT_FALSE(Shown(menu->_gotoLayer1.Get()));
    // Tasks 12 (duel, no rank), 22 (tower) and 11 (duel rank 3 of 5: finished).
    EXPECT_EQ(Names(growth), (std::vector<std::string>{"1000", "1001", "2002"}));
    // Same naming as on the daily tab: task 12 has no record and stays open as 1000, while task
    // 11, third in the list and finished, is 2000 + 2 = 2002 and sorts last.
    EXPECT_FALSE(Shown(Row(growth, "1000")->Find("finish")));
    EXPECT_TRUE(Shown(Row(growth, "2002")->Find("finish")));

    // Coming back adds no rows.
    SelectTab(menu, 1);
    SelectTab(menu, 2);
    EXPECT_EQ(Names(growth).size(), 3u);
    EXPECT_EQ(Names(daily).size(), 3u);
}

// IsFinished is static and needs just a task row and a progress number, so this runs without the
// fixture, a server or a signed-in player.
TEST(PointTaskFinish, DuelRanksCountFromOneOtherTasksReachTheTarget) {
    Config::ActivityPointTask duel;
    duel.set_id(11);
    duel.set_missionparam(5);
    Config::ActivityPointTask melt;
    melt.set_id(1);
    melt.set_missionparam(0);
    // Progress 0 means no rank yet. It has to be excluded explicitly, because a bare test for 0 <=
    // 5 would call the duel finished before it was ever fought.
    EXPECT_FALSE(ActivityPoint2MenuLayer::IsFinished(duel, 0));
    EXPECT_TRUE(ActivityPoint2MenuLayer::IsFinished(duel, 3));
    EXPECT_TRUE(ActivityPoint2MenuLayer::IsFinished(duel, 5));
    // The wanted rank itself still counts, so 5 passes and 6 is the first rank that fails.
    EXPECT_FALSE(ActivityPoint2MenuLayer::IsFinished(duel, 6));
    EXPECT_TRUE(ActivityPoint2MenuLayer::IsFinished(melt, 0));  // a target of 0 is met at once
    melt.set_missionparam(2);
    // Other tasks compare the opposite way from the duel: progress must be at least the target,
    // and 1 is below 2.
    EXPECT_FALSE(ActivityPoint2MenuLayer::IsFinished(melt, 1));
}

TEST_F(PointMenu, TheCountdownRunsToSevenDaysAfterCreationThenLeavesOnlyTheRewards) {
    // 6 days 22 hours old (less the opening's frames): 0 days 2 hours 0 minutes left.
    SignInAged("point-countdown", TimeSpan::FromHours(6 * 24 + 22) - TimeSpan::FromSeconds(30),
               [](Data::CharacterDataProto&) {});
    ActivityPoint2MenuLayer* menu = Open();
    ASSERT_NE(menu, nullptr);
    // The three arguments are days, hours and minutes. The character is 30 seconds younger than 6
    // days 22 hours, which leaves 2 hours and 30 seconds; opening may use up part of those seconds
    // without the text dropping to 1 hour 59 minutes.
    EXPECT_EQ(menu->_remainningTime->GetComponent<platform::ui::UiLabel>()->Text(),
              UI::TranslationManager::FormatById(10319, 0, 2, 0));
    // The menu is closed and given half a second to leave before the next player signs in, so the
    // next Open starts from a new menu.
    menu->unpopMe();
    Seconds(0.5f);

    // Two seconds before the end: it expires by itself.
    SignInAged("point-expiring", TimeSpan::FromDays(7) - TimeSpan::FromSeconds(2),
               [](Data::CharacterDataProto&) {});
    menu = Open();
    ASSERT_NE(menu, nullptr);
    // A task tab is chosen on purpose: the expiry then has to hide the tab being looked at and
    // bring the reward layer back, which would go unnoticed if the rewards were already showing.
    SelectTab(menu, 1);
    EXPECT_TRUE(Shown(menu->_remainningTime.Get()));
    // Three seconds pass the two that remain while the menu stays open, so the change must come
    // from the running countdown and not from reopening.
    Seconds(3);
    EXPECT_FALSE(Shown(menu->_remainningTime.Get()));
    EXPECT_FALSE(Shown(menu->_tabs[1].Get()));
    EXPECT_FALSE(Shown(menu->_tabs[2].Get()));
    EXPECT_TRUE(Shown(menu->_rewardLayer.Get()));
    menu->unpopMe();
    Seconds(0.5f);

    // Opened after the seven days: no countdown, the reward tab only.
    SignInAged("point-expired", TimeSpan::FromDays(8), [](Data::CharacterDataProto&) {});
    menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Shown(menu->_remainningTime.Get()));
    EXPECT_FALSE(Shown(menu->_tabs[1].Get()));
    EXPECT_TRUE(Shown(menu->_rewardLayer.Get()));
}

// The spending page as the hub holds it, under the base menu group.
GameObject* ConsumePage() {
    // The page is built from the table and the player's spending, so both the rows and the sign-in
    // must be in place before this is called. The two frames at the end let the grid lay out its
    // cells before a test reads their order.
    GameObject* page = GameObject::Create("activityPoint");
    page->GetTransform()->SetParent(UI::UIManager::BaseInstance()->GetGameObject()->GetTransform(),
                                    false);
    ActivityFeature::BuildConsumePage(*page);
    platform::ui::UiDriver::Step(2);
    return page;
}

TEST_F(PointMenu, TheSpendingPageOrdersTiersBySpendingAndClaimsThroughTheServer) {
    rows.LoadSample<Config::ActivityConsumeTable>();  // tiers at 100 and 500 diamonds
    SignInAged("consume-claim", TimeSpan::FromDays(1),
               [](Data::CharacterDataProto& r) { r.set_diamondconsume(100); });
    auto& user = Data::UserData::Instance();
    const std::int64_t gold = user.GetItemCount(100001);
    GameObject* page = ConsumePage();
    GameObject* grid = page->Find("grid");
    // Exactly the first tier spent: claimable, first, with its red point.
    EXPECT_EQ(Names(grid), (std::vector<std::string>{"1000", "3001"}));
    EXPECT_TRUE(Shown(Row(grid, "1000")->Find("redPoint")));
    EXPECT_EQ(page->Find("currentPoint")->GetComponent<platform::ui::UiLabel>()->Text(), "100");
    // Looks for the count inside the text instead of comparing the whole label, as the item's name
    // around it depends on the translation.
    EXPECT_NE(Row(grid, "1000")
                  ->Find("desc")
                  ->GetComponent<platform::ui::UiLabel>()
                  ->Text()
                  .find("x1000"),
              std::string::npos);

    Click(Row(grid, "1000")->Find("btnGet"));
    ASSERT_TRUE(
        StepUntil([&] { return user.ActivityConsumeData()->IsRewardGet().at(0)->Value(); }));
    platform::ui::UiDriver::Step(2);
    EXPECT_EQ(Names(grid), (std::vector<std::string>{"3001", "5000"}));
    EXPECT_EQ(user.GetItemCount(100001), gold + 1000);
    // More spending leaves the claimed tier last.
    user.DiamondConsume()->SetValue(600);
    // 600 passes the second tier at 500, so its row turns from 3001 into 1001. The value is set on
    // the client alone; the page follows it without a request to the server.
    platform::ui::UiDriver::Step(2);
    EXPECT_EQ(Names(grid), (std::vector<std::string>{"1001", "5000"}));
    const auto record = Stored();
    bool stored = false;
    for (const auto& flag : record.activityconsumedata().isrewardget())
        stored = stored || (flag.key() == 0 && flag.value());
    EXPECT_TRUE(stored);
}

TEST_F(PointMenu, ASpendingTierOfZeroIsClaimableAtOnce) {
    // The row is open from 2020 to 2099, so the date plays no part. With nothing spent, the tier
    // at 0 is already met (0 >= 0) and becomes 1000, while the tier at 10 is not and becomes 3001.
    rows.Load<Config::ActivityConsumeTable>(R"({"Contents": {"1": {
        "StartTime": "2020-01-01 00:00:00", "EndTime": "2099-12-31 23:59:59",
        "Rewards": [{"Consume": "0", "ItemType": 1, "Item": 100001, "Num": "5"},
                    {"Consume": "10", "ItemType": 9, "Item": 1, "Num": "1"}]}}})");
    SignInAged("consume-zero", TimeSpan::FromDays(1), [](Data::CharacterDataProto&) {});
    GameObject* grid = ConsumePage()->Find("grid");
    EXPECT_EQ(Names(grid), (std::vector<std::string>{"1000", "3001"}));
    // An unknown kind leaves the cell's count as the template made it.
    EXPECT_EQ(Row(grid, "3001")->Find("desc")->GetComponent<platform::ui::UiLabel>()->Text(), "");
}

TEST_F(PointMenu, AGemBundleTierNamesTheGemOfTheHighestLevelTheCapAllows) {
    // The bundle is worth 27 gems of level 1, and three gems of one level make one of the next. A
    // cap of 4 gives 27 / 27 = 1 gem of level 4; a cap of 3 gives 27 / 9 = 3 gems of level 3.
    rows.Load<Config::ActivityConsumeTable>(R"({"Contents": {"1": {
        "StartTime": "2020-01-01 00:00:00", "EndTime": "2099-12-31 23:59:59",
        "Rewards": [{"Consume": "10", "ItemType": 1, "Item": 102100, "Num": "27"}]}}})");
    struct Case {
        std::uint32_t cap, gem;
        const char* count;
    };
    for (const Case& c : {Case{4, 102104, "x1"}, Case{3, 102103, "x3"}}) {
        // Builds one gem row per level up to the cap, with a comma before every row but the first.
        // The highest Level present is what sets the cap; a cap of 3 yields rows 102001 to 102003.
        std::string gems;
        for (std::uint32_t level = 1; level <= c.cap; ++level)
            gems += (level > 1 ? ", \"" : "\"") + std::to_string(102000 + level) +
                    "\": {\"Level\": " + std::to_string(level) + ", \"Type\": 4}";
        rows.Load<Config::GemTable>("{\"Contents\": {" + gems + "}}");
        // A separate user for each cap gives each pass its own record. The grid is taken from the
        // page just built, so the page left by the pass before cannot be picked up by mistake.
        SignInAged("consume-gem-" + std::to_string(c.cap), TimeSpan::FromDays(1),
                   [](Data::CharacterDataProto&) {});
        GameObject* grid = ConsumePage()->Find("grid");
        const auto items = Config::ItemTable::Instance();
        EXPECT_EQ(Row(grid, "3000")->Find("desc")->GetComponent<platform::ui::UiLabel>()->Text(),
                  items->GetName(items->GetItemById(c.gem)) + c.count)
            << c.cap;
    }
}

}  // namespace
}  // namespace Orvex::Activities::test
