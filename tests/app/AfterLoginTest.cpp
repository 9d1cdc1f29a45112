// The work after login: the first battle behind the loading screen, the login pop-ups in their order
// with the offline reward after them, the guild report and the first-charge test.
#include "AppFixture.h"

#include "framework/ClientTime.h"
#include "platform/engine/RoutineRunner.h"

namespace Orvex::App::test {
namespace {

// Runs the app as already logged in, with fakes behind the seams. The pop-up builders record their
// names in Shown, so a test compares that list to check which menus came up and in which order.
class AfterLoginTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        AppSeams& seams = AppSeams::Current();
        seams.GameFlow = &Flow;
        seams.Guides = &Guides;
        seams.Player = &Player;
        seams.Popups = &Popups;
        seams.OfflineReward = &Offline;
        App = CreateApp();
        // A nonzero id stands for a character in the game; the logout test sets it back to 0 to
        // stop the chain.
        AppManager::LoginCharacterId = 9;
        Flint::ClientTime::setTime(
            platform::DateTime(2025, 6, 1, 8, 0, 0, platform::DateTimeKind::Local));
        for (const char* name : {"FirstCharge", "ActivityBeginning7Days", "ActivityTreasureMenu",
                                 "ExchangeHero", "OfflineReward"}) {
            // The captured name points at a string literal, so it stays valid after the loop ends.
            Menus->SetBuilder(name, [this, name](platform::GameObject& menu, const auto&) {
                // Read when the menu is built, not here, so a test can choose the failing menu
                // after SetUp.
                if (Failing == name)
                    throw std::runtime_error("broken pop-up");
                Shown.push_back(name);
                platform::GameObject::Destroy(&menu);  // the player closes it at once
            });
        }
    }

    void RunPopups() {
        platform::Task<void> popups = App->LoginPopups();
        // A failed ASSERT leaves only this helper; the test body goes on to its own checks.
        ASSERT_TRUE(StepUntil([&] { return popups.IsCompleted(); }));
    }

    void RunLoadResources() {
        platform::Coroutine run = App->StartCoroutine(App->LoadResources());
        ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }));
    }

    FakeGameFlow Flow;
    FakeGuides Guides;
    FakePlayer Player;
    FakePopups Popups;
    FakeOfflineReward Offline;
    AppManager* App = nullptr;
    std::vector<std::string> Shown;
    std::string Failing;
};

TEST_F(AfterLoginTest, TeachAtRankOneLevelOneStartsTheTutorialAtLevelTwoTheFirstFloor) {
    AppManager::LoginMsgExtraParams["Teach"] = "YES";
    RunLoadResources();
    EXPECT_EQ(Flow.Calls.back(), "tutorial");
    // The list started empty, so the mark for guide 1000 was made by the tutorial start itself.
    EXPECT_TRUE(Guides.IsGuideFinished(1000));

    // Without this the mark of the first run would still be there for the second.
    Guides.Finished.clear();
    Player.LevelInRank = 2;
    RunLoadResources();
    EXPECT_EQ(Flow.Calls.back(), "firstFloor");

    Guides.Finished = {1999, 2000};
    RunLoadResources();
    // The fake adds "(back)" when the flow is started with its back flag set.
    EXPECT_EQ(Flow.Calls.back(), "main(back)");
}

TEST_F(AfterLoginTest, BattleProgressMapsOntoTheLoadingScreensLastThirtyPercent) {
    App->PopLoading(false);
    ASSERT_NE(App->LoadingMenu(), nullptr);
    RunLoadResources();
    ASSERT_TRUE(Flow.LastProgress);
    // Battle progress p shows as 0.7 + 0.3 * p: 0.5 gives 0.85 and 1 gives 1.
    Flow.LastProgress(0.5f);
    Flow.LastProgress(1.0f);
    const auto& p = RecordingLoading::Progress;
    // Compares the last two entries, since the screen may have been given other values before the
    // battle reported.
    EXPECT_EQ(std::vector<float>(p.end() - 2, p.end()), (std::vector<float>{0.85f, 1.0f}));
    // 20 frames are about 0.67 s, short of the 0.8 s; the next 10 bring it to 1 s.
    Steps(20);  // 0.8 s after progress 1 the screen closes itself
    EXPECT_NE(App->LoadingMenu(), nullptr);
    Steps(10);
    EXPECT_EQ(App->LoadingMenu(), nullptr);
    EXPECT_EQ(Guides.Checks, 1);  // the guides resume once it is gone
}

TEST_F(AfterLoginTest, PopUpsInTheirOrderThenTheOfflineReward) {
    // 6.9 days is just inside the seven-day window; the next test takes exactly 7, which is
    // outside.
    Flint::ClientTime::ServerOpenTime =
        Flint::ClientTime::Now() - platform::TimeSpan::FromDays(6.9);
    RunPopups();
    // The treasure and hero exchange menus have builders too, but FakePopups says neither runs
    // now.
    EXPECT_EQ(Shown,
              (std::vector<std::string>{"FirstCharge", "ActivityBeginning7Days", "OfflineReward"}));
    EXPECT_EQ(Flow.Calls.back(), "endPop");
}

TEST_F(AfterLoginTest, ServerOpenedSevenDaysAgoShowsNoSevenDayEvent) {
    Flint::ClientTime::ServerOpenTime = Flint::ClientTime::Now() - platform::TimeSpan::FromDays(7);
    // With the reward already taken the first-charge menu drops out as well, which leaves the
    // offline reward.
    Player.FirstCharge = true;
    RunPopups();
    EXPECT_EQ(Shown, (std::vector<std::string>{"OfflineReward"}));
}

TEST_F(AfterLoginTest, PopUpsSwitchedOffLeaveOnlyTheOfflineReward) {
    Settings.SetIsNotShowActivity(true);
    RunPopups();
    EXPECT_EQ(Shown, (std::vector<std::string>{"OfflineReward"}));
}

// A new player's first battle plays in front of the town: its pop-ups could never be closed there,
// and the guides the battle needs wait for the chain.
TEST_F(AfterLoginTest, ATownBehindTheBattleShowsNoPopUpsAndTheGuidesGoOn) {
    Flint::ClientTime::ServerOpenTime = Flint::ClientTime::Now() - platform::TimeSpan::FromDays(1);
    platform::GameObject* town = Menus->GroupRoot(MenuGroup::MainMenu);
    ASSERT_NE(town, nullptr);
    // An inactive main menu group is how the chain sees that the town is not in front.
    town->SetActive(false);
    RunPopups();
    EXPECT_EQ(Shown, (std::vector<std::string>{"OfflineReward"}));
    EXPECT_EQ(Guides.MainMenuTriggers, 1);

    town->SetActive(true);
    Shown.clear();
    // The skipped run leaves nothing behind: once the town is active, the same chain shows its
    // pop-ups.
    RunPopups();
    EXPECT_EQ(Shown,
              (std::vector<std::string>{"FirstCharge", "ActivityBeginning7Days", "OfflineReward"}));
}

TEST_F(AfterLoginTest, AFailingPopUpStopsTheRestButNotTheOfflineReward) {
    Flint::ClientTime::ServerOpenTime = Flint::ClientTime::Now() - platform::TimeSpan::FromDays(1);
    // The first builder throws, so the seven-day menu, due on day 1, must be missing from the
    // list.
    Failing = "FirstCharge";
    RunPopups();
    EXPECT_EQ(Shown, (std::vector<std::string>{"OfflineReward"}));
    EXPECT_EQ(Count("login pop-ups: broken pop-up"), 1);
    EXPECT_EQ(Guides.MainMenuTriggers, 1);
}

TEST_F(AfterLoginTest, LogoutDuringThePopUpsSkipsTheRest) {
    Flint::ClientTime::ServerOpenTime = Flint::ClientTime::Now() - platform::TimeSpan::FromDays(1);
    // Replaces the builder from SetUp with one that logs the character out while its pop-up is
    // open.
    Menus->SetBuilder("FirstCharge", [this](platform::GameObject& menu, const auto&) {
        Shown.push_back("FirstCharge");
        AppManager::LoginCharacterId = 0;
        platform::GameObject::Destroy(&menu);
    });
    RunPopups();
    EXPECT_EQ(Shown, (std::vector<std::string>{"FirstCharge"}));
    // After a logout the main menu guides are not triggered either, unlike after a failing pop-up.
    EXPECT_EQ(Guides.MainMenuTriggers, 0);
}

TEST_F(AfterLoginTest, GuildChangesAreReportedOnce) {
    struct Log : IGameLog {
        std::vector<std::string> Lines;
        void OpenAnalytics(bool) override {}
        void LogFirstStartGame() override {}
        void BeginDailyTaskMission() override {}
        void SetAccountLevel(std::int32_t) override {}
        void LogJoinGuild(const std::string& g, const std::string& n,
                          const std::string& p) override {
            Lines.push_back("join " + g + " " + n + " " + p);
        }
        void LogLeaveGuild(const std::string& g, const std::string& n,
                           const std::string& p) override {
            Lines.push_back("leave " + g + " [" + n + "] " + p);
        }
    } log;
    AppSeams::Current().GameLog = &log;
    Player.Guild = 0;
    Player.LastGuild = 0;
    // No guild before and none now: this check must add no line.
    App->CheckLogGuild();
    Player.Guild = 12;
    App->CheckLogGuild();
    Player.Guild = 0;
    App->CheckLogGuild();
    // Leaving names the guild of the check before, as the current id is already 0, and carries an
    // empty name; 77 is the fake player's id.
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"join 12 G 77", "leave 12 [] 77"}));
    // The log is a local of this test, so the seam must let go of it before TearDown runs.
    AppSeams::Current().GameLog = nullptr;
}

TEST_F(AfterLoginTest, FirstChargeNeedsAPaymentAndNoRewardTaken) {
    EXPECT_FALSE(App->CanGetFirstCharge());
    Player.Recharge = 6;
    EXPECT_TRUE(App->CanGetFirstCharge());
    Player.FirstCharge = true;
    EXPECT_FALSE(App->CanGetFirstCharge());
}

}  // namespace
}  // namespace Orvex::App::test
