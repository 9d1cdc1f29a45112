// The loading screen, the opening cut-scene's player, the start menu, the hot-update check and the
// client version.
#include "AppFixture.h"

#include "app/MapLoadingMenu.h"
#include "app/QDHotUpdateManager.h"
#include "app/StartMenuLogic.h"
#include "app/StreamingAssetCGPlayer.h"
#include "app/VersionHelper.h"
#include "app/bridges/AppStateTargets.h"
#include "net/OXTCPManager.h"
#include "platform/base/FormatException.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/VideoPlayer.h"
#include "platform/sdk/LocalActivityBridge.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/updates/PlayerPushes.h"

namespace Orvex::App::test {
namespace {

// Adds nothing to the application fixture and gives these tests a suite name of their own. Times
// are counted in frames at 30 a second, so 6 frames are 0.2 seconds.
class ScreensTest : public AppFixture {};

// Steps up to both sides of the closing time, then repeats the run with a screen that must not
// close itself.
TEST_F(ScreensTest, LoadingScreenClosesItself08SecondsAfterProgressOneAndNeverBelow) {
    auto* loading = platform::GameObject::Create("LoadingMenu")->AddComponent<LoadingMenuLogic>();
    // The screen destroys itself, so its life is followed by a weak reference; the raw pointer
    // says nothing about it.
    platform::WeakRef<LoadingMenuLogic> alive(loading);
    loading->InitMenu(true);
    loading->OnProgress(0.99f);
    // Two seconds at 0.99: a screen that rounded the progress up would have closed by now.
    Steps(60);
    ASSERT_NE(alive.Get(), nullptr);
    // A negative value means that the progress has not reached one yet.
    EXPECT_LT(loading->SecondsSinceDone(), 0);
    loading->OnProgress(1.0f);
    Steps(23);  // 0.77 s
    ASSERT_NE(alive.Get(), nullptr);
    // Makes 25 frames in all, about 0.83 seconds, just past the limit of 0.8.
    Steps(2);
    EXPECT_EQ(alive.Get(), nullptr);

    auto* kept = platform::GameObject::Create("LoadingMenu")->AddComponent<LoadingMenuLogic>();
    platform::WeakRef<LoadingMenuLogic> stays(kept);
    // Without automatic closing the time since completion keeps counting, to about 2.0 after 60
    // frames, and the screen stays for its opener to remove.
    kept->InitMenu(false);
    kept->OnProgress(1.0f);
    Steps(60);
    EXPECT_NE(stays.Get(), nullptr);
    EXPECT_NEAR(kept->SecondsSinceDone(), 2.0, 0.05);
}

TEST_F(ScreensTest, LoadingTextCyclesItsDotsAndTipsCanBeInserted) {
    platform::GameObject* menu = platform::GameObject::Create("LoadingMenu");
    auto* tips = platform::GameObject::Create("Tips", menu)->AddComponent<platform::ui::UiLabel>();
    auto* text = platform::GameObject::Create("Text", menu)->AddComponent<platform::ui::UiLabel>();
    // The menu is inactive while it is wired, so the component finds both labels when it wakes.
    // Added to an active object it would start before they are set.
    menu->SetActive(false);
    auto* loading = menu->AddComponent<LoadingMenuLogic>();
    loading->Tips = tips;
    loading->LoadingText = text;
    menu->SetActive(true);
    EXPECT_EQ(tips->Text(), "Tips:队长的元素属性决定了角色的属性，可以调换队长改变角色属性。");
    std::vector<std::string> seen;
    // A dot is added every 0.2 seconds: none at the first sample, five at the sixth, none again at
    // the seventh, so the cycle has six steps.
    for (int i = 0; i < 8; ++i) {
        Steps(6);  // 0.2 s
        seen.push_back(text->Text());
    }
    EXPECT_EQ(seen[0], "加载中");
    EXPECT_EQ(seen[5], "加载中.....");
    EXPECT_EQ(seen[6], "加载中");
    loading->InsertTip("下载配置");
    EXPECT_FALSE(loading->TipsRotating());
    // More than six seconds, in which the inserted tip must not be replaced.
    Steps(200);
    EXPECT_EQ(tips->Text(), "下载配置");
    // Restoring brings back the tip shown before the insertion, not a later one.
    loading->RestoreTip();
    EXPECT_TRUE(loading->TipsRotating());
    EXPECT_EQ(tips->Text(), "Tips:队长的元素属性决定了角色的属性，可以调换队长改变角色属性。");
}

TEST_F(ScreensTest, PopLoadingOpensOneScreen) {
    AppManager* app = CreateApp();
    // Replaces the screen's builder by one that adds the component alone, so no artwork or labels
    // are needed.
    Menus->SetBuilder("LoadingMenu3", [](platform::GameObject& menu, const auto&) {
        menu.AddComponent<LoadingMenuLogic>();
    });
    app->PopLoading(true);
    LoadingMenuLogic* first = app->LoadingMenu();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject()->Name(), "LoadingMenu3");
    EXPECT_TRUE(first->AutoUnpopWhenFinish());
    // A second request keeps the open screen instead of stacking another, even though it passes a
    // different closing flag.
    app->PopLoading(false);
    EXPECT_EQ(app->LoadingMenu(), first);
}

// A video player the test drives: it prepares in a later frame unless it fails.
struct ScriptedVideo : ICGVideo {
    // Static, because the player creates its video through the factory and the test has no pointer
    // to it. The values survive a test, so each use sets what it relies on first.
    static inline bool Fail = false;
    static inline bool Playing = false;
    std::function<void()> Prepared;
    void SetUrl(const std::string&) override {}
    void Prepare(std::function<void()> onPrepared,
                 std::function<void(const std::string&)> onError) override {
        if (Fail) {
            // Reported from inside Prepare, so the player has to cope with an error before its
            // call has returned.
            onError("decoder error");
            return;
        }
        // The callback is passed as a parameter and so lives in the coroutine's frame. The lambda
        // object is gone by the next frame, and a capture would be gone with it.
        platform::RoutineRunner::Main().StartCoroutine(
            [](std::function<void()> done) -> platform::Routine {
                co_await platform::NextFrame{};
                done();
            }(std::move(onPrepared)));
    }
    void Play() override { Playing = true; }
    void Stop() override { Playing = false; }
    bool IsPlaying() const override { return Playing; }
};

// Waits until the cut-scene played (or never will) and ended, then sets `done`.
platform::Routine PlayToEnd(StreamingAssetCGPlayer* player, bool& done) {
    co_await player->WaitForPlay();
    co_await player->FinishCheck();
    done = true;
}

// Follows the skip button from hidden to shown and then presses it by calling Skip.
TEST_F(ScreensTest, CutSceneSkipButtonStaysHiddenFor60FramesAfterPlaybackStarts) {
    ScriptedVideo::Fail = false;
    ScriptedVideo::Playing = false;
    StreamingAssetCGPlayer::SetVideoFactory([] { return std::make_unique<ScriptedVideo>(); });
    platform::GameObject* cg = platform::GameObject::Create("CG");
    platform::GameObject* skip = platform::GameObject::Create("Skip", cg);
    auto* player = cg->AddComponent<StreamingAssetCGPlayer>();
    player->SkipBtn = skip;
    Step();
    EXPECT_FALSE(skip->ActiveSelf());
    // The scripted video prepares in a later frame, so the count of frames starts once playback is
    // seen.
    ASSERT_TRUE(StepUntil([] { return ScriptedVideo::Playing; }, 5));
    Steps(59);
    EXPECT_FALSE(skip->ActiveSelf());
    // After 59 frames the button is hidden, after 61 it is shown; the limit of 60 lies between,
    // with a frame of slack.
    Steps(2);
    EXPECT_TRUE(skip->ActiveSelf());
    player->Skip();
    EXPECT_TRUE(player->finished);
    EXPECT_FALSE(ScriptedVideo::Playing);
    // The factory is static as well; null hands playback back to the engine's own player.
    StreamingAssetCGPlayer::SetVideoFactory(nullptr);
}

// Two ways to have no video: the first round installs one that reports an error, the second
// installs none and puts no video player on the object. In both the login must go on without
// waiting.
TEST_F(ScreensTest, AFailingOrMissingVideoEndsAtOnce) {
    for (bool installed : {true, false}) {
        ScriptedVideo::Fail = true;
        StreamingAssetCGPlayer::SetVideoFactory(installed
                                                    ? StreamingAssetCGPlayer::VideoFactory([] {
                                                          return std::make_unique<ScriptedVideo>();
                                                      })
                                                    : StreamingAssetCGPlayer::VideoFactory());
        auto* player = platform::GameObject::Create("CG")->AddComponent<StreamingAssetCGPlayer>();
        Step();
        EXPECT_TRUE(player->finished) << installed;
        bool ended = false;
        // No frame is stepped after this line, so both waits have to return at once for a finished
        // player.
        player->StartCoroutine(PlayToEnd(player, ended));
        EXPECT_TRUE(ended);
    }
    StreamingAssetCGPlayer::SetVideoFactory(nullptr);
}

// Plays one clip that exists and one that does not through the engine's player, and tells them
// apart by the frames taken and by the finished flag.
TEST_F(ScreensTest, TheEnginesPlayerPlaysTheShippedCutSceneAndEndsAMissingOneAtOnce) {
    StreamingAssetCGPlayer::SetVideoFactory(nullptr);
    const auto play = [this](const std::string& clip) {
        platform::GameObject* cg = platform::GameObject::Create("CG");
        // Placed on the same object ahead of the cut-scene player, which uses it when no factory
        // is set.
        cg->AddComponent<platform::VideoPlayer>();
        auto* player = cg->AddComponent<StreamingAssetCGPlayer>();
        // Set before the first step, because the player asks for its video when it starts.
        player->clipName = clip;
        Step();  // the player starts and asks for its video
        bool ended = false;
        player->StartCoroutine(PlayToEnd(player, ended));
        int frames = 0;
        // The limit turns a clip that does not end into a failed expectation instead of an endless
        // loop.
        while (!ended && frames < 100) {
            Step();
            ++frames;
        }
        EXPECT_TRUE(ended) << clip;
        return std::pair(frames, player->finished);
    };
    // The one-second movie header of the streaming assets, on the real clock of 30 frames a second.
    const auto [shipped, skipped] = play("cg.mp4");
    EXPECT_GE(shipped, 30);
    // A clip that runs out by itself leaves the flag false; it is true after a skip or an error,
    // so it must not be read as "played to the end".
    EXPECT_FALSE(skipped);
    const auto [missing, failed] = play("none.mp4");
    EXPECT_LE(missing, 2);
    EXPECT_TRUE(failed);
    // One error over both runs, so the shipped clip raised none.
    EXPECT_EQ(Count("Video error: "), 1);
}

// Steps to just before and just after two seconds: 59 frames are 1.97 seconds, 61 are 2.03. The
// callback runs once and the menu removes itself.
TEST_F(ScreensTest, StartMenuClosesAfterItsDurationAndCallsBack) {
    platform::GameObject* menu = platform::GameObject::Create("Start");
    auto* start = menu->AddComponent<StartMenuLogic>();
    start->Duration = 2.0f;
    int called = 0;
    start->Init([&] { ++called; });
    platform::WeakRef<platform::GameObject> alive(menu);
    Steps(59);
    EXPECT_EQ(called, 0);
    Steps(2);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(alive.Get(), nullptr);
}

// Opens both screens as the executable builds them, without the test's own builders, and checks
// tip, backdrop and moving text.
TEST_F(ScreensTest, TheLoginAndLogoutLoadingScreensAsBuiltShowTheirTipAndAnimateTheirText) {
    for (const char* name : {"LoadingMenu", "LoadingMenu3"}) {
        // A null builder removes the fixture's substitute, so the menu adopted by the next line is
        // the one that opens.
        Menus->SetBuilder(name, nullptr);  // the screen the executable builds
        Menus->AdoptRegistered();
        auto open = Menus->PopMenu(MenuGroup::Base, name, false);
        // The task must be complete before its result is read; no frame has been stepped for it.
        ASSERT_TRUE(open.IsCompleted()) << name;
        platform::GameObject* menu = open.Result();
        ASSERT_NE(menu, nullptr) << name;
        auto* tips = menu->Find("Tips")->GetComponent<platform::ui::UiLabel>();
        auto* text = menu->Find("LoadingText")->GetComponent<platform::ui::UiLabel>();
        EXPECT_EQ(tips->Text(), "Tips:队长的元素属性决定了角色的属性，可以调换队长改变角色属性。");
        // It covers the whole screen: the game under it neither shows nor takes a tap.
        platform::GameObject* backdrop = menu->Find("ScreenBackdrop");
        ASSERT_NE(backdrop, nullptr) << name;
        auto* picture = backdrop->GetComponent<platform::ui::UiSprite>();
        EXPECT_EQ(picture->Width(), 720) << name;
        EXPECT_EQ(picture->Height(), 1280) << name;  // the fixture's screen
        // The picture hides the game, but it takes this collider to catch the taps.
        EXPECT_NE(backdrop->GetComponent<platform::ui::UiCollider>(), nullptr) << name;
        std::vector<std::string> seen;
        for (int i = 0; i < 3; ++i) {
            Steps(6);  // 0.2 s
            seen.push_back(text->Text());
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"加载中", "加载中.", "加载中.."})) << name;
        // Removed at once, so the second round does not meet the first screen.
        platform::GameObject::DestroyImmediate(menu);
    }
}

// As with the other loading screen, the label is assigned while the menu is inactive, so the first
// text is already there on activation.
TEST_F(ScreensTest, MapLoadingTextShowsZeroPercentBeforeTheFirstReportAndClampsAtAHundred) {
    platform::GameObject* menu = platform::GameObject::Create("LoadingMenu2");
    auto* text = platform::GameObject::Create("Text", menu)->AddComponent<platform::ui::UiLabel>();
    menu->SetActive(false);
    auto* loading = menu->AddComponent<MapLoadingMenu>();
    loading->LoadingText = text;
    menu->SetActive(true);
    EXPECT_EQ(text->Text(), "加载中(0%)");
    loading->OnProgress(0.456f);
    // The text follows a report in later frames, so about 0.23 seconds pass before it is read.
    // 0.456 shows as 46%: the percentage is rounded, not cut off.
    Steps(7);
    EXPECT_EQ(text->Text(), "加载中(46%)");
    loading->OnProgress(1.7f);
    // The progress is limited to 1 as soon as it is reported, while the label follows after some
    // frames.
    EXPECT_EQ(loading->Progress(), 1.0f);
    Steps(7);
    EXPECT_EQ(text->Text(), "加载中(100%)");
}

// Counts the update checks that the manager starts through the local activity bridge. The device
// clock is moved by hand, so hours pass without waiting.
class HotUpdateTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The bridge is a single shared object, so calls recorded by earlier tests are cleared
        // before any are counted.
        platform::sdk::LocalActivityBridge::Instance().Clear();
        Manager =
            platform::GameObject::Create("QDHotUpdateManager")->AddComponent<QDHotUpdateManager>();
        // One frame lets the manager start before a test sends it a focus change or a push.
        Step();
    }
    // The total since SetUp, not since the last look; the tests therefore expect 0, 1, 2 in turn.
    static int Checks() {
        return platform::sdk::LocalActivityBridge::Instance().CountCalls("startCheckUpdate");
    }
    static void Hours(double hours) {
        platform::DeviceClock::AdvanceFixed(platform::TimeSpan::FromHours(hours).Ticks());
    }
    QDHotUpdateManager* Manager = nullptr;
};

// Five hours away start no check and seven do, which puts both sides of the six-hour limit under
// test.
TEST_F(HotUpdateTest, FocusBackAfterMoreThanSixHoursStartsOneCheck) {
    // The bridge addresses its answers by object name, so the receiver has to match the name given
    // in SetUp.
    EXPECT_EQ(platform::sdk::LocalActivityBridge::Instance().Receiver(), "QDHotUpdateManager");
    platform::Engine::Instance().ApplicationFocus(false);
    Hours(5);
    platform::Engine::Instance().ApplicationFocus(true);
    EXPECT_EQ(Checks(), 0);
    platform::Engine::Instance().ApplicationFocus(false);
    Hours(7);
    platform::Engine::Instance().ApplicationFocus(true);
    EXPECT_EQ(Checks(), 1);
    // The time of the last change stays, so a second gain at once checks again.
    platform::Engine::Instance().ApplicationFocus(true);
    EXPECT_EQ(Checks(), 2);
}

TEST_F(HotUpdateTest, ServerPushStartsACheckAtAnyTimeAndTheAnswerIsLogged) {
    // The push's row, as the login fill registers it, reaches the manager through the app's targets.
    Orvex::Data::RegisterPlayerPushes();
    AppStateTargets::Install();
    // Built by hand and handed straight to the socket manager, so no server or connection is
    // involved.
    Orvex::Net::OXTCPManager::PushCommand push;
    push.Cmd = static_cast<std::uint8_t>(Orvex::Net::RPCCmd::CheckUpdate);
    auto* tcp =
        platform::GameObject::Create("OXTCPManager")->AddComponent<Orvex::Net::OXTCPManager>();
    tcp->ProcessPushCommands(push);
    Orvex::Data::StateTargets::Install(nullptr);
    // The clock has not been moved in this test, so the six-hour limit plays no part for a push.
    EXPECT_EQ(Checks(), 1);
    // The answer comes back through the bridge under its method name; true means that a receiver
    // took it.
    EXPECT_TRUE(platform::sdk::LocalActivityBridge::Instance().Answer("CheckResult", "no update"));
    EXPECT_EQ(Count("Update check result: no update"), 1);
}

// Uses no fixture, as parsing and comparing need neither engine nor menus.
TEST(VersionHelperTest, FirstRunOfDigitsAndDotsComparedNumberByNumber) {
    // As numbers 10 is greater than 9; compared as text, "2.10.3" would come before "2.9.11".
    EXPECT_GT(VersionHelper::FromText("2.10.3"), VersionHelper::FromText("2.9.11"));
    EXPECT_EQ(VersionHelper::FromText("1.3.7b").ToString(), "1.3.7");
    EXPECT_EQ(VersionHelper::FromText("2.0 (45)").ToString(), "2.0");
    EXPECT_EQ(VersionHelper::FromText("1.4.2_beta3").ToString(), "1.4.2");
    // A part that is not there ranks below a written zero, so these two versions are not equal.
    EXPECT_LT(VersionHelper::FromText("2.0"), VersionHelper::FromText("2.0.0"));
    // Two to four numbers are needed. The rejected texts hold no digits, nothing at all, a single
    // number, and five numbers.
    for (const char* bad : {"release", "", "7", "1.2.3.4.5"}) {
        EXPECT_THROW(VersionHelper::FromText(bad), platform::FormatException) << bad;
    }
}

}  // namespace
}  // namespace Orvex::App::test
