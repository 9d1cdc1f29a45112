// A chat message view as the chat centre sees it: the channels it takes and the two ways a message
// reaches it. The chat strip and the multi-channel views say what they are so the centre can skip
// the strip for switched-off channels and move multi-channel views to a joined channel.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/social/ChatRules.h"

namespace Orvex::Chat {

class ChatPanelMsg;

class IChatPanel {
public:
    virtual ~IChatPanel() = default;
    virtual void AddMsg(std::shared_ptr<ChatPanelMsg> msg) = 0;
    // A message of the conversation or room `channelId`.
    virtual void AddMsg(std::shared_ptr<ChatPanelMsg> msg, std::uint32_t channelId) = 0;
    virtual std::vector<Data::ChatChannel> GetChannelToReceive() const = 0;

    // The chat strip (lines of switched-off channels pass it by).
    virtual bool IsChatStrip() const { return false; }
    // A multi-channel view: shows the channel `channelId` from now on; false for other views.
    virtual bool ChangeTo(std::uint32_t) { return false; }
};

// What the centre needs of its chat menu: its views and its hint line.
class IChatCenterMenu {
public:
    virtual ~IChatCenterMenu() = default;
    virtual std::vector<IChatPanel*> MsgViews() const = 0;
    virtual void ShowHint(const std::string& text) = 0;
};

}  // namespace Orvex::Chat
