// The store's appliers that the reply-rule views share: item totals and balances through the
// request client, and the supporter, surplus, supporter-artifact, god-word, equipment and chest
// records written into UserData::Instance().
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "google/protobuf/repeated_ptr_field.h"
#include "state/model/ModelMembers.h"

namespace Orvex::Data {

class BlessChestProto;
class EquipProto;
class GodWordProto;
class ItemProto;
class MissionData;
class MissionProto;
class PlotData;
class SupporterArtifactProto;
class SupporterProto;
class UserData;

namespace StoreAppliers {

UserData& Player();
// The player's plot record; a login record without one gets an empty one at the first plot reply.
PlotData& PlayerPlot();

// An amount gained, added to the item's count.
void AddItemAmount(std::uint32_t id, std::int64_t amount);
// OXRestClient.SetLocalResourceData: new balances under a reason (a negative value leaves one).
void SetResourceData(std::int64_t gold, std::int64_t diamond, std::int64_t coin,
                     std::int64_t diamondConsume, std::int64_t page, const std::string& source);
// New balances; a negative value leaves that balance as it is.
void SetResources(std::int64_t gold, std::int64_t diamond, std::int64_t coin,
                  std::int64_t diamondConsume, std::int64_t page = -1);
// OXRestClient.UpdateMissions: missions the board no longer lists go (one remove each), then every
// listed one becomes a new record in the map's order (add, or replace even when nothing changed).
void UpdateMissions(
    platform::rx::ReactiveDictionary<std::uint32_t, std::shared_ptr<MissionData>>& local,
    const MissionProto& board);

// OXRestClient.SetLocalSupporterData: adds the supporter or writes the held one member by member.
void SetLocalSupporterData(std::uint32_t id, const SupporterProto& proto);
void SetLocalSupporterData(const SupporterProto& proto);  // under the record's own id
// OXRestClient.SetLocalSuperfluousSupporterData: the count of the surplus record, added when missing.
void SetLocalSuperfluousSupporterData(std::uint32_t id, std::int32_t count);
// OXRestClient.AddSupporterArtifact / SetLocalSupporterArtifact.
void AddSupporterArtifact(const SupporterArtifactProto& proto);
void SetLocalSupporterArtifact(const SupporterArtifactProto& proto);
// SetLocalGodWord: the held record takes the message in place, else a new record is added.
void SetLocalGodWord(const GodWordProto& proto);
// One piece added to the owned pieces, with the better-piece red points recalculated.
void AddEquip(const EquipProto& proto);
// AddEquips: the pieces in list order into the battle queue (queued; no red point) or
// into the owned pieces (the better-piece red points once, when any was added). Null adds nothing.
void AddEquips(const google::protobuf::RepeatedPtrField<EquipProto>* protos, bool queued);
// RemoveEquip: the first owned piece of that id, only when it lies in the bag (a worn
// piece is never removed); recalculates nothing.
void RemoveEquip(std::uint32_t id);
// RemoveEquips: RemoveEquip for each id in order (an error is logged, the rest go on),
// then the better-piece red points once when any id was given.
void RemoveEquips(std::span<const std::uint32_t> ids);
// OXRestClient.SetLocalChestData: a held chest takes its flags; a new one joins the chests, or the
// chest queue with toQueue.
void SetLocalChestData(const BlessChestProto& proto, bool toQueue);

}  // namespace StoreAppliers
}  // namespace Orvex::Data
