// The login's requests over the request client: the account centre's sign-ins, binding, server
// list and account moves, the device-guide milestones, and the game server's login, character
// creation and records. A sign-in the centre accepts takes its account, token and game API into the
// client; the game-server login takes the image base.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Orvex::Message {
class AccountMoveMsg;
class AccountMsg;
class CenterAuthMsg;
class CommonMsg;
class LoginMsg;
}  // namespace Orvex::Message
namespace Orvex::Data {
class CharacterDataProto;
class SimpleUserData;
}  // namespace Orvex::Data
namespace Orvex::Config {
class ServerList;
}  // namespace Orvex::Config
namespace Orvex::Net {
class OXRestClient;
class RestException;
}  // namespace Orvex::Net
namespace platform {
template <class T>
class Task;
}  // namespace platform

namespace Orvex::App::LoginRequests {

// Reports a device-guide milestone to the account centre; the reply and failures are dropped.
// Nothing without a live client.
void LogDeviceGuide(std::uint32_t dguideid);
// Channel authentication at the account centre; on success the account, token and game API are
// taken over, else the centre's message is logged and the channel SDK logs out. Then `callback`.
void SDKAuth(Net::OXRestClient& rest, std::function<void(const Message::CenterAuthMsg&)> callback,
             const std::string& uid, const std::string& token, const std::string& channelId,
             const std::string& channelName, const std::string& prefix);
// Binds a channel account to the signed-in one; on success the account name follows it (token and
// game API stay), else the centre's message is logged and shown. Then `callback`.
void BindAccount(Net::OXRestClient& rest,
                 std::function<void(const Message::CenterAuthMsg&)> callback,
                 const std::string& uid, const std::string& token, const std::string& channelId,
                 const std::string& channelName);
// Static-account authentication: the passport (the device id when empty); on success the account
// "Kelmar" + passport, token and game API are taken over. Then `callback`.
void Auth(Net::OXRestClient& rest, std::function<void(const Message::CenterAuthMsg&)> callback,
          const std::string& passport);
void GetList(Net::OXRestClient& rest, std::function<void(const Config::ServerList&)> callback);
// Account moves; a refusal is logged and shown (when it says anything) before the callback.
void MoveAccountIn(Net::OXRestClient& rest, std::uint32_t userId, const std::string& passWord,
                   std::int32_t serverId, std::function<void(const Message::CommonMsg&)> callBack);
void MoveAccountOut(Net::OXRestClient& rest,
                    std::function<void(const Message::AccountMoveMsg&)> callBack);
void DeleteCharacter(Net::OXRestClient& rest, std::uint32_t cid,
                     std::function<void(const Message::CommonMsg&)> callback);
void GetCharacterData(Net::OXRestClient& rest,
                      std::function<void(const Data::CharacterDataProto&)> callback,
                      std::function<void(const Net::RestException&)> errCallback);
void GetAccountFromServer(Net::OXRestClient& rest,
                          std::function<void(const Message::AccountMsg&)> callback);
// The game-server login with the checksum of the cached bundle; three sends, no wait menu.
platform::Task<Message::LoginMsg> LoginAsync(Net::OXRestClient& rest, std::uint32_t cid);
void CreateCharacter(Net::OXRestClient& rest, const std::string& characterName,
                     std::function<void(const Message::LoginMsg&)> callback, bool gender);
// Another player's summary; three sends.
platform::Task<Data::SimpleUserData> GetSimpleData(Net::OXRestClient& rest, std::uint32_t id,
                                                   bool isInteractive);

}  // namespace Orvex::App::LoginRequests
