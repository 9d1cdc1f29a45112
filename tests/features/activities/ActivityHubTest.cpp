// The activity hub built from the player's records and the activity table: which tabs each hub
// lists, their order, the hide list from the login reply, the tab dots and the festival pop-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Messages/LoginMsg.Proto.pb.h"
#include "data/activities/ActivityConfigTable.h"
#include "data/activities/ActivityTable.h"
#include "data/activities/TreasureTable.h"
#include "data/activities/ActivityChargeTable.h"
#include "features/activities/ActivityFeature.h"
#include "features/activities/ActivityFirstChargeLogic.h"
#include "features/activities/ActivityRedPointCheck.h"
#include "features/activities/ActivityTemplate1.h"
#include "platform/engine/WeakRef.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MenuRegistration.h"
#include "features/activities/DailyLoginMenuLogic.h"
#include "features/activities/NewActivityMenuLogic.h"
#include "features/activities/ActivityKeyedPage.h"
#include "data/shop/DrawTable.h"
#include "framework/PrefabLoader.h"
#include "features/shop/charge/ActivityMonthCardLogic.h"
#include "state/updates/RedPointCondition.h"
#include "framework/ClientTime.h"
#include "platform/base/DateTime.h"
#include "platform/engine/GameObject.h"
#include "state/local/GlobalSettings.h"
#include "state/model/BossFightData.h"
#include "state/model/UserData.h"
#include "ui/popups/PopupFixture.h"
#include "ui/widgets/RedPointHelper.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Activities::test {
namespace {

using Data::ActivityData;
using Data::UserData;
using platform::DateTime;
using platform::DateTimeKind;
using StepInfo = ActivityData::OneActivity::RewardInfo;

// Fixture for the hub tests. It fixes the clock and the opening day of the server, loads a small
// activity table and offers helpers that fill the player's records, open a hub and read its
// visible tabs. Records and tables have to be in place before a hub is opened, because the tabs
// are read two frames after the opening.
class ActivityHubTest : public UI::test::PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Noon on March 10 is nine and a half days after the opening set below. Real-time windows
        // from March 1 to 30 are therefore running, as is the window from day 1 to day 20 of key
        // 13, while the one that ended on March 5 is over.
        Flint::ClientTime::setTime(DateTime(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc));
        Flint::ClientTime::ServerOpenTime = DateTime(2026, 3, 1, 0, 0, 0, DateTimeKind::Utc);
        // Key 12 and 13 open in the first hub, 14 in the third; 15 is over.
        Tables.Load<Config::ActivityTable>(R"({"Contents":{
          "12":{"Type":3,"TempletType":2,"RepeatedActivities":[{"Enter":1,"IsRealTime":true,
            "StartRealTime":"2026-03-01","EndRealTime":"2026-03-30","Rewards":[{"Param":5},{"Param":-1}]}]},
          "13":{"Type":1,"TempletType":1,"RepeatedActivities":[{"Enter":1,"StartTime":"1","EndTime":"20",
            "LoopOffset":"0","Link":0,"Rewards":[{"Param":1}]}]},
          "17":{"Type":3,"TempletType":2,"RepeatedActivities":[{"Enter":1,"StartTime":"1","EndTime":"x"}]},
          "14":{"Type":3,"TempletType":2,"RepeatedActivities":[{"Enter":3,"IsRealTime":true,
            "StartRealTime":"2026-03-01","EndRealTime":"2026-03-30","Rewards":[{"Param":5}]}]},
          "15":{"Type":3,"TempletType":2,"RepeatedActivities":[{"Enter":1,"IsRealTime":true,
            "StartRealTime":"2026-03-01","EndRealTime":"2026-03-05","Rewards":[{"Param":5}]}]}}})");
        ActivityFeature::RegisterMenus();
        // The hide list is static, so a list set by one test would hide tabs in the next. It is
        // emptied before and after each test.
        NewActivityMenuLogic::SetActivityToHide({}, false);
    }
    void TearDown() override {
        NewActivityMenuLogic::SetActivityToHide({}, false);
        PopupFixture::TearDown();
    }

    // A record of `steps` (value, claimed, claimable) for key with the given template.
    static std::vector<std::shared_ptr<StepInfo>> Record(
        std::uint32_t key, std::uint32_t templ, std::vector<std::tuple<int, bool, bool>> steps) {
        // Appends the record to the end of the player's list, which the callers that look up the
        // last entry rely on. The type is 3 here; a test that needs another one changes it
        // afterwards. The steps returned are the very objects in the record, so a test can change
        // their values later and watch the menu react.
        auto record = std::make_shared<ActivityData>();
        record->SetID(key);
        record->SetType(3);
        record->SetTemplateType(templ);
        std::vector<std::shared_ptr<StepInfo>> out;
        record->Activities() = {Inner(std::move(steps), out)};
        UserData::Instance().ActivityDatas()->Add(record);
        return out;
    }
    // An inner activity's record of `steps` (value, claimed, claimable); the steps also in `out`.
    static std::shared_ptr<ActivityData::OneActivity> Inner(
        std::vector<std::tuple<int, bool, bool>> steps,
        std::vector<std::shared_ptr<StepInfo>>& out) {
        // Each step is put both into the activity and into out, so the caller keeps the steps
        // alive even after the activity object itself is gone.
        auto inner = std::make_shared<ActivityData::OneActivity>();
        for (const auto& [val, got, can] : steps) {
            auto step = std::make_shared<StepInfo>();
            step->Val()->SetValue(static_cast<std::uint32_t>(val));
            step->RewardGot()->SetValue(got);
            step->CanRewardGet()->SetValue(can);
            inner->Rewards()->Add(step);
            out.push_back(step);
        }
        return inner;
    }
    NewActivityMenuLogic* OpenHub(const std::string& name) {
        auto* hub = Open<NewActivityMenuLogic>(Base, name);
        // Two frames pass before a caller reads the tabs, their order or the selection.
        Step(2);
        return hub;
    }
    // SortedTabs also holds hidden tabs, so they are filtered out here; what remains keeps the
    // sorted order.
    static std::vector<std::string> ShownTabs(NewActivityMenuLogic* hub) {
        std::vector<std::string> names;
        for (platform::GameObject* tab : hub->SortedTabs()) {
            if (tab->ActiveSelf())
                names.push_back(tab->Name());
        }
        return names;
    }
};

TEST_F(ActivityHubTest, EachHubListsTheRunningInnerActivitiesOfItsEntryInKeyOrder) {
    // The records go in as 14, 13, 12 so that the expected 12_0 before 13_0 can't come from the
    // order of insertion.
    Record(14, 2, {{0, false, false}});
    Record(13, 1, {{0, false, false}});
    Record(12, 2, {{0, false, false}});
    Record(15, 2, {{0, false, false}});
    Record(99, 2, {{0, false, false}});  // no table row
    Record(17, 2, {{0, false, false}});  // times that do not read
    // With the free card taken and no dot lit, neither rule that moves a tab to the front applies,
    // and the plain order shows.
    UserData::Instance().IsBuyFreeMonthCard()->SetValue(true);
    NewActivityMenuLogic* first = OpenHub("NewActivityMenu");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->EntryIndex, 1);
    // Fixed tabs come first, then the configured ones, named by key and inner index. 14 is missing
    // because its Enter is 3, 15 because it ended on March 5, 99 because it has no row and 17
    // because its EndTime "x" can't be read. The last two also leave a log line, checked below.
    EXPECT_EQ(ShownTabs(first),
              (std::vector<std::string>{"main_activity1", "dailySign", "firstCharge", "activity21",
                                        "activity22", "monthcard", "seasoncard", "12_0", "13_0"}));
    EXPECT_TRUE(Logged("未找到key为99的活动"));
    EXPECT_TRUE(Logged("activity 17_0: "));
    first->unpopMe();
    Step(2);
    // The number in the menu's name is not its entry: NewActivityMenu2 is entry 3, the Enter value
    // of key 14.
    NewActivityMenuLogic* third = OpenHub("NewActivityMenu2");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->EntryIndex, 3);
    EXPECT_EQ(ShownTabs(third), (std::vector<std::string>{"activity21", "activity22", "monthcard",
                                                          "seasoncard", "14_0"}));
}

TEST_F(ActivityHubTest, TheMonthCardLeadsWhileTheFreeCardIsUntakenElseDotsDo) {
    Record(12, 2, {{5, false, false}});  // reached: its dot is on
    Record(13, 1, {{0, false, false}});
    UserData::Instance().IsBuyFreeMonthCard()->SetValue(false);
    NewActivityMenuLogic* hub = OpenHub("NewActivityMenu");
    ASSERT_NE(hub, nullptr);
    // The untaken free card comes before a lit dot, and the dot in turn comes before the fixed
    // tabs: monthcard, then 12_0.
    EXPECT_EQ(ShownTabs(hub).front(), "monthcard");
    EXPECT_EQ(ShownTabs(hub)[1], "12_0");
    hub->unpopMe();
    Step(2);
    UserData::Instance().IsBuyFreeMonthCard()->SetValue(true);
    hub = OpenHub("NewActivityMenu");
    EXPECT_EQ(ShownTabs(hub).front(), "12_0");
    ASSERT_NE(hub->SelectedTab(), nullptr);
    // Being first in the column is not enough; the tab must also be the one selected when the hub
    // opens.
    EXPECT_EQ(hub->SelectedTab()->GetGameObject()->Name(), "12_0");
    // The shop's month-card button selects the card over the dotted tab, on every showing too.
    hub->ShowMonthCardMenu();
    Step(2);
    EXPECT_EQ(hub->SelectedTab()->GetGameObject()->Name(), "monthcard");
    EXPECT_TRUE(hub->GetGameObject()->Find("center/monthcard")->ActiveSelf());
    EXPECT_EQ(ShownTabs(hub).front(), "monthcard");
}

TEST_F(ActivityHubTest, TheLoginHideListHidesNamedTabsInAnyCase) {
    struct Case {
        const char* value;
        bool present;
        std::vector<std::string> list;
    } cases[] = {{"Activity21,12_0", true, {"activity21", "12_0"}},
                 {"", true, {""}},
                 {"a,,B ", true, {"a", "", "b "}},
                 {"ignored", false, {}}};
    // The value is split at commas and put in lower case, and nothing is trimmed or dropped: "a,,B
    // " gives "a", an empty entry and "b " with its space. An empty value still gives one empty
    // entry, while a reply without the key gives an empty list. That last case also shows that a
    // new reply replaces the former list.
    for (const Case& c : cases) {
        Message::LoginMsg reply;
        if (c.present) {
            auto* entry = reply.add_extraparam();
            entry->set_key("ActivityToHide");
            entry->set_value(c.value);
        }
        NewActivityMenuLogic::SetActivityToHide(reply);
        EXPECT_EQ(NewActivityMenuLogic::ActivityToHide(), c.list) << c.value;
    }
    Record(12, 2, {{0, false, false}});
    Record(13, 1, {{0, false, false}});
    UserData::Instance().IsBuyFreeMonthCard()->SetValue(true);
    NewActivityMenuLogic::SetActivityToHide("ACTIVITY21,12_0", true);
    NewActivityMenuLogic* hub = OpenHub("NewActivityMenu");
    ASSERT_NE(hub, nullptr);
    // Names are matched whole: activity21 and 12_0 are gone, while activity22 and 13_0 stay.
    EXPECT_EQ(ShownTabs(hub),
              (std::vector<std::string>{"main_activity1", "dailySign", "firstCharge", "activity22",
                                        "monthcard", "seasoncard", "13_0"}));
}

TEST_F(ActivityHubTest, TheArrowShowsWhileTheColumnsLastTabIsOutOfViewAndFollowsTheScroll) {
    // The third hub's five tabs fit the column; the first hub's eleven do not.
    Tables.Load<Config::ActivityTable>(R"({"Contents":{
      "12":{"TempletType":2,"RepeatedActivities":[{"Enter":1,"IsRealTime":true,
        "StartRealTime":"2026-03-01","EndRealTime":"2026-03-30"}]},
      "13":{"TempletType":2,"RepeatedActivities":[{"Enter":1,"IsRealTime":true,
        "StartRealTime":"2026-03-01","EndRealTime":"2026-03-30"}]},
      "14":{"TempletType":2,"RepeatedActivities":[{"Enter":3,"IsRealTime":true,
        "StartRealTime":"2026-03-01","EndRealTime":"2026-03-30"}]},
      "16":{"TempletType":2,"RepeatedActivities":[{"Enter":1,"IsRealTime":true,
        "StartRealTime":"2026-03-01","EndRealTime":"2026-03-30"}]},
      "18":{"TempletType":2,"RepeatedActivities":[{"Enter":1,"IsRealTime":true,
        "StartRealTime":"2026-03-01","EndRealTime":"2026-03-30"}]}}})");
    // Four of these keys have Enter 1 and join the first hub's seven fixed tabs, which makes
    // eleven. Only key 14 has Enter 3 and joins the four fixed tabs of the third hub, which makes
    // five.
    for (std::uint32_t key : {12u, 13u, 14u, 16u, 18u})
        Record(key, 2, {{0, false, false}});
    UserData::Instance().IsBuyFreeMonthCard()->SetValue(true);

    NewActivityMenuLogic* few = OpenHub("NewActivityMenu2");
    ASSERT_NE(few, nullptr);
    ASSERT_EQ(ShownTabs(few).size(), 5u);
    platform::GameObject* arrow = few->GetGameObject()->Find("btnArrowDown");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->ActiveSelf());
    few->unpopMe();
    Step(2);

    NewActivityMenuLogic* many = OpenHub("NewActivityMenu");
    ASSERT_NE(many, nullptr);
    ASSERT_EQ(ShownTabs(many).size(), 11u);
    // Each hub has its own arrow, so it has to be looked up again; the former pointer belongs to
    // the hub that was just closed.
    arrow = many->GetGameObject()->Find("btnArrowDown");
    EXPECT_TRUE(arrow->ActiveSelf());
    // Scrolled to the end of the column the last tab shows and the arrow goes; back, it returns.
    auto* scroll =
        many->GetGameObject()->Find("scroll view")->GetComponent<platform::ui::UiScrollView>();
    // Moving the view and reporting the move are two calls, and the test makes both before it
    // reads the arrow. An amount of 1 is the end of the column, 0 its start.
    scroll->SetDragAmount(0, 1);
    scroll->NotifyMoved();
    EXPECT_FALSE(arrow->ActiveSelf());
    scroll->SetDragAmount(0, 0);
    scroll->NotifyMoved();
    EXPECT_TRUE(arrow->ActiveSelf());
}

TEST_F(ActivityHubTest, TheFirstHubEmbedsTheFirstChargePopUpWithoutItsCloseButtonOrToggle) {
    NewActivityMenuLogic* hub = OpenHub("NewActivityMenu");
    ASSERT_NE(hub, nullptr);
    platform::GameObject* tab = hub->GetGameObject()->Find("scroll view/Grid/firstCharge");
    ASSERT_NE(tab, nullptr);
    // Switching the tab on is what brings up the page under "center"; the embedded pop-up is
    // looked for two frames later.
    tab->GetComponent<UI::UITab>()->SetActive(true);
    Step(2);
    platform::GameObject* page = hub->GetGameObject()->Find("center/firstCharge");
    ASSERT_TRUE(page->ActiveInHierarchy());
    // The argument true includes inactive children in the search, so the pop-up is found whatever
    // its active state.
    auto* embedded = page->GetComponentInChildren<ActivityFirstChargeLogic>(true);
    ASSERT_NE(embedded, nullptr);
    EXPECT_FALSE(embedded->GetGameObject()->Find("btnClose")->ActiveSelf());
    EXPECT_FALSE(embedded->GetGameObject()->Find("DailyLoginToggle")->ActiveSelf());
    EXPECT_EQ(OpenHub("NewActivityMenu1")->GetGameObject()->Find("scroll view/Grid/firstCharge"),
              nullptr);
}

// The dot of a configured tab, driven by its steps' values as the server and the progress set them.
TEST_F(ActivityHubTest, TabDotsFollowReachedAndServerFlaggedSteps) {
    // The three targets used by the blocks below: step 0 is reached at 5, step 1 has no target,
    // step 2 is reached at 9.
    Tables.Load<Config::ActivityTable>(R"({"Contents":{"12":{"RepeatedActivities":[
        {"Rewards":[{"Param":5},{"Param":-1},{"Param":9}]}]}}})");
    // Wires a loose dot to the steps without opening a hub. The activity object ends with this
    // call, but the steps live on in out, and the subscription is handed back through wiring so
    // that each block can dispose of it at its end. The initial value plays the part of the state
    // the template gave the dot.
    auto dotOf = [](std::vector<std::tuple<int, bool, bool>> steps,
                    std::vector<std::shared_ptr<StepInfo>>& out, platform::rx::Disposable& wiring,
                    bool initial) {
        auto inner = Inner(std::move(steps), out);
        platform::GameObject* dot = platform::GameObject::Create("sprite");
        dot->SetActive(initial);
        wiring = NewActivityMenuLogic::SubscribeActivityTemplateRedPoint(12, 0, *inner, dot);
        return dot;
    };
    {  // step 1 has no target: lit at once
        std::vector<std::shared_ptr<StepInfo>> steps;
        platform::rx::Disposable wiring;
        platform::GameObject* dot =
            dotOf({{0, true, false}, {0, false, false}}, steps, wiring, false);
        EXPECT_TRUE(dot->ActiveSelf());
        wiring.Dispose();
    }
    {  // 4 -> 5 at Param 5 lights it; the server's flag keeps it; the claim clears it
        std::vector<std::shared_ptr<StepInfo>> steps;
        platform::rx::Disposable wiring;
        // Steps 1 and 2 are claimed from the start, so step 0 alone decides about the dot: 4 is
        // below its target of 5 and leaves it dark.
        platform::GameObject* dot =
            dotOf({{4, false, false}, {0, true, false}, {0, true, false}}, steps, wiring, false);
        EXPECT_FALSE(dot->ActiveSelf());
        steps[0]->Val()->SetValue(5);
        EXPECT_TRUE(dot->ActiveSelf());
        steps[0]->CanRewardGet()->SetValue(true);
        EXPECT_TRUE(dot->ActiveSelf());
        steps[0]->RewardGot()->SetValue(true);
        EXPECT_FALSE(dot->ActiveSelf());
        wiring.Dispose();
    }
    {  // every step claimed: the template's state stays, whatever later values say
        std::vector<std::shared_ptr<StepInfo>> steps;
        platform::rx::Disposable wiring;
        // Step 0 is already at 9, above its target of 5, and is flagged below as well, yet the dot
        // keeps the lit state it was given because both steps are claimed.
        platform::GameObject* dot =
            dotOf({{9, true, false}, {0, true, false}}, steps, wiring, true);
        steps[0]->CanRewardGet()->SetValue(true);
        EXPECT_TRUE(dot->ActiveSelf());
        wiring.Dispose();
    }
    {  // claiming the flagged step 0 turns it off though step 2 is reached (the latest value wins)
        std::vector<std::shared_ptr<StepInfo>> steps;
        platform::rx::Disposable wiring;
        platform::GameObject* dot =
            dotOf({{5, false, true}, {0, true, false}, {9, false, false}}, steps, wiring, false);
        EXPECT_TRUE(dot->ActiveSelf());
        // Step 2 stands at 9, exactly its target, but nothing about it changes here. The claim of
        // step 0 is the last change and so decides the dot.
        steps[0]->RewardGot()->SetValue(true);
        EXPECT_FALSE(dot->ActiveSelf());
        wiring.Dispose();
    }
}

TEST_F(ActivityHubTest, FixedTabsGoWhenTheirActivityIsOver) {
    struct Case {
        const char* name;
        // A mask of bits for the seven-day rewards taken.
        int sevenDays;
        bool expired;
    } cases[] = {{"main_activity1", 0x17, true},
                 {"main_activity1", 0x16, false},
                 {"main_activity3", 0, true},
                 {"main_activity2", 0x17, false},
                 {"activity21", 0x17, false}};
    // 0x17 and 0x16 differ only in the lowest bit, so main_activity1 is not over while that bit is
    // missing. The same 0x17 does not end main_activity2 or activity21, and main_activity3 is over
    // even with no bit set.
    for (const Case& c : cases) {
        UserData::Instance().SevenDaysRewardGet()->SetValue(c.sevenDays);
        EXPECT_EQ(NewActivityMenuLogic::IsActivityExpired(c.name), c.expired) << c.name;
    }
    // The treasure tab shows while some row runs (the first one over, the second running).
    struct Treasure {
        const char* rows;
        bool shown;
    } treasures[] = {{R"({"1":{"StartTime":"2026-02-01","EndTime":"2026-02-10"},
             "2":{"StartTime":"2026-03-01","EndTime":"2026-03-20"}})",
                      true},
                     {R"({"1":{"StartTime":"2026-02-01","EndTime":"2026-02-10"},
             "2":{"StartTime":"2026-02-11","EndTime":"2026-02-20"}})",
                      false}};
    for (const Treasure& t : treasures) {
        // The rows are replaced before the hub opens. With today on March 10, the first set has
        // its second row running until March 20, while both rows of the second set ended in
        // February.
        Tables.Load<Config::ActivityTreasureTable>(std::string(R"({"Contents":)") + t.rows + "}");
        NewActivityMenuLogic* hub = OpenHub("NewActivityMenu");
        ASSERT_NE(hub, nullptr);
        platform::GameObject* tab = hub->GetGameObject()->Find("scroll view/Grid/activityTreasure");
        // The tab must exist in both cases, since it is hidden and not removed when no row runs.
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->ActiveSelf(), t.shown);
        EXPECT_EQ(ActivityFeature::TreasureRunsNow(), t.shown);
        hub->unpopMe();
        Step(2);
    }
}

TEST_F(ActivityHubTest, TheSummerLoopFollowsItsCycleFromTheFirstStart) {
    Tables.Load<Config::ActivitySummerTable>(R"({"Contents":{
        "7":{"Enter":1,"IsLoop":true,"EnterOrder":2,"StartTime":"02:00:00","EndTime":"03:00:00"},
        "6":{"Enter":1,"IsLoop":true,"EnterOrder":1,"StartTime":"00:00:00","EndTime":"02:00:00"},
        "8":{"Enter":2,"IsLoop":true,"EnterOrder":1,"StartTime":"00:00:00","EndTime":"09:00:00"}}})");
    const DateTime now(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc);
    struct Case {
        // Hours since the loop first started; a negative value puts the start in the future.
        double hoursAgo;
        std::optional<std::uint32_t> key;
    } cases[] = {{3.5, 6u}, {2.5, 7u}, {0.5, 6u}, {-1.0, std::nullopt}};
    // Hub 1 has two loop rows, key 6 for the first two hours and key 7 for the third, so its cycle
    // lasts three hours. 3.5 hours after the start is 0.5 hours into the second cycle, which is
    // key 6 again; 2.5 hours falls to key 7. Before the start there is no key. Row 8 belongs to
    // hub 2 and must not lengthen this cycle.
    for (const Case& c : cases) {
        EXPECT_EQ(NewActivityMenuLogic::SummerLoopKey(1, now, now.AddSeconds(-c.hoursAgo * 3600)),
                  c.key)
            << c.hoursAgo;
    }
    // No loop row has Enter 3, so there is no cycle to look in and the result is empty rather than
    // a key.
    EXPECT_EQ(NewActivityMenuLogic::SummerLoopKey(3, now, now), std::nullopt);
}

TEST_F(ActivityHubTest, TheActivityGateHidesADotOnlyWhileTheSystemIsLocked) {
    for (const bool unlocked : {false, true}) {
        // The gate under test depends on bit 37 of the unlock mask. The constant has to be a
        // 64-bit 1LL, because shifting a 32-bit int that far is undefined.
        UserData::Instance().SystemUnlock()->SetValue(unlocked ? (1LL << 37) : 0);
        platform::GameObject* widget = platform::GameObject::Create("btn");
        platform::GameObject::Create("sprite", widget);  // the helper's own marker
        widget->AddComponent<UI::RedPointHelper>();
        // The gated dot is a second child beside the helper's "sprite", so what is read below is
        // the work of the gate on its own object.
        platform::GameObject* dot = platform::GameObject::Create("dot", widget);
        dot->AddComponent<ActivityRedPointCheck>();
        Step();
        EXPECT_EQ(dot->ActiveSelf(), unlocked) << unlocked;
    }
}

TEST_F(ActivityHubTest, BannerJumpsOpenTheirMenuAndCloseTheHub) {
    // Registers a test menu under the name that the jump opens, so the jump can be followed
    // without the real building menu.
    ORVEX_MENU("BuildingUpgradeMenu", UI::test::BuildingMenu);
    Tables.Load<Config::ActivityTable>(R"({"Contents":{
      "13":{"Type":1,"TempletType":1,"RepeatedActivities":[{"Enter":1,"StartTime":"1","EndTime":"20",
        "LoopOffset":"0","Link":0,"Button":"去看看","Img":"../banner"}]},
      "16":{"Type":1,"TempletType":1,"RepeatedActivities":[{"Enter":1,"StartTime":"1","EndTime":"20",
        "LoopOffset":"0","Link":220,"Button":"去升级","Img":"banner16"}]}}})");
    // Record gives its entries type 3, but these rows have type 1. The lambda therefore corrects
    // the entry just appended, which is the last in the list. Both records have to be added before
    // the hub opens.
    auto record = [](std::uint32_t key) {
        Record(key, 1, {{0, false, false}});
        UserData::Instance()
            .ActivityDatas()
            ->At(UserData::Instance().ActivityDatas()->Count() - 1)
            ->SetType(1);
    };
    record(13);
    record(16);
    UserData::Instance().IsBuyFreeMonthCard()->SetValue(true);
    NewActivityMenuLogic* hub = OpenHub("NewActivityMenu");
    ASSERT_NE(hub, nullptr);
    // Turns the named tab on, waits two frames and returns the banner page attached to it, or null
    // when no page is attached. The search includes inactive children.
    auto select = [&](const char* name) -> platform::GameObject* {
        hub->GetGameObject()
            ->Find(std::string("scroll view/Grid/") + name)
            ->GetComponent<UI::UITab>()
            ->SetActive(true);
        Step(2);
        auto* tab = hub->GetGameObject()
                        ->Find(std::string("scroll view/Grid/") + name)
                        ->GetComponent<UI::UITab>();
        platform::GameObject* page = tab->AttachedObject();
        return page ? page->GetComponentInChildren<ActivityTemplate1>(true)->GetGameObject()
                    : nullptr;
    };
    platform::GameObject* none = select("13_0");
    ASSERT_NE(none, nullptr);
    // Link 0 means there is nowhere to go, so the button is hidden although the row gives it a
    // text. The text is still set, which the next check shows.
    EXPECT_FALSE(none->Find("btn")->ActiveSelf());
    EXPECT_EQ(TextOf(none, "btn/txt"), "去看看");
    EXPECT_TRUE(Logged("activity picture name refused: ../banner"));
    platform::GameObject* jump = select("16_0");
    ASSERT_NE(jump, nullptr);
    ASSERT_TRUE(jump->Find("btn")->ActiveSelf());
    // A plain picture name gets the folder put in front of it. The name with "../" above is
    // refused with a log line, so a table row can't point outside that folder.
    EXPECT_EQ(jump->Find("img")->GetComponent<platform::ui::UiSprite>()->SpriteName(),
              "AcitivityImgs/banner16");
    // The jump closes the hub, so from here on it is followed through a weak reference.
    platform::WeakRef<NewActivityMenuLogic> open = hub;
    jump->GetComponent<ActivityTemplate1>()->OnBtnClick();
    UI::test::BuildingMenu* building = nullptr;
    // The menu takes some frames to open. The lookup is repeated once per frame, at most 60 times,
    // and ends as soon as it returns a menu.
    for (int i = 0; i < 60 && !(building = Main->getMenu<UI::test::BuildingMenu>()); ++i)
        Step();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->Building, 2u);
    Step(2);
    // Either outcome counts as closed: the hub destroyed, or still there but inactive.
    EXPECT_FALSE(open && open->GetGameObject()->ActiveInHierarchy());
}

// Fixture for the list page alone, created straight from its prefab without a hub. Claims go to a
// hook that notes the step index and answers at once, so no server call is involved.
class ActivityListTest : public ActivityHubTest {
protected:
    void TearDown() override {
        // ClaimStep is static and the function set by RecordClaims captures this fixture. It has
        // to be cleared before the fixture ends, or a later claim would call into a destroyed
        // object.
        ActivityTemplate2::ClaimStep = {};
        ActivityHubTest::TearDown();
    }
    // The list page of inner activity 0 of `key` over the given steps.
    ActivityTemplate2* Page(std::uint32_t key, std::uint32_t type, std::uint32_t templ,
                            std::vector<std::tuple<int, bool, bool>> steps) {
        // The record is appended first and then read back as the last entry, so the page works on
        // the same step objects that the test later changes through UserData.
        Record(key, templ, std::move(steps));
        auto inner = UserData::Instance()
                         .ActivityDatas()
                         ->At(UserData::Instance().ActivityDatas()->Count() - 1)
                         ->Activities()[0];
        // The template number picks the prefab, such as UI/ActivityTemplate2 for 2. The prefab for
        // 4 must carry an ActivityTemplate2 component as well, since the page is fetched by that
        // type.
        auto prefab = platform::Resources::Load<platform::Prefab>("UI/ActivityTemplate" +
                                                                  std::to_string(templ));
        platform::GameObject* page = prefab->Instantiate(Root);
        auto* list = page->GetComponent<ActivityTemplate2>();
        // The page gets its data before the first frame runs, and the rows are read only after
        // that frame.
        list->Init(key, type, templ, 0, inner);
        Step();
        return list;
    }
    static std::vector<std::string> Names(ActivityTemplate2* page, bool shownOnly = true) {
        std::vector<std::string> out;
        for (platform::GameObject* row : page->Rows()) {
            if (!shownOnly || row->ActiveSelf())
                out.push_back(TextOf(row, "name"));
        }
        return out;
    }
    // A path that doesn't exist counts as not shown. Only the part's own active state is read, so
    // it can be true in a row that is itself hidden.
    static bool Shown(platform::GameObject* row, const char* path) {
        platform::GameObject* go = row->Find(path);
        return go != nullptr && go->ActiveSelf();
    }
    std::vector<std::int32_t> claims;
    void RecordClaims(bool success) {
        // The given result is reported before the click returns, so a test can check the outcome
        // on the next line. The callback may be empty and is tested before the call.
        ActivityTemplate2::ClaimStep = [this, success](std::uint32_t, std::int32_t,
                                                       std::int32_t index,
                                                       std::function<void(bool)> done) {
            claims.push_back(index);
            if (done)
                done(success);
        };
    }
};

TEST_F(ActivityListTest, MissionRowsPutClaimableStepsFirstAndClaimTheirOwnIndex) {
    Tables.Load<Config::ActivityTable>(R"({"Contents":{"12":{"RepeatedActivities":[{"Rewards":[
        {"Mission":"a","Param":10},{"Mission":"b","Param":5},{"Mission":"c","Param":0},
        {"Mission":"d","Param":-1},{"Mission":"e","Param":4}]}]}}})");
    RecordClaims(true);
    ActivityTemplate2* page = Page(12, 3, 2,
                                   {{2, false, false},
                                    {5, false, false},
                                    {0, false, false},
                                    {0, false, false},
                                    {0, true, false}});
    // Reached b, c, d first in index order, then a by its fraction, the claimed e last.
    EXPECT_EQ(Names(page), (std::vector<std::string>{"b", "c", "d", "a", "e"}));
    // The rows are taken once and kept, so the position of a row below still means the order
    // before any claim. Position 0 is b, 3 is a and 4 is e.
    const auto rows = page->Rows();
    for (int p : {0, 1, 2}) {
        EXPECT_TRUE(Shown(rows[p], "btn")) << p;
        EXPECT_FALSE(Shown(rows[p], "progress")) << p;
    }
    EXPECT_FALSE(Shown(rows[3], "btn"));
    EXPECT_TRUE(Shown(rows[3], "progress"));
    // 2 of 10 is short of the target, so the row shows its progress in place of the claim button.
    EXPECT_EQ(TextOf(rows[3], "progress/txt"), "2/10");
    EXPECT_TRUE(Shown(rows[4], "finish"));
    EXPECT_FALSE(Shown(rows[4], "btn"));
    Click(rows[0]->Find("btn"));
    // The button of the top row sends 1, the place of b in the table, and not 0, its place on the
    // screen.
    EXPECT_EQ(claims, (std::vector<std::int32_t>{1}));
    // The reply's claimed flag gives the row its claimed look.
    auto step = (*UserData::Instance().ActivityDatas()->At(0)->Activities()[0]->Rewards())[1];
    step->RewardGot()->SetValue(true);
    EXPECT_TRUE(Shown(rows[0], "finish"));
    EXPECT_FALSE(Shown(rows[0], "btn"));
}

// The clock stands on March 10. A dated row is open only on its own day, except that a claimed one
// stays visible whatever its date; the table lists the rows out of date order on purpose of
// neither rule depending on it.
TEST_F(ActivityListTest, DatedRowsShowTodayAndClaimedDaysOnly) {
    Tables.Load<Config::ActivityTable>(R"({"Contents":{"12":{"RepeatedActivities":[{"Rewards":[
        {"Mission":"yesterday","Param":1,"Overdue":true,"Time":"2026-03-09"},
        {"Mission":"tomorrow","Param":1,"Overdue":true,"Time":"2026-03-11"},
        {"Mission":"today","Param":1,"Overdue":true,"Time":"2026-03-10"},
        {"Mission":"claimed","Param":1,"Overdue":true,"Time":"2026-03-09"}]}]}}})");
    ActivityTemplate2* page =
        Page(12, 4, 2, {{1, false, false}, {0, false, false}, {0, false, false}, {1, true, false}});
    EXPECT_EQ(Names(page), (std::vector<std::string>{"today", "claimed"}));
    // The children of the grid are read directly because Names leaves out the hidden rows. The
    // names are sorted before the comparison, so the order of the children doesn't matter.
    platform::Transform* grid = page->GetGameObject()->Find("sv/grid")->GetTransform();
    std::vector<std::string> rowNames;
    for (platform::Transform* row : grid->Children())
        rowNames.push_back(row->GetGameObject()->Name());
    std::sort(rowNames.begin(), rowNames.end());
    // Yesterday's reached step is still claimable, so it sorts first, but stays hidden as expired;
    // the claimed one of yesterday sorts last but shows as claimed.
    EXPECT_EQ(rowNames, (std::vector<std::string>{"1001", "3002", "4003", "5000"}));
    platform::GameObject* tomorrow = grid->Find("3002")->GetGameObject();
    EXPECT_FALSE(tomorrow->ActiveSelf());
    // The row of tomorrow is hidden, but its text is already filled in with month 3 and day 11.
    EXPECT_EQ(TextOf(tomorrow, "finish"), UI::TranslationManager::FormatById(10332, 3, 11));
}

TEST_F(ActivityListTest, ChargeMissionsClaimWhileEarnedElseGoToTheShop) {
    ORVEX_MENU("SuperMarket", UI::test::TestMenu);
    Tables.Load<Config::ActivityChargeTable>(
        R"({"Contents":{"30":{"RepeatedActivities":[{"Missions":[
        {"Mission":"m0","Param":1,"Rewards":[{"ItemType":1,"Item":100003,"Num":"60"}]},
        {"Mission":"m1","Param":1}]}]}}})");
    RecordClaims(true);
    ActivityTemplate2* page = Page(30, 1, 4, {{0, false, false}, {0, false, false}});
    auto& steps = *UserData::Instance().ActivityDatas()->At(0)->Activities()[0]->Rewards();
    // Finds a row by its mission text, because a row's place changes when it is finished. Null
    // means that no row has that text.
    auto rowOf = [&](const char* mission) -> platform::GameObject* {
        for (platform::GameObject* row : page->Rows()) {
            if (TextOf(row, "name") == mission)
                return row;
        }
        return nullptr;
    };
    // Two claims made and three earned leave one open, so the button offers the claim. The label
    // shows 3, which is the limit of five less the two claims made, not the number earned.
    steps[0]->RewardGotCount()->SetValue(2);
    steps[0]->RewardCanGetCount()->SetValue(3);
    platform::GameObject* row = rowOf("m0");
    EXPECT_EQ(TextOf(row, "btn/txt"), UI::TranslationManager::GetTransResultById(10301));
    EXPECT_EQ(TextOf(row, "remainning"), "3");
    EXPECT_EQ(
        TextOf(row->Find("rewardGrid")->GetTransform()->GetChild(0)->GetGameObject(), "iconBg/txt"),
        "60");
    Click(row->Find("btn"));
    EXPECT_EQ(claims, (std::vector<std::int32_t>{0}));
    // A successful claim raises the count from 2 to 3 on the client. Now it equals the three
    // earned, so the text of the button changes although two claims are still allowed.
    EXPECT_EQ(steps[0]->RewardGotCount()->Value(), 3);
    EXPECT_EQ(TextOf(row, "btn/txt"), UI::TranslationManager::GetTransResultById(10333));
    // Up to the fifth claim: finished, behind the open rows, none remaining.
    steps[0]->RewardCanGetCount()->SetValue(9);
    // Nine are earned, but the two clicks bring the count from 3 to 5, where the limit ends the
    // mission. The remaining number is then 5 less 5, and the button goes.
    Click(row->Find("btn"));
    Click(row->Find("btn"));
    EXPECT_EQ(steps[0]->RewardGotCount()->Value(), 5);
    EXPECT_EQ(row->Name(), "4000");
    EXPECT_EQ(TextOf(row, "remainning"), "0");
    EXPECT_FALSE(Shown(row, "btn"));
    EXPECT_EQ(page->Rows().back(), row);
    // Nothing earned beyond the claims made: the button leads to the shop.
    steps[1]->RewardCanGetCount()->SetValue(0);
    Click(rowOf("m1")->Find("btn"));
    UI::test::TestMenu* shop = nullptr;
    // The cast gives null both while no menu is open and for a menu of another type, so the loop
    // goes on for up to 60 frames until the shop is there.
    for (int i = 0;
         i < 60 && !(shop = dynamic_cast<UI::test::TestMenu*>(Main->getMenu("SuperMarket"))); ++i)
        Step();
    EXPECT_NE(shop, nullptr);
}

// Fixture for the festival pop-up. It loads one row, key 5, with the window a test asks for and
// opens the menu whose name ends in that key. The inherited clock decides whether the window is
// open.
class FestivalPopupTest : public ActivityHubTest {
protected:
    // Held weakly: a pop-up outside its window closes and destroys itself.
    platform::WeakRef<DailyLoginMenuLogic> OpenFestival(const char* start, const char* end) {
        Tables.Load<Config::ActivityConfigTable>(std::string(R"({"Contents":{"5":{"StartTime":")") +
                                                 start + R"(","EndTime":")" + end + R"("}}})");
        // The registration is repeated after the new row is loaded and before the menu is opened
        // by its name.
        ActivityFeature::RegisterMenus();
        platform::WeakRef<DailyLoginMenuLogic> menu =
            Open<DailyLoginMenuLogic>(Base, "DailyLoginMenu5");
        Step(2);
        return menu;
    }
    // Asks whether the pop-up is still there and active; a destroyed one is simply not open.
    // Declaring this overload hides the inherited Open of the same name, which is why the using
    // line below is needed for OpenFestival to open a menu.
    static bool Open(const platform::WeakRef<DailyLoginMenuLogic>& menu) {
        return menu && menu->GetGameObject()->ActiveInHierarchy();
    }
    using ActivityHubTest::Open;
};

// The clock stands at 12:00:00. A start one minute later has not come yet, and an end at exactly
// 12:00:00 already counts as over. A start that can't be read closes the pop-up as well and leaves
// a log line.
TEST_F(FestivalPopupTest, ThePopupClosesOutsideItsWindowAndOnRowsThatDoNotRead) {
    struct Case {
        const char* start;
        const char* end;
        bool open;
    } cases[] = {{"2026-03-10 12:01:00", "2026-03-20 00:00:00", false},
                 {"2026-03-01 00:00:00", "2026-03-10 12:00:00", false},
                 {"2026-03-01 00:00:00", "2026-03-20 00:00:00", true},
                 {"not a date", "2026-03-20 00:00:00", false}};
    for (const Case& c : cases) {
        const platform::WeakRef<DailyLoginMenuLogic> menu = OpenFestival(c.start, c.end);
        EXPECT_EQ(Open(menu), c.open) << c.start << " - " << c.end;
        // Only the pop-up inside its window has to be closed by hand, so that the next case starts
        // without it; the others have closed themselves.
        if (Open(menu)) {
            EXPECT_EQ(TextOf(menu->GetGameObject(), "sTime"), std::string(c.start) + "~");
            menu->unpopMe();
            Step(2);
        }
    }
    EXPECT_TRUE(Logged("activityconfig key为5的starttime 格式错误"));
}

TEST_F(FestivalPopupTest, TheNotTodayToggleAndTheEmbeddedLook) {
    Data::GlobalSettings& settings = Data::GlobalSettings::Instance();
    // The settings object is shared by the whole process. Its value is remembered here, put into a
    // known state for the test and restored at the end.
    const bool before = settings.IsNotShowActivity();
    settings.SetIsNotShowActivity(false);
    const platform::WeakRef<DailyLoginMenuLogic> menu =
        OpenFestival("2026-03-01 00:00:00", "2026-03-20 00:00:00");
    ASSERT_TRUE(Open(menu));
    menu->ShowAsDailyLogin();
    platform::GameObject* toggle = menu->GetGameObject()->Find("DailyLoginToggle");
    platform::GameObject* mark = toggle->Find("mark");
    EXPECT_TRUE(toggle->ActiveSelf());
    EXPECT_FALSE(mark->ActiveSelf());
    // Flipping the toggle must change the stored setting and the tick together, here on and below
    // off again.
    menu->SetIsNotShowActivity(!menu->IsNotShowActivity());
    EXPECT_TRUE(settings.IsNotShowActivity());
    EXPECT_TRUE(mark->ActiveSelf());
    menu->SetIsNotShowActivity(!menu->IsNotShowActivity());
    EXPECT_FALSE(settings.IsNotShowActivity());
    EXPECT_FALSE(mark->ActiveSelf());
    // The same value again touches nothing, not even a tick shown by hand.
    mark->SetActive(true);
    // The setting is false already, so the call returns without redrawing, and the tick set by
    // hand stays. Were it to redraw, the tick would go off.
    menu->SetIsNotShowActivity(false);
    EXPECT_TRUE(mark->ActiveSelf());
    // Embedded in the hub: the pop-up's own parts go.
    platform::GameObject* extra = platform::GameObject::Create("extra", menu->GetGameObject());
    // Objects in this list are hidden along with the toggle. The added one shows that the list is
    // really walked.
    menu->_activityHides.push_back(extra);
    menu->HideInActivities();
    EXPECT_FALSE(extra->ActiveSelf());
    EXPECT_FALSE(toggle->ActiveSelf());
    settings.SetIsNotShowActivity(before);
}

TEST_F(ActivityHubTest, TheCardPageShowsItsTabsLayerAndPlaysTheCardGet) {
    UserData& user = UserData::Instance();
    user.IsBuyFreeMonthCard()->SetValue(true);
    auto& points = user.RedPointSubjects();
    const auto monthDot = Data::RedPointCondition::Activity_MonthCardHint;
    // The map may lack this dot or hold an empty pointer, so one is created in either case before
    // it is used.
    if (points.find(monthDot) == points.end() || !points[monthDot])
        points[monthDot] = std::make_shared<platform::rx::ReactiveProperty<bool>>(false);
    // Switched on before the hub opens, so that finding it off afterwards shows that viewing the
    // card page clears it.
    points[monthDot]->SetValue(true);
    NewActivityMenuLogic* hub = OpenHub("NewActivityMenu2");
    ASSERT_NE(hub, nullptr);
    hub->ShowMonthCardMenu();
    Step(2);
    platform::GameObject* page = hub->GetGameObject()->Find("center/monthcard");
    auto* cards = page->GetComponent<Charge::ActivityMonthCardLogic>();
    ASSERT_NE(cards, nullptr);
    EXPECT_FALSE(points[monthDot]->Value());  // seen
    // The children named "0" and "1" are the month and the season layer of one shared page;
    // exactly one of the two is expected to be active.
    EXPECT_TRUE(page->Find("0")->ActiveSelf());
    EXPECT_FALSE(page->Find("1")->ActiveSelf());
    // The season tab shows the same page on its season layer, and back.
    hub->ShowSeasonCardMenu();
    Step(2);
    EXPECT_TRUE(page->ActiveInHierarchy());
    EXPECT_FALSE(page->Find("0")->ActiveSelf());
    EXPECT_TRUE(page->Find("1")->ActiveSelf());
    // Each layer carries its own card's title; the page none of its own.
    EXPECT_EQ(TextOf(page, "1/title"), "季卡");
    EXPECT_EQ(TextOf(page, "0/title"), "月卡");
    EXPECT_EQ(page->Find("title"), nullptr);
    hub->ShowMonthCardMenu();
    Step(2);
    EXPECT_TRUE(page->Find("0")->ActiveSelf());

    // A month card arrives: the effect plays, the card flies and comes home, the effect hides.
    platform::GameObject* card = page->Find("cardAnim/monthCard");
    platform::GameObject* effect = page->Find("cardAnim/monthEffect");
    // Taken before the effect starts, as the mark that shows both that the card left its place and
    // that it came back.
    const platform::Vector3 home = card->GetTransform()->LocalPosition();
    cards->OnMonthCardSuccess();
    Step(2);
    EXPECT_TRUE(effect->ActiveSelf());
    bool moved = false;
    // Runs until the effect hides itself, at most 120 frames. The flag collects over all of them,
    // because the card is back home at the end and a single look then would miss the movement.
    for (int i = 0; i < 120 && effect->ActiveSelf(); ++i) {
        Step();
        moved = moved || card->GetTransform()->LocalPosition().y != home.y;
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(effect->ActiveSelf());
    Step(2);
    // An exact comparison: the card must be put back on its starting height, not merely close to
    // it, or repeated cards would drift.
    EXPECT_EQ(card->GetTransform()->LocalPosition().y, home.y);
}

TEST_F(ActivityHubTest, SummerAndDrawRowsOfTheHubGetTabsThatHandTheirKeyToThePage) {
    // Days since the opening: 9. Rows 4 and 5 run in the first hub (4 first by EnterOrder), 6 not
    // yet, 9 belongs to the second hub; 3 loops.
    Tables.Load<Config::ActivitySummerTable>(R"({"Contents":{
        "5":{"Enter":1,"EnterOrder":2,"StartTime":"0","EndTime":"30"},
        "4":{"Enter":1,"EnterOrder":1,"StartTime":"0","EndTime":"30"},
        "6":{"Enter":1,"EnterOrder":3,"StartTime":"20","EndTime":"30"},
        "9":{"Enter":2,"EnterOrder":1,"StartTime":"0","EndTime":"30"},
        "3":{"Enter":1,"IsLoop":true,"EnterOrder":1,"StartTime":"0","EndTime":"1"}}})");
    // Both draw rows run now, since day 9 lies between 0 and 30. Only their Enter differs, so
    // draw_1 belongs to this hub and draw_2 to the third.
    Tables.Load<Config::DrawTable>(R"({"Contents":{
        "1":{"StartTime":"0","EndTime":"30","LoopOffset":"0","Enter":1,"Costs":["50"],
             "Rewards":[{"Order":"1","ItemId":100001,"Num":"1","ItemType":1,"Prob":100}]},
        "2":{"StartTime":"0","EndTime":"30","LoopOffset":"0","Enter":3,"Costs":["50"],
             "Rewards":[{"Order":"1","ItemId":100001,"Num":"1","ItemType":1,"Prob":100}]}}})");
    // A page with nothing but the keyed component, so the test can read which key reached it.
    platform::Resources::RegisterPrefab("Test/KeyedPage", [](platform::GameObject& root) {
        root.AddComponent<ActivityKeyedPage>();
    });
    UserData::Instance().IsBuyFreeMonthCard()->SetValue(true);
    UserData::Instance().SetActivityDrawData(nullptr);  // as a fill without draw counters leaves it
    NewActivityMenuLogic* hub = OpenHub("NewActivityMenu");
    ASSERT_NE(hub, nullptr);
    const auto shown = ShownTabs(hub);
    auto has = [&](const char* name) {
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    };
    // The end of a tab's name is the key of its row. Row 6 is missing because it starts on day 20
    // and row 9 because of its Enter, while the looping row 3 appears as "Loop" instead of under
    // its key.
    EXPECT_TRUE(has("activitySummer4_4"));
    EXPECT_TRUE(has("activitySummer4_5"));
    EXPECT_FALSE(has("activitySummer4_6"));
    EXPECT_FALSE(has("activitySummer4_9"));
    EXPECT_TRUE(has("activitySummer4_Loop"));
    EXPECT_TRUE(has("draw_1"));
    EXPECT_FALSE(has("draw_2"));
    // The bare "draw" tab must not show; the one visible is named after its row.
    EXPECT_FALSE(has("draw"));
    // The draw data was set to null above, so opening the hub must have created it together with
    // an entry for key 1.
    ASSERT_TRUE(UserData::Instance().ActivityDrawData()->Contents()->Find(1u));

    // The second summer tab shares the first one's page; its page gets key 5. (The first summer
    // tab was selected on showing; the month card takes the page area while the loader is set.)
    hub->ShowMonthCardMenu();
    Step(2);
    platform::GameObject* page = hub->GetGameObject()->Find("center/activitySummer4");
    ASSERT_FALSE(page->ActiveSelf());
    // The page keeps the loader its template gave it; it loads a keyed test page here.
    auto* loader = page->GetComponent<Flint::PrefabLoader>();
    ASSERT_NE(loader, nullptr);
    // The prefab is swapped while the page is inactive, so the test page is what the loader brings
    // in when the tab is next chosen.
    loader->SetPref(platform::Resources::Load<platform::Prefab>("Test/KeyedPage"));
    hub->GetGameObject()
        ->Find("scroll view/Grid/activitySummer4_5")
        ->GetComponent<UI::UITab>()
        ->SetActive(true);
    Step(2);
    ASSERT_TRUE(page->ActiveSelf());
    ASSERT_NE(loader->Loaded(), nullptr);
    // The page is shared, so the key must come from the tab chosen: 5 here, and 4 once the first
    // summer tab is chosen below. The loaded object is fetched anew each time, since nothing
    // promises that it stays the same one.
    EXPECT_EQ(loader->Loaded()->GetComponent<ActivityKeyedPage>()->Key, 5u);
    // The first summer tab on the same page: its own row.
    hub->GetGameObject()
        ->Find("scroll view/Grid/activitySummer4_4")
        ->GetComponent<UI::UITab>()
        ->SetActive(true);
    Step(2);
    EXPECT_EQ(loader->Loaded()->GetComponent<ActivityKeyedPage>()->Key, 4u);
    // The draw tab shows its own page copy and hides it when another tab is chosen.
    platform::GameObject* drawTab = hub->GetGameObject()->Find("scroll view/Grid/draw_1");
    drawTab->GetComponent<UI::UITab>()->SetActive(true);
    Step(2);
    // The draw page is reached through the tab that owns it. Choosing the tab hides the shared
    // summer page, and choosing the month card then hides the draw page in turn.
    platform::GameObject* drawPage = drawTab->GetComponent<UI::UITab>()->AttachedObject();
    ASSERT_NE(drawPage, nullptr);
    EXPECT_TRUE(drawPage->ActiveSelf());
    EXPECT_FALSE(page->ActiveSelf());
    hub->ShowMonthCardMenu();
    Step(2);
    EXPECT_FALSE(drawPage->ActiveSelf());
}

}  // namespace
}  // namespace Orvex::Activities::test
