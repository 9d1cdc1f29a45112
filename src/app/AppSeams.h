// What start-up, logout and the work after login need of the layers built later (menus, battle flow,
// maps and the town, guides, chat, player state, the login menu and pop-ups, analytics, the partner
// SDKs, diagnostics). Each owner installs its implementation; a missing one makes the step that needs
// it skip with one log line naming it, so the application runs with whatever the build holds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"

namespace platform {
class GameObject;
}
namespace Flint {
class IManager;
}
namespace Orvex::Message {
class CenterAuthMsg;
class LoginMsg;
}  // namespace Orvex::Message

namespace Orvex::App {

// The four menu groups, in the order the back key tries them.
enum class MenuGroup { Base, Global, MainMenu, Battle };

// The menu framework: groups, opening by resource name, the back button of the current menu.
class IAppMenus {
public:
    virtual ~IAppMenus() = default;
    virtual Flint::IManager* BaseInstance() = 0;  // the base group, first in the managers list
    virtual std::string PrefabPath() = 0;         // resource folder of the menus
    virtual platform::GameObject* GroupRoot(MenuGroup group) = 0;
    // The opened menu's object; null when the group cannot open that name.
    virtual platform::Task<platform::GameObject*> PopMenu(MenuGroup group, std::string name,
                                                          bool managed) = 0;
    virtual void CloseMenu(platform::GameObject* menu) = 0;
    // Clicks the back button of the group's current menu when it is active and has one.
    virtual bool ClickBackButton(MenuGroup group) = 0;
    virtual void SetMenusShown(bool shown) = 0;  // the base group's UI camera and object
    virtual void SetCameraClearDepthOnly() = 0;
    // The base UI camera clears nothing, so a camera picture behind the UI stays (the AR view).
    virtual void SetCameraClearNothing() {}
    virtual void ResetAutoDepth() = 0;
    virtual platform::Routine PopAllButtonMenu() = 0;
    virtual platform::Routine PopTimelineDialogMenu() = 0;
};

// The bottom button bar of the main hub, as the back key and the after-login routine see it.
class IBottomBar {
public:
    virtual ~IBottomBar() = default;
    virtual bool Exists() = 0;
    virtual bool MainMenuPanelActive() = 0;
    virtual bool BackToTownActive() = 0;
    virtual void OnBackToMainClicked() = 0;
    virtual void SetActiveAndLock(bool active) = 0;
    virtual void ShowRaidState() = 0;  // the upper bar's raid state, when it exists
};

// Battle flow (GameManager).
class IGameFlow {
public:
    using Progress = std::function<void(float)>;
    virtual ~IGameFlow() = default;
    virtual void SetDebugSeed(bool randomDebug, std::int32_t seed) = 0;
    virtual void RealQuitGame() = 0;
    virtual void Clear() = 0;                 // the guild state it keeps
    virtual void ResetBattlePointPops() = 0;  // canPopBattlePointChange false, timeCannotPop 0
    virtual void BeginTimeCannotPop() = 0;    // the combat-power pop-up held back
    virtual void EndTimeCannotPop() = 0;
    virtual bool IsSceneInBuild(std::string_view tutorialScene) = 0;
    virtual void StartGameTutorial2(Progress progress) = 0;
    virtual void StartGameTutorial(Progress progress) = 0;
    virtual void StartGameUlmarch(Progress progress, bool runBackGround) = 0;
    virtual void StartGameFirstInUlmarch(Progress progress) = 0;
};

// Maps, the town scene and effects.
class ITownScene {
public:
    virtual ~ITownScene() = default;
    virtual platform::Routine GenerateMainSceneAsync(std::string sceneName) = 0;
    virtual bool Exists() = 0;
    virtual void MoveCameraOnLogin() = 0;
    virtual void ShowMe(bool shown) = 0;
    virtual void RevertCameraToMainCastle() = 0;
    virtual void RevertFromLogin() = 0;
    virtual void SetCameraEnabled(bool enabled) = 0;
    // The teaching look of the second tutorial on and off.
    virtual void SetTeachMode(bool teaching) = 0;
    virtual void DestroyAllEffect() = 0;
};

// Guides and story.
class IGuides {
public:
    virtual ~IGuides() = default;
    virtual void
    Init() = 0;  // GuideManager2.Init; re-registers the triggers through AddGuideTrigger
    virtual void CheckUnfinishedGuide() = 0;
    virtual bool IsGuideFinished(std::int32_t guideId) = 0;
    virtual void ForceMarkGuideComplete(std::int32_t guideId) = 0;
    virtual void SetGuideEnabled(bool enabled) = 0;
    virtual void OnMainMenuActive() = 0;
    // The town's new-system notices wait while held (the login's pop-ups); releasing checks them.
    virtual void HoldNewFunctionNotices(bool) {}
};

// The signed-in player's state and the local stores, as logout and the work after login read them.
class IPlayerState {
public:
    virtual ~IPlayerState() = default;
    virtual void Clear() = 0;  // TowerUserData and the loaded local stores (UserData clears itself)
    virtual std::uint32_t Id() = 0;
    virtual std::int32_t Level() = 0;
    virtual std::int32_t CurrentLevel() = 0;
    virtual bool HasUnfinishedGuides() = 0;
    virtual std::uint32_t GuildId() = 0;
    virtual std::string GuildName() = 0;
    virtual std::uint32_t LastGuildId() = 0;
    virtual void SetLastGuildId(std::uint32_t id) = 0;
    virtual void ResetDailyEncounterCount() = 0;
    virtual bool FirstChargeRewardGet() = 0;
    virtual double TotalRecharge() = 0;
    virtual bool IsSystemUnlocked(int bit) = 0;
    virtual std::int32_t UniqueLevel() = 0;
    virtual void ShowKickMsg() = 0;
};

// The login pop-ups' facts (activity tables, the hidden-activity list) and their menus' hooks.
class ILoginPopups {
public:
    virtual ~ILoginPopups() = default;
    virtual bool IsActivityHidden(std::string_view name) = 0;
    virtual bool TreasureRunsNow() = 0;
    virtual bool HeroExchangeAvailableNow() = 0;
    virtual std::vector<std::int32_t>
    BigActivitiesNow() = 0;  // ids whose dates read and whose rule matches now
    // Gives a menu that is a daily-login menu its daily-login look.
    virtual void ShowAsDailyLogin(platform::GameObject* menu) = 0;
    // Every login reply, a failed one too, before its success is looked at.
    virtual void SetActivityToHide(const Orvex::Message::LoginMsg& reply) { (void)reply; }
};

// The idle battle's offline reward as the login fetches and shows it (OnHookManager).
class IOfflineReward {
public:
    virtual ~IOfflineReward() = default;
    // When the player has reported before, asks for the reward and keeps the reply; a request
    // that fails keeps none.
    virtual platform::Task<void> Fetch() = 0;
    virtual bool HasOfflineReward() = 0;  // the kept reply exists and succeeded
    // Hands the kept reply to its menu.
    virtual void InitOfflineReward(platform::GameObject* menu) = 0;
};

// The login menu "CreateRoleMenu2": its auth face, and its character face started with the account
// centre's reply, which later hands the chosen character to `doLogin(characterId, isCreate)`.
class ILoginMenu {
public:
    using DoLogin = std::function<void(std::uint32_t characterId, bool isCreate)>;
    virtual ~ILoginMenu() = default;
    virtual void InitAsAuthMenu(platform::GameObject* menu, std::function<void()> authAction) = 0;
    virtual void InitMenu(platform::GameObject* menu, const Orvex::Message::CenterAuthMsg& reply,
                          DoLogin doLogin) = 0;
};

// Analytics hooks (GameLogManager).
class IGameLog {
public:
    virtual ~IGameLog() = default;
    virtual void OpenAnalytics(bool open) = 0;
    virtual void LogFirstStartGame() = 0;
    virtual void BeginDailyTaskMission() = 0;
    virtual void SetAccountLevel(std::int32_t level) = 0;
    virtual void LogJoinGuild(const std::string& guildId, const std::string& name,
                              const std::string& playerId) = 0;
    virtual void LogLeaveGuild(const std::string& guildId, const std::string& name,
                               const std::string& playerId) = 0;
};

// The partner SDKs started at start-up (offerwall, attribution).
class IPartnerSdks {
public:
    virtual ~IPartnerSdks() = default;
    virtual void OpenOfferwall(bool open) = 0;
    // Loads the attribution SDK's callback receiver under `root`.
    virtual platform::Routine LoadAttributionReceiver(platform::GameObject* root) = 0;
    virtual void OpenAttribution(bool open) = 0;
};

// The common dialogs of the menu framework: the yes/no question "WhetherMenu" and the floating bar.
class IDialogs {
public:
    virtual ~IDialogs() = default;
    // Opens "WhetherMenu" with the text; completes with the answer (true: confirmed).
    virtual platform::Task<bool> AskWhether(std::string text) = 0;
    virtual void CloseWhether() = 0;
    virtual void PopFloatingBar(std::string text) = 0;
};

// The device-wide flags of GlobalSettings that start-up, logout and the pop-ups read and write.
class IDeviceSettings {
public:
    virtual ~IDeviceSettings() = default;
    virtual bool IsFirstStartGame() = 0;
    virtual void SetIsFirstStartGame(bool value) = 0;
    virtual bool CGPlayed() = 0;
    virtual void SetCGPlayed(bool value) = 0;
    virtual bool HighLevelImg() = 0;
    virtual bool IsNotShowActivity() = 0;
    virtual void SetIsNotShowActivity(bool value) = 0;
    virtual void SetLastLoginId(std::uint32_t id) = 0;
    virtual void Save() = 0;
};

// The chat client and the debug panel.
class IChat {
public:
    virtual ~IChat() = default;
    virtual void Stop() = 0;
};
// The diagnostics component: the error list of the log, the server-asked reports (push 35) and
// the bug reports the settings menu files (true once handed to the request client).
class IDiagnostics {
public:
    virtual ~IDiagnostics() = default;
    virtual void LogCallback(const std::string& condition, const std::string& stackTrace,
                             int type) = 0;
    virtual void ExeMethod(const std::string& method) = 0;
    virtual bool ReportBug(const std::string& description) = 0;
};

// The channel SDK handler's calls that start-up and logout make.
class ISdkHandler {
public:
    virtual ~ISdkHandler() = default;
    virtual void Login(bool switchAccount) = 0;
    virtual void Exit() = 0;
};

// The installed implementations; null until their owners install them. Main thread.
struct AppSeams {
    IAppMenus* Menus = nullptr;
    IBottomBar* BottomBar = nullptr;
    IGameFlow* GameFlow = nullptr;
    ITownScene* Town = nullptr;
    IGuides* Guides = nullptr;
    IPlayerState* Player = nullptr;
    ILoginPopups* Popups = nullptr;
    IOfflineReward* OfflineReward = nullptr;
    ILoginMenu* LoginMenu = nullptr;
    IGameLog* GameLog = nullptr;
    IPartnerSdks* PartnerSdks = nullptr;
    IChat* Chat = nullptr;
    IDiagnostics* Diagnostics = nullptr;
    ISdkHandler* SdkHandler = nullptr;
    // Sends the announcement list and top-notice requests once after login.
    std::function<void()> FetchAnnouncements;
    IDeviceSettings* Settings =
        nullptr;  // stored preferences until the local stores install theirs
    IDialogs* Dialogs = nullptr;
    // At every login, once the record is in the player state: the idle battle starts reporting.
    std::function<void()> BeginObserveBattleLog;

    static AppSeams& Current();
    // Logs that `seam` is not in this build and `step` is skipped.
    static void Skipped(std::string_view seam, std::string_view step);
};

}  // namespace Orvex::App
