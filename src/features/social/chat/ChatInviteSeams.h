// What the chat menu's invitation tab takes from the raid screens: the cell of one invitation, the
// tab's view, and the view's own parts bound in a menu's copy. Until the raid screens install them
// the tab is a plain view and invitations draw in the system cell.
#pragma once

#include <functional>

namespace platform {
class GameObject;
}

namespace Orvex::Chat {

class ChatInputer;
class ChatPanelMsgView;

struct ChatInviteSeams {
    // Builds the invitation cell template on `line`, `width` wide, its origin the top-left corner
    // where views place their cells.
    std::function<void(platform::GameObject* line, int width)> BuildLine;
    // Adds the invitation tab's view to `go`.
    std::function<ChatPanelMsgView*(platform::GameObject* go)> AddView;
    // Binds the parts of the view's tab in a copy: its filter button under `panel`, the input it
    // switches off while it shows.
    std::function<void(ChatPanelMsgView& view, platform::GameObject* panel, ChatInputer* inputer)>
        BindView;

    static ChatInviteSeams& Current();
};

}  // namespace Orvex::Chat
