/*
 * Sits between the chat client's message streams and the panels of the chat menu. Init maps
 * channels to views, then subscribes to the client. After that, both kinds of incoming message end
 * in Route, which picks the views and applies the block list. Outgoing lines go from
 * TrySendMessage through FailedCheck to SendMessage, and the server's reply updates the last-send
 * times and counters that the next check and the observers read. Init has to come first, because
 * without a client FailedCheck refuses every line. Callbacks that can outlive the centre hold it
 * weakly, while the stream subscriptions end with _subscriptions.
 */
#include "features/social/chat/ChatCenter.h"

#include <algorithm>
#include <stdexcept>

#include "data/modes/RaidInviteRules.h"
#include "data/progression/HeroTaskTriggers.h"
#include "data/social/ChatText.h"
#include "app/chat/ChatClient.h"
#include "app/chat/ChatData.h"
#include "features/social/chat/ChatPanelMsg.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "net/OXTCPManager.h"
#include "platform/base/DateTime.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/Factories.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "features/progression/tasks/HeroTaskRequests.h"

namespace Orvex::Chat {
namespace {

using Orvex::Message::ChannelInfo;
using Orvex::Message::ChatMsg;
using Orvex::Message::CommonMsg;
using Orvex::Message::RaidInviteMsg;

// Holds a plain, non-owning pointer, so the centre has to clear it itself when it goes away.
ChatCenter*& CurrentCenter() {
    static ChatCenter* current = nullptr;
    return current;
}

std::uint32_t OwnId() {
    return Data::UserData::Instance().ID()->Value();
}

}  // namespace

ChatCenter* ChatCenter::Current() {
    return CurrentCenter();
}

// Gives the four sendable channels a counter up front, so observers can subscribe to SendCount
// before the first line is sent. GameLogin gets a default that a caller can replace before Init.
ChatCenter::ChatCenter() {
    for (auto channel :
         {ChatChannel::Public, ChatChannel::Guild, ChatChannel::Party, ChatChannel::Private})
        SendCount[channel] = std::make_shared<platform::rx::ReactiveProperty<std::int32_t>>(0);
    GameLogin = []() -> platform::rx::Observable<bool> {
        if (auto* tcp = Net::OXTCPManager::Instance())
            return tcp->AuthenticationStateObservable();
        Flint::FlintLog::LogError("chat centre: no game socket to follow");
        // An empty stream completes without a value, so without a socket Init neither starts nor
        // stops the chat client.
        return platform::rx::Empty<bool>();
    };
}

ChatCenter::~ChatCenter() {
    _subscriptions.Clear();
    // Clears the pointer only when it is still this centre's own. If a second centre has run Init
    // in the meantime, destroying the first must not unregister the second.
    if (CurrentCenter() == this)
        CurrentCenter() = nullptr;
}

void ChatCenter::OnDestroy() {
    _subscriptions.Clear();
    if (CurrentCenter() == this)
        CurrentCenter() = nullptr;
}

void ChatCenter::Init() {
    // Dropping the old subscriptions first lets Init run again without each message being
    // delivered twice.
    _subscriptions.Clear();
    ChatClient* client = ChatClient::Instance();
    if (client != nullptr) {
        // The stream gives the current state first, so a player who is already logged in starts
        // the chat client right here, and later logins and logouts keep it in step.
        GameLogin()
            .Subscribe([client](bool authed) {
                if (authed)
                    client->StartClient();
                else
                    client->Stop();
            })
            .AddTo(_subscriptions);
        client->UpdateChatServerStatus();
    }
    _chatClient = client;
    _views.clear();
    _intervals.clear();
    // Pairs the two lists by index and ignores the surplus of the longer one. With three channels
    // and two intervals, the third channel gets no entry: its first line passes, and the next is
    // refused with NoInterval.
    for (std::size_t i = 0; i < std::min(ChannelList.size(), IntervalList.size()); ++i)
        _intervals[ChannelList[i]] = IntervalList[i];
    if (_chatClient == nullptr)
        throw std::runtime_error("ChatClient not found!");
    if (ChatMenu == nullptr)
        throw std::runtime_error("ChatMenu is not assigned");
    // Set only after both checks, so a centre whose first Init throws never becomes Current().
    CurrentCenter() = this;
    // The view map has to be complete before the subscriptions and the replay below, because Route
    // and JoinChannel drop whatever has no views yet.
    for (IChatPanel* view : ChatMenu->MsgViews()) {
        if (view == nullptr)
            continue;
        for (ChatChannel channel : view->GetChannelToReceive()) {
            auto& list = _views[channel];
            // A view that names the same channel twice is entered once, otherwise it would show
            // each message of that channel twice.
            if (std::find(list.begin(), list.end(), view) == list.end())
                list.push_back(view);
        }
    }

    ChatClient& chat = *_chatClient;
    chat.PublicChannelMsg
        .Subscribe([this](const ChatMsg& m) { ReceiveMessage(m, ChatChannel::Public); })
        .AddTo(_subscriptions);
    chat.GuildChannelMsg
        .Subscribe([this](const ChatMsg& m) { ReceiveMessage(m, ChatChannel::Guild); })
        .AddTo(_subscriptions);
    chat.PrivateChannelMsg
        .Subscribe([this](const ChatMsg& m) {
            // Recording happens here and not in ReceiveMessage, so the replay at the end of Init,
            // which calls ReceiveMessage directly, does not write the stored lines to the log
            // again.
            ChatData::RecordMsg(m);
            ReceiveMessage(m, ChatChannel::Private);
        })
        .AddTo(_subscriptions);
    chat.PublicInviteMsg
        .Subscribe(
            [this](const RaidInviteMsg& m) { ReceiveMessage(m, ChatChannel::PublicRaidInvite); })
        .AddTo(_subscriptions);
    chat.GuildInviteMsg
        .Subscribe([this](const RaidInviteMsg& m) { ReceiveMessage(m, ChatChannel::Guild); })
        .AddTo(_subscriptions);
    chat.PrivateInviteMsg
        .Subscribe([this](const RaidInviteMsg& m) { ReceiveMessage(m, ChatChannel::Private); })
        .AddTo(_subscriptions);
    chat.ChannelJoinObservable
        .Subscribe([this](const ChannelInfo& info) {
            Flint::FlintLog::Log("聊天加入频道:" + info.ShortDebugString());
            JoinChannel(&info, ChatChannel::Public);
        })
        .AddTo(_subscriptions);
    chat.RaidChannelJoinObservable
        .Subscribe([this](const std::vector<std::uint32_t>& ids) { _partyMembers = ids; })
        .AddTo(_subscriptions);
    // The chat client keeps its login reply's guild channel in step with the push itself.
    chat.GuildChannelJoinObservable
        .Subscribe([this](const std::shared_ptr<const ChannelInfo>& info) {
            // The pointer may be null, in which case JoinChannel leaves the views as they are.
            JoinChannel(info.get(), ChatChannel::Guild);
        })
        .AddTo(_subscriptions);

    // Replayed lines take the same path as live ones, so lines of a partner who has been blocked
    // since then stay hidden.
    for (const ChatMsg& stored : ChatData::LoadChatMsg())
        ReceiveMessage(stored, ChatChannel::Private);
}

bool ChatCenter::IsBlocked(std::uint32_t partner) const {
    const auto& blocked = Data::UserData::Instance().BlackList();
    const auto found = blocked.find(partner);
    // An entry alone does not block: the map's value must be true as well, so a partner stored
    // with false gets through.
    return found != blocked.end() && found->second;
}

// Shared end of both ReceiveMessage overloads. For player 7, a private line from 7 to 9 and one
// from 9 to 7 both give partner 9, so both sides land in one conversation and the block list tests
// the other player. With an own id of 0, the sender counts as the partner.
template <class Msg>
void ChatCenter::Route(const Msg& msg, ChatChannel channel, std::uint32_t sender,
                       std::uint32_t recipient, bool stripFiltered) {
    const std::uint32_t self = OwnId();
    // Of the player's own private message the partner is its recipient.
    const std::uint32_t partner =
        channel == ChatChannel::Private && sender == self && self != 0 ? recipient : sender;
    if (IsBlocked(partner))
        return;
    const auto views = _views.find(channel);
    if (views == _views.end())
        return;
    for (IChatPanel* view : views->second) {
        // Private messages carry the partner along, so the view can tell conversations apart, and
        // they skip the strip's channel switches.
        if (channel == ChatChannel::Private) {
            view->AddMsg(std::make_shared<ChatPanelMsg>(msg), partner);
            continue;
        }
        // Only the strip obeys the switches. Other views of the same channel still get the line.
        if (stripFiltered && view->IsChatStrip() && IsChOff(channel))
            continue;
        view->AddMsg(std::make_shared<ChatPanelMsg>(msg));
    }
}

void ChatCenter::ReceiveMessage(const ChatMsg& msg, ChatChannel channel) {
    Route(msg, channel, msg.id(), msg.target(), true);
}

// The switches never hold invitations back.
void ChatCenter::ReceiveMessage(const RaidInviteMsg& msg, ChatChannel channel) {
    // A peer's message: shown only when it names a room its sender is in.
    if (!Data::RaidInviteRules::Admissible(msg, channel == ChatChannel::Private, OwnId()))
        return;
    Route(msg, channel, msg.from(), msg.to(), false);
}

void ChatCenter::JoinChannel(const ChannelInfo* info, ChatChannel channel) {
    if (info == nullptr)
        return;
    const auto views = _views.find(channel);
    if (views == _views.end())
        return;
    for (IChatPanel* view : views->second)
        view->ChangeTo(info->id());
}

// The order decides which hint the player sees: connection first, then the interval, the text, and
// last the channel's own needs. An empty line typed too early therefore reports TooSoon, not
// Empty.
std::int32_t ChatCenter::FailedCheck(const std::string& text) const {
    if (_chatClient == nullptr || !_chatClient->IsAuthed.Value())
        return NotConnected;
    const ChatChannel channel = CurrentChannelToSend;
    // A channel without an earlier accepted line skips the interval check entirely.
    if (const auto last = _lastSend.find(channel); last != _lastSend.end()) {
        const auto interval = _intervals.find(channel);
        if (interval == _intervals.end())
            return NoInterval;
        if ((Flint::ClientTime::Now() - last->second).TotalSeconds() < interval->second)
            return TooSoon;
    }
    const int length = ChatText::GetTextLength(text);
    if (length == 0)
        return Empty;
    // A text of exactly MAX_TEXT_LENGTH is still accepted.
    if (length > ChatText::MAX_TEXT_LENGTH)
        return TooLong;
    if (channel == ChatChannel::Guild && !HasGuildChannel())
        return NoGuild;
    if (channel == ChatChannel::Party && (!_partyMembers || _partyMembers->empty()))
        return NoParty;
    if (channel == ChatChannel::Private && TargetFriendId == 0)
        return NoFriend;
    return 0;
}

bool ChatCenter::HasGuildChannel() const {
    return _chatClient != nullptr && _chatClient->ChatLoginMsg &&
           _chatClient->ChatLoginMsg->has_guildchannel();
}

void ChatCenter::ShowHint(const std::string& text) {
    if (ChatMenu != nullptr)
        ChatMenu->ShowHint(text);
}

// Nothing happens until someone subscribes, and each subscription is a send of its own. The checks
// and the channel choice run after the one-frame delay, so they use the state of that later frame.
platform::rx::Observable<bool> ChatCenter::TrySendMessage(const std::string& text) {
    platform::WeakRef<ChatCenter> self = this;
    return platform::rx::Create<bool>([self, text](const platform::rx::Observer<bool>& o) {
        return platform::rx::ReturnUnit().DelayFrame(1).Subscribe([self, text,
                                                                   o](platform::rx::Unit) {
            ChatCenter* centre = self.Get();
            // The centre can be destroyed during the delay. The stream then completes without a
            // value.
            if (centre == nullptr) {
                o.OnCompleted();
                return;
            }
            if (const std::int32_t hint = centre->FailedCheck(text); hint != 0) {
                // Only the TooLong text takes an argument, the length limit.
                centre->ShowHint(
                    hint == TooLong
                        ? UI::TranslationManager::FormatById(hint, ChatText::MAX_TEXT_LENGTH)
                        : UI::TranslationManager::GetTransResultById(hint));
                o.OnNext(false);
                o.OnCompleted();
                return;
            }
            // Guards against exceptions thrown while the send is being started. Refusals that
            // arrive later come through the error handler of the subscription instead.
            try {
                centre->SendMessage(text, centre->CurrentChannelToSend)
                    .Subscribe(
                        [self, o](bool sent) {
                            // The subscriber hears the result before the counter changes. The
                            // interval runs from the server's acceptance, and a refused line
                            // touches neither time nor counter.
                            o.OnNext(sent);
                            if (ChatCenter* c = self.Get()) {
                                const ChatChannel channel = c->CurrentChannelToSend;
                                c->_lastSend[channel] = Flint::ClientTime::Now();
                                auto& count = c->SendCount[channel];
                                // Indexing the map creates a null entry for a channel the
                                // constructor did not prepare, so the counter is made on first
                                // use.
                                if (!count)
                                    count = std::make_shared<
                                        platform::rx::ReactiveProperty<std::int32_t>>(0);
                                count->SetValue(count->Value() + 1);
                            }
                            o.OnCompleted();
                        },
                        [self, o](std::exception_ptr error) {
                            // Stays empty when the error is not a std::exception. Otherwise it
                            // holds the server's refusal or the NoChannel text, which SendMessage
                            // passes on as runtime errors.
                            std::string message;
                            try {
                                std::rethrow_exception(error);
                            } catch (const std::exception& e) {
                                message = e.what();
                            } catch (...) {
                            }
                            if (ChatCenter* c = self.Get())
                                c->ShowHint(message);
                            o.OnNext(false);
                            o.OnCompleted();
                        })
                    .AddTo(centre->_subscriptions);
            } catch (const std::exception& e) {
                Flint::FlintLog::LogError(std::string("chat send failed to start: ") + e.what());
                o.OnNext(false);
                o.OnCompleted();
            }
        });
    });
}

platform::rx::Observable<bool> ChatCenter::SendMessage(const std::string& text,
                                                       ChatChannel channel) {
    platform::WeakRef<ChatCenter> self = this;
    return platform::rx::Create<bool>([self, text, channel](const platform::rx::Observer<bool>& o) {
        const auto cmd = Data::ChatRules::LineCommand(channel);
        if (!cmd) {
            o.OnError(std::make_exception_ptr(
                std::runtime_error(UI::TranslationManager::GetTransResultById(NoChannel))));
            return platform::rx::Disposable();
        }
        ChatCenter* centre = self.Get();
        ChatClient* client = centre ? centre->_chatClient : nullptr;
        if (client == nullptr)
            return platform::rx::Disposable();
        // Fixed at the moment of sending, so choosing another friend before the reply arrives does
        // not change whom the local copy names as recipient.
        const std::uint32_t recipient = channel == ChatChannel::Private ? TargetFriendId : 0;
        client->SendMessage(
            text, *cmd,
            [self, o, text, channel, recipient](const CommonMsg& reply) {
                if (!reply.success()) {
                    o.OnError(std::make_exception_ptr(std::runtime_error(reply.message())));
                    return;
                }
                if (channel == ChatChannel::Public) {
                    // The server took the line: a failing local task check must not undo that.
                    try {
                        Config::HeroTaskTriggers::After(Config::HeroTaskAction::PublicChat, {},
                                                        [] { PublicChat(); });
                    } catch (const std::exception& e) {
                        Flint::FlintLog::LogError(std::string("public-chat task check: ") +
                                                  e.what());
                    }
                }
                o.OnNext(true);
                o.OnCompleted();
                if (channel != ChatChannel::Private)
                    return;
                // Looked up again because the centre may have gone between the request and its
                // reply.
                ChatCenter* c = self.Get();
                if (c == nullptr || c->_chatClient == nullptr)
                    return;
                const auto& user = Data::UserData::Instance();
                // Feeds the player's own line into the private stream, where Init's subscription
                // records and routes it like a received one. Route then files it under the
                // recipient.
                c->_chatClient->PrivateChannelMsg.OnNext(Data::ChatRules::OwnPrivateCopy(
                    user.ID()->Value(), user.Name()->Value().value_or(""), user.Level()->Value(),
                    text, recipient, platform::DateTime::UtcNow().ToUnixTimeSeconds()));
            },
            recipient);
        return platform::rx::Disposable();
    });
}

void ChatCenter::PublicChat() {
    Net::OXRestClient* rest = Net::OXRestClient::Instance();
    if (rest == nullptr) {
        Flint::FlintLog::LogError("PublicChat dropped: the request client is not running");
        return;
    }
    Net::RestRequest<CommonMsg> request("CharacterData", "PublicChat");
    Net::CallWith<CommonMsg>(*rest, std::move(request), {.Succeeded = [](const CommonMsg&) {
        Config::HeroTaskTriggers::After(Config::HeroTaskAction::PublicChat, {}, [] {
            // Fetched again rather than captured, since the request client may have stopped by the
            // time this runs.
            if (auto* r = Net::OXRestClient::Instance())
                Tasks::UpdateHeroTaskProgress(*r);
        });
    }});
}

}  // namespace Orvex::Chat
