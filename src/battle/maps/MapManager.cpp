/*
 * Drives battle maps and the town through the engine's scene loading. GenerateAsync opens a short
 * window in which the loading scene's Map may register through ApplyMap, then checks that it did
 * and loads its path graph. Scene loads pass through LoadScene, whose subscription records the
 * arriving scene for CurrentLoadedScene. The record of loaded scenes decides both whether a load
 * is needed and what ClearAsync may drop. Loads and clears spread over several frames and share
 * these members, so they are meant to run one after another.
 */
#include "battle/maps/MapManager.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "app/AppManager.h"
#include "battle/actors/BattleServices.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/maps/Map.h"
#include "battle/maps/MapScenes.h"
#include "battle/maps/Room.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Navigation.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TextAsset.h"

namespace Orvex::Data {

namespace {

using platform::SceneManager;

// The subject gets the error; without one it is raised.
void Fail(const IMapManager::ProgressSubject& progress, std::exception_ptr error) {
    // With a subject this returns, and GenerateAsync then carries on to its later stages; without
    // one the exception ends the load.
    if (!progress)
        std::rethrow_exception(error);
    progress->OnError(error);
}

}  // namespace

// The scene builders go in first, since NothingToLoad refuses a scene the scene manager does not
// know. The lambda also hands the manager to BattleServices.
void MapManager::Install() {
    MapScenes::Register();
    App::AppManager::InstallManager("MapManager", [](App::AppManager& app) -> Flint::IManager* {
        auto* manager = app.AddMissingManagerObject<MapManager>();
        BattleServices::InstallMapManager(manager);
        return manager;
    });
}

bool MapManager::NothingToLoad(const ProgressSubject& progressSub,
                               const std::string& SceneName) const {
    // The record is checked before the build, so a listed scene completes without being looked up
    // again. Both true results mean the subject has had its answer and the caller just returns.
    if (_loadedSences.contains(SceneName)) {
        if (progressSub)
            progressSub->OnCompleted();
        return true;
    }
    if (!SceneManager::IsSceneInBuild(SceneName)) {
        Fail(progressSub, std::make_exception_ptr(std::invalid_argument(
                              platform::SafeFormat("Scene {0} is not in the build.", SceneName))));
        return true;
    }
    return false;
}

MapManager::Reporter MapManager::MakeReporter(const ProgressSubject& progressSub) {
    // The subject is captured by value because the reporter is used across frame waits. Input runs
    // from 0 to 2: engine progress 0.8 is sent as 0.4, the later stage 1.5 as 0.75, and 2 as 1.0
    // followed by completion. Pass 2 only once per load.
    return [progressSub](float v) {
        if (!progressSub)
            return;
        progressSub->OnNext(v * 0.5f);
        if (v >= 2)
            progressSub->OnCompleted();
    };
}

platform::Routine MapManager::LoadScene(std::string SceneName, platform::LoadSceneMode mode,
                                        Reporter report) {
    // LoadRecastGraph, the start-room errors and the event log read this name later, so it has to
    // stay the scene of the load in progress.
    LastSceneName = SceneName;
    // Drops a subscription left by an earlier load that ended early, so there is one handler at
    // most.
    StopListening();
    // Subscribed before the load starts, so the scene's arrival cannot be missed.
    _sceneLoaded = SceneManager::SceneLoaded().Subscribe(
        [this](platform::Scene* scene, platform::LoadSceneMode) { OnSceneLoaded(scene); });
    auto operation = SceneManager::LoadSceneAsync(SceneName, mode);
    while (!operation->IsDone()) {
        // Waiting comes before reporting, so an operation that is done at once sends no progress,
        // and otherwise the last report follows the final wait.
        co_await platform::NextFrame{};
        report(operation->Progress());
    }
}

platform::Routine MapManager::GenerateAsync(ProgressSubject progressSub, std::string SceneName,
                                            std::function<void()> callback) {
    if (NothingToLoad(progressSub, SceneName))
        co_return;
    _randomStream = &BattleServices::GameRandomStream();
    const Reporter report = MakeReporter(progressSub);
    // Lets ApplyMap through for this load. It has to be set before the scene loads, because the
    // map registers while that is going on.
    _canApplyMap = true;
    // Makes LoadRecastGraph set the cut interval again for the new map, and keeps NavmeshCut idle
    // until it has.
    _hasTileHandler = false;
    co_await LoadScene(SceneName, platform::LoadSceneMode::Additive, report);
    co_await platform::NextFrame{};

    // The callback runs with the new scene active; CurrentLoadedScene throws here if no loaded
    // scene was recorded. Afterwards the town becomes the active scene again, provided it is still
    // loaded.
    SceneManager::SetActiveScene(CurrentLoadedScene());
    if (callback)
        callback();
    StopListening();
    if (_mainScene != nullptr && _mainScene->IsLoaded())
        SceneManager::SetActiveScene(_mainScene);
    if (!_currentMap) {
        // A faulty asset names itself and its field; else the scene simply lacks its Map.
        std::string message = MapScenes::BuildError(SceneName);
        if (message.empty()) {
            message = SceneName.empty()
                          ? std::string("Map component is missed.")
                          : platform::SafeFormat("{0}'s Map component is missed.", SceneName);
        }
        // Closes the window, so a map that turns up late is denied rather than taken for this
        // load's.
        _canApplyMap = false;
        Fail(progressSub, std::make_exception_ptr(std::logic_error(message)));
    }
    report(1.5f);
    co_await platform::NextFrame{};

    try {
        LoadRecastGraph();
    } catch (...) {
        Fail(progressSub, std::current_exception());
    }
    report(2);
    BattleEventLog::Add("map-loaded", {SceneName});
    co_await platform::NextFrame{};
    // False marks a battle map, the kind ClearAsync may take off the list; the town is stored as
    // true.
    _loadedSences[SceneName] = false;
}

platform::Routine MapManager::GenerateMainSceneAsync(ProgressSubject progressSub,
                                                     std::string SceneName,
                                                     std::function<void()> callback) {
    if (NothingToLoad(progressSub, SceneName))
        co_return;
    _randomStream = &BattleServices::GameRandomStream();
    const Reporter report = MakeReporter(progressSub);
    // Single mode replaces the scenes loaded before, which is why the record is emptied below and
    // left with the town alone.
    co_await LoadScene(SceneName, platform::LoadSceneMode::Single, report);
    co_await platform::NextFrame{};

    SceneManager::SetActiveScene(CurrentLoadedScene());
    if (callback)
        callback();
    StopListening();
    OnMainMenuSceneLoaded(SceneManager::GetActiveScene());
    report(2);
    _loadedSences.clear();
    _loadedSences[SceneName] = true;
}

void MapManager::OnSceneLoaded(platform::Scene* scene) {
    _currentLoadedScene = scene;
}

void MapManager::OnMainMenuSceneLoaded(platform::Scene* scene) {
    // Handing the town's MainScene to an open main menu comes with the town's own component.
    _mainScene = scene;
}

void MapManager::StopListening() {
    // Zero stands for no subscription, so calling this twice, or before any load, does nothing.
    if (_sceneLoaded != 0)
        SceneManager::SceneLoaded().Unsubscribe(_sceneLoaded);
    _sceneLoaded = 0;
}

platform::Routine MapManager::ClearAsync(ProgressSubject progressSub) {
    platform::Scene* scene = nullptr;
    try {
        scene = CurrentLoadedScene();
    } catch (const std::logic_error&) {
        // Having no loaded scene is an ordinary case here: the clear ends quietly and the subject
        // hears nothing.
        co_return;
    }
    // Neither the town nor the engine's start-up scene (active again once a second login dropped
    // the town) is a map to unload.
    if (scene->Name() == MapScenes::TownScene || !SceneManager::IsSceneInBuild(scene->Name()))
        co_return;
    // Copied now because the name is needed after the scene has been unloaded.
    const std::string name = scene->Name();
    SceneManager::UnloadScene(scene);
    co_await platform::NextFrame{};

    // The unloaded scene's own entry: with two maps loaded, dropping any other one would keep
    // this one listed (never loaded again) and load a second copy of the other over the first.
    if (auto it = _loadedSences.find(name); it != _loadedSences.end() && !it->second)
        _loadedSences.erase(it);
    if (progressSub)
        progressSub->OnNext(50);
    const int n = platform::Navigation::GraphCount();
    // Goes from the last graph to the first so that a removal does not shift those still to come.
    // With three graphs the reports are 60, 70 and 80.
    for (int i = n - 1; i >= 0; --i) {
        platform::Navigation::RemoveGraph(i);
        if (progressSub)
            progressSub->OnNext(80 - (30.0f / static_cast<float>(n)) * static_cast<float>(i));
    }
    // The recorded scene has just been unloaded, so the record moves to whatever is active now.
    _currentLoadedScene = SceneManager::GetActiveScene();
    Forget();
    platform::Resources::UnloadUnusedAssets();
    BattleEventLog::Add("map-cleared", {name});
    if (progressSub)
        progressSub->OnCompleted();
}

void MapManager::ClearAndReset() {
    // The clear spans frames while the lines below reset state at once. ClearAsync copes with
    // that: it finds its scene through _currentLoadedScene, which is not reset here, and it
    // accepts a list that no longer holds the name.
    StartCoroutine(ClearAsync({}));
    _randomStream = nullptr;
    LastSceneName.clear();
    Forget();
    _canApplyMap = false;
    _loadedSences.clear();
}

// Only lets go of the references; the objects themselves go with their scene.
void MapManager::Forget() {
    _currentMap.Reset();
    _currentMapRoot.Reset();
    _startRoom.Reset();
}

void MapManager::OnDestroy() {
    StopListening();
}

void MapManager::ApplyMap(Map* map) {
    // One registration per load: success closes the window, so a second Map in the same scene
    // throws instead of replacing the first.
    if (!_canApplyMap)
        throw std::logic_error("Apply denied.");
    _currentMap = map;
    _currentMapRoot = map->GetGameObject();
    _canApplyMap = false;
}

platform::GameObject* MapManager::CurrentMapRoot() const {
    auto* root = _currentMapRoot.Get();
    if (root == nullptr)
        throw std::logic_error("CurrentMapRoot is null.");
    return root;
}

platform::Scene* MapManager::CurrentLoadedScene() const {
    if (_currentLoadedScene == nullptr || !_currentLoadedScene->IsLoaded())
        throw std::logic_error("Current loaded scene is null.");
    return _currentLoadedScene;
}

Room* MapManager::StartRoom() {
    // The order matters for the random stream: a kept room or the map's fixed one costs no draw,
    // and only the last step takes one. A room picked earlier through PickStartRoom is therefore
    // returned here as well.
    if (auto* room = _startRoom.Get())
        return room;
    if (auto* map = _currentMap.Get(); map != nullptr && map->StartRoom() != nullptr) {
        _startRoom = map->StartRoom();
        BattleEventLog::Add("start-room", {LastSceneName, _startRoom->Name()});
        return _startRoom.Get();
    }
    if (!_currentMapRoot)
        throw std::logic_error("StartRoom is null.");
    // With a stream the overload taking it is called directly, so only "start-room" is logged and
    // not "start-room-drawn" too. Without one, the other overload raises its error about the
    // missing stream.
    auto* room = _randomStream != nullptr ? PickStartRoom(*_randomStream) : PickStartRoom();
    BattleEventLog::Add("start-room", {LastSceneName, room->Name()});
    return room;
}

Room* MapManager::PickStartRoom(platform::SystemRandom& random) {
    if (!_currentMapRoot || !_currentMap)
        throw std::logic_error("Current Map Root is null.");
    const auto rooms = _currentMap->AllRooms();
    if (rooms.empty()) {
        if (!LastSceneName.empty())
            throw std::invalid_argument(
                platform::SafeFormat("No room component found in {0}.", LastSceneName));
        throw std::logic_error("No room component is found.");
    }
    // A draw of 0.5 with 5 rooms gives 2.5, so room 2. Since draws stay below 1, the index stays
    // below the room count.
    const auto index = static_cast<std::size_t>(
        std::floor(random.NextDouble() * static_cast<double>(rooms.size())));
    _startRoom = rooms[index];
    return rooms[index];
}

Room* MapManager::PickStartRoom() {
    if (!_currentMapRoot)
        return nullptr;
    if (_randomStream == nullptr)
        throw std::logic_error(
            "MapManager.RandomStream is not set: a start room is drawn only after a map load.");
    auto* room = PickStartRoom(*_randomStream);
    BattleEventLog::Add("start-room-drawn", {LastSceneName, room->Name()});
    return room;
}

void MapManager::LoadRecastGraph() {
    // Both checks come before the old graphs are removed, so a missing map or graph leaves the
    // navigation as it was.
    auto* map = _currentMap.Get();
    if (map == nullptr)
        throw std::logic_error("CurrentMap is null.");
    if (!map->RecastGraph())
        throw std::logic_error("Can't find recast graph.");
    platform::Navigation::SetLogPathResults(false);
    const auto started = std::chrono::steady_clock::now();
    platform::Navigation::RemoveAllGraphs();
    platform::Navigation::AddGraph(LastSceneName, map->RecastGraph()->Bytes());
    // Done once per load, as GenerateAsync resets the flag; calling this method again for the same
    // map leaves the interval alone.
    if (!_hasTileHandler) {
        // No automatic cut updates: only NavmeshCut forces one.
        platform::Navigation::SetCutUpdateInterval(-1);
        _hasTileHandler = true;
    }
    const std::chrono::duration<float, std::milli> took =
        std::chrono::steady_clock::now() - started;
    Flint::FlintLog::Log("Scanning - took " + std::to_string(std::lround(took.count())) +
                         " ms to complete.");
}

void MapManager::NavmeshCut() {
    // The flag keeps cuts from being forced before a graph has been loaded through
    // LoadRecastGraph.
    if (EnableNameshCut && _hasTileHandler)
        platform::Navigation::ForceUpdateCuts();
}

}  // namespace Orvex::Data
