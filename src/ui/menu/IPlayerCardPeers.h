// What the player card asks of screens built elsewhere, found among the open menus of a group:
// the hero screens that take the shared 3D model back when the card closes, and the chat menu that
// opens a private conversation. A screen that plays either part derives the interface.
#pragma once

#include <cstdint>

namespace Orvex::UI {

class IPlayerViewOwner {
public:
    virtual ~IPlayerViewOwner() = default;
    // Puts the shared hero model back into this screen's holder.
    virtual void ResetView() = 0;
};

class IPrivateChatHost {
public:
    virtual ~IPrivateChatHost() = default;
    virtual void TalkToFriend(std::uint32_t friendId) = 0;
};

}  // namespace Orvex::UI
