// The festival menu against the local server: the closing notice once the window ends, the raid
// panel of the raid open now (the first of a kind only), the hint of no information window, the
// first-visit story, and the exchange shop: its order, preview turns, limits, countdowns and a
// purchase of the current turn as the server stores it.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "SteppedClockServer.h"
#include "data/activities/ActivityConfigTable.h"
#include "data/activities/ActivityShopTable.h"
#include "features/activities/ActivityRaidMenuBase.h"
#include "features/activities/ActivityShopBase.h"
#include "features/modes/activityraid/ActivityRaidFeature.h"
#include "features/modes/activityraid/ActivityRaidWidgets.h"
#include "framework/ClientTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/local/LocalData.h"
#include "state/model/UserData.h"
#include "state/records/ActivityShopData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/BuyCountInputer.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/UITab.h"
#include "features/progression/guide/StoryManager.h"

namespace Orvex::Activities::test {
namespace {

using platform::DateTime;
using platform::GameObject;

// Runs the festival menu and its exchange shop on a stepped clock, with tables written around the
// current time so that windows open or close within a few stepped seconds. Stamp turns a time into
// the text those tables hold, to the whole second. A test loads its festival, signs in, opens the
// menu, moves time on with Seconds and then reads widgets, client data or the server's stored
// character. The table has to be loaded before the menu opens. The shop fixture reuses the
// festival builder and adds the tap that leads to the goods.
std::string Stamp(DateTime t) {
    return t.ToString("yyyy-MM-dd HH:mm:ss");
}

// A raid panel that counts what the menu asks of it.
class CountingRaid final : public IActivityRaid {
public:
    // The type and index given here are what the menu compares with the open raid, so a test can
    // set up matching, duplicate and foreign panels.
    CountingRaid(Config::RaidType type, std::int32_t index) : _type(type), _index(index) {}
    Config::RaidType RaidType() const override { return _type; }
    std::int32_t Index() const override { return _index; }
    // Only the running flag is reset. The count of starts stays, so a panel that was cleared and
    // started again would show 2.
    void Clear() override { started = false; }
    // The menu may call this repeatedly, and only the change from stopped to started is counted.
    // Two calls in a row give 1 start; a call, a Clear and another call give 2.
    void Init(Config::ActivityType) override {
        if (!started)
            ++starts;
        started = true;
    }
    bool started = false;
    int starts = 0;

private:
    Config::RaidType _type;
    std::int32_t _index;
};

// The base provides the server and a clock that moves only as tests step it, so a window that ends
// in two seconds can be crossed without real waiting.
class FestivalMenuTest : public SteppedClockServer {
protected:
    void SetUp() override {
        SteppedClockServer::SetUp();
        Flint::ClientTime::ServerOpenTime = DeviceNow().AddDays(-1);
        UI::PopupMenus::RegisterAll();
    }
    // Festival 5 open from yesterday until `end`, a raid of type 1 from `raidOpens`, information
    // windows that do not hold now.
    void Festival(DateTime end, DateTime raidOpens) {
        // The present is read once, so the times placed around it in the table agree with each
        // other.
        const DateTime now = DeviceNow();
        // The text is spliced together around the time stamps. It describes festival 5 with story
        // 0, one raid that ends in five days, and one information window with index 2 that lasts
        // from day 3 to day 4 from now.
        rows.Load<Config::ActivityConfigTable>(
            R"({"Contents":{"5":{"StartTime":")" + Stamp(now.AddDays(-1)) + R"(","EndTime":")" +
            Stamp(end) + R"(","StoryId":0,"Raid":[{"Type":1,"RaidStartTime":")" + Stamp(raidOpens) +
            R"(","RaidEndTime":")" + Stamp(now.AddDays(5)) +
            R"("}],"Info":[{"Index":2,"StartTime":")" + Stamp(now.AddDays(3)) + R"(","EndTime":")" +
            Stamp(now.AddDays(4)) + R"("}]}}})");
    }
    ActivityRaidMenuBase* OpenFestival() { return Open<ActivityRaidMenuBase>("BigActivityMenu5"); }
    // Gives null both when there is no main menu and when no notice is open, so a test can ask at
    // any moment.
    static UI::WhetherMenu* Notice() {
        auto* main = UI::MainMenuUIGroupManager::Instance();
        return main ? main->getMenu<UI::WhetherMenu>() : nullptr;
    }
};

TEST_F(FestivalMenuTest, TheWindowsEndShowsTheNoticeOnceAndClosesTheMenuAfterIt) {
    Festival(DeviceNow().AddSeconds(2), DeviceNow().AddDays(-1));
    SignIn("festival-ends");
    ActivityRaidMenuBase* menu = OpenFestival();
    ASSERT_NE(menu, nullptr);
    // The menu is expected to close by itself, so it is watched through a weak reference. The
    // plain pointer must not be used once the notice has been dismissed.
    platform::WeakRef<ActivityRaidMenuBase> open = menu;
    EXPECT_FALSE(menu->HintPoped());
    // No information window holds: the first hint.
    EXPECT_TRUE(menu->_hints[0]->ActiveSelf());
    // The table's only information window has index 2 and opens in three days, so hint 2 must stay
    // hidden.
    EXPECT_FALSE(menu->_hints[2]->ActiveSelf());
    // The festival ends two seconds after the table was written, so three seconds carry the clock
    // past the end and through a tick of the menu.
    Seconds(3.0f);
    ASSERT_TRUE(menu->HintPoped());
    UI::WhetherMenu* notice = Notice();
    ASSERT_NE(notice, nullptr);
    Seconds(2.0f);
    EXPECT_EQ(Notice(), notice);  // later ticks open no second notice
    // The menu is still there while the notice is open. Dismissing the notice is what closes it,
    // not the end of the window.
    ASSERT_TRUE(open);
    notice->unpopMe();
    Seconds(0.5f);
    EXPECT_FALSE(open && open->GetGameObject()->ActiveInHierarchy());
}

TEST_F(FestivalMenuTest, TheOpenRaidStartsItsFirstPanelAndShowsTheTabOnTheNextTick) {
    // The raid opens shortly after the menu does, so the same menu can be seen first without an
    // open raid and then with one.
    Festival(DeviceNow().AddDays(5), DeviceNow().AddSeconds(1.5));
    SignIn("festival-raids");
    ActivityRaidMenuBase* menu = OpenFestival();
    ASSERT_NE(menu, nullptr);
    CountingRaid first(Config::RaidType::ResourceRaid, 0);
    CountingRaid twin(Config::RaidType::ResourceRaid, 0);
    CountingRaid boss(Config::RaidType::WorldBoss, 0);
    // The list holds a panel of another type, an empty place, the matching panel and a duplicate
    // of it. The menu has to pass over the first two, start the third and leave the fourth alone.
    menu->_raidBehaviours = {&boss, nullptr, &first, &twin};
    // Asking before the raid's opening time must start nothing and leave the tab hidden.
    menu->ShowRaid();
    EXPECT_FALSE(first.started);
    EXPECT_FALSE(menu->_tabRaid->GetGameObject()->ActiveSelf());
    Seconds(2.1f);
    EXPECT_TRUE(first.started);
    EXPECT_FALSE(twin.started);
    EXPECT_FALSE(boss.started);
    EXPECT_TRUE(menu->_tabRaid->GetGameObject()->ActiveSelf());
    Seconds(2.0f);
    EXPECT_EQ(first.starts, 1);  // started once, asked again every second
    // The list points to panels that live on this test's stack. It is emptied before the menu
    // closes, so the menu keeps no pointer to them when they go out of scope.
    menu->_raidBehaviours.clear();
    menu->unpopMe();
}

TEST_F(FestivalMenuTest, TheSingleBossViewHolderIsTheOpenFestivalsOnlyWhileItIsOpen) {
    Festival(DeviceNow().AddDays(5), DeviceNow().AddDays(-1));
    SignIn("festival-boss-view");
    EXPECT_EQ(ActivityRaid::OpenSingleBossViewHolder(), nullptr);
    auto& pages = ActivityRaidMenuBase::RaidPages();
    // The page builder is a shared hook and is set only while the menu opens. It is reset before
    // the assertion on the menu, because a failed assertion leaves the test at once and would
    // otherwise pass the hook on to later tests.
    pages = &ActivityRaid::ActivityRaidFeature::BuildRaidPages;
    ActivityRaidMenuBase* menu = OpenFestival();
    pages = nullptr;
    ASSERT_NE(menu, nullptr);
    GameObject* holder = ActivityRaid::OpenSingleBossViewHolder();
    ASSERT_NE(holder, nullptr);
    // The holder must be the very object inside the open menu, not merely some holder. Before
    // opening and after closing, the same call gives null.
    EXPECT_EQ(holder, menu->GetGameObject()->FindDescendant("singleBoss")->Find("viewHolder"));
    menu->unpopMe(false);
    Seconds(0.5f);
    EXPECT_EQ(ActivityRaid::OpenSingleBossViewHolder(), nullptr);
}

TEST_F(FestivalMenuTest, AStoryThatNamesNothingIsMarkedSeenOnTheFirstVisit) {
    Festival(DeviceNow().AddDays(5), DeviceNow().AddDays(-1));
    SignIn("festival-story");
    auto& local = Data::LocalData::Instance();
    // The record of seen stories is held in a shared object, under the story's id as text.
    // Removing "0", the id in the festival table, makes this a first visit whatever ran before.
    local.ActivityStory().erase("0");
    GameObject::Create("StoryManager")->AddComponent<Guide::StoryManager>();
    ActivityRaidMenuBase* menu = OpenFestival();
    ASSERT_NE(menu, nullptr);
    Seconds(0.3f);
    EXPECT_TRUE(local.ActivityStory().contains("0"));
    menu->unpopMe();
}

// The town's event button of activity N opens "BigActivityMenu" + N: every festival type has both,
// the menu carrying that type.
TEST_F(FestivalMenuTest, EveryFestivalHasItsEventButtonAndAMenuOfItsTypeUnderTheButtonsName) {
    // The trace adds the festival's number to a failure message, since the checks in the loop are
    // otherwise the same for each one.
    for (std::uint32_t n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(platform::Resources::Load<platform::Prefab>("PrefabsForUI/ActivityButton" +
                                                                std::to_string(n)));
        const auto menu = platform::Resources::Load<platform::Prefab>(
            std::string(UI::MenuResourcePrefix) + "BigActivityMenu" + std::to_string(n));
        ASSERT_TRUE(menu);
        // The menu is not opened here. Its component is read from the root of the loaded prefab,
        // so this checks the type stored in the resource itself.
        const auto* festival = menu->Root()->GetComponent<ActivityRaidMenuBase>();
        ASSERT_NE(festival, nullptr);
        EXPECT_EQ(static_cast<std::uint32_t>(festival->_activityType), n);
    }
}

// A tap on a tab shows its page alone: the story first, then the raid panels, then the shop.
TEST_F(FestivalMenuTest, ATappedTabShowsItsOwnPageAndHidesTheOthers) {
    Festival(DeviceNow().AddDays(5), DeviceNow().AddDays(-1));
    // The shop tab needs goods to offer, so this test loads the shop table that the base fixture
    // leaves out.
    rows.LoadSample<Config::ActivityShopTable>();
    SignIn("festival-tabs");
    ActivityRaidMenuBase* menu = OpenFestival();
    ASSERT_NE(menu, nullptr);
    GameObject* root = menu->GetGameObject();
    CountingRaid raid(Config::RaidType::ResourceRaid, 0);
    menu->_raidBehaviours = {&raid};
    // The panel was put in after the menu had opened, so the menu first notices it on its next
    // one-second tick. 1.2 seconds is enough for that tick to show the raid tab.
    Seconds(1.2f);
    ASSERT_TRUE(menu->_tabRaid->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(menu->_tabShop->GetGameObject()->ActiveSelf());
    // Gives one digit per page in the order story, raid, shop. 010 means that the raid page alone
    // is shown, so a page left open behind another would appear as a second 1.
    const auto pages = [root] {
        std::string shown;
        for (const char* page : {"storyPage", "raidPage", "shopPage"})
            shown += Shown(root->Find(page)) ? '1' : '0';
        return shown;
    };
    EXPECT_EQ(pages(), "100");
    Click(menu->_tabRaid->GetGameObject());
    EXPECT_EQ(pages(), "010");
    Click(menu->_tabShop->GetGameObject());
    EXPECT_EQ(pages(), "001");
    Click(menu->_tabStory->GetGameObject());
    EXPECT_EQ(pages(), "100");
    menu->_raidBehaviours.clear();
    menu->unpopMe();
}

// Starts from a festival that is open with its raid running, and with the sample goods loaded. Its
// OpenFestival hides the base version, so these tests arrive on the shop page and not on the
// story.
class FestivalShopTest : public FestivalMenuTest {
protected:
    void SetUp() override {
        FestivalMenuTest::SetUp();
        rows.LoadSample<Config::ActivityShopTable>();
        Festival(DeviceNow().AddDays(5), DeviceNow().AddDays(-1));
    }
    // The festival with its shop tab tapped, as a finger reaches the goods.
    ActivityRaidMenuBase* OpenFestival() {
        ActivityRaidMenuBase* menu = FestivalMenuTest::OpenFestival();
        // A missing menu is handed back untouched, so the caller's own assertion reports it
        // instead of a crash here.
        if (menu != nullptr && menu->_tabShop != nullptr)
            Click(menu->_tabShop->GetGameObject());
        return menu;
    }
    static ActivityShopBase* Shop(ActivityRaidMenuBase* menu) {
        return menu->GetGameObject()->Find("shopPage/shop")->GetComponent<ActivityShopBase>();
    }
    // Keeps the order in which the shop lists its items, which the tests use to check sorting.
    // Fetch it again after a purchase or a change of turn, as the order and the cells can differ.
    static std::vector<ActivityShopEntryBox*> Cells(ActivityShopBase* shop) {
        std::vector<ActivityShopEntryBox*> cells;
        for (const auto& [index, item] : shop->ShowedList())
            cells.push_back(dynamic_cast<ActivityShopEntryBox*>(item));
        return cells;
    }
    static bool Buyable(ActivityShopEntryBox* cell) {
        return cell->GetGameObject()
            ->Find("btnCost")
            ->GetComponent<platform::ui::UiButton>()
            ->IsEnabled();
    }
    static std::string Text(ActivityShopEntryBox* cell, const char* name) {
        return cell->GetGameObject()->Find(name)->GetComponent<platform::ui::UiLabel>()->Text();
    }
    static GameObject* Dialog(ActivityRaidMenuBase* menu) {
        return menu->GetGameObject()->Find("shopPage/inputer");
    }
    static UI::BuyCountInputer* Inputer(ActivityRaidMenuBase* menu) {
        return Dialog(menu)->GetComponent<UI::BuyCountInputer>();
    }
};

TEST_F(FestivalShopTest, AGoodOfTheCurrentTurnIsBoughtAndAPreviewTurnCannotBe) {
    SignIn("festival-shop", [](Data::CharacterDataProto& r) { r.set_diamond(500); });
    ActivityRaidMenuBase* menu = OpenFestival();
    ASSERT_NE(menu, nullptr);
    ActivityShopBase* shop = Shop(menu);
    Seconds(0.5f);
    ASSERT_TRUE(shop->Inited());
    EXPECT_TRUE(menu->_tabShop->GetGameObject()->ActiveSelf());
    EXPECT_EQ(shop->ShowedTurn(), 1);
    EXPECT_EQ(shop->_title->Text(), UI::TranslationManager::FormatById(30008, 1));
    // Turn 1 has a later turn but none before it, so only the right arrow is shown.
    EXPECT_TRUE(shop->_btnRight->ActiveSelf());
    EXPECT_FALSE(shop->_btnLeft->ActiveSelf());
    auto cells = Cells(shop);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ((*cells[0]->Entry())->Id(), 1u);
    EXPECT_TRUE(Buyable(cells[0]));

    const auto record = Data::UserData::Instance().GetActivityShopData(5);
    // The purchase stays pending until the count dialog is answered. The test therefore keeps the
    // returned task, confirms in the dialog and only then waits for it.
    auto bought = shop->OnBuyClicked(*cells[0]->Entry());
    // The count dialog offers the one purchase left.
    ASSERT_TRUE(Shown(Dialog(menu)));
    EXPECT_EQ(Inputer(menu)->MaxCount(), 1);
    Click(Dialog(menu)->Find("btnConfirm"));
    ASSERT_TRUE(StepUntil([&] { return bought.IsCompleted(); }));
    EXPECT_FALSE(Shown(Dialog(menu)));
    Seconds(0.2f);
    ASSERT_GT(Stored().activityshops_size(), 0);
    EXPECT_EQ(Stored().activityshops(0).goods(0).times(), 1);
    EXPECT_EQ(record->GetOrAddEntry(1)->Times()->Value(), 1);
    // One piece at 10 diamonds leaves 490 of 500. The same figure is checked again at the end, to
    // show that neither refused attempt cost anything.
    EXPECT_EQ(Stored().diamond(), 490);
    // Sold out: it sorts after the good still available, covered and greyed, and refused.
    cells = Cells(shop);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ((*cells[1]->Entry())->Id(), 1u);
    EXPECT_TRUE(cells[1]->GetGameObject()->Find("mask")->ActiveSelf());
    EXPECT_FALSE(Buyable(cells[1]));
    EXPECT_EQ(Text(cells[1], "leftCount"), UI::TranslationManager::FormatById(30000, 0));
    auto again = shop->OnBuyClicked(*cells[1]->Entry());
    // This attempt completes without a tap in the dialog, because a good with no purchases left is
    // refused before a count is asked for.
    ASSERT_TRUE(StepUntil([&] { return again.IsCompleted(); }));
    ASSERT_FALSE(shown->bars.empty());
    EXPECT_EQ(shown->bars.back(), UI::TranslationManager::GetTransResultById(10609));

    // The next turn as a preview: greyed, and a tap that gets through is refused.
    shop->ShowTurn(2);
    Seconds(0.5f);
    cells = Cells(shop);
    ASSERT_FALSE(cells.empty());
    for (auto* cell : cells)
        EXPECT_FALSE(Buyable(cell));
    // The handler is called directly, past the greyed button, to prove that the shop itself also
    // refuses a turn that is only a preview.
    auto preview = shop->OnBuyClicked(*cells[0]->Entry());
    ASSERT_TRUE(StepUntil([&] { return preview.IsCompleted(); }));
    ASSERT_FALSE(shown->bars.empty());
    EXPECT_EQ(shown->bars.back(), UI::TranslationManager::GetTransResultById(30002));
    EXPECT_EQ(Stored().diamond(), 490);
    menu->unpopMe();
}

// The count dialog: closed, nothing is bought; up to the purchases left the balance pays for, the
// chosen count bought in one request at its total price.
TEST_F(FestivalShopTest, TheCountDialogBuysTheChosenCountOrNothingWhenClosed) {
    SignIn("festival-shop-count", [](Data::CharacterDataProto& r) { r.set_diamond(500); });
    ActivityRaidMenuBase* menu = OpenFestival();
    ASSERT_NE(menu, nullptr);
    ActivityShopBase* shop = Shop(menu);
    Seconds(0.5f);
    auto cells = Cells(shop);
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_EQ((*cells[1]->Entry())->Id(), 2u);  // limit 2 at 5 diamonds

    auto closed = shop->OnBuyClicked(*cells[1]->Entry());
    ASSERT_TRUE(Shown(Dialog(menu)));
    Click(Dialog(menu)->Find("btnClose"));
    ASSERT_TRUE(StepUntil([&] { return closed.IsCompleted(); }));
    Seconds(0.2f);
    // Stored balance and purchase list are both unchanged, so closing the dialog sent no purchase
    // to the server.
    EXPECT_EQ(Stored().diamond(), 500);
    EXPECT_EQ(Stored().activityshops_size(), 0);

    auto bought = shop->OnBuyClicked(*cells[1]->Entry());
    ASSERT_TRUE(Shown(Dialog(menu)));
    UI::BuyCountInputer* inputer = Inputer(menu);
    // 500 diamonds would pay for 100 pieces at 5 each, so it is the limit of 2 that sets the
    // maximum here. The count starts at 1.
    EXPECT_EQ(inputer->MaxCount(), 2);
    EXPECT_EQ(inputer->Count(), 1);
    Click(Dialog(menu)->Find("btnAdd"));
    EXPECT_EQ(inputer->Count(), 2);
    // At the maximum the add button is disabled, so the count cannot be raised past it.
    EXPECT_FALSE(Dialog(menu)->Find("btnAdd")->GetComponent<platform::ui::UiButton>()->IsEnabled());
    Click(Dialog(menu)->Find("btnConfirm"));
    ASSERT_TRUE(StepUntil([&] { return bought.IsCompleted(); }));
    Seconds(0.2f);
    // Two pieces at 5 diamonds cost 10, which leaves 490.
    EXPECT_EQ(Stored().diamond(), 490);
    // The goods list below is a reference into this message, so the message is kept in a named
    // local for as long as the list is used.
    const Data::CharacterDataProto stored = Stored();
    ASSERT_GT(stored.activityshops_size(), 0);
    const auto& goods = stored.activityshops(0).goods();
    // The good is searched for by id, so the check does not depend on its place in the stored
    // list.
    const auto good =
        std::find_if(goods.begin(), goods.end(), [](const auto& g) { return g.id() == 2; });
    ASSERT_NE(good, goods.end());
    EXPECT_EQ(good->times(), 2);
    menu->unpopMe();
}

TEST_F(FestivalShopTest, TheExchangeCountdownShowsTheLargestWholeUnitLeft) {
    SignIn("festival-countdown");
    // Each case gives the time left, the text id of the unit and the whole number to show. 90
    // seconds reads as 1 minute. Two hours and three days carry a few extra seconds, because time
    // passes before the label is read and exactly 7200 seconds would by then be less than 2 whole
    // hours.
    struct Case {
        double seconds;
        std::int32_t text;
        int value;
    };
    // Shown 0.8 s after the window's end is set.
    for (const Case& c : {Case{90, 30006, 1}, Case{59.9, 30007, 59}, Case{2 * 3600 + 5, 30005, 2},
                          Case{3 * 86400 + 10, 30004, 3}}) {
        const DateTime now = Flint::ClientTime::Now();
        // Replaces the sample goods with a single one that ends after the case's time. This
        // happens before the menu opens, so the shop builds its cell from the new table.
        rows.Load<Config::ActivityShopTable>(
            R"({"Contents":{"5":{"Turns":[{"Turn":1,"StartTime":"0","EndTime":"3650","Goods":[
              {"Type":1,"ItemId":100001,"Num":"1","Limit":0,"StartTime":")" +
            Stamp(now.AddDays(-1)) + R"(","EndTime":")" + Stamp(now.AddSeconds(c.seconds)) +
            R"(","CoinId":100003,"Price":"1","Id":1}]}]}}})");
        ActivityRaidMenuBase* menu = OpenFestival();
        ASSERT_NE(menu, nullptr);
        Seconds(0.5f);
        const auto cells = Cells(Shop(menu));
        ASSERT_EQ(cells.size(), 1u);
        EXPECT_EQ(Text(cells[0], "leftTime"), UI::TranslationManager::FormatById(c.text, c.value))
            << c.seconds;
        // The good has limit 0, so the label shows the fixed text 30001 instead of a number of
        // purchases left.
        EXPECT_EQ(Text(cells[0], "leftCount"), UI::TranslationManager::GetTransResultById(30001));
        // The menu is closed and given a moment to go, so the next case opens a new one with its
        // own table.
        menu->unpopMe();
        Seconds(0.3f);
    }
}

}  // namespace
}  // namespace Orvex::Activities::test
