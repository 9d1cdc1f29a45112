// The raid screens' installation: the raid menu's resource ("RaidMenu"), built in code with its
// selection, room and battle panes, the room list and applicant tabs, the invitation panel, the
// boss preview, the reward panel, the member cards and the player card; and the room detail menu
// ("TeamDetailMenu"). The executable and the tests call Install.
#pragma once

#include <cstdint>

namespace platform {
class GameObject;
}
namespace Orvex::UI {
class UITab;
}

namespace Orvex::Raid {

struct RaidScreens {
    static void Install();

    // Parts the raid templates share.
    static platform::GameObject* Tappable(platform::GameObject* go);
    static UI::UITab* Tab(platform::GameObject* parent, const char* name, std::int32_t group,
                          float x, float y, const char* caption);
    // One member card: the widgets GroupRaidTeammateBox finds by name; the tank mark only on the
    // room pane's cards (a tab of a card that never wakes would stay in its group).
    static void BuildMemberCard(platform::GameObject* card, bool formatted, bool withTank = true);
    static void BuildSelector(platform::GameObject* selector);
};

}  // namespace Orvex::Raid
