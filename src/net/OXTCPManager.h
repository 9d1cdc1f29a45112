// The scene-wide facade of the game-server socket: keeps the server address, owns the one
// OXSocketClient, logs every new connection in with the session token (the login written by the
// connection's own thread as it connects), refuses requests until that
// login succeeded, counts interactive requests on the shared wait menu, and hands pushes to the push
// dispatcher. Main thread only. The areas' socket operations are free functions of their request
// headers over it (`Raid::JoinRoom(socket, ...)` in `RaidRoomRequests.h`), answering as
// `net/SocketReplies.h` says.
//
// Getters carry the members' names (`Server()`, `IsAuthed()`, `Client()`); `Token` is a static field.
#pragma once

#include <google/protobuf/message.h>
#include "Messages/LoginMsg.Proto.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "net/OXSocketClient.h"
#include "net/RPCCmd.h"
#include "net/RPCCommandException.h"
#include "net/ReactiveSocketClientLog.h"
#include "net/SocketReplies.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/SerialDisposable.h"

namespace Orvex::Net {

class OXTCPManager : public Flint::FlintSingleton<OXTCPManager>, public Flint::IManager {
public:
    using RPCCmd = Orvex::Net::RPCCmd;
    using Message = google::protobuf::Message;
    using PushCommand = OXSocketClient::PushCommand;
    using ErrorCallback = std::function<void(std::exception_ptr)>;
    // The socket login sends a LoginReqMsg and reads the LoginMsg reply's Success.
    using LoginRequest = Orvex::Message::LoginReqMsg;
    using LoginReply = Orvex::Message::LoginMsg;

    static constexpr int kExpiredLoginTextId = 10018;  // "登录信息已失效，请重新登陆"

    // The session token of the socket login; the login step sets it before StartClient, which hands
    // it to the client's connections. Never logged.
    static inline std::string Token;
    OXTCPManager() = default;
    ~OXTCPManager() override;

    // Stores the server of the next client; a client that exists is stopped and dropped.
    void Init(std::string server, std::int32_t port, std::string alternativeIP);
    const std::string& Server() const { return _server; }
    std::int32_t Port() const { return _port; }
    const std::string& AlternativeIP() const { return _alternativeIP; }
    // For tests: the settings every new client gets.
    void SetClientSettings(ReactiveSocketClient::Settings settings) { _clientSettings = settings; }

    OXSocketClient& Client();  // made on first use
    // Requests waiting for their reply; 0 without a client. Tests that advance the game clock hold
    // it while a reply is on its way, since the reply time-out runs on that clock.
    std::size_t PendingRequests() const { return _client ? _client->PendingCount() : 0; }
    // The client runs without a connection yet (an attempt or the pause after one); false without a
    // client. Such tests hold the clock meanwhile too.
    bool Connecting() const { return _client && _client->IsRunning() && !_client->IsConnected(); }
    void StartClient();
    void Stop();

    platform::rx::ReactiveProperty<bool>& IsAuthed() { return _isAuthed; }
    platform::rx::Observable<bool> NetworkConnectivityObservable();
    platform::rx::Observable<std::exception_ptr> ConnectionErrorObservable();
    platform::rx::Observable<bool> AuthenticationStateObservable();   // current value, then changes
    platform::rx::Observable<bool> OneTimeAuthenticatedObservable();  // first true, then completion
    platform::rx::Observable<PushCommand> PushCommandObservable();    // every push, main thread

    // The gate of every feature request: before the login succeeded, a stream that fails with
    // RPCCommandException "尚未通过验证" and sends nothing; else the client's cold request, counted
    // on the wait menu unless fire-and-forget. IsAuthed is read now, not at subscription.
    template <class T>
    platform::rx::Observable<std::shared_ptr<T>> RPC(
        RPCCmd cmd, std::shared_ptr<const Message> toSend = nullptr, bool fireAndForget = false);
    // RPC subscribed with a callback. A failure is logged first, led by the command's name, then
    // handed to errorCallback when one was given.
    template <class T>
    void Call(RPCCmd cmd, std::shared_ptr<const Message> msg,
              std::function<void(const std::shared_ptr<T>&)> callback,
              ErrorCallback errorCallback = {});

    // The push dispatcher: every push in arrival order, on the main thread.
    void ProcessPushCommands(const PushCommand& raw);
    // The owner of a push command installs its handler here (null removes it); others are only logged.
    using PushHandler = std::function<void(const PushCommand&)>;
    static void SetPushHandler(std::uint8_t cmd, PushHandler handler);

    // At logout: stops the client, so no session outlives the player's logout.
    void ClearAndReset() override;

    void OnDestroy() override;

private:
    void DropClient(bool notify);
    void OnConnectivity(bool connected);
    // Hands the client the login of `Token` that each new connection writes first.
    void PrepareLogin();
    void OnLoginSent(const std::shared_ptr<RPCCommandBase>& sent);
    void OnLoginRefused();
    static void LogRequest(RPCCmd cmd, const Message* toSend);
    template <class T>
    static platform::rx::Observable<std::shared_ptr<T>> WithWaitMenu(
        platform::rx::Observable<std::shared_ptr<T>> request);
    static void RequestWaitMenu();
    static void CancelRequestWaitMenu();

    std::string _server;
    std::int32_t _port = 0;
    std::string _alternativeIP;
    ReactiveSocketClient::Settings _clientSettings;
    std::unique_ptr<OXSocketClient> _client;
    platform::rx::ReactiveProperty<bool> _isAuthed{
        false};  // true while the current connection is logged in
    platform::rx::CompositeDisposable
        _clientSubscriptions;               // the client's streams, ended with the client
    platform::rx::SerialDisposable _login;  // the login request of the current connection
};

template <class T>
platform::rx::Observable<std::shared_ptr<T>> OXTCPManager::RPC(
    RPCCmd cmd, std::shared_ptr<const Message> toSend, bool fireAndForget) {
    if (!_isAuthed.Value()) {
        return platform::rx::Observable<std::shared_ptr<T>>(
            [cmd, toSend](const platform::rx::Observer<std::shared_ptr<T>>& o) {
                o.OnError(std::make_exception_ptr(
                    RPCCommandException::FromText(RPCCommandException::NotAuthenticated,
                                                  static_cast<std::uint8_t>(cmd), toSend)));
                return platform::rx::Disposable();
            });
    }
    LogRequest(cmd, toSend.get());
    auto request =
        Client().RPC<T>(static_cast<std::uint8_t>(cmd), std::move(toSend), fireAndForget);
    return fireAndForget ? request : WithWaitMenu<T>(std::move(request));
}

template <class T>
void OXTCPManager::Call(RPCCmd cmd, std::shared_ptr<const Message> msg,
                        std::function<void(const std::shared_ptr<T>&)> callback,
                        ErrorCallback errorCallback) {
    RPC<T>(cmd, std::move(msg), false)
        .Subscribe(
            [callback = std::move(callback)](const std::shared_ptr<T>& reply) {
                if (callback)
                    callback(reply);
            },
            [cmd, errorCallback = std::move(errorCallback)](std::exception_ptr error) {
                LogSocketFailure(error, RPCCmdName(cmd));
                if (errorCallback)
                    errorCallback(error);
            });
}

template <class T>
platform::rx::Observable<std::shared_ptr<T>> OXTCPManager::WithWaitMenu(
    platform::rx::Observable<std::shared_ptr<T>> request) {
    // Finally also runs when the subscriber leaves early, so the count never leaks.
    return request.DoOnSubscribe([] { RequestWaitMenu(); }).Finally([] {
        CancelRequestWaitMenu();
    });
}

}  // namespace Orvex::Net
