// The templates of the room list and applications tabs, the invitation panel, the room detail menu
// and the chat's raid invitation line, built in code with the child names their screens find.
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::Raid {

class TeamDetailMenuLogic;

struct RaidListLayouts {
    static void BuildRoomListPage(platform::GameObject* page);
    static void BuildApplyListPage(platform::GameObject* page);
    static void BuildInvitePanel(platform::GameObject* panel);
    static void BuildTeamDetailMenu(platform::GameObject& root, TeamDetailMenuLogic& menu);
    // A chat line template for raid invitations (a chat view's invitation template), `width`
    // wide; with `topLeft` its origin is the line's top-left corner, where chat views place their
    // cells, else its centre.
    static void BuildInviteLine(platform::GameObject* line, int width = 560, bool topLeft = false);
};

}  // namespace Orvex::Raid
