// The back key, pause and resolution, the new day, and logout with its progress and its one run.
#include "AppFixture.h"

#include "framework/ClientTime.h"
#include "platform/base/DateTime.h"
#include "platform/engine/InputInjector.h"
#include "platform/engine/Screen.h"
#include "state/local/LocalData.h"

namespace Orvex::App::test {
namespace {

// Drives an AppManager through simulated engine frames, with fakes in place of the SDK, the login
// menu and the game's other services, and checks what reaches those fakes. Tests that need a
// running app wait for its start routine; the others act on the app as created, calling its
// methods directly or pausing the engine. Logout runs over several frames, so its tests step until
// the app reports that it is done. AppSeams, LocalData and the engine are reached through global
// accessors, so what one case puts there can outlast it.
class LifecycleTest : public AppFixture {
protected:
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and this helper
    // must return the app.
    AppManager* StartedApp() {
        AppManager* app = CreateApp();
        EXPECT_TRUE(StepUntil([app] { return app->StartRoutineDone(); }));
        return app;
    }
    static void PressBack() {
        platform::InputInjector::PressBack();
        Step();
        Step();  // the key is up again
    }
};

TEST_F(LifecycleTest, BackKeyBeforeTheLanguageDoesNothingThenShowsTheExitDialogWithoutABottomBar) {
    AppManager* app = CreateApp();
    Step();
    ASSERT_FALSE(app->IsLanguageLoaded());
    // The start routine is still running here, so the press must be dropped; the same press after
    // it raises Exits to 1.
    PressBack();
    EXPECT_EQ(Sdk.Exits, 0);
    ASSERT_TRUE(StepUntil([app] { return app->StartRoutineDone(); }));
    PressBack();
    EXPECT_EQ(Sdk.Exits, 1);
}

TEST_F(LifecycleTest, BackKeyWithTheBottomBar) {
    StartedApp();
    FakeBottomBar bar;
    AppSeams::Current().BottomBar = &bar;
    bar.MainPanel = true;
    PressBack();
    EXPECT_EQ(Sdk.Exits, 1);
    // Off the main panel the press becomes a click on the bar's back button, and Exits keeps its 1
    // from the press before.
    bar.MainPanel = false;
    bar.BackToTown = true;
    PressBack();
    EXPECT_EQ(bar.BackClicks, 1);
    EXPECT_EQ(Sdk.Exits, 1);
    // bar is a local, so the global pointer to it is cleared before it goes out of scope.
    AppSeams::Current().BottomBar = nullptr;
}

TEST_F(LifecycleTest, ScreenResolutionRule) {
    struct Case {
        int width, height;
        bool high;
        int expectedWidth, expectedHeight;
    };
    // The expected sizes keep the aspect ratio and cover at least 720x1080 in high quality or
    // 540x810 in low. For 1536x2048 the larger of 720/1536 and 1080/2048 is 0.527, which gives
    // 810x1080; for 1080x2340 the width decides and gives 720x1560.
    for (const Case& c : {Case{1080, 2340, true, 720, 1560}, Case{1536, 2048, true, 810, 1080},
                          Case{1080, 1920, false, 540, 960}, Case{720, 1080, true, 720, 1080},
                          Case{540, 810, false, 540, 810}}) {
        platform::Engine::Instance().Reset();
        platform::Screen::SetDisplay({c.width, c.height, 60}, 400.0f);
        AppManager* app = platform::GameObject::Create("App")->AddComponent<AppManager>();
        app->SetScreenResolution(c.high);
        ASSERT_FALSE(platform::Screen::ResolutionRequests().empty());
        EXPECT_EQ(platform::Screen::ResolutionRequests().back().Width, c.expectedWidth)
            << c.width << "x" << c.height;
        EXPECT_EQ(platform::Screen::ResolutionRequests().back().Height, c.expectedHeight)
            << c.width << "x" << c.height;
    }
}

TEST_F(LifecycleTest, TheSameResolutionCallTwiceChangesItOnce) {
    platform::Screen::SetDisplay({1080, 2340, 60}, 400.0f);
    AppManager* app = CreateApp();
    // Creating the app may already have requested a resolution, so only the growth from here
    // counts.
    const std::size_t before = platform::Screen::ResolutionRequests().size();
    app->SetScreenResolution(true);
    app->SetScreenResolution(true);
    EXPECT_EQ(platform::Screen::ResolutionRequests().size(), before + 1);
    app->SetScreenResolution(false);
    EXPECT_EQ(platform::Screen::ResolutionRequests().size(), before + 2);
    // The native width must stay that of the display after requests for smaller sizes, or a later
    // change would scale an already reduced size.
    EXPECT_EQ(AppManager::NativeWidth, 1080);
}

TEST_F(LifecycleTest, ResumeReappliesTheResolutionFromTheImageSetting) {
    platform::Screen::SetDisplay({1080, 1920, 60}, 400.0f);
    CreateApp();
    const std::size_t before = platform::Screen::ResolutionRequests().size();
    platform::Engine::Instance().ApplicationPause(true);
    EXPECT_EQ(platform::Screen::ResolutionRequests().size(), before);
    platform::Engine::Instance().ApplicationPause(false);
    ASSERT_EQ(platform::Screen::ResolutionRequests().size(), before + 1);
    // Low quality would give 540 on this display.
    EXPECT_EQ(platform::Screen::ResolutionRequests().back().Width, 720);  // high quality by default
}

TEST_F(LifecycleTest, NewDayShowsTheLoginPopUpsAgain) {
    AppManager* app = CreateApp();
    // Set first, so that the false below can only come from OnNewDay.
    Settings.SetIsNotShowActivity(true);
    app->OnNewDay();
    EXPECT_FALSE(Settings.IsNotShowActivity());
}

// The login's new-day step compares the stored login time with now (2025-06-01 08:00) by day, month
// and year, and stores now.
TEST_F(LifecycleTest, ALoginOnAnotherCalendarDayStartsTheNewDay) {
    AppManager* app = CreateApp();
    Flint::ClientTime::setTime(
        platform::DateTime(2025, 6, 1, 8, 0, 0, platform::DateTimeKind::Utc));
    const auto at = [](int year, int month, int day, int hour) {
        return static_cast<std::int32_t>(
            platform::DateTime(year, month, day, hour, 0, 0, platform::DateTimeKind::Utc)
                .ToUnixTimeStamp());
    };
    const struct {
        std::int32_t Last;
        bool NewDay;
    } cases[] = {
        {at(2025, 6, 1, 1), false},  // earlier the same day
        {at(2025, 5, 31, 23), true},
        {at(2025, 5, 1, 8), true},  // the same day of another month
        {at(2024, 6, 1, 8), true},  // and of another year
    };
    // 31 May 23:00 is only nine hours before now yet counts as a new day, so elapsed time can't
    // decide it. The login time is replaced in the same-day case too: 01:00 becomes 08:00.
    for (const auto& c : cases) {
        Orvex::Data::LocalData::Unload();
        Orvex::Data::LocalData::Instance().SetLastLoginTime(c.Last);
        Settings.SetIsNotShowActivity(true);
        app->CheckNewDay();
        EXPECT_EQ(!Settings.IsNotShowActivity(), c.NewDay) << c.Last;
        EXPECT_EQ(Orvex::Data::LocalData::Instance().LastLoginTime(), at(2025, 6, 1, 8));
    }
    Orvex::Data::LocalData::Unload();
}

TEST_F(LifecycleTest, LogoutResetsEveryManagerReportsProgressForwardAndEndsOnTheAuthFace) {
    FakeGameFlow flow;
    FakePlayer player;
    FakeGuides guides;
    AppSeams::Current().GameFlow = &flow;
    AppSeams::Current().Player = &player;
    AppSeams::Current().Guides = &guides;
    AppManager* app = StartedApp();
    // A non-zero id, so that the reset to 0 shows.
    AppManager::LoginCharacterId = 5;
    const int opensBefore = LoginMenuOpens;
    app->Logout();
    ASSERT_TRUE(StepUntil([app] { return !app->IsLoggingOut(); }));
    EXPECT_EQ(AppManager::LoginCharacterId, 0u);
    EXPECT_EQ(player.Clears, 1);
    EXPECT_EQ(guides.Inits, 1);
    EXPECT_EQ(LoginMenuOpens, opensBefore + 1);
    LoginMenu.Auth();
    EXPECT_EQ(Sdk.Logins.back(), true);  // an account switch
    EXPECT_EQ(app->LoadingMenu(), nullptr);

    const auto& p = RecordingLoading::Progress;
    ASSERT_GE(p.size(), 6u);
    EXPECT_EQ(p.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
    const std::size_t managers = app->Managers().size();
    // Together with the minimum of 6 above, this proves at least one manager, so managers - 1
    // can't wrap below zero and the last five entries exist.
    ASSERT_EQ(p.size(), managers + 5);  // one per manager, then 0.5, 0.6, 0.9, 1 and the closing 1
    EXPECT_LT(p[managers - 1], 0.4f);
    EXPECT_EQ(std::vector<float>(p.end() - 5, p.end()),
              (std::vector<float>{0.5f, 0.6f, 0.9f, 1.0f, 1.0f}));
}

TEST_F(LifecycleTest, ASecondLogoutWhileOneRunsIsIgnored) {
    AppManager* app = StartedApp();
    const int opensBefore = LoginMenuOpens;
    app->Logout();
    // A few frames in, the first logout is still running, so the second call meets it midway.
    Steps(3);
    app->Logout();
    ASSERT_TRUE(StepUntil([app] { return !app->IsLoggingOut(); }));
    // Extra frames give a wrongly queued second logout time to show itself, as another menu
    // opening or as progress falling back to 0, which would break the sorted order.
    Steps(60);
    EXPECT_EQ(LoginMenuOpens, opensBefore + 1);
    EXPECT_TRUE(
        std::is_sorted(RecordingLoading::Progress.begin(), RecordingLoading::Progress.end()));
    EXPECT_EQ(Count("Logout already running"), 1);
    // Once it ended, a new logout runs.
    app->Logout();
    ASSERT_TRUE(StepUntil([app] { return !app->IsLoggingOut(); }));
    EXPECT_EQ(LoginMenuOpens, opensBefore + 2);
}

}  // namespace
}  // namespace Orvex::App::test
