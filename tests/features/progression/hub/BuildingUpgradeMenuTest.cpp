// The building page: its prices and production values, its texts for shaped level rows, its bad
// parameters, and the upgrade, early finish, collection and expansion against the running local
// server, each changing the stored record.
#include <gtest/gtest.h>

#include "HubFixture.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/VipTable.h"
#include "features/gear/equipment/EquipScreenSeams.h"
#include "features/progression/hub/BuildingAttribute.h"
#include "features/progression/hub/BuildingUpgradeMenu.h"
#include "platform/ui/UiButton.h"
#include "ui/popups/LayoutParts.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/TabFunctionMenu.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Hub::Test {
namespace {

using platform::GameObject;
using platform::TimeSpan;

// The price counts half hours that have begun, at 30 coins each. With 70 minutes left two are full
// and a third has started, giving 90; exactly 30 minutes is still one, and a single second already
// costs 30. Nothing left, or a time already past, costs 0.
TEST(BuildingPricesTest, FinishCostsThirtyCoinsPerStartedHalfHour) {
    struct Case {
        TimeSpan Left;
        std::int64_t Coins;
    } cases[] = {{TimeSpan::FromMinutes(70), 90}, {TimeSpan::FromMinutes(20), 30},
                 {TimeSpan::FromMinutes(30), 30}, {TimeSpan::FromSeconds(1), 30},
                 {TimeSpan::FromTicks(0), 0},     {TimeSpan::FromMinutes(-5), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(BuildingPrices::FinishCost(c.Left), c.Coins) << c.Left.TotalMinutes();
}

TEST(BuildingPricesTest, ProductionValuesAreMultipliedPerBuilding) {
    struct Case {
        std::uint32_t Id;
        float Output;
        bool Japanese;
        std::int32_t Title;
        const char* Value;
    } cases[] = {{3, 2.4f, false, 10692, "7"},   {4, 2.4f, false, 10693, "5"},
                 {5, 2.4f, false, 10694, "2.4"}, {6, 2.4f, false, 10694, "2.4"},
                 {6, 2.4f, true, 10693, "5"},    {4, 2.5f, false, 10693, "5"},
                 {3, 0.5f, false, 10692, "2"}};
    for (const Case& c : cases) {
        const auto line = BuildingPrices::Production(c.Id, c.Output, c.Japanese);
        EXPECT_EQ(line.TitleId, c.Title) << c.Id;
        EXPECT_EQ(line.Value, c.Value) << c.Id << " " << c.Output;
    }
}

class BuildingPageTest : public HubFixture {
protected:
    // Returns null when the page did not open, which the bad-parameter test relies on. The
    // parameter travels in a std::any, which keeps the exact type, so callers write
    // std::uint32_t{5} and not a plain 5.
    BuildingUpgradeMenu* Open(std::any param) {
        BuildingUpgradeMenu* opened = nullptr;
        Main->popMenu<BuildingUpgradeMenu>(BuildingUpgradeMenu::MenuName,
                                           [&opened](BuildingUpgradeMenu* m) { opened = m; }, true,
                                           {std::move(param)});
        // Opening takes some frames, so the driver is stepped until the callback delivers the
        // page, for at most 30 frames.
        for (int i = 0; i < 30 && !opened; ++i)
            platform::ui::UiDriver::Step(1);
        // A few more frames let the page finish its first display before a test reads it.
        platform::ui::UiDriver::Step(3);
        return opened;
    }
    static std::string Text(GameObject* root, const char* name) {
        GameObject* go = root->FindDescendant(name);
        auto* label = go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
        return label ? label->Text() : "<none>";
    }
    // Looks at the whole parent chain, so an object under a hidden parent counts as hidden. A name
    // that is not found also gives false, so a check that something is hidden depends on the name
    // being right.
    static bool Shown(GameObject* root, const char* name) {
        GameObject* go = root->FindDescendant(name);
        return go && go->ActiveInHierarchy();
    }
    static bool Enabled(GameObject* root, const char* name) {
        GameObject* go = root->FindDescendant(name);
        auto* b = go ? go->GetComponent<platform::ui::UiButton>() : nullptr;
        return b && b->IsEnabled();
    }
    // The driver is given a full path, while tests know only the object's own name. The path is
    // built from the object upwards, putting each parent's name in front until there is no parent
    // left.
    static void Click(GameObject* root, const char* name) {
        GameObject* go = root->FindDescendant(name);
        ASSERT_NE(go, nullptr) << name;
        std::string path = go->Name();
        for (platform::Transform* t = go->GetTransform()->Parent(); t; t = t->Parent())
            path = t->GetGameObject()->Name() + "/" + path;
        platform::ui::UiDriver::Click(path);
    }
    // Row `i` of `rows` ("_currentFunc", "_nextFunc"): "<title>|<value>" or "<description>".
    static std::string RowText(GameObject* root, const std::string& rows, int i) {
        GameObject* row = root->FindDescendant(rows + std::to_string(i));
        // An absent row and a switched-off row read the same, as "<hidden>".
        if (!row || !row->ActiveSelf())
            return "<hidden>";
        // A part that is absent or switched off becomes "-", so the result has three fields in
        // every visible row: a description row reads "-|-|more" and a capacity row "产量上限|21|-".
        auto text = [row](const char* part) {
            GameObject* go = row->Find(part);
            return go && go->ActiveSelf() ? go->GetComponent<platform::ui::UiLabel>()->Text()
                                          : std::string("-");
        };
        return text(BuildingAttribute::Function) + "|" + text(BuildingAttribute::FuncParam) + "|" +
               text(BuildingAttribute::Description);
    }
};

TEST_F(BuildingPageTest, ABadParameterOrAMissingRecordIsLoggedAndTheMenuCloses) {
    SignIn();
    // The digits of a valid id still fail when they arrive as a string; the second case has the
    // right type but names a building without a record.
    EXPECT_EQ(Open(std::string("5")), nullptr);
    EXPECT_TRUE(Logged("the parameter is no building id"));
    EXPECT_EQ(Open(std::uint32_t{9}), nullptr);
    EXPECT_TRUE(Logged("no record of building 9"));
    EXPECT_EQ(Main->getMenu<BuildingUpgradeMenu>(), nullptr);
}

// A library of two levels: the first with "NULL" description and a storage of 15, the second the
// last; the record holds two expansions.
class ShapedRowsTest : public BuildingPageTest {
protected:
    // `cap` is the library's level cap of the system limits.
    void Load(std::uint32_t level, std::int32_t expansions, std::uint32_t cap = 2) {
        tables.Load<Config::SystemLimitTable>(
            R"({"Contents":{"1":{"MaxLevel":4,"MaxLibraryLevel":)" + std::to_string(cap) + "}}}");
        // In this raw string the doubled backslash reaches the JSON parser, which leaves a
        // backslash and an n in the text. The page has to turn that pair into a real line break,
        // as the test of the last level checks.
        tables.Load<Config::BuildingTable>(R"({"Contents":{"5":{"Name":"building_name_library",
            "Maxdes":"line one\\nline two","Building":[
            {"Level":1,"Des":"NULL","Time":1,"Production":{"Item":100003,"OutPut":2.4,"Reserves":15}},
            {"Level":2,"Des":"more","Time":1,"Production":{"Item":100003,"OutPut":3,"Reserves":15},
             "Cost":[{"ItemId":100001,"Num":"10"}]}]}}})");
        // The record is put straight into the player's data without signing in, so these tests
        // show the page without a server. Its last collection is set to now, so nothing has been
        // produced yet.
        auto record = std::make_shared<Data::BuildingData>();
        record->SetID(5);
        record->Level()->SetValue(level);
        record->ExpandTimes()->SetValue(expansions);
        record->SetLastRewardTime(Flint::ClientTime::Now());
        UserData::Instance().Buildings()->Add(record);
    }
};

TEST_F(ShapedRowsTest, NullDescriptionStartsWithProductionAndTheLastLevelShowsItsCapText) {
    // Level 2 is both the last row of the table and the cap, so there is no next level to list and
    // the upgrade button is off.
    Load(2, 2);
    BuildingUpgradeMenu* page = Open(std::uint32_t{5});
    ASSERT_NE(page, nullptr);
    GameObject* root = page->GetGameObject();
    // The function menu of this build is absent: logged, the page alone.
    EXPECT_TRUE(Logged("LibraryMenu did not open"));
    EXPECT_EQ(RowText(root, "_currentFunc", 0), "-|-|more");
    // This level has a description, which takes row 0 and moves the capacity to row 2. Two
    // expansions have raised the storage from 15 to 21.
    EXPECT_EQ(RowText(root, "_currentFunc", 2), "产量上限|21|-");
    // Nothing collected so far over the expanded storage, since the last collection was set to the
    // moment of loading.
    EXPECT_EQ(Text(root, "_productCount"), "0/21");
    EXPECT_EQ(Text(root, "MaxLevelDescription"), "line one\nline two");
    EXPECT_TRUE(Shown(root, "MaxLevelGo"));
    EXPECT_FALSE(Shown(root, "NextLevel"));
    EXPECT_FALSE(Enabled(root, "btnUpgrade"));
}

TEST_F(ShapedRowsTest, ACapBelowTheTablesLastLevelShowsTheNextPlayerCapText) {
    // The table still has a level 2, but the cap of 1 stops the building first, so the page must
    // show its full-level state without being at the last row.
    Load(1, 0, 1);
    BuildingUpgradeMenu* page = Open(std::uint32_t{5});
    ASSERT_NE(page, nullptr);
    GameObject* root = page->GetGameObject();
    EXPECT_EQ(Text(root, "MaxLevelDescription"), "5转后可继续升级");  // the next cap filled in
    EXPECT_TRUE(Shown(root, "MaxLevelGo"));
    EXPECT_EQ(Text(root, "btnUpgradeLabel"), "已满级");
    EXPECT_FALSE(Shown(root, "_btnFinish"));
    EXPECT_FALSE(Shown(root, "_upgradeConditionGo"));
}

TEST_F(ShapedRowsTest, AtLevelOneTheProductionRowsComeFirstAndTheNextLevelIsListed) {
    Load(1, 2);
    BuildingUpgradeMenu* page = Open(std::uint32_t{5});
    ASSERT_NE(page, nullptr);
    GameObject* root = page->GetGameObject();
    // Only the end of the row is compared, because the title in front comes from the text table.
    // The 2.4 is unmultiplied, as it is for building 5 in the production test.
    EXPECT_NE(RowText(root, "_currentFunc", 0).find("x2.4|-"), std::string::npos)
        << RowText(root, "_currentFunc", 0);
    // The "NULL" description takes no row, so the capacity is at index 1 here, not at 2 as on the
    // level with a description.
    EXPECT_EQ(RowText(root, "_currentFunc", 1), "产量上限|21|-");
    EXPECT_EQ(RowText(root, "_nextFunc", 0), "-|-|more");
    EXPECT_TRUE(Shown(root, "NextLevel"));
    EXPECT_FALSE(Shown(root, "MaxLevelGo"));
}

// Plays the page's four buttons in one session: upgrade, early finish, collection and expansion.
// Each step waits for the held record to change, then checks the server's record for the price or
// gain.
TEST_F(BuildingPageTest, TheLibraryUpgradesFinishesEarlyCollectsAndExpandsOnTheServer) {
    SignIn([](CharacterDataProto& r) {
        r.set_gold(5000);
        r.set_coin(1000);
        r.set_diamond(1000);
        for (auto& b : *r.mutable_buildings())
            if (b.id() == 5)
                b.mutable_lastrewardtime()->set_seconds(b.lastrewardtime().seconds() - 3600);
    });
    // Loaded before the page opens, so the expansion price is there when the add button is used.
    tables.LoadSample<Config::VipTable>();
    tables.LoadSample<Config::TicketConfigTable>();
    BuildingUpgradeMenu* page = Open(std::uint32_t{5});
    ASSERT_NE(page, nullptr);
    GameObject* root = page->GetGameObject();
    EXPECT_TRUE(Shown(root, "_btnAdd"));
    EXPECT_TRUE(Enabled(root, "btnGet"));
    EXPECT_TRUE(Enabled(root, "btnUpgrade")) << Text(root, "_upgradeCondition");
    EXPECT_EQ(Text(root, "_upgradeTime"), "0.02小时");

    Click(root, "btnUpgrade");
    // A click returns before the server has answered, so the test waits for the reply to reach the
    // held record. The steps after it let the page redraw before its texts are read.
    ASSERT_TRUE(Arrived([&] { return Held(5)->StartUpgradeTime() != platform::DateTime(); }));
    platform::ui::UiDriver::Step(2);
    EXPECT_EQ(Stored().gold(), 5000 - 400);
    EXPECT_TRUE(Shown(root, "_upgradeProgressGo"));
    EXPECT_FALSE(Shown(root, "_upgradeConditionGo"));
    // 0.02 h is 72 s: one started half hour.
    EXPECT_EQ(Text(root, "_finishCost"), "30");

    Click(root, "_btnFinish");
    ASSERT_TRUE(Arrived([&] { return Held(5)->Level()->Value() == 2; }));
    platform::ui::UiDriver::Step(2);
    // The 30 coins shown as the finish price are what the server took.
    EXPECT_EQ(Stored().coin(), 1000 - 30);
    EXPECT_EQ(StoredBuilding(Stored(), 5)->level(), 2u);
    EXPECT_FALSE(Shown(root, "_upgradeProgressGo"));

    // An hour of the library's 6 an hour.
    Click(root, "btnGet");
    ASSERT_TRUE(Arrived([&] { return UserData::Instance().GetItemCount(100003) > 1000; }));
    // A lower bound, because production goes on while the test runs: 1000 diamonds at the start
    // plus at least the 6 of one full hour.
    EXPECT_GE(Stored().diamond(), 1006);
    EXPECT_FALSE(Enabled(root, "btnGet"));

    // The collected amount is not fixed exactly, so the expansion's price is measured from the
    // balance read just before it.
    const std::int64_t diamonds = Stored().diamond();
    Click(root, "_btnAdd");
    platform::ui::UiDriver::Step(3);
    auto* dialog = Main->getMenu<UI::WhetherMenu>();
    ASSERT_NE(dialog, nullptr);
    // The dialog is a menu of its own and not below the page's root, so the Click helper can't be
    // used with that root. The path is built the same way, starting from the dialog's centre
    // button.
    platform::ui::UiDriver::Click([&] {
        std::string path = dialog->btnCenter->Name();
        for (platform::Transform* t = dialog->btnCenter->GetTransform()->Parent(); t;
             t = t->Parent())
            path = t->GetGameObject()->Name() + "/" + path;
        return path;
    }());
    ASSERT_TRUE(Arrived([&] { return Held(5)->ExpandTimes()->Value() == 1; }));
    // The ticket table's first building expansion: 100 diamonds.
    EXPECT_EQ(Stored().diamond(), diamonds - 100);
    EXPECT_EQ(StoredBuilding(Stored(), 5)->expandtimes(), 1);
}

// The library's first upgrade costs 400 gold, as the test above shows, so 10 gold and no diamonds
// can't pay for it.
TEST_F(BuildingPageTest, AShortPurseSendsNoUpgrade) {
    SignIn([](CharacterDataProto& r) {
        r.set_gold(10);
        r.set_diamond(0);
    });
    BuildingUpgradeMenu* page = Open(std::uint32_t{5});
    ASSERT_NE(page, nullptr);
    Click(page->GetGameObject(), "btnUpgrade");
    // There is no change to wait for, so a fixed 30 steps give a request, had one been sent, time
    // to show its effect.
    platform::ui::UiDriver::Step(30);
    // Close whatever the gate offered.
    EXPECT_EQ(Held(5)->StartUpgradeTime(), platform::DateTime());
    EXPECT_FALSE(StoredBuilding(Stored(), 5)->has_startupgradetime());
}

// A function menu of two tabs standing in for the tavern's.
class StandInTavernMenu final : public UI::TabFunctionMenu {
public:
    StandInTavernMenu() = default;
    StandInTavernMenu(const StandInTavernMenu& other) : UI::TabFunctionMenu(other) {}
    PLATFORM_CLONABLE(StandInTavernMenu)
};

// Each tab carries its own name as its caption, so a test can tell that the tab shown on the
// building page came from this menu.
void BuildStandInTavern(GameObject& root, StandInTavernMenu&) {
    for (const char* name : {"TabDescribe", "TabFunction", "TabFunction2"}) {
        GameObject* tab = UI::LayoutParts::Child(&root, name);
        UI::LayoutParts::Label(tab, "Caption", 100, 30, 0, 0, 20)->SetText(name);
        tab->AddComponent<UI::UITab>();
    }
}

TEST_F(BuildingPageTest, TheTavernsSecondTabWaitsForFirstAssistWithItsUnlockHint) {
    // Registered before the page opens, because the page for building 4 opens its function menu by
    // this name.
    ORVEX_MENU("TavernMenu", StandInTavernMenu, BuildStandInTavern);
    SignIn();
    // Starts with nothing unlocked, so the second tab has to be shown and yet refuse to switch.
    UserData::Instance().SystemUnlock()->SetValue(0);
    BuildingUpgradeMenu* page = Open(std::uint32_t{4});
    ASSERT_NE(page, nullptr);
    UI::TabFunctionMenu* tavern = page->FunctionMenu();
    ASSERT_NE(tavern, nullptr);
    // Moved to the main-menu group and made current on the page's first focus.
    EXPECT_EQ(tavern->GroupController.Get(), Main);
    EXPECT_EQ(Main->CurrentMenu(), tavern);
    EXPECT_EQ(Text(page->TabFunction2->GetGameObject(), "Caption"), "TabFunction2");
    EXPECT_TRUE(page->TabFunction2->GetGameObject()->ActiveSelf());

    // The function menu is in front after opening, so the test goes back to the page first; a
    // refused click can then be seen as the page staying current.
    page->TabToDescribe();
    platform::ui::UiDriver::Step(2);
    ASSERT_EQ(Main->CurrentMenu(), page);
    const std::string hint = FirstUnlockDescription(Config::SystemUnlockType::FirstAssist);
    Click(page->GetGameObject(), "TabFunction2");
    platform::ui::UiDriver::Step(2);
    EXPECT_EQ(BarText(), hint);
    // The locked click only shows the hint: the tab is not selected and the page stays in front.
    EXPECT_FALSE(page->TabFunction2->Active());
    EXPECT_EQ(Main->CurrentMenu(), page);

    // Changed while the page is open. The next click on the same tab succeeds, so the lock is
    // looked up at click time and the page need not be reopened.
    UserData::Instance().SystemUnlock()->SetValue(
        static_cast<std::int64_t>(Config::SystemUnlockType::FirstAssist));
    Click(page->GetGameObject(), "TabFunction2");
    platform::ui::UiDriver::Step(2);
    EXPECT_TRUE(page->TabFunction2->Active());
    EXPECT_EQ(Main->CurrentMenu(), tavern);
    // The function tabs are counted from 0, so 1 is the second one.
    EXPECT_EQ(tavern->state, 1);
}

TEST_F(BuildingPageTest, TheEquipmentScreensSwitchTheOpenBuildingPageToItsSecondTab) {
    using Seams = Equipment::EquipScreenSeams;
    ORVEX_MENU("TavernMenu", StandInTavernMenu, BuildStandInTavern);
    SignIn();
    // Unlocked before opening, so this test is about the switch alone and not the lock.
    UserData::Instance().SystemUnlock()->SetValue(
        static_cast<std::int64_t>(Config::SystemUnlockType::FirstAssist));
    BuildingUpgradeMenu* page = Open(std::uint32_t{4});
    ASSERT_NE(page, nullptr);
    // Leaves the function menu first, so that finding it current again can only be the work of the
    // call below.
    page->TabToDescribe();
    platform::ui::UiDriver::Step(2);
    // Goes through the hook the equipment screens use instead of a click, and must end in the same
    // state as clicking the second tab: the function menu current, with its state at 1.
    Seams::Call("TabToFunction2", Seams::Current().TabToFunction2, *page);
    platform::ui::UiDriver::Step(2);
    UI::TabFunctionMenu* tavern = page->FunctionMenu();
    ASSERT_NE(tavern, nullptr);
    EXPECT_EQ(Main->CurrentMenu(), tavern);
    EXPECT_EQ(tavern->state, 1);
}

}  // namespace
}  // namespace Orvex::Hub::Test
