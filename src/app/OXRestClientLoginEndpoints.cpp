// The account-centre and login endpoints of OXRestClient that start-up and the login flow call.
#include "DataStructs/SimpleUserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"

#include "app/AppManager.h"
#include "app/bridges/SDKEventHandler.h"
#include "data/config_pipeline/ConfigReader.h"
#include "data/core/SchemaCodec.h"
#include "framework/FlintLog.h"
#include "framework/FlintLogType.h"
#include "net/OXRestClient.h"
#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"

namespace Orvex::Net {

namespace {

std::string DeviceId() {
    std::string id = platform::SystemInfo::DeviceUniqueIdentifier();
    return id.empty() ? "defaultdeviceid" : id;
}

std::string ChannelName() {
    auto* sdk = Orvex::App::SDKEventHandler::Instance();
    return sdk != nullptr ? sdk->ChannelName() : std::string();
}

// The version text up to its first "_".
std::string ClientVersionText() {
    const std::string& version = platform::Application::Version();
    return version.substr(0, version.find('_'));
}

}  // namespace

void OXRestClient::LogDeviceGuide(std::uint32_t dguideid) {
    OXRestClient* rest = Instance();
    if (rest == nullptr)
        return;
    RestRequest<Orvex::Message::CommonMsg> request("Device", "DeviceGuide");
    request.AddParameter("deviceid", platform::SystemInfo::DeviceUniqueIdentifier());
    request.AddParameter("dguideid", dguideid);
    static const std::function<void(const Orvex::Message::CommonMsg&)> ignored =
        [](const Orvex::Message::CommonMsg&) {};
    rest->Call<Orvex::Message::CommonMsg>(
        std::move(request), ignored, false, [](const RestException&) {}, &rest->center(), 0);
}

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
    Call<Orvex::Message::CenterAuthMsg>(
        std::move(request),
        [this, callback = std::move(callback), uid,
         channelName](const Orvex::Message::CenterAuthMsg& reply) {
            Orvex::Message::CenterAuthMsg shown = reply;
            shown.clear_token();
            Flint::FlintLog::Log(shown.ShortDebugString(), Flint::FlintLogType::SDK);
            if (reply.success()) {
                _currentAccount = channelName + uid;
                _token.SetValue(reply.token());
                _api.SetValue(reply.rpc());
                _isAuthed.SetValue(true);
            } else {
                Flint::FlintLog::LogError(reply.message());
                if (auto* sdk = Orvex::App::SDKEventHandler::Instance())
                    sdk->Logout();
            }
            if (callback)
                callback(reply);
        },
        true, {}, &center(), 0);
}

platform::Task<Orvex::Message::LoginMsg> OXRestClient::LoginAsync(std::uint32_t cid) {
    RestRequest<Orvex::Message::LoginMsg> request("Login", "AuthWithVersion");
    const std::string config = Orvex::Config::ConfigReader::MD5Short();
    request.AddParameter("CID", cid);
    request.AddParameter("config", config);
    request.AddParameter("deviceid", DeviceId());
    request.AddParameter("clientVersion", ClientVersionText());
    request.AddParameter("channel", ChannelName());
    Flint::FlintLog::Log("config:" + config, Flint::FlintLogType::RPC);
    Orvex::Message::LoginMsg reply =
        co_await CallAsync<Orvex::Message::LoginMsg>(std::move(request), false, nullptr, 3);
    if (reply.success())
        _imageURL.SetValue(reply.imageurl());
    co_return reply;
}

void OXRestClient::CreateCharacter(const std::string& characterName,
                                   std::function<void(const Orvex::Message::LoginMsg&)> callback,
                                   bool gender) {
    RestRequest<Orvex::Message::LoginMsg> request("Login", "Create");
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
    co_return co_await CallAsync<Orvex::Data::SimpleUserData>(std::move(request), isInteractive,
                                                              nullptr, 3);
}

}  // namespace Orvex::Net
