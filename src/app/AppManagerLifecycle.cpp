// AppManager's answers to the device and the player outside the login flow: the back key, pause,
// focus and quit, the screen resolution, the new day, and logout.
#include <cmath>

#include "app/AppManager.h"
#include "app/LoadingMenuLogic.h"
#include "data/config_pipeline/ConfigBundleSync.h"
#include "framework/FlintLog.h"
#include "state/model/UserData.h"
#include "platform/engine/Input.h"
#include "platform/engine/KeyCode.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Screen.h"
#include "platform/engine/WaitForSeconds.h"

namespace Orvex::App {

// Routes device events to the interfaces that AppSeams holds, skipping most of those that are
// null. Update gives one press of the back key to a single receiver, a resume asks for the
// resolution again, and OnNewDay is called by the login chain's date check. Logout starts
// LogOutIEnumerator, which takes the session down in a fixed order behind a loading screen and
// ends in OpenLoginMenu. That routine shares _loadingMenu, _loginMenu, LoginCharacterId and
// _entered with the login chain, so moving a line that sets one of them also affects a login still
// waiting.
void AppManager::Update() {
    if (!_isLangageLoaded || !platform::Input::GetKeyDown(platform::KeyCode::Escape))
        return;
    AppSeams& seams = AppSeams::Current();
    IBottomBar* bar = seams.BottomBar;
    // Without a bottom bar, or with the main menu panel active, there is no screen to step back
    // from, so the key goes to the channel SDK's exit.
    if (bar == nullptr || !bar->Exists() || bar->MainMenuPanelActive()) {
        if (seams.SdkHandler != nullptr) {
            seams.SdkHandler->Exit();
        } else {
            AppSeams::Skipped("SDKEventHandler", "the exit dialog");
        }
        return;
    }
    if (bar->BackToTownActive()) {
        bar->OnBackToMainClicked();
        return;
    }
    if (seams.Menus == nullptr)
        return;
    // The list order is the priority: the first group whose ClickBackButton returns true takes the
    // key and the later groups are not asked.
    for (MenuGroup group :
         {MenuGroup::Base, MenuGroup::Global, MenuGroup::MainMenu, MenuGroup::Battle}) {
        if (seams.Menus->ClickBackButton(group))
            return;
    }
}

void AppManager::OnApplicationPause(bool paused) {
    IGameLog* log = AppSeams::Current().GameLog;
    if (log != nullptr)
        log->OpenAnalytics(!paused);
    // A resume with an unchanged quality setting gets no further than the NativeWidth update,
    // because SetScreenResolution drops a repeated choice.
    if (!paused)
        SetScreenResolution(AppSeams::Current().Settings->HighLevelImg());
}

void AppManager::OnApplicationFocus(bool focused) {
    Flint::FlintLog::Log(std::string("Focus: ") + (focused ? "True" : "False"));
}

void AppManager::OnApplicationQuit() {
    Flint::FlintLog::Log("ApplicationQuit");
    if (IGameLog* log = AppSeams::Current().GameLog)
        log->OpenAnalytics(false);
}

// Picks a base size by quality and stretches one side to the screen's aspect, so neither side
// falls below the base. High quality on a 1080x1920 screen has aspect 0.5625, below 720/1080, so
// the height becomes 720 / 0.5625 = 1280. On 1536x2048 the aspect is 0.75, so the width becomes
// 1080 * 0.75 = 810.
void AppManager::SetScreenResolution(bool high) {
    const int screenWidth = platform::Screen::Width();
    const int screenHeight = platform::Screen::Height();
    // Keeps the largest width seen, and stands before the early return so that a repeated choice
    // still updates it.
    if (screenWidth > NativeWidth)
        NativeWidth = screenWidth;
    if (_lastSet && _lastIsHigh == high)
        return;
    _lastIsHigh = high;
    _lastSet = true;
    int width = high ? 720 : 540;
    int height = high ? 1080 : 810;
    if (screenHeight <= 0)
        return;
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    const float baseRatio = static_cast<float>(width) / static_cast<float>(height);
    if (baseRatio < aspect) {
        width = static_cast<int>(std::floor(static_cast<float>(height) * aspect));
    } else if (baseRatio > aspect) {
        height = static_cast<int>(std::floor(static_cast<float>(width) / aspect));
    }
    platform::Screen::SetResolution(width, height, true);
    Flint::FlintLog::Log("SetResolution width:" + std::to_string(width) +
                         ",height:" + std::to_string(height));
}

void AppManager::OnNewDay() {
    AppSeams& seams = AppSeams::Current();
    if (seams.Player != nullptr) {
        seams.Player->ResetDailyEncounterCount();
    } else {
        AppSeams::Skipped("LocalData", "resetting the daily encounter count");
    }
    if (seams.GameLog != nullptr)
        seams.GameLog->BeginDailyTaskMission();
    seams.Settings->SetIsNotShowActivity(false);
}

void AppManager::Logout() {
    // A second request while one runs is dropped: two runs would close each other's loading screens
    // and start the channel login twice.
    if (_loggingOut) {
        Flint::FlintLog::Log("Logout already running, request ignored");
        return;
    }
    // The flag is raised inside the routine and not here, which is why LogOutIEnumerator tests it
    // again as its first step.
    StartCoroutine(LogOutIEnumerator());
}

void AppManager::ReportLoading(float progress) {
    if (auto* loading = _loadingMenu.Get())
        loading->OnProgress(progress);
}

platform::Routine AppManager::LogOutIEnumerator() {
    if (_loggingOut)
        co_return;
    _loggingOut = true;
    // A logout before LoginSuccess has set _entered counts as a failed login, so whoever listens
    // to LoginFailed is told.
    if (!_entered)
        ReportLoginFailure("logged out before the game was entered");
    _entered = false;
    AppSeams& seams = AppSeams::Current();
    if (auto* old = _loadingMenu.Get())
        old->unpopMe();
    _loadingMenu.Reset();
    // Zero is the signal to a LoginSuccess still in progress: its wait for the socket ends, and
    // the popups after its loading screen are left out.
    LoginCharacterId = 0;
    if (_sync)
        _sync->Reset();

    if (seams.Menus != nullptr) {
        platform::GameObject* screen =
            co_await seams.Menus->PopMenu(MenuGroup::Global, "LoadingMenu", false);
        _loadingMenu = screen != nullptr ? screen->GetComponent<LoadingMenuLogic>() : nullptr;
        if (auto* loading = _loadingMenu.Get())
            loading->InitMenu(false);
    }
    if (seams.GameFlow != nullptr)
        seams.GameFlow->RealQuitGame();

    // Managers are reset one per frame, which lets the bar move in between. With four of them it
    // shows 0, 0.1, 0.2 and 0.3; an empty list skips the loop and its division.
    const std::vector<Flint::IManager*> managers = Managers();
    const float count = static_cast<float>(managers.size());
    for (std::size_t i = 0; i < managers.size(); ++i) {
        managers[i]->ClearAndReset();
        co_await platform::NextFrame{};
        ReportLoading(static_cast<float>(i) * 0.4f / count);
    }

    if (seams.Chat != nullptr)
        seams.Chat->Stop();
    Orvex::Data::UserData::Instance().Clear();
    if (seams.Player != nullptr) {
        seams.Player->Clear();
    } else {
        AppSeams::Skipped("TowerUserData", "clearing the tower model and the local stores");
    }
    ReportLoading(0.5f);
    if (seams.GameFlow != nullptr)
        seams.GameFlow->Clear();
    ReportLoading(0.6f);
    if (seams.Menus != nullptr)
        seams.Menus->ResetAutoDepth();
    if (seams.GameFlow != nullptr)
        seams.GameFlow->ResetBattlePointPops();
    ReportLoading(0.9f);
    co_await platform::WaitForSeconds{1.0f};

    if (seams.Town != nullptr && seams.Town->Exists()) {
        seams.Town->ShowMe(true);
        seams.Town->MoveCameraOnLogin();
    }
    if (seams.Guides != nullptr)
        seams.Guides->Init();
    ReportLoading(1.0f);
    // Passing true makes the sign-in that follows an account switch. The loading screen is closed
    // only after the login menu is there.
    co_await OpenLoginMenu(true);
    if (auto* loading = _loadingMenu.Get()) {
        loading->OnProgress(1.0f);
        loading->unpopMe();
    }
    _loadingMenu.Reset();
    // Lowered last, so that a logout requested at any earlier step is still dropped.
    _loggingOut = false;
}

// Opens the login menu and remembers it in _loginMenu, where the account centre's reply later
// looks for it. Returns null if the menu could not be opened; with no LoginMenu interface the
// opened menu is still returned, but without its sign-in callback.
platform::Task<platform::GameObject*> AppManager::OpenLoginMenu(bool switchAccount) {
    AppSeams& seams = AppSeams::Current();
    platform::GameObject* menu = nullptr;
    if (seams.Menus != nullptr)
        menu = co_await seams.Menus->PopMenu(MenuGroup::Global, LoginMenuName, true);
    _loginMenu = menu;
    if (menu == nullptr || seams.LoginMenu == nullptr) {
        AppSeams::Skipped(LoginMenuName, "opening the auth face");
        co_return menu;
    }
    // The handler is looked up when the callback runs, not when the menu opens, so one that is set
    // in between is used.
    seams.LoginMenu->InitAsAuthMenu(menu, [switchAccount] {
        if (auto* sdk = AppSeams::Current().SdkHandler)
            sdk->Login(switchAccount);
    });
    co_return menu;
}

}  // namespace Orvex::App
