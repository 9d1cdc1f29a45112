// The account-centre and login endpoints of OXRestClient that start-up and the login flow call.
#include <functional>

#include "Configs/ServerList.pb.h"
#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/AccountMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "Messages/SuperMarketGiftMsg.pb.h"

#include "app/VersionHelper.h"
#include "app/AppManager.h"
#include "app/AppSeams.h"
#include "app/AppText.h"
#include "app/bridges/SDKEventHandler.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/shop/ShopReplyRules.h"
#include "framework/FlintLog.h"
#include "framework/FlintLogType.h"
#include "net/OXRestClient.h"
#include "net/ReplyPolicy.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"
#include "state/updates/StateTargets.h"

namespace Orvex::Net {

namespace {

std::string DeviceId() {
    std::string id = platform::SystemInfo::DeviceUniqueIdentifier();
    // A device without an identifier still sends a non-empty value, the same one for all such
    // devices.
    return id.empty() ? "defaultdeviceid" : id;
}

std::string ChannelName() {
    auto* sdk = Orvex::App::SDKEventHandler::Instance();
    // Without an SDK handler the channel is sent as an empty string.
    return sdk != nullptr ? sdk->ChannelName() : std::string();
}

// The centre's reply in the SDK log, without its token.
void LogCentreReply(const Orvex::Message::CenterAuthMsg& reply) {
    // Works on a copy, so the caller's reply keeps its token for the steps that follow.
    Orvex::Message::CenterAuthMsg shown = reply;
    shown.clear_token();
    Flint::FlintLog::Log(shown.ShortDebugString(), Flint::FlintLogType::SDK);
}

// Shows the centre's refusal, when it says anything.
void ShowRefusalText(const std::string& message) {
    // An empty message would only pop up a bare bar, so it is dropped here and callers need not
    // check.
    if (message.empty())
        return;
    // The dialogs are looked up at the time of the refusal; with none installed, nothing is shown.
    if (auto* dialogs = Orvex::App::AppSeams::Current().Dialogs)
        dialogs->PopFloatingBar(message);
}

// Logs the centre's refusal and shows it.
void ShowRefusal(const std::string& message) {
    Flint::FlintLog::LogError(message);
    // An empty message is still logged by the line above but goes no further than this call.
    ShowRefusalText(message);
}

// A channel sign-in's last step: the centre's reply in the SDK's log (without the token), then the
// caller's callback.
std::function<void(const Orvex::Message::CenterAuthMsg&)> CentreSettled(
    std::function<void(const Orvex::Message::CenterAuthMsg&)> callback) {
    return [callback = std::move(callback)](const Orvex::Message::CenterAuthMsg& reply) {
        LogCentreReply(reply);
        // Callers may pass no callback. Calling an empty std::function would throw, hence the
        // test.
        if (callback)
            callback(reply);
    };
}

}  // namespace

// Reports a guide step to the centre and drops the outcome: the reply goes to a callback that does
// nothing, and so does an error, so a report that fails does not disturb the flow that sent it.
void OXRestClient::LogDeviceGuide(std::uint32_t dguideid) {
    OXRestClient* rest = Instance();
    if (rest == nullptr)
        return;
    RestRequest<Orvex::Message::CommonMsg> request("Device", "DeviceGuide");
    request.AddParameter("deviceid", platform::SystemInfo::DeviceUniqueIdentifier());
    request.AddParameter("dguideid", dguideid);
    // Static, so one do-nothing callback exists for the whole program and remains valid however
    // late the reply comes.
    static const std::function<void(const Orvex::Message::CommonMsg&)> ignored =
        [](const Orvex::Message::CommonMsg&) {};
    rest->Call<Orvex::Message::CommonMsg>(
        std::move(request), ignored, false, [](const RestException&) {}, &rest->center(), 0);
}

// Signs in with a passport, or with the device's identifier when none is given. The accepted reply
// fills in the session: account, token and the address for later calls.
void OXRestClient::Auth(std::function<void(const Orvex::Message::CenterAuthMsg&)> callback,
                        const std::string& passport) {
    const std::string sent =
        passport.empty() ? platform::SystemInfo::DeviceUniqueIdentifier() : passport;
    // Stored before the request goes out, because the rule below builds the account name from this
    // member once the reply is in.
    _currentPassport = sent;
    RestRequest<Orvex::Message::CenterAuthMsg> request("Kelmar", "AuthStatic");
    request.AddParameter("passport", sent);
    request.AddParameter("param", " ");
    request.AddParameter("deviceid", DeviceId());
    CallWith<Orvex::Message::CenterAuthMsg>(
        *this, std::move(request),
        {.Rule =
             [this](const Orvex::Message::CenterAuthMsg& reply) {
                 // A passport of abc gives the account Kelmarabc. MoveAccountIn, MoveAccountOut
                 // and BindAccount later send this name to the centre.
                 _currentAccount = "Kelmar" + _currentPassport;
                 _token.SetValue(reply.token());
                 _api.SetValue(reply.rpc());
                 // Comes last, so code that reacts to the flag already finds the account, the
                 // token and the rpc address in place.
                 _isAuthed.SetValue(true);
             },
         .Settled = std::move(callback)},
        true, {}, &center());
}

void OXRestClient::GetList(std::function<void(const Orvex::Config::ServerList&)> callback) {
    RestRequest<Orvex::Config::ServerList> request("ServerListConfig", "GetList");
    // Goes to the centre, since the list is what a player picks a server from; no game server is
    // needed yet.
    Call<Orvex::Config::ServerList>(
        std::move(request),
        [callback = std::move(callback)](const Orvex::Config::ServerList& reply) {
            // The wrapper lets a caller pass no callback at all.
            if (callback)
                callback(reply);
        },
        true, {}, &center(), 0);
}

void OXRestClient::MoveAccountIn(std::uint32_t userId, const std::string& passWord,
                                 std::int32_t serverId,
                                 std::function<void(const Orvex::Message::CommonMsg&)> callBack) {
    RestRequest<Orvex::Message::CommonMsg> request("AccountMove", "MoveIn");
    request.AddParameter("userId", userId);
    request.AddParameter("passWord", passWord);
    request.AddParameter("serverId", serverId);
    // The key has a capital P here and a lower-case one in MoveAccountOut. Keys are sent as
    // written, so neither can be changed to match the other on this side alone. The value is set
    // by a sign-in, which therefore has to come first.
    request.AddParameter("passPort", _currentAccount);
    // A refusal shows the centre's own message, if there is one. The caller's callback is the
    // settling step and has no part in showing it.
    CallWith<Orvex::Message::CommonMsg>(
        *this, std::move(request),
        {.Refused =
             [](const Orvex::Message::CommonMsg& reply) { ShowRefusalText(reply.message()); },
         .Settled = std::move(callBack)},
        true, {}, &center());
}

void OXRestClient::MoveAccountOut(
    std::function<void(const Orvex::Message::AccountMoveMsg&)> callBack) {
    RestRequest<Orvex::Message::AccountMoveMsg> request("AccountMove", "MoveOut");
    request.AddParameter("passport", _currentAccount);
    Call<Orvex::Message::AccountMoveMsg>(
        std::move(request),
        [callBack = std::move(callBack)](const Orvex::Message::AccountMoveMsg& reply) {
            // The reply has no separate result field that is read here: param is either the word
            // Success or the text of the refusal. The callback below runs in both cases, so a
            // caller has to look at param itself.
            if (reply.param() != "Success")
                ShowRefusal(reply.param());
            if (callBack)
                callBack(reply);
        },
        true, {}, &center(), 0);
}

void OXRestClient::DeleteCharacter(std::uint32_t cid,
                                   std::function<void(const Orvex::Message::CommonMsg&)> callback) {
    RestRequest<Orvex::Message::CommonMsg> request("Common", "DeleteCharacter");
    // The centre is told who asks by the token of the current sign-in, so Auth or SDKAuth must
    // have succeeded before this call.
    request.AddParameter("token", _token.Value());
    request.AddParameter("cid", cid);
    Call<Orvex::Message::CommonMsg>(std::move(request), std::move(callback), true, {}, &center(),
                                    0);
}

void OXRestClient::GetCharacterData(
    std::function<void(const Orvex::Data::CharacterDataProto&)> callback,
    ErrorCallback errCallback) {
    RestRequest<Orvex::Data::CharacterDataProto> request("CharacterData", "Get");
    // Names no server of its own, unlike the calls above that pass the centre. The caller's error
    // callback is handed through, so it can deal with a failed load itself.
    Call<Orvex::Data::CharacterDataProto>(std::move(request), std::move(callback), true,
                                          std::move(errCallback), nullptr, 0);
}

void OXRestClient::GetAccountFromServer(
    std::function<void(const Orvex::Message::AccountMsg&)> callback) {
    RestRequest<Orvex::Message::AccountMsg> request("Account", "Get");
    Call<Orvex::Message::AccountMsg>(std::move(request), std::move(callback), true, {}, nullptr, 0);
}

// Signs in with an account of a channel's SDK. An accepted reply sets up the same session values
// as Auth, but the account is named after channel and user; a refused one also signs the SDK out.
void OXRestClient::SDKAuth(std::function<void(const Orvex::Message::CenterAuthMsg&)> callback,
                           const std::string& uid, const std::string& token,
                           const std::string& channelId, const std::string& channelName,
                           const std::string& prefix) {
    RestRequest<Orvex::Message::CenterAuthMsg> request("ChannelBase", "Auth2");
    request.AddParameter("uid", uid);
    request.AddParameter("token", token);
    request.AddParameter("channelId", channelId);
    request.AddParameter("channelName", channelName);
    request.AddParameter("deviceid", DeviceId());
    request.AddParameter("prefix", prefix);
    CallWith<Orvex::Message::CenterAuthMsg>(
        *this, std::move(request),
        {.Rule =
             [this, uid, channelName](const Orvex::Message::CenterAuthMsg& reply) {
                 // Channel name and uid are joined without a separator: channel demo and uid 42
                 // give demo42. BindAccount builds the name in the same way, so a bound account
                 // and a direct sign-in lead to the same one. Both parts are captured by value
                 // because the reply arrives after this method has returned.
                 _currentAccount = channelName + uid;
                 _token.SetValue(reply.token());
                 _api.SetValue(reply.rpc());
                 // The last of the four, for the same reason as in Auth.
                 _isAuthed.SetValue(true);
             },
         .Refused =
             [](const Orvex::Message::CenterAuthMsg& reply) {
                 ShowRefusalText(reply.message());
                 // Signs out of the SDK as well, so that it does not stay logged in with an
                 // account the centre has turned down.
                 if (auto* sdk = Orvex::App::SDKEventHandler::Instance())
                     sdk->Logout();
             },
         .Settled = CentreSettled(std::move(callback))},
        true, {}, &center());
}

// Ties the current account to one of a channel. Only the account name changes: the token, the rpc
// address and the signed-in flag remain those of the sign-in before.
void OXRestClient::BindAccount(std::function<void(const Orvex::Message::CenterAuthMsg&)> callback,
                               const std::string& uid, const std::string& token,
                               const std::string& channelId, const std::string& channelName) {
    RestRequest<Orvex::Message::CenterAuthMsg> request("ChannelBase", "Bind");
    // Read now, while the member still holds the name in use; the rule replaces it when the centre
    // accepts.
    request.AddParameter("oldAccount", _currentAccount);
    request.AddParameter("uid", uid);
    request.AddParameter("newToken", token);
    request.AddParameter("channelId", channelId);
    request.AddParameter("channelName", channelName);
    request.AddParameter("deviceid", DeviceId());
    // A refusal leaves the old account name in place and the SDK signed in, unlike in SDKAuth, as
    // the player still has a working session.
    CallWith<Orvex::Message::CenterAuthMsg>(
        *this, std::move(request),
        {.Rule = [this, uid, channelName](
                     const Orvex::Message::CenterAuthMsg&) { _currentAccount = channelName + uid; },
         .Refused =
             [](const Orvex::Message::CenterAuthMsg& reply) { ShowRefusalText(reply.message()); },
         .Settled = CentreSettled(std::move(callback))},
        true, {}, &center());
}

// Logs a character in and gives the reply to the awaiting caller. The hash of the client's
// configuration and its version go along with the character's id.
platform::Task<Orvex::Message::LoginMsg> OXRestClient::LoginAsync(std::uint32_t cid) {
    RestRequest<Orvex::Message::LoginMsg> request("Login", "AuthWithVersion");
    // Computed once, so the value sent and the value in the log below are the same.
    const std::string config = Orvex::Config::ConfigReader::MD5Short();
    request.AddParameter("CID", cid);
    request.AddParameter("config", config);
    request.AddParameter("deviceid", DeviceId());
    request.AddParameter("clientVersion", Orvex::App::VersionHelper::ClientVersionText());
    request.AddParameter("channel", ChannelName());
    Flint::FlintLog::Log("config:" + config, Flint::FlintLogType::RPC);
    // The image address belongs to the client's shared state, so it is stored here and callers of
    // LoginAsync need not do it.
    ReplyPolicy<Orvex::Message::LoginMsg> policy{
        .Rule = [this](const Orvex::Message::LoginMsg& reply) {
            _imageURL.SetValue(reply.imageurl());
        }};
    // The request and the policy are moved in, so neither may be used after this line.
    Orvex::Message::LoginMsg reply =
        co_await AwaitWith(*this, std::move(request), std::move(policy), false, nullptr, 3);
    co_return reply;
}

void OXRestClient::CreateCharacter(const std::string& characterName,
                                   std::function<void(const Orvex::Message::LoginMsg&)> callback,
                                   bool gender) {
    RestRequest<Orvex::Message::LoginMsg> request("Login", "Create");
    // Name and gender travel as one JSON text in a single parameter, while the device and the
    // channel are parameters of their own.
    Orvex::Message::LoginCreateMsg create;
    create.set_name(characterName);
    create.set_gender(gender);
    request.AddParameter("deviceid", DeviceId());
    request.AddParameter("channel", ChannelName());
    request.AddParameter("param", Orvex::Data::SchemaCodec::ToJson(create));
    Call<Orvex::Message::LoginMsg>(std::move(request), std::move(callback), true, {}, nullptr, 0);
}

platform::Task<Orvex::Data::SimpleUserData> OXRestClient::GetSimpleData(std::uint32_t id,
                                                                        bool isInteractive) {
    RestRequest<Orvex::Data::SimpleUserData> request("Login", "GetData");
    request.AddParameter("id", id);
    // The caller chooses whether the call is interactive; the other requests in these endpoints
    // fix that themselves.
    co_return co_await CallAsync<Orvex::Data::SimpleUserData>(std::move(request), isInteractive,
                                                              nullptr, 3);
}

// Claims one reward by its id. What the claim changes is applied to the shop's state by the rule,
// so the callback is left with whatever the caller wants to do afterwards.
void OXRestClient::GetFluctReward(
    std::uint32_t id, std::function<void(const Orvex::Message::SuperMarketGiftMsg&)> callback) {
    RestRequest<Orvex::Message::SuperMarketGiftMsg> request("FluctSDK", "GetFluctReward");
    request.AddParameter("id", id);
    using Orvex::Message::SuperMarketGiftMsg;
    // No centre address is passed, in contrast to the account calls.
    CallWith<SuperMarketGiftMsg>(
        *this, std::move(request),
        {.Rule =
             [id](const SuperMarketGiftMsg& reply) {
                 // The shop's rules of this claim: today's count, the items' totals, the grants
                 // and the rewards shown.
                 if (auto* sink = Orvex::Data::StateTargets::Current().ShopSink())
                     Orvex::Data::ShopReplyRules::Apply(Orvex::Data::ShopRoute::FluctGetReward,
                                                        reply, *sink, id);
             },
         .Refused =
             [](const SuperMarketGiftMsg&) {
                 // Shows a fixed text in place of the server's message: the translation for this
                 // id, or the Chinese source text when there is none.
                 if (auto* dialogs = Orvex::App::AppSeams::Current().Dialogs)
                     dialogs->PopFloatingBar(Orvex::App::AppText::Get(10234, "领取失败"));
             },
         .Settled = std::move(callback)});
}

}  // namespace Orvex::Net
