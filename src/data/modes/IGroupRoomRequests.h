// The group-raid requests the room rules start themselves; the socket client installs it.
#pragma once

#include <cstdint>

namespace Orvex::Data {

class IGroupRoomRequests {
public:
    virtual ~IGroupRoomRequests() = default;
    // Command 54: one room by id; its reply reaches GroupRoomRules::ApplyGetRoom.
    virtual void GetRoom(std::uint32_t roomId) = 0;
};

}  // namespace Orvex::Data
