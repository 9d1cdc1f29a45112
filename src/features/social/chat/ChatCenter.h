// The hub between the chat client and the chat views: follows the game socket's login with the
// chat client, routes lines and invitations to the views of their channel past the block list and
// the strip's switched-off channels, replays and records the private log, moves multi-channel views
// to a joined channel, and checks and sends typed lines with per-channel intervals and counts.
// Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Messages/ChatMsg.pb.h"
#include "data/social/ChatRules.h"
#include "features/social/chat/IChatPanel.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/DateTime.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"

namespace Orvex::Chat {

class ChatClient;

class ChatCenter : public Flint::FlintBehaviour {
public:
    using ChatChannel = Data::ChatChannel;
    using Count = std::shared_ptr<platform::rx::ReactiveProperty<std::int32_t>>;

    // The hint texts of the refused sends.
    enum Hint : std::int32_t {
        NotConnected = 10701,
        NoInterval = 10702,
        TooSoon = 10703,
        Empty = 10704,
        TooLong = 10705,
        NoGuild = 10706,
        NoParty = 10707,
        NoFriend = 10708,
        NoChannel = 10709,
    };

    // The friend private lines go to; 0 while none is chosen (the private view sets it).
    static inline std::uint32_t TargetFriendId = 0;
    // The centre of the open chat menu, or null.
    static ChatCenter* Current();

    ChatCenter();
    ~ChatCenter() override;

    IChatCenterMenu* ChatMenu = nullptr;
    std::map<ChatChannel, Count> SendCount;
    ChatChannel CurrentChannelToSend = ChatChannel::Public;
    // The chat login names a guild channel: guild lines can be sent and received.
    bool HasGuildChannel() const;
    // Seconds between two lines of a channel (the layout's pairs).
    std::vector<ChatChannel> ChannelList;
    std::vector<std::int32_t> IntervalList;
    std::set<ChatChannel> OffChannels;
    // The game socket's login state (current value first); the running game socket's by default.
    std::function<platform::rx::Observable<bool>()> GameLogin;

    // Wires the centre; throws std::runtime_error without a chat client or a chat menu.
    void Init();
    // Checks and sends one line to CurrentChannelToSend a frame after subscription: true when the
    // server took it, false with one hint when refused; nothing after a transport failure.
    platform::rx::Observable<bool> TrySendMessage(const std::string& text);

    void OnDestroy() override;

    // "CharacterData/PublicChat" (interactive, no retries): a refusal is logged; an acceptance
    // re-evaluates a pending public-chat hero task.
    static void PublicChat();

private:
    platform::rx::Observable<bool> SendMessage(const std::string& text, ChatChannel channel);
    void ReceiveMessage(const Orvex::Message::ChatMsg& msg, ChatChannel channel);
    void ReceiveMessage(const Orvex::Message::RaidInviteMsg& msg, ChatChannel channel);
    template <class Msg>
    void Route(const Msg& msg, ChatChannel channel, std::uint32_t sender, std::uint32_t recipient,
               bool stripFiltered);
    bool IsChOff(ChatChannel channel) const { return OffChannels.contains(channel); }
    void JoinChannel(const Orvex::Message::ChannelInfo* info, ChatChannel channel);
    bool IsBlocked(std::uint32_t partner) const;
    // The first failing check's hint, 0 when all pass.
    std::int32_t FailedCheck(const std::string& text) const;
    void ShowHint(const std::string& text);

    ChatClient* _chatClient = nullptr;
    std::map<ChatChannel, std::vector<IChatPanel*>> _views;
    std::map<ChatChannel, std::int32_t> _intervals;
    std::map<ChatChannel, platform::DateTime> _lastSend;
    std::optional<std::vector<std::uint32_t>> _partyMembers;
    platform::rx::CompositeDisposable _subscriptions;
};

}  // namespace Orvex::Chat
