// The battle's map loader (MapManager) as the battle reads it: a battle map is loaded by scene name
// and cleared again, each a routine the caller waits for, reporting to an optional progress subject
// (values 0..1 for a load, errors as the subject's error); the loaded map with its rooms, the start
// room (drawn from the battle's random stream once per map unless the map fixes it) and the forced
// update of the navigation cuts. BattleServices::MapManager gives the installed one.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/rx/Subject.h"

namespace Orvex::Data {

class Map;
class Room;

class IMapManager {
public:
    using ProgressSubject = std::optional<platform::rx::Subject<float>>;

    virtual ~IMapManager() = default;

    // Nothing to load when the scene is loaded already (the subject completes at once).
    virtual platform::Routine GenerateAsync(ProgressSubject progressSub, std::string SceneName,
                                            std::function<void()> callback) = 0;
    virtual platform::Routine ClearAsync(ProgressSubject progressSub) = 0;
    // Null while no map is loaded.
    virtual Map* CurrentMap() const = 0;
    // The chosen start room, else the map's own, else one drawn; throws std::logic_error
    // "StartRoom is null." without a map.
    virtual Room* StartRoom() = 0;
    // Draws a start room of the current map (and keeps it); null without a map.
    virtual Room* PickStartRoom() = 0;
    virtual void NavmeshCut() = 0;
};

}  // namespace Orvex::Data
