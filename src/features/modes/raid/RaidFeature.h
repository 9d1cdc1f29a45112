// The raid area's installation: the player's group room behind the room pushes and the login's
// check, the group and solo raid managers behind the raid entries, the room gate's look-up and the
// world-boss manager.
#pragma once

namespace Orvex::Raid {

struct RaidFeature {
    static void Install();
    // The pop-ups' room gate asks the socket for a room by id (part of Install).
    static void InstallRoomGate();
};

}  // namespace Orvex::Raid
