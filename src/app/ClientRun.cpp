/*
 * Runs one client session from its options to an exit code of 0 or 1. Run prepares logging, paths
 * and a centre address, installs what the layers ask of each other, creates the scene objects and
 * then stays in the engine loop until something quits it. Login callbacks and the behaviours
 * inside the loop do not end it themselves: they set the flags below, and RunLimit reads those on
 * its next Update, writes the snapshot and quits. After the loop Run takes things down in an order
 * that keeps raw pointers valid, then judges login, menu and route in turn to pick the exit code.
 */
#include "app/ClientRun.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string_view>

#include "app/AppManager.h"
#include "app/AppMenuHost.h"
#include "app/AppPopupSeams.h"
#include "app/QDHotUpdateManager.h"
#include "app/bridges/AppPlayerState.h"
#include "app/bridges/AppStateTargets.h"
#include "app/bridges/CoreManagers.h"
#include "app/bridges/BridgeSettings.h"
#include "app/bridges/OfferwallPlacement.h"
#include "app/bridges/PlatformBridges.h"
#include "app/bridges/SDKEventHandler.h"
#include "app/login/CreateRoleMenuLogic2.h"
#include "app/StartMenuLogic.h"
#include "battle/hud/BattleHud.h"
#include "battle/modes/SampleUlmarchMode.h"
#include "battle/buffs/BuffsManager.h"
#include "battle/camera/PlayerCamera.h"
#include "battle/effects/ScreenEffects.h"
#include "battle/flow/GameManager.h"
#include "battle/idle/OnHookManager.h"
#include "battle/maps/OutlinePerson.h"
#include "battle/monsters/MonsterServices.h"
#include "battle/team/HeroServices.h"
#include "app/StreamingAssetCGPlayer.h"
#include "data/activities/ActivitySources.h"
#include "data/modes/ModeLimitSources.h"
#include "data/social/SocialSources.h"
#include "data/progression/ProgressionSources.h"
#include "debug/DebugTools.h"
#include "devserver/DevServer.h"
#include "features/artifacts/ArtifactLayouts.h"
#include "features/artifacts/SupporterArtifactLayouts.h"
#include "features/equipment/EquipScreenLayouts.h"
#include "features/equipment/BlessMenuLogic.h"
#include "features/equipment/EquipPanelLayouts.h"
#include "features/equipment/EquipmentSeam.h"
#include "features/blessings/BlessFeature.h"
#include "features/godwords/GodWordFeature.h"
#include "features/guide/GuideFeature.h"
#include "features/shop/draw/DrawLayouts.h"
#include "features/guild/records/GuildTargets.h"
#include "features/social/mail/MailMenuLayout.h"
#include "features/supporters/SupporterCardLayouts.h"
#include "features/tasks/TaskServices.h"
#include "framework/FlintLog.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/popups/PopupMenus.h"
#include "ui/localization/UITextTranslater.h"
#include "ui/text/TextServices.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/io/Paths.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/WebBundleFetcher.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiSnapshot.h"

namespace Orvex::App {

namespace {

// Atomic because the request can arrive at any moment while the loop reads it. Run does not reset
// it with the other flags, so a stop requested during setup still ends the loop at the first
// RunLimit::Update.
std::atomic<bool> stopRequested{false};  // by a signal
// RouteFollower sets this too, both when its route is done and when its wait runs out. It
// therefore means only that the run is over; success is judged after the loop.
bool runFinished = false;                // the auto-login got into the game or failed
bool limitReached = false;               // the frame or time limit ended the run
bool gameEntered = false;                // the character is in the player state
// Also set for a route that has no menu to wait for, as following it is then all there is to do.
bool routeOpened = false;                // the run's route has opened its menu

// One line of standard output, whole and at once: lines from other threads never split it, and a
// run that is killed keeps every line written so far (redirected output is otherwise buffered).
void PrintLine(std::string_view text) {
    static std::mutex lock;
    // The line is put together before the lock is taken, so other threads wait only for the write
    // and the flush.
    std::string line(text);
    line += '\n';
    std::lock_guard guard(lock);
    std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
    std::cout.flush();
}

// Ends the loop at the frame or time limit or on a signal, writing the snapshot first.
class RunLimit : public platform::Behaviour {
public:
    RunLimit(const ClientRunOptions& options, AppMenuHost* menus)
        : _options(options), _menus(menus) {}

    void Update() override {
        if (_done)
            return;
        // An unset limit never triggers, and with both set the first one reached ends the run.
        // With Frames at 300, the first Update that sees a frame count of 300 or more stops it.
        const bool limit = (_options.Frames && platform::Time::frameCount() >= *_options.Frames) ||
                           (_options.Seconds &&
                            platform::Time::realtimeSinceStartupAsDouble() >= *_options.Seconds);
        if (!limit && !stopRequested && !runFinished)
            return;
        // Set before the snapshot and the quit, so that a further Update before the loop really
        // ends neither writes the picture again nor repeats the quit.
        _done = true;
        limitReached = limit;
        if (!_options.Snapshot.empty())
            WriteSnapshot();
        platform::Application::Quit();
    }

    // A failed snapshot is only logged: the exception stops here, so Update still reaches Quit and
    // the exit code is unaffected.
    void WriteSnapshot() {
        try {
            platform::ui::UiSnapshot::Options shot;
            shot.Camera = _menus->Camera();
            platform::ui::UiSnapshot::WritePng(_options.Snapshot,
                                               platform::ui::UiSnapshot::Render(shot));
            Flint::FlintLog::Log("snapshot written to " + _options.Snapshot);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("snapshot failed: ") + e.what());
        }
    }

private:
    ClientRunOptions _options;
    // Not owned. Run keeps the host alive until the engine has been reset, so the pointer holds
    // for as long as Update can use it.
    AppMenuHost* _menus;
    bool _done = false;
};

// Follows the run's route once the game is entered, the way its button would, and waits for the
// route's menu on the main-menu group. Without a limit the run ends there, or as failed when the menu
// is not open within ten seconds (a destination this build lacks opens nothing).
class RouteFollower : public platform::Behaviour {
public:
    RouteFollower(std::int32_t id, bool limited) : _id(id), _limited(limited) {}

    void Update() override {
        // Nothing happens before the character is in the game, and nothing more once the route is
        // done. In between, the first Update follows the route and later ones poll for its menu.
        if (!gameEntered || routeOpened)
            return;
        const UI::MenuBaseExtensions::MenuRoute* route = UI::MenuBaseExtensions::FindMenuRoute(_id);
        // The stored frame number does two jobs: it keeps the route from being followed twice, and
        // it is the start of the wait measured below.
        if (!_followedAt) {
            _followedAt = platform::Time::frameCount();
            UI::MenuBaseExtensions::ToMenu(_id);
            // A route without a menu (the fight) is done once followed.
            if (!route || route->Menu.empty())
                Opened();
            return;
        }
        // An id without a route was already marked as opened in the frame that followed it, so
        // from here on there is a route with a menu name. The group is fetched anew each time and
        // may still be null, which counts as not open yet.
        auto* main = UI::MainMenuUIGroupManager::Instance();
        if (main && main->getMenu(std::string(route->Menu)))
            Opened();
        else if (!_limited && platform::Time::frameCount() - *_followedAt > OpenWithinFrames)
            runFinished = true;
    }

private:
    // Ten seconds at the 30 frames per second that Run sets; a slower loop waits longer. A route
    // followed at frame 120 is still waited for at frame 420 and given up at frame 421.
    static constexpr int OpenWithinFrames = 300;

    void Opened() {
        routeOpened = true;
        Flint::FlintLog::Log("route " + std::to_string(_id) + " followed");
        // With a limit the run goes on after the route has opened, so RunLimit's snapshot shows
        // the menu as it stands when the limit is reached.
        if (!_limited)
            runFinished = true;
    }

    std::int32_t _id;
    bool _limited;
    std::optional<int> _followedAt;
};

// Tries a font file with Chinese glyphs first. A missing file and one that fails to load both end
// at the built-in fixed font, so the absence of the font never stops the run.
std::shared_ptr<platform::ui::DynamicFont> LoadFont() {
    const char* cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    if (std::filesystem::exists(cjk)) {
        try {
            return platform::ui::DynamicFont::LoadFile(cjk, "MicroHei");
        } catch (const std::exception&) {
        }
    }
    return platform::ui::DynamicFont::Fixed();
}

// Opens the menu of `--open` on the main-menu group, as its button would; `opened` says when it has.
void OpenMenu(const ClientRunOptions& options, std::shared_ptr<bool> opened) {
    // The callback may run after OpenMenu has returned, so it holds its own copies of the shared
    // flag and the name. The flag follows the latest report: a later call with false clears it
    // again.
    const auto debugMenu = [opened, name = options.Open](bool open) {
        *opened = open;
        if (open)
            PrintLine("menu open: " + name);
    };
    // Debug menus come first: a name that they accept is not looked up on the main-menu group.
    if (Orvex::Debug::OpenDebugMenu(options.Open, debugMenu))
        return;
    auto* main = Orvex::UI::MainMenuUIGroupManager::Instance();
    // The flag stays false here, so Run reports the menu as not opened and returns 1 once the loop
    // has ended.
    if (!main) {
        Flint::FlintLog::LogError("--open: no main-menu group for " + options.Open);
        return;
    }
    // The id, if given, is the only parameter handed to the menu; otherwise the list is empty.
    Orvex::UI::MenuBase::Param param;
    if (options.OpenId)
        param.emplace_back(*options.OpenId);
    main->popMenu<Orvex::UI::MenuBase>(
        options.Open,
        [opened, name = options.Open](Orvex::UI::MenuBase* menu) {
            *opened = menu != nullptr;
            if (*opened)
                PrintLine("menu open: " + name);
        },
        true, std::move(param));
}

}  // namespace

// Does no more than store to an atomic, which keeps it fit for a signal handler. The loop itself
// ends later, when RunLimit next looks at the flag.
void ClientRun::RequestStop() {
    stopRequested = true;
}

int ClientRun::Run(const ClientRunOptions& options) {
    Flint::FlintLog::LogNormal = true;
    Flint::FlintLog::LogWarnings = true;
    // Log lines take the same path as the run's own messages, so the lock in PrintLine keeps both
    // kinds whole when threads write at once.
    Flint::FlintLog::SetSink([](platform::LogType, std::string_view line,
                                const platform::EngineObject*) { PrintLine(line); });
    Flint::FlintLog::InstallEngineSink();
    // These flags outlive a call of Run, so each run has to start them afresh or it would finish
    // at once on the result of the one before.
    runFinished = false;
    limitReached = false;
    gameEntered = false;
    routeOpened = false;

    std::error_code error;
    // A relative folder is resolved against the working directory at this point. Both file system
    // steps report through the same error code, and the folder is created only if the first step
    // succeeded; one that already exists is no error.
    const std::filesystem::path data = std::filesystem::absolute(options.DataDir, error);
    if (!error)
        std::filesystem::create_directories(data, error);
    if (error) {
        std::cerr << "ulmarch: cannot create the data folder " << data << ": " << error.message()
                  << std::endl;
        return 1;
    }
    platform::Paths::SetPersistentDataPath(data);
    platform::Paths::SetStreamingAssetsPath(options.StreamingAssets);
    platform::Paths::SetDataPath(options.StreamingAssets);
    platform::PlayerPrefs::KeepDeviceIdCopy();

    // Declared outside the branch below so that the server lives through the whole loop. It stays
    // null when the options name a server, which is why stopping it later is conditional.
    std::unique_ptr<devserver::DevServer> server;
    std::string center = options.Server;
    if (center.empty()) {
        devserver::DevServerOptions serverOptions;
        serverOptions.StatePath = (data / "devserver.db").string();
        serverOptions.SampleGear = options.SampleGear;
        try {
            // Opening the state file can fail as well as binding the ports.
            server = std::make_unique<devserver::DevServer>(serverOptions);
            server->Start();
        } catch (const std::exception& e) {
            std::cerr << "ulmarch: the local server did not start (its state file: "
                      << serverOptions.StatePath << "): " << e.what() << std::endl;
            return 1;
        }
        // Asked for after the server has started, when its ports are bound.
        center = server->CenterUrl();
        BridgeSettings::NoticeUrl = server->BaseUrl() + "/notice/news.html";
        Flint::FlintLog::Log("local server at " + server->BaseUrl());
    }
    // An address from the options and one from the local server both end up here, so the rest of
    // the run need not know which of the two it talks to.
    Orvex::Net::OXRestClient::SetCenterAddress(Orvex::Net::OXRestClient::SwitchServer::内网测试服,
                                               center);

    platform::sdk::Sdk::UseLocal();
    platform::sdk::WebBundleFetcher::Install();
    // What the layers read of each other, installed once for the run: the caps and task reads the
    // data core asks of the mode and progression tables, the signed-in player behind the config
    // extensions, and the game's text engine for every label.
    Orvex::Config::InstallProgressionSources();
    Orvex::Config::ModeLimitSources::Install();
    Orvex::Config::SocialSources::Install();
    Orvex::Config::ActivitySources::Install();
    Orvex::Data::UserDataConfigsPlayer::Install();
    Orvex::UI::InstallTextServices();
    Orvex::Data::HeroServices::Install();
    Orvex::Data::BuffsManager::Install();
    Orvex::Data::MonsterServices::Install();
    Orvex::Data::PlayerCamera::RegisterResource();
    Orvex::Data::OutlinePerson::Install();
    Orvex::Data::BattleHud::Install();
    Orvex::Data::ScreenEffectShaders::Register();
    Orvex::Data::ScreenEffectShaders::InstallMenuSeams();
    // Hands over an address, not an answer, so the translater gets what AppManager says at the
    // time it asks.
    Orvex::UI::UITextTranslater::IsJapanese = &AppManager::IsJapanese;
    platform::Screen::SetDisplay({1080, 2340, 60}, 440.0f);

    StreamingAssetCGPlayer::RegisterScene();
    CreateRoleMenuLogic2::Install();
    PlatformBridges::Install();
    AppStateTargets::Install();
    // After the app's targets: the battle manager answers its own entries over them.
    Orvex::Data::GameManager::Install();
    // The main mode's sample pair; a later registration of the game modes' own replaces it.
    Orvex::Data::SampleUlmarchMode::Register();
    Orvex::Data::OnHookManager::Install();
    AppPlayerState::Install();
    CoreManagers::Install();
    AppPopupSeams::Install();
    Orvex::Equipment::EquipmentRequests::Install();
    Orvex::Equipment::EquipScreenLayouts::RegisterAll();
    Orvex::Equipment::EquipPanelLayouts::RegisterAll();
    Orvex::Equipment::BlessMenuLogic::Register();
    Orvex::Supporters::SupporterCardLayouts::Install();
    Orvex::Tasks::TaskServices::Install();
    Orvex::Artifacts::ArtifactLayouts::RegisterAll();
    Orvex::Artifacts::SupporterArtifactLayouts::Install();
    Orvex::GodWords::GodWordFeature::Install();
    Orvex::Blessings::BlessFeature::Install();
    Orvex::Guide::GuideFeature::Install();
    Orvex::Draw::DrawLayouts::RegisterMenus();
    Orvex::Mail::MailMenuLayout::Register();
    Orvex::Guild::GuildTargets::Install();
    Orvex::Debug::InstallDebugTools();
    // Loaded once and shared by the popups, the start menu and the menu host.
    auto font = LoadFont();
    Orvex::UI::PopupMenus::SetFont(font);
    StartMenuLogic::RegisterPrefabKind(font);
    // 720 by 1560 has the same 6:13 shape as the 1080 by 2340 display set above, at a scale of
    // 1.5, so the menus fill it without distortion.
    auto menus = std::make_unique<AppMenuHost>(720, 1560, font);
    // The seam keeps a plain pointer while this function owns the host. It has to be cleared
    // before the host goes, as is done after the loop.
    AppSeams::Current().Menus = menus.get();

    CreateRoleMenuLogic2::AutoLoginName = options.AutoLoginName;
    std::optional<std::uint32_t> entered;
    std::optional<std::string> loginFailure;
    auto opened = std::make_shared<bool>(false);
    // This callback and the next refer to local variables of Run, so both must be removed before
    // Run returns. A menu to open takes precedence: the run then goes on until a limit, a signal
    // or another quit. An automatic login with neither menu nor route is finished once the game is
    // entered.
    AppManager::Entered = [&entered, &options, opened](std::uint32_t characterId) {
        entered = characterId;
        gameEntered = true;
        PrintLine("logged in: character " + std::to_string(characterId));
        if (!options.Open.empty())
            OpenMenu(options, opened);
        else if (CreateRoleMenuLogic2::AutoLoginName && !options.Route)
            runFinished = true;
    };
    // Nobody answers the dialogs of a headless login: the first step that waits on a player ends it.
    AppManager::LoginFailed = [&](const std::string& reason) {
        // Keeps the first reason only. Failures after the game was entered, or in a run where a
        // person logs in, do not end it.
        if (!CreateRoleMenuLogic2::AutoLoginName || entered || loginFailure)
            return;
        loginFailure = reason;
        PrintLine("login failed: " + reason);
        runFinished = true;
    };

    // The scene objects come after the installs and the login callbacks, so whatever they trigger
    // when they start finds its handlers in place.
    platform::GameObject::Create("SDKEventHandler")->AddComponent<SDKEventHandler>();
    platform::GameObject::Create("OfferwallPlacement")->AddComponent<OfferwallPlacement>();
    platform::GameObject* root = platform::GameObject::Create("AppManager");
    root->AddComponent<AppManager>();
    Orvex::Debug::AttachDebugTools(root);
    platform::GameObject::Create("QDHotUpdateManager")->AddComponent<QDHotUpdateManager>();
    platform::GameObject::Create("RunLimit")->AddComponent<RunLimit>(options, menus.get());
    if (options.Route) {
        platform::GameObject::Create("RouteFollower")
            ->AddComponent<RouteFollower>(*options.Route, options.LimitGiven);
    }

    platform::Time::SetTargetFrameRate(30);
    // Blocks until the application quits; what follows is the way down.
    platform::Engine::Instance().Run();

    if (auto* tcp = Orvex::Net::OXTCPManager::Instance())
        tcp->Stop();
    platform::PlayerPrefs::Save();
    // From here on no one reaches the menu host through the seam. The engine is reset before the
    // host is freed because RunLimit still points to it, and the local server stops last, after
    // its clients.
    AppSeams::Current().Menus = nullptr;
    platform::Engine::Instance().Reset();
    menus.reset();
    if (server)
        server->Stop();
    AppManager::Entered = nullptr;
    AppManager::LoginFailed = nullptr;
    // Drops the sink for log lines only. The results below use PrintLine or the error stream
    // directly and still appear.
    Flint::FlintLog::SetSink({});
    if (options.AutoLoginName && !entered) {
        // No step reported a failure, so the reason is taken from how the loop ended. A signal is
        // asked for first, then the limits, and what remains is a quit from elsewhere.
        if (!loginFailure) {
            std::ostringstream limit;
            if (stopRequested)
                limit << "stopped by a signal";
            else if (limitReached && options.Seconds)
                limit << "not in the game within " << *options.Seconds << " s";
            else if (limitReached && options.Frames)
                limit << "not in the game within " << *options.Frames << " frames";
            else
                limit << "the client quit before the game was entered";
            PrintLine("login failed: " + limit.str());
        }
        return 1;
    }
    // Tested whether or not the game was entered: a run that quits before login has not opened its
    // menu either and returns 1.
    if (!options.Open.empty() && !*opened) {
        std::cerr << "ulmarch: the menu " << options.Open << " did not open" << std::endl;
        return 1;
    }
    // A route is judged only once the game was entered, since RouteFollower does nothing before
    // that.
    if (options.Route && entered && !routeOpened) {
        const auto* route = UI::MenuBaseExtensions::FindMenuRoute(*options.Route);
        PrintLine("route failed: " + (route ? std::string(route->Menu) : std::string("no route")) +
                  " never opened");
        return 1;
    }
    return 0;
}

}  // namespace Orvex::App
