// The scene-wide facade of the game-server socket: keeps the server address, owns the one
// OXSocketClient, logs every new connection in with the session token, refuses requests until that
// login succeeded, counts interactive requests on the shared wait menu, and hands pushes to the push
// dispatcher. Main thread only.
//
// Getters carry the members' names (`Server()`, `IsAuthed()`, `Client()`); `Token` is a static field.
#pragma once

#include <google/protobuf/message.h>
#include "Messages/CommonMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "framework/Comparer.h"
#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "net/OXSocketClient.h"
#include "net/RPCCmd.h"
#include "net/RPCCommandException.h"
#include "net/ReactiveSocketClientLog.h"
#include "platform/engine/Task.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/SerialDisposable.h"

namespace Orvex::Data {
class CharacterDataProto;
class FriendInteractionProto;
class GuildProto;
}  // namespace Orvex::Data
namespace Orvex::DataStructs {
class MultiPlayerBattleInfo;
}  // namespace Orvex::DataStructs
namespace Orvex::Message {
class FriendMsg;
class GroupRaidRewardMsg;
class GroupRoomInfo;
class GroupRoomInfoMsg;
class GuildRaidMsg;
class RepeatedIdMsg;
class SeveralGroupRoomInfoMsg;
class SeveralPlayerMsg;
}  // namespace Orvex::Message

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

    // The session token of the socket login; the login step sets it before StartClient. Never logged.
    static inline std::string Token;
    // The token of GetFriendList (no caller sends that request); the developer tools' settings fill
    // it, empty otherwise. Never logged.
    static inline std::string FriendListToken;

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
    // RPC subscribed with a callback; an error without errorCallback is logged.
    template <class T>
    void Call(RPCCmd cmd, std::shared_ptr<const Message> msg,
              std::function<void(const std::shared_ptr<T>&)> callback,
              ErrorCallback errorCallback = {});

    // The character record (null for an empty reply body).
    void GetCharacterData(
        std::function<void(const std::shared_ptr<Orvex::Data::CharacterDataProto>&)> callback);
    platform::Task<std::shared_ptr<Orvex::Data::CharacterDataProto>> GetCharacterDataAsync();
    // The login request with the fixed token, its reply to callback.
    void GetFriendList(std::function<void(const std::shared_ptr<LoginReply>&)> callback);

    // ---- Friends (defined with the friends area, in features/social/friends/) ----
    // Command 204: the summaries of the ids, in order; the reply to the callback unchanged.
    void GetSeveralSimpleData(
        const std::vector<std::uint64_t>& ids,
        std::function<void(const std::shared_ptr<Orvex::Message::SeveralPlayerMsg>&)> callback);
    // The summaries of the mutual friends not cached yet, cached; nothing sent when none is
    // missing. Then `callback`.
    void UpdateFriendsData(std::function<void()> callback);
    // Push 15 (a relation changed) and push 16 (an interaction) onto the friend records.
    void ChangeFriendRelation(const Orvex::Message::FriendMsg& msg);
    void UpdateInteraction(const Orvex::Data::FriendInteractionProto& msg);

    // ---- Guild (defined with the guild area, in features/social/guild/records/) ----
    // Command 22 with SingleIdMsg ID = battleCfgId; a reply reaches the callback, a call that failed
    // on the socket (or a reply without a body) `failed` when given.
    void JoinGuildRaid(std::uint32_t battleCfgId,
                       std::function<void(const Orvex::Message::GuildRaidMsg&)> callback,
                       std::function<void()> failed = {});
    // Push 21: Update on the held guild, else a new one built from the record.
    static void UpdateGuildInfo(const Orvex::Data::GuildProto& proto);

    // ---- Group raid rooms (defined with the raid area, in features/modes/raid/) ----
    // Each sends one request and applies its reply to the player's room (UserData.GroupRoom) before
    // the callback runs; a null reply is one without a body. A call that failed on the socket
    // answers as each line says ("no callback": nothing runs).
    template <class T>
    using RoomReply = std::function<void(const std::shared_ptr<const T>&)>;
    template <class T>
    using RoomAnswer = std::function<void(bool answered, const std::shared_ptr<const T>&)>;
    using GroupRoomInfo = Orvex::Message::GroupRoomInfo;
    using GroupRoomInfoMsg = Orvex::Message::GroupRoomInfoMsg;
    using SeveralRooms = Orvex::Message::SeveralGroupRoomInfoMsg;
    // 40: the room the server holds for the player becomes the room (none clears it), unannounced;
    // failed: (false, null).
    void GroupRaidCheckRoom(RoomAnswer<GroupRoomInfo> callback = {});
    // 41: a reply's room becomes the room; (true, reply) whatever Success says; failed: (false, null).
    void GroupRaidJoin(std::uint32_t roomId, std::uint32_t battleConfigId,
                       RoomAnswer<GroupRoomInfoMsg> callback);
    // 42: the room is forgotten whatever the reply says; failed: the shared failed CommonMsg.
    void GroupRaidLeave(RoomReply<Orvex::Message::CommonMsg> callback = {});
    // 43 and 44: the reply only (the room follows the pushes); failed: the shared failed CommonMsg.
    void GroupRaidKick(std::uint32_t targetId, RoomReply<Orvex::Message::CommonMsg> callback = {});
    void GroupRaidReport(const Orvex::DataStructs::MultiPlayerBattleInfo& battleInfo,
                         RoomReply<Orvex::Message::CommonMsg> callback = {});
    // 45: the new room; an empty reply shows text 10274 and calls nothing; failed: (false, null).
    void GroupRaidCreate(std::uint32_t battleConfigId, std::int32_t mapId,
                         RoomAnswer<GroupRoomInfo> callback = {});
    // 46: on Success the item totals are set and the gains shown; the room is forgotten after any
    // reply; failed: a reply with Success false.
    void GroupRaidReward(RoomReply<Orvex::Message::GroupRaidRewardMsg> callback = {});
    // 47: the reply; failed: logged, text 10273, no callback.
    void GroupRaidInvite(std::uint32_t targetId, RoomReply<GroupRoomInfoMsg> callback = {});
    // 48: on Success the room's AutoAdd becomes autoAdd, then the callback; a refusal is logged.
    void GroupRaidAutoAdd(bool autoAdd, std::function<void()> callback = {});
    // 49 (joinable rooms) and 56 (all rooms): the reply; failed: no callback.
    void GroupRaidGet(RoomReply<SeveralRooms> callback = {});
    void GroupRaidGetAll(RoomReply<SeveralRooms> callback = {});
    // 50 with the room's id (0 without one): on Success the callback; a refusal is logged and shown.
    void GroupRaidStart(RoomReply<Orvex::Message::CommonMsg> callback = {});
    // 51 with the room's id (0 without one): a refusal is logged; then the callback.
    void GroupRaidFail(RoomReply<Orvex::Message::CommonMsg> callback = {});
    // 54: one room by id, the player's room untouched; failed: no callback.
    void GroupRaidGetRoom(std::uint32_t id, RoomReply<GroupRoomInfo> callback = {});
    // 55: the invited ids (widened to 64 bits, in order); the reply lists whom to tell by chat.
    void GroupRaidInviteFriends(const std::vector<std::uint32_t>& ids,
                                RoomReply<Orvex::Message::RepeatedIdMsg> callback = {});

    // The push dispatcher: every push in arrival order, on the main thread.
    void ProcessPushCommands(const PushCommand& raw);
    // The owner of a push command installs its handler here (null removes it); others are only logged.
    using PushHandler = std::function<void(const PushCommand&)>;
    static void SetPushHandler(std::uint8_t cmd, PushHandler handler);

    // Sends one captured log line, fire-and-forget; nothing before the socket login.
    void CaptureLog(const Orvex::Message::CommonMsg& record);
    // Sends one report text with command 36, fire-and-forget, a message of its own per send.
    // `sent` hears null once the socket took the frame, else why it did not (not logged in, not
    // connected, a body too long); nothing is retried.
    void ReportDebugLog(const Orvex::Message::CommonMsg& record,
                        std::function<void(std::exception_ptr)> sent = {});

    // At logout: stops the client, so no session outlives the player's logout.
    void ClearAndReset() override;

    // Keeps the first announcement of each title (exact text), in the order they had. Msg is the
    // announcement message (a list `Announcements` of elements with a `Title`).
    template <class Msg>
    static void DistinctMsg(Msg& msg);

    void OnDestroy() override;

private:
    void DropClient(bool notify);
    void OnConnectivity(bool connected);
    void OnLoginRefused();
    platform::rx::Observable<std::shared_ptr<LoginReply>> SendLogin(const std::string& token);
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
            [errorCallback = std::move(errorCallback)](std::exception_ptr error) {
                if (errorCallback)
                    return errorCallback(error);
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    SocketLog::LogError(e.what());
                }
            });
}

template <class Msg>
void OXTCPManager::DistinctMsg(Msg& msg) {
    auto& list = *msg.mutable_announcements();
    using Announcement = std::remove_cvref_t<decltype(*list.begin())>;
    const Flint::Comparer<Announcement, std::string> byTitle(
        [](const Announcement& a) { return std::string(a.title()); });
    std::unordered_set<std::string> seen;
    // remove_if tests each element before anything moves onto it, so the first of a title stays.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Announcement& a) {
                                  return !seen.insert(byTitle.PropSelector(a)).second;
                              }),
               list.end());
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
