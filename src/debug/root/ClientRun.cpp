#include "debug/root/ClientRun.h"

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
#include "debug/client/ScreenActions.h"
#include "debug/client/SeamList.h"
#include "debug/client/StepRunner.h"
#include "debug/client/StrictCauses.h"
#include "debug/root/ClientRunBattle.h"
#include "debug/root/ClientRunParts.h"
#include "debug/root/ClientRunWindow.h"
#include "devserver/DevServer.h"
#include "devserver/state/DevState.h"
#include "framework/FlintLog.h"
#include "net/OXTCPManager.h"
#include "net/ReactiveWebRequest.h"
#include "net/ReplyWait.h"
#include "platform/base/DeviceClock.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/sdk/Sdk.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/web/WebRequest.h"
#include "ui/popups/MenuBaseExtensionsRoutes.h"
#include "ui/popups/UIPopMenuManager.h"

namespace Orvex::App::RunParts {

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
bool hubOpened = false;
std::size_t pressesDone = 0;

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

}  // namespace Orvex::App::RunParts

namespace Orvex::App {

namespace {

using namespace RunParts;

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

// The limit that ends a run, as its option gives it: "10 s" or "300 frames".
std::string LimitText(const ClientRunOptions& options) {
    std::ostringstream text;
    if (options.Seconds)
        text << *options.Seconds << " s";
    else if (options.Frames)
        text << *options.Frames << " frames";
    return text.str();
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

// The login's two ends: the character entered (then --open's menu once the game is ready), or the
// first step that would wait on a player, which nobody answers in a headless login.
void WatchLogin(const ClientRunOptions& options, RunState& run) {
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
    AppManager::LoginFailed = [&run, &options](const std::string& reason) {
        // Without the auto-login a person (or a script's steps) answers the login's screens.
        if (!options.AutoLoginName || run.Entered || run.LoginFailure)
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
    // The game's own quit (a restart notice) pressed by the script's last step ends the script.
    if (run.Runner != nullptr && run.Runner->ActingOnLast() && !stopRequested && !limitReached &&
        platform::Engine::Instance().QuitRequested())
        scriptOver = true;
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
    RunParts::stopRequested = true;
}

int ClientRun::Run(const ClientRunOptions& options) {
    using namespace RunParts;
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
    if (const int failed = ConnectServer(options, *data, server))
        return failed;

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
