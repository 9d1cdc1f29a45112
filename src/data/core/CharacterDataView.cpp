// The character record's answers as a character view, and the views of its elements.
#include <algorithm>
#include <unordered_set>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/CharacterDataTables.h"
#include "data/core/IArtifactData.h"
#include "data/core/IGodWordData.h"
#include "data/core/ISkillData.h"
#include "data/core/ISupporterArtifactData.h"
#include "data/core/ISupporterData.h"
#include "data/core/ItemType.h"
#include "data/core/MapEntries.h"
#include "data/core/SkillView.h"
#include "data/gear/ArtifactView.h"
#include "data/gear/GodWordView.h"
#include "data/gear/SupporterArtifactView.h"
#include "data/gear/SupporterRecord.h"
#include "data/gear/SupporterView.h"
#include "platform/base/DateTime.h"

// Hands Built both the cache and the spelled name of that cache. It has to be a macro, because
// turning an identifier into text is possible only in the preprocessor.
#define ORVEX_CACHE(Name) Built(Name(), #Name)

namespace Orvex::Data {
namespace {

// Local midnight of the device clock at or before which a card's cut-off has run out.
bool StillRunsToday(const google::protobuf::Timestamp& cutOff) {
    // The cut-off is compared with today's midnight and not with the present time, so a card lasts
    // through its final day. A cut-off at 09:00 today still counts at 20:00, one at exactly 00:00
    // today counts as well, and one at 23:59 yesterday does not.
    return platform::DateTime::FromTimestamp(cutOff.seconds(), cutOff.nanos()).ToLocalTime() >=
           platform::DateTime::Today();
}

}  // namespace

// What callers know as the rank is stored in currentlevel. The similarly named level field is a
// different value and is returned by GetLevel.
std::uint32_t CharacterData::GetRank() const {
    return _record->currentlevel();
}

// The order matters to readers: element 0 is level, which ConfigsExtensions::EquipAttributes uses
// to pick an attribute block, and element 1 is internallevel.
std::array<std::uint32_t, 2> CharacterData::GetLevel() const {
    return {_record->level(), static_cast<std::uint32_t>(_record->internallevel())};
}

// The entry of slot n stands at index n - 1, and ConfigsExtensions::EquipAttributes relies on that
// when it reads index slot - 1.
std::array<std::uint32_t, 8> CharacterData::GetAllEquipUpgradeLevels() const {
    const CharacterDataProto& r = *_record;
    return {r.upgrade1(), r.upgrade2(), r.upgrade3(), r.upgrade4(),
            r.upgrade5(), r.upgrade6(), r.upgrade7(), r.upgrade8()};
}

std::array<std::uint32_t, 8> CharacterData::GetAllEquipEvolveLevels() const {
    const CharacterDataProto& r = *_record;
    return {r.equipevolvelevel1(), r.equipevolvelevel2(), r.equipevolvelevel3(),
            r.equipevolvelevel4(), r.equipevolvelevel5(), r.equipevolvelevel6(),
            r.equipevolvelevel7(), r.equipevolvelevel8()};
}

// Adds the bag count and the worn copies of each qualifying gem. If gems 5 and 6 qualify, the bag
// holds three of gem 5 and gem 6 sits in two slots, the result is 3 + 2 = 5. The level test is
// left entirely to the gem table.
std::int64_t CharacterData::GetGemCountByLevel(std::uint32_t level) const {
    // Taken once before the loop, since the worn slots do not change while the gems are counted.
    const auto worn = GetEquipedGems();
    std::int64_t total = 0;
    for (std::uint32_t gem : CharacterDataTables::Current().GetGemsIdBeyondLevel(level)) {
        total += GetItemCount(gem) + std::count(worn.begin(), worn.end(), gem);
    }
    return total;
}

ICharacterData::Ids CharacterData::GetArtifactLevels() const {
    Ids levels;
    for (const ArtifactProto& a : _record->artifacts())
        levels.push_back(a.level());
    return levels;
}

std::uint32_t CharacterData::GetBlessLevel() const {
    return _record->blesslevel();
}

std::int32_t CharacterData::GetSupporterCount() const {
    return static_cast<std::int32_t>(ORVEX_CACHE(CachedSupporters).size());
}

// The order is that of the cache. GetSupportersRank walks the same cache, so equal positions in
// both lists belong to the same supporter as long as the cache has not changed between the two
// calls.
ICharacterData::Ids CharacterData::GetSupportersLevel() const {
    Ids levels;
    for (const auto& [id, s] : ORVEX_CACHE(CachedSupporters))
        levels.push_back(s->level());
    return levels;
}

ICharacterData::Ids CharacterData::GetSupportersRank() const {
    Ids ranks;
    for (const auto& [id, s] : ORVEX_CACHE(CachedSupporters))
        ranks.push_back(SupporterRecord::GetRank(*s));
    return ranks;
}

std::int32_t CharacterData::GetDungeonProgress() const {
    // This is the same stored floor that GetFloor returns, converted to a signed number.
    return static_cast<std::int32_t>(_record->floor());
}

// Walks the cache in the same way as GetSkills, so with an unchanged cache the level at one
// position belongs to the skill id at that position there.
ICharacterData::Ids CharacterData::GetAllSkillsLevel() const {
    Ids levels;
    for (const auto& [id, s] : ORVEX_CACHE(CachedSkills))
        levels.push_back(s->level());
    return levels;
}

std::int32_t CharacterData::GetPVPWin() const {
    return 0;
}

// A building that is not held gives 0, the same answer as a held building stored at level 0.
std::uint32_t CharacterData::GetBuildingLevelByID(std::uint32_t id) const {
    const BuildingProto* b = GetBuildingById(id);
    return b != nullptr ? b->level() : 0;
}

ICharacterData::Ids CharacterData::GetSkills() const {
    Ids ids;
    for (const auto& [id, s] : ORVEX_CACHE(CachedSkills))
        ids.push_back(id);
    return ids;
}

// Walks the list of held skills instead of the three slots, so the result follows list order and a
// slot naming a skill that is not held adds nothing. With slots 17, 0 and 15 and held skills 15,
// 16 and 17, the result is the views of 15 and then 17.
std::vector<std::shared_ptr<ISkillData>> CharacterData::GetEquipSkills() const {
    const CharacterDataProto& r = *_record;
    std::vector<std::shared_ptr<ISkillData>> skills;
    for (SkillProto& s : *_record->mutable_skills()) {
        // The test for 0 comes first because an unused slot holds 0, and an entry with id 0 would
        // otherwise match it.
        if (s.id() != 0 && (s.id() == r.skill1() || s.id() == r.skill2() || s.id() == r.skill3())) {
            skills.push_back(ViewOf<SkillView>(Share(&s)));
        }
    }
    return skills;
}

ICharacterData::Ids CharacterData::GetRunes() const {
    Ids ids;
    for (const RuneProto& rune : _record->runes()) {
        if (rune.isdone())
            ids.push_back(rune.id());
    }
    return ids;
}

// The answer -1 means that the supporter is not held, which keeps it apart from a stored level of
// 0. The rank and intimacy getters below use the same convention, while GetSupporterSkillLevel
// answers 0 instead.
std::int32_t CharacterData::GetSupporterLevelById(std::uint32_t id) const {
    const SupporterProto* s = GetSupporterById(id);
    return s != nullptr ? static_cast<std::int32_t>(s->level()) : -1;
}

std::int32_t CharacterData::GetSupporterRankById(std::uint32_t id) const {
    const SupporterProto* s = GetSupporterById(id);
    if (s == nullptr)
        return -1;
    return static_cast<std::int32_t>(SupporterRecord::GetRank(*s));
}

std::int32_t CharacterData::GetSupporterIntimacyById(std::uint32_t id) const {
    const SupporterProto* s = GetSupporterById(id);
    return s != nullptr ? s->intimacy() : -1;
}

std::array<std::uint32_t, 8> CharacterData::GetEquips() const {
    const CharacterDataProto& r = *_record;
    return {r.equip1(), r.equip2(), r.equip3(), r.equip4(),
            r.equip5(), r.equip6(), r.equip7(), r.equip8()};
}

// Slots holding 0 are kept, so a position in the array is always the gem slot number minus 1.
// GetGemCountByLevel counts worn copies from this array.
std::array<std::uint32_t, 24> CharacterData::GetEquipedGems() const {
    const CharacterDataProto& r = *_record;
    return {r.gem1(),  r.gem2(),  r.gem3(),  r.gem4(),  r.gem5(),  r.gem6(),  r.gem7(),  r.gem8(),
            r.gem9(),  r.gem10(), r.gem11(), r.gem12(), r.gem13(), r.gem14(), r.gem15(), r.gem16(),
            r.gem17(), r.gem18(), r.gem19(), r.gem20(), r.gem21(), r.gem22(), r.gem23(), r.gem24()};
}

// The record stores just the id of the current artifact, so the element is searched for again on
// each call.
std::shared_ptr<IArtifactData> CharacterData::GetCurrentArtifact() const {
    return ViewOf<ArtifactView>(Share(GetArtifactById(_record->artifact())));
}

std::vector<std::shared_ptr<IArtifactData>> CharacterData::GetArtifacts() const {
    std::vector<std::shared_ptr<IArtifactData>> artifacts;
    // The mutable accessor supplies the non-const element pointer that the view is built on.
    // Nothing is changed here, although the method is const and the elements are not.
    for (ArtifactProto& a : *_record->mutable_artifacts())
        artifacts.push_back(ViewOf<ArtifactView>(Share(&a)));
    return artifacts;
}

std::array<std::uint32_t, 3> CharacterData::GetSupportersInTeam() const {
    return {_record->supporter1(), _record->supporter2(), _record->supporter3()};
}

std::int32_t CharacterData::GetCombatPoint() const {
    return static_cast<std::int32_t>(_record->combatpoint());
}

std::int32_t CharacterData::GetEquipCountInBag() const {
    // A set difference: equal ids count once, and a worn slot holding 0 also takes away id 0.
    std::unordered_set<std::uint32_t> bag;
    // With bag ids 3, 3, 7 and 9 and piece 7 worn, the set is 3, 7 and 9. Taking away 7 leaves 2
    // as the answer.
    for (const EquipProto& e : _record->equips())
        bag.insert(e.id());
    for (std::uint32_t worn : GetEquips())
        bag.erase(worn);
    return static_cast<std::int32_t>(bag.size());
}

std::optional<std::uint32_t> CharacterData::GetEquipLevelById(std::uint32_t id) const {
    const EquipProto* e = GetEquipById(id);
    return e != nullptr ? std::optional<std::uint32_t>(e->level()) : std::nullopt;
}

// Falls back to the character's own level in two cases: the piece is not held, or its stored drop
// level is 0. Unlike GetEquipLevelById, it therefore does not tell the caller that a piece is
// missing.
std::uint32_t CharacterData::GetEquipDropLevel(std::uint32_t id) const {
    const EquipProto* e = GetEquipById(id);
    return e != nullptr && e->droplevel() != 0 ? e->droplevel() : _record->level();
}

std::optional<std::uint32_t> CharacterData::GetEquipEID(std::uint32_t id) const {
    const EquipProto* e = GetEquipById(id);
    return e != nullptr ? std::optional<std::uint32_t>(e->eid()) : std::nullopt;
}

std::uint32_t CharacterData::GetGuildLevel() const {
    return _record->guildlevel();
}

bool CharacterData::IsGuideFinished(std::uint32_t id) const {
    const GuideProto* g = GetGuideById(id);
    // State 1 alone counts as finished. A guide without an entry is unfinished, just like one in
    // another state.
    return g != nullptr && g->state() == 1;
}

std::int32_t CharacterData::GetMeltCount() const {
    return _record->meltcount();
}
std::int32_t CharacterData::GetRaidCount() const {
    return _record->raidcount();
}
std::int32_t CharacterData::GetBlackMarketBuyCount() const {
    return _record->blackmarketbuycount();
}
std::int32_t CharacterData::GetFastBattleCount() const {
    return _record->fastbattlecount();
}
std::int32_t CharacterData::GetMissionCount() const {
    return _record->missioncount();
}
std::int32_t CharacterData::GetEncounterCount() const {
    return _record->encountercount();
}
std::int32_t CharacterData::GetTrialProgress() const {
    return _record->trial();
}

// Counts over the raw supporter list and asks the config for the quality of each entry. With the
// built-in tables, a supporter table that is not loaded therefore makes this throw as soon as one
// supporter is held.
std::int32_t CharacterData::GetSeniorSupporterCount() const {
    const CharacterDataTables& tables = CharacterDataTables::Current();
    std::int32_t count = 0;
    for (const SupporterProto& s : _record->supporters()) {
        // Both limits must be met: a supporter of quality 4 counts from level 4 on, and one at
        // level 3 does not. The quality is looked up first, even for supporters whose level is too
        // low.
        if (tables.SupporterQuality(s.id()) == 4 && s.level() > 3)
            ++count;
    }
    return count;
}

std::int32_t CharacterData::GetDuelWinCount() const {
    return _record->duelwincount();
}
std::int32_t CharacterData::GetTotalDuelWinCount() const {
    return _record->totalduelwincount();
}

ICharacterData::Ids CharacterData::GetArtifactsWithExtraAttribute() const {
    const CharacterDataTables& tables = CharacterDataTables::Current();
    Ids ids;
    for (const ArtifactProto& a : _record->artifacts()) {
        // The test for id 0 has to come first, as it keeps an entry without an artifact id from
        // reaching the config lookup. The threshold itself qualifies: with a configured level of
        // 30, an artifact at 30 is listed and one at 29 is not.
        if (a.id() != 0 && a.level() >= tables.ArtifactAddBuffLevel(a.id()))
            ids.push_back(a.id());
    }
    return ids;
}

std::int32_t CharacterData::GetBossFightProgress(std::uint32_t stage) const {
    return GetCurrentMonsterFestivalDifficulty(stage);
}

std::uint32_t CharacterData::GetVipLevel() const {
    return 0;
}

bool CharacterData::HaveMonthCard() const {
    // The presence test comes first, so a record without a cut-off answers no without comparing
    // the default timestamp. HaveSeasonCard follows the same pattern with its own field.
    return _record->has_monthcardcutoff() && StillRunsToday(_record->monthcardcutoff());
}

bool CharacterData::HaveSeasonCard() const {
    return _record->has_seasoncardcutoff() && StillRunsToday(_record->seasoncardcutoff());
}

bool CharacterData::IsBranchFinished(std::uint32_t id) const {
    if (!_record->has_plotdata())
        return false;
    const auto& finished = _record->plotdata().branchfinished();
    // The finished list is searched for the id divided by 1000 with the remainder dropped, so ids
    // 12000 to 12999 all look for entry 12 and share one answer.
    return std::find(finished.begin(), finished.end(), id / 1000) != finished.end();
}

// The first task with this id decides. An answer of 0 can mean either that there is no such task
// or that its stored reward is 0.
std::int32_t CharacterData::GetGrowthTaskReward(std::uint32_t id) const {
    for (const GrowthTaskProto& task : _record->growthtasks()) {
        if (task.id() == id)
            return task.reward();
    }
    return 0;
}

std::uint32_t CharacterData::GetCurrentBlessID() const {
    // Levels below 2 have to leave here, because the formula would go below zero and wrap in the
    // unsigned result: level 1 with internallevel 1 would give 1 + 3 - 6 = -2.
    if (_record->level() < 2)
        return 0;
    // Each level moves the id on by 3. Level 2 with internallevel 1 gives 1 + 6 - 6 = 1, level 2
    // with 3 gives 3, and level 3 with 1 gives 4, so the ids run on without a gap while
    // internallevel stays within 1 to 3. The 64-bit operands keep the intermediate product from
    // overflowing.
    return static_cast<std::uint32_t>(std::int64_t{_record->internallevel()} +
                                      3 * std::int64_t{_record->level()} - 6);
}

std::array<std::uint32_t, 8> CharacterData::GetBlessSuits() const {
    const CharacterDataProto& r = *_record;
    return {r.blesssuit1(), r.blesssuit2(), r.blesssuit3(), r.blesssuit4(),
            r.blesssuit5(), r.blesssuit6(), r.blesssuit7(), r.blesssuit8()};
}

std::uint32_t CharacterData::GetSupporterSkillLevel(std::uint32_t id) const {
    const SupporterProto* s = GetSupporterById(id);
    return s != nullptr ? s->skilllevel() : 0;
}

std::int32_t CharacterData::GetSuperfluousSupporterCount(std::uint32_t id) const {
    const SuperfluousSupporterProto* s = GetSuperfluousSupporter(id);
    return s != nullptr ? s->count() : 0;
}

std::uint32_t CharacterData::GetTotalLogin() const {
    return _record->totallogin();
}
std::int32_t CharacterData::GetInviteCodeUseCount() const {
    return _record->invitecodeusecount();
}

// Asks whether at least one item of the BlessSuit type has a count above 0, stopping at the first
// one found. The slots returned by GetBlessSuits are not looked at.
bool CharacterData::HaveBlessSuit() const {
    const auto suits = CharacterDataTables::Current().GetItemIdsOfType(
        static_cast<std::uint32_t>(Config::ItemType::BlessSuit));
    return std::any_of(suits.begin(), suits.end(),
                       [this](std::uint32_t id) { return GetItemCount(id) > 0; });
}

// Goes in two steps from the supporter to the artifact id in the slot, and from that id to the
// artifact's own record. The four public getters below differ only in the slot they pass, which
// counts from 1 to 4.
std::shared_ptr<ISupporterArtifactData> CharacterData::WornSupporterArtifact(
    std::uint32_t supporterId, int slot) const {
    // The supporter must be found before its slots can be read, so one that is not held ends here
    // with null.
    const SupporterProto* s = GetSupporterById(supporterId);
    if (s == nullptr)
        return nullptr;
    const std::uint32_t worn =
        SupporterRecord::GetArtifactBySlot(*s, static_cast<std::uint32_t>(slot));
    return ViewOf<SupporterArtifactView>(Share(GetSupporterArtifact(worn)));
}

std::shared_ptr<ISupporterArtifactData> CharacterData::GetEquipedSupporterArtifact(
    std::uint32_t id) const {
    return WornSupporterArtifact(id, 1);
}
std::shared_ptr<ISupporterArtifactData> CharacterData::GetEquipedSupporterArtifact2(
    std::uint32_t id) const {
    return WornSupporterArtifact(id, 2);
}
std::shared_ptr<ISupporterArtifactData> CharacterData::GetEquipedSupporterArtifact3(
    std::uint32_t id) const {
    return WornSupporterArtifact(id, 3);
}
std::shared_ptr<ISupporterArtifactData> CharacterData::GetEquipedSupporterArtifact4(
    std::uint32_t id) const {
    return WornSupporterArtifact(id, 4);
}

std::int32_t CharacterData::GetBagExpansion() const {
    return _record->bagexpansion();
}

// As with GetBuildingLevelByID, a building that is not held answers 0 and cannot be told apart
// from one never expanded.
std::int32_t CharacterData::GetBuildingExpandTimes(std::uint32_t id) const {
    const BuildingProto* b = GetBuildingById(id);
    return b != nullptr ? b->expandtimes() : 0;
}

std::int32_t CharacterData::GetVitalityExpansion() const {
    return _record->vitalityexpansion();
}

std::shared_ptr<IGodWordData> CharacterData::GetEquipedGodWord(std::uint32_t supporterId) const {
    // A supporter that is not held looks up god word 0.
    const SupporterProto* s = GetSupporterById(supporterId);
    return ViewOf<GodWordView>(Share(GetGodWord(s != nullptr ? s->godwordid() : 0)));
}

std::array<std::uint32_t, 4> CharacterData::GetFashions() const {
    return {_record->fashion1(), _record->fashion2(), _record->fashion3(), _record->fashion4()};
}

std::array<std::uint32_t, 4> CharacterData::GetAssistSupporters() const {
    return {_record->assistsupporter0(), _record->assistsupporter1(), _record->assistsupporter2(),
            _record->assistsupporter3()};
}

// Keeps two cases apart: no value when the supporter is not held, and an empty list when it is
// held without passive skills. The ids are copied, so the result does not depend on the record
// afterwards.
std::optional<ICharacterData::Ids> CharacterData::GetSupporterPassive(std::uint32_t id) const {
    const SupporterProto* s = GetSupporterById(id);
    if (s == nullptr)
        return std::nullopt;
    return Ids(s->passiveskills().begin(), s->passiveskills().end());
}

std::shared_ptr<IArtifactData> CharacterData::GetArtifact(std::uint32_t id) const {
    return ViewOf<ArtifactView>(Share(GetArtifactById(id)));
}

// An item that is not held counts as 0, and both GetGemCountByLevel and HaveBlessSuit depend on
// this when they ask for ids the player may not own.
std::int64_t CharacterData::GetItemCount(std::uint32_t id) const {
    const ItemProto* item = GetItemById(id);
    return item != nullptr ? item->count() : 0;
}

std::uint32_t CharacterData::GetFloor() const {
    return _record->floor();
}

std::int32_t CharacterData::GetBestPvpRank() const {
    // A record without pvp info answers 0, so 0 is to be read as no rank and not as the best
    // possible one.
    return _record->has_pvpinfo() ? _record->pvpinfo().bestrank() : 0;
}

// Follows the order of the record's list, whereas GetSupportersLevel and GetSupportersRank follow
// the cache. Positions should not be matched between them; the supporter's id is the link.
std::vector<std::shared_ptr<ISupporterData>> CharacterData::GetSupporters() const {
    std::vector<std::shared_ptr<ISupporterData>> supporters;
    for (SupporterProto& s : *_record->mutable_supporters())
        supporters.push_back(ViewOf<SupporterView>(Share(&s)));
    return supporters;
}

}  // namespace Orvex::Data
