/*
 * Answers questions about a character from one protobuf player summary. Two constant tables of
 * accessor functions turn the summary's numbered fields into slots, seven for supporters with
 * their gear and eight for equipment, so a lookup by id is a loop over a table. Supporter
 * questions first find the slot that holds the id and then read that slot's record, artifact or
 * god word; a missing id ends in null, no value or a fixed number, depending on the question.
 * Sub-records leave as views that share ownership of the summary, while many other getters read
 * one field or return a constant.
 */
#include "data/social/SimpleUserDataView.h"

#include <algorithm>
#include <utility>

#include "DataStructs/SimpleUserData.pb.h"
#include "data/core/CharacterDataTables.h"
#include "data/core/ItemType.h"
#include "data/core/SkillView.h"
#include "data/gear/ArtifactView.h"
#include "data/gear/GodWordView.h"
#include "data/gear/SupporterArtifactView.h"
#include "data/gear/SupporterRecord.h"

namespace Orvex::Data {
namespace {

using S = SimpleUserData;

// A present sub-record of the summary, or null.
template <class T>
using Field = const T* (*)(const S&);

// A lambda without captures converts to the plain function pointer Field<T>. The has_ check is
// needed because a protobuf getter answers a default instance for an unset sub-record, which would
// then pass for a real record.
#define ORVEX_FIELD(name) [](const S& s) { return s.has_##name() ? &s.name() : nullptr; }

// The seven supporter slots in search order, each with its four artifact slots and its god word.
struct SupporterSlot {
    // Null from this accessor means an empty slot, which FindSlot passes over. The slot's
    // artifacts and god word are reached only after a supporter was found here.
    Field<SupporterProto> Supporter;
    // The index is the piece number SlotArtifact is asked for, so the order within a row decides
    // which getter sees which field. Piece 1 of the first row, for example, is supportartifact11.
    std::array<Field<SupporterArtifactProto>, 4> Artifacts;
    Field<GodWordProto> GodWord;
};

// clang-format off
const std::array<SupporterSlot, 7> kSlots = {{
    {ORVEX_FIELD(supporterdata1), {ORVEX_FIELD(supportartifact1), ORVEX_FIELD(supportartifact11), ORVEX_FIELD(supportartifact12), ORVEX_FIELD(supportartifact13)}, ORVEX_FIELD(supportgodword1)},
    {ORVEX_FIELD(supporterdata2), {ORVEX_FIELD(supportartifact2), ORVEX_FIELD(supportartifact21), ORVEX_FIELD(supportartifact22), ORVEX_FIELD(supportartifact23)}, ORVEX_FIELD(supportgodword2)},
    {ORVEX_FIELD(supporterdata3), {ORVEX_FIELD(supportartifact3), ORVEX_FIELD(supportartifact31), ORVEX_FIELD(supportartifact32), ORVEX_FIELD(supportartifact33)}, ORVEX_FIELD(supportgodword3)},
    {ORVEX_FIELD(assistdata0), {ORVEX_FIELD(assist0artifact1), ORVEX_FIELD(assist0artifact2), ORVEX_FIELD(assist0artifact3), ORVEX_FIELD(assist0artifact4)}, ORVEX_FIELD(assist0godword)},
    {ORVEX_FIELD(assistdata1), {ORVEX_FIELD(assist1artifact1), ORVEX_FIELD(assist1artifact2), ORVEX_FIELD(assist1artifact3), ORVEX_FIELD(assist1artifact4)}, ORVEX_FIELD(assist1godword)},
    {ORVEX_FIELD(assistdata2), {ORVEX_FIELD(assist2artifact1), ORVEX_FIELD(assist2artifact2), ORVEX_FIELD(assist2artifact3), ORVEX_FIELD(assist2artifact4)}, ORVEX_FIELD(assist2godword)},
    {ORVEX_FIELD(assistdata3), {ORVEX_FIELD(assist3artifact1), ORVEX_FIELD(assist3artifact2), ORVEX_FIELD(assist3artifact3), ORVEX_FIELD(assist3artifact4)}, ORVEX_FIELD(assist3godword)},
}};

// Index i stands for field equip(i + 1). GetEquips returns its ids in this order, so moving an
// entry here moves it for the callers too.
const std::array<Field<EquipProto>, 8> kEquips = {
    ORVEX_FIELD(equip1), ORVEX_FIELD(equip2), ORVEX_FIELD(equip3), ORVEX_FIELD(equip4),
    ORVEX_FIELD(equip5), ORVEX_FIELD(equip6), ORVEX_FIELD(equip7), ORVEX_FIELD(equip8)};
// clang-format on

#undef ORVEX_FIELD

// Unset fields are skipped and the first match wins if two carry the same id. Null leaves the
// choice of a fallback to the getter that asked.
const EquipProto* FindEquip(const S& s, std::uint32_t id) {
    for (Field<EquipProto> field : kEquips) {
        const EquipProto* e = field(s);
        if (e != nullptr && e->id() == id)
            return e;
    }
    return nullptr;
}

// Builds N ids from consecutive slots beginning at first. The index sequence has to have N
// entries, since a shorter one would leave the rest of the array 0, and first + N may not exceed
// the seven slots.
template <std::size_t N, std::size_t... I>
std::array<std::uint32_t, N> SlotIds(const S& s, std::size_t first, std::index_sequence<I...>) {
    // An empty slot yields 0 and so keeps its place: with only the second team slot filled, by id
    // 12, the team reads 0, 12, 0.
    const auto id = [&](std::size_t slot) {
        const SupporterProto* p = kSlots[slot].Supporter(s);
        return p != nullptr ? p->id() : 0u;
    };
    // The pack expands in order, so first = 3 with the indexes 0 to 3 reads slots 3, 4, 5 and 6.
    return {id(first + I)...};
}

}  // namespace

SimpleUserDataView::SimpleUserDataView(std::shared_ptr<SimpleUserData> summary)
    : _summary(std::move(summary)) {}

// The copy cuts the tie to the argument: it may change or go out of scope afterwards without
// touching the view.
SimpleUserDataView SimpleUserDataView::Of(const SimpleUserData& summary) {
    return SimpleUserDataView(std::make_shared<SimpleUserData>(summary));
}

// An id held by two slots resolves to the earlier one, so a supporter in the team and among the
// assists is read from the team record.
int SimpleUserDataView::FindSlot(std::uint32_t id) const {
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        const SupporterProto* p = kSlots[i].Supporter(*_summary);
        if (p != nullptr && p->id() == id)
            return static_cast<int>(i);
    }
    return -1;
}

// Accepts FindSlot's -1 as it comes, which lets the getters nest the two calls and test a single
// pointer. Any other slot has to be below 7.
const SupporterProto* SimpleUserDataView::Supporter(int slot) const {
    return slot < 0 ? nullptr : kSlots[static_cast<std::size_t>(slot)].Supporter(*_summary);
}

std::uint32_t SimpleUserDataView::GetRank() const {
    return _summary->rank();
}

// Element 0 is the level and element 1 the internal level, the two numbers GetCurrentBlessID
// combines.
std::array<std::uint32_t, 2> SimpleUserDataView::GetLevel() const {
    return {_summary->level(), static_cast<std::uint32_t>(_summary->internallevel())};
}

std::array<std::uint32_t, 8> SimpleUserDataView::GetAllEquipUpgradeLevels() const {
    const S& s = *_summary;
    return {s.upgrade1(), s.upgrade2(), s.upgrade3(), s.upgrade4(),
            s.upgrade5(), s.upgrade6(), s.upgrade7(), s.upgrade8()};
}

// The operations a summary has no array for answer empty ones (zeros where the size is fixed).
std::array<std::uint32_t, 8> SimpleUserDataView::GetAllEquipEvolveLevels() const {
    return {};
}

std::int64_t SimpleUserDataView::GetGemCountByLevel(std::uint32_t level) const {
    const auto worn = GetEquipedGems();
    std::int64_t total = 0;
    // GetItemCount is 0 in this view, so the total is the number of sockets holding a listed gem.
    // If the table lists 21 and 22 and the sockets hold 21, 21 and 30, the answer is 2.
    for (std::uint32_t gem : CharacterDataTables::Current().GetGemsIdBeyondLevel(level))
        total += GetItemCount(gem) + std::count(worn.begin(), worn.end(), gem);
    return total;
}

ICharacterData::Ids SimpleUserDataView::GetArtifactLevels() const {
    return {};
}

std::uint32_t SimpleUserDataView::GetBlessLevel() const {
    return 0;
}

std::int32_t SimpleUserDataView::GetSupporterCount() const {
    return 0;
}

ICharacterData::Ids SimpleUserDataView::GetSupportersLevel() const {
    return {};
}

ICharacterData::Ids SimpleUserDataView::GetSupportersRank() const {
    return {};
}

// Reads the same floor field as GetFloor, here as a signed number.
std::int32_t SimpleUserDataView::GetDungeonProgress() const {
    return static_cast<std::int32_t>(_summary->floor());
}

ICharacterData::Ids SimpleUserDataView::GetAllSkillsLevel() const {
    return {};
}

std::int32_t SimpleUserDataView::GetPVPWin() const {
    return 0;
}

std::uint32_t SimpleUserDataView::GetBuildingLevelByID(std::uint32_t) const {
    return 0;
}

ICharacterData::Ids SimpleUserDataView::GetSkills() const {
    return {};
}

std::vector<std::shared_ptr<ISkillData>> SimpleUserDataView::GetEquipSkills() const {
    std::vector<std::shared_ptr<ISkillData>> skills;
    const S& s = *_summary;
    // Absent skills are left out and no gap is kept, so an index in the result is not the skill's
    // slot: with skill1 unset and the other two set, element 0 is skill2.
    for (const SkillProto* skill :
         {s.has_skill1() ? &s.skill1() : nullptr, s.has_skill2() ? &s.skill2() : nullptr,
          s.has_skill3() ? &s.skill3() : nullptr}) {
        if (skill != nullptr)
            skills.push_back(ViewOf<SkillView>(Share(skill)));
    }
    return skills;
}

ICharacterData::Ids SimpleUserDataView::GetRunes() const {
    return {};
}

std::int32_t SimpleUserDataView::GetSupporterLevelById(std::uint32_t id) const {
    const SupporterProto* p = Supporter(FindSlot(id));
    return p != nullptr ? static_cast<std::int32_t>(p->level()) : -1;
}

// The rank is worked out by SupporterRecord::GetRank, so a change to that rule reaches this view
// as well.
std::int32_t SimpleUserDataView::GetSupporterRankById(std::uint32_t id) const {
    const SupporterProto* p = Supporter(FindSlot(id));
    return p != nullptr ? static_cast<std::int32_t>(SupporterRecord::GetRank(*p)) : -1;
}

// Gives for every id the -1 that the level and rank lookups keep for an unknown supporter.
std::int32_t SimpleUserDataView::GetSupporterIntimacyById(std::uint32_t) const {
    return -1;
}

std::array<std::uint32_t, 8> SimpleUserDataView::GetEquips() const {
    std::array<std::uint32_t, 8> ids{};
    // An unset field leaves 0 at its own index, so index 3 speaks of equip4 whether or not the
    // first three are set.
    for (std::size_t i = 0; i < kEquips.size(); ++i) {
        const EquipProto* e = kEquips[i](*_summary);
        ids[i] = e != nullptr ? e->id() : 0;
    }
    return ids;
}

// The first 24 entries of the stored loadout's gems; missing entries (or no loadout) are empty
// sockets, and a longer list is never read past its 24th.
std::array<std::uint32_t, 24> SimpleUserDataView::GetEquipedGems() const {
    std::array<std::uint32_t, 24> gems{};
    if (!_summary->has_dbsimpledata())
        return gems;
    const auto& stored = _summary->dbsimpledata().gems();
    // With 10 stored gems n is 10 and sockets 10 to 23 keep their 0; with 30 stored n is 24.
    const std::size_t n =
        std::min<std::size_t>(gems.size(), static_cast<std::size_t>(stored.size()));
    std::copy_n(stored.begin(), n, gems.begin());
    return gems;
}

// Without the has_ check the default instance, which is no part of this summary, would be shared
// as if it were the player's artifact.
std::shared_ptr<IArtifactData> SimpleUserDataView::GetCurrentArtifact() const {
    return ViewOf<ArtifactView>(
        Share(_summary->has_artifactdata() ? &_summary->artifactdata() : nullptr));
}

std::vector<std::shared_ptr<IArtifactData>> SimpleUserDataView::GetArtifacts() const {
    std::vector<std::shared_ptr<IArtifactData>> artifacts;
    // Views come in the order of the repeated field and point at its entries, so removing or
    // clearing entries while a view is in use would change or end the record under it.
    for (const ArtifactProto& a : _summary->artifacts())
        artifacts.push_back(ViewOf<ArtifactView>(Share(&a)));
    return artifacts;
}

std::array<std::uint32_t, 3> SimpleUserDataView::GetSupportersInTeam() const {
    return SlotIds<3>(*_summary, 0, std::make_index_sequence<3>{});
}

std::int32_t SimpleUserDataView::GetCombatPoint() const {
    return static_cast<std::int32_t>(_summary->combatpoint());
}

std::int32_t SimpleUserDataView::GetEquipCountInBag() const {
    return 0;
}

std::optional<std::uint32_t> SimpleUserDataView::GetEquipLevelById(std::uint32_t id) const {
    const EquipProto* e = FindEquip(*_summary, id);
    return e != nullptr ? std::optional(e->level()) : std::nullopt;
}

// An id that is not worn answers the player's own level, where the two neighbouring lookups answer
// no value.
std::uint32_t SimpleUserDataView::GetEquipDropLevel(std::uint32_t id) const {
    const EquipProto* e = FindEquip(*_summary, id);
    return e != nullptr ? e->droplevel() : _summary->level();
}

std::optional<std::uint32_t> SimpleUserDataView::GetEquipEID(std::uint32_t id) const {
    const EquipProto* e = FindEquip(*_summary, id);
    return e != nullptr ? std::optional(e->eid()) : std::nullopt;
}

std::uint32_t SimpleUserDataView::GetGuildLevel() const {
    return _summary->guildlevel();
}

// True for any id, so a condition that asks for a finished guide step is met.
bool SimpleUserDataView::IsGuideFinished(std::uint32_t) const {
    return true;
}

std::int32_t SimpleUserDataView::GetMeltCount() const {
    return 0;
}

std::int32_t SimpleUserDataView::GetRaidCount() const {
    return 0;
}

std::int32_t SimpleUserDataView::GetBlackMarketBuyCount() const {
    return 0;
}

std::int32_t SimpleUserDataView::GetFastBattleCount() const {
    return 0;
}

std::int32_t SimpleUserDataView::GetMissionCount() const {
    return 0;
}

std::int32_t SimpleUserDataView::GetEncounterCount() const {
    return 0;
}

std::int32_t SimpleUserDataView::GetTrialProgress() const {
    return 0;
}

std::int32_t SimpleUserDataView::GetSeniorSupporterCount() const {
    return 0;
}

std::int32_t SimpleUserDataView::GetDuelWinCount() const {
    return 0;
}

std::int32_t SimpleUserDataView::GetTotalDuelWinCount() const {
    return 0;
}

ICharacterData::Ids SimpleUserDataView::GetArtifactsWithExtraAttribute() const {
    const CharacterDataTables& tables = CharacterDataTables::Current();
    Ids ids;
    for (const ArtifactProto& a : _summary->artifacts()) {
        // An id of 0 counts as an empty entry and is not looked up in the table. The threshold
        // itself qualifies: with a threshold of 10, level 10 is listed and level 9 is not.
        if (a.id() != 0 && a.level() >= tables.ArtifactAddBuffLevel(a.id()))
            ids.push_back(a.id());
    }
    return ids;
}

std::int32_t SimpleUserDataView::GetBossFightProgress(std::uint32_t) const {
    return 0;
}

std::uint32_t SimpleUserDataView::GetVipLevel() const {
    return 0;
}

bool SimpleUserDataView::HaveMonthCard() const {
    return false;
}

bool SimpleUserDataView::HaveSeasonCard() const {
    return false;
}

bool SimpleUserDataView::IsBranchFinished(std::uint32_t) const {
    return true;
}

std::int32_t SimpleUserDataView::GetGrowthTaskReward(std::uint32_t) const {
    return 0;
}

std::uint32_t SimpleUserDataView::GetCurrentBlessID() const {
    const std::uint32_t level = _summary->level();
    // Keeps the unsigned subtraction below from wrapping: level 1 with internal level 0 would give
    // 3 - 6.
    if (level < 2)
        return 0;
    // Each level advances the id by 3. Level 2 with internal level 1 gives 6 + 1 - 6 = 1, and
    // level 5 with internal level 3 gives 15 + 3 - 6 = 12.
    return 3u * level + static_cast<std::uint32_t>(_summary->internallevel()) - 6u;
}

std::array<std::uint32_t, 8> SimpleUserDataView::GetBlessSuits() const {
    const S& s = *_summary;
    return {s.blesssuit1(), s.blesssuit2(), s.blesssuit3(), s.blesssuit4(),
            s.blesssuit5(), s.blesssuit6(), s.blesssuit7(), s.blesssuit8()};
}

std::uint32_t SimpleUserDataView::GetSupporterSkillLevel(std::uint32_t id) const {
    const SupporterProto* p = Supporter(FindSlot(id));
    return p != nullptr ? p->skilllevel() : 0;
}

std::int32_t SimpleUserDataView::GetSuperfluousSupporterCount(std::uint32_t) const {
    return 0;
}

// 1 where the other fixed counters are 0, so a condition on at least one login is met.
std::uint32_t SimpleUserDataView::GetTotalLogin() const {
    return 1;
}

std::int32_t SimpleUserDataView::GetInviteCodeUseCount() const {
    return 0;
}

bool SimpleUserDataView::HaveBlessSuit() const {
    const auto suits = CharacterDataTables::Current().GetItemIdsOfType(
        static_cast<std::uint32_t>(Config::ItemType::BlessSuit));
    // The test rests on GetItemCount, which is 0 for every id here, so the answer is false
    // whatever ids the table lists. Worn suits are told by GetBlessSuits.
    return std::any_of(suits.begin(), suits.end(),
                       [this](std::uint32_t id) { return GetItemCount(id) > 0; });
}

// Shared body of the four getters below; each passes its own piece number, counted from 0.
std::shared_ptr<ISupporterArtifactData> SimpleUserDataView::SlotArtifact(std::uint32_t id,
                                                                         int piece) const {
    const int slot = FindSlot(id);
    // An unknown supporter has to stop here, since -1 cast to size_t would be a huge index.
    if (slot < 0)
        return nullptr;
    // A known supporter without an artifact in this place still gets as far as ViewOf, which then
    // receives a null pointer.
    return ViewOf<SupporterArtifactView>(
        Share(kSlots[static_cast<std::size_t>(slot)].Artifacts[static_cast<std::size_t>(piece)](
            *_summary)));
}

std::shared_ptr<ISupporterArtifactData> SimpleUserDataView::GetEquipedSupporterArtifact(
    std::uint32_t id) const {
    return SlotArtifact(id, 0);
}

std::shared_ptr<ISupporterArtifactData> SimpleUserDataView::GetEquipedSupporterArtifact2(
    std::uint32_t id) const {
    return SlotArtifact(id, 1);
}

std::shared_ptr<ISupporterArtifactData> SimpleUserDataView::GetEquipedSupporterArtifact3(
    std::uint32_t id) const {
    return SlotArtifact(id, 2);
}

std::shared_ptr<ISupporterArtifactData> SimpleUserDataView::GetEquipedSupporterArtifact4(
    std::uint32_t id) const {
    return SlotArtifact(id, 3);
}

std::int32_t SimpleUserDataView::GetBagExpansion() const {
    return 0;
}

std::int32_t SimpleUserDataView::GetBuildingExpandTimes(std::uint32_t) const {
    return 0;
}

std::int32_t SimpleUserDataView::GetVitalityExpansion() const {
    return 0;
}

// Takes the same path as SlotArtifact, through the slot's god word accessor.
std::shared_ptr<IGodWordData> SimpleUserDataView::GetEquipedGodWord(
    std::uint32_t supporterId) const {
    const int slot = FindSlot(supporterId);
    if (slot < 0)
        return nullptr;
    return ViewOf<GodWordView>(Share(kSlots[static_cast<std::size_t>(slot)].GodWord(*_summary)));
}

std::array<std::uint32_t, 4> SimpleUserDataView::GetFashions() const {
    return {_summary->fashion1(), _summary->fashion2(), _summary->fashion3(), _summary->fashion4()};
}

// The assists follow the three team slots in the table, hence the start at 3.
std::array<std::uint32_t, 4> SimpleUserDataView::GetAssistSupporters() const {
    return SlotIds<4>(*_summary, 3, std::make_index_sequence<4>{});
}

std::optional<ICharacterData::Ids> SimpleUserDataView::GetSupporterPassive(std::uint32_t id) const {
    const SupporterProto* p = Supporter(FindSlot(id));
    if (p == nullptr)
        return std::nullopt;
    // A known supporter without passives gives a present but empty list, which callers can tell
    // from the missing value of an unknown one.
    return Ids(p->passiveskills().begin(), p->passiveskills().end());
}

// Searches the artifacts list, not the separate artifactdata record behind GetCurrentArtifact. The
// first entry with the id wins.
std::shared_ptr<IArtifactData> SimpleUserDataView::GetArtifact(std::uint32_t id) const {
    for (const ArtifactProto& a : _summary->artifacts()) {
        if (a.id() == id)
            return ViewOf<ArtifactView>(Share(&a));
    }
    return nullptr;
}

// Changing this 0 also changes GetGemCountByLevel and HaveBlessSuit, which add it or test it per
// id.
std::int64_t SimpleUserDataView::GetItemCount(std::uint32_t) const {
    return 0;
}

std::uint32_t SimpleUserDataView::GetFloor() const {
    return _summary->floor();
}

std::int32_t SimpleUserDataView::GetBestPvpRank() const {
    return 0;
}

// Empty even when supporter slots are filled; their ids come from GetSupportersInTeam and
// GetAssistSupporters.
std::vector<std::shared_ptr<ISupporterData>> SimpleUserDataView::GetSupporters() const {
    return {};
}

}  // namespace Orvex::Data
