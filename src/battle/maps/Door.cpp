/*
 * Turns a collider entering the trigger into a broadcast on the default message broker, so the
 * door needs no knowledge of who listens.
 */
#include "battle/maps/Door.h"

#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/maps/Room.h"
#include "battle/team/Player.h"
#include "framework/FlintLog.h"
#include "platform/engine/Collider.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

Room* Door::belongRoom() {
    // The weak reference also tests empty after its room is destroyed, in which case the ancestors
    // are searched again.
    if (!_belongRoom)
        _belongRoom = GetComponentInParent<Room>();
    return _belongRoom.Get();
}

void Door::OnTriggerEnter(platform::Collider& other) {
    auto* player = other.GetComponent<Player>();
    // Compared by identity, so another Player's collider stops here too.
    if (player == nullptr || player != BattleServices::Flow().ControllPlayer())
        return;
    auto* room = belongRoom();
    if (room == nullptr)
        Flint::FlintLog::LogError("belong room is null!" + GetGameObject()->Name());
    platform::rx::MessageBroker::Default().Publish(MessageParamEnterDoor{room});
}

}  // namespace Orvex::Data
