// The chat menu's resource ("ChatMenu2"), built in code: the sliding panel with three tabs (public
// room, guild, private conversations), their views over one set of cell templates, the input with
// its emoji selector and pool, the room list, the channel switches, and the two strips with their
// show and hide buttons that the button bar borrows.
#pragma once

namespace Orvex::Chat {

class ChatMenuLogic;

struct ChatMenuLayout {
    // Seconds between two lines: the public room, and every other channel.
    static constexpr int kPublicInterval = 10;
    static constexpr int kOtherInterval = 3;

    // Registers the resource, the button bar's way back for the lent parts and the cells' card.
    static void Register();
    // Binds the menu's parts in its copy (a copy keeps no references or settings of the template);
    // parts already bound stay.
    static void Bind(ChatMenuLogic& menu);
};

}  // namespace Orvex::Chat
