// The tower menus' own requests of the game server: the tower login, the offline settlement, the
// talent purchase and the rebirth ("Tower" contract), the tower rankings and the tower draw ("Draw"/"TowerDraw"). Each is interactive with no
// extra tries: a transport failure takes the retry-or-logout path and no callback runs. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "net/RestException.h"

namespace Orvex::Message {
class DrawMsg;
class TopTwentyMsg;
class TowerLoginMsg;
class TowerResponseMsg;
class TwentyPlayerMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::Tower {

// "Login": the login rules make, remake or keep the tower character, then `success` hears the reply;
// a refusal is logged and `failure` hears the server's message (the menu shows it when it cannot
// open without a tower character).
void TowerLogin(Net::OXRestClient& rest, std::function<void(const Message::TowerLoginMsg&)> success,
                std::function<void(const std::string& message)> failure);
// "Offline", likewise, through the offline settlement rules (boxes held at once).
void TowerOffline(Net::OXRestClient& rest,
                  std::function<void(const Message::TowerResponseMsg&)> success,
                  std::function<void()> failure);

// "BuyPassive" with "passiveId": the balance, the cores spent and the talent's level as the server
// answers them; `success` runs after. A refusal is logged and nothing changes.
void BuyPassive(Net::OXRestClient& rest, std::uint32_t passiveId, std::function<void()> success);

// "Rebirth": the climb restarts as the reply says, with the starting artifact and skills; `success`
// hears the magic cores gained (negative when the new balance is lower). A refusal is logged.
void TowerRebirth(Net::OXRestClient& rest, std::function<void(double)> success);

// "GetTopTwenty" (no field, or "start") and "GetTwenty" ("start"): the replies pass as they are.
void GetTowerFloorRank(Net::OXRestClient& rest,
                       std::function<void(const Message::TopTwentyMsg&)> callback);
void GetTwentyTowerPlayer(Net::OXRestClient& rest, std::int32_t start,
                          std::function<void(const Message::TwentyPlayerMsg&)> callback);
void GetTowerRank(Net::OXRestClient& rest,
                  std::function<void(const Message::TopTwentyMsg&)> callback);
void GetTwentyTowerRank(Net::OXRestClient& rest, std::int32_t start,
                        std::function<void(const Message::TopTwentyMsg&)> callback);

// "Draw"/"TowerDraw" (the pool is the server's: `poolId` is not sent). An accepted draw is stored as
// every draw is, then the supporters' red points, the daily draw task, and the week's reward draw
// taken or else one more tower draw bought (tower-shop goods 1); then `callback`. A refusal stores
// nothing and reaches `errCallback` with the server's message.
void TowerDraw(Net::OXRestClient& rest, std::uint32_t poolId,
               std::function<void(const Message::DrawMsg&)> callback,
               std::function<void(const Net::RestException&)> errCallback);

// Installs the tower draw as the draw screen's tower request, and the floor report (TowerSync) as
// the answer to the tower battle's TowerFloorsDone.
void InstallTowerRequests();

}  // namespace Orvex::Tower
