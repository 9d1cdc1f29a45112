// The root of a loaded battle map as the battle reads it: its rooms, the optional fixed start room,
// the start room of a new character's first battle, and the fog plane (a renderer whose material
// carries "_FogColor").
#pragma once

#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/base/Color.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class MeshRenderer;
}

namespace Orvex::Data {

class Room;

class Map final : public Flint::FlintBehaviour {
public:
    std::vector<Room*> AllRooms() const;
    void SetAllRooms(const std::vector<Room*>& rooms);
    Room* StartRoom() const;
    void SetStartRoom(Room* room);
    Room* TeachRoom() const;
    void SetTeachRoom(Room* room);
    platform::MeshRenderer* PlaneFog() const;
    void SetPlaneFog(platform::MeshRenderer* plane);

    // Shows the fog plane in `color`, or hides it; nothing without a plane.
    void EnableMapFog(bool enable, const platform::Color& color);
    // The plane's colour, black without a plane.
    platform::Color FogColor() const;

private:
    std::vector<platform::WeakRef<Room>> _allRooms;
    platform::WeakRef<Room> _startRoom;
    platform::WeakRef<Room> _teachRoom;
    platform::WeakRef<platform::MeshRenderer> _planeFog;
};

}  // namespace Orvex::Data
