// The character record with its hand-written rules: a handle on one `CharacterDataProto` (the record
// is a generated final class, so its caches, finders, operations and view answers live here) that
// shares ownership of the record. The 26 look-up caches are built by InitCache (or each on its first
// use, InitCacheOnUse) and kept in step by the operations below; a change of the lists by anything
// else (a parse or merge into the record, a direct edit of a repeated field) leaves them stale until
// InitCache runs again. A cache is absent until built: the operations that need it then fail with
// std::logic_error, except AddItem and AddSkill, which start their own. Element pointers handed out
// stay valid while the element stays in its list. `const` guards the handle only: as with the
// record's own repeated fields, callers change elements in place. Main thread; no locks.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <google/protobuf/repeated_field.h>
#include <google/protobuf/repeated_ptr_field.h>
#include <tsl/ordered_map.h>

#include "data/core/CharacterDataCache.h"
#include "data/core/ICharacterData.h"

namespace Orvex::Data {

class ActivityShopEntryProto;
class ActivityShopProto;
class ArtifactBookProto;
class ArtifactBuildInfo;
class ArtifactProto;
class BlessChestProto;
class BuildingProto;
class CharacterDataProto;
class DbSimpleUserData;
class DrawCountProto;
class EquipProto;
class ExtraParamProto;
class FashionProto;
class GiftProto;
class GodWordProto;
class GuideProto;
class HeroTaskProto;
class ItemProto;
class LimitGiftProto;
class OnsaleGiftProto;
class PointTaskProto;
class RuneProto;
class SimpleUserData;
class SingleBossFightProto;
class SkillProto;
class SuperfluousSupporterProto;
class SupporterArtifactProto;
class SupporterProto;

// The caches in the order InitCache builds them: property, element type, indexed list (the record's
// accessor), key (the element's accessor), and what a key held twice in the list does while building
// (FirstWins: the later element is skipped; Strict: the dictionary's duplicate-key error).
#define ORVEX_CHARACTER_DATA_CACHES(X)                                                             \
    X(CachedItems, ItemProto, items, id, FirstWins)                                                \
    X(CachedSupporters, SupporterProto, supporters, id, FirstWins)                                 \
    X(CachedBuildings, BuildingProto, buildings, id, FirstWins)                                    \
    X(CachedSkills, SkillProto, skills, id, FirstWins)                                             \
    X(CachedArtifacts, ArtifactProto, artifacts, id, FirstWins)                                    \
    X(CachedRunes, RuneProto, runes, id, FirstWins)                                                \
    X(CachedEquips, EquipProto, equips, id, Strict)                                                \
    X(CachedGuides, GuideProto, guides, id, Strict)                                                \
    X(CachedGifts, GiftProto, gifts, id, Strict)                                                   \
    X(CachedTowerShopData, GiftProto, towershopdata, id, Strict)                                   \
    X(CachedGuildShopData, GiftProto, guildshopdata, id, Strict)                                   \
    X(CachedDuelShopData, GiftProto, duelshopdata, id, Strict)                                     \
    X(CachedFashions, FashionProto, fashions, id, Strict)                                          \
    X(CachedSupporterArtifacts, SupporterArtifactProto, supporterartifacts, id, Strict)            \
    X(CachedSuperfluousSupporters, SuperfluousSupporterProto, superfluoussupporters, id, Strict)   \
    X(CachedBlessChests, BlessChestProto, blesschests, id, Strict)                                 \
    X(CachedHeroTasks, HeroTaskProto, herotasks, id, Strict)                                       \
    X(CachedGodWords, GodWordProto, godwords, id, Strict)                                          \
    X(CachedPointTasks, PointTaskProto, pointtasks, id, Strict)                                    \
    X(CachedMarkedBuildInfos, ArtifactBuildInfo, markedbuildinfos, id, Strict)                     \
    X(CachedDrawCount, DrawCountProto, drawpooldata, poolid, Strict)                               \
    X(CachedLimitGifts, LimitGiftProto, limitgifts, key, Strict)                                   \
    X(CachedSupporterArtifactHandBooks, ArtifactBookProto, supporterartifacthandbook, eid, Strict) \
    X(CachedOnsaleGifts, OnsaleGiftProto, onsalegifts, key, Strict)                                \
    X(CachedActivityShops, ActivityShopProto, activityshops, key, Strict)                          \
    X(CachedExtraParams, ExtraParamProto, extraparams, key, Strict)

class CharacterData final : public ICharacterData {
public:
    template <class T>
    using Cache = std::shared_ptr<CharacterDataCache<T>>;
    using ItemCounts =
        tsl::ordered_map<std::uint32_t, std::int64_t>;  // item id to count, walked in order
    using SupporterExps =
        tsl::ordered_map<std::uint32_t, std::uint32_t>;  // supporter id to experience
    using UintList = google::protobuf::RepeatedField<std::uint32_t>;

    // A new record with its construction defaults (RecordDefaults).
    CharacterData();
    // Shares `record` (never null); for a record inside another message, pass an aliasing pointer.
    explicit CharacterData(std::shared_ptr<CharacterDataProto> record);

    CharacterDataProto& Record() const { return *_record; }
    const std::shared_ptr<CharacterDataProto>& SharedRecord() const { return _record; }

    // ---- Look-up caches: `CachedItems()` / `SetCachedItems(cache)` and so on; null until built ----
#define ORVEX_CACHE_PROPERTY(Name, Type, list, key, policy) \
    const Cache<Type>& Name() const {                       \
        if (!_##Name && _buildOnUse)                        \
            Build##Name();                                  \
        return _##Name;                                     \
    }                                                       \
    void Set##Name(Cache<Type> cache) {                     \
        _##Name = std::move(cache);                         \
    }
    ORVEX_CHARACTER_DATA_CACHES(ORVEX_CACHE_PROPERTY)
#undef ORVEX_CACHE_PROPERTY

    // Builds all 26 caches from the lists in table order, each installed before its list is walked. A
    // duplicate key in a strict list stops at that element: earlier caches stay built, the failing one
    // holds the elements before the duplicate, later ones keep what they held.
    void InitCache();
    // The same caches, each built as InitCache builds it when first asked for (its property, a
    // finder or an operation), for a caller that reads a few of the lists: a rule's check of a
    // stored record. A duplicate key in a strict list fails when that cache is first used.
    void InitCacheOnUse();

    // ---- Finders by key: the held element, null when the key is not held ----
    ItemProto* GetItemById(std::uint32_t id) const;
    SupporterProto* GetSupporterById(std::uint32_t id) const;
    BuildingProto* GetBuildingById(std::uint32_t id) const;
    SkillProto* GetSkillById(std::uint32_t id) const;
    RuneProto* GetRuneById(std::uint32_t id) const;
    ArtifactProto* GetArtifactById(std::uint32_t id) const;
    EquipProto* GetEquipById(std::uint32_t id) const;
    GuideProto* GetGuideById(std::uint32_t id) const;
    GiftProto* GetGiftById(std::uint32_t id) const;
    GiftProto* GetTowerShopItemById(std::uint32_t id) const;
    GiftProto* GetGuildShopItemById(std::uint32_t id) const;
    GiftProto* GetDuelShopItemById(std::uint32_t id) const;
    FashionProto* GetFashionById(std::uint32_t id) const;
    SupporterArtifactProto* GetSupporterArtifact(std::uint32_t id) const;
    SuperfluousSupporterProto* GetSuperfluousSupporter(std::uint32_t id) const;
    BlessChestProto* GetBlessChest(std::uint32_t id) const;
    HeroTaskProto* GetHeroTaskData(std::uint32_t id) const;
    PointTaskProto* GetPointTaskData(std::uint32_t id) const;
    GodWordProto* GetGodWord(std::uint32_t id) const;
    LimitGiftProto* GetLimitGiftData(std::uint32_t key) const;
    OnsaleGiftProto* GetOnsaleGift(std::uint32_t key) const;
    ActivityShopProto* GetActivityShop(std::uint32_t type) const;

    // Bought times of a shop's goods; 0 when not held.
    std::int32_t GetTowerItemBuyTimes(std::uint32_t id) const;
    std::int32_t GetGuildItemBuyTimes(std::uint32_t id) const;
    std::int32_t GetDuelItemBuyTimes(std::uint32_t id) const;

    // The held elements in the order of the ids, skipping ids not held and repeating repeated ids.
    std::vector<ItemProto*> GetItems(const Ids& ids) const;
    std::vector<EquipProto*> GetEquips(const Ids& ids) const;
    std::vector<SupporterProto*> GetSupporters(const Ids& ids) const;

    // ---- Get or create: the held element, else a new one appended to its list and cached ----
    ExtraParamProto* GetExtraParamProto(std::uint32_t key);
    DrawCountProto* GetOrAddDrawCountData(std::uint32_t poolId);
    OnsaleGiftProto* AddOnsaleGift(std::uint32_t key);
    LimitGiftProto* AddLimitGiftData(std::uint32_t key);  // a new one unlocks now (see AddRune)
    GiftProto* AddGift(std::uint32_t giftId);             // a new one starts at Turn 1
    GiftProto* AddTowerShopItem(std::uint32_t id);
    GiftProto* AddGuildShopItem(std::uint32_t id);
    GiftProto* AddDuelShopItem(std::uint32_t id);
    FashionProto* AddFashion(std::uint32_t fashionId);
    BuildingProto* AddBuilding(std::uint32_t buildingId);  // a new one at Level 1
    GuideProto* AddUnfinishedGuide(std::uint32_t guideId);
    // A new shop starts at its config row's first turn with that turn's goods, else at turn 1, empty.
    ActivityShopProto* GetActivityShopSafely(std::uint32_t type);
    SingleBossFightProto* GetOrAddSingleBoss(std::uint32_t activityId);  // searched in list order
    // The held element, else a count-0 element that the record does not keep.
    std::shared_ptr<SuperfluousSupporterProto> GetSuperfluousSupporterSafely(
        std::uint32_t id) const;

    // ---- Set or create ----
    GuideProto* FinishGuide(std::uint32_t guideId);
    HeroTaskProto* SetHeroTask(std::uint32_t id, std::uint32_t taskId, std::int32_t progress);
    PointTaskProto* SetPointTask(std::uint32_t id, std::int32_t progress);
    SuperfluousSupporterProto* AddSuperfluousSupporter(std::uint32_t id);  // one more copy
    GiftProto* AddTowerItemBuyTimes(std::uint32_t id);
    GiftProto* AddGuildItemBuyTimes(std::uint32_t id);
    GiftProto* AddDuelItemBuyTimes(std::uint32_t id);

    // ---- Adds of a given element: a copy goes into the list unless its key is held ----
    void AddEquip(const EquipProto& equip);
    void AddEquips(const google::protobuf::RepeatedPtrField<EquipProto>& equips);
    SupporterArtifactProto* AddSupporterArtifact(
        const SupporterArtifactProto& artifact);  // the held one afterwards
    BlessChestProto* AddBlessChest(
        const BlessChestProto* chest);  // null for null; the held one afterwards
    void AddBuildInfo(const ArtifactBuildInfo& info);
    // A held god word under id takes Eid and the six insert flags; else godWord is added under id.
    GodWordProto* AddGodWord(std::uint32_t id, const GodWordProto& godWord);

    // ---- Adds by id, from defaults; nothing when held ----
    void AddSupporter(std::uint32_t supporterId);  // from its supporter config row
    void AddSkill(std::uint32_t skillId);
    // Stamped with the server clock plus the character's test offset (DateHelper), as UTC.
    void AddRune(std::uint32_t runeId);
    void AddArtifact(std::uint32_t artifactId);

    // ---- Removers: out of the list and the cache; nothing when not held ----
    void RemoveItem(std::uint32_t itemId);
    void RemoveItems(const Ids& ids);
    void RemoveSkill(std::uint32_t skillId);
    void RemoveRune(std::uint32_t runeId);
    void RemoveArtifact(std::uint32_t artifactId);
    void RemoveBuildInfo(std::uint32_t id);
    void RemoveSuperfluousSupporter(std::uint32_t id);
    void RemoveBlessChest(std::uint32_t id);
    bool RemoveSupporterArtifact(std::uint32_t id);  // false when not held
    bool RemoveEquip(std::uint32_t equipId);         // false when not held or worn
    void ClearEquips();                              // the worn slots keep their ids

    // ---- Item counts (signed, no upper cap) ----
    // Never leaves a count below 0: a result below 0 is kept at 0 and logged.
    void AddItem(std::uint32_t itemId, std::int64_t count);
    void AddItems(const ItemCounts& counts);
    void UseItem(std::uint32_t itemId, std::int64_t count);  // removes the item below 1
    void UseItems(const ItemCounts& counts);
    void SetItem(std::uint32_t itemId, std::int64_t count);  // a negative count is ignored
    void SetItems(const ItemCounts& counts);

    // ---- Supporters ----
    void AddExpToSupporter(std::uint32_t supporterId,
                           std::uint32_t exp);  // up to the supporter's cap
    void AddExpToSupporters(const SupporterExps& exps);
    // The first id not held fails with "未找到ID为<id>的支援者"; the ids before it keep the new state.
    void SetSupportersState(const Ids& ids, bool inMission);
    void UseSuperfluousSupporter(std::uint32_t id,
                                 std::int32_t count);  // removes the entry below 1

    // ---- Other ----
    BuildingProto* AddLevelToBuilding(
        std::uint32_t buildingId);  // "没有ID为<id>的建筑" when not held
    void AddExp(double exp);        // and the rank it reaches
    std::int32_t GetUniqueLevel() const;
    bool GetChargeInfo(std::uint32_t chargeId) const;  // packages 1 to 7; true for any other id
    void SetChargeInfo(std::uint32_t chargeId, bool value);
    void SetGuildMissionSupporter(std::uint32_t id, std::int32_t index);  // index 0 to 2
    std::int32_t FindGuildMissionSupporterIndex(
        std::uint32_t id) const;  // highest slot first; -1 for none
    std::vector<std::int32_t> FindEmpty() const;
    std::int32_t GetCurrentMonsterFestivalDifficulty(std::uint32_t bossId) const;

    // ---- Activity shop goods: per shop, goods id to entry (a later entry with an id replaces an earlier) ----
    void InitActivityShopCache(ActivityShopProto& shop);
    // The held entry, else a new one with Times 0 and the shop's key and current turn.
    ActivityShopEntryProto* GetOrAddActivityShopEntry(ActivityShopProto& shop, std::uint32_t id);

    // ---- Snapshots ----
    // On a new record: the values of a minimal new character; answers ID.
    std::uint32_t CreateSimple();
    // Gem id to the number held in the bag and worn in the sockets, in first-insertion order.
    ItemCounts GetAllGems() const;
    static void AddToDic(ItemCounts& counts, std::uint32_t key, std::int64_t count);
    // The stored loadout with that id itself, else (id 0 or none) a new default loadout. Two stored
    // loadouts with that id are an error.
    std::shared_ptr<DbSimpleUserData> GetDbSimpleUserDataByCfgId(std::uint32_t id) const;
    DbSimpleUserData GetDefaultDbSimpleUserData() const;
    // Appends one slot's four artifact ids, config ids and levels from the supporter (0s when null).
    void SetSupportData(UintList* artifactIds, UintList* artifactEids, UintList* artifactLevels,
                        const SupporterProto* supporter) const;
    // A copy of the supporter with the loadout's artifacts and god word, dropping ids not held.
    std::unique_ptr<SupporterProto> MakeSupportProto(const SupporterProto* supporter,
                                                     const UintList& artifactIds,
                                                     std::uint32_t godWordId) const;
    // The loadout a player summary of that id carries: for an id other than 0 the gems of
    // GetDbSimpleUserDataByCfgId's loadout are matched to the gems owned, in place (a gem not owned
    // often enough leaves its socket 0, in the stored loadout too); a copy of it is returned.
    DbSimpleUserData GetSimpleUserDataLoadout(std::uint32_t battleConfigId) const;
    // The player summary of that loadout, everything but its combat power: the record's card, levels,
    // looks and worn equipment, and the loadout's supporters, skills and artifact with the pieces held.
    // For id 0 the supporters are the record's own (copied whole); for another id they are
    // MakeSupportProto copies. DbSimpleData is GetSimpleUserDataLoadout's copy.
    SimpleUserData MakeSimpleUserData(std::uint32_t battleConfigId) const;
    // All that MakeSimpleUserData reads of the record's internal promotion stage: a summary made
    // before a change of that stage alone, with the new stage set so, equals the one made after.
    static void SetSummaryStage(SimpleUserData& summary, std::int32_t internalLevel);
    // MakeSimpleUserData with CombatPoint from combat power over the summary's own character view.
    SimpleUserData GetSimpleUserDataByCfgId(std::uint32_t battleConfigId) const;

    // ---- ICharacterData ----
    std::uint32_t GetRank() const override;
    std::array<std::uint32_t, 2> GetLevel() const override;
    std::array<std::uint32_t, 8> GetAllEquipUpgradeLevels() const override;
    std::array<std::uint32_t, 8> GetAllEquipEvolveLevels() const override;
    std::int64_t GetGemCountByLevel(std::uint32_t level) const override;
    Ids GetArtifactLevels() const override;
    std::uint32_t GetBlessLevel() const override;
    std::int32_t GetSupporterCount() const override;
    Ids GetSupportersLevel() const override;
    Ids GetSupportersRank() const override;
    std::int32_t GetDungeonProgress() const override;
    Ids GetAllSkillsLevel() const override;
    std::int32_t GetPVPWin() const override;
    std::uint32_t GetBuildingLevelByID(std::uint32_t id) const override;
    Ids GetSkills() const override;
    std::vector<std::shared_ptr<ISkillData>> GetEquipSkills() const override;
    Ids GetRunes() const override;
    std::int32_t GetSupporterLevelById(std::uint32_t id) const override;
    std::int32_t GetSupporterRankById(std::uint32_t id) const override;
    std::int32_t GetSupporterIntimacyById(std::uint32_t id) const override;
    std::array<std::uint32_t, 8> GetEquips() const override;
    std::array<std::uint32_t, 24> GetEquipedGems() const override;
    std::shared_ptr<IArtifactData> GetCurrentArtifact() const override;
    std::vector<std::shared_ptr<IArtifactData>> GetArtifacts() const override;
    std::array<std::uint32_t, 3> GetSupportersInTeam() const override;
    std::int32_t GetCombatPoint() const override;
    std::int32_t GetEquipCountInBag() const override;
    std::optional<std::uint32_t> GetEquipLevelById(std::uint32_t id) const override;
    std::uint32_t GetEquipDropLevel(std::uint32_t id) const override;
    std::optional<std::uint32_t> GetEquipEID(std::uint32_t id) const override;
    std::uint32_t GetGuildLevel() const override;
    bool IsGuideFinished(std::uint32_t id) const override;
    std::int32_t GetMeltCount() const override;
    std::int32_t GetRaidCount() const override;
    std::int32_t GetBlackMarketBuyCount() const override;
    std::int32_t GetFastBattleCount() const override;
    std::int32_t GetMissionCount() const override;
    std::int32_t GetEncounterCount() const override;
    std::int32_t GetTrialProgress() const override;
    std::int32_t GetSeniorSupporterCount() const override;
    std::int32_t GetDuelWinCount() const override;
    std::int32_t GetTotalDuelWinCount() const override;
    Ids GetArtifactsWithExtraAttribute() const override;
    std::int32_t GetBossFightProgress(std::uint32_t stage) const override;
    std::uint32_t GetVipLevel() const override;
    bool HaveMonthCard() const override;   // false while the cut-off is unset
    bool HaveSeasonCard() const override;  // false while the cut-off is unset
    bool IsBranchFinished(std::uint32_t id) const override;
    std::int32_t GetGrowthTaskReward(std::uint32_t id) const override;
    std::uint32_t GetCurrentBlessID() const override;
    std::array<std::uint32_t, 8> GetBlessSuits() const override;
    std::uint32_t GetSupporterSkillLevel(std::uint32_t id) const override;
    std::int32_t GetSuperfluousSupporterCount(std::uint32_t id) const override;
    std::uint32_t GetTotalLogin() const override;
    std::int32_t GetInviteCodeUseCount() const override;
    bool HaveBlessSuit() const override;
    std::shared_ptr<ISupporterArtifactData> GetEquipedSupporterArtifact(
        std::uint32_t id) const override;
    std::shared_ptr<ISupporterArtifactData> GetEquipedSupporterArtifact2(
        std::uint32_t id) const override;
    std::shared_ptr<ISupporterArtifactData> GetEquipedSupporterArtifact3(
        std::uint32_t id) const override;
    std::shared_ptr<ISupporterArtifactData> GetEquipedSupporterArtifact4(
        std::uint32_t id) const override;
    std::int32_t GetBagExpansion() const override;
    std::int32_t GetBuildingExpandTimes(std::uint32_t id) const override;
    std::int32_t GetVitalityExpansion() const override;
    std::shared_ptr<IGodWordData> GetEquipedGodWord(std::uint32_t supporterId) const override;
    std::array<std::uint32_t, 4> GetFashions() const override;
    std::array<std::uint32_t, 4> GetAssistSupporters() const override;
    std::optional<Ids> GetSupporterPassive(std::uint32_t id) const override;
    std::shared_ptr<IArtifactData> GetArtifact(std::uint32_t id) const override;
    std::int64_t GetItemCount(std::uint32_t id) const override;
    std::uint32_t GetFloor() const override;
    std::int32_t GetBestPvpRank() const override;
    std::vector<std::shared_ptr<ISupporterData>> GetSupporters() const override;

private:
    // The element as a shared handle that keeps the record alive.
    template <class T>
    std::shared_ptr<T> Share(T* element) const {
        return element == nullptr ? nullptr : std::shared_ptr<T>(_record, element);
    }
    std::shared_ptr<ISupporterArtifactData> WornSupporterArtifact(std::uint32_t supporterId,
                                                                  int slot) const;
    template <class T>
    static CharacterDataCache<T>& Built(const Cache<T>& cache, const char* name) {
        if (!cache)
            NotBuilt(name);
        return *cache;
    }
    [[noreturn]] static void NotBuilt(const char* name);

#define ORVEX_CACHE_BUILD(Name, Type, list, key, policy) void Build##Name() const;
    ORVEX_CHARACTER_DATA_CACHES(ORVEX_CACHE_BUILD)
#undef ORVEX_CACHE_BUILD

    std::shared_ptr<CharacterDataProto> _record;
    // Built on first use (InitCacheOnUse), so mutable: a const finder may build its cache.
#define ORVEX_CACHE_MEMBER(Name, Type, list, key, policy) mutable Cache<Type> _##Name;
    ORVEX_CHARACTER_DATA_CACHES(ORVEX_CACHE_MEMBER)
#undef ORVEX_CACHE_MEMBER
    bool _buildOnUse = false;
    // Goods caches of the activity shops, by shop.
    mutable std::unordered_map<const ActivityShopProto*, CharacterDataCache<ActivityShopEntryProto>>
        _shopGoods;
};

}  // namespace Orvex::Data
