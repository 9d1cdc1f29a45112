// The connection to the chat server, beside the game socket: chooses the server from the account
// centre's directory, logs every connection in with the login token, refuses requests until that
// login succeeded, sends lines, invitations and small requests, uploads the player's digest, and
// turns the chat server's pushes into typed streams. Main thread; the socket client delivers
// replies, connectivity and pushes there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataStructs/SimpleUserData.pb.h"
#include "app/AppSeams.h"
#include "Messages/ChatMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/social/ChatRules.h"
#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "net/OXSocketClient.h"
#include "platform/engine/Routine.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/SerialDisposable.h"
#include "platform/rx/Subject.h"

namespace Orvex::Chat {

class IChatUploadSource;

class ChatClient : public Flint::FlintSingleton<ChatClient>,
                   public Flint::IManager,
                   public App::IChat {
public:
    using OXChatCommands = Data::ChatRules::Command;
    using Message = google::protobuf::Message;
    template <class T>
    using Callback = std::function<void(const T&)>;

    // The directory request's sends.
    static constexpr int kStatusTries = 100;

    ChatClient();
    ~ChatClient() override;

    // The reply of the last login (kept when it refused); null before the first and after Stop.
    std::shared_ptr<Orvex::Message::ChatLoginMsg> ChatLoginMsg;
    // The directory from the account centre; null until fetched.
    std::shared_ptr<Orvex::Message::ChatServerStatusMsg> ServerStatus;
    std::string Server;
    std::int32_t Port = 0;
    std::string AlternativeIP;
    platform::rx::ReactiveProperty<bool> IsAuthed{false};

    platform::rx::Subject<Orvex::Message::ChatMsg> PublicChannelMsg, PrivateChannelMsg,
        GuildChannelMsg, RaidChannelMsg;
    platform::rx::Subject<Orvex::Message::RaidInviteMsg> PublicInviteMsg, PrivateInviteMsg,
        GuildInviteMsg;
    platform::rx::Subject<Orvex::Message::ChannelInfo> ChannelJoinObservable;
    // The guild channel joined, or none when left.
    platform::rx::Subject<std::shared_ptr<const Orvex::Message::ChannelInfo>>
        GuildChannelJoinObservable;
    platform::rx::Subject<std::vector<std::uint32_t>> RaidChannelJoinObservable;

    // The channel word of the channel SDK (the server choice reads it); the app's SDK handler's by
    // default.
    static void SetChannelNameSource(std::function<std::string()> source);
    // The player store's upload source (null removes it).
    static void SetUploadSource(const IChatUploadSource* source);
    // For tests: the settings every new socket client gets.
    void SetClientSettings(Net::ReactiveSocketClient::Settings settings) { _settings = settings; }

    void StartClient();
    void Stop() override;
    // Asks the account centre for the directory (not interactive, 100 sends); kept on arrival.
    void UpdateChatServerStatus();
    platform::Routine Authed();
    // Uploads now when logged in; otherwise every later successful login uploads. Throws
    // std::logic_error without an upload source.
    void UploadUserData();

    // Command 16 ("{server},{player}"); sent on subscription, also while not logged in.
    platform::rx::Observable<std::shared_ptr<Data::SimpleUserData>> DownloadOtherServerData(
        std::int32_t serverId, std::uint32_t userId);
    // The signed-in player as its own private lines show it; the player store sets it.
    struct Speaker {
        std::uint32_t ID = 0;
        std::string Name;
        std::uint32_t Level = 0;
    };
    Speaker Self;
    // A line typed for a channel, sent with that channel's command; a guild line only while the
    // login holds a guild channel (refused here otherwise: false). An accepted private line comes
    // back on PrivateChannelMsg as the player's own copy.
    bool SendLine(Data::ChatChannel channel, const std::string& text, std::uint32_t target = 0,
                  Callback<Orvex::Message::CommonMsg> callback = {});
    // The login token of the chat login; the HTTP client's token by default.
    void SetTokenSource(std::function<std::string()> source) { _tokenSource = std::move(source); }

    // A line with the command of its channel; the reply to callback, a failure logged.
    void SendMessage(const std::string& msg, OXChatCommands type,
                     Callback<Orvex::Message::CommonMsg> callback = {}, std::uint32_t target = 0);
    void SendInvite(const Orvex::Message::RaidInviteMsg& msg, OXChatCommands type,
                    Callback<Orvex::Message::CommonMsg> callback = {});
    void Track(std::uint32_t id, Callback<Orvex::Message::CommonMsg> callback = {});
    void ChangePublicChannel(std::uint32_t channelId,
                             Callback<Orvex::Message::CommonMsg> callback = {});
    // Another server and channel: the client restarts towards it.
    void JoinPublicChannel(const std::string& server, const std::string& ip, std::int32_t port,
                           std::uint32_t channelId);
    std::uint32_t DefaultChannelId() const { return _defaultChannelId; }
    bool UploadPending() const { return _uploadPending; }

    platform::rx::Observable<bool> AuthenticationStateObservable() const { return IsAuthed; }
    platform::rx::Observable<bool> OneTimeAuthenticatedObservable() const;
    platform::rx::Observable<bool> NetworkConnectivityObservable();
    platform::rx::Observable<std::exception_ptr> ConnectionErrorObservable();

    // The gate of commands 3 to 13: fails with RPCCommandException "尚未通过验证" before the login,
    // sending nothing. The request log masks secret fields.
    template <class T>
    platform::rx::Observable<std::shared_ptr<T>> RPC(OXChatCommands cmd,
                                                     std::shared_ptr<const Message> message);

    // Logout: the client stops and the private log's records in memory are dropped.
    void ClearAndReset() override;
    // The logout walk stops the client through the app's chat seam.
    void Awake() override;
    void OnDestroy() override;

private:
    Net::OXSocketClient& Client();
    platform::Routine StartRoutine();
    void OnConnectivity(bool connected);
    // Hands the client the login, with the token of now, that each new connection writes first
    // from its own thread: a main thread busy with a frame cannot leave a connection silent.
    void PrepareLogin(Net::OXSocketClient& client);
    void OnLoginSent(const std::shared_ptr<Net::RPCCommandBase>& sent);
    void OnPush(const Net::OXSocketClient::PushCommand& push);
    static void LogRequest(OXChatCommands cmd, const Message* message);
    void Upload();
    void SendUpload();
    template <class T>
    void Send(OXChatCommands cmd, std::shared_ptr<const Message> message, Callback<T> callback);

    std::function<std::string()> _tokenSource;
    std::unique_ptr<Net::OXSocketClient> _client;
    std::string _clientServer, _clientIP;  // the address _client was built for
    std::int32_t _clientPort = 0;
    Net::ReactiveSocketClient::Settings _settings;
    std::uint32_t _defaultChannelId = 0;
    bool _uploadPending = false;
    platform::rx::CompositeDisposable _clientSubscriptions;
    platform::rx::CompositeDisposable _uploadSubscriptions;
    platform::rx::CompositeDisposable _requests;
    platform::rx::SerialDisposable _login;
};

template <class T>
platform::rx::Observable<std::shared_ptr<T>> ChatClient::RPC(
    OXChatCommands cmd, std::shared_ptr<const Message> message) {
    if (!IsAuthed.Value()) {
        return platform::rx::Observable<std::shared_ptr<T>>(
            [cmd, message](const platform::rx::Observer<std::shared_ptr<T>>& o) {
                o.OnError(std::make_exception_ptr(Net::RPCCommandException::FromText(
                    Net::RPCCommandException::NotAuthenticated, cmd, message)));
                return platform::rx::Disposable();
            });
    }
    LogRequest(cmd, message.get());
    return Client().RPC<T>(cmd, std::move(message));
}

}  // namespace Orvex::Chat
