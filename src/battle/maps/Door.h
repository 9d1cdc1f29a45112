// A door of a battle map: a trigger volume in a room that announces the room (MessageParamEnterDoor)
// each time the controlled hero walks into it; companions, monsters and other heroes announce
// nothing. Its room is set by the map's builder, else found among its ancestors on first use.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/engine/ITriggerListener.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Data {

class Room;

class Door final : public Flint::FlintBehaviour, public platform::ITriggerListener {
public:
    Room* belongRoom();
    void SetBelongRoom(Room* room) { _belongRoom = room; }

    void OnTriggerEnter(platform::Collider& other) override;

private:
    platform::WeakRef<Room> _belongRoom;
};

}  // namespace Orvex::Data
