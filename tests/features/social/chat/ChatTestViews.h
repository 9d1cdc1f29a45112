// A chat view and a chat menu that keep what the chat centre hands them.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/social/chat/ChatPanelMsg.h"
#include "features/social/chat/IChatPanel.h"

namespace Orvex::Chat::test {

struct ChatTestView final : IChatPanel {
    explicit ChatTestView(std::vector<Data::ChatChannel> channels, bool strip = false)
        : channels(std::move(channels)), strip(strip) {}
    void AddMsg(std::shared_ptr<ChatPanelMsg> msg) override { got.push_back({std::move(msg), 0}); }
    void AddMsg(std::shared_ptr<ChatPanelMsg> msg, std::uint32_t channelId) override {
        got.push_back({std::move(msg), channelId});
    }
    std::vector<Data::ChatChannel> GetChannelToReceive() const override { return channels; }
    bool IsChatStrip() const override { return strip; }

    std::vector<Data::ChatChannel> channels;
    bool strip;
    // Each record with the conversation it came for (0 outside the private channel).
    std::vector<std::pair<std::shared_ptr<ChatPanelMsg>, std::uint32_t>> got;
};

struct ChatTestMenu final : IChatCenterMenu {
    std::vector<IChatPanel*> MsgViews() const override { return views; }
    void ShowHint(const std::string& text) override { hints.push_back(text); }
    std::vector<IChatPanel*> views;
    std::vector<std::string> hints;
};

}  // namespace Orvex::Chat::test
