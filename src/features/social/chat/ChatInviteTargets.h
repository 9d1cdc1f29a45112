// What the chat menu's invitation tab takes from the raid screens: the cell of one invitation, the
// tab's view, and the view's own parts bound in a menu's copy. One interface, implemented and
// installed by the raid screens; until then the stand-in's tab is a plain view and invitations
// draw in the system cell (there is no invitation cell: Installed).
#pragma once

#include <memory>

namespace platform {
class GameObject;
}

namespace Orvex::Chat {

class ChatInputer;
class ChatPanelMsgView;

class ChatInviteTargets {
public:
    virtual ~ChatInviteTargets() = default;

    // Builds the invitation cell template on `line`, `width` wide, its origin the top-left corner
    // where views place their cells.
    virtual void BuildLine(platform::GameObject* line, int width);
    // Adds the invitation tab's view to `go`; the stand-in adds a plain view.
    virtual ChatPanelMsgView* AddView(platform::GameObject* go);
    // Binds the parts of the view's tab in a copy: its filter button under `panel`, the input it
    // switches off while it shows.
    virtual void BindView(ChatPanelMsgView& view, platform::GameObject* panel,
                          ChatInputer* inputer);

    // Whether the raid screens are installed: without them there is no invitation cell.
    static bool Installed();
    // The installed implementation, else the stand-in.
    static ChatInviteTargets& Current();
    // Installs `targets`; null puts the stand-in back.
    static void Install(std::shared_ptr<ChatInviteTargets> targets);
};

}  // namespace Orvex::Chat
