// What the character record builds of itself: a minimal new character, the gems owned, the stored or
// default battle loadout and the loadout of a player summary.
#include <array>
#include <stdexcept>
#include <unordered_set>

#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/CharacterDataTables.h"
#include "data/core/ItemType.h"
#include "platform/base/DateTime.h"

namespace Orvex::Data {

std::uint32_t CharacterData::CreateSimple() {
  CharacterDataProto& r = *_record;
  r.set_level(1);
  r.set_skill1(4);
  r.set_skill2(1);
  r.set_skill3(15);
  std::int64_t seconds = 0;
  std::int32_t nanos = 0;
  platform::DateTime::UtcNow().ToTimestamp(seconds, nanos);
  r.mutable_registertime()->set_seconds(seconds);
  r.mutable_registertime()->set_nanos(nanos);
  r.set_internallevel(1);
  r.set_page(200);
  return r.id();
}

void CharacterData::AddToDic(ItemCounts& counts, std::uint32_t key, std::int64_t count) { counts[key] += count; }

CharacterData::ItemCounts CharacterData::GetAllGems() const {
  const auto gemIds = CharacterDataTables::Current().GetItemIdsOfType(static_cast<std::uint32_t>(Config::ItemType::Gem));
  const std::unordered_set<std::uint32_t> gems(gemIds.begin(), gemIds.end());
  ItemCounts counts;
  for (const ItemProto& item : _record->items()) {
    if (gems.count(item.id()) != 0) AddToDic(counts, item.id(), item.count());
  }
  for (std::uint32_t gem : GetEquipedGems()) {
    if (gem != 0) AddToDic(counts, gem, 1);
  }
  return counts;
}

std::shared_ptr<DbSimpleUserData> CharacterData::GetDbSimpleUserDataByCfgId(std::uint32_t id) const {
  if (id != 0) {
    DbSimpleUserData* match = nullptr;
    for (DbSimpleUserData& stored : *_record->mutable_battleconfig()) {
      if (stored.id() != id) continue;
      if (match != nullptr) throw std::runtime_error("Sequence contains more than one matching element");
      match = &stored;
    }
    if (match != nullptr) return Share(match);
  }
  return std::make_shared<DbSimpleUserData>(GetDefaultDbSimpleUserData());
}

DbSimpleUserData CharacterData::GetDefaultDbSimpleUserData() const {
  const CharacterDataProto& r = *_record;
  DbSimpleUserData d;
  d.set_supporter1(r.supporter1());
  d.set_supporter2(r.supporter2());
  d.set_supporter3(r.supporter3());
  d.set_assist0(r.assistsupporter0());
  d.set_assist1(r.assistsupporter1());
  d.set_assist2(r.assistsupporter2());
  d.set_assist3(r.assistsupporter3());

  // The seven slots in the order Supporter1 to Supporter3, Assist0 to Assist3.
  const std::array<const SupporterProto*, 7> slots = {
      GetSupporterById(r.supporter1()),       GetSupporterById(r.supporter2()),       GetSupporterById(r.supporter3()),
      GetSupporterById(r.assistsupporter0()), GetSupporterById(r.assistsupporter1()), GetSupporterById(r.assistsupporter2()),
      GetSupporterById(r.assistsupporter3())};
  auto godWord = [&](int slot) { return slots[slot] != nullptr ? slots[slot]->godwordid() : 0u; };
  d.set_godwordid1(godWord(0));
  d.set_godwordid2(godWord(1));
  d.set_godwordid3(godWord(2));
  d.set_assist0godwordid(godWord(3));
  d.set_assist1godwordid(godWord(4));
  d.set_assist2godwordid(godWord(5));
  d.set_assist3godwordid(godWord(6));

  const SkillProto* skill1 = GetSkillById(r.skill1());
  const SkillProto* skill2 = GetSkillById(r.skill2());
  const SkillProto* skill3 = GetSkillById(r.skill3());
  d.set_skill1(skill1 != nullptr ? skill1->id() : 0);
  d.set_skill2(skill2 != nullptr ? skill2->id() : 0);
  d.set_skill3(skill3 != nullptr ? skill3->id() : 0);
  d.set_rune1(skill1 != nullptr ? skill1->rune() : 0);
  d.set_rune2(skill2 != nullptr ? skill2->rune() : 0);
  d.set_rune3(skill3 != nullptr ? skill3->rune() : 0);
  d.set_artifact(r.artifact());

  SetSupportData(d.mutable_supporter1artifact(), d.mutable_supporter1artifacteid(), d.mutable_supporter1artifactlevel(), slots[0]);
  SetSupportData(d.mutable_supporter2artifact(), d.mutable_supporter2artifacteid(), d.mutable_supporter2artifactlevel(), slots[1]);
  SetSupportData(d.mutable_supporter3artifact(), d.mutable_supporter3artifacteid(), d.mutable_supporter3artifactlevel(), slots[2]);
  SetSupportData(d.mutable_assist0artifact(), d.mutable_assist0artifacteid(), d.mutable_assist0artifactlevel(), slots[3]);
  SetSupportData(d.mutable_assist1artifact(), d.mutable_assist1artifacteid(), d.mutable_assist1artifactlevel(), slots[4]);
  SetSupportData(d.mutable_assist2artifact(), d.mutable_assist2artifacteid(), d.mutable_assist2artifactlevel(), slots[5]);
  SetSupportData(d.mutable_assist3artifact(), d.mutable_assist3artifacteid(), d.mutable_assist3artifactlevel(), slots[6]);

  for (std::uint32_t gem : GetEquipedGems()) d.add_gems(gem);
  return d;
}

void CharacterData::SetSupportData(UintList* artifactIds, UintList* artifactEids, UintList* artifactLevels,
                                   const SupporterProto* supporter) const {
  std::array<std::uint32_t, 4> ids{};
  if (supporter != nullptr) {
    ids = {supporter->supporterartifact(), supporter->supporterartifact2(), supporter->supporterartifact3(),
           supporter->supporterartifact4()};
  }
  for (std::uint32_t id : ids) artifactIds->Add(id);
  for (std::uint32_t id : ids) {
    const SupporterArtifactProto* held = GetSupporterArtifact(id);
    artifactEids->Add(held != nullptr ? held->eid() : 0);
  }
  for (std::uint32_t id : ids) {
    const SupporterArtifactProto* held = GetSupporterArtifact(id);
    artifactLevels->Add(held != nullptr ? held->level() : 0);
  }
}

std::unique_ptr<SupporterProto> CharacterData::MakeSupportProto(const SupporterProto* supporter,
                                                                const UintList& artifactIds,
                                                                std::uint32_t godWordId) const {
  if (supporter == nullptr) return nullptr;
  auto copy = std::make_unique<SupporterProto>(*supporter);
  if (artifactIds.size() > 3) {
    auto held = [&](int i) { return GetSupporterArtifact(artifactIds[i]) != nullptr ? artifactIds[i] : 0u; };
    copy->set_supporterartifact(held(0));
    copy->set_supporterartifact2(held(1));
    copy->set_supporterartifact3(held(2));
    copy->set_supporterartifact4(held(3));
  }
  copy->set_godwordid(GetGodWord(godWordId) != nullptr ? godWordId : 0);
  return copy;
}

DbSimpleUserData CharacterData::GetSimpleUserDataLoadout(std::uint32_t battleConfigId) const {
  DbSimpleUserData loadout = *GetDbSimpleUserDataByCfgId(battleConfigId);
  if (battleConfigId == 0) return loadout;
  // Each socket keeps its gem only while enough of that gem are owned, sockets in order. A copy: the
  // stored loadout keeps its gems for when the player owns them again.
  ItemCounts owned = GetAllGems();
  std::array<std::uint32_t, 24> sockets{};
  for (int i = 0; i < loadout.gems_size() && i < 24; ++i) {
    const std::uint32_t gem = loadout.gems(i);
    auto it = owned.find(gem);
    if (it != owned.end() && it->second > 0) {
      sockets[static_cast<std::size_t>(i)] = gem;
      it.value() -= 1;
    }
  }
  loadout.clear_gems();
  for (std::uint32_t gem : sockets) loadout.add_gems(gem);
  return loadout;
}

SimpleUserData CharacterData::GetSimpleUserDataByCfgId(std::uint32_t) const {
  throw std::logic_error(
      "character record: GetSimpleUserDataByCfgId needs the fields of the player summary (SimpleUserData), "
      "which are not in this build");
}

}  // namespace Orvex::Data
