// The raid area's installation: the player's group room behind the room pushes and the login's
// check, the group and solo raid managers behind the raid entries, and the world-boss manager.
#pragma once

namespace Orvex::Raid {

struct RaidFeature {
    static void Install();
};

}  // namespace Orvex::Raid
