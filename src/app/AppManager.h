// AppManager: the root component of the client, one scene object for the whole run. It creates the
// scene-wide managers the scene lacks and keeps those that logout resets, installs the config read
// hook, hooks the log and low-memory notifications, and runs start-up, the lifecycle callbacks, logout
// and the work after login.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/AppSeams.h"
#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/engine/WeakRef.h"
#include "platform/sdk/OrderInfo.h"

namespace platform {
class Asset;
enum class LogType;
}  // namespace platform
namespace Orvex::Message {
class CenterAuthMsg;
class CommonMsg;
class LoginMsg;
}  // namespace Orvex::Message
namespace Orvex::Config {
class ConfigBundleCache;
class ConfigBundleSync;
}  // namespace Orvex::Config

namespace Orvex::App {

class LoadingMenuLogic;

class AppManager : public Flint::FlintSingleton<AppManager> {
public:
    using ManagerInstaller = std::function<Flint::IManager*(AppManager&)>;

    static constexpr const char* FIRST_LOGIN_KEY = "FirstLogin";
    static constexpr const char* TEACH_KEY = "Teach";
    static constexpr const char* INVITE_KEY = "Invite";
    static constexpr const char* TOWER_CHECK_KEY = "TowerCheck";
    static constexpr const char* VER = "2";
    static constexpr const char* LoginMenuName = "CreateRoleMenu2";
    static constexpr const char* TownSceneName = "NewCity5";
    static constexpr const char* CGSceneName = "CG_Scene";
    static constexpr float LowMemorySpanSeconds = 10.0f;

    // The edition decides the account, legal and regional screens. A setting of the run, read before
    // start-up: the Korean edition unless the run names another.
    enum class Edition { Korean, Japanese, Taiwanese };
    static inline Edition CurrentEdition = Edition::Korean;
    static bool IsJapanese() { return CurrentEdition == Edition::Japanese; }
    static bool IsTW() { return CurrentEdition == Edition::Taiwanese; }
    static bool IsKR() { return CurrentEdition == Edition::Korean; }

    static inline std::string URL_Privacy_policy = "https://ulmarch.example/policy/privacy";
    static inline std::string URL_Use_policy = "https://ulmarch.example/policy/terms";
    static inline std::string URL_Contact = "https://ulmarch.example/contact";
    static inline std::uint32_t LoginCharacterId = 0;
    // The pay-notify address handed to the channel's payment: host (empty: the account centre's own)
    // + "/UlmarchCenter/" + the channel's segment + "/FinishPay".
    static inline std::string PayNotifyHost;
    static inline std::string PayNotifyChannel = "Local";
    static inline std::map<std::string, std::string> LoginMsgExtraParams;
    // The widest screen seen; the web view keeps this native width after the resolution is lowered.
    static inline int NativeWidth = 0;

    // Settings of the scene object.
    bool RandomDebug = false;
    std::int32_t DebugSeed = 0;
    std::uint32_t CaptureLogMask = 0;
    bool IsOpenFightReport = false;
    bool IsShowShop = false;
    bool IsEnableTowerCheck = true;
    bool InviteCodeEnable = true;
    bool IsCGEnable = true;
    std::int32_t ServerId = 0;
    std::map<std::int32_t, std::string> ServerNames;
    std::uint32_t AccountId = 0;

    AppManager();
    ~AppManager() override;

    // Managers the build cannot name here (built by later layers) install themselves by their type's
    // short name; AddGameManager and the login step add them through it.
    static void InstallManager(std::string name, ManagerInstaller installer);
    static void RemoveManagerInstaller(const std::string& name);
    // The installed manager of that name added to the root, or null (logged) when none is installed.
    Flint::IManager* AddManagerByName(const std::string& name);

    // The manager of type M on the root's child named after M, created when missing, entered once.
    template <class M>
    M* AddMissingManagerObject() {
        const std::string name = ShortTypeName(typeid(M));
        platform::GameObject* child = FindChild(name);
        M* manager = nullptr;
        if (child == nullptr) {
            child = platform::GameObject::Create(name, GetGameObject());
            manager = child->AddComponent<M>();
        } else {
            manager = child->GetOrAddComponent<M>();
        }
        EnterManager(manager, static_cast<Flint::IManager*>(manager));
        return manager;
    }
    // The managers logout resets, in order of registration (dead ones left out).
    std::vector<Flint::IManager*> Managers() const;

    void AddGameManager();
    void AddGuideTrigger();
    static void InitConfigsReadFunc();

    void LogCallback(const std::string& condition, const std::string& stackTrace,
                     platform::LogType type);
    void OnLowMemory() override;
    platform::Routine LoadLanguage(std::string language);
    platform::Routine ShowStartMenu();
    platform::Routine ShowForeignStartMenus();
    platform::Routine PopJPPrefabs();
    platform::Routine PopTWPrefabs() { return PopJPPrefabs(); }
    platform::Routine CheckCgIsOpen();
    platform::Routine WaitForCG();
    platform::Routine CancelCGLoad();
    platform::Routine StartRoutine();
    bool IsLanguageLoaded() const { return _isLangageLoaded; }
    bool StartRoutineDone() const { return _startDone; }

    // Lifecycle and logout.
    void Logout();
    platform::Routine LogOutIEnumerator();
    bool IsLoggingOut() const { return _loggingOut; }
    void SetScreenResolution(bool high);
    void OnNewDay();

    // The login chain.
    void Auth(bool isSwitchAccount);
    void OnSDKAuthFinished(const Orvex::Message::CenterAuthMsg& reply);
    void DoLogin(std::uint32_t characterId, bool isCreate);
    platform::Task<void> DoLoginAsync(std::uint32_t characterId, bool isCreate);
    platform::Task<void> LoginProcess(Orvex::Message::LoginMsg reply, bool isCreate);
    platform::Task<void> LoginSuccess(bool isCreate);
    platform::Routine CfgSyncFail();
    int SyncCfgCount() const;
    // A login on another calendar day than the stored last one starts the new day; the login time
    // is stored.
    void CheckNewDay();
    // Static-account authentication (the device id as passport) followed by the character face: the
    // entry of builds without the channel SDK.
    void DoAccountAuthAndLogin();
    // Whether the update address of a login reply may be opened: http(s) or the store's scheme.
    static bool IsOpenableUpdateUrl(std::string_view address);
    // Runs once the player's record is in the player state (the headless auto-login waits for it).
    static inline std::function<void(std::uint32_t characterId)> Entered;
    // Hears each login step that ended where only a player could carry on (a refusal, a request
    // whose tries are used up, a dialog asking the player, a logout), with its reason; the chain
    // itself goes on as it does for a player. The headless auto-login ends on the first.
    static inline std::function<void(const std::string& reason)> LoginFailed;
    static void ReportLoginFailure(const std::string& reason);

    // Loading screen and the work after login.
    void PopLoading(bool isCreate);
    LoadingMenuLogic* LoadingMenu() const { return _loadingMenu.Get(); }
    platform::Routine LoadResources();
    platform::Task<void> LoginPopups();
    platform::Task<void> ShowActivity(std::string menuName);
    void ContinueGuide();
    void CheckLogGuild();
    bool CanGetFirstCharge();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    static std::string ShortTypeName(const std::type_info& type);

    // The pay order of order `orderNumber` for `goodId` at `price` (hundredths): named by the good
    // (packs by the diamonds they give now, cards, activity gifts by their texts, market gifts and
    // gift charges by their row's Name). Throws std::invalid_argument for a good no table sells.
    static platform::sdk::OrderInfo GenerateOrderInfo(std::uint32_t goodId,
                                                      std::uint32_t orderNumber,
                                                      std::int32_t price);
    static std::string PayNotifyUrl();
    // The capture mask of an EnableLogCapture push body (a CommonMsg): its text as an unsigned
    // decimal number, 0 when it is none or the body does not parse.
    static std::uint32_t ParseCaptureMask(std::string_view body);

private:
    struct ManagerEntry {
        platform::WeakRef<platform::Component> Component;
        Flint::IManager* Manager;
    };

    platform::GameObject* FindChild(std::string_view name) const;
    void EnterManager(platform::Component* component, Flint::IManager* manager);
    void TimingLine(std::string_view text) const;
    void ReportLoading(float progress);
    platform::Task<platform::GameObject*> OpenLoginMenu(bool switchAccount);

    std::shared_ptr<platform::Asset> _luckyDrawMenuPreload;
    bool _isLangageLoaded = false;
    bool _showLoadTime = false;
    bool _startDone = false;
    bool _loggingOut = false;
    bool _entered = false;  // the game was entered since the last logout
    bool _hooked = false;
    std::vector<ManagerEntry> _managers;
    std::unique_ptr<Orvex::Message::CommonMsg> _msgLog;  // the reusable record of a captured line
    bool _capturing = false;
    bool _cgCancelled = false;
    float _lastMemLowTime = 0.0f;
    platform::WeakRef<LoadingMenuLogic> _loadingMenu;
    std::string _token;
    std::unique_ptr<Orvex::Config::ConfigBundleCache> _cache;  // the sync keeps a reference to it
    std::unique_ptr<Orvex::Config::ConfigBundleSync> _sync;
    platform::WeakRef<platform::GameObject> _loginMenu;
    platform::WeakRef<platform::GameObject> _atlasCache;
    bool _lastSet = false;
    bool _lastIsHigh = false;
};

}  // namespace Orvex::App
