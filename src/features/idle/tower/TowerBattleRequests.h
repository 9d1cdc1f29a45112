// The tower battle's floor report to the game server ("Tower"/"Sync"). The tower menu's own requests
// are TowerRequests.h's. Main thread.
#pragma once

#include <functional>

namespace Orvex::DataStructs {
class DetailPlayerBattleInfo;
}
namespace Orvex::Message {
class TowerBattleHookMsg;
class TowerResponseMsg;
}  // namespace Orvex::Message
namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::Tower {

// "Sync" with "report", "battleRecord" and "battleRecordVs" (JSON texts; an empty text for an absent
// record), interactive. An accepted reply goes through the tower's sync rules (floor, level, boxes
// parked, items, best floor), then `success` hears it; a refused one is logged and `failure` runs, as
// it does for a transport failure.
void TowerSync(Net::OXRestClient& rest, const Message::TowerBattleHookMsg& report,
               const DataStructs::DetailPlayerBattleInfo* record,
               const DataStructs::DetailPlayerBattleInfo* recordVs,
               std::function<void(const Message::TowerResponseMsg&)> success,
               std::function<void()> failure);

}  // namespace Orvex::Tower
