// One tab of the chat menu: its tab button, the view it shows and the channel the input sends to
// while it is the active tab.
#pragma once

#include "data/social/ChatRules.h"
#include "framework/FlintBehaviour.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::UI {
class UITab;
}

namespace Orvex::Chat {

class ChatPanelMsgView;

class ChatMenuTab : public Flint::FlintBehaviour {
public:
    ChatMenuTab() = default;
    ChatMenuTab(const ChatMenuTab& other)
        : Flint::FlintBehaviour(other), ChannelToSendMessage(other.ChannelToSendMessage) {}
    PLATFORM_CLONABLE(ChatMenuTab)

    platform::WeakRef<UI::UITab> _tab;
    platform::WeakRef<ChatPanelMsgView> _targetView;
    Data::ChatChannel ChannelToSendMessage = Data::ChatChannel::Public;

    // The tab button, taken from the tab's own object when not set; logged when there is none.
    UI::UITab* Tab();
    // Logged and null when no view is assigned.
    ChatPanelMsgView* TargetView() const;
};

}  // namespace Orvex::Chat
