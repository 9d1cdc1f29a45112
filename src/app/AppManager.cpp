/*
 * Starts the game and keeps the list of its long-lived managers. Awake lets the first instance
 * claim the shared slot and hook the log and the log-capture push, while a later duplicate
 * destroys itself; Start then runs StartRoutine, which adds managers, shows the start menus, loads
 * the language, plays the opening scene and ends at the login menu. Some managers are created by
 * name through a process-wide table of installers, which must be filled before a name is asked
 * for. Other parts of the game are reached through AppSeams, where an absent one usually means
 * that its step is skipped. Log lines pass through the hooked sink to LogCallback, which can
 * forward errors to the server until OnDestroy takes the hooks out.
 */
#include "app/AppManager.h"

#include "Messages/CommonMsg.pb.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "app/AppPopupSeams.h"
#include "app/AppSocketRequests.h"
#include "app/AppText.h"
#include "app/LoadingMenuLogic.h"
#include "app/StreamingAssetCGPlayer.h"
#include "app/login/LoginRequests.h"
#include "data/config_pipeline/ConfigBundleCache.h"
#include "data/config_pipeline/ConfigBundleSync.h"
#include "data/config_pipeline/ConfigReader.h"
#include "framework/AssetBundleManager.h"
#include "framework/AudioManager.h"
#include "framework/CancellerHelper.h"
#include "framework/FileManager.h"
#include "framework/FlintLog.h"
#include "framework/OXPoolManager.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "net/RPCCmd.h"
#include "net/RefusalShow.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleDownload.h"
#include "platform/engine/AssetBundleRequest.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Scene.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/ResourceRequest.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SleepTimeout.h"
#include "platform/engine/Time.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/engine/WaitUntil.h"
#include "platform/i18n/Localization.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/text/NewUIText.h"

namespace Orvex::App {

namespace {

// A function-local static is built on first use, so installers can be registered during static
// initialisation, in whatever order that runs.
std::map<std::string, AppManager::ManagerInstaller>& Installers() {
    static std::map<std::string, AppManager::ManagerInstaller> installers;
    return installers;
}

// The sink that was in place before Awake. It lives outside the object so that the installed
// lambda can still pass lines on when the manager is gone.
Flint::FlintLog::Sink& PreviousSink() {
    static Flint::FlintLog::Sink sink;
    return sink;
}

constexpr auto LogCapturePush = static_cast<std::uint8_t>(Orvex::Net::RPCCmd::EnableLogCapture);

}  // namespace

// --- managers ------------------------------------------------------------------------------------

std::string AppManager::ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangled name comes from malloc, so it is released with free, which also accepts the
    // null of a failed call. The text is copied into a string first.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    // Cuts up to the last separator, so Flint::AudioManager becomes AudioManager.
    if (auto cut = name.rfind("::"); cut != std::string::npos)
        name.erase(0, cut + 2);
    return name;
}

// A second installer under the same name replaces the first.
void AppManager::InstallManager(std::string name, ManagerInstaller installer) {
    Installers()[std::move(name)] = std::move(installer);
}

void AppManager::RemoveManagerInstaller(const std::string& name) {
    Installers().erase(name);
}

// Runs the installer registered for the name. An unknown name is reported and gives null, so
// start-up can go on without that manager; callers that depend on it test the result.
Flint::IManager* AppManager::AddManagerByName(const std::string& name) {
    auto it = Installers().find(name);
    if (it == Installers().end()) {
        AppSeams::Skipped(name, "adding the manager");
        return nullptr;
    }
    return it->second(*this);
}

// Searches direct children only and returns the first match in child order, or null.
platform::GameObject* AppManager::FindChild(std::string_view name) const {
    platform::Transform* root = GetGameObject()->GetTransform();
    for (int i = 0; i < root->ChildCount(); ++i) {
        platform::GameObject* child = root->GetChild(i)->GetGameObject();
        if (child->Name() == name)
            return child;
    }
    return nullptr;
}

void AppManager::EnterManager(platform::Component* component, Flint::IManager* manager) {
    // An entry counts as present only while its component is alive. Otherwise a new manager
    // created at the address of a destroyed one would be taken for the old entry and left out.
    const bool present = std::any_of(
        _managers.begin(), _managers.end(),
        [&](const ManagerEntry& e) { return e.Manager == manager && e.Component.Get(); });
    if (!present)
        _managers.push_back({component, manager});
}

// Dead entries are filtered on each call but stay in _managers. An entry passes if its component
// is alive or if it never had one; a null manager is dropped either way.
std::vector<Flint::IManager*> AppManager::Managers() const {
    std::vector<Flint::IManager*> live;
    for (const ManagerEntry& e : _managers) {
        // The base menu group is no component of the root; it lives as long as the menus.
        if (e.Component.Get() != nullptr ||
            e.Component == platform::WeakRef<platform::Component>()) {
            if (e.Manager != nullptr)
                live.push_back(e.Manager);
        }
    }
    return live;
}

// Runs after the config read function is set. Managers added by name may be absent, and the rest
// are still added; a rest client that already has a Ui keeps it.
void AppManager::AddGameManager() {
    AddMissingManagerObject<Orvex::Net::OXTCPManager>();
    // Failed calls ask the player through the real dialogs; their logout is this one.
    if (auto* rest = AddMissingManagerObject<Orvex::Net::OXRestClient>(); rest->Ui() == nullptr)
        rest->SetUi(&AppPopupSeams::RestCallUi());
    // A refusal a reply policy shows is server text on the floating bar.
    Orvex::Net::SetRefusalShow([](const std::string& text) {
        // The text comes from the server, so it is escaped to show any markup in it as plain
        // characters.
        Orvex::UI::KZExtensions::PopFloatingBar(Orvex::UI::NewUIText::EscapeMarkup(text));
    });
    Orvex::Net::SetRefusalDialog([](const std::string& text) {
        Orvex::UI::KZExtensions::PopCommonMenu(Orvex::UI::NewUIText::EscapeMarkup(text));
    });
    AddManagerByName("PlayerPrefsManager");
    AddManagerByName("OnHookManager");
    AddMissingManagerObject<Flint::AudioManager>();
    AddManagerByName("StoryManager");
    // Its Init registers the guide triggers through AddGuideTrigger.
    if (AddManagerByName("GuideManager2") != nullptr && AppSeams::Current().Guides != nullptr) {
        AppSeams::Current().Guides->Init();
    }
    AddManagerByName("LocalizationManager");
    // The language switch's download offer and restart notice: the common message menu.
    Orvex::UI::LocalizationManager::SetMessageBox(
        [](const std::string& message, std::function<void()> confirm) {
            Orvex::UI::KZExtensions::PopCommonMenu(message, std::move(confirm));
        });
    AddMissingManagerObject<Flint::AssetBundleManager>();
}

void AppManager::AddGuideTrigger() {
    AddManagerByName("GuideTriggerManager");
}

// Tells ConfigReader how to fetch a table: "Hero" is read from Hero.js through FileManager. An
// absent file, a failed read and an exception all become nullopt, so an exception does not reach
// the reader; it is logged here instead.
void AppManager::InitConfigsReadFunc() {
    static const Orvex::Config::ConfigReader::ReadFunction hook =
        [](const std::string& tableName) -> std::optional<std::string> {
        Flint::FlintLog::Log(tableName);
        const std::string name = tableName + ".js";
        try {
            if (!Flint::FileManager::FileExist(name))
                return std::nullopt;
            auto bytes = Flint::FileManager::ReadFile(name);
            if (!bytes)
                return std::nullopt;
            // The bytes are passed on unchanged, without any text decoding.
            return std::string(bytes->begin(), bytes->end());
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError("Config read failed: " + name + ": " + e.what());
            return std::nullopt;
        }
    };
    Orvex::Config::ConfigReader::SetReadFunc(hook);
}

// --- creation ------------------------------------------------------------------------------------

void AppManager::Awake() {
    _managers.clear();
    if (auto* menus = AppSeams::Current().Menus) {
        // A base group that is a component drops out of the list once destroyed.
        Flint::IManager* base = menus->BaseInstance();
        // The cast gives null for a base group that is no component. Managers() relies on that
        // empty reference to keep such a group listed.
        _managers.push_back({dynamic_cast<platform::Component*>(base), base});
    }
    // With no instance registered, this one takes the slot and survives scene loads. If another
    // holds it, this one returns before it touches the log sink or the push handler, which belong
    // to the first.
    AppManager* registered = _instance.Get();
    if (registered == nullptr) {
        _instance = this;
        platform::GameObject::DontDestroyOnLoad(GetGameObject());
    } else if (registered != this) {
        Flint::FlintLog::Log("destroy app manager,this = " +
                             std::to_string(GetGameObject()->InstanceId()));
        platform::GameObject::Destroy(GetGameObject());
        return;
    }
    platform::Screen::SetSleepTimeout(platform::SleepTimeout::NeverSleep);
    // Both callbacks below are stored outside this object and can outlive it, so they hold a weak
    // reference and test it on each call.
    platform::WeakRef<AppManager> self(this);
    PreviousSink() = Flint::FlintLog::SetSink([self](platform::LogType level, std::string_view line,
                                                     const platform::EngineObject* context) {
        // The earlier sink is looked up on each line and runs first, so existing logging goes on
        // even when this manager is gone.
        if (PreviousSink())
            PreviousSink()(level, line, context);
        if (auto* me = self.Get())
            me->LogCallback(std::string(line), std::string(), level);
    });
    // Marks the instance that put the hooks in, so that destroying a duplicate does not remove the
    // hooks of the first.
    _hooked = true;
    Orvex::Net::OXTCPManager::SetPushHandler(
        LogCapturePush, [self](const Orvex::Net::OXTCPManager::PushCommand& push) {
            // A view into the push's own bytes, used only during this call. A push without a body
            // becomes an empty view, which parses to mask 0 and switches capture off.
            const std::string_view body =
                push.Body ? std::string_view(reinterpret_cast<const char*>(push.Body->data()),
                                             push.Body->size())
                          : std::string_view();
            if (auto* me = self.Get())
                me->CaptureLogMask = ParseCaptureMask(body);
        });
}

// The mask arrives as decimal text inside a CommonMsg, and the whole text must be a number that
// fits 32 bits. "5" gives 5; "5x", "-1", an empty text and "4294967296" give 0, so a malformed
// push switches capture off and does not keep the old mask.
std::uint32_t AppManager::ParseCaptureMask(std::string_view bytes) {
    Orvex::Message::CommonMsg body;
    if (!body.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
        return 0;
    const std::string& text = body.message();
    std::uint32_t mask = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), mask);
    return error == std::errc() && end == text.data() + text.size() ? mask : 0;
}

// One message object is made here and refilled for each captured line.
AppManager::AppManager() : _msgLog(std::make_unique<Orvex::Message::CommonMsg>()) {}

AppManager::~AppManager() = default;

int AppManager::SyncCfgCount() const {
    return _sync ? _sync->OutOfDateCount() : 0;
}

// The previous sink is put back before the stored copy is cleared; the other order would lose it.
// Clearing _hooked makes a second call do nothing.
void AppManager::OnDestroy() {
    if (_hooked) {
        Orvex::Net::OXTCPManager::SetPushHandler(LogCapturePush, nullptr);
        Flint::FlintLog::SetSink(PreviousSink());
        PreviousSink() = nullptr;
        _hooked = false;
    }
}

void AppManager::Start() {
    // A duplicate may still get its Start before its destruction takes effect; this check keeps it
    // from running a second start-up.
    if (_instance.Get() != this)
        return;
    StartCoroutine(StartRoutine());
}

// --- log and memory ------------------------------------------------------------------------------

void AppManager::LogCallback(const std::string& condition, const std::string& stackTrace,
                             platform::LogType type) {
    // Diagnostics gets lines of every level, ahead of the filters below.
    if (auto* diagnostics = AppSeams::Current().Diagnostics)
        diagnostics->LogCallback(condition, stackTrace, static_cast<int>(type));
    // Only bit 0 switches the sending on: mask 3 passes, mask 2 does not.
    if ((CaptureLogMask & 1u) == 0)
        return;
    if (type != platform::LogType::Error && type != platform::LogType::Exception)
        return;
    if (_capturing)
        return;  // a line the capture itself logs is not sent again
    auto* tcp = Orvex::Net::OXTCPManager::Instance();
    if (tcp == nullptr)
        return;
    // The flag also protects _msgLog, which a nested call would overwrite while it is being sent.
    _capturing = true;
    _msgLog->set_message(platform::SafeFormat("{0}\n{1}", condition, stackTrace));
    CaptureLog(*tcp, *_msgLog);
    _capturing = false;
}

void AppManager::OnLowMemory() {
    Flint::FlintLog::LogWarning("OnLowMemory");
    const float now = platform::Time::time();
    // Cleans up only when more than LowMemorySpanSeconds have passed since the last time, so a
    // burst of warnings does not repeat the costly unload.
    if (now - _lastMemLowTime > LowMemorySpanSeconds) {
        if (auto* town = AppSeams::Current().Town) {
            // Effects go first, so that assets held only by them can count as unused in the unload
            // that follows.
            town->DestroyAllEffect();
        }
        platform::Resources::UnloadUnusedAssets();
        _lastMemLowTime = now;
    }
}

// Appends the time since start-up, so the cost of a stage is the difference between two lines.
void AppManager::TimingLine(std::string_view text) const {
    if (_showLoadTime)
        Flint::FlintLog::Log(std::string(text) +
                             std::to_string(platform::Time::realtimeSinceStartup()));
}

// --- start routine -------------------------------------------------------------------------------

platform::Routine AppManager::StartRoutine() {
    // Each co_await in this routine holds back everything after it, so the order of the lines is
    // the order of start-up.
    AddManagerByName("MapManager");
    if (AddManagerByName("GameManager") != nullptr) {
        if (auto* flow = AppSeams::Current().GameFlow)
            flow->SetDebugSeed(RandomDebug, DebugSeed);
    }
    TimingLine("App Start,time=");
    // Set before AddGameManager, so the managers added there can already read tables.
    InitConfigsReadFunc();
    TimingLine("InitConfigs End ,time=");
    AddGameManager();

    co_await ShowStartMenu();

    // The Japanese edition reads the start-up sheet in its own words (its move-in refusal read
    // the source's Chinese).
    co_await LoadLanguage(IsJapanese() ? "Japanese" : "Korean");
    _isLangageLoaded = true;
    Flint::FlintLog::Log(IsJapanese() ? "start load jp prefab" : "start load KR prefab");
    co_await PopJPPrefabs();

    // Settings must be in place by now: the steps below depend on it, while other seams may be
    // absent.
    IDeviceSettings& settings = *AppSeams::Current().Settings;
    // The flag is true once the first start has been dealt with, so this block runs while it is
    // still false. Saving at once keeps the report from being repeated if the game closes later in
    // start-up.
    if (!settings.IsFirstStartGame()) {
        if (auto* log = AppSeams::Current().GameLog) {
            log->LogFirstStartGame();
        } else {
            AppSeams::Skipped("GameLogManager", "the first-start report");
        }
        settings.SetIsFirstStartGame(true);
        settings.Save();
    }

    if (!settings.CGPlayed()) {
        co_await CheckCgIsOpen();
        if (IsCGEnable)
            co_await WaitForCG();
        // Marked as played even when the scene was disabled or could not be shown, so later starts
        // do not try again.
        settings.SetCGPlayed(true);
        settings.Save();
    }

    TimingLine("Show Start Menu Finished ,time=");
    platform::GameObject* loginMenu = nullptr;
    if (auto* menus = AppSeams::Current().Menus)
        loginMenu = co_await menus->PopMenu(MenuGroup::Global, LoginMenuName, true);
    _loginMenu = loginMenu;
    // Both the menu object and the LoginMenu seam are needed to go on. Without either, start-up
    // counts as done here, and the town, the pool and the frame rate are left untouched.
    if (loginMenu == nullptr || AppSeams::Current().LoginMenu == nullptr) {
        AppSeams::Skipped("CreateRoleMenu2", "start-up stops at the login step");
        _startDone = true;
        co_return;
    }

    ITownScene* town = AppSeams::Current().Town;
    // Clearing depth only lets the menu camera draw over the picture beneath it, so this comes
    // before the town is built.
    if (auto* menus = AppSeams::Current().Menus)
        menus->SetCameraClearDepthOnly();
    if (town != nullptr) {
        co_await town->GenerateMainSceneAsync(TownSceneName);
        town->MoveCameraOnLogin();
    } else {
        AppSeams::Skipped("MainScene", "building the town scene \"NewCity5\"");
    }
    // Looked up by child name so that an existing pool is kept and not doubled.
    if (FindChild("PoolManager") == nullptr) {
        platform::GameObject::Create("PoolManager", GetGameObject())
            ->AddComponent<Flint::OXPoolManager>();
    }
    platform::Time::SetTargetFrameRate(30);
    TimingLine("AddGameManager Finished ,time=");
    // The callback captures nothing and fetches the SDK handler when it runs, so it uses whichever
    // handler is installed at that moment.
    AppSeams::Current().LoginMenu->InitAsAuthMenu(loginMenu, [] {
        if (auto* sdk = AppSeams::Current().SdkHandler)
            sdk->Login(false);
    });
    LoginRequests::LogDeviceGuide(90004);
    _startDone = true;
}

platform::Routine AppManager::ShowStartMenu() {
    LoginRequests::LogDeviceGuide(90003);
    std::shared_ptr<platform::ResourceRequest> preload;
    // The load starts before the start menus and is awaited after them, so it runs while the
    // player looks at them. The asset is then held in _luckyDrawMenuPreload.
    if (auto* menus = AppSeams::Current().Menus)
        preload = platform::Resources::LoadAsync(menus->PrefabPath() + "LuckyDrawMenu");
    co_await ShowForeignStartMenus();
    if (preload) {
        co_await platform::AsyncOperation::Wait(preload);
        _luckyDrawMenuPreload = preload->Asset();
    }
}

platform::Routine AppManager::ShowForeignStartMenus() {
    const std::string address =
        "file://" + platform::Paths::StreamingAssetsPath().string() + "/startmenu";
    auto download = platform::AssetBundleDownload::GetAssetBundle(address);
    co_await platform::AsyncOperation::Wait(download);
    // A failed download is logged and ends only this routine; start-up carries on without the
    // start menus.
    if (!download->Error().empty()) {
        Flint::FlintLog::LogError("start menu bundle: " + download->Error());
        co_return;
    }
    std::shared_ptr<platform::AssetBundle> bundle = download->Bundle();
    if (!bundle)
        co_return;
    auto all = bundle->LoadAllAssetsAsync();
    co_await platform::AsyncOperation::Wait(all);
    std::vector<std::shared_ptr<platform::Asset>> assets = all->AllAssets();
    // Sorting by name fixes the order in which the screens appear. Null assets count as empty
    // names, so the comparison stays valid, and the loop below skips them.
    std::sort(assets.begin(), assets.end(), [](const auto& a, const auto& b) {
        return (a ? a->Name() : std::string()) < (b ? b->Name() : std::string());
    });
    platform::GameObject* parent = nullptr;
    if (auto* menus = AppSeams::Current().Menus)
        parent = menus->GroupRoot(MenuGroup::Base);
    for (const auto& asset : assets) {
        if (!asset)
            continue;
        // A stored value above 0 skips the screen: an asset named Notice is checked under
        // NoticeShowOnce. This routine only reads the value.
        if (platform::PlayerPrefs::GetInt(asset->Name() + "ShowOnce") > 0)
            continue;
        auto prefab = std::dynamic_pointer_cast<platform::Prefab>(asset);
        if (!prefab)
            continue;
        platform::GameObject* copy = prefab->Instantiate(parent);
        if (copy == nullptr)
            continue;
        copy->GetTransform()->SetLocalScale({1, 1, 1});
        // The next screen waits until this copy has been destroyed, which is left to others. The
        // weak reference turns null at that point, where a plain pointer would dangle.
        platform::WeakRef<platform::GameObject> shown(copy);
        while (shown.Get() != nullptr)
            co_await platform::NextFrame{};
    }
    // Unloading with true also drops the assets taken from the bundle, so it must wait until the
    // last copy is gone.
    bundle->Unload(true);
}

// The string is taken by value so that the coroutine owns it for as long as it runs.
platform::Routine AppManager::LoadLanguage(std::string language) {
    Flint::FlintLog::Log(platform::SafeFormat("load {0} language...", language));
    const std::filesystem::path path = platform::Paths::StreamingAssetsPath() / "Quillo.oxcfg";
    // A file that cannot be read becomes empty text and takes the same path as a sheet that
    // throws: an error is logged and the current language stays as it was.
    std::string text = platform::Files::TryReadAllText(path).value_or(std::string());
    bool loaded = false;
    if (!text.empty()) {
        try {
            Flint::AssetBundleManager* bundles = Flint::AssetBundleManager::Instance();
            // AddGameManager normally adds this manager earlier; creating it here covers a call
            // made before that.
            if (bundles == nullptr)
                bundles = AddMissingManagerObject<Flint::AssetBundleManager>();
            bundles->LoadLanguage(text);
            loaded = true;
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("language sheet: ") + e.what());
        }
    }
    if (loaded) {
        platform::Localization::SetCurrentLanguage(language);
        // The start-up and login screens' texts are the sheet's rows keyed by their text ids.
        AppText::SetLookup([](std::int32_t id) {
            // Id 120 is looked up as the term "120"; a missing row gives an empty string, not an
            // error.
            return platform::Localization::TryGetTermTranslation(std::to_string(id))
                .value_or(std::string());
        });
        Flint::FlintLog::Log(platform::SafeFormat("Language changed to {0}", language));
    } else {
        Flint::FlintLog::LogError("Local Language load failed.");
    }
    // Nothing is waited for here; the co_return makes the function a coroutine, so the caller can
    // await it like the other steps.
    co_return;
}

platform::Routine AppManager::PopJPPrefabs() {
    IPartnerSdks* sdks = AppSeams::Current().PartnerSdks;
    if (sdks == nullptr) {
        AppSeams::Skipped("OfferwallManager", "starting the offerwall and attribution SDKs");
        // Gives up one frame here too, so both paths return to start-up on a later frame.
        co_await platform::NextFrame{};
        co_return;
    }
    Flint::FlintLog::Log("OpenOfferwall start");
    sdks->OpenOfferwall(true);
    Flint::FlintLog::Log("OpenOfferwall end");
    // The receiver is loaded with this game object before attribution is opened, so it is there
    // when attribution starts.
    co_await sdks->LoadAttributionReceiver(GetGameObject());
    Flint::FlintLog::Log("attribution receiver loaded");
    sdks->OpenAttribution(false);
    co_await platform::NextFrame{};
}

// Leaves IsCGEnable as it is, so the value already set decides whether the scene is played.
platform::Routine AppManager::CheckCgIsOpen() {
    co_return;
}  // the Korean edition has no remote switch

// Loads the opening scene on top of the current one and returns when it has ended or been skipped.
// Each way out must switch the audio listener back on and unload the scene if it was loaded; a new
// early return has to do the same.
platform::Routine AppManager::WaitForCG() {
    auto setListener = [](bool enabled) {
        if (auto* audio = Flint::AudioManager::Instance()) {
            if (auto* listener = audio->GetGameObject()->GetComponent<platform::AudioListener>())
                listener->SetEnabled(enabled);
        }
    };
    setListener(false);
    if (!platform::SceneManager::IsSceneInBuild(CGSceneName)) {
        Flint::FlintLog::LogWarning(std::string("no scene ") + CGSceneName + " in this build");
        setListener(true);
        co_return;
    }
    co_await platform::AsyncOperation::Wait(
        platform::SceneManager::LoadSceneAsync(CGSceneName, platform::LoadSceneMode::Additive));
    // Gives the new scene's objects a frame before they are searched.
    co_await platform::NextFrame{};
    platform::Scene* scene = platform::SceneManager::GetSceneByName(CGSceneName);
    StreamingAssetCGPlayer* player = nullptr;
    if (scene != nullptr) {
        platform::SceneManager::SetActiveScene(scene);
        // Only components on the root objects themselves are checked, so the player has to sit on
        // a root of the scene.
        for (platform::GameObject* root : scene->GetRootGameObjects()) {
            if ((player = root->GetComponent<StreamingAssetCGPlayer>()) != nullptr)
                break;
        }
    }
    if (player == nullptr) {
        if (scene != nullptr)
            co_await platform::AsyncOperation::Wait(
                platform::SceneManager::UnloadSceneAsync(scene));
        setListener(true);
        co_return;
    }
    auto showMenus = [](bool shown) {
        if (auto* menus = AppSeams::Current().Menus)
            menus->SetMenusShown(shown);
        if (auto* town = AppSeams::Current().Town; town != nullptr && town->Exists())
            town->SetCameraEnabled(shown);
    };
    showMenus(false);
    // The player can be destroyed during any wait below, so it is reached through a weak reference
    // and tested again after each one.
    platform::WeakRef<StreamingAssetCGPlayer> cg(player);
    // Cleared before the timer starts, so that a value left from an earlier run cannot end the
    // wait at once.
    _cgCancelled = false;
    StartCoroutine(CancelCGLoad());
    // Waits for playback to begin, not to end. It also stops when the player is gone, reports
    // itself finished or the time limit has passed.
    while (cg.Get() != nullptr && !_cgCancelled &&
           !(cg->player() != nullptr && cg->player()->IsPlaying()) && !cg->finished) {
        co_await platform::NextFrame{};
    }
    // Skips only a film that has not begun. If it started in time, the timer may still set the
    // flag later, but this check is over by then and the film runs on in FinishCheck.
    if (_cgCancelled && cg.Get() != nullptr &&
        !(cg->player() != nullptr && cg->player()->IsPlaying()))
        cg->Skip();
    if (cg.Get() != nullptr)
        co_await cg->FinishCheck();
    showMenus(true);
    // Looked up again by name because the scene may have gone during the waits, which would leave
    // the earlier pointer stale.
    if (platform::Scene* loaded = platform::SceneManager::GetSceneByName(CGSceneName)) {
        co_await platform::AsyncOperation::Wait(platform::SceneManager::UnloadSceneAsync(loaded));
    }
    setListener(true);
}

// Allows the film five seconds to begin; WaitForCG polls the flag once a frame.
platform::Routine AppManager::CancelCGLoad() {
    co_await platform::WaitForSeconds{5.0f};
    _cgCancelled = true;
}

}  // namespace Orvex::App
