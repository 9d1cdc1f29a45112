// The player model as a character view, and its sort keys.
#include <algorithm>

#include "data/core/CharacterDataTables.h"
#include "data/core/ItemType.h"
#include "framework/ClientTime.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {
namespace {

// Reads each slot once and returns plain numbers in slot order, so the result is a snapshot that
// later changes to the slots don't affect.
template <std::size_t N, class T, class Read>
std::array<std::uint32_t, N> Values(const std::array<Reactive<T>, N>& members, Read read) {
    std::array<std::uint32_t, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = read(members[i]->Value());
    return out;
}

// For slots that already hold plain numbers; passes them unchanged through the two-argument
// overload.
template <std::size_t N>
std::array<std::uint32_t, N> Values(const std::array<Reactive<std::uint32_t>, N>& members) {
    return Values(members, [](std::uint32_t v) { return v; });
}

// The id of a slot's record, 0 when empty.
template <class Ref>
std::uint32_t ViewIdOf(const Ref& record) {
    return record ? record->ID() : 0;
}

// Gives one number per item, in list order and with duplicates kept. Items are dereferenced
// without a null test, so the collection must hold no empty entries.
template <class T, class Read>
ICharacterData::Ids Each(const Collection<std::shared_ptr<T>>& items, Read read) {
    ICharacterData::Ids out;
    out.reserve(static_cast<std::size_t>(items->Count()));
    for (const auto& item : *items)
        out.push_back(read(*item));
    return out;
}

// The range test protects the array index. Id 3 reads scores[2] and gives 3; id 0 for an empty
// slot and the summary's default id 1000 both give 0.
std::int32_t ArtifactToTankScore(std::uint32_t id) {
    static constexpr std::int32_t scores[] = {2, 2, 3, 1, 3, 2};
    return id >= 1 && id <= 6 ? scores[id - 1] : 0;
}

// Ranks the same six ids differently from ArtifactToTankScore: here id 3 scores highest with 6 and
// id 5 lowest with 1.
std::int32_t ArtifactToScore(std::uint32_t id) {
    static constexpr std::int32_t scores[] = {4, 3, 6, 5, 1, 2};
    return id >= 1 && id <= 6 ? scores[id - 1] : 0;
}

}  // namespace

std::uint32_t UserData::GetRank() const {
    return CurrentLevel_->Value();
}
// The cast is needed because brace initialisation rejects a narrowing conversion.
std::array<std::uint32_t, 2> UserData::GetLevel() const {
    return {Level_->Value(), static_cast<std::uint32_t>(InternalLevel_->Value())};
}
std::array<std::uint32_t, 8> UserData::GetAllEquipUpgradeLevels() const {
    return Values(Upgrade_);
}
std::array<std::uint32_t, 8> UserData::GetAllEquipEvolveLevels() const {
    return Values(EquipEvolveLevel_);
}

// Adds up gems in the bag and gems in the sockets: 3 of an id in the bag and 2 in sockets count as
// 5. Which ids qualify for a level is decided by GetGemsIdBeyondLevel.
std::int64_t UserData::GetGemCountByLevel(std::uint32_t level) const {
    const auto sockets = GetEquipedGems();
    std::int64_t total = 0;
    for (std::uint32_t gem : CharacterDataTables::Current().GetGemsIdBeyondLevel(level)) {
        total += GetItemCount(gem);
        total += std::count(sockets.begin(), sockets.end(), gem);
    }
    return total;
}

ICharacterData::Ids UserData::GetArtifactLevels() const {
    return Each(Artifacts_, [](const ArtifactData& a) { return a.Level()->Value(); });
}
std::uint32_t UserData::GetBlessLevel() const {
    return BlessLevel_->Value();
}
std::int32_t UserData::GetSupporterCount() const {
    return Supporters_->Count();
}
ICharacterData::Ids UserData::GetSupportersLevel() const {
    return Each(Supporters_, [](const SupporterData& s) { return s.Level()->Value(); });
}
ICharacterData::Ids UserData::GetSupportersRank() const {
    return Each(Supporters_, [](const SupporterData& s) { return s.Rank()->Value(); });
}
std::int32_t UserData::GetDungeonProgress() const {
    return static_cast<std::int32_t>(Floor_->Value());
}
ICharacterData::Ids UserData::GetAllSkillsLevel() const {
    return Each(Skills_, [](const SkillData& s) { return s.Level()->Value(); });
}
std::int32_t UserData::GetPVPWin() const {
    return 0;
}

// A building the player doesn't have gives 0, the same as one at level 0.
std::uint32_t UserData::GetBuildingLevelByID(std::uint32_t id) const {
    const auto building =
        FindFirst(Buildings_, [id](const BuildingData& b) { return b.ID() == id; });
    return building ? building->Level()->Value() : 0;
}

ICharacterData::Ids UserData::GetSkills() const {
    return Each(Skills_, [](const SkillData& s) { return s.ID(); });
}

// The result follows the order of Skills_, not the order of the slots, so its positions can't be
// used as slot numbers.
std::vector<std::shared_ptr<ISkillData>> UserData::GetEquipSkills() const {
    std::vector<std::shared_ptr<ISkillData>> out;
    for (const auto& skill : *Skills_) {
        // Id 0 must be skipped because ViewIdOf also gives 0 for an empty slot, and the two would
        // match.
        if (!skill || skill->ID() == 0)
            continue;
        for (const auto& slot : Skill_) {
            if (ViewIdOf(slot->Value()) == skill->ID()) {
                out.push_back(skill);
                // Stops at the first matching slot, so a skill that sits in two slots is not added
                // twice.
                break;
            }
        }
    }
    return out;
}

// Only runes that are done are listed; unfinished ones and empty entries are left out.
ICharacterData::Ids UserData::GetRunes() const {
    ICharacterData::Ids out;
    for (const auto& rune : *Runes_) {
        if (rune && rune->IsDone())
            out.push_back(rune->ID());
    }
    return out;
}

// Here, as for rank and intimacy below, -1 means that the companion is not owned, which keeps it
// apart from a real value of 0.
std::int32_t UserData::GetSupporterLevelById(std::uint32_t id) const {
    const auto s = GetSupporter(id);
    return s ? static_cast<std::int32_t>(s->Level()->Value()) : -1;
}
std::int32_t UserData::GetSupporterRankById(std::uint32_t id) const {
    const auto s = GetSupporter(id);
    return s ? static_cast<std::int32_t>(s->Rank()->Value()) : -1;
}
std::int32_t UserData::GetSupporterIntimacyById(std::uint32_t id) const {
    const auto s = GetSupporter(id);
    return s ? s->Intimacy()->Value() : -1;
}

// The array keeps its eight positions, with 0 for an empty slot, so the index is still the slot.
std::array<std::uint32_t, 8> UserData::GetEquips() const {
    return Values(Equip_, [](const EquipRef& e) { return ViewIdOf(e); });
}
std::array<std::uint32_t, 24> UserData::GetEquipedGems() const {
    return Values(Gem_);
}
std::shared_ptr<IArtifactData> UserData::GetCurrentArtifact() const {
    return Artifact_->Value();
}
std::vector<std::shared_ptr<IArtifactData>> UserData::GetArtifacts() const {
    return {Artifacts_->begin(), Artifacts_->end()};
}
std::array<std::uint32_t, 3> UserData::GetSupportersInTeam() const {
    return Values(Supporter_, [](const SupporterRef& s) { return ViewIdOf(s); });
}
std::int32_t UserData::GetCombatPoint() const {
    return static_cast<std::int32_t>(CombatPoint_->Value());
}

// Counts distinct ids, not pieces. With ids 5, 5, 7 and 9 in Equips_ and 9 worn, the result is 2.
// A spare copy of a worn id is not counted either, because the comparison is by id.
std::int32_t UserData::GetEquipCountInBag() const {
    const auto worn = GetEquips();
    std::vector<std::uint32_t> seen;
    for (const auto& equip : *Equips_) {
        if (!equip)
            continue;
        const std::uint32_t id = equip->ID();
        if (std::find(worn.begin(), worn.end(), id) != worn.end())
            continue;
        if (std::find(seen.begin(), seen.end(), id) == seen.end())
            seen.push_back(id);
    }
    return static_cast<std::int32_t>(seen.size());
}

// An empty result means the item is not in Equips_, whereas a level of 0 is returned as 0.
std::optional<std::uint32_t> UserData::GetEquipLevelById(std::uint32_t id) const {
    const auto e = FindFirst(Equips_, [id](const EquipData& x) { return x.ID() == id; });
    if (!e)
        return std::nullopt;
    return e->Level();
}
// Falls back to the player's level when the item is unknown or has no drop level. For a player at
// level 40, a drop level of 35 gives 35 and a drop level of 0 gives 40.
std::uint32_t UserData::GetEquipDropLevel(std::uint32_t id) const {
    const auto e = FindFirst(Equips_, [id](const EquipData& x) { return x.ID() == id; });
    return e && e->DropLevel() != 0 ? e->DropLevel() : Level_->Value();
}
std::optional<std::uint32_t> UserData::GetEquipEID(std::uint32_t id) const {
    const auto e = FindFirst(Equips_, [id](const EquipData& x) { return x.ID() == id; });
    if (!e)
        return std::nullopt;
    return e->EID();
}
std::uint32_t UserData::GetGuildLevel() const {
    return GuildLevel_->Value();
}
// Until the cache exists, every guide counts as unfinished.
bool UserData::IsGuideFinished(std::uint32_t id) const {
    return _cachedFinishedGuides_ && _cachedFinishedGuides_->contains(id);
}
std::int32_t UserData::GetTrialProgress() const {
    return Trial_->Value();
}

std::int32_t UserData::GetSeniorSupporterCount() const {
    const CharacterDataTables& tables = CharacterDataTables::Current();
    std::int32_t count = 0;
    for (const auto& s : *Supporters_) {
        // Quality must be exactly 4 and the level above 3, so a companion of quality 4 counts from
        // level 4 on, and one of quality 5 does not count.
        if (tables.SupporterQuality(s->ID()) == 4 && s->Level()->Value() > 3)
            ++count;
    }
    return count;
}
std::int32_t UserData::GetTotalDuelWinCount() const {
    return TotalDuelWinCount_->Value();
}

ICharacterData::Ids UserData::GetArtifactsWithExtraAttribute() const {
    const CharacterDataTables& tables = CharacterDataTables::Current();
    ICharacterData::Ids out;
    for (const auto& a : *Artifacts_) {
        // The level that unlocks the attribute counts as reached: with a threshold of 10, level 10
        // is in and level 9 is not. Records with id 0 are dropped before the table is asked.
        if (a->ID() != 0 && a->Level()->Value() >= tables.ArtifactAddBuffLevel(a->ID()))
            out.push_back(a->ID());
    }
    return out;
}

std::int32_t UserData::GetBossFightProgress(std::uint32_t stage) const {
    if (!BossFightData_)
        return 0;
    const auto* progress = BossFightData_->Contents()->Find(stage);
    // Find returns a pointer to the stored entry, so both the pointer and the entry itself are
    // tested. An unknown stage gives 0.
    return progress && *progress ? (*progress)->Value() : 0;
}

// A card never bought (the minimum date) is no card, also before the server clock is known.
bool UserData::HaveMonthCard() const {
    // Only the dates are compared, so the card stays valid through the whole of its last day: one
    // that ends on the 5th at 08:00 still counts at 23:00 that day.
    return MonthCardCutOff_ != DateTime::MinValue() &&
           MonthCardCutOff_.Date() >= Flint::ClientTime::Today().Date();
}
bool UserData::HaveSeasonCard() const {
    return SeasonCardCutOff_ != DateTime::MinValue() &&
           SeasonCardCutOff_.Date() >= Flint::ClientTime::Now().Date();
}

bool UserData::IsBranchFinished(std::uint32_t id) const {
    // The integer division drops the last three digits: 12003 is looked up as 12, so ids 12000 to
    // 12999 share one answer. Without plot data nothing is finished.
    return PlotData_ && PlotData_->BranchFinished()->Contains(id / 1000);
}

std::int32_t UserData::GetGrowthTaskReward(std::uint32_t id) const {
    const auto task = FindFirst(GrowthTasks_, [id](const GrowthData& g) { return g.ID() == id; });
    return task ? task->Reward()->Value() : 0;
}

// Numbers the steps three to a level, starting at level 2: level 2 with internal level 1 gives 1,
// level 3 with 0 gives 3, and level 10 with 2 gives 26.
std::uint32_t UserData::GetCurrentBlessID() const {
    // Below level 2 the formula would go negative, for example -3 at level 1 with internal level
    // 0, and the cast would turn that into a huge id.
    if (Level_->Value() < 2)
        return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(Level_->Value()) * 3 +
                                      InternalLevel_->Value() - 6);
}
std::array<std::uint32_t, 8> UserData::GetBlessSuits() const {
    return Values(BlessSuit_);
}

// An unowned companion gives 0 here, not -1 as in GetSupporterLevelById, so callers can't use the
// result to test ownership.
std::uint32_t UserData::GetSupporterSkillLevel(std::uint32_t id) const {
    const auto s = GetSupporter(id);
    return s ? s->SkillLevel()->Value() : 0;
}
std::int32_t UserData::GetSuperfluousSupporterCount(std::uint32_t id) const {
    const auto s = FindFirst(SuperfluousSupporters_,
                             [id](const SuperfluousSupporterData& x) { return x.ID() == id; });
    return s ? s->Count()->Value() : 0;
}
std::uint32_t UserData::GetTotalLogin() const {
    return TotalLogin_->Value();
}
std::int32_t UserData::GetInviteCodeUseCount() const {
    return InviteCodeUseCount_->Value();
}

// Looks for suit items by their item count and stops at the first hit; the slots in BlessSuit_ are
// not consulted.
bool UserData::HaveBlessSuit() const {
    for (std::uint32_t id : CharacterDataTables::Current().GetItemIdsOfType(
             static_cast<std::uint32_t>(Config::ItemType::BlessSuit))) {
        if (GetItemCount(id) > 0)
            return true;
    }
    return false;
}

namespace {

// Shared by the four getters below, which differ only in the slot, counted from 1. Null covers
// both an unowned companion and an empty slot.
std::shared_ptr<ISupporterArtifactData> EquipedArtifact(const UserData& user, std::uint32_t id,
                                                        std::uint32_t slot) {
    const auto s = user.GetSupporter(id);
    if (!s)
        return nullptr;
    return (*s->ArtifactSlot(slot))->Value();
}

}  // namespace

std::shared_ptr<ISupporterArtifactData> UserData::GetEquipedSupporterArtifact(
    std::uint32_t id) const {
    return EquipedArtifact(*this, id, 1);
}
std::shared_ptr<ISupporterArtifactData> UserData::GetEquipedSupporterArtifact2(
    std::uint32_t id) const {
    return EquipedArtifact(*this, id, 2);
}
std::shared_ptr<ISupporterArtifactData> UserData::GetEquipedSupporterArtifact3(
    std::uint32_t id) const {
    return EquipedArtifact(*this, id, 3);
}
std::shared_ptr<ISupporterArtifactData> UserData::GetEquipedSupporterArtifact4(
    std::uint32_t id) const {
    return EquipedArtifact(*this, id, 4);
}

std::int32_t UserData::GetBagExpansion() const {
    return BagExpansion_->Value();
}
std::int32_t UserData::GetBuildingExpandTimes(std::uint32_t id) const {
    const auto building =
        FindFirst(Buildings_, [id](const BuildingData& b) { return b.ID() == id; });
    return building ? building->ExpandTimes()->Value() : 0;
}
std::int32_t UserData::GetVitalityExpansion() const {
    return VitalityExpansion_->Value();
}

// Null means either that the companion is not owned or that it has no god word.
std::shared_ptr<IGodWordData> UserData::GetEquipedGodWord(std::uint32_t supporterId) const {
    const auto s = GetSupporter(supporterId);
    return s ? s->GodWordId()->Value() : nullptr;
}

std::array<std::uint32_t, 4> UserData::GetFashions() const {
    return {ViewIdOf(Fashion_[0]->Value()), ViewIdOf(Fashion_[1]->Value()),
            ViewIdOf(Fashion_[2]->Value()), ViewIdOf(Fashion_[3]->Value())};
}
std::array<std::uint32_t, 4> UserData::GetAssistSupporters() const {
    return Values(AssistSupporter_, [](const SupporterRef& s) { return ViewIdOf(s); });
}

// An empty optional means that the companion is not owned; an owned one without passive skills
// gives an empty list.
std::optional<ICharacterData::Ids> UserData::GetSupporterPassive(std::uint32_t id) const {
    const auto s = GetSupporter(id);
    if (!s)
        return std::nullopt;
    return s->PassiveSkills()->Items();
}

std::shared_ptr<IArtifactData> UserData::GetArtifact(std::uint32_t id) const {
    return FindFirst(Artifacts_, [id](const ArtifactData& a) { return a.ID() == id; });
}
std::uint32_t UserData::GetFloor() const {
    return Floor_->Value();
}
std::int32_t UserData::GetBestPvpRank() const {
    return PVPInfo_ ? PVPInfo_->BestRank() : 0;
}
std::vector<std::shared_ptr<ISupporterData>> UserData::GetSupporters() const {
    return {Supporters_->begin(), Supporters_->end()};
}

// Keys are comparable only within one sort type. An unhandled type gives 0 for every player, so
// such a sort sees them all as equal.
std::int32_t UserData::GetSortOrder(SortType type) const {
    switch (type) {
        case SortType::Special:
            return ArtifactToTankScore(ViewIdOf(Artifact_->Value()));
        case SortType::Rank:
            // Level comes first and CurrentLevel_ breaks ties: level 42 with 7 gives 42007, ahead
            // of level 41 with 900 at 41900. This holds as long as CurrentLevel_ stays below 1000.
            return static_cast<std::int32_t>(Level_->Value() * 1000 + CurrentLevel_->Value());
        case SortType::CombatPoint:
            return static_cast<std::int32_t>(CombatPoint_->Value());
        case SortType::Artifact:
            return ArtifactToScore(ViewIdOf(Artifact_->Value()));
        default:
            return 0;
    }
}

}  // namespace Orvex::Data
