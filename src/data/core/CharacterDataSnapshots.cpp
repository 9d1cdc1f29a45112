// What the character record builds of itself: a minimal new character, the gems owned, the stored or
// default battle loadout, and the player summary of a loadout.
#include <array>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>

#include "DataStructs/SimpleUserData.pb.h"
#include "data/hero/BattlePointRules.h"
#include "data/social/SimpleUserDataView.h"
#include "DataStructs/UserData.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/CharacterDataTables.h"
#include "data/core/ItemType.h"
#include "platform/base/DateTime.h"

namespace Orvex::Data {
namespace {

// The summary's fields of one supporter slot: the supporter, its four artifact slots, its god word.
struct SummarySlot {
    // Protobuf's mutable accessor makes the field present as soon as it is called, even if nothing
    // is written, so this one is called only when there is a supporter to store.
    SupporterProto* (SimpleUserData::*Supporter)();
    const SupporterProto& (SimpleUserData::*Get)() const;
    // The plain getter returns a default instance for an absent field, so presence has to be asked
    // for separately.
    bool (SimpleUserData::*Has)() const;
    // Entry k receives the piece named by the supporter's artifact field k + 1; the generated
    // names follow no single pattern, so the pairing lives in the table below.
    std::array<SupporterArtifactProto* (SimpleUserData::*)(), 4> Artifacts;
    GodWordProto* (SimpleUserData::*GodWord)();
};

using S = SimpleUserData;
// Team 1 to 3, then assist 0 to 3.
const std::array<SummarySlot, 7> kSummarySlots = {{
    {&S::mutable_supporterdata1,
     &S::supporterdata1,
     &S::has_supporterdata1,
     {&S::mutable_supportartifact1, &S::mutable_supportartifact11, &S::mutable_supportartifact12,
      &S::mutable_supportartifact13},
     &S::mutable_supportgodword1},
    {&S::mutable_supporterdata2,
     &S::supporterdata2,
     &S::has_supporterdata2,
     {&S::mutable_supportartifact2, &S::mutable_supportartifact21, &S::mutable_supportartifact22,
      &S::mutable_supportartifact23},
     &S::mutable_supportgodword2},
    {&S::mutable_supporterdata3,
     &S::supporterdata3,
     &S::has_supporterdata3,
     {&S::mutable_supportartifact3, &S::mutable_supportartifact31, &S::mutable_supportartifact32,
      &S::mutable_supportartifact33},
     &S::mutable_supportgodword3},
    {&S::mutable_assistdata0,
     &S::assistdata0,
     &S::has_assistdata0,
     {&S::mutable_assist0artifact1, &S::mutable_assist0artifact2, &S::mutable_assist0artifact3,
      &S::mutable_assist0artifact4},
     &S::mutable_assist0godword},
    {&S::mutable_assistdata1,
     &S::assistdata1,
     &S::has_assistdata1,
     {&S::mutable_assist1artifact1, &S::mutable_assist1artifact2, &S::mutable_assist1artifact3,
      &S::mutable_assist1artifact4},
     &S::mutable_assist1godword},
    {&S::mutable_assistdata2,
     &S::assistdata2,
     &S::has_assistdata2,
     {&S::mutable_assist2artifact1, &S::mutable_assist2artifact2, &S::mutable_assist2artifact3,
      &S::mutable_assist2artifact4},
     &S::mutable_assist2godword},
    {&S::mutable_assistdata3,
     &S::assistdata3,
     &S::has_assistdata3,
     {&S::mutable_assist3artifact1, &S::mutable_assist3artifact2, &S::mutable_assist3artifact3,
      &S::mutable_assist3artifact4},
     &S::mutable_assist3godword},
}};

// The summary's fields of one equipment slot: the piece, then the blessing and upgrade of that slot.
struct EquipSlot {
    // Creates the piece's field on call, so it is used only for a slot whose piece was found; the
    // two setters below write plain numbers and run for an empty slot too.
    EquipProto* (SimpleUserData::*Equip)();
    void (SimpleUserData::*SetBlessSuit)(std::uint32_t);
    void (SimpleUserData::*SetUpgrade)(std::uint32_t);
};
// The index is the slot number minus one and is shared with the equipment, blessing and upgrade
// lists read in MakeSimpleUserData, so reordering rows here would attach values to the wrong
// piece.
const std::array<EquipSlot, 8> kEquipSlots = {{
    {&S::mutable_equip1, &S::set_blesssuit1, &S::set_upgrade1},
    {&S::mutable_equip2, &S::set_blesssuit2, &S::set_upgrade2},
    {&S::mutable_equip3, &S::set_blesssuit3, &S::set_upgrade3},
    {&S::mutable_equip4, &S::set_blesssuit4, &S::set_upgrade4},
    {&S::mutable_equip5, &S::set_blesssuit5, &S::set_upgrade5},
    {&S::mutable_equip6, &S::set_blesssuit6, &S::set_upgrade6},
    {&S::mutable_equip7, &S::set_blesssuit7, &S::set_upgrade7},
    {&S::mutable_equip8, &S::set_blesssuit8, &S::set_upgrade8},
}};

// A copy of the held element into the summary's field; the field stays absent for none.
template <class T>
void CopyHeld(const T* held, T* (SimpleUserData::*field)(), SimpleUserData& s) {
    // The null test has to come before the accessor, because calling it would already mark the
    // field as present.
    if (held != nullptr)
        *(s.*field)() = *held;
}

// Returns null for an absent slot instead of protobuf's default instance. The pointer refers into
// the summary itself, so it holds only while that field is neither cleared nor replaced.
const SupporterProto* Placed(const SimpleUserData& s, const SummarySlot& slot) {
    return (s.*slot.Has)() ? &(s.*slot.Get)() : nullptr;
}

// Each socket keeps its gem only while enough of that gem are owned, sockets in order; the others
// read 0.
void KeepOwnedGems(DbSimpleUserData& loadout, CharacterData::ItemCounts owned) {
    // Starts as 24 zeros, so the rewritten list has exactly 24 entries whatever came in: a shorter
    // list is padded with 0 and entries past the 24th are dropped.
    std::array<std::uint32_t, 24> sockets{};
    for (int i = 0; i < loadout.gems_size() && i < 24; ++i) {
        const std::uint32_t gem = loadout.gems(i);
        auto it = owned.find(gem);
        // Each kept gem uses up one owned piece. With sockets 7, 7, 9 and one 7 and one 9 owned,
        // the first 7 stays, the second becomes 0 and the 9 stays. An empty socket's 0 ends as 0
        // either way.
        if (it != owned.end() && it->second > 0) {
            sockets[static_cast<std::size_t>(i)] = gem;
            // The map's iterator exposes its value as const through the arrow, so the change goes
            // through value(). The counts came in by value, so the caller's copy is not used up.
            it.value() -= 1;
        }
    }
    // Cleared only after the loop above has read the old gems; the add calls append, so without
    // this the new sockets would follow the old ones.
    loadout.clear_gems();
    for (std::uint32_t gem : sockets)
        loadout.add_gems(gem);
}

}  // namespace

// Writes the starting values into the existing record and leaves other fields as they are. The id
// is not assigned here: the one already in the record is returned.
std::uint32_t CharacterData::CreateSimple() {
    CharacterDataProto& r = *_record;
    r.set_level(1);
    r.set_skill1(4);
    r.set_skill2(1);
    r.set_skill3(15);
    std::int64_t seconds = 0;
    std::int32_t nanos = 0;
    // Both parts come from one clock reading, so seconds and nanoseconds describe the same
    // instant.
    platform::DateTime::UtcNow().ToTimestamp(seconds, nanos);
    r.mutable_registertime()->set_seconds(seconds);
    r.mutable_registertime()->set_nanos(nanos);
    r.set_internallevel(1);
    r.set_page(200);
    return r.id();
}

void CharacterData::AddToDic(ItemCounts& counts, std::uint32_t key, std::int64_t count) {
    // Indexing a missing key inserts it with 0 first, so the first call for a key stores the count
    // and later ones add to it.
    counts[key] += count;
}

// Adds the gems in the item list to those sitting in sockets: 3 of a gem in the list and 2
// socketed give 5. The sum relies on a socketed gem not being counted in the item list as well.
CharacterData::ItemCounts CharacterData::GetAllGems() const {
    const auto gemIds = CharacterDataTables::Current().GetItemIdsOfType(
        static_cast<std::uint32_t>(Config::ItemType::Gem));
    const std::unordered_set<std::uint32_t> gems(gemIds.begin(), gemIds.end());
    ItemCounts counts;
    for (const ItemProto& item : _record->items()) {
        if (gems.count(item.id()) != 0)
            AddToDic(counts, item.id(), item.count());
    }
    for (std::uint32_t gem : GetEquipedGems()) {
        // A 0 marks an empty socket; counting it would create an entry for gem id 0.
        if (gem != 0)
            AddToDic(counts, gem, 1);
    }
    return counts;
}

// A match is handed out as the record's own element, so a change made through the result reaches
// the record even though this method is const. Id 0 or an unknown id gives a freshly built default
// instead, detached from the record.
std::shared_ptr<DbSimpleUserData> CharacterData::GetDbSimpleUserDataByCfgId(
    std::uint32_t id) const {
    if (id != 0) {
        DbSimpleUserData* match = nullptr;
        for (DbSimpleUserData& stored : *_record->mutable_battleconfig()) {
            if (stored.id() != id)
                continue;
            // The scan goes on after the first match so that a second loadout with the same id
            // raises an error instead of being silently passed over.
            if (match != nullptr)
                throw std::runtime_error("Sequence contains more than one matching element");
            match = &stored;
        }
        if (match != nullptr)
            return Share(match);
    }
    return std::make_shared<DbSimpleUserData>(GetDefaultDbSimpleUserData());
}

// Builds a loadout from what the character has set right now. Supporter ids are copied as
// recorded, even when no such supporter is found; the god words and pieces of such a slot then
// read 0.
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
        GetSupporterById(r.supporter1()),       GetSupporterById(r.supporter2()),
        GetSupporterById(r.supporter3()),       GetSupporterById(r.assistsupporter0()),
        GetSupporterById(r.assistsupporter1()), GetSupporterById(r.assistsupporter2()),
        GetSupporterById(r.assistsupporter3())};
    // The index follows the slots array: 0 to 2 are the team, 3 to 6 the assists, so assist 0 is
    // read with 3.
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
    // Unlike the supporter ids, a skill id is written only if the skill is found; otherwise both
    // the id and its rune become 0.
    d.set_skill1(skill1 != nullptr ? skill1->id() : 0);
    d.set_skill2(skill2 != nullptr ? skill2->id() : 0);
    d.set_skill3(skill3 != nullptr ? skill3->id() : 0);
    d.set_rune1(skill1 != nullptr ? skill1->rune() : 0);
    d.set_rune2(skill2 != nullptr ? skill2->rune() : 0);
    d.set_rune3(skill3 != nullptr ? skill3->rune() : 0);
    d.set_artifact(r.artifact());

    // Each slot fills its own three lists, which are still empty in the new loadout;
    // SetSupportData only appends.
    SetSupportData(d.mutable_supporter1artifact(), d.mutable_supporter1artifacteid(),
                   d.mutable_supporter1artifactlevel(), slots[0]);
    SetSupportData(d.mutable_supporter2artifact(), d.mutable_supporter2artifacteid(),
                   d.mutable_supporter2artifactlevel(), slots[1]);
    SetSupportData(d.mutable_supporter3artifact(), d.mutable_supporter3artifacteid(),
                   d.mutable_supporter3artifactlevel(), slots[2]);
    SetSupportData(d.mutable_assist0artifact(), d.mutable_assist0artifacteid(),
                   d.mutable_assist0artifactlevel(), slots[3]);
    SetSupportData(d.mutable_assist1artifact(), d.mutable_assist1artifacteid(),
                   d.mutable_assist1artifactlevel(), slots[4]);
    SetSupportData(d.mutable_assist2artifact(), d.mutable_assist2artifacteid(),
                   d.mutable_assist2artifactlevel(), slots[5]);
    SetSupportData(d.mutable_assist3artifact(), d.mutable_assist3artifacteid(),
                   d.mutable_assist3artifactlevel(), slots[6]);

    for (std::uint32_t gem : GetEquipedGems())
        d.add_gems(gem);
    return d;
}

// Appends four entries to each of three parallel lists, so index i means the same piece in all of
// them. That holds only if the lists were equally long beforehand. A null supporter still yields
// four entries per list, keeping the length fixed for readers that index up to 3.
void CharacterData::SetSupportData(UintList* artifactIds, UintList* artifactEids,
                                   UintList* artifactLevels,
                                   const SupporterProto* supporter) const {
    std::array<std::uint32_t, 4> ids{};
    if (supporter != nullptr) {
        ids = {supporter->supporterartifact(), supporter->supporterartifact2(),
               supporter->supporterartifact3(), supporter->supporterartifact4()};
    }
    for (std::uint32_t id : ids)
        artifactIds->Add(id);
    for (std::uint32_t id : ids) {
        const SupporterArtifactProto* held = GetSupporterArtifact(id);
        // The id stays in the first list even when the piece is not found; only its eid and level
        // fall to 0. Ids 5, 0, 0, 0 with no piece 5 held store 5 as id beside an eid of 0.
        artifactEids->Add(held != nullptr ? held->eid() : 0);
    }
    for (std::uint32_t id : ids) {
        const SupporterArtifactProto* held = GetSupporterArtifact(id);
        artifactLevels->Add(held != nullptr ? held->level() : 0);
    }
}

// Works on a copy, so dressing a supporter with a loadout's pieces and god word leaves the
// record's supporter unchanged. A null supporter gives null, which the caller takes as a slot to
// leave absent.
std::unique_ptr<SupporterProto> CharacterData::MakeSupportProto(const SupporterProto* supporter,
                                                                const UintList& artifactIds,
                                                                std::uint32_t godWordId) const {
    if (supporter == nullptr)
        return nullptr;
    auto copy = std::make_unique<SupporterProto>(*supporter);
    // With fewer than four ids stored, the copy keeps the pieces the supporter wears now;
    // otherwise all four are replaced, and a piece no longer held becomes 0.
    if (artifactIds.size() > 3) {
        auto held = [&](int i) {
            return GetSupporterArtifact(artifactIds[i]) != nullptr ? artifactIds[i] : 0u;
        };
        copy->set_supporterartifact(held(0));
        copy->set_supporterartifact2(held(1));
        copy->set_supporterartifact3(held(2));
        copy->set_supporterartifact4(held(3));
    }
    // Replaced in every case, unlike the pieces: a god word id of 0 or one not held does not fall
    // back to the supporter's current god word.
    copy->set_godwordid(GetGodWord(godWordId) != nullptr ? godWordId : 0);
    return copy;
}

DbSimpleUserData CharacterData::GetSimpleUserDataLoadout(std::uint32_t battleConfigId) const {
    // The stored loadout itself is reconciled: a gem no longer owned leaves its socket 0 in the record.
    const std::shared_ptr<DbSimpleUserData> loadout = GetDbSimpleUserDataByCfgId(battleConfigId);
    // Id 0 stands for the current setup, whose gems are taken straight from the sockets, so it is
    // not reconciled. The owned counts include gems socketed now, so a stored loadout may name
    // those too.
    if (battleConfigId != 0)
        KeepOwnedGems(*loadout, GetAllGems());
    // Returned by value, so the caller can change or move it without touching the record.
    return *loadout;
}

void CharacterData::SetSummaryStage(SimpleUserData& summary, std::int32_t internalLevel) {
    summary.set_internallevel(internalLevel);
}

// Fills the summary except for its combat point, which GetSimpleUserDataByCfgId adds once
// everything else is in place. With a non-zero id this may also rewrite the stored loadout's gems
// in the record.
SimpleUserData CharacterData::MakeSimpleUserData(std::uint32_t battleConfigId) const {
    const CharacterDataProto& r = *_record;
    SimpleUserData s;
    s.set_id(r.id());
    s.set_avatar(r.avatar());
    s.set_level(r.level());
    s.set_name(r.name());
    s.set_exp(r.exp());
    s.set_floor(r.floor());
    s.set_guildname(r.has_guilddata() ? r.guilddata().name() : std::string());
    s.set_guildlevel(r.guildlevel());
    s.set_mood(r.mood());
    s.set_fashion1(r.fashion1());
    s.set_fashion2(r.fashion2());
    s.set_fashion3(r.fashion3());
    s.set_fashion4(r.fashion4());
    s.set_rank(r.currentlevel());
    // Copied only when present, so a character without a recorded login has an absent time in the
    // summary rather than an empty message.
    if (r.has_lastlogin())
        *s.mutable_lastlogintime() = r.lastlogin();
    s.set_gender(r.gender());
    SetSummaryStage(s, r.internallevel());
    s.set_suspended(r.suspended());

    DbSimpleUserData loadout = GetSimpleUserDataLoadout(battleConfigId);

    const std::array<std::uint32_t, 7> supporterIds = {
        loadout.supporter1(), loadout.supporter2(), loadout.supporter3(), loadout.assist0(),
        loadout.assist1(),    loadout.assist2(),    loadout.assist3()};
    // These point into the local loadout, so it must stay intact until the supporters are placed;
    // it is moved into the summary only at the end.
    const std::array<const UintList*, 7> artifactIds = {
        &loadout.supporter1artifact(), &loadout.supporter2artifact(), &loadout.supporter3artifact(),
        &loadout.assist0artifact(),    &loadout.assist1artifact(),    &loadout.assist2artifact(),
        &loadout.assist3artifact()};
    const std::array<std::uint32_t, 7> godWordIds = {
        loadout.godwordid1(),       loadout.godwordid2(),       loadout.godwordid3(),
        loadout.assist0godwordid(), loadout.assist1godwordid(), loadout.assist2godwordid(),
        loadout.assist3godwordid()};
    // The three arrays above share the order of kSummarySlots, so one index picks the supporter,
    // its pieces, its god word and the target field.
    for (std::size_t i = 0; i < kSummarySlots.size(); ++i) {
        const SupporterProto* held = GetSupporterById(supporterIds[i]);
        // The default loadout was read from these same supporters, so they are copied as they
        // stand; a stored loadout has its own pieces and god words applied first.
        if (battleConfigId == 0) {
            if (held != nullptr)
                *(s.*kSummarySlots[i].Supporter)() = *held;
        } else if (auto copy = MakeSupportProto(held, *artifactIds[i], godWordIds[i])) {
            *(s.*kSummarySlots[i].Supporter)() = std::move(*copy);
        }
    }

    CopyHeld(GetSkillById(loadout.skill1()), &SimpleUserData::mutable_skill1, s);
    CopyHeld(GetSkillById(loadout.skill2()), &SimpleUserData::mutable_skill2, s);
    CopyHeld(GetSkillById(loadout.skill3()), &SimpleUserData::mutable_skill3, s);
    CopyHeld(GetArtifactById(loadout.artifact()), &SimpleUserData::mutable_artifactdata, s);

    // The pieces of the supporters just placed; an empty slot looks up id 0 like any other id.
    for (const SummarySlot& slot : kSummarySlots) {
        // Read back from the summary rather than the record, because a stored loadout may have
        // given the copy other pieces. This is why the supporters have to be placed first.
        const SupporterProto* placed = Placed(s, slot);
        const std::array<std::uint32_t, 4> pieces =
            placed == nullptr ? std::array<std::uint32_t, 4>{}
                              : std::array<std::uint32_t, 4>{
                                    placed->supporterartifact(), placed->supporterartifact2(),
                                    placed->supporterartifact3(), placed->supporterartifact4()};
        for (std::size_t k = 0; k < pieces.size(); ++k)
            CopyHeld(GetSupporterArtifact(pieces[k]), slot.Artifacts[k], s);
    }
    for (const SummarySlot& slot : kSummarySlots) {
        const SupporterProto* placed = Placed(s, slot);
        // An absent slot asks for id 0, and a lookup that finds nothing leaves the god word field
        // absent.
        CopyHeld(GetGodWord(placed != nullptr ? placed->godwordid() : 0), slot.GodWord, s);
    }

    // All three results are indexed by equipment slot below and need an entry for each of the
    // eight rows.
    const auto equips = GetEquips();
    const auto blessSuits = GetBlessSuits();
    const auto upgrades = GetAllEquipUpgradeLevels();
    for (std::size_t i = 0; i < kEquipSlots.size(); ++i) {
        // A slot without a found piece leaves its equipment field absent, yet its blessing and
        // upgrade are still written after this block, as they belong to the slot and not to the
        // piece.
        if (const EquipProto* held = GetEquipById(equips[i])) {
            EquipProto* copy = (s.*kEquipSlots[i].Equip)();
            *copy = *held;
            // A piece whose drop level was never recorded goes with the level the record counts
            // it at (the promotion level): the summary view reads a 0 as base-attribute row 0,
            // which has none, and the summary's combat power lost the piece.
            if (copy->droplevel() == 0)
                copy->set_droplevel(GetEquipDropLevel(held->id()));
        }
        (s.*kEquipSlots[i].SetBlessSuit)(blessSuits[i]);
        (s.*kEquipSlots[i].SetUpgrade)(upgrades[i]);
    }
    *s.mutable_artifacts() = r.artifacts();

    *s.mutable_dbsimpledata() = std::move(loadout);
    return s;
}

// Two steps: the summary is built in full, then its combat point is worked out from it, so the
// figure reflects the chosen loadout rather than the current setup.
SimpleUserData CharacterData::GetSimpleUserDataByCfgId(std::uint32_t battleConfigId) const {
    auto summary = std::make_shared<SimpleUserData>(MakeSimpleUserData(battleConfigId));
    // The view shares the summary by pointer, so it must be filled before the calculation; the
    // combat point is written to the same object only after the calculation has returned.
    const SimpleUserDataView view(summary);
    summary->set_combatpoint(Config::BattlePointRules::CalculateBattlePoint(view, nullptr));
    return *summary;
}

}  // namespace Orvex::Data
