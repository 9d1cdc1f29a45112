// The drivers of a run: the limit that ends it, the route, the presses, the hub's watch, the crawl,
// the script, the fingers and the mode driver, each added as the options ask.
#include "debug/root/ClientRunParts.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AppManager.h"
#include "app/AppMenuHost.h"
#include "app/LoadingMenuLogic.h"
#include "battle/flow/GameManager.h"
#include "battle/modes/IGameModeProTutorial.h"
#include "debug/DebugTools.h"
#include "debug/client/Crawler.h"
#include "debug/client/LoginFinger.h"
#include "debug/client/NewPlayerFinger.h"
#include "debug/client/ScreenActions.h"
#include "debug/client/SeamList.h"
#include "debug/client/StepRunner.h"
#include "debug/client/StrictCauses.h"
#include "debug/modes/ModeDriver.h"
#include "debug/root/ClientRunBattle.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "features/progression/hub/BottomBarLogic.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "features/progression/hub/UpperBarLogic.h"
#include "framework/FlintLog.h"
#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiSnapshot.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"
#include "debug/client/VisibleTexts.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/popups/UIPopMenuManager.h"
#include "ui/widgets/SlidableMenu.h"

namespace Orvex::App::RunParts {

bool GameReady() {
    if (!gameEntered)
        return false;
    const auto* game = Orvex::Data::GameManager::Instance();
    return game == nullptr || game->isGameStart() ||
           platform::Time::frameCount() - enteredFrame > ReadyWithinFrames;
}

// The login's screens are up: the auth button or a later face of the login menu.
bool LoginShown() {
    return ScreenActions::OpenMenuObject(AppManager::LoginMenuName) != nullptr;
}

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

// An auto-login that nothing else drives and no limit bounds: it ends once the hub is open.
bool Alone(const ClientRunOptions& options) {
    return options.AutoLoginName && !options.Window && !options.Route && !options.LimitGiven &&
           options.Open.empty() && options.Press.empty() && options.Play.empty() &&
           !options.ListSeams && !options.ListMenus && !options.Script && options.Crawl.empty();
}

namespace {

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
               bool limited, bool beforeLogin)
        : _presses(std::move(presses)),
          _openMenu(std::move(openMenu)),
          _opened(std::move(opened)),
          _limited(limited),
          _beforeLogin(beforeLogin) {}

    void Update() override {
        if (_over) {
            if (!_limited && ++_after > kSettleFrames)
                runFinished = true;
            return;
        }
        // Without the auto-login the presses begin on the login's screens, and what the login
        // shows after (its pop-ups) is theirs to close.
        const bool ready = _beforeLogin ? gameEntered || LoginShown() : GameReady();
        if (!ready || (!_openMenu.empty() && !*_opened))
            return;
        // A new system's notice takes the taps on the screen until it has flown and closed by
        // itself: a finger waits for it, as the script runner does.
        if (NoticeShown()) {
            _activeFrames = 0;
            return;
        }
        if (pressesDone == 0 && _openMenu.empty() && !_beforeLogin && !LoginOver())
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
    bool _beforeLogin;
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
    platform::GameObject::Create("Crawler")->AddComponent<Crawler>(
        options.Crawl, std::move(hooks),
        std::set<std::string>(options.CrawlWithin.begin(), options.CrawlWithin.end()));
}

// With a limit the auto-login stays in the game: the main battle plays itself. A run that asks
// for the battle's files (a script without a limit too) has them written at its end.
void AddBattle(const ClientRunOptions& options, RunState& run) {
    if ((options.AutoLoginName || options.Script) &&
        (options.LimitGiven || !options.Play.empty() || !options.BattleLog.empty() ||
         !options.Picture.empty())) {
        run.Battle = platform::GameObject::Create("ClientRunBattle")
                         ->AddComponent<ClientRunBattle>(
                             PrintLine, ClientRunBattle::Files{options.BattleLog, options.Picture});
    }
}

// The mode driver taps as the run's finger does: at a widget's centre, once the screen has
// settled, and only when nothing lies over it. --play: it enters the mode once the game is ready
// and ends the run at its finish (with a script, the script's end does: the mode is only the
// login's tutorial it plays).
void AddModeDriver(const ClientRunOptions& options) {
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
    if (options.Play.empty())
        return;
    platform::GameObject::Create("ModeDriver")
        ->AddComponent<Orvex::Debug::ModeDriver>(
            options.Play, &GameReady, PrintLine,
            [scripted = options.Script.has_value()](bool finished) {
                playFinished = finished;
                if (!scripted)
                    runFinished = true;
            });
}

// A run without a script taps the guides the game shows, as a player's finger would (a script
// taps them in its guide steps); a new player's also what the game points it at. In a window the
// person taps them.
void AddNewPlayerFinger(const ClientRunOptions& options) {
    if (!options.AutoLoginName || options.Script || options.Window)
        return;
    NewPlayerFinger::Hooks finger;
    finger.Ready = &GameReady;
    finger.HubSeen = [] { return hubOpened; };
    finger.Print = [](const std::string& line) { Flint::FlintLog::Log(line); };
    finger.GuidesOnly =
        !options.Play.empty() || options.Route || !options.Open.empty() || !options.Press.empty();
    // A run that stays in the game goes back to the battle from the town, as a player who came to
    // play does.
    finger.StayInGame = options.LimitGiven && !finger.GuidesOnly;
    // A crawl's taps are the finger once the town is open: nothing else follows the screens, nor
    // closes the pop-ups the login also shows when the crawl opens them from their buttons.
    finger.ClosePopups = (finger.StayInGame || !options.Play.empty()) && options.Crawl.empty();
    finger.Promotes = options.Crawl.empty();
    finger.Follow = !options.NoFollow && options.Crawl.empty();
    platform::GameObject::Create("NewPlayerFinger")->AddComponent<NewPlayerFinger>(finger);
}

// --script: its steps once the game is ready and the town idle (or a build without a town has had
// its time to show one), or from the first screen of a tutorial the login plays (a new
// character's first login; with --play, the tutorial that mode starts). Without the auto-login
// the steps begin on the login's screens and log in by taps.
void AddScript(const ClientRunOptions& options, RunState& run, StrictCauses* strict) {
    StepRunner::Hooks hooks;
    auto inGame = [tutorial = !options.Play.empty()] {
        if (!GameReady())
            return false;
        const auto& running = Orvex::Data::TutorialSceneSeams::Current().ScriptRunning;
        if (running && running())
            return true;
        return !tutorial &&
               (hubOpened || platform::Time::frameCount() - enteredFrame > ReadyWithinFrames * 2);
    };
    if (options.AutoLoginName) {
        hooks.Ready = std::move(inGame);
    } else {
        hooks.Ready = [] { return gameEntered || LoginShown(); };
        hooks.LoggedIn = [] { return gameEntered; };
        hooks.InGame = std::move(inGame);
    }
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

// --list-seams: the run ends where the listing is due (a played mode: at its finish).
void AddSeamList(const ClientRunOptions& options, RunState& run) {
    const bool login = options.AutoLoginName.has_value();
    platform::GameObject::Create("SeamList")
        ->AddComponent<SeamList>(
            [login, app = run.App] {
                return login ? GameReady() && hubOpened : app->StartRoutineDone();
            },
            [] { runFinished = true; });
}

}  // namespace

void AddDrivers(const ClientRunOptions& options, RunState& run, StrictCauses* strict) {
    // The auto-login taps the login's screens as a finger would.
    if (options.AutoLoginName) {
        platform::GameObject::Create("LoginFinger")
            ->AddComponent<LoginFinger>(*options.AutoLoginName, &AppManager::ReportLoginFailure);
    }
    AddBattle(options, run);
    AddModeDriver(options);
    platform::GameObject::Create("RunLimit")
        ->AddComponent<RunLimit>(options, run.Menus.get(), run.Battle);
    // An auto-login alone ends once the hub is open.
    platform::GameObject::Create("HubWatch")->AddComponent<HubWatch>(Alone(options));
    AddNewPlayerFinger(options);
    if (options.Script)
        AddScript(options, run, strict);
    if (!options.Crawl.empty())
        AddCrawler(options, run, strict);
    if (!options.Press.empty()) {
        platform::GameObject::Create("PressChain")
            ->AddComponent<PressChain>(options.Press, options.Open, run.Opened,
                                       options.LimitGiven || !options.Open.empty(),
                                       !options.AutoLoginName);
    }
    if (options.Route) {
        platform::GameObject::Create("RouteFollower")
            ->AddComponent<RouteFollower>(*options.Route, options.LimitGiven);
    }
    if ((options.ListSeams || options.ListMenus) && options.Play.empty())
        AddSeamList(options, run);
}

}  // namespace Orvex::App::RunParts
