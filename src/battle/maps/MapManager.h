// The battle's map loader: loads a battle map scene additively over the town, waits for its Map to
// register, loads the map's stored path graph, and answers which map is current, which room the
// battle starts in and where sides stand. It also loads the town (in single mode) and unloads battle
// maps between floors. Loads report to an optional progress subject: a battle map's own load halved
// (0..0.5), then 0.75 and 1.0 before completing; a clear reports 50, then up to 80 as the graphs go.
// Load faults go to the subject as its error (the load still counts as done), else they are raised.
// Start rooms are drawn from the battle's random stream, one NextDouble per draw.
#pragma once

#include <map>
#include <string>

#include "battle/maps/IMapManager.h"
#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "platform/base/HandlerList.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
class Scene;
class SystemRandom;
enum class LoadSceneMode;
}  // namespace platform

namespace Orvex::Data {

class MapManager final : public Flint::FlintSingleton<MapManager>,
                         public Flint::IManager,
                         public IMapManager {
public:
    static inline std::string LastSceneName;  // the last load started (map or town)

    // Installs "MapManager" with the app's managers and registers the map scenes.
    static void Install();

    platform::Routine GenerateAsync(ProgressSubject progressSub, std::string SceneName,
                                    std::function<void()> callback) override;
    platform::Routine GenerateMainSceneAsync(ProgressSubject progressSub, std::string SceneName,
                                             std::function<void()> callback);
    platform::Routine ClearAsync(ProgressSubject progressSub) override;
    void ClearAndReset() override;

    // Registers the map of the running battle-map load; std::logic_error "Apply denied." otherwise.
    void ApplyMap(Map* map);
    Map* CurrentMap() const override { return _currentMap.Get(); }
    // std::logic_error "CurrentMapRoot is null." without a map.
    platform::GameObject* CurrentMapRoot() const;
    // std::logic_error "Current loaded scene is null." when the last loaded scene is gone.
    platform::Scene* CurrentLoadedScene() const;
    Room* StartRoom() override;
    // Draws from `random` (one NextDouble), keeping the room; ignores the map's fixed start room.
    // std::logic_error "Current Map Root is null." without a map; std::invalid_argument naming the
    // scene when the map has no room.
    Room* PickStartRoom(platform::SystemRandom& random);
    // The same from RandomStream; null without a map, std::logic_error before a stream is set.
    Room* PickStartRoom() override;
    // Replaces the navigation graphs by the registered map's stored graph.
    void LoadRecastGraph();
    void NavmeshCut() override;

    platform::SystemRandom* RandomStream() const { return _randomStream; }
    bool CanApplyMap() const { return _canApplyMap; }
    bool HasTileHandler() const { return _hasTileHandler; }
    // Scene name to "is the town", for the scenes loaded and not cleared.
    const std::map<std::string, bool>& LoadedScenes() const { return _loadedSences; }
    platform::Scene* MainScene() const { return _mainScene; }

    bool EnableNameshCut = false;  // NavmeshCut forces the cut update

    void OnDestroy() override;

private:
    using Reporter = std::function<void(float)>;
    static Reporter MakeReporter(const ProgressSubject& progressSub);
    // A recorded scene (the subject completes) or one missing from the builders (its error).
    bool NothingToLoad(const ProgressSubject& progressSub, const std::string& SceneName) const;
    // Runs the engine's load, feeding its progress to `report`.
    platform::Routine LoadScene(std::string SceneName, platform::LoadSceneMode mode,
                                Reporter report);
    void OnSceneLoaded(platform::Scene* scene);
    void OnMainMenuSceneLoaded(platform::Scene* scene);
    void StopListening();
    void Forget();

    platform::SystemRandom* _randomStream = nullptr;
    bool _canApplyMap = false;
    platform::Scene* _currentLoadedScene = nullptr;
    platform::Scene* _mainScene = nullptr;
    std::map<std::string, bool> _loadedSences;
    platform::WeakRef<platform::GameObject> _currentMapRoot;
    platform::WeakRef<Room> _startRoom;
    platform::WeakRef<Map> _currentMap;
    bool _hasTileHandler = false;
    platform::SubscriptionToken _sceneLoaded = 0;
};

}  // namespace Orvex::Data
