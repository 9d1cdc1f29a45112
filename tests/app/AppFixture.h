// The fixture of the start-up tests: a fresh engine stepped at 30 frames per second on a controlled
// clock, the folders in a fresh temporary directory (streaming assets copied from the checkout), the
// log captured, and recording stand-ins for every seam the root component reaches.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/AppManager.h"
#include "app/AppMenuHost.h"
#include "app/LoadingMenuLogic.h"
#include "app/PrefsDeviceSettings.h"
#include "framework/FlintLog.h"
#include "net/OXTCPManager.h"
#include "platform/base/DeviceClock.h"
#include "platform/base/DeviceTimeZone.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Paths.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiEventListener.h"
#include "support/CheckoutPaths.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/popups/WhetherMenu.h"

namespace Orvex::App::test {

// A loading screen that records every progress it is given.
class RecordingLoading : public LoadingMenuLogic {
public:
    // Static, because the menu host builds the component and the tests read the values without
    // holding it, even after the screen has closed. SetUp clears it, or values of an earlier test
    // would remain.
    static inline std::vector<float> Progress;
    void OnProgress(float progress) override {
        Progress.push_back(progress);
        // The base class still gets the value, so the recorded screen goes on to close itself like
        // the real one.
        LoadingMenuLogic::OnProgress(progress);
    }
};

struct FakeSdk : ISdkHandler {
    std::vector<bool> Logins;
    int Exits = 0;
    void Login(bool switchAccount) override { Logins.push_back(switchAccount); }
    void Exit() override { ++Exits; }
};

struct FakeLoginMenu : ILoginMenu {
    int Inits = 0;
    std::function<void()> Auth;
    void InitAsAuthMenu(platform::GameObject*, std::function<void()> authAction) override {
        ++Inits;
        // Kept so that a test can run the login action later, as a press of the button would.
        Auth = std::move(authAction);
    }
    void InitMenu(platform::GameObject*, const Orvex::Message::CenterAuthMsg&, DoLogin) override {}
};

// The two flags are what the app reads and tests set; the clicks and lock calls are what the app
// did and tests check.
struct FakeBottomBar : IBottomBar {
    bool MainPanel = false, BackToTown = false;
    int BackClicks = 0;
    std::vector<bool> Locks;
    bool Exists() override { return true; }
    bool MainMenuPanelActive() override { return MainPanel; }
    bool BackToTownActive() override { return BackToTown; }
    void OnBackToMainClicked() override { ++BackClicks; }
    void SetActiveAndLock(bool active) override { Locks.push_back(active); }
    void ShowRaidState() override {}
};

// Writes a short name into Calls for the calls tests care about, in the order they came. The
// StartGame calls start nothing: they keep the progress callback, so a test plays the loading
// battle by calling LastProgress itself.
struct FakeGameFlow : IGameFlow {
    std::vector<std::string> Calls;
    Progress LastProgress;
    void SetDebugSeed(bool, std::int32_t) override { Calls.push_back("seed"); }
    void RealQuitGame() override { Calls.push_back("quit"); }
    void Clear() override { Calls.push_back("clear"); }
    void ResetBattlePointPops() override {}
    void BeginTimeCannotPop() override { Calls.push_back("beginPop"); }
    void EndTimeCannotPop() override { Calls.push_back("endPop"); }
    bool IsSceneInBuild(std::string_view) override { return true; }
    void StartGameTutorial2(Progress p) override {
        Calls.push_back("tutorial");
        LastProgress = p;
    }
    void StartGameTutorial(Progress p) override {
        Calls.push_back("tutorialMap");
        LastProgress = p;
    }
    void StartGameUlmarch(Progress p, bool back) override {
        // The flag goes into the recorded name, so one string tells the two ways into the main
        // scene apart.
        Calls.push_back(back ? "main(back)" : "main");
        LastProgress = p;
    }
    void StartGameFirstInUlmarch(Progress p) override {
        Calls.push_back("firstFloor");
        LastProgress = p;
    }
};

// Finished is both the answer to IsGuideFinished and the record of forced marks, so a guide the
// app marks counts as finished from then on.
struct FakeGuides : IGuides {
    std::vector<std::int32_t> Finished;
    int Inits = 0, Checks = 0, MainMenuTriggers = 0;
    void Init() override { ++Inits; }
    void CheckUnfinishedGuide() override { ++Checks; }
    bool IsGuideFinished(std::int32_t id) override {
        return std::count(Finished.begin(), Finished.end(), id) > 0;
    }
    void ForceMarkGuideComplete(std::int32_t id) override { Finished.push_back(id); }
    void SetGuideEnabled(bool) override {}
    void OnMainMenuActive() override { ++MainMenuTriggers; }
};

// A player whose answers are plain fields. Level() gives Rank and CurrentLevel() gives
// LevelInRank, so a test of the level within the rank must set LevelInRank.
struct FakePlayer : IPlayerState {
    std::int32_t Rank = 1, LevelInRank = 1;
    bool FirstCharge = false;
    double Recharge = 0;
    std::uint32_t Guild = 0, LastGuild = 0;
    int Clears = 0;
    void Clear() override { ++Clears; }
    std::uint32_t Id() override { return 77; }
    std::int32_t Level() override { return Rank; }
    std::int32_t CurrentLevel() override { return LevelInRank; }
    bool HasUnfinishedGuides() override { return false; }
    std::uint32_t GuildId() override { return Guild; }
    std::string GuildName() override { return "G"; }
    std::uint32_t LastGuildId() override { return LastGuild; }
    // Writes back into the field LastGuildId() reads, so a later guild check sees what an earlier
    // one stored.
    void SetLastGuildId(std::uint32_t id) override { LastGuild = id; }
    void ResetDailyEncounterCount() override {}
    bool FirstChargeRewardGet() override { return FirstCharge; }
    double TotalRecharge() override { return Recharge; }
    bool IsSystemUnlocked(int) override { return true; }
    std::int32_t UniqueLevel() override { return 1; }
    void ShowKickMsg() override {}
};

// No activity is hidden, yet none of the timed ones runs, so tests meet only the pop-ups that
// depend on the player and the server's opening time.
struct FakePopups : ILoginPopups {
    bool IsActivityHidden(std::string_view) override { return false; }
    bool TreasureRunsNow() override { return false; }
    bool HeroExchangeAvailableNow() override { return false; }
    std::vector<std::int32_t> BigActivitiesNow() override { return {}; }
    void ShowAsDailyLogin(platform::GameObject*) override {}
};

struct FakeOfflineReward : IOfflineReward {
    bool Offline = true;
    platform::Task<void> Fetch() override { co_return; }
    void InitOfflineReward(platform::GameObject*) override {}
    bool HasOfflineReward() override { return Offline; }
};

// Records the floating bars and questions; a question waits until the test sets `Answer`.
struct ScriptedDialogs : IDialogs {
    std::vector<std::string> Floats, Questions;
    std::optional<bool> Answer;
    int Closes = 0;
    platform::Task<bool> AskWhether(std::string text) override {
        Questions.push_back(text);
        // Polls until an answer is set. The answer is not used up: a later question gets the same
        // one at once unless the test resets it.
        while (!Answer)
            co_await platform::Task<void>::Delay(1);
        co_return *Answer;
    }
    // Only counts. A question still waiting for its answer is not released by this.
    void CloseWhether() override { ++Closes; }
    void PopFloatingBar(std::string text) override { Floats.push_back(std::move(text)); }
};

class AppFixture : public ::testing::Test {
protected:
    // Frames of 1/30 s until `done` holds; the local server answers on its own threads. Game time
    // stands still while a socket reply is due: the frames run far faster than the server answers,
    // and the reply time-out counts game time.
    static bool StepUntilServed(const std::function<bool()>& done) {
        // The frame limit turns a reply that never comes into a failed check instead of a hanging
        // test.
        for (int i = 0; i < 2'000'000 && !done(); ++i) {
            const auto* tcp = Orvex::Net::OXTCPManager::Instance();
            const bool replyDue = tcp != nullptr && tcp->PendingRequests() > 0;
            // A step of 0 still runs a frame, so the reply can be handled, but adds nothing to the
            // time-out.
            platform::Engine::Instance().Step(replyDue ? 0.0f : 1.0f / 30.0f);
            // Gives the server's threads a chance to run between frames.
            std::this_thread::yield();
        }
        // Asked once more because the loop may have ended at its limit; `done` must therefore bear
        // being called repeatedly.
        return done();
    }
    void SetUp() override {
        // The engine is one per process, so objects and time left by an earlier test go first.
        platform::Engine::Instance().Reset();
        // With no offset, local time and UTC read the same, and expected times do not depend on
        // the machine.
        platform::DeviceTimeZone::SetFixedOffset(0);
        platform::DeviceClock::SetFixedUtcTicks(
            platform::DateTime(2025, 6, 1, 8, 0, 0, platform::DateTimeKind::Utc).Ticks());
        // The process id keeps test runs of other builds on the same machine out of this folder.
        Dir = std::filesystem::temp_directory_path() /
              ("ulmarch-app-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that ended before TearDown may have left a folder of the same name.
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir / "data");
        // Without the recursive option this copies the files directly in the folder, not its
        // subfolders.
        std::filesystem::copy(std::string(::TestSupport::SourceDir()) + "/assets/streaming",
                              Dir / "streaming");
        platform::Paths::SetPersistentDataPath(Dir / "data");
        platform::Paths::SetStreamingAssetsPath(Dir / "streaming");
        platform::Paths::SetDataPath(Dir / "streaming");
        Flint::FlintLog::LogNormal = true;
        Flint::FlintLog::LogWarnings = true;
        Flint::FlintLog::InstallEngineSink();
        // The sink holds `this`, so TearDown must replace it before the fixture goes away.
        Flint::FlintLog::SetSink(
            [this](platform::LogType, std::string_view line, const platform::EngineObject*) {
                // Makes a string of its own, since the view need not outlive the call.
                Lines.emplace_back(line);
            });
        RecordingLoading::Progress.clear();
        Menus = std::make_unique<AppMenuHost>(720, 1280, platform::ui::DynamicFont::Fixed());
        // Swaps in the recording screen under the menu's usual name, so the app opens it without
        // knowing.
        Menus->SetBuilder("LoadingMenu", [](platform::GameObject& menu, const auto&) {
            menu.AddComponent<RecordingLoading>();
        });
        Menus->SetBuilder("CreateRoleMenu2",
                          [this](platform::GameObject&, const auto&) { ++LoginMenuOpens; });
        AppSeams& seams = AppSeams::Current();
        // Clears seams set by an earlier test. It must come before the lines below and before a
        // derived SetUp adds its own.
        seams = AppSeams{};
        seams.Settings = &Settings;
        seams.Menus = Menus.get();
        seams.SdkHandler = &Sdk;
        seams.LoginMenu = &LoginMenu;
        // These are statics and outlive a test, so they are put back by hand.
        AppManager::LoginCharacterId = 0;
        AppManager::NativeWidth = 0;
        AppManager::LoginMsgExtraParams.clear();
    }

    void TearDown() override {
        // Comes first, so components go while the menus and fakes they point to still exist.
        platform::Engine::Instance().Reset();
        Menus.reset();
        AppSeams& seams = AppSeams::Current();
        seams = AppSeams{};
        // The fixture's own Settings ends with the fixture, so the seam is pointed at one that
        // lives as long as the program.
        seams.Settings = &DefaultSettings();
        Flint::FlintLog::SetSink({});
        platform::EngineLog::SetSink({});
        platform::DeviceClock::Reset();
        platform::DeviceTimeZone::Reset();
        // With an error code the removal does not throw, so a file still in use cannot fail the
        // test.
        std::error_code ignored;
        std::filesystem::remove_all(Dir, ignored);
    }

    static PrefsDeviceSettings& DefaultSettings() {
        // Built on first use and shared by the tests that follow.
        static PrefsDeviceSettings settings;
        return settings;
    }

    // The root object with its AppManager (its start routine runs on the first frame).
    AppManager* CreateApp(const std::string& name = "AppManager") {
        return platform::GameObject::Create(name)->AddComponent<AppManager>();
    }

    static void Step(float seconds = 1.0f / 30.0f) { platform::Engine::Instance().Step(seconds); }
    static void Steps(int frames) {
        for (int i = 0; i < frames; ++i)
            Step();
    }
    // Steps until `done` holds, at most `frames` frames; whether it held.
    static bool StepUntil(const std::function<bool()>& done, int frames = 900) {
        // The default limit of 900 frames is 30 s of game time.
        for (int i = 0; i < frames && !done(); ++i)
            Step();
        return done();
    }

    // The open question dialog of the global group: the call policy's notice or retry hint.
    static UI::WhetherMenu* CallDialog() {
        auto* global = UI::GlobalMenuUIGroupManager::Instance();
        return global ? global->getMenu<UI::WhetherMenu>() : nullptr;
    }
    // Presses a button of the open dialog: the notice's one, else the hint's retry (true) or its
    // logout (false). False when no dialog is open.
    static bool AnswerCallDialog(bool retry = false) {
        UI::WhetherMenu* dialog = CallDialog();
        if (dialog == nullptr)
            return false;
        // An active centre button marks the notice, for which `retry` has no meaning; otherwise
        // right is retry and left is logout.
        platform::GameObject* button = dialog->btnCenter->ActiveSelf() ? dialog->btnCenter
                                       : retry                         ? dialog->btnRight
                                                                       : dialog->btnLeft;
        platform::ui::UiEventListener::Get(button)->OnClick();  // what a tap on it sends
        return true;
    }

    // Counts the log lines that contain the text; a line holding it twice counts once.
    int Count(std::string_view text) const {
        return static_cast<int>(
            std::count_if(Lines.begin(), Lines.end(),
                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    std::filesystem::path Dir;
    std::vector<std::string> Lines;
    // A pointer, because the host may only be built once SetUp has reset the engine.
    std::unique_ptr<AppMenuHost> Menus;
    PrefsDeviceSettings Settings;
    FakeSdk Sdk;
    FakeLoginMenu LoginMenu;
    int LoginMenuOpens = 0;
};

}  // namespace Orvex::App::test
