#include "battle/maps/Map.h"

#include "battle/maps/Room.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderers.h"

namespace Orvex::Data {

namespace {
constexpr const char* FogColorName = "_FogColor";
}

std::vector<Room*> Map::AllRooms() const {
    return platform::LiveTargets(_allRooms);
}

void Map::SetAllRooms(const std::vector<Room*>& rooms) {
    _allRooms.assign(rooms.begin(), rooms.end());
}

Room* Map::StartRoom() const {
    return _startRoom.Get();
}
void Map::SetStartRoom(Room* room) {
    _startRoom = room;
}
Room* Map::TeachRoom() const {
    return _teachRoom.Get();
}
void Map::SetTeachRoom(Room* room) {
    _teachRoom = room;
}

platform::MeshRenderer* Map::PlaneFog() const {
    return _planeFog.Get();
}
void Map::SetPlaneFog(platform::MeshRenderer* plane) {
    _planeFog = plane;
}

void Map::EnableMapFog(bool enable, const platform::Color& color) {
    auto* plane = _planeFog.Get();
    if (plane == nullptr)
        return;
    plane->GetGameObject()->SetActive(enable);
    if (enable && plane->material())
        plane->material()->SetColor(FogColorName, color);
}

platform::Color Map::FogColor() const {
    auto* plane = _planeFog.Get();
    if (plane == nullptr || !plane->material())
        return platform::Color::Black();
    return plane->material()->GetColor(FogColorName);
}

}  // namespace Orvex::Data
