// The monster festival's requests of the game server ("Raid"): the entry, the end report and the
// attempt purchase. All are interactive; a refused reply only logs the server's text: nothing
// changes and the caller hears nothing. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Orvex::Data {
class ItemProto;
}
namespace Orvex::DataStructs {
class DetailPlayerBattleInfo;
}
namespace Orvex::Net {
class OXRestClient;
}

namespace Orvex::Raid {

// "Enter" with "mapid": an accepted reply sets the item totals, then `successCallback` runs.
void EnterRaidBattle(Net::OXRestClient& rest, std::int32_t mapid,
                     std::function<void()> successCallback = {});
// "Win" with "mapid", "isWin" ("True"/"False") and the two records (JSON): an accepted reply sets
// the chances, counter, items (and a won raid's assist task), refreshes the hero tasks and hands
// `successCallback` the rewards.
void WinRaid(Net::OXRestClient& rest, std::int32_t mapId, bool isWin,
             const DataStructs::DetailPlayerBattleInfo& record,
             const DataStructs::DetailPlayerBattleInfo& recordVs,
             std::function<void(const std::vector<Data::ItemProto>& rewards)> successCallback = {});
// "BuyChance" without fields: diamonds, items, chances and today's purchases, the analytics line,
// then `callback`.
void BuyRaidTimes(Net::OXRestClient& rest, std::function<void()> callback = {});

}  // namespace Orvex::Raid
