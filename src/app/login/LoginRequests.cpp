// The login's requests: the account centre's sign-ins and moves, and the game server's login and
// character records.
#include "app/login/LoginRequests.h"

#include <functional>
#include <string>
#include <utility>

#include "Configs/ServerList.pb.h"
#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/AccountMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"

#include "app/AppSeams.h"
#include "app/VersionHelper.h"
#include "app/bridges/SDKEventHandler.h"
#include "data/config_pipeline/ConfigReader.h"
#include "framework/FlintLog.h"
#include "framework/FlintLogType.h"
#include "framework/schema/SchemaCodec.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "platform/engine/SystemInfo.h"

namespace Orvex::App::LoginRequests {

namespace {

using Net::OXRestClient;
using Net::RestException;
using Net::RestRequest;

// Falls back to the literal defaultdeviceid when the engine reports an empty id, so a deviceid
// parameter built here is never blank.
std::string DeviceId() {
    std::string id = platform::SystemInfo::DeviceUniqueIdentifier();
    return id.empty() ? "defaultdeviceid" : id;
}

// Without a live SDK handler the channel goes out as an empty string instead of stopping the
// request; LoginAsync and CreateCharacter both take their channel parameter from here.
std::string ChannelName() {
    auto* sdk = SDKEventHandler::Instance();
    return sdk != nullptr ? sdk->ChannelName() : std::string();
}

// The centre's reply in the SDK log, without its token.
void LogCentreReply(const Message::CenterAuthMsg& reply) {
    // CentreSettled hands the same reply on to the caller, who still needs its token, so the token
    // is cleared on a copy.
    Message::CenterAuthMsg shown = reply;
    shown.clear_token();
    Flint::FlintLog::Log(shown.ShortDebugString(), Flint::FlintLogType::SDK);
}

// Logs the centre's refusal and shows it as a refused reply's text.
void ShowRefusal(const std::string& message) {
    Flint::FlintLog::LogError(message);
    // The qualifier matters: an unqualified call would find this function first and recurse
    // without end.
    Net::ShowRefusal(message);
}

// A channel sign-in's last step: the centre's reply in the SDK's log (without the token), then the
// caller's callback.
std::function<void(const Message::CenterAuthMsg&)> CentreSettled(
    std::function<void(const Message::CenterAuthMsg&)> callback) {
    // The wrapper itself is never empty, so the reply is logged even when the caller gave no
    // callback. The test below is needed because calling an empty std::function throws.
    return [callback = std::move(callback)](const Message::CenterAuthMsg& reply) {
        LogCentreReply(reply);
        if (callback)
            callback(reply);
    };
}

// What an accepted sign-in hands the client: the signed-in account, its token and game API.
void SignIn(OXRestClient& rest, std::string account, const Message::CenterAuthMsg& reply) {
    rest.SetChannelAccount(std::move(account));
    rest.Token().SetValue(reply.token());
    rest.API().SetValue(reply.rpc());
    // Raised last, so code that reacts to the flag finds the account, token and game API already
    // in place.
    rest.IsAuthed().SetValue(true);
}

}  // namespace

void LogDeviceGuide(std::uint32_t dguideid) {
    OXRestClient* rest = OXRestClient::Instance();
    if (rest == nullptr)
        return;
    RestRequest<Message::CommonMsg> request("Device", "DeviceGuide");
    request.AddParameter("deviceid", platform::SystemInfo::DeviceUniqueIdentifier());
    request.AddParameter("dguideid", dguideid);
    static const std::function<void(const Message::CommonMsg&)> ignored =
        [](const Message::CommonMsg&) {};
    // The explicit no-op handler drops a failed call, where the other centre requests pass an
    // empty one. The last argument aims the call at the account centre; requests that leave it out
    // go to the game server.
    Net::CallWith<Message::CommonMsg>(
        *rest, std::move(request), {.Settled = ignored}, false, [](const RestException&) {},
        &rest->center());
}

void Auth(OXRestClient& rest, std::function<void(const Message::CenterAuthMsg&)> callback,
          const std::string& passport) {
    const std::string sent =
        passport.empty() ? platform::SystemInfo::DeviceUniqueIdentifier() : passport;
    // Stored before sending because the rule below rebuilds the account name from it when the
    // reply arrives. With passport "abc" the account becomes "Kelmarabc". A refusal leaves the
    // stored passport as it is, since only the rule depends on acceptance.
    rest.SetCurrentPassport(sent);
    RestRequest<Message::CenterAuthMsg> request("Kelmar", "AuthStatic");
    request.AddParameter("passport", sent);
    request.AddParameter("param", " ");
    request.AddParameter("deviceid", DeviceId());
    Net::CallWith<Message::CenterAuthMsg>(
        rest, std::move(request),
        {.Rule =
             [client = &rest](const Message::CenterAuthMsg& reply) {
                 // The client is captured by address, so it has to outlive the pending reply.
                 SignIn(*client, "Kelmar" + client->CurrentPassport(), reply);
             },
         .Settled = std::move(callback)},
        true, {}, &rest.center());
}

void GetList(OXRestClient& rest, std::function<void(const Config::ServerList&)> callback) {
    RestRequest<Config::ServerList> request("ServerListConfig", "GetList");
    // Wrapped so that an empty callback is tested before it is called. There is no rule here: the
    // list goes to the caller and nothing is stored in the client.
    Net::CallWith<Config::ServerList>(
        rest, std::move(request),
        {.Settled =
             [callback = std::move(callback)](const Config::ServerList& reply) {
                 if (callback)
                     callback(reply);
             }},
        true, {}, &rest.center());
}

void MoveAccountIn(OXRestClient& rest, std::uint32_t userId, const std::string& passWord,
                   std::int32_t serverId, std::function<void(const Message::CommonMsg&)> callBack) {
    RestRequest<Message::CommonMsg> request("AccountMove", "MoveIn");
    request.AddParameter("userId", userId);
    request.AddParameter("passWord", passWord);
    request.AddParameter("serverId", serverId);
    // The receiving account is the one the last accepted sign-in or binding stored, so one of
    // those has to come first; before that there is no account name to send.
    request.AddParameter("passPort", rest.ChannelAccount());
    Net::CallWith<Message::CommonMsg>(rest, std::move(request),
                                      {.ShowsRefusal = true, .Settled = std::move(callBack)}, true,
                                      {}, &rest.center());
}

void MoveAccountOut(OXRestClient& rest,
                    std::function<void(const Message::AccountMoveMsg&)> callBack) {
    RestRequest<Message::AccountMoveMsg> request("AccountMove", "MoveOut");
    request.AddParameter("passport", rest.ChannelAccount());
    Net::CallWith<Message::AccountMoveMsg>(
        rest, std::move(request),
        {.Settled =
             [callBack = std::move(callBack)](const Message::AccountMoveMsg& reply) {
                 // Success is read from the text of param, not from a flag: anything but exactly
                 // "Success" is treated as the refusal's message. The callback runs in both cases,
                 // so a caller that needs the outcome has to compare param itself.
                 if (reply.param() != "Success")
                     ShowRefusal(reply.param());
                 if (callBack)
                     callBack(reply);
             }},
        true, {}, &rest.center());
}

void DeleteCharacter(OXRestClient& rest, std::uint32_t cid,
                     std::function<void(const Message::CommonMsg&)> callback) {
    RestRequest<Message::CommonMsg> request("Common", "DeleteCharacter");
    // Goes to the account centre although it concerns a game character, so it carries the token
    // from the centre's sign-in, which must have been accepted beforehand.
    request.AddParameter("token", rest.Token().Value());
    request.AddParameter("cid", cid);
    Net::CallWith<Message::CommonMsg>(rest, std::move(request), {.Settled = std::move(callback)},
                                      true, {}, &rest.center());
}

void GetCharacterData(OXRestClient& rest,
                      std::function<void(const Data::CharacterDataProto&)> callback,
                      std::function<void(const RestException&)> errCallback) {
    RestRequest<Data::CharacterDataProto> request("CharacterData", "Get");
    // No centre address is passed, so this asks the game server. A failed call goes to errCallback
    // and a reply to callback, so a caller that waits for an end has to supply both.
    Net::CallWith<Data::CharacterDataProto>(
        rest, std::move(request), {.Settled = std::move(callback)}, true, std::move(errCallback));
}

void GetAccountFromServer(OXRestClient& rest,
                          std::function<void(const Message::AccountMsg&)> callback) {
    RestRequest<Message::AccountMsg> request("Account", "Get");
    // Leaves the flag, the error handler and the address to CallWith's defaults, so unlike
    // GetCharacterData the caller has no handler of its own for a failed call.
    Net::CallWith<Message::AccountMsg>(rest, std::move(request), {.Settled = std::move(callback)});
}

void SDKAuth(OXRestClient& rest, std::function<void(const Message::CenterAuthMsg&)> callback,
             const std::string& uid, const std::string& token, const std::string& channelId,
             const std::string& channelName, const std::string& prefix) {
    RestRequest<Message::CenterAuthMsg> request("ChannelBase", "Auth2");
    request.AddParameter("uid", uid);
    request.AddParameter("token", token);
    request.AddParameter("channelId", channelId);
    request.AddParameter("channelName", channelName);
    request.AddParameter("deviceid", DeviceId());
    request.AddParameter("prefix", prefix);
    Net::CallWith<Message::CenterAuthMsg>(
        rest, std::move(request),
        {.Rule = [client = &rest, account = channelName + uid](
                     const Message::CenterAuthMsg& reply) { SignIn(*client, account, reply); },
         .ShowsRefusal = true,
         .Refused =
             [](const Message::CenterAuthMsg&) {
                 // The SDK has already signed the player in by now, so a refusal by the centre
                 // ends that session too instead of leaving the two sides disagreeing. The handler
                 // is looked up when the reply arrives, as it may not exist any more.
                 if (auto* sdk = SDKEventHandler::Instance())
                     sdk->Logout();
             },
         .Settled = CentreSettled(std::move(callback))},
        true, {}, &rest.center());
}

void BindAccount(OXRestClient& rest, std::function<void(const Message::CenterAuthMsg&)> callback,
                 const std::string& uid, const std::string& token, const std::string& channelId,
                 const std::string& channelName) {
    RestRequest<Message::CenterAuthMsg> request("ChannelBase", "Bind");
    // Read while the client still holds the old name. The rule below replaces it only after the
    // centre accepts, so a refused binding leaves the player on the old account.
    request.AddParameter("oldAccount", rest.ChannelAccount());
    request.AddParameter("uid", uid);
    request.AddParameter("newToken", token);
    request.AddParameter("channelId", channelId);
    request.AddParameter("channelName", channelName);
    request.AddParameter("deviceid", DeviceId());
    // Unlike SDKAuth there is no Refused step: a failed binding does not log the SDK out, because
    // the earlier sign-in still stands.
    Net::CallWith<Message::CenterAuthMsg>(
        rest, std::move(request),
        {.Rule = [client = &rest, account = channelName + uid](
                     const Message::CenterAuthMsg&) { client->SetChannelAccount(account); },
         .ShowsRefusal = true,
         .Settled = CentreSettled(std::move(callback))},
        true, {}, &rest.center());
}

// The client is held by reference across the await, so it must outlive the returned task.
platform::Task<Message::LoginMsg> LoginAsync(OXRestClient& rest, std::uint32_t cid) {
    RestRequest<Message::LoginMsg> request("Login", "AuthWithVersion");
    // Read once into a local, so the log line below shows exactly the checksum that was sent.
    const std::string config = Config::ConfigReader::MD5Short();
    request.AddParameter("CID", cid);
    request.AddParameter("config", config);
    request.AddParameter("deviceid", DeviceId());
    request.AddParameter("clientVersion", VersionHelper::ClientVersionText());
    request.AddParameter("channel", ChannelName());
    Flint::FlintLog::Log("config:" + config, Flint::FlintLogType::RPC);
    // Applied by hand further down, because CallAsync returns the reply without a policy and the
    // out-of-date case has to be sorted out before any rule or refusal handling runs.
    Net::ReplyPolicy<Message::LoginMsg> policy{
        .Rule = [client = &rest](const Message::LoginMsg& reply) {
            client->ImageURL().SetValue(reply.imageurl());
        }};
    // Taken before the request is moved into the call; afterwards its contents can no longer be
    // relied on.
    const std::string resource = request.Resource();
    Message::LoginMsg reply =
        co_await rest.CallAsync<Message::LoginMsg>(std::move(request), false, nullptr, 3);
    // Version -1 is no refusal: the cached bundle is out of date and Message is where the new one
    // is, which the login then downloads.
    if (!reply.success() && reply.version() == -1) {
        Flint::FlintLog::Log("config bundle out of date, new one at " + reply.message(),
                             Flint::FlintLogType::RPC);
        // Leaves before HandleReply, so the refusal is not handled as one and the image base stays
        // unchanged. The caller recognises the case by success false with version -1 and finds the
        // bundle's place in the untouched message.
        co_return reply;
    }
    // Both tests are needed. A refused reply already has success false and must keep its message
    // for the caller; only a reply that claims success but was not handled is turned into a
    // failure, and its message is cleared so that it is not read as a reason.
    if (!Net::HandleReply(reply, policy, resource) && reply.success()) {
        reply.set_success(false);  // its rule threw: the caller hears a failure
        reply.clear_message();
    }
    co_return reply;
}

void CreateCharacter(OXRestClient& rest, const std::string& characterName,
                     std::function<void(const Message::LoginMsg&)> callback, bool gender) {
    RestRequest<Message::LoginMsg> request("Login", "Create");
    // Name and gender travel together as one JSON text in param, not as parameters of their own.
    Message::LoginCreateMsg create;
    create.set_name(characterName);
    create.set_gender(gender);
    request.AddParameter("deviceid", DeviceId());
    request.AddParameter("channel", ChannelName());
    request.AddParameter("param", Data::SchemaCodec::ToJson(create));
    // Neither a rule nor ShowsRefusal is set, so the callback has to check success() and present
    // the message itself, as UIShowCreateUser does.
    Net::CallWith<Message::LoginMsg>(rest, std::move(request), {.Settled = std::move(callback)});
}

platform::Task<Data::SimpleUserData> GetSimpleData(OXRestClient& rest, std::uint32_t id,
                                                   bool isInteractive) {
    RestRequest<Data::SimpleUserData> request("Login", "GetData");
    request.AddParameter("id", id);
    const Net::ReplyPolicy<Data::SimpleUserData> policy{};
    // Awaited here instead of handing the inner task on, so the local policy stays alive in this
    // coroutine's frame until the reply has been handled.
    co_return co_await Net::AwaitWith(rest, std::move(request), policy, isInteractive);
}

}  // namespace Orvex::App::LoginRequests
