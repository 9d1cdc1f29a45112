/*
 * Implements the gear, blessing and tavern sinks over the one UserData instance. Work shared with
 * other code goes through StoreAppliers, and the rest writes the player's lists and slots
 * directly. Slots refer to records in the owned lists, so a piece, artifact or supporter must be
 * stored before the call that equips it or puts it in the team.
 */
#include "state/sinks/UserDataGearSinks.h"

#include <algorithm>

#include "DataStructs/UserData.pb.h"
#include "state/model/UserDataIncludes.h"
#include "state/sinks/StoreAppliers.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/Proto2Local.h"
#include "state/updates/RewardAppliers.h"

namespace Orvex::Data {
namespace {

using StoreAppliers::Player;

std::shared_ptr<EquipData> OwnedEquip(std::uint32_t id) {
    return FindFirst(Player().Equips(), [id](const EquipData& e) { return e.ID() == id; });
}

std::shared_ptr<BlessChestData::BlessChestRewardData> Card(std::uint32_t chest, int card) {
    const auto held = Player().GetBlessChest(chest);
    // The sign is checked before the cast to size_t, which would turn -1 into a huge index. For a
    // chest with 3 cards the valid values are 0 to 2.
    if (!held || card < 0 || card >= static_cast<int>(held->Rewards().size()))
        return nullptr;
    return held->Rewards()[static_cast<std::size_t>(card)];
}

}  // namespace

// ---- Equipment ----

bool UserDataEquipSink::HasEquip(std::uint32_t id) const {
    return OwnedEquip(id) != nullptr;
}
void UserDataEquipSink::AddEquip(const EquipProto& equip) {
    StoreAppliers::AddEquip(equip);
}
void UserDataEquipSink::RemoveEquip(std::uint32_t id) {
    // Passes the single id as a span of one, which brings along the bag check, the error logging
    // and the red-point pass. The span points at the parameter, so it must not outlive this call.
    StoreAppliers::RemoveEquips(std::span<const std::uint32_t>(&id, 1));
}
void UserDataEquipSink::SetWornEquip(int slot, std::uint32_t id) {
    // Slots count from 1 up to and including EquipCount; others are ignored.
    if (slot < 1 || slot > UserData::EquipCount)
        return;
    // An empty slot holds a piece record of id 0, as the login fill leaves it.
    const auto piece = id == 0 ? nullptr : OwnedEquip(id);
    // An id the player does not own ends up like id 0, so this method never writes null and
    // readers can take the slot's piece without a check.
    Player().Equip(slot)->SetValue(piece ? piece : std::make_shared<EquipData>());
}
void UserDataEquipSink::SetMeltCount(std::int32_t value) {
    Player().SetMeltCount(value);
}
void UserDataEquipSink::SetDiamond(std::int64_t value) {
    // The arguments are gold, diamond, coin, diamond consume and the defaulted page; each -1
    // leaves that balance alone. The other balance setters here differ only in the position they
    // fill.
    StoreAppliers::SetResources(-1, value, -1, -1);
}
void UserDataEquipSink::SetDiamondConsume(std::int64_t value) {
    StoreAppliers::SetResources(-1, -1, -1, value);
}
void UserDataEquipSink::AddFashion(std::uint32_t id) {
    // A reply may list a fashion the player owns already; it is owned once.
    const auto& owned = Player().Fashions();
    // Null entries are possible in the list, so each is checked before its id is read.
    if (std::any_of(owned.begin(), owned.end(), [id](const auto& f) { return f && f->ID() == id; }))
        return;
    auto fashion = std::make_shared<FashionData>();
    fashion->SetID(id);
    Player().Fashions().push_back(std::move(fashion));
}

// ---- Smithy, vault and god words ----

void UserDataArtifactSink::SetArtifactBuild(const ArtifactBuildProto& build) {
    // Stores a fresh copy, so the record does not depend on the reply's lifetime and holders of
    // the previous pointer keep it unchanged.
    Player().ArtifactBuild()->SetValue(std::make_shared<ArtifactBuildProto>(build));
}
void UserDataArtifactSink::AddArtifactBuildCount() {
    // Counts locally from the stored value, so it must be called exactly once for each build.
    Player().SetArtifactBuildCount(Player().ArtifactBuildCount() + 1);
}
void UserDataArtifactSink::SetSupporterArtifact(const SupporterArtifactProto& artifact) {
    StoreAppliers::SetLocalSupporterArtifact(artifact);
}
void UserDataArtifactSink::SetArtifact(const ArtifactProto& artifact) {
    const std::uint32_t id = artifact.id();
    if (const auto held =
            FindFirst(Player().Artifacts(), [id](const ArtifactData& a) { return a.ID() == id; })) {
        // Only the level is taken from the message for an artifact already owned; the equipped
        // slot may point at this object, so it is not replaced.
        held->Level()->SetValue(artifact.level());
        return;
    }
    Player().Artifacts()->Add(Proto2Local<ArtifactData>(&artifact));
}
void UserDataArtifactSink::SetEquipedArtifact(std::uint32_t id) {
    // An id that matches no owned artifact gives null, which empties the slot.
    Player().Artifact()->SetValue(
        FindFirst(Player().Artifacts(), [id](const ArtifactData& a) { return a.ID() == id; }));
}
void UserDataArtifactSink::SetGodWord(const GodWordProto& godWord) {
    StoreAppliers::SetLocalGodWord(godWord);
}

// ---- Blessings ----

void UserDataBlessSink::AddItemCount(std::uint32_t id, std::int64_t count) {
    // Adds to the held count, unlike the balance setters below, which take new totals.
    StoreAppliers::AddItemAmount(id, count);
}
void UserDataBlessSink::SetDiamond(std::int64_t value) {
    StoreAppliers::SetResources(-1, value, -1, -1);
}
void UserDataBlessSink::SetDiamondConsume(std::int64_t value) {
    StoreAppliers::SetResources(-1, -1, -1, value);
}
void UserDataBlessSink::SetCoin(std::int64_t value) {
    StoreAppliers::SetResources(-1, -1, value, -1);
}
std::optional<int> UserDataBlessSink::BlessChestCardCount(std::uint32_t id) const {
    const auto held = Player().GetBlessChest(id);
    // Nullopt means the chest is not held; a held chest without cards gives 0.
    if (!held)
        return std::nullopt;
    return static_cast<int>(held->Rewards().size());
}
void UserDataBlessSink::SetBlessChestShown(std::uint32_t id, bool isShow) {
    if (const auto held = Player().GetBlessChest(id))
        held->IsShow()->SetValue(isShow);
}
void UserDataBlessSink::SetBlessChestCardGot(std::uint32_t id, int card, bool got) {
    if (const auto reward = Card(id, card))
        reward->Got()->SetValue(got);
}
void UserDataBlessSink::AddBlessChest(const BlessChestProto& chest) {
    // Adds without looking for a held chest of that id, so callers check first;
    // BlessChestCardCount() gives nullopt when the id is free.
    Player().BlessChests()->Add(Proto2Local<BlessChestData>(&chest));
}
void UserDataBlessSink::RemoveBlessChest(std::uint32_t id) {
    // The list removes by record, so the chest is looked up first; an unknown id changes nothing.
    if (const auto held = Player().GetBlessChest(id))
        Player().BlessChests()->Remove(held);
}
void UserDataBlessSink::SetBlessSocket(std::int32_t socket) {
    Player().BlessSocket()->SetValue(socket);
}
void UserDataBlessSink::SetBlessSuit(int slot, std::uint32_t pieceId) {
    // Slots count from 1 to BlessSuitCount. The slot keeps the piece's id rather than a pointer to
    // a record.
    if (slot >= 1 && slot <= UserData::BlessSuitCount)
        Player().BlessSuit(slot)->SetValue(pieceId);
}
void UserDataBlessSink::SetSupporterArtifact(const SupporterArtifactProto& artifact) {
    StoreAppliers::SetLocalSupporterArtifact(artifact);
    // Comes after the write so that the recalculation reads the new level.
    Player().RecalculateAllSupporterArtifacts();
}

// ---- Tavern ----

void UserDataTavernSink::SetSupporter(const SupporterProto& supporter) {
    StoreAppliers::SetLocalSupporterData(supporter);
}
std::vector<std::uint32_t> UserDataTavernSink::SuperfluousSupporterIds() const {
    std::vector<std::uint32_t> ids;
    for (const auto& s : *Player().SuperfluousSupporters()) {
        // Keeps the first occurrence of each id in list order: records 7, 3, 7 give 7, 3.
        if (s && std::find(ids.begin(), ids.end(), s->ID()) == ids.end())
            ids.push_back(s->ID());
    }
    return ids;
}
void UserDataTavernSink::SetSuperfluousSupporterCount(std::uint32_t id, std::int32_t count) {
    StoreAppliers::SetLocalSuperfluousSupporterData(id, count);
}
void UserDataTavernSink::SetSupporterArtifact(const SupporterArtifactProto& artifact) {
    StoreAppliers::SetLocalSupporterArtifact(artifact);
}
void UserDataTavernSink::RemoveSupporterArtifact(std::uint32_t id) {
    const auto& pieces = Player().SupporterArtifacts();
    if (const auto held =
            FindFirst(pieces, [id](const SupporterArtifactData& a) { return a.ID() == id; }))
        pieces->Remove(held);
}
void UserDataTavernSink::SetTeam(const std::array<std::uint32_t, 3>& team,
                                 const std::array<std::uint32_t, 4>& assists) {
    UserData& user = Player();
    // Team slots count from 1 and the array from 0, so slot 1 takes team[0] and slot 3 takes
    // team[2]; the assist slots below count from 0 on both sides. An id without a held supporter
    // gives null and empties its slot.
    for (int n = 1; n <= 3; ++n)
        user.Supporter(n)->SetValue(user.GetSupporter(team[static_cast<std::size_t>(n - 1)]));
    for (int n = 0; n < 4; ++n)
        user.AssistSupporter(n)->SetValue(user.GetSupporter(assists[static_cast<std::size_t>(n)]));
    // Marked after all seven slots are written, so that what is worked out from it sees the whole
    // new team and not a mix of old and new.
    user.MarkSupporterArtifactCache();
}
void UserDataTavernSink::AddGodWord(std::uint32_t id, std::uint32_t eid, std::uint32_t level) {
    // Built as a message so that it takes the shared path: a god word already held under this id
    // is updated in place instead of being added a second time.
    GodWordProto word;
    word.set_id(id);
    word.set_eid(eid);
    word.set_level(level);
    StoreAppliers::SetLocalGodWord(word);
}

}  // namespace Orvex::Data
