// The tower menus against the running local server: the tower menu's opening (login, countdown,
// enter button), a refused first login, the finished week's panel, the tabs; the offline reward
// menu's lines and timed close; the upper bar's labels.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Messages/TowerHookMessage.pb.h"
#include "Messages/TowerLoginMsg.pb.h"
#include "app/LoadingMenuLogic.h"
#include "data/activities/ActivityTimeTable.h"
#include "data/core/ItemTable.h"
#include "data/gear/SupportTable.h"
#include "data/idle/TowerExpTable.h"
#include "data/idle/TowerHeroUpgradeTable.h"
#include "data/idle/TowerRewardTable.h"
#include "data/idle/TowerStageTable.h"
#include "data/idle/TowerWeeklyTaskTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevReply.h"
#include "devserver/http/EndpointRegistry.h"
#include "features/idle/tower/TestTowerMenuLogic.h"
#include "features/idle/tower/TowerLayouts.h"
#include "features/idle/tower/TowerOfflineRewardMenu.h"
#include "features/idle/tower/TowerUpperBarLogic.h"
#include "framework/ClientTime.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiToggle.h"
#include "state/model/UserDataIncludes.h"
#include "state/tower/TowerUserData.h"
#include "support/LocalServerSession.h"
#include "ui/popups/PopupFixture.h"

namespace Orvex::Tower {
namespace {

using platform::DateTime;
using platform::TimeSpan;

// Fixture for menus that talk to a real server instance. SetUp signs in and gives the REST client
// that session's token, so the menus' own requests reach the started server. Tests that need a
// settled state poll with StepUntil, because replies arrive some unknown number of frames after
// the request.
class TowerMenusTest : public UI::test::PopupFixture {
protected:
    // The order matters: the server has to run before the session signs in, and the client needs
    // the API address and token before a menu opens and sends its login. A failed ASSERT here
    // makes gtest skip the test body, but TearDown still runs.
    void SetUp() override {
        PopupFixture::SetUp();
        server.Start();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("63", R"({"Name":"Tower","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        Tables.LoadSample<Config::SupportTable>();
        Tables.LoadSample<Config::TowerWeeklyTaskTable>();
        Tables.LoadSample<Config::TowerRewardTable>();
        Tables.LoadSample<Config::TowerStageTable>();
        Tables.LoadSample<Config::TowerExpTable>();
        Tables.LoadSample<Config::TowerHeroUpgradeTable>();
        Tables.Load<Config::ItemTable>(R"({"Contents": {
          "100011": {"Name": "试炼币", "Ani": "icon_tower_coin", "Type": 6, "Rank": 2},
          "108001": {"Name": "试炼券", "Ani": "icon_ticket", "Type": 6, "Rank": 3}}})");
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        Flint::ClientTime::setTime(DateTime::UtcNow());
        // The tower data is a static instance shared by the tests. Starting from null lets the
        // refused and malformed login tests prove that nothing was built.
        Data::TowerUserData::SetInstance(nullptr);
        TowerLayouts::RegisterMenus();
    }
    // Clears what outlives the fixture, the tower instance and the static TCP token, so the next
    // test doesn't start with this test's login.
    void TearDown() override {
        Data::TowerUserData::SetInstance(nullptr);
        PopupFixture::TearDown();
        server.Stop();
        Net::OXTCPManager::Token.clear();
    }

    // Steps frames until the condition holds and returns its final value. The condition is
    // evaluated again after the loop, so it must give the same answer when asked twice in a row.
    template <class Cond>
    static bool StepUntil(Cond cond) {
        // The frame limit turns a condition that never comes true into a failed expectation
        // instead of a hang.
        for (int frame = 0; frame < 200000 && !cond(); ++frame)
            Step();
        return cond();
    }
    // popMenu gives no menu back here, so the menu is polled for by type. Waiting for it to be
    // active as well matters: callers read the tower data straight afterwards and rely on the
    // login having filled it.
    TestTowerMenuLogic* OpenTowerMenu() {
        Main->popMenu(TestTowerMenuLogic::MenuName);
        TestTowerMenuLogic* menu = nullptr;
        StepUntil([&] {
            menu = Main->getMenu<TestTowerMenuLogic>();
            return menu != nullptr && menu->GetGameObject()->ActiveSelf();
        });
        return menu;
    }
    // Looks at the object's own active flag, not its parents', so a child of a hidden panel can
    // still count as shown. A null object counts as not shown.
    static bool Shown(platform::GameObject* go) { return go != nullptr && go->ActiveSelf(); }
    // Writes a picture for people to look at; no test compares it with anything.
    static void Snapshot(const char* name) {
        std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
        platform::ui::UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/" + name,
                                           platform::ui::UiSnapshot::Render());
    }

    devserver::DevServer server;
    // Borrowed from the game object created in SetUp; the fixture never deletes it.
    Net::OXRestClient* rest = nullptr;
};

TEST_F(TowerMenusTest, OpeningLogsTheTowerCharacterInAndCountsDownToTheReset) {
    TestTowerMenuLogic* menu = OpenTowerMenu();
    ASSERT_NE(menu, nullptr);
    const auto& tower = Data::TowerUserData::Instance();
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->Floor()->Value(), 1u);
    EXPECT_EQ(menu->_btnContinueTestLabel->Text(), "开始试炼");  // best floor 1
    EXPECT_FALSE(Shown(menu->_lastWeekMenu));

    // Monday 04:00 on the server clock: an hour to go, counted down each second.
    Flint::ClientTime::setTime(DateTime(2026, 12, 28, 4, 0, 0, platform::DateTimeKind::Utc));
    StepSeconds(1.5f);
    // A starts-with check: rfind with position 0 can match only at the beginning. Leaving off the
    // last digit accepts 0:59:50 to 0:59:59, so the exact number of ticks in the 1.5 seconds
    // doesn't matter.
    EXPECT_EQ(menu->_remainingTime->Text().rfind("0天0:59:5", 0), 0u)
        << menu->_remainingTime->Text();
    Snapshot("tower-menu.png");

    // The back button closes the menu.
    Click(menu->_btnBack->GetGameObject());
    EXPECT_TRUE(StepUntil([&] { return Main->getMenu<TestTowerMenuLogic>() == nullptr; }));
}

// Enter after 30 minutes away: the settlement's three floors and experience in the offline menu,
// the tower upper bar open, the stored floor moved (no battle flow in this test).
TEST_F(TowerMenusTest, EnterSettlesTheTimeAwayAndOpensTheOfflineMenuAndTheUpperBar) {
    TestTowerMenuLogic* menu = OpenTowerMenu();
    ASSERT_NE(menu, nullptr);
    Data::CharacterDataProto record;
    ASSERT_TRUE(record.ParseFromString(server.State().FindCharacter(1)->Data));
    // Only the last report time is moved back; the rest of the stored record is written back as it
    // was read. This has to happen after the menu's login and before the click, so that the
    // settlement started by the click sees 30 minutes.
    record.mutable_towerdata()->mutable_lastreport()->set_seconds(
        (DateTime::UtcNow() - TimeSpan::FromMinutes(30)).ToUnixTimeSeconds());
    server.State().SetCharacterData(1, record.SerializeAsString());

    Click(menu->_btnContinueTest->GetGameObject());
    TowerOfflineRewardMenu* offline = nullptr;
    // The lambda assigns the pointer as it polls, so it is set once the wait succeeds. ASSERT is
    // needed because the next lines dereference it.
    ASSERT_TRUE(StepUntil(
        [&] { return (offline = Global->getMenu<TowerOfflineRewardMenu>()) != nullptr; }));
    EXPECT_NE(offline->_floorLine->Text().find("3[-]层"), std::string::npos)
        << offline->_floorLine->Text();
    EXPECT_TRUE(Shown(offline->_exp.Go));
    EXPECT_EQ(offline->_box.Value->Text(), "x3");
    // Starting floor 1 plus the three settled floors gives 4.
    EXPECT_EQ(Data::TowerUserData::Instance()->Floor()->Value(), 4u);
    EXPECT_TRUE(StepUntil([&] { return Global->getMenu<TowerUpperBarLogic>() != nullptr; }));
}

TEST_F(TowerMenusTest, ARefusedFirstLoginShowsTheMessageAndClosesTheMenu) {
    // Registered before the menu is popped, because opening the menu is what sends the login.
    server.Endpoints().Add<Message::TowerLoginMsg>(devserver::DevService::Game, "/Tower/Login",
                                                   [](const devserver::DevRequest&) {
                                                       Message::TowerLoginMsg refused;
                                                       refused.set_message("试炼塔维护中");
                                                       return refused;
                                                   });
    Main->popMenu(TestTowerMenuLogic::MenuName);
    EXPECT_TRUE(StepUntil([&] { return BarText() == "试炼塔维护中"; })) << BarText();
    EXPECT_TRUE(StepUntil([&] { return Main->getMenu<TestTowerMenuLogic>() == nullptr; }));
    EXPECT_EQ(Data::TowerUserData::Instance(), nullptr);
}

TEST_F(TowerMenusTest, ALoginReplyThatIsNotJsonBuildsNothing) {
    // Atomic so that the handler may count on a different thread from the one polling.
    std::atomic<int> asked = 0;
    server.Endpoints().AddRaw(devserver::DevService::Game, "/Tower/Login",
                              [&asked](const devserver::DevRequest&) {
                                  ++asked;
                                  return devserver::DevReply::Text("not a reply");
                              });
    Main->popMenu(TestTowerMenuLogic::MenuName);
    // Both halves are needed. With no request sent yet the count of open calls is already zero, so
    // the wait must first see the server being asked.
    ASSERT_TRUE(StepUntil([&] { return asked > 0 && rest->NotReturnRpcCount() == 0; }));
    // Nothing signals that a thing was not built, so a few extra frames give a late build the
    // chance to show up.
    Step(10);
    EXPECT_EQ(Data::TowerUserData::Instance(), nullptr);
    Data::CharacterDataProto record;
    ASSERT_TRUE(record.ParseFromString(server.State().FindCharacter(1)->Data));
    EXPECT_FALSE(record.has_towerdata());
}

TEST_F(TowerMenusTest, TheFinishedWeekPanelOffersTheDrawOnlyForTheWeekJustEnded) {
    TestTowerMenuLogic* menu = OpenTowerMenu();
    ASSERT_NE(menu, nullptr);
    struct Case {
        const char* name;
        int week, current, progress;
        bool updated, drawn;
        const char* shown;  // "reward", "better" or "none"
    };
    // Week 1 is a ticket week of the sample table, week 2 is not, week 3 has no row.
    for (const Case& c : {
             // The draw needs a ticket week, progress above zero, no earlier draw and a current
             // week exactly one later: 1 then 2 gives the reward, 1 then 3 only the encouragement.
             // With zero progress, the updated flag decides between the encouragement and no
             // panel.
             Case{"drawable", 1, 2, 2, true, false, "reward"},
             Case{"two weeks apart", 1, 3, 2, true, false, "better"},
             Case{"no progress in a new week", 1, 2, 0, true, false, "better"},
             Case{"no progress, no new week", 1, 2, 0, false, false, "none"},
             Case{"drawn already", 1, 2, 2, true, true, "none"},
             Case{"not a ticket week", 2, 3, 2, true, false, "none"},
             Case{"week without a row", 3, 4, 2, true, false, "none"},
         }) {
        // The previous case may have left the panel open, which would make a "none" case read as
        // shown.
        menu->_lastWeekMenu->SetActive(false);
        Message::TowerLoginMsg reply;
        auto& week = *reply.mutable_weekmsg();
        week.set_week(c.week);
        week.set_currentweek(c.current);
        week.set_progress(c.progress);
        week.set_weekupdated(c.updated);
        week.set_isdrawn(c.drawn);
        // Seven differs from every week and progress number in the cases, so the label can only
        // match if it shows the last floor.
        week.set_lastfloor(7);
        // The reply goes straight into the handler, so no case depends on the server's real week.
        menu->OnLogin(reply);
        // The outer panel is checked first, because the reward part can keep its own active flag
        // while the panel around it is hidden.
        const std::string shown = !Shown(menu->_lastWeekMenu)    ? "none"
                                  : Shown(menu->_lastWeekReward) ? "reward"
                                                                 : "better";
        EXPECT_EQ(shown, c.shown) << c.name;
        if (shown == "reward") {
            EXPECT_EQ(menu->_btnLastWeekSureLabel->Text(), "马上抽奖") << c.name;
        }
        if (shown == "better") {
            EXPECT_EQ(menu->_btnLastWeekSureLabel->Text(), "确定") << c.name;
            EXPECT_TRUE(Shown(menu->_doBetterNext)) << c.name;
        }
        if (shown != "none") {
            EXPECT_EQ(menu->_lastWeekFloor->Text(), "7") << c.name;
        }
    }
}

TEST_F(TowerMenusTest, TabsShowTheirLayerAndANameOutsideTheLayersKeepsTheTab) {
    TestTowerMenuLogic* menu = OpenTowerMenu();
    ASSERT_NE(menu, nullptr);
    auto& tabs = menu->_tabs;
    ASSERT_EQ(tabs._btnTabs.size(), 4u);
    tabs._btnTabs[1]->Set(true);
    EXPECT_TRUE(Shown(tabs._layers[1]));
    EXPECT_FALSE(Shown(tabs._layers[0]));
    EXPECT_FALSE(Shown(menu->_btnEternalBlessing->GetGameObject()));
    EXPECT_TRUE(Shown(tabs._btnTabs[1]->GetGameObject()->Find("txt")));

    // The tab's object name selects the layer. "5" lies outside the layers, so turning this toggle
    // on must leave tab 1 on, its layer visible and the remembered toggle unchanged.
    tabs._btnTabs[2]->GetGameObject()->SetName("5");
    tabs._btnTabs[2]->Set(true);
    EXPECT_TRUE(tabs._btnTabs[1]->Value());
    EXPECT_TRUE(Shown(tabs._layers[1]));
    EXPECT_EQ(tabs._currentTog, tabs._btnTabs[1]);

    tabs._btnTabs[0]->Set(true);
    EXPECT_TRUE(Shown(menu->_btnEternalBlessing->GetGameObject()));
    EXPECT_FALSE(Shown(tabs._layers[1]));
}

// Builds a settlement reply by hand and passes it to the menu without the server. The two report
// times lie spanSeconds apart, so 1800 reads as 30 minutes away whatever the client clock says.
// Returns null if the menu could not be opened, for the caller to assert on.
TowerOfflineRewardMenu* OpenOfflineMenu(UI::UIManager* global, int spanSeconds, double exp,
                                        int boxes, std::uint32_t floors) {
    auto* menu = global->popMenuImmediate<TowerOfflineRewardMenu>(TowerOfflineRewardMenu::MenuName);
    if (menu == nullptr)
        return nullptr;
    Message::TowerResponseMsg msg;
    msg.set_success(true);
    msg.mutable_previousreport()->set_seconds(1'800'000'000);
    msg.mutable_lastreport()->set_seconds(1'800'000'000 + spanSeconds);
    msg.set_rewardexp(exp);
    // The boxes share one id but are separate entries, so three of them show as x3.
    for (int i = 0; i < boxes; ++i)
        msg.add_towerboxes()->set_id(1);
    msg.set_difffloor(floors);
    menu->Initialize(msg);
    return menu;
}

TEST_F(TowerMenusTest, TheOfflineRewardShowsOnlyTheLinesThatCarrySomething) {
    TowerOfflineRewardMenu* menu = OpenOfflineMenu(Global, 30 * 60, 360, 3, 3);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->_offlineTime->Text(), "你离开的这段时间（30分）");
    // The count follows from the time away at one monster per three seconds: 1800 / 3 = 600 here,
    // and 450 / 3 = 150 below.
    EXPECT_NE(menu->_monsterCount->Text().find("600"), std::string::npos);
    EXPECT_EQ(menu->_exp.Value->Text(), "360");
    EXPECT_EQ(menu->_box.Value->Text(), "x3");
    EXPECT_NE(menu->_floorLine->Text().find("3[-]层"), std::string::npos);
    Snapshot("tower-offline-reward.png");
    menu->unpopMe();
    // Lets the first menu finish closing before another of the same type is opened.
    Step(30);

    menu = OpenOfflineMenu(Global, 450, 0, 0, 0);  // 7.5 minutes, nothing else gained
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->_monsterCount->Text().find("150"), std::string::npos);
    EXPECT_FALSE(Shown(menu->_exp.Go));
    EXPECT_FALSE(Shown(menu->_box.Go));
    EXPECT_FALSE(Shown(menu->_floorLine->GetGameObject()));
    EXPECT_TRUE(Shown(menu->_offlineTime->GetGameObject()));
}

TEST_F(TowerMenusTest, TheOfflineRewardClosesThreeSecondsAfterTheLoadingMenu) {
    // Created before the offline menu so that the menu finds a loading screen up from its first
    // frame.
    auto* loading =
        platform::GameObject::Create("LoadingMenu2")->AddComponent<App::LoadingMenuLogic>();
    ASSERT_NE(OpenOfflineMenu(Global, 600, 10, 0, 1), nullptr);
    // Longer than the three-second delay, so a countdown that ignored the loading menu would
    // already have closed the reward.
    StepSeconds(5);
    EXPECT_NE(Global->getMenu<TowerOfflineRewardMenu>(), nullptr);  // the loading menu is up
    platform::GameObject::Destroy(loading->GetGameObject());
    // The menu is still open at 2.5 seconds and gone by 4, which brackets the three-second delay
    // without depending on an exact frame.
    StepSeconds(2.5f);
    EXPECT_NE(Global->getMenu<TowerOfflineRewardMenu>(), nullptr);
    StepSeconds(1.5f);
    EXPECT_EQ(Global->getMenu<TowerOfflineRewardMenu>(), nullptr);
}

TEST_F(TowerMenusTest, TheUpperBarShowsTheTowerCharacterAndTheNextTarget) {
    Data::TowerCharacterDataProto record;
    record.set_id(1);
    record.set_currentlevel(1);
    record.set_floor(1);
    record.set_bestfloor(1);
    auto tower = std::make_shared<Data::TowerUserData>();
    // The bar reads the shared tower instance, so the instance and its week are set before the bar
    // opens.
    Data::TowerUserData::SetInstance(tower);
    tower->InitWithProto(record);
    tower->SetCurrentWeek(1);
    auto* bar = Global->popMenuImmediate<TowerUpperBarLogic>(TowerUpperBarLogic::MenuName);
    ASSERT_NE(bar, nullptr);
    Step(2);
    EXPECT_EQ(bar->UserLv->Text(), " Lv.1");
    EXPECT_EQ(bar->_expPerMinute->Text(), "12/m");  // floor 1 of the sample stages
    ASSERT_TRUE(Shown(bar->_target->GetGameObject()));
    // Matching the colour code together with the number keeps a 3 elsewhere in the text from
    // passing. With best floor 1, the next target of week 1 is floor 3.
    EXPECT_NE(bar->_target->Text().find("ffed20]3[-]"), std::string::npos) << bar->_target->Text();
    Snapshot("tower-upper-bar.png");

    // Wave 0 means there is no wave to show, so the label is hidden instead of reading zero.
    bar->ShowWave(0);
    EXPECT_FALSE(Shown(bar->_monsterWave->GetGameObject()));
    bar->ShowWave(2);
    EXPECT_EQ(bar->_monsterWave->Text(), "第2波");

    // No frame is stepped before the check, so the bar has to react to the value change itself.
    tower->BestFloor()->SetValue(10);  // the week's last target reached
    EXPECT_FALSE(Shown(bar->_target->GetGameObject()));
}

TEST_F(TowerMenusTest, TheTargetRewardDoublesDuringTheTowerActivityWindow) {
    // The window runs from 2000 to 2100, so the activity is open on the clock SetUp sets from
    // today's date. It is loaded before the bar opens and works out its target text.
    Tables.Load<Config::ActivityTimeTable>(
        R"({"Contents": {"3": {"StartTime": "2000-01-01 00:00:00", "EndTime": "2100-01-01 00:00:00"}}})");
    auto tower = std::make_shared<Data::TowerUserData>();
    Data::TowerUserData::SetInstance(tower);
    Data::TowerCharacterDataProto record;
    record.set_currentlevel(1);
    record.set_floor(1);
    // Floor 3 is already reached, which moves the next target on to floor 6.
    record.set_bestfloor(3);
    tower->InitWithProto(record);
    tower->SetCurrentWeek(1);
    auto* bar = Global->popMenuImmediate<TowerUpperBarLogic>(TowerUpperBarLogic::MenuName);
    ASSERT_NE(bar, nullptr);
    Step(2);
    // The next target is floor 6 with 40 tower coins, shown as 80.
    EXPECT_NE(bar->_target->Text().find("x80"), std::string::npos) << bar->_target->Text();
}

}  // namespace
}  // namespace Orvex::Tower
