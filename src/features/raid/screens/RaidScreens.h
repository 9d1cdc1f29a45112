// The raid screens' installation: the raid menu's resource ("RaidMenu"), built in code with its
// selection, room and battle panes, the boss preview, the reward panel, the member cards and the
// player card. The executable and the tests call Install.
#pragma once

namespace Orvex::Raid {

struct RaidScreens {
    static void Install();
};

}  // namespace Orvex::Raid
