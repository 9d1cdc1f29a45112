// Message views that keep one list per channel and show one at a time: the room and guild view
// follows the joined channel; the private view keeps one conversation per friend with a column of
// conversation tabs ordered by their latest line and red points for unread lines.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "features/social/chat/ChatPanelMsgView.h"
#include "platform/base/Vector2.h"
#include "platform/engine/Coroutine.h"

namespace Orvex::Friends {
class FriendBox;
}

namespace Orvex::Chat {

class MultiChannelMsgView : public ChatPanelMsgView {
public:
    MultiChannelMsgView() = default;
    MultiChannelMsgView(const MultiChannelMsgView& other) : ChatPanelMsgView(other) {}
    PLATFORM_CLONABLE(MultiChannelMsgView)

    virtual void InitChannels(std::uint32_t channelId);
    bool ChangeTo(std::uint32_t channelId) override;
    virtual void VerifyTargetList(std::uint32_t channelId);

    void AddMsg(std::shared_ptr<ChatPanelMsg> msg) override;
    void AddMsg(std::shared_ptr<ChatPanelMsg> msg, std::uint32_t channelId) override;
    void Revert() override;

    std::uint32_t CurrentChannelID() const { return currentChannelID; }
    // The stored list of a channel, null when there is none.
    const MsgList* ListOf(std::uint32_t channelId) const;

protected:
    void AddToChannel(std::shared_ptr<ChatPanelMsg> msg, std::uint32_t channelId);
    void DropChannel(std::uint32_t channelId);
    // The date of the channel's latest line; the earliest date for none.
    platform::DateTime LatestTime(std::uint32_t channelId) const;

    std::map<std::uint32_t, std::shared_ptr<MsgList>> AllMsgs;
    std::map<std::uint32_t, int> AllLength;
    std::uint32_t currentChannelID = 0;
};

// The bubble of a private line: only a message label and its background.
class PrivateChatItem : public ChatPanelItem {
public:
    PrivateChatItem() = default;
    PrivateChatItem(const PrivateChatItem& other) : ChatPanelItem(other) {}
    PLATFORM_CLONABLE(PrivateChatItem)
    void CalculateSize(ChatPanelMsg& msg) override;
};

class PrivateChatMsgView : public MultiChannelMsgView {
public:
    PrivateChatMsgView() = default;
    PrivateChatMsgView(const PrivateChatMsgView& other) : MultiChannelMsgView(other) {}
    PLATFORM_CLONABLE(PrivateChatMsgView)

    static constexpr float kTabSlideSeconds = 0.2f;

    platform::Vector2 IconSize{116.0f, 120.0f};
    platform::WeakRef<platform::GameObject> FriendGrid;
    platform::WeakRef<platform::GameObject> FriendBoxPrefab;
    platform::WeakRef<platform::GameObject> _noFriendGo;
    platform::WeakRef<platform::GameObject> _haveFriendGo;
    std::vector<platform::WeakRef<platform::GameObject>> _redPoints;
    platform::WeakRef<platform::ui::UiLabel> _channelName;

    void Init(AdvancedUILabel::OnPrintSymbol print, AdvancedUILabel::OnReuseSymbol reuse) override;
    using ChatPanelMsgView::Init;
    void AddMsg(std::shared_ptr<ChatPanelMsg> msg, std::uint32_t channelId) override;
    using MultiChannelMsgView::AddMsg;
    void InitChannels(std::uint32_t channelId) override;
    bool ChangeTo(std::uint32_t channelId) override;
    void VerifyTargetList(std::uint32_t channelId) override;
    void Revert() override;
    void OnEnable() override;

    void TalkTo(std::uint32_t friendId);
    void AddFriendBox(std::uint32_t friendId);
    void DeleteFriendBox(std::uint32_t friendId);
    void OnBoxClicked(Friends::FriendBox* box);
    void ShowRedPoint();
    void HideRedPoint();

    Friends::FriendBox* BoxOf(std::uint32_t friendId) const;
    const std::vector<std::uint32_t>& SortedFriends() const { return _sortedFriends; }

protected:
    ChatPanelItemBase* InstantiateItem(ChatMessageType type) override;

private:
    std::vector<std::uint32_t> LatestFirst() const;
    void SortFriends();
    void SortFriends(std::uint32_t first);
    void ResetFriendsPosition();
    platform::Routine UpdateChannelName(platform::WeakRef<Friends::FriendBox> box);

    std::map<std::uint32_t, int> _currentFriendList;
    std::vector<std::uint32_t> _sortedFriends;
    std::map<std::uint32_t, platform::WeakRef<Friends::FriendBox>> _friendBoxes;
    platform::Coroutine _nameUpdate;
};

}  // namespace Orvex::Chat
