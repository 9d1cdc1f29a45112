// The festival raid pages' requests over the request client: the purchases, the resource raid's
// entry and its finish. Three sends each, interactive; accepted replies are logged and go through the
// raid reply rules into the player's state before they are returned, refused ones are logged as
// errors and returned with the store untouched.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Task.h"

namespace Orvex::Message {
class ResourceRaidMsg;
class SingleBossMsg;
}  // namespace Orvex::Message
namespace Orvex::Data {
class ItemProto;
}  // namespace Orvex::Data
namespace Orvex::DataStructs {
class DetailPlayerBattleInfo;
}  // namespace Orvex::DataStructs
namespace Orvex::Net {
class OXRestClient;
}  // namespace Orvex::Net

namespace Orvex::ActivityRaid {

// "ActivityRaid"/"BuySingleBossChance" without fields (one purchase for every festival): the
// attempts, today's purchases and the item totals.
platform::Task<Message::SingleBossMsg> BuySingleBossChance(Net::OXRestClient& rest);
// "ActivityRaid"/"BuyResourceRaidChance" without fields: the attempts, today's purchases and the
// item totals.
platform::Task<Message::ResourceRaidMsg> BuyResourceRaidChance(Net::OXRestClient& rest);
// "ActivityRaid"/"EnterResourceRaid" with "battleCfgId": only logged.
platform::Task<Message::ResourceRaidMsg> EnterResourceRaid(Net::OXRestClient& rest,
                                                           std::uint32_t battleCfgId);
// "ActivityRaid"/"FinishResourceRaidNew" with "activityType", "difficulty", "resourceRaidEntry"
// (sent as given), "battleRecord", "battleRecordVs" and "battleCfgId". An accepted reply sets the
// attempts and the item totals, then `gained` hears the items whose count rose, each with its rise
// (possibly none); a refused one does not call it.
platform::Task<Message::ResourceRaidMsg> FinishResourceRaid(
    Net::OXRestClient& rest, std::uint32_t activityType, std::int32_t difficulty,
    std::string raidEntry, DataStructs::DetailPlayerBattleInfo record,
    DataStructs::DetailPlayerBattleInfo recordVs, std::uint32_t battleCfgId,
    std::function<void(const std::vector<Data::ItemProto>&)> gained);

}  // namespace Orvex::ActivityRaid
