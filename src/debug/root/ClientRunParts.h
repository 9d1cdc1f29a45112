// ClientRunParts: the parts of one run of the client (ClientRun) and what they share: the run's
// outcomes as its drivers see them, the run's state from the menus to the exit code, the composition
// root's steps (ClientRunSetup.cpp) and the drivers of a run (ClientRunDrivers.cpp).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "debug/root/ClientRun.h"

namespace devserver {
class DevServer;
}

namespace Orvex::App {

class AppManager;
class AppMenuHost;
class ClientRunBattle;
class StepRunner;
class StrictCauses;

namespace RunParts {

// What the run has seen so far (ClientRun.cpp); a run starts with none of it (ClearOutcomes).
extern std::atomic<bool> stopRequested;  // by a signal
extern bool runFinished;                 // the auto-login got into the game or failed
extern bool limitReached;                // the frame or time limit ended the run
extern bool gameEntered;                 // the character is in the player state
extern bool routeOpened;                 // the run's route has opened its menu
extern bool filesFailed;                 // a battle log or picture could not be written
extern bool playFinished;                // --play: the mode reached its finish
extern int enteredFrame;                 // the frame the character was entered
extern bool scriptOver;                  // --script: the last step has run, or one failed
extern bool scriptFailed;                // --script: a step failed
extern std::uint64_t barsBeforeOpen;     // --open: the floating bars shown before the menu opened
extern bool hubOpened;                   // the hub has been on screen
extern std::size_t pressesDone;          // the widgets of --press clicked so far, in order
// --strict: what fails the run at its end; the log's sink reads it from any thread.
extern std::atomic<StrictCauses*> strictCauses;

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

// One line of standard output, whole and at once: lines from other threads never split it, and a
// run that is killed keeps every line written so far (redirected output is otherwise buffered).
void PrintLine(std::string_view text);

// The composition root's steps (ClientRunSetup.cpp).

// The log: every line to standard output, and to the strict causes when the run is strict (the
// causes are returned, to be read at the end).
std::unique_ptr<StrictCauses> RouteLog(const ClientRunOptions& options);
// The edition the screens are drawn for.
void ChooseEdition(const std::string& edition);
// The output files writable and the data folder created and set as the player's; the folder, or
// none (said on standard error) when a file or the folder cannot be had.
std::optional<std::filesystem::path> PrepareFolders(const ClientRunOptions& options);
// --fast: game time driven frame by frame, one request at a time, each frame waiting for the
// local server's replies in flight.
void DriveTimeFast();
// Frames of 1/30 s back to back, each once every reply on its way has arrived.
void RunFast();
// The account centre the client talks to: --server's, or the local server started in-process on
// the data folder (0; else the exit code, said on standard error: 2 for a floor the stage table
// lacks, 1 when the server does not start).
int ConnectServer(const ClientRunOptions& options, const std::filesystem::path& data,
                  std::unique_ptr<devserver::DevServer>& server);
// The hook slots the lower layers declare for the data, text and battle layers.
void InstallLayerSlots();
// The app's targets and every feature area's registrations and slots, then the debug tools.
void InstallFeatureSlots();
// The menu host on the run's font, the popups' and prefabs' font with it.
void CreateMenus(RunState& run);
// The root object and the app's own objects beside it.
void CreateApp(const ClientRunOptions& options, RunState& run);

// The drivers of a run (ClientRunDrivers.cpp).

// The game as a player first sees it: entered, and the battle the login starts under way (or none
// within ReadyWithinFrames: a build without one). Menus opened before would be closed by its start.
constexpr int ReadyWithinFrames = 300;
bool GameReady();
// The login's screens are up: the auth button or a later face of the login menu.
bool LoginShown();
// An auto-login that nothing else drives and no limit bounds: it ends once the hub is open.
bool Alone(const ClientRunOptions& options);
// Opens the menu of `--open` on the main-menu group, as its button would; `opened` says when it has.
void OpenMenu(const ClientRunOptions& options, std::shared_ptr<bool> opened);
// What drives the run, as the options ask: the login's finger, the battle, a mode, the limit, the
// hub's watch, a finger, a script, presses, a route, the seam listing.
void AddDrivers(const ClientRunOptions& options, RunState& run, StrictCauses* strict);

}  // namespace RunParts
}  // namespace Orvex::App
