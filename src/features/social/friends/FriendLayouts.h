// The resources of the friends screens, built in code: the friends menu ("FriendMenu") with its
// five pages, tabs, cell templates and add panel, and the player card ("FriendInfo") with its two
// bottom bars and the rename, portrait, mood and diamond panels.
#pragma once

namespace Orvex::Friends {

struct FriendLayouts {
    // Registers both resources.
    static void Register();
};

}  // namespace Orvex::Friends
