#include "debug/root/ClientRun.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "app/AppManager.h"
#include "app/AppMenuHost.h"
#include "app/AppPopupSeams.h"
#include "app/LoadingMenuLogic.h"
#include "debug/root/ClientRunBattle.h"
#include "debug/root/ClientRunWindow.h"
#include "debug/client/NewPlayerFinger.h"
#include "debug/client/SeamList.h"
#include "debug/client/ScreenActions.h"
#include "debug/client/Crawler.h"
#include "debug/client/StepRunner.h"
#include "debug/client/StrictCauses.h"
#include "app/QDHotUpdateManager.h"
#include "app/SampleAtlases.h"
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
#include "battle/flow/BattleGuideSeam.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/FailTipMenu.h"
#include "battle/results/ResultScreens.h"
#include "battle/treasure_map/TreasureMapLayouts.h"
#include "battle/treasure_map/TreasureMapTile.h"
#include "battle/modes/IGameModeProTutorial.h"
#include "battle/modes/IGameModeProUlmarch.h"
#include "battle/buffs/BuffsManager.h"
#include "battle/camera/BattleWorldView.h"
#include "battle/camera/PlayerCamera.h"
#include "battle/effects/ScreenEffects.h"
#include "battle/flow/GameManager.h"
#include "battle/idle/OnHookManager.h"
#include "battle/maps/OutlinePerson.h"
#include "battle/monsters/MonsterServices.h"
#include "battle/statuses/StatusAdmission.h"
#include "battle/team/HeroServices.h"
#include "app/StreamingAssetCGPlayer.h"
#include "data/activities/ActivitySources.h"
#include "data/modes/ModeLimitSources.h"
#include "data/social/SocialSources.h"
#include "data/progression/ProgressionSources.h"
#include "debug/DebugTools.h"
#include "debug/modes/ModeDriver.h"
#include "devserver/DevServer.h"
#include "devserver/socket/SocketServer.h"
#include "devserver/state/DevState.h"
#include "features/modes/activityraid/ActivityRaidFeature.h"
#include "features/modes/activityraid/SingleBossRequests.h"
#include "features/modes/activityraid/ActivityRaidWidgets.h"
#include "features/gear/artifacts/ArtifactLayouts.h"
#include "features/gear/artifacts/SupporterArtifactLayouts.h"
#include "features/gear/artifacts/VaultSeams.h"
#include "features/gear/equipment/EquipMenuLogic.h"
#include "features/gear/equipment/EquipScreenLayouts.h"
#include "features/gear/equipment/BlessMenuLogic.h"
#include "features/gear/equipment/EquipPanelLayouts.h"
#include "features/gear/equipment/EquipScreenSeams.h"
#include "features/gear/equipment/EquipmentSeam.h"
#include "features/gear/blessings/BlessFeature.h"
#include "features/gear/blessings/BlessSuitShop.h"
#include "features/gear/godwords/GodWordFeature.h"
#include "features/progression/guide/GuideFeature.h"
#include "features/shop/charge/ChargeFeature.h"
#include "features/shop/blackmarket/BlackMarketFeature.h"
#include "features/shop/market/MarketEquipSeams.h"
#include "features/shop/market/MarketFeature.h"
#include "features/shop/draw/DrawArView.h"
#include "features/shop/draw/DrawLayouts.h"
#include "features/idle/tower/BoxAwardMenu.h"
#include "features/idle/tower/DestroyWhenTowerFloorChange.h"
#include "features/idle/tower/TowerLayouts.h"
#include "features/idle/tower/TowerRequests.h"
#include "features/activities/ActivityFeature.h"
#include "app/chat/ChatClient.h"
#include "features/social/chat/ChatMenuLayout.h"
#include "features/social/chat/ChatServices.h"
#include "features/social/guild/boss/GuildBossLayout.h"
#include "features/social/guild/menu/GuildMenuLayout.h"
#include "features/social/guild/raid/GuildRaidManager.h"
#include "features/social/guild/records/GuildTargets.h"
#include "features/social/encounters/EncounterFeature.h"
#include "features/social/sharing/SharingFeature.h"
#include "features/social/rankings/RankingMenuLayout.h"
#include "features/social/friends/FriendLayouts.h"
#include "features/social/friends/FriendSocketRequests.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "features/progression/hub/BottomBarLogic.h"
#include "features/progression/hub/UpperBarLogic.h"
#include "features/progression/hub/BuildingUpgradeMenu.h"
#include "features/modes/duel/DuelBattleRequests.h"
#include "features/modes/duel/DuelFeature.h"
#include "features/modes/raid/RaidFeature.h"
#include "features/modes/raid/screens/RaidScreens.h"
#include "features/modes/floorrank/FloorRankScreens.h"
#include "features/hero/HeroFeature.h"
#include "features/progression/hub/BossFightRequests.h"
#include "features/progression/hub/HubFeature.h"
#include "features/progression/hub/TrialRequests.h"
#include "features/progression/hub/VitalityRequests.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "features/social/mail/MailMenuLayout.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "features/gear/supporters/SupporterEdition.h"
#include "features/progression/tasks/TaskServices.h"
#include "framework/FlintLog.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/widgets/SlidableMenu.h"
#include "ui/localization/TranslationManager.h"
#include "ui/localization/UITextTranslater.h"
#include "debug/client/VisibleTexts.h"
#include "ui/text/TextServices.h"
#include "net/OXRestClient.h"
#include "net/OXTCPManager.h"
#include "net/ReactiveWebRequest.h"
#include "net/ReplyWait.h"
#include "platform/base/DateTime.h"
#include "platform/base/DeviceClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/WeakRef.h"
#include "platform/engine/Transform.h"
#include "platform/io/Paths.h"
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/WebBundleFetcher.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/DynamicFont.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/web/WebRequest.h"
#include "ui/widgets/SupporterCardSeams.h"

namespace Orvex::App {

namespace {

std::atomic<bool> stopRequested{false};  // by a signal
bool runFinished = false;                // the auto-login got into the game or failed
bool limitReached = false;               // the frame or time limit ended the run
bool gameEntered = false;                // the character is in the player state
bool routeOpened = false;                // the run's route has opened its menu
bool filesFailed = false;                // a battle log or picture could not be written
bool playFinished = false;               // --play: the mode reached its finish
int enteredFrame = 0;                    // the frame the character was entered
bool scriptOver = false;                 // --script: the last step has run, or one failed
bool scriptFailed = false;               // --script: a step failed
std::uint64_t barsBeforeOpen = 0;        // --open: the floating bars shown before the menu opened
// --strict: what fails the run at its end; the log's sink reads it from any thread.
std::atomic<StrictCauses*> strictCauses{nullptr};

// The game as a player first sees it: entered, and the battle the login starts under way (or none
// within ReadyWithinFrames: a build without one). Menus opened before would be closed by its start.
constexpr int ReadyWithinFrames = 300;
bool GameReady() {
    if (!gameEntered)
        return false;
    const auto* game = Orvex::Data::GameManager::Instance();
    return game == nullptr || game->isGameStart() ||
           platform::Time::frameCount() - enteredFrame > ReadyWithinFrames;
}

// Runs an action once the game is ready.
class OnceReady : public platform::Behaviour {
public:
    explicit OnceReady(std::function<void()> action) : _action(std::move(action)) {}
    void Update() override {
        if (_action && GameReady())
            std::exchange(_action, nullptr)();
    }

private:
    std::function<void()> _action;
};

// The fixed instant a driven run's clocks start from, so that neither the machine nor the hour
// changes a run: the client, the in-process server and their replies read one time.
const std::int64_t FastStartTicks =
    platform::DateTime(2026, 1, 5, 8, 0, 0, platform::DateTimeKind::Utc).Ticks();
std::atomic<std::int64_t> fastTicks{0};

// How long a driven run waits, on the wall clock, for a reply before giving it up. Its game clock
// stands still meanwhile, so a reply is never late in game time: a limit a loaded machine could
// reach (a player's 20 s for a request) would let the machine's load change what the run does.
constexpr std::chrono::minutes DrivenReplyLimit{10};

// Frames of 1/30 s back to back, each once every reply on its way has arrived.
void RunFast() {
    platform::Engine& engine = platform::Engine::Instance();
    constexpr std::int64_t TicksPerSecond = 10'000'000;
    for (std::int64_t frame = 0; !engine.QuitRequested(); ++frame) {
        if (!Orvex::Net::ReplyWait::Await(DrivenReplyLimit))
            Flint::FlintLog::LogWarning(
                "--fast: a reply did not arrive within 10 minutes; going on");
        fastTicks = FastStartTicks + frame * TicksPerSecond / 30;
        engine.Step(1.0f / 30.0f);
    }
}

// One line of standard output, whole and at once: lines from other threads never split it, and a
// run that is killed keeps every line written so far (redirected output is otherwise buffered).
void PrintLine(std::string_view text) {
    static std::mutex lock;
    std::string line(text);
    line += '\n';
    std::lock_guard guard(lock);
    std::cout.write(line.data(), static_cast<std::streamsize>(line.size()));
    std::cout.flush();
}

// Ends the loop at the frame or time limit or on a signal, writing the snapshot first. A battle the
// run stays in first reports its last fights (for at most SettleFrames) and writes its files.
class RunLimit : public platform::Behaviour {
public:
    RunLimit(const ClientRunOptions& options, AppMenuHost* menus, ClientRunBattle* battle)
        : _options(options), _menus(menus), _battle(battle) {}

    void Update() override {
        if (_done)
            return;
        if (!_closing) {
            const double now = platform::Time::realtimeSinceStartupAsDouble();
            const bool limit =
                (_options.Frames && platform::Time::frameCount() >= *_options.Frames) ||
                (_options.Seconds && now >= *_options.Seconds) ||
                (_options.LoginSeconds && !gameEntered && now >= *_options.LoginSeconds);
            if (!limit && !stopRequested && !runFinished)
                return;
            _closing = true;
            limitReached = limit;
        }
        if (_battle != nullptr && gameEntered && !_battle->Settled() &&
            ++_settleFrames < SettleFrames)
            return;
        _done = true;
        if (_battle != nullptr && gameEntered && !_battle->Finish())
            filesFailed = true;
        if (!_options.Snapshot.empty())
            WriteSnapshot();
        ReadTexts();
        platform::Application::Quit();
    }

    // The visible texts at the end: into --ui-text, and under --strict what is untranslated.
    void ReadTexts() {
        StrictCauses* strict = strictCauses;
        if ((_options.UiText.empty() && strict == nullptr) || _menus->Camera() == nullptr)
            return;
        const VisibleTexts::Screen screen =
            VisibleTexts::Read(*_menus->Camera(), strict != nullptr);
        if (strict != nullptr)
            strict->Judge(screen);
        if (_options.UiText.empty())
            return;
        std::ofstream out(_options.UiText, std::ios::binary | std::ios::trunc);
        for (const VisibleText& text : screen.Texts)
            out << text.Line() << '\n';
        out.flush();
        if (!out) {
            std::cerr << "ulmarch: cannot write " << _options.UiText << std::endl;
            filesFailed = true;
        }
    }

    void WriteSnapshot() {
        try {
            platform::ui::UiSnapshot::Options shot;
            shot.Camera = _menus->Camera();
            platform::ui::UiSnapshot::WritePng(_options.Snapshot,
                                               platform::ui::UiSnapshot::Render(shot));
            Flint::FlintLog::Log("snapshot written to " + _options.Snapshot);
        } catch (const std::exception& e) {
            // As a battle log that cannot be written, a picture that cannot fails the run.
            Flint::FlintLog::LogError(std::string("snapshot failed: ") + e.what());
            std::cerr << "ulmarch: cannot write the snapshot " << _options.Snapshot << ": "
                      << e.what() << std::endl;
            filesFailed = true;
        }
    }

private:
    static constexpr int SettleFrames = 30 * 30;

    ClientRunOptions _options;
    AppMenuHost* _menus;
    ClientRunBattle* _battle;
    bool _closing = false;
    int _settleFrames = 0;
    bool _done = false;
};

// Follows the run's route once the game is entered, the way its button would, and waits for the
// route's menu on the main-menu group. Without a limit the run ends there, or as failed when the menu
// is not open within ten seconds (a destination this build lacks opens nothing).
class RouteFollower : public platform::Behaviour {
public:
    RouteFollower(std::int32_t id, bool limited) : _id(id), _limited(limited) {}

    void Update() override {
        if (!GameReady() || routeOpened)
            return;
        const UI::MenuBaseExtensions::MenuRoute* route = UI::MenuBaseExtensions::FindMenuRoute(_id);
        if (!_followedAt) {
            _followedAt = platform::Time::frameCount();
            UI::MenuBaseExtensions::ToMenu(_id);
            // A route without a menu (the fight) is done once followed.
            if (!route || route->Menu.empty())
                Opened();
            return;
        }
        auto* main = UI::MainMenuUIGroupManager::Instance();
        if (main && main->getMenu(std::string(route->Menu)))
            Opened();
        else if (!_limited && platform::Time::frameCount() - *_followedAt > OpenWithinFrames)
            runFinished = true;
    }

private:
    static constexpr int OpenWithinFrames = 300;

    void Opened() {
        routeOpened = true;
        Flint::FlintLog::Log("route " + std::to_string(_id) + " followed");
        if (!_limited)
            runFinished = true;
    }

    std::int32_t _id;
    bool _limited;
    std::optional<int> _followedAt;
};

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

std::size_t pressesDone = 0;  // the widgets of --press clicked so far, in order

// Clicks the object as a finger would; false (logged) when nothing there takes the touch.
bool ClickObject(platform::GameObject* target, const std::string& shown) {
    const ScreenActions::Tap tap = ScreenActions::TapObject(target, false);
    if (!tap.Failure.empty()) {
        Flint::FlintLog::LogError("--press: " + tap.Failure);
        return false;
    }
    PrintLine("pressed: " + shown);
    return true;
}

// Clicks the widgets of --press in order, each once it is active: MENU/PATH below an open menu of
// any group, a plain NAME the first object of that name in the menu of --open. The first waits for
// the game (and the menu of --open), each later one for the screen to settle after the one before.
// Without a limit the run ends a moment after the last click; a widget that is not active within
// ten seconds fails the run.
class PressChain : public platform::Behaviour {
public:
    PressChain(std::vector<std::string> presses, std::string openMenu, std::shared_ptr<bool> opened,
               bool limited)
        : _presses(std::move(presses)),
          _openMenu(std::move(openMenu)),
          _opened(std::move(opened)),
          _limited(limited) {}

    void Update() override {
        if (_over) {
            if (!_limited && ++_after > kSettleFrames)
                runFinished = true;
            return;
        }
        if (!GameReady() || (!_openMenu.empty() && !*_opened))
            return;
        // A new system's notice takes the taps on the screen until it has flown and closed by
        // itself: a finger waits for it, as the script runner does.
        if (NoticeShown()) {
            _activeFrames = 0;
            return;
        }
        if (pressesDone == 0 && _openMenu.empty() && !LoginOver())
            return;
        if (pressesDone > 0 && _quiet < StepRunner::kQuietFrames) {
            _quiet = ScreenActions::Quiet() ? _quiet + 1 : 0;
            if (_quiet < StepRunner::kQuietFrames && ++_settling < kSettleWithinFrames)
                return;
            _quiet = StepRunner::kQuietFrames;
        }
        const std::string& press = _presses[pressesDone];
        if (platform::GameObject* target = Find(press)) {
            if (++_activeFrames < kSettleFrames)
                return;
            if (!ClickObject(target, press)) {
                _over = true;
                return;
            }
            _over = ++pressesDone == _presses.size();
            _activeFrames = _waited = _settling = _quiet = 0;
            return;
        }
        if (++_waited > kAppearWithinFrames) {
            _over = true;
            PrintLine("press failed: " + press + " never appeared");
        }
    }

private:
    static constexpr int kSettleFrames = 5;
    static constexpr int kAppearWithinFrames = 300;
    static constexpr int kSettleWithinFrames = 900;
    static constexpr int kTapGapFrames = NewPlayerFinger::kTapGapFrames;

    static bool NoticeShown() {
        const std::vector<UI::MenuBase*> menus = ScreenActions::OpenMenus();
        return std::any_of(menus.begin(), menus.end(), [](const UI::MenuBase* menu) {
            const platform::GameObject* root = menu->GetGameObject();
            return root->Name() == "NewPlayMenu" && root->ActiveInHierarchy();
        });
    }

    // Before the first press the login's own pop-ups are closed by their buttons (but the one the
    // press reaches into) and its notices have flown, as before a script's first step: a press
    // made as a notice opens lands under it.
    bool LoginOver() {
        if (_clear >= StepRunner::kClearFrames)
            return true;
        if (++_clearing > kSettleWithinFrames) {
            Flint::FlintLog::LogWarning("--press: the login's pop-ups did not settle; pressing");
            _clear = StepRunner::kClearFrames;
            return true;
        }
        if (!ScreenActions::Quiet() || NoticeShown() || ++_sinceClose < kTapGapFrames) {
            _clear = 0;
            return false;
        }
        const std::string& press = _presses.front();
        if (platform::GameObject* close =
                NewPlayerFinger::LoginPopupClose(press.substr(0, press.find('/')))) {
            _clear = 0;
            _sinceClose = 0;
            if (ScreenActions::TapObject(close, true).Failure.empty())
                Flint::FlintLog::Log("--press: closing the login pop-up " +
                                     ScreenActions::PathOf(close));
            return false;
        }
        return ++_clear >= StepRunner::kClearFrames;
    }

    platform::GameObject* Find(const std::string& press) const {
        if (press.find('/') != std::string::npos)
            return ScreenActions::Find(press);
        return ScreenActions::FindActive(ScreenActions::OpenMenuObject(_openMenu), press);
    }

    std::vector<std::string> _presses;
    std::string _openMenu;
    std::shared_ptr<bool> _opened;
    bool _limited;
    bool _over = false;
    int _activeFrames = 0;
    int _waited = 0;
    int _settling = 0;
    int _quiet = 0;
    int _after = 0;
    int _clear = 0;
    int _clearing = 0;
    int _sinceClose = kTapGapFrames;
};

// The hub has been on screen: the town current and idle, no battle in front.
bool hubOpened = false;

// The town's main menu is the current menu of its group, shown, not under a loading screen, and
// no battle is in front of it (one may run behind it).
bool HubOnScreen() {
    Hub::MainMenuLogic* menu = Hub::MainMenuLogic::Instance();
    if (menu == nullptr || !menu->CheckEnableState())
        return false;
    auto* group = Orvex::UI::MainMenuUIGroupManager::Instance();
    if (group == nullptr || !group->GroupRoot ||
        !group->GroupRoot->GetGameObject()->ActiveInHierarchy())
        return false;
    const auto* game = Orvex::Data::GameManager::Instance();
    return game == nullptr || game->isRunBackGround();
}

// Prints the hub's line once the hub has stayed on screen a moment; an auto-login alone ends there.
class HubWatch : public platform::Behaviour {
public:
    explicit HubWatch(bool endThere) : _endThere(endThere) {}

    void Update() override {
        // An auto-login alone ends once the login's loading screen has left the hub it covers.
        if (_endPending) {
            if (platform::GameObject::FindObjectOfType<LoadingMenuLogic>() == nullptr ||
                ++_pendingFrames > kLoadingCloseFrames)
                runFinished = true;
            return;
        }
        if (hubOpened || !gameEntered)
            return;
        _shownFrames = HubOnScreen() ? _shownFrames + 1 : 0;
        if (_shownFrames < kSteadyFrames)
            return;
        hubOpened = true;
        std::string names = Hub::MainMenuLogic::MenuName;
        if (Hub::BottomBarLogic::Instance() != nullptr)
            names += std::string(", ") + Hub::BottomBarLogic::MenuName;
        if (Hub::UpperBarLogic::Instance() != nullptr)
            names += std::string(", ") + Hub::UpperBarLogic::MenuName;
        if (Hub::AllButtonMenuLogic::Instance() != nullptr)
            names += std::string(", ") + Hub::AllButtonMenuLogic::MenuName;
        PrintLine("hub open: " + names);
        _endPending = _endThere;
    }

private:
    // A battle started behind the town comes to the front for a frame or two while it loads.
    static constexpr int kSteadyFrames = 10;
    // The loading screen closes 0.8 s after its loading ends; a longer wait ends the run all the same.
    static constexpr int kLoadingCloseFrames = 90;
    bool _endThere;
    bool _endPending = false;
    int _pendingFrames = 0;
    int _shownFrames = 0;
};

// Opens the menu of `--open` on the main-menu group, as its button would; `opened` says when it has.
void OpenMenu(const ClientRunOptions& options, std::shared_ptr<bool> opened) {
    barsBeforeOpen = Orvex::UI::UIPopMenuManager::Instance().FloatingBarsShown();
    const auto debugMenu = [opened, name = options.Open](bool open) {
        *opened = open;
        if (open)
            PrintLine("menu open: " + name);
    };
    if (Orvex::Debug::OpenDebugMenu(options.Open, debugMenu))
        return;
    auto* main = Orvex::UI::MainMenuUIGroupManager::Instance();
    if (!main) {
        Flint::FlintLog::LogError("--open: no main-menu group for " + options.Open);
        return;
    }
    // A name no menu is registered under never opens: the run ends at once.
    if (!AppMenuHost::IsRegisteredMenu(options.Open)) {
        Flint::FlintLog::LogError("--open: no menu " + options.Open + " in this build");
        runFinished = true;
        return;
    }
    Orvex::UI::MenuBase::Param param;
    if (options.OpenId)
        param.emplace_back(*options.OpenId);
    main->popMenu<Orvex::UI::MenuBase>(
        options.Open,
        [opened, name = options.Open](Orvex::UI::MenuBase* menu) {
            *opened = menu != nullptr;
            // A slide-out menu opens slid in, as its show button has it.
            if (auto* slide = dynamic_cast<Orvex::UI::SlidableMenu*>(menu))
                slide->SetIsShow(true);
            if (*opened)
                PrintLine("menu open: " + name);
        },
        true, std::move(param));
}

// The limit that ends a run, as its option gives it: "10 s" or "300 frames".
std::string LimitText(const ClientRunOptions& options) {
    std::ostringstream text;
    if (options.Seconds)
        text << *options.Seconds << " s";
    else if (options.Frames)
        text << *options.Frames << " frames";
    return text.str();
}

// The log: every line to standard output, and to the strict causes when the run is strict (the
// causes are returned, to be read at the end).
std::unique_ptr<StrictCauses> RouteLog(const ClientRunOptions& options) {
    Flint::FlintLog::LogNormal = true;
    Flint::FlintLog::LogWarnings = true;
    std::unique_ptr<StrictCauses> strict;
    if (options.Strict) {
        // The character's name shows as the player typed it.
        std::vector<std::string> names;
        if (options.AutoLoginName)
            names.push_back(*options.AutoLoginName);
        strict = std::make_unique<StrictCauses>(
            [](std::int64_t id) {
                return UI::TranslationManager::All().contains(static_cast<std::int32_t>(id));
            },
            std::move(names));
    }
    strictCauses = strict.get();
    Flint::FlintLog::SetSink([](platform::LogType type, std::string_view line,
                                const platform::EngineObject*) {
        // An error, a failed assertion or an unhandled exception is a fault the run met: it fails a
        // strict run and stands out for the scripts that read the output. A warning is neither.
        const bool error = type == platform::LogType::Error || type == platform::LogType::Assert ||
                           type == platform::LogType::Exception;
        if (StrictCauses* causes = strictCauses)
            causes->Log(line, error);
        if (error)
            PrintLine("error: " + std::string(line));
        else
            PrintLine(line);
    });
    Flint::FlintLog::InstallEngineSink();
    return strict;
}

// The edition the screens are drawn for.
void ChooseEdition(const std::string& edition) {
    AppManager::CurrentEdition = edition == "jp"   ? AppManager::Edition::Japanese
                                 : edition == "tw" ? AppManager::Edition::Taiwanese
                                                   : AppManager::Edition::Korean;
    Orvex::Supporters::SupporterEdition::Japanese = AppManager::IsJapanese();
    Orvex::Blessings::BlessSuitShop::Japanese = AppManager::IsJapanese();
}

// A run starts with none of its outcomes seen (the client may run more than once in a process).
void ClearOutcomes() {
    runFinished = false;
    limitReached = false;
    gameEntered = false;
    routeOpened = false;
    filesFailed = false;
    playFinished = false;
    pressesDone = 0;
    hubOpened = false;
    scriptOver = false;
    scriptFailed = false;
}

// The output files writable and the data folder created and set as the player's; the folder, or
// none (said on standard error) when a file or the folder cannot be had.
std::optional<std::filesystem::path> PrepareFolders(const ClientRunOptions& options) {
    for (const std::string* path : {&options.BattleLog, &options.Picture}) {
        if (!path->empty() && !ClientRunBattle::CheckWritable(*path))
            return std::nullopt;
    }

    std::error_code error;
    const std::filesystem::path data = std::filesystem::absolute(options.DataDir, error);
    if (!error)
        std::filesystem::create_directories(data, error);
    if (error) {
        std::cerr << "ulmarch: cannot create the data folder " << data << ": " << error.message()
                  << std::endl;
        return std::nullopt;
    }
    platform::Paths::SetPersistentDataPath(data);
    platform::Paths::SetStreamingAssetsPath(options.StreamingAssets);
    // The application's data folder holds the streaming assets and the resources (maps, models).
    platform::Paths::SetDataPath(std::filesystem::path(options.StreamingAssets).parent_path());
    platform::PlayerPrefs::KeepDeviceIdCopy();
    return data;
}

// Whether the local server's state file at `path` holds a character (a folder played before); a
// file that does not open holds none here, and the server's own start says what is wrong with it.
bool HoldsCharacter(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return false;
    try {
        devserver::DevState state(path);
        return !state.Select("SELECT 1 FROM characters LIMIT 1").empty();
    } catch (const std::exception&) {
        return false;
    }
}

// The account centre the client talks to: --server's, or the local server started in-process on
// the data folder (false, said on standard error, when it does not start).
bool ConnectServer(const ClientRunOptions& options, const std::filesystem::path& data,
                   std::unique_ptr<devserver::DevServer>& server) {
    std::string center = options.Server;
    if (center.empty()) {
        devserver::DevServerOptions serverOptions;
        serverOptions.StatePath = (data / "devserver.db").string();
        serverOptions.SampleGear = options.SampleGear;
        serverOptions.ExtraUnlocks = options.Unlocks;
        serverOptions.AwayMinutes = options.AwayMinutes;
        serverOptions.StartFloor = options.StartFloor;
        // The first battle's run, alone or as the first of every mode, and the tutorials' runs
        // play a character that has not seen them (the first tutorial's rows are for rank 1).
        serverOptions.PastFirstLogin = options.Play != "first" && options.Play != "tutorial" &&
                                       options.Play != "tutorial2" &&
                                       options.Play != Orvex::Debug::ModeDriver::All;
        // The second tutorial's run plays it as a new user's login starts it; a folder whose
        // server holds a character already is no new user's, and its login is answered as any.
        if (options.Play == "tutorial2" && !HoldsCharacter(serverOptions.StatePath))
            serverOptions.LoginExtraParams[AppManager::TEACH_KEY] = "yes";
        serverOptions.ActivityRecords = true;
        serverOptions.SampleAnnouncements = true;
        serverOptions.SampleGuilds = true;
        if (options.Seed)
            serverOptions.DrawSeed = static_cast<std::uint32_t>(*options.Seed);
        try {
            // Opening the state file can fail as well as binding the ports.
            server = std::make_unique<devserver::DevServer>(serverOptions);
            server->Start();
        } catch (const std::exception& e) {
            std::cerr << "ulmarch: the local server did not start (its state file: "
                      << serverOptions.StatePath << "): " << e.what() << std::endl;
            return false;
        }
        center = server->CenterUrl();
        BridgeSettings::NoticeUrl = server->BaseUrl() + "/notice/news.html";
        Flint::FlintLog::Log("local server at " + server->BaseUrl());
    }
    Orvex::Net::OXRestClient::SetCenterAddress(Orvex::Net::OXRestClient::SwitchServer::内网测试服,
                                               center);
    return true;
}

// --fast: game time driven frame by frame, one request at a time, each frame waiting for the
// local server's replies in flight.
void DriveTimeFast() {
    fastTicks = FastStartTicks;
    platform::DeviceClock::SetSource([] { return fastTicks.load(); });
    platform::WebRequest::SetOneAtATime(true);
    Orvex::Net::ReactiveWebRequest::SetPostTimeout(DrivenReplyLimit);
    Orvex::Net::ReplyWait::SetPeer(&devserver::socket::SocketServer::FramesQueued,
                                   &devserver::socket::SocketServer::FramesRead);
    ScreenActions::SetDrivenReplies(true);
}

// The composition root, first part: the hook slots the lower layers declare for the data, text
// and battle layers, installed once for the run.
void InstallLayerSlots() {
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
    Orvex::Data::StatusAdmission::Install();
    Orvex::Data::PlayerCamera::RegisterResource();
    Orvex::Data::PlayerCamera::InstallMenuProjection();
    Orvex::Data::BattleWorldView::Install();
    Orvex::Data::OutlinePerson::Install();
    Orvex::Data::BattleHud::Install();
    Orvex::Data::BattleMenuLogic::Install();
    // What the guides read of the battle display: the search button, the full-bag hint.
    auto& battleGuides = Orvex::Data::BattleGuideSeam::Current();
    battleGuides.SearchMapButton = []() -> platform::Transform* {
        auto* hud = Orvex::Data::BattleMenuLogic::Instance();
        platform::GameObject* button = hud != nullptr ? hud->BtnSearchMap() : nullptr;
        return button != nullptr ? button->GetTransform() : nullptr;
    };
    battleGuides.FullEquipHintShown = [] {
        auto* hud = Orvex::Data::BattleMenuLogic::Instance();
        platform::GameObject* hint = hud != nullptr ? hud->FullEquipHintGo() : nullptr;
        return hint != nullptr && hint->GetTransform()->ChildCount() > 0 &&
               hint->GetTransform()->GetChild(0)->GetGameObject()->ActiveSelf();
    };
    // The failure tips' gem shortcut: the town's equipment menu on its gem tab.
    Orvex::Data::FailTipMenu::OpenEquipMenuOnTab() = [](std::int32_t tab) {
        if (auto* town = Orvex::UI::MainMenuUIGroupManager::Instance())
            town->popMenu<Orvex::Equipment::EquipMenuLogic>(
                Orvex::Equipment::EquipMenuLogic::MenuName,
                [tab](Orvex::Equipment::EquipMenuLogic* menu) {
                    if (menu != nullptr)
                        menu->SetStartingTab(tab);
                });
    };
    Orvex::Data::ResultScreens::Install();
    Orvex::Data::TreasureMapLayouts::Register();
    Orvex::Data::VitalityRequests::Install();
    Orvex::Data::ScreenEffectShaders::Register();
    Orvex::Data::ScreenEffectShaders::InstallMenuSeams();
    Orvex::UI::UITextTranslater::IsJapanese = &AppManager::IsJapanese;
}

// The composition root, second part: the app's targets and every feature area's registrations and
// slots, then the debug tools.
void InstallFeatureSlots() {
    StreamingAssetCGPlayer::RegisterScene();
    CreateRoleMenuLogic2::Install();
    PlatformBridges::Install();
    AppStateTargets::Install();
    // After the app's targets: the battle manager answers its own entries over them.
    Orvex::Data::GameManager::Install();
    // The game modes' classes by name.
    Orvex::Data::IGameModeProUlmarch::Register();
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
    Orvex::Chat::ChatServices::Install();
    Orvex::Chat::ChatMenuLayout::Register();
    Orvex::Artifacts::ArtifactLayouts::RegisterAll();
    Orvex::Artifacts::SupporterArtifactLayouts::Install();
    Orvex::GodWords::GodWordFeature::Install();
    Orvex::Blessings::BlessFeature::Install();
    Orvex::Guide::GuideFeature::Install();
    Orvex::Draw::DrawLayouts::RegisterMenus();
    Orvex::Tower::TowerLayouts::RegisterMenus();
    Orvex::Tower::TowerRequests::Install();
    Orvex::Tower::BoxAwardMenuLogic::Install();
    Orvex::Tower::DestroyWhenTowerFloorChange::Install();
    Orvex::Charge::ChargeFeature::Install();
    Orvex::Market::MarketFeature::Install();
    Orvex::Market::MarketEquipSeams::Install();
    Orvex::BlackMarket::BlackMarketFeature::Install();
    Orvex::Mail::MailMenuLayout::Register();
    Orvex::Friends::FriendLayouts::Register();
    Orvex::Friends::InstallFriendPushes();
    Orvex::Encounters::RankingMenuLayout::Register();
    Orvex::Encounters::EncounterFeature::Install();
    Orvex::Sharing::SharingFeature::Install();
    Orvex::Activities::ActivityFeature::Install();
    Orvex::Guild::GuildTargets::Install();
    Orvex::Guild::GuildMenuLayout::Install();
    Orvex::Guild::GuildBossLayout::Install();
    Orvex::Guild::GuildRaidManager::Install();
    Orvex::Hub::HubFeature::Install();
    Orvex::Data::BossFightRequests::Install();
    Orvex::Net::InstallTrialReport();
    // The team's player card goes back to the town and opens the hero's screen from the bottom bar.
    auto& supporterCards = Orvex::Supporters::SupporterCardSeams::Current();
    supporterCards.BottomBarExists = [] {
        return Orvex::Hub::BottomBarLogic::Instance() != nullptr;
    };
    supporterCards.BottomBarCharacterClick = [] {
        if (auto* bar = Orvex::Hub::BottomBarLogic::Instance())
            bar->OnBtnCharacterClicked(nullptr, false);
    };
    Orvex::Hero::HeroFeature::Install();
    Orvex::Duel::DuelFeature::Install();
    Orvex::Data::DuelBattleRequests::Install();
    Orvex::Raid::RaidFeature::Install();
    Orvex::Raid::RaidScreens::Install();
    Orvex::ActivityRaid::ActivityRaidFeature::Install();
    Orvex::Data::SingleBossRequests::Install();
    // The fashion preview hides the single-boss page's 3D view of an open festival menu.
    Orvex::Equipment::EquipScreenSeams::Current().RaidBossViewHolder =
        &Orvex::ActivityRaid::OpenSingleBossViewHolder;
    Orvex::FloorRank::FloorRankScreens::Install();
    // The vault's artifact screens redraw the building page they were opened from.
    Orvex::Artifacts::VaultSeams::Current().RefreshUpgradeCondition =
        [](Orvex::UI::MenuBase& page) {
            if (auto* building = dynamic_cast<Orvex::Hub::BuildingUpgradeMenu*>(&page))
                building->RefreshUpgradeCondition();
        };
    Orvex::Debug::InstallDebugTools();
}

// What the steps of a run share from the menus to the exit code.
struct RunState {
    std::unique_ptr<AppMenuHost> Menus;
    std::optional<std::uint32_t> Entered;     // the character, once it is in the player state
    std::optional<std::string> LoginFailure;  // why the auto-login stopped short of the game
    std::shared_ptr<bool> Opened = std::make_shared<bool>(false);  // --open: the menu opened
    AppManager* App = nullptr;
    ClientRunBattle* Battle = nullptr;
    StepRunner* Runner = nullptr;
    devserver::DevServer* Server = nullptr;  // the local server started in-process, if any
    int ScriptLine = 0;                      // --script: where the runner stood when the run ended
};

// The menu host on the run's font, the popups' and prefabs' font with it.
void CreateMenus(RunState& run) {
    auto font = LoadFont();
    Orvex::UI::PopupMenus::SetFont(font);
    StartMenuLogic::RegisterPrefabKind(font);
    SampleAtlases::Register();
    run.Menus = std::make_unique<AppMenuHost>(720, 1560, font);
    AppSeams::Current().Menus = run.Menus.get();
}

// The login's two ends: the character entered (then --open's menu once the game is ready), or the
// first step that would wait on a player, which nobody answers in a headless login.
void WatchLogin(const ClientRunOptions& options, RunState& run) {
    CreateRoleMenuLogic2::AutoLoginName = options.AutoLoginName;
    AppManager::Entered = [&run, &options](std::uint32_t characterId) {
        run.Entered = characterId;
        gameEntered = true;
        enteredFrame = platform::Time::frameCount();
        PrintLine("logged in: character " + std::to_string(characterId));
        if (run.Battle != nullptr)
            run.Battle->Entered();
        if (!options.Open.empty()) {
            platform::GameObject::Create("OpenMenu")
                ->AddComponent<OnceReady>(
                    [&options, opened = run.Opened] { OpenMenu(options, opened); });
        }
    };
    AppManager::LoginFailed = [&run](const std::string& reason) {
        if (!CreateRoleMenuLogic2::AutoLoginName || run.Entered || run.LoginFailure)
            return;
        run.LoginFailure = reason;
        // The client hears only how a request failed; why the local server could not keep its state
        // (a data folder it cannot write) is the server's to say.
        if (run.Server) {
            if (const auto fault = run.Server->State().LastStorageFault()) {
                const auto folder =
                    std::filesystem::path(run.Server->Options().StatePath).parent_path();
                *run.LoginFailure +=
                    " (the local server cannot keep its state in the data folder " +
                    folder.string() + ": " + *fault + ")";
            }
        }
        PrintLine("login failed: " + *run.LoginFailure);
        runFinished = true;
    };
}

// The root object and the app's own objects beside it.
void CreateApp(const ClientRunOptions& options, RunState& run) {
    platform::GameObject::Create("SDKEventHandler")->AddComponent<SDKEventHandler>();
    platform::GameObject::Create("OfferwallPlacement")->AddComponent<OfferwallPlacement>();
    platform::GameObject* root = platform::GameObject::Create("AppManager");
    run.App = root->AddComponent<AppManager>();
    if (options.Seed) {
        run.App->RandomDebug = true;
        run.App->DebugSeed = *options.Seed;
    }
    Orvex::Debug::AttachDebugTools(root);
    Orvex::Draw::DrawArView::Install(root);
    // The chat client lives with the app; the chat menu's centre starts it with the game socket.
    platform::GameObject::Create("ChatClient", root)->AddComponent<Orvex::Chat::ChatClient>();
    platform::GameObject::Create("QDHotUpdateManager")->AddComponent<QDHotUpdateManager>();
}

// An auto-login that nothing else drives and no limit bounds: it ends once the hub is open.
bool Alone(const ClientRunOptions& options) {
    return options.AutoLoginName && !options.Window && !options.Route && !options.LimitGiven &&
           options.Open.empty() && options.Press.empty() && options.Play.empty() &&
           !options.ListSeams && !options.ListMenus && !options.Script && options.Crawl.empty();
}

// --crawl: once the town is open, every tap on every screen it reaches; the run ends with it.
void AddCrawler(const ClientRunOptions& options, RunState& run, StrictCauses* strict) {
    Crawler::Hooks hooks;
    hooks.Ready = [] { return GameReady() && hubOpened; };
    hooks.Camera = [host = run.Menus.get()] { return host->Camera(); };
    hooks.Print = PrintLine;
    hooks.Done = [](bool failed) {
        filesFailed = filesFailed || failed;
        runFinished = true;
    };
    hooks.Strict = strict;
    platform::GameObject::Create("Crawler")->AddComponent<Crawler>(options.Crawl, std::move(hooks));
}

// What drives the run once the game is entered, as the options ask: the battle, a mode, the
// limit, the hub's watch, a finger, a script, presses, a route, the seam listing.
void AddDrivers(const ClientRunOptions& options, RunState& run, StrictCauses* strict) {
    // With a limit the auto-login stays in the game: the main battle plays itself. A run that asks
    // for the battle's files (a script without a limit too) has them written at its end.
    if (options.AutoLoginName && (options.LimitGiven || !options.Play.empty() ||
                                  !options.BattleLog.empty() || !options.Picture.empty())) {
        run.Battle = platform::GameObject::Create("ClientRunBattle")
                         ->AddComponent<ClientRunBattle>(
                             PrintLine, ClientRunBattle::Files{options.BattleLog, options.Picture});
    }
    // The mode driver taps as the run's finger does: at a widget's centre, once the screen has
    // settled, and only when nothing lies over it.
    Orvex::Debug::ModeDriver::SetFinger(
        {[](const std::string& path) { return ScreenActions::Find(path); },
         [](platform::GameObject* target, const std::string& what) {
             if (!ScreenActions::Quiet())
                 return false;
             static std::string lastMiss;
             const ScreenActions::Tap tap = ScreenActions::TapObject(target, true);
             if (!tap.Failure.empty()) {
                 // Said once while the same tap keeps missing.
                 if (tap.Failure != lastMiss)
                     Flint::FlintLog::Log("play: missed " + what + ": " + tap.Failure);
                 lastMiss = tap.Failure;
                 return false;
             }
             lastMiss.clear();
             Flint::FlintLog::Log("play: tapping " + what);
             return true;
         }});
    // --play: the mode driver enters the mode once the game is ready and ends the run at its finish
    // (with a script, the script's end does: the mode is only the login's tutorial it plays).
    if (!options.Play.empty()) {
        platform::GameObject::Create("ModeDriver")
            ->AddComponent<Orvex::Debug::ModeDriver>(
                options.Play, &GameReady, PrintLine,
                [scripted = options.Script.has_value()](bool finished) {
                    playFinished = finished;
                    if (!scripted)
                        runFinished = true;
                });
    }
    platform::GameObject::Create("RunLimit")
        ->AddComponent<RunLimit>(options, run.Menus.get(), run.Battle);
    // An auto-login alone ends once the hub is open.
    platform::GameObject::Create("HubWatch")->AddComponent<HubWatch>(Alone(options));
    // A run without a script taps the guides the game shows, as a player's finger would (a script
    // taps them in its guide steps); a new player's also what the game points it at.
    // In a window the person taps them.
    if (options.AutoLoginName && !options.Script && !options.Window) {
        NewPlayerFinger::Hooks finger;
        finger.Ready = &GameReady;
        finger.HubSeen = [] { return hubOpened; };
        finger.Print = [](const std::string& line) { Flint::FlintLog::Log(line); };
        finger.GuidesOnly = !options.Play.empty() || options.Route || !options.Open.empty() ||
                            !options.Press.empty();
        // A run that stays in the game goes back to the battle from the town, as a player who
        // came to play does.
        finger.StayInGame = options.LimitGiven && !finger.GuidesOnly;
        finger.ClosePopups = finger.StayInGame || !options.Play.empty();
        // A crawl's taps are the finger once the town is open: nothing else follows the screens.
        finger.Follow = !options.NoFollow && options.Crawl.empty();
        platform::GameObject::Create("NewPlayerFinger")->AddComponent<NewPlayerFinger>(finger);
    }
    // --script: its steps once the game is ready and the town idle (or a build without a town
    // has had its time to show one), or from the first screen of a tutorial the login plays (a
    // new character's first login; with --play, the tutorial that mode starts).
    if (options.Script) {
        StepRunner::Hooks hooks;
        hooks.Ready = [tutorial = !options.Play.empty()] {
            if (!GameReady())
                return false;
            const auto& running = Orvex::Data::TutorialSceneSeams::Current().ScriptRunning;
            if (running && running())
                return true;
            return !tutorial && (hubOpened || platform::Time::frameCount() - enteredFrame >
                                                  ReadyWithinFrames * 2);
        };
        hooks.Camera = [host = run.Menus.get()] { return host->Camera(); };
        hooks.Print = PrintLine;
        hooks.Done = [limited = options.LimitGiven](bool failed) {
            scriptOver = true;
            scriptFailed = failed;
            if (failed || !limited)
                runFinished = true;
        };
        hooks.Strict = strict;
        hooks.Files = options.DataDir;
        run.Runner = platform::GameObject::Create("StepRunner")
                         ->AddComponent<StepRunner>(*options.Script, std::move(hooks));
    }
    if (!options.Crawl.empty())
        AddCrawler(options, run, strict);
    if (!options.Press.empty()) {
        platform::GameObject::Create("PressChain")
            ->AddComponent<PressChain>(options.Press, options.Open, run.Opened,
                                       options.LimitGiven || !options.Open.empty());
    }
    if (options.Route) {
        platform::GameObject::Create("RouteFollower")
            ->AddComponent<RouteFollower>(*options.Route, options.LimitGiven);
    }
    // --list-seams: the run ends where the listing is due (a played mode: at its finish).
    if ((options.ListSeams || options.ListMenus) && options.Play.empty()) {
        const bool login = options.AutoLoginName.has_value();
        platform::GameObject::Create("SeamList")
            ->AddComponent<SeamList>(
                [login, app = run.App] {
                    return login ? GameReady() && hubOpened : app->StartRoutineDone();
                },
                [] { runFinished = true; });
    }
}

// The frame loop at 30 frames per second until the run ends, then the listings it was asked for.
void RunFrames(const ClientRunOptions& options, RunState& run, ClientRunWindow* window) {
    platform::Time::SetTargetFrameRate(30);
    if (window != nullptr)
        window->Install([host = run.Menus.get()] { return host->Camera(); },
                        &ClientRun::RequestStop);
    if (options.Fast)
        RunFast();
    else
        platform::Engine::Instance().Run();
    if (window != nullptr && options.Fps)
        window->PrintStats(PrintLine);
    if (options.ListSeams)
        SeamList::PrintAll(PrintLine);
    if (options.ListMenus)
        SeamList::PrintMenus(PrintLine);
}

// The orderly stop: the socket, the preferences, the scene, the menus, the local server, the
// driven clocks and the hooks the run installed.
void TearDown(const ClientRunOptions& options, RunState& run, devserver::DevServer* server) {
    if (StrictCauses* strict = strictCauses)
        strict->Close();
    if (auto* tcp = Orvex::Net::OXTCPManager::Instance())
        tcp->Stop();
    platform::PlayerPrefs::Save();
    AppSeams::Current().Menus = nullptr;
    run.ScriptLine = run.Runner != nullptr ? run.Runner->Line() : 0;
    run.Runner = nullptr;
    run.Battle = nullptr;
    run.App = nullptr;
    platform::Engine::Instance().Reset();
    run.Menus.reset();
    if (server)
        server->Stop();
    if (options.Fast) {
        Orvex::Net::ReplyWait::SetPeer({}, {});
        ScreenActions::SetDrivenReplies(false);
        Orvex::Net::ReactiveWebRequest::SetPostTimeout(
            Orvex::Net::ReactiveWebRequest::kPostTimeout);
        platform::WebRequest::SetOneAtATime(false);
        platform::DeviceClock::SetSource({});
    }
    AppManager::Entered = nullptr;
    AppManager::LoginFailed = nullptr;
    Flint::FlintLog::SetSink({});
    strictCauses = nullptr;
}

// The run's exit code (ClientRun::Run), with the line that says why when it failed.
int ExitCode(const ClientRunOptions& options, const RunState& run, const StrictCauses* strict) {
    if (options.AutoLoginName && !run.Entered) {
        if (!run.LoginFailure) {
            std::ostringstream limit;
            if (stopRequested)
                limit << "stopped by a signal";
            else if (limitReached && options.LoginSeconds)
                limit << "not in the game within " << *options.LoginSeconds << " s";
            else if (limitReached)
                limit << "not in the game within " << LimitText(options);
            else
                limit << "the client quit before the game was entered";
            PrintLine("login failed: " + limit.str());
        }
        return 1;
    }
    // A login alone is done at the hub: in the game without it, the way there failed.
    if (Alone(options) && !hubOpened) {
        PrintLine(std::string("login failed: ") +
                  (stopRequested
                       ? "stopped by a signal before the hub opened"
                       : "the hub did not open within " +
                             std::to_string(static_cast<int>(options.Seconds.value_or(0) -
                                                             options.LoginSeconds.value_or(0))) +
                             " s"));
        return 1;
    }
    // The strict causes are listed whatever else ends the run.
    const bool strictFailed = strict != nullptr && !strict->Empty();
    if (strict != nullptr) {
        for (const std::string& line : strict->Lines(options.Script.has_value()))
            PrintLine(line);
    }
    if (!options.Open.empty() && !*run.Opened) {
        // A menu that refuses to open says why on a floating bar.
        const auto& bars = Orvex::UI::UIPopMenuManager::Instance();
        std::cerr << "ulmarch: the menu " << options.Open;
        if (limitReached)
            std::cerr << " was not open when the run's limit (" << LimitText(options)
                      << ") ended it";
        else
            std::cerr << " did not open";
        if (bars.FloatingBarsShown() > barsBeforeOpen)
            std::cerr << ": " << bars.LastFloatingBar();
        std::cerr << std::endl;
        return 1;
    }
    if (filesFailed)
        return 1;
    if (!options.Play.empty() && !options.Script && !playFinished)
        return 1;
    if (pressesDone < options.Press.size()) {
        std::cerr << "ulmarch: " << options.Press[pressesDone] << " was never pressed" << std::endl;
        return 1;
    }
    if (options.Route && run.Entered && !routeOpened) {
        const auto* route = UI::MenuBaseExtensions::FindMenuRoute(*options.Route);
        PrintLine("route failed: " + (route ? std::string(route->Menu) : std::string("no route")) +
                  " never opened");
        return 1;
    }
    if (scriptFailed)
        return 1;
    if (options.Script && !scriptOver) {
        std::cerr << "ulmarch: the script stopped at line " << run.ScriptLine
                  << (stopRequested ? " (a signal)" : " (the run's limit)") << std::endl;
        return 1;
    }
    return strictFailed ? 1 : 0;
}

}  // namespace

void ClientRun::RequestStop() {
    stopRequested = true;
}

int ClientRun::Run(const ClientRunOptions& options) {
    // The window first: without a display the run fails before it starts anything.
    std::unique_ptr<ClientRunWindow> window;
    if (options.Window && !(window = ClientRunWindow::Open(options)))
        return 1;
    std::unique_ptr<StrictCauses> strict = RouteLog(options);
    ChooseEdition(options.Edition);
    ClearOutcomes();
    const std::optional<std::filesystem::path> data = PrepareFolders(options);
    if (!data)
        return 1;
    // A driven run's clock starts before the in-process server does: the sample tables it reads
    // at its start date their windows by that clock.
    if (options.Fast)
        DriveTimeFast();
    std::unique_ptr<devserver::DevServer> server;
    if (!ConnectServer(options, *data, server))
        return 1;

    InstallLayerSlots();
    // The local channel's payment side signs its notices with the in-process centre's key.
    if (auto* channel =
            dynamic_cast<platform::sdk::LocalChannelSdk*>(&platform::sdk::Sdk::Channel());
        channel != nullptr && server)
        channel->SetPayNoticeKey(server->PayNoticeKey());
    platform::Screen::SetDisplay({1080, 2340, 60}, 440.0f);
    InstallFeatureSlots();

    RunState run;
    run.Server = server.get();
    CreateMenus(run);
    WatchLogin(options, run);
    CreateApp(options, run);
    AddDrivers(options, run, strict.get());
    RunFrames(options, run, window.get());
    TearDown(options, run, server.get());
    return ExitCode(options, run, strict.get());
}

}  // namespace Orvex::App
