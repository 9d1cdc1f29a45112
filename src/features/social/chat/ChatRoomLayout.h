// The room list's widgets inside the chat menu: the welcome line, the list button with its
// caption, the hidden list panel with its grid, and the entry template with three state marks.
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::Chat {

class ChatRoomSelecter;

struct ChatRoomLayout {
    // Builds the widgets under `parent` and the selecter wired to them.
    static ChatRoomSelecter* Build(platform::GameObject* parent);
};

}  // namespace Orvex::Chat
