/*
 * Runs the chat connection from server choice to sent lines. StartClient waits for the chat
 * directory, settles the address, prepares the login and starts the socket client; the login reply
 * then raises IsAuthed, which lets a waiting upload go. Losing the connection or calling Stop
 * lowers IsAuthed again. Pushes are parsed and handed to one stream per kind of message, while
 * requests go out as RPCs whose replies reach callbacks. Client() builds the socket client on
 * demand and replaces it when the address fields have changed.
 */
#include "app/chat/ChatClient.h"

#include "app/bridges/SDKEventHandler.h"
#include "data/social/PushBody.h"
#include "app/chat/ChatData.h"
#include "app/chat/IChatUploadSource.h"
#include "data/core/ServerNames.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "net/RestRequestLog.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/DateTime.h"
#include "platform/engine/NextFrame.h"

namespace Orvex::Chat {
namespace {

using Data::ChatRules;
using Orvex::Message::ChannelInfo;
using Orvex::Message::ChatLoginReqMsg;
using Orvex::Message::ChatMsg;
using Orvex::Message::ChatServerStatusMsg;
using Orvex::Message::CommonMsg;
using Orvex::Message::RaidInviteMsg;

// One source for the whole process, held in a function-local static. The default asks the SDK
// handler at each call, so a handler created later is still found; without one the channel name is
// empty.
std::function<std::string()>& ChannelNameSource() {
    static std::function<std::string()> source = [] {
        const auto* sdk = App::SDKEventHandler::Instance();
        return sdk ? sdk->ChannelName() : std::string();
    };
    return source;
}

// A borrowed pointer shared by all clients: whoever installs the source keeps it alive until it is
// replaced or set to null.
const IChatUploadSource*& UploadSource() {
    static const IChatUploadSource* source = nullptr;
    return source;
}

// Parses a push body and hands the message to its stream. A missing body is parsed as an empty
// one, and a body that does not parse is dropped without a log. ServerNames sees the message
// before the subscribers do.
template <class Msg>
void Publish(const platform::rx::Subject<Msg>& subject, const Net::Bytes* body) {
    const std::string bytes = body ? std::string(body->begin(), body->end()) : std::string();
    if (auto msg = Data::ParsePushBody<Msg>(bytes)) {
        Data::ServerNames::Landed(*msg);
        subject.OnNext(*msg);
    }
}

// The chat directory from the account centre: not interactive, no error callback, resent until
// the centre answers.
void RequestChatServerStatus(Net::OXRestClient& rest,
                             std::function<void(const ChatServerStatusMsg&)> callback) {
    Net::RestRequest<ChatServerStatusMsg> request("ChatCenter", "GetStatus");
    Net::CallWith<ChatServerStatusMsg>(rest, std::move(request), {.Settled = std::move(callback)},
                                       false, {}, &rest.center(), ChatClient::kStatusTries);
}

}  // namespace

ChatClient::ChatClient() = default;

// The subscriptions are dropped before the client stops, because their handlers capture this and
// stopping could otherwise call back into an object being destroyed.
ChatClient::~ChatClient() {
    _login.SetDisposable(platform::rx::Disposable());
    _clientSubscriptions.Clear();
    _uploadSubscriptions.Clear();
    _requests.Clear();
    if (_client)
        _client->Stop();
}

// StartRoutine calls the source without testing it, so it must not be an empty function.
void ChatClient::SetChannelNameSource(std::function<std::string()> source) {
    ChannelNameSource() = std::move(source);
}

void ChatClient::SetUploadSource(const IChatUploadSource* source) {
    UploadSource() = source;
}

// Compares the current address with the one the client was built for, and replaces the client if
// server, port or IP differs; a port changed from 9000 to 9001 is enough. References and
// observables taken from the old client do not carry over. The new client is only built here;
// StartRoutine gives it a login and starts it.
Net::OXSocketClient& ChatClient::Client() {
    if (_client && (_clientServer != Server || _clientPort != Port || _clientIP != AlternativeIP)) {
        // Dropped before the stop, so the old connection's loss does not reach OnConnectivity and
        // lower the state of its successor.
        _login.SetDisposable(platform::rx::Disposable());
        _clientSubscriptions.Clear();
        _client->Stop();
        _client.reset();
    }
    if (_client)
        return *_client;
    _clientServer = Server;
    _clientPort = Port;
    _clientIP = AlternativeIP;
    _client = std::make_unique<Net::OXSocketClient>(Server, Port, AlternativeIP, _settings);
    _client->NetworkConnectivityObservable()
        .Subscribe([this](bool connected) { OnConnectivity(connected); })
        .AddTo(_clientSubscriptions);
    _client->PushCommandObservable()
        .Subscribe([this](const Net::OXSocketClient::PushCommand& push) { OnPush(push); })
        .AddTo(_clientSubscriptions);
    return *_client;
}

void ChatClient::StartClient() {
    Flint::FlintLog::Log("Starting Chatclient");
    StartCoroutine(StartRoutine());
}

platform::Routine ChatClient::StartRoutine() {
    // A directory that lists servers is reused on later starts. An empty one is discarded first,
    // since the loop below waits for ServerStatus to be set again.
    if (!ServerStatus || ServerStatus->servers().empty()) {
        ServerStatus.reset();
        UpdateChatServerStatus();
        while (!ServerStatus)
            co_await platform::NextFrame{};
    }
    // An address already set, by an earlier start or by JoinPublicChannel, is kept; the directory
    // is consulted only when there is none.
    if (Server.empty()) {
        const auto chosen = ChatRules::ChooseServer(*ServerStatus, ChannelNameSource()());
        if (!chosen) {
            Flint::FlintLog::LogError("chat: the directory lists no chat server");
            co_return;
        }
        Server = chosen->server();
        AlternativeIP = chosen->ip();
        Port = chosen->port();
    }
    Net::OXSocketClient& client = Client();
    // The greeting has to be set before Start, so that the first connection already has a login to
    // send.
    PrepareLogin(client);
    client.Start();
}

void ChatClient::Stop() {
    Flint::FlintLog::Log("Stopping Chatclient");
    // Not logged in from here: the stopped connection's loss may never be heard (a new server
    // drops its client's subscriptions), and an upload asked before the next login must wait for
    // it rather than go out on a connection that is not yet there.
    IsAuthed.SetValue(false);
    if (_client)
        _client->Stop();
    // Without a login message SendLine refuses guild lines until the next login brings the guild
    // channel back.
    ChatLoginMsg.reset();
}

void ChatClient::UpdateChatServerStatus() {
    Net::OXRestClient* rest = Net::OXRestClient::Instance();
    if (rest == nullptr) {
        Flint::FlintLog::LogError("chat: no HTTP client for the chat directory");
        return;
    }
    RequestChatServerStatus(*rest, [this](const ChatServerStatusMsg& reply) {
        // Stores a new object rather than changing the old one, so a holder of the earlier
        // directory keeps it intact. Setting it also ends the wait in StartRoutine.
        ServerStatus = std::make_shared<ChatServerStatusMsg>(reply);
    });
}

// Checks once a frame and has no time limit: it ends at once when already logged in, and otherwise
// lasts until a login succeeds.
platform::Routine ChatClient::Authed() {
    while (!IsAuthed.Value())
        co_await platform::NextFrame{};
}

void ChatClient::OnConnectivity(bool connected) {
    // A new connection alone changes nothing here: IsAuthed rises only when the login reply
    // arrives.
    if (connected)
        return;
    IsAuthed.SetValue(false);
    // The next connection logs in with the token of when this one was lost.
    if (_client)
        PrepareLogin(*_client);
}

void ChatClient::PrepareLogin(Net::OXSocketClient& client) {
    std::string token;
    // The token is read now, on the caller's thread, and not inside the greeting. An installed
    // token source wins over the REST client; with neither, the login is built from an empty
    // token.
    if (_tokenSource)
        token = _tokenSource();
    else if (Net::OXRestClient* rest = Net::OXRestClient::Instance())
        token = rest->Token().Value();
    const auto prepared = std::make_shared<const ChatLoginReqMsg>(ChatRules::LoginRequest(token));
    // Made on the client's I/O thread for each connection from a copy, so the prepared message is
    // only read there. Straight through the client: the login is never logged.
    client.SetGreeting(
        [prepared]() -> std::shared_ptr<Net::RPCCommandBase> {
            return Net::OXSocketClient::RPCCommand<Message, Orvex::Message::ChatLoginMsg>::Create(
                static_cast<std::uint8_t>(OXChatCommands::ChatLogin),
                std::make_shared<const ChatLoginReqMsg>(*prepared));
        },
        [this](const std::shared_ptr<Net::RPCCommandBase>& sent) { OnLoginSent(sent); });
}

void ChatClient::OnLoginSent(const std::shared_ptr<Net::RPCCommandBase>& sent) {
    // The cast is unchecked and relies on the greeting in PrepareLogin creating exactly this
    // command type; change the two together.
    const auto login = std::static_pointer_cast<
        Net::OXSocketClient::RPCCommand<Message, Orvex::Message::ChatLoginMsg>>(sent);
    // Setting the new subscription releases the one for the previous login, so a late reply to
    // that login is no longer heard.
    _login.SetDisposable(login->sub.Subscribe(
        [this](const std::shared_ptr<Orvex::Message::ChatLoginMsg>& reply) {
            // A null reply is replaced by an empty message, so the code below and SendLine can
            // read the fields without a null test.
            ChatLoginMsg = reply ? reply : std::make_shared<Orvex::Message::ChatLoginMsg>();
            if (!ChatLoginMsg->success()) {
                Flint::FlintLog::LogWarning("chat login refused");
                IsAuthed.SetValue(false);
                // A refused login ends the connection and is not retried from here; another
                // StartClient is needed.
                Client().Stop();
                return;
            }
            Flint::FlintLog::Log("chat logged in: " + Server + " channel " +
                                 std::to_string(ChatLoginMsg->publicchannel().id()));
            // Raised before the upload, so whoever waits for the login is released first.
            IsAuthed.SetValue(true);
            if (_uploadPending)
                Upload();
        },
        [this](std::exception_ptr error) {
            Flint::FlintLog::LogError("chat login failed: " +
                                      Net::RPCCommandException::InnerText(error));
            // A login lost with its connection is sent again by the reconnection itself; a
            // restart then could close that new connection before its login. A time-out on a
            // live connection gets a fresh one.
            if (Net::RPCCommandException::IsRequestError(error) || !_client)
                return;
            // Restarts the client at hand, with its greeting and subscriptions still in place.
            // Going through Client() could build a different one if the address had changed
            // meanwhile.
            _client->Stop();
            _client->Start();
        }));
}

void ChatClient::OnPush(const Net::OXSocketClient::PushCommand& push) {
    const Net::Bytes* body = push.Body.get();
    switch (push.Cmd) {
        case OXChatCommands::PublicClientMessage:
            return Publish(PublicChannelMsg, body);
        case OXChatCommands::PrivateChatMessage:
            return Publish(PrivateChannelMsg, body);
        case OXChatCommands::GuildChatMessage:
            return Publish(GuildChannelMsg, body);
        case OXChatCommands::RaidChatMessage:
            return Publish(RaidChannelMsg, body);
        case OXChatCommands::PublicRaidInvite:
            return Publish(PublicInviteMsg, body);
        case OXChatCommands::PrivateRaidInvite:
            return Publish(PrivateInviteMsg, body);
        case OXChatCommands::GuildRaidInvite:
            return Publish(GuildInviteMsg, body);
        case OXChatCommands::JoinGuildChannel: {
            const std::string bytes = body ? std::string(body->begin(), body->end()) : "";
            const auto msg = Data::ParsePushBody<CommonMsg>(bytes);
            // There are two levels of optional. An empty outer one means the message could not be
            // read, and the push is ignored; an empty inner one means there is no guild channel
            // now, which clears the stored channel and sends null to the subscribers.
            const auto channel = msg ? ChatRules::GuildChannelOf(msg->message()) : std::nullopt;
            if (!channel)
                return;
            // The login message is updated before the subscribers hear of it, so one that sends a
            // guild line at once passes the check in SendLine.
            if (ChatLoginMsg) {
                if (*channel)
                    *ChatLoginMsg->mutable_guildchannel() = **channel;
                else
                    ChatLoginMsg->clear_guildchannel();
            }
            GuildChannelJoinObservable.OnNext(
                *channel ? std::make_shared<const ChannelInfo>(**channel) : nullptr);
            return;
        }
        case OXChatCommands::JoinRaidChannel: {
            const std::string bytes = body ? std::string(body->begin(), body->end()) : "";
            const auto msg = Data::ParsePushBody<CommonMsg>(bytes);
            // A party list that cannot be read is dropped, and the subscribers keep what they had.
            if (const auto ids = msg ? ChatRules::PartyMembersOf(msg->message()) : std::nullopt)
                RaidChannelJoinObservable.OnNext(*ids);
            return;
        }
        default:
            return;  // 6, 8 and every other byte
    }
}

// Uploads at once when logged in, else leaves a mark that the login reply acts on. Calling it
// before an upload source is installed throws std::logic_error.
void ChatClient::UploadUserData() {
    if (UploadSource() == nullptr)
        throw std::logic_error("chat upload: the player store has installed no upload source");
    if (IsAuthed.Value())
        Upload();
    else
        _uploadPending = true;
}

void ChatClient::Upload() {
    // Drops the replies still awaited by an earlier upload, so an old guild reply cannot set off a
    // second SendUpload.
    _uploadSubscriptions.Clear();
    const IChatUploadSource* source = UploadSource();
    if (source == nullptr) {
        Flint::FlintLog::LogError("chat upload: the player store has installed no upload source");
        return;
    }
    const std::uint32_t guild = source->CurrentGuildId();
    // Guild 0 means no guild, and the record goes out directly. Otherwise the guild is asked for
    // first, as "57" for guild 57, and the record is sent only after that reply; if the request
    // fails, nothing is uploaded.
    if (guild == 0) {
        SendUpload();
        return;
    }
    auto request = std::make_shared<CommonMsg>();
    request->set_message(std::to_string(guild));
    Client()
        .RPC<CommonMsg>(OXChatCommands::GetGuildInfo, std::move(request))
        .Subscribe([this](const std::shared_ptr<CommonMsg>&) { SendUpload(); },
                   [](std::exception_ptr error) {
                       Flint::FlintLog::LogError("chat upload: no guild reply: " +
                                                 Net::RPCCommandException::InnerText(error));
                   })
        .AddTo(_uploadSubscriptions);
}

void ChatClient::SendUpload() {
    const IChatUploadSource* source = UploadSource();
    // Tested again because the guild reply can arrive after the source has been taken away.
    if (source == nullptr)
        return;
    auto record = std::make_shared<Data::CharacterDataProto>(source->BuildUpload());
    // The racelevel field carries the default channel id here and replaces whatever BuildUpload
    // put in it.
    record->set_racelevel(_defaultChannelId);
    Client()
        .RPC<CommonMsg>(OXChatCommands::GetChatClient, std::move(record))
        .Subscribe([](const std::shared_ptr<CommonMsg>&) {}, [](std::exception_ptr) {})
        .AddTo(_uploadSubscriptions);
}

platform::rx::Observable<std::shared_ptr<Data::SimpleUserData>> ChatClient::DownloadOtherServerData(
    std::int32_t serverId, std::uint32_t userId) {
    auto request = std::make_shared<CommonMsg>();
    // The request is plain text, server first: server 3 and user 1001 give "3,1001". The caller
    // subscribes to the result and handles its errors.
    request->set_message(std::to_string(serverId) + "," + std::to_string(userId));
    return Client().RPC<Data::SimpleUserData>(OXChatCommands::GetOtherServerData,
                                              std::move(request));
}

// Sends one request and passes its reply to the callback, with a default message in place of a
// null reply. On an error the callback is not called, only the log is written, so callers must not
// count on it to end a waiting state.
template <class T>
void ChatClient::Send(OXChatCommands cmd, std::shared_ptr<const Message> message,
                      Callback<T> callback) {
    RPC<T>(cmd, std::move(message))
        .Subscribe(
            [callback = std::move(callback)](const std::shared_ptr<T>& reply) {
                if (callback)
                    callback(reply ? *reply : T());
            },
            [](std::exception_ptr error) {
                Flint::FlintLog::LogError(Net::RPCCommandException::InnerText(error));
            })
        .AddTo(_requests);
}

void ChatClient::SendMessage(const std::string& msg, OXChatCommands type,
                             Callback<CommonMsg> callback, std::uint32_t target) {
    Send<CommonMsg>(type, std::make_shared<Orvex::Message::StringMsg>(ChatRules::Line(msg, target)),
                    std::move(callback));
}

// Returns false when nothing was sent: the channel has no line command, or a guild line was asked
// for without a guild channel in the login message. True means only that the request was made; the
// server's verdict comes through the callback.
bool ChatClient::SendLine(Data::ChatChannel channel, const std::string& text, std::uint32_t target,
                          Callback<CommonMsg> callback) {
    const auto cmd = ChatRules::LineCommand(channel);
    if (!cmd)
        return false;
    if (*cmd == OXChatCommands::GuildChatMessage &&
        (!ChatLoginMsg || !ChatLoginMsg->has_guildchannel()))
        return false;
    if (*cmd != OXChatCommands::PrivateChatMessage) {
        SendMessage(text, *cmd, std::move(callback), 0);
        return true;
    }
    SendMessage(
        text, *cmd,
        [this, text, target, callback = std::move(callback)](const CommonMsg& reply) {
            // The sender's own line is put on the private stream only after the server accepted
            // it, and before the callback runs, so the callback can rely on the subscribers having
            // had it.
            if (reply.success()) {
                PrivateChannelMsg.OnNext(
                    ChatRules::OwnPrivateCopy(Self.ID, Self.Name, Self.Level, text, target,
                                              platform::DateTime::UtcNow().ToUnixTimeSeconds()));
            }
            if (callback)
                callback(reply);
        },
        target);
    return true;
}

void ChatClient::SendInvite(const RaidInviteMsg& msg, OXChatCommands type,
                            Callback<CommonMsg> callback) {
    Send<CommonMsg>(type, std::make_shared<RaidInviteMsg>(msg), std::move(callback));
}

void ChatClient::Track(std::uint32_t id, Callback<CommonMsg> callback) {
    Send<CommonMsg>(OXChatCommands::Track,
                    std::make_shared<Orvex::Message::StringMsg>(ChatRules::TrackRequest(id)),
                    std::move(callback));
}

// Switches channel over the existing connection and leaves _defaultChannelId as it is, unlike
// JoinPublicChannel, which reconnects.
void ChatClient::ChangePublicChannel(std::uint32_t channelId, Callback<CommonMsg> callback) {
    auto channel = std::make_shared<ChannelInfo>();
    channel->set_id(channelId);
    Send<CommonMsg>(OXChatCommands::JoinPublicChannel, std::move(channel), std::move(callback));
}

// The address is set before the restart, so StartRoutine finds Server filled and skips the
// directory's choice, and Client() replaces the client if the address differs. The channel id
// itself travels with the next upload.
void ChatClient::JoinPublicChannel(const std::string& server, const std::string& ip,
                                   std::int32_t port, std::uint32_t channelId) {
    Server = server;
    AlternativeIP = ip;
    Port = port;
    _defaultChannelId = channelId;
    Stop();
    StartClient();
}

// Passes on a single true and then completes, so later losses and logins are not reported to that
// subscriber.
platform::rx::Observable<bool> ChatClient::OneTimeAuthenticatedObservable() const {
    return IsAuthed.Where([](bool authed) { return authed; }).First();
}

// The stream belongs to the client of this moment; after a change of address a caller has to ask
// again to hear the new one.
platform::rx::Observable<bool> ChatClient::NetworkConnectivityObservable() {
    return Client().NetworkConnectivityObservable();
}

platform::rx::Observable<std::exception_ptr> ChatClient::ConnectionErrorObservable() {
    return Client().ConnectionErrorObservable();
}

void ChatClient::LogRequest(OXChatCommands cmd, const Message* message) {
    Flint::FlintLog::Log("TCP: " + ChatRules::CommandName(cmd) + ":" +
                         (message ? Net::RestRequestLog::ReplyText(*message) : std::string()));
}

void ChatClient::ClearAndReset() {
    Stop();
    ChatData::Clear();
}

void ChatClient::Awake() {
    // The first client to wake takes the seam, and a later one leaves it alone.
    if (App::AppSeams::Current().Chat == nullptr)
        App::AppSeams::Current().Chat = this;
}

void ChatClient::OnDestroy() {
    // Clears the seam only if it points to this client, so destroying a second one does not unhook
    // the first.
    if (App::AppSeams::Current().Chat == this)
        App::AppSeams::Current().Chat = nullptr;
    _login.SetDisposable(platform::rx::Disposable());
    _clientSubscriptions.Clear();
    _uploadSubscriptions.Clear();
    if (_client)
        _client->Stop();
}

}  // namespace Orvex::Chat
