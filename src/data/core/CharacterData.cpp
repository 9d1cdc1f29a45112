// The character record's caches, finders and operations. The view answers and snapshots are in
// CharacterDataView.cpp and CharacterDataSnapshots.cpp.
#include "data/core/CharacterData.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "data/core/CharacterDataTables.h"
#include "data/core/DateHelper.h"
#include "data/core/MapEntries.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "framework/schema/RecordDefaults.h"

// The named cache of this record, or the not-built error.
#define ORVEX_CACHE(Name) Built(Name(), #Name)

namespace Orvex::Data {
namespace {

namespace pb = google::protobuf;

// Finds the element by address, not by value or key, so a second element with the same id stays in
// the list. Later elements move up and keep their order: removing 7 from 5, 7, 9 leaves 5, 9. Only
// the list's pointers shift, so cached pointers to the other elements stay valid.
template <class T>
void EraseElement(pb::RepeatedPtrField<T>* list, const T* element) {
    for (int i = 0; i < list->size(); ++i) {
        if (&list->Get(i) == element) {
            list->erase(list->begin() + i);
            return;
        }
    }
}

// The held element of key, else a new one set up by `init`, appended and cached.
template <class T, class Init>
T* GetOrAdd(CharacterDataCache<T>& cache, pb::RepeatedPtrField<T>* list, std::uint32_t key,
            Init&& init) {
    // A held element is answered untouched: init runs for new elements only, which is why repeated
    // adds do not reset counts, levels or stamps.
    if (T* held = cache.Find(key))
        return held;
    // The element is already in the list when init runs, so a caller whose table look-ups may fail
    // does them before calling, as AddSupporter does.
    T* added = list->Add();
    init(*added);
    cache.Add(key, added);
    return added;
}

// Answers false and changes nothing when the key is not cached. After a true answer, pointers
// handed out earlier for this element must not be used.
template <class T>
bool RemoveHeld(CharacterDataCache<T>& cache, pb::RepeatedPtrField<T>* list, std::uint32_t key) {
    T* held = cache.Find(key);
    if (held == nullptr)
        return false;
    // The cache entry goes first, so the cache at no time points at an element already erased from
    // the list.
    cache.Remove(key);
    EraseElement(list, held);
    return true;
}

// Adds a copy of element unless its key is held; answers the held element afterwards.
template <class T>
T* AddCopy(CharacterDataCache<T>& cache, pb::RepeatedPtrField<T>* list, std::uint32_t key,
           const T& element) {
    return GetOrAdd(cache, list, key, [&](T& added) { added = element; });
}

// The build macro pastes a cache's policy word onto Put, so a policy used in the cache list needs
// a function of that name here.
template <class T>
void PutFirstWins(CharacterDataCache<T>& cache, std::uint32_t key, T* element) {
    cache.TryAdd(key, element);
}
template <class T>
void PutStrict(CharacterDataCache<T>& cache, std::uint32_t key, T* element) {
    cache.Add(key, element);
}

// Every cached activity shop answers its goods by id: its goods cache comes first.
template <class T, class InitShop>
void PrepareForCache(T*, InitShop&&) {}
// Being more specialised, this overload is picked for activity shops; elements of other types take
// the empty template above.
template <class InitShop>
void PrepareForCache(ActivityShopProto* shop, InitShop&& initShop) {
    initShop(*shop);
}

// C#'s unchecked long arithmetic: wraps instead of overflowing.
std::int64_t WrappingAdd(std::int64_t a, std::int64_t b) {
    // Signed overflow is undefined in C++, so the sum is formed unsigned and cast back: the
    // largest int64 plus 1 becomes the smallest int64.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

// Stamps of records the character creates: the server clock (rules compare with it, not with the
// device clock) plus the character's test offset.
void StampNow(pb::Timestamp* stamp, std::uint32_t characterId) {
    const platform::DateTime now = platform::DateTime::SpecifyKind(
        Flint::ClientTime::Now() + DateHelper::GetTimeOffset(characterId),
        platform::DateTimeKind::Utc);
    std::int64_t seconds = 0;
    std::int32_t nanos = 0;
    now.ToTimestamp(seconds, nanos);
    // Both parts are written, so a stamp that already held a time is replaced whole.
    stamp->set_seconds(seconds);
    stamp->set_nanos(nanos);
}

}  // namespace

// Starts from a default record with no cache built yet. InitCache or InitCacheOnUse has to follow
// before the finders are used.
CharacterData::CharacterData()
    : _record(std::make_shared<CharacterDataProto>(RecordDefaults::New<CharacterDataProto>())) {}

// Shares the record with the caller instead of copying it. The caches hold pointers into its
// lists, so elements added or removed directly on the record after a build are not seen until the
// caches are built again.
CharacterData::CharacterData(std::shared_ptr<CharacterDataProto> record)
    : _record(std::move(record)) {
    // Tests the member, since the parameter has already been moved from.
    if (!_record)
        throw std::invalid_argument("CharacterData: record");
}

// The name is the cache's own identifier, turned to text by ORVEX_CACHE, as in "character record:
// CachedItems is not built; call InitCache first".
void CharacterData::NotBuilt(const char* name) {
    throw std::logic_error(std::string("character record: ") + name +
                           " is not built; call InitCache first");
}

// ---- Caches ----

void CharacterData::InitCache() {
    // Goods caches are keyed by shop address, so they are dropped before the rebuild; otherwise
    // entries for shops no longer in the record would linger. Building the shop cache fills them
    // again.
    _shopGoods.clear();
#define ORVEX_INIT_CACHE(Name, Type, list, key, policy) Build##Name();
    ORVEX_CHARACTER_DATA_CACHES(ORVEX_INIT_CACHE)
#undef ORVEX_INIT_CACHE
}

// Drops the caches instead of building them, which spares the walk over lists that are not asked
// for. InitCache does not clear the flag set here.
void CharacterData::InitCacheOnUse() {
    _shopGoods.clear();
#define ORVEX_DROP_CACHE(Name, Type, list, key, policy) _##Name.reset();
    ORVEX_CHARACTER_DATA_CACHES(ORVEX_DROP_CACHE)
#undef ORVEX_DROP_CACHE
    _buildOnUse = true;
}

// Installed before its list is walked: a strict duplicate leaves the elements before it indexed.
#define ORVEX_BUILD_CACHE(Name, Type, list, key, policy)                       \
    void CharacterData::Build##Name() const {                                  \
        CharacterDataProto& r = *_record;                                      \
        _##Name = std::make_shared<CharacterDataCache<Type>>();                \
        for (int i = 0; i < r.list##_size(); ++i) {                            \
            Type* element = r.mutable_##list(i);                               \
            PrepareForCache(element, [this](ActivityShopProto& shop) {         \
                const_cast<CharacterData*>(this)->InitActivityShopCache(shop); \
            });                                                                \
            Put##policy(*_##Name, element->key(), element);                    \
        }                                                                      \
    }
// Expands to one Build method for each row of the cache list. The methods are const because a
// const finder may be what triggers a build, hence the cast for the shop's goods. Each build makes
// a new cache object, so references to the earlier one must not be kept across it. The stored
// pointers survive later appends, since a RepeatedPtrField grows its pointer array without moving
// the elements.
ORVEX_CHARACTER_DATA_CACHES(ORVEX_BUILD_CACHE)
#undef ORVEX_BUILD_CACHE

// ---- Finders ----

ItemProto* CharacterData::GetItemById(std::uint32_t id) const {
    // The finders here share one contract: the answer points into the record itself, so writes
    // through it change the record; an unknown id gives null; a cache that is not built throws
    // through NotBuilt. The pointer is good until its element is removed.
    return ORVEX_CACHE(CachedItems).Find(id);
}
SupporterProto* CharacterData::GetSupporterById(std::uint32_t id) const {
    return ORVEX_CACHE(CachedSupporters).Find(id);
}
BuildingProto* CharacterData::GetBuildingById(std::uint32_t id) const {
    return ORVEX_CACHE(CachedBuildings).Find(id);
}
SkillProto* CharacterData::GetSkillById(std::uint32_t id) const {
    return ORVEX_CACHE(CachedSkills).Find(id);
}
RuneProto* CharacterData::GetRuneById(std::uint32_t id) const {
    return ORVEX_CACHE(CachedRunes).Find(id);
}
ArtifactProto* CharacterData::GetArtifactById(std::uint32_t id) const {
    return ORVEX_CACHE(CachedArtifacts).Find(id);
}
EquipProto* CharacterData::GetEquipById(std::uint32_t id) const {
    return ORVEX_CACHE(CachedEquips).Find(id);
}
GuideProto* CharacterData::GetGuideById(std::uint32_t id) const {
    return ORVEX_CACHE(CachedGuides).Find(id);
}
GiftProto* CharacterData::GetGiftById(std::uint32_t id) const {
    return ORVEX_CACHE(CachedGifts).Find(id);
}
// Gifts and the tower, guild and duel shop goods share GiftProto but live in four lists with a
// cache each, so one id may stand in all four with separate counts.
GiftProto* CharacterData::GetTowerShopItemById(std::uint32_t id) const {
    return ORVEX_CACHE(CachedTowerShopData).Find(id);
}
GiftProto* CharacterData::GetGuildShopItemById(std::uint32_t id) const {
    return ORVEX_CACHE(CachedGuildShopData).Find(id);
}
GiftProto* CharacterData::GetDuelShopItemById(std::uint32_t id) const {
    return ORVEX_CACHE(CachedDuelShopData).Find(id);
}
FashionProto* CharacterData::GetFashionById(std::uint32_t id) const {
    return ORVEX_CACHE(CachedFashions).Find(id);
}
SupporterArtifactProto* CharacterData::GetSupporterArtifact(std::uint32_t id) const {
    return ORVEX_CACHE(CachedSupporterArtifacts).Find(id);
}
SuperfluousSupporterProto* CharacterData::GetSuperfluousSupporter(std::uint32_t id) const {
    return ORVEX_CACHE(CachedSuperfluousSupporters).Find(id);
}
BlessChestProto* CharacterData::GetBlessChest(std::uint32_t id) const {
    return ORVEX_CACHE(CachedBlessChests).Find(id);
}
HeroTaskProto* CharacterData::GetHeroTaskData(std::uint32_t id) const {
    return ORVEX_CACHE(CachedHeroTasks).Find(id);
}
PointTaskProto* CharacterData::GetPointTaskData(std::uint32_t id) const {
    return ORVEX_CACHE(CachedPointTasks).Find(id);
}
GodWordProto* CharacterData::GetGodWord(std::uint32_t id) const {
    return ORVEX_CACHE(CachedGodWords).Find(id);
}
LimitGiftProto* CharacterData::GetLimitGiftData(std::uint32_t key) const {
    return ORVEX_CACHE(CachedLimitGifts).Find(key);
}
OnsaleGiftProto* CharacterData::GetOnsaleGift(std::uint32_t key) const {
    return ORVEX_CACHE(CachedOnsaleGifts).Find(key);
}
// The type is the shop's key field, as GetActivityShopSafely sets it.
ActivityShopProto* CharacterData::GetActivityShop(std::uint32_t type) const {
    return ORVEX_CACHE(CachedActivityShops).Find(type);
}

// Goods not yet bought answer 0 and get no entry, so asking does not grow the record;
// AddTowerItemBuyTimes is what creates one.
std::int32_t CharacterData::GetTowerItemBuyTimes(std::uint32_t id) const {
    const GiftProto* goods = GetTowerShopItemById(id);
    return goods != nullptr ? goods->boughttime() : 0;
}
std::int32_t CharacterData::GetGuildItemBuyTimes(std::uint32_t id) const {
    const GiftProto* goods = GetGuildShopItemById(id);
    return goods != nullptr ? goods->boughttime() : 0;
}
std::int32_t CharacterData::GetDuelItemBuyTimes(std::uint32_t id) const {
    const GiftProto* goods = GetDuelShopItemById(id);
    return goods != nullptr ? goods->boughttime() : 0;
}

// Follows the order of ids, skips those not held and repeats an id given twice. With 8 missing,
// the ids 3, 8, 3 give two pointers to the same item, so positions in the result need not match
// positions in ids.
std::vector<ItemProto*> CharacterData::GetItems(const Ids& ids) const {
    std::vector<ItemProto*> result;
    for (std::uint32_t id : ids) {
        if (ItemProto* item = GetItemById(id))
            result.push_back(item);
    }
    return result;
}

// Same rules as GetItems for order, missing ids and repeats.
std::vector<EquipProto*> CharacterData::GetEquips(const Ids& ids) const {
    std::vector<EquipProto*> result;
    for (std::uint32_t id : ids) {
        if (EquipProto* equip = GetEquipById(id))
            result.push_back(equip);
    }
    return result;
}

// Missing supporters are skipped silently here, while SetSupportersState throws for them.
std::vector<SupporterProto*> CharacterData::GetSupporters(const Ids& ids) const {
    std::vector<SupporterProto*> result;
    for (std::uint32_t id : ids) {
        if (SupporterProto* supporter = GetSupporterById(id))
            result.push_back(supporter);
    }
    return result;
}

// ---- Get or create ----

ExtraParamProto* CharacterData::GetExtraParamProto(std::uint32_t key) {
    // Despite its name this writes: an unknown key gets an element with only the key set, which is
    // why the method is not const.
    return GetOrAdd(ORVEX_CACHE(CachedExtraParams), _record->mutable_extraparams(), key,
                    [&](ExtraParamProto& e) { e.set_key(key); });
}

DrawCountProto* CharacterData::GetOrAddDrawCountData(std::uint32_t poolId) {
    // A pool seen for the first time gets an entry holding its id only; later calls answer that
    // same entry with whatever count it has gathered.
    return GetOrAdd(ORVEX_CACHE(CachedDrawCount), _record->mutable_drawpooldata(), poolId,
                    [&](DrawCountProto& e) { e.set_poolid(poolId); });
}

// Adding a key that is already held answers the existing gift with its state intact.
OnsaleGiftProto* CharacterData::AddOnsaleGift(std::uint32_t key) {
    return GetOrAdd(ORVEX_CACHE(CachedOnsaleGifts), _record->mutable_onsalegifts(), key,
                    [&](OnsaleGiftProto& e) { e.set_key(key); });
}

LimitGiftProto* CharacterData::AddLimitGiftData(std::uint32_t key) {
    return GetOrAdd(ORVEX_CACHE(CachedLimitGifts), _record->mutable_limitgifts(), key,
                    [&](LimitGiftProto& e) {
                        e.set_key(key);
                        // Stamped only when the gift is created, so calling again for a held key
                        // keeps the first unlock time and the bought flag.
                        StampNow(e.mutable_unlocktime(), _record->id());
                        e.set_isbought(false);
                    });
}

// A new gift starts unbought on turn 1. A held one keeps its count and turn, so this method cannot
// be used to reset a gift.
GiftProto* CharacterData::AddGift(std::uint32_t giftId) {
    return GetOrAdd(ORVEX_CACHE(CachedGifts), _record->mutable_gifts(), giftId, [&](GiftProto& e) {
        e.set_id(giftId);
        e.set_boughttime(0);
        e.set_turn(1);
    });
}

// Sets the id alone and leaves the bought count at the field's default; counting a purchase is the
// job of AddTowerItemBuyTimes, which calls this first.
GiftProto* CharacterData::AddTowerShopItem(std::uint32_t id) {
    return GetOrAdd(ORVEX_CACHE(CachedTowerShopData), _record->mutable_towershopdata(), id,
                    [&](GiftProto& e) { e.set_id(id); });
}
GiftProto* CharacterData::AddGuildShopItem(std::uint32_t id) {
    return GetOrAdd(ORVEX_CACHE(CachedGuildShopData), _record->mutable_guildshopdata(), id,
                    [&](GiftProto& e) { e.set_id(id); });
}
GiftProto* CharacterData::AddDuelShopItem(std::uint32_t id) {
    return GetOrAdd(ORVEX_CACHE(CachedDuelShopData), _record->mutable_duelshopdata(), id,
                    [&](GiftProto& e) { e.set_id(id); });
}

FashionProto* CharacterData::AddFashion(std::uint32_t fashionId) {
    return GetOrAdd(ORVEX_CACHE(CachedFashions), _record->mutable_fashions(), fashionId,
                    [&](FashionProto& e) { e.set_id(fashionId); });
}

// New buildings start at level 1, while a held building keeps its level; AddLevelToBuilding does
// the raising.
BuildingProto* CharacterData::AddBuilding(std::uint32_t buildingId) {
    return GetOrAdd(ORVEX_CACHE(CachedBuildings), _record->mutable_buildings(), buildingId,
                    [&](BuildingProto& e) {
                        e.set_id(buildingId);
                        e.set_level(1);
                    });
}

// State 0 is given to a new guide only. A guide already set to 1 by FinishGuide stays at 1.
GuideProto* CharacterData::AddUnfinishedGuide(std::uint32_t guideId) {
    return GetOrAdd(ORVEX_CACHE(CachedGuides), _record->mutable_guides(), guideId,
                    [&](GuideProto& e) {
                        e.set_id(guideId);
                        e.set_state(0);
                    });
}

// Answers the held shop or creates it with the goods of its first turn. If the tables have no
// first turn for the type, the new shop stays on turn 1 with no goods.
ActivityShopProto* CharacterData::GetActivityShopSafely(std::uint32_t type) {
    auto& shops = ORVEX_CACHE(CachedActivityShops);
    if (ActivityShopProto* held = shops.Find(type))
        return held;
    // The row is read before the shop is added, so a failing look-up leaves the record as it was.
    const std::optional<CharacterDataTables::ShopTurn> first =
        CharacterDataTables::Current().GetActivityShopFirstTurn(type);
    ActivityShopProto* shop = _record->add_activityshops();
    shop->set_key(type);
    shop->set_currentturn(1);
    // The goods cache is set up before the shop is published in the shop cache, keeping the rule
    // that a cached shop has its goods indexed.
    InitActivityShopCache(*shop);
    shops.Add(type, shop);
    if (first) {
        // The turn is set before the goods because GetOrAddActivityShopEntry copies it into each
        // entry. A first turn of 3 with goods 11 and 12 yields two entries marked turn 3; in the
        // other order they would carry turn 1.
        shop->set_currentturn(first->Turn);
        for (std::uint32_t goods : first->Goods)
            GetOrAddActivityShopEntry(*shop, goods);
    }
    return shop;
}

// Boss fights have no cache, so this scans the list and works even before InitCache.
SingleBossFightProto* CharacterData::GetOrAddSingleBoss(std::uint32_t activityId) {
    for (SingleBossFightProto& boss : *_record->mutable_singlebosses()) {
        if (boss.activityid() == activityId)
            return &boss;
    }
    SingleBossFightProto* boss = _record->add_singlebosses();
    boss->set_activityid(activityId);
    // The starting value applies to a new boss only; a held one keeps the hit points left to it.
    boss->set_bosshp(100.0f);
    return boss;
}

std::shared_ptr<SuperfluousSupporterProto> CharacterData::GetSuperfluousSupporterSafely(
    std::uint32_t id) const {
    // A held element is shared from the record.
    if (SuperfluousSupporterProto* held = GetSuperfluousSupporter(id))
        return Share(held);
    // The stand-alone element with count 0 is not added to the record, so changes made to it are
    // not saved there. This lets a const caller read a count without a null test; to store one,
    // use AddSuperfluousSupporter.
    auto fresh = std::make_shared<SuperfluousSupporterProto>();
    fresh->set_id(id);
    fresh->set_count(0);
    return fresh;
}

// ---- Set or create ----

GuideProto* CharacterData::FinishGuide(std::uint32_t guideId) {
    GuideProto* guide = GetOrAdd(ORVEX_CACHE(CachedGuides), _record->mutable_guides(), guideId,
                                 [&](GuideProto& e) { e.set_id(guideId); });
    // Set outside the init function so that it reaches both cases: a guide at state 0 moves to 1,
    // and a guide not seen before is created already at 1.
    guide->set_state(1);
    return guide;
}

// There is one element per id, and taskId is just a value in it. Setting task 20 on an id that
// held task 10 replaces the task and its progress instead of adding a second element.
HeroTaskProto* CharacterData::SetHeroTask(std::uint32_t id, std::uint32_t taskId,
                                          std::int32_t progress) {
    HeroTaskProto* task = GetOrAdd(ORVEX_CACHE(CachedHeroTasks), _record->mutable_herotasks(), id,
                                   [&](HeroTaskProto& e) { e.set_id(id); });
    task->set_taskid(taskId);
    task->set_progress(progress);
    return task;
}

// The progress is stored as given, not added to the old one.
PointTaskProto* CharacterData::SetPointTask(std::uint32_t id, std::int32_t progress) {
    PointTaskProto* task = GetOrAdd(ORVEX_CACHE(CachedPointTasks), _record->mutable_pointtasks(),
                                    id, [&](PointTaskProto& e) { e.set_id(id); });
    task->set_progress(progress);
    return task;
}

// Keeps one element per id and counts the copies in it: three calls for a new id leave a single
// element with count 3.
SuperfluousSupporterProto* CharacterData::AddSuperfluousSupporter(std::uint32_t id) {
    auto& cache = ORVEX_CACHE(CachedSuperfluousSupporters);
    if (SuperfluousSupporterProto* held = cache.Find(id)) {
        held->set_count(held->count() + 1);
        return held;
    }
    return GetOrAdd(cache, _record->mutable_superfluoussupporters(), id,
                    [&](SuperfluousSupporterProto& e) {
                        e.set_id(id);
                        e.set_count(1);
                    });
}

// Creates the goods entry on the first purchase, then raises its count by one. No purchase limit
// is checked here, so a caller with a limit compares GetTowerItemBuyTimes first.
GiftProto* CharacterData::AddTowerItemBuyTimes(std::uint32_t id) {
    GiftProto* goods = AddTowerShopItem(id);
    goods->set_boughttime(goods->boughttime() + 1);
    return goods;
}
// Works like the tower version, on the guild shop's own list.
GiftProto* CharacterData::AddGuildItemBuyTimes(std::uint32_t id) {
    GiftProto* goods = AddGuildShopItem(id);
    goods->set_boughttime(goods->boughttime() + 1);
    return goods;
}
GiftProto* CharacterData::AddDuelItemBuyTimes(std::uint32_t id) {
    GiftProto* goods = AddDuelShopItem(id);
    goods->set_boughttime(goods->boughttime() + 1);
    return goods;
}

// ---- Adds of a given element ----

void CharacterData::AddEquip(const EquipProto& equip) {
    // An equip whose id is held is left as it is: the values of the argument are not merged into
    // it. To change a held equip, write through GetEquipById.
    AddCopy(ORVEX_CACHE(CachedEquips), _record->mutable_equips(), equip.id(), equip);
}

// When the batch holds the same id twice, the first one is kept.
void CharacterData::AddEquips(const google::protobuf::RepeatedPtrField<EquipProto>& equips) {
    for (const EquipProto& equip : equips)
        AddEquip(equip);
}

// Answers the record's own element, not the argument. Later changes to the argument do not reach
// the record.
SupporterArtifactProto* CharacterData::AddSupporterArtifact(
    const SupporterArtifactProto& artifact) {
    return AddCopy(ORVEX_CACHE(CachedSupporterArtifacts), _record->mutable_supporterartifacts(),
                   artifact.id(), artifact);
}

// A null chest is accepted and answered with null, leaving the record alone.
BlessChestProto* CharacterData::AddBlessChest(const BlessChestProto* chest) {
    if (chest == nullptr)
        return nullptr;
    return AddCopy(ORVEX_CACHE(CachedBlessChests), _record->mutable_blesschests(), chest->id(),
                   *chest);
}

// Since a held id is not overwritten, replacing a marked build means calling RemoveBuildInfo
// first.
void CharacterData::AddBuildInfo(const ArtifactBuildInfo& info) {
    AddCopy(ORVEX_CACHE(CachedMarkedBuildInfos), _record->mutable_markedbuildinfos(), info.id(),
            info);
}

// Unlike the other adds of a given element, this one updates a held god word in place, so pointers
// to it stay valid.
GodWordProto* CharacterData::AddGodWord(std::uint32_t id, const GodWordProto& godWord) {
    auto& cache = ORVEX_CACHE(CachedGodWords);
    if (GodWordProto* held = cache.Find(id)) {
        // The fields are copied one by one and the held id is left alone. A field added to
        // GodWordProto has to be added here as well, or held god words would miss it while new
        // copies carry it.
        held->set_eid(godWord.eid());
        held->set_inserted1(godWord.inserted1());
        held->set_inserted2(godWord.inserted2());
        held->set_inserted3(godWord.inserted3());
        held->set_inserted4(godWord.inserted4());
        held->set_inserted5(godWord.inserted5());
        held->set_inserted6(godWord.inserted6());
        return held;
    }
    // Cached under the id asked for, whatever the god word's own Id says.
    return AddCopy(cache, _record->mutable_godwords(), id, godWord);
}

// ---- Adds by id ----

void CharacterData::AddSupporter(std::uint32_t supporterId) {
    // A supporter already held ends the call before any table is read, so a repeated add neither
    // resets progress nor fails on a missing row.
    auto& cache = ORVEX_CACHE(CachedSupporters);
    if (cache.Contains(supporterId))
        return;
    // Every table answer first: a failing look-up leaves the record unchanged.
    const CharacterDataTables& tables = CharacterDataTables::Current();
    const std::uint32_t quality = tables.SupporterQuality(supporterId);
    // The starting experience is what the supporter's quality needs for its starting rank, so
    // experience and rank agree from the first moment.
    const std::uint32_t exp =
        tables.GetNeededExpByRank(quality, tables.SupporterStartRank(supporterId));
    const std::uint32_t level = tables.SupporterStartLv(supporterId);
    const std::uint32_t talent = tables.SupporterTalentSkill(supporterId);
    GetOrAdd(cache, _record->mutable_supporters(), supporterId, [&](SupporterProto& s) {
        s.set_id(supporterId);
        s.set_exp(exp);
        s.set_inmission(false);
        s.set_intimacy(0);
        s.set_level(level);
        s.set_supporterartifact(0);
        s.set_skilllevel(1);
        // Talent 0 means the supporter has none; adding it would leave a passive skill with id 0
        // in the list.
        if (talent != 0)
            s.add_passiveskills(talent);
    });
}

void CharacterData::AddSkill(std::uint32_t skillId) {
    // Without a cache (none built, nor built on use) starts its own, which indexes only what is
    // added from here on.
    if (!CachedSkills())
        _CachedSkills = std::make_shared<CharacterDataCache<SkillProto>>();
    // Uses the member directly, as the lines above make sure it is set. A held skill keeps its
    // level and rune.
    GetOrAdd(*_CachedSkills, _record->mutable_skills(), skillId, [&](SkillProto& s) {
        s.set_id(skillId);
        s.set_level(1);
        s.set_rune(0);
    });
}

// The start time is stamped on the first add only, so adding a held rune again does not restart it
// or clear its done flag.
void CharacterData::AddRune(std::uint32_t runeId) {
    GetOrAdd(ORVEX_CACHE(CachedRunes), _record->mutable_runes(), runeId, [&](RuneProto& r) {
        r.set_id(runeId);
        StampNow(r.mutable_starttime(), _record->id());
        r.set_isdone(false);
    });
}

void CharacterData::AddArtifact(std::uint32_t artifactId) {
    GetOrAdd(ORVEX_CACHE(CachedArtifacts), _record->mutable_artifacts(), artifactId,
             [&](ArtifactProto& a) {
                 a.set_id(artifactId);
                 a.set_level(1);
             });
}

// ---- Removers ----

void CharacterData::RemoveItem(std::uint32_t itemId) {
    // The answer of RemoveHeld is dropped: removing an item that is not held does nothing. The
    // other removers without a result behave the same way.
    RemoveHeld(ORVEX_CACHE(CachedItems), _record->mutable_items(), itemId);
}
void CharacterData::RemoveItems(const Ids& ids) {
    // An id listed twice is removed at its first turn and passed over at the second.
    for (std::uint32_t id : ids)
        RemoveItem(id);
}
void CharacterData::RemoveSkill(std::uint32_t skillId) {
    RemoveHeld(ORVEX_CACHE(CachedSkills), _record->mutable_skills(), skillId);
}
void CharacterData::RemoveRune(std::uint32_t runeId) {
    RemoveHeld(ORVEX_CACHE(CachedRunes), _record->mutable_runes(), runeId);
}
void CharacterData::RemoveArtifact(std::uint32_t artifactId) {
    RemoveHeld(ORVEX_CACHE(CachedArtifacts), _record->mutable_artifacts(), artifactId);
}
void CharacterData::RemoveBuildInfo(std::uint32_t id) {
    RemoveHeld(ORVEX_CACHE(CachedMarkedBuildInfos), _record->mutable_markedbuildinfos(), id);
}
void CharacterData::RemoveSuperfluousSupporter(std::uint32_t id) {
    RemoveHeld(ORVEX_CACHE(CachedSuperfluousSupporters), _record->mutable_superfluoussupporters(),
               id);
}
void CharacterData::RemoveBlessChest(std::uint32_t id) {
    RemoveHeld(ORVEX_CACHE(CachedBlessChests), _record->mutable_blesschests(), id);
}
// True means an artifact was really removed, and false that none with this id was held.
bool CharacterData::RemoveSupporterArtifact(std::uint32_t id) {
    return RemoveHeld(ORVEX_CACHE(CachedSupporterArtifacts), _record->mutable_supporterartifacts(),
                      id);
}

// False covers two cases, an equip not held and one still worn; in both the record is unchanged. A
// caller that must tell them apart asks GetEquipById.
bool CharacterData::RemoveEquip(std::uint32_t equipId) {
    auto& cache = ORVEX_CACHE(CachedEquips);
    if (!cache.Contains(equipId))
        return false;
    // The overload without arguments gives the ids of worn equips, unlike the one above that takes
    // ids and answers elements.
    const auto worn = GetEquips();
    if (std::find(worn.begin(), worn.end(), equipId) != worn.end())
        return false;
    return RemoveHeld(cache, _record->mutable_equips(), equipId);
}

// Empties the whole list without the worn test that RemoveEquip makes.
void CharacterData::ClearEquips() {
    // Fetched before the list is cleared: a cache that is not built throws here, while the list is
    // still complete.
    auto& cache = ORVEX_CACHE(CachedEquips);
    _record->clear_equips();
    // Must go with the clearing of the list. Protobuf keeps cleared elements for reuse, so a
    // pointer left in the cache could later show a different equip.
    cache.Clear();
}

// ---- Item counts ----

void CharacterData::AddItem(std::uint32_t itemId, std::int64_t count) {
    // Without a cache (none built, nor built on use) starts its own, which indexes only what is
    // added from here on.
    if (!CachedItems())
        _CachedItems = std::make_shared<CharacterDataCache<ItemProto>>();
    ItemProto* held = _CachedItems->Find(itemId);
    // A negative count lowers the total, below zero too (the entry stays); callers check stock first.
    const std::int64_t result = held != nullptr ? WrappingAdd(held->count(), count) : count;
    // A new item takes count as it stands, so even a count of 0 leaves an entry behind.
    if (held == nullptr) {
        held = _record->add_items();
        held->set_id(itemId);
        _CachedItems->Add(itemId, held);
    }
    // Entries are not removed here: 5 held and -8 added leaves an entry of -3. Only UseItem drops
    // entries that fall below 1.
    held->set_count(result);
}

void CharacterData::AddItems(const ItemCounts& counts) {
    for (const auto& [id, count] : counts)
        AddItem(id, count);
}

// Lowers the count and removes the item once nothing is left: from 5, using 3 leaves 2, and using
// 5 removes the entry. Using 8 also removes it, since stock is not checked and the shortfall is
// not reported. An item not held is ignored.
void CharacterData::UseItem(std::uint32_t itemId, std::int64_t count) {
    ItemProto* held = GetItemById(itemId);
    if (held == nullptr)
        return;
    held->set_count(WrappingAdd(held->count(), -count));
    // After RemoveItem the held pointer is dead, so this has to stay the last step.
    if (held->count() < 1)
        RemoveItem(itemId);
}

void CharacterData::UseItems(const ItemCounts& counts) {
    for (const auto& [id, count] : counts)
        UseItem(id, count);
}

// Stores an absolute count. A negative count is ignored, and 0 is kept as an entry with count 0,
// where UseItem would have removed it.
void CharacterData::SetItem(std::uint32_t itemId, std::int64_t count) {
    if (count < 0)
        return;
    ItemProto* item = GetOrAdd(ORVEX_CACHE(CachedItems), _record->mutable_items(), itemId,
                               [&](ItemProto& e) { e.set_id(itemId); });
    item->set_count(count);
}

void CharacterData::SetItems(const ItemCounts& counts) {
    for (const auto& [id, count] : counts)
        SetItem(id, count);
}

// ---- Supporters ----

void CharacterData::AddExpToSupporter(std::uint32_t supporterId, std::uint32_t exp) {
    // An unknown supporter is skipped before the tables are read.
    SupporterProto* supporter = GetSupporterById(supporterId);
    if (supporter == nullptr)
        return;
    const CharacterDataTables& tables = CharacterDataTables::Current();
    // The cap depends on quality and current level, and the look-up also receives this record, so
    // it has to be asked anew for each call.
    const std::uint32_t cap = tables.GetMaxExp(tables.SupporterQuality(supporterId),
                                               supporter->level(), supporterId, *this);
    // Summed in 64 bits so that large values meet the cap instead of wrapping: 4294967290 plus 10
    // is 4294967300 here, but would be 4 in 32 bits.
    const std::uint64_t sum = std::uint64_t{supporter->exp()} + exp;
    // The cast loses nothing, as the smaller value is at most the 32-bit cap. Experience already
    // above the cap is lowered to it: 500 held with a cap of 400 becomes 400.
    supporter->set_exp(static_cast<std::uint32_t>(std::min<std::uint64_t>(cap, sum)));
}

void CharacterData::AddExpToSupporters(const SupporterExps& exps) {
    for (const auto& [id, exp] : exps)
        AddExpToSupporter(id, exp);
}

void CharacterData::SetSupportersState(const Ids& ids, bool inMission) {
    for (std::uint32_t id : ids) {
        SupporterProto* supporter = GetSupporterById(id);
        // Ids are handled in order, so those before a missing one have already taken the new state
        // when the error is thrown.
        if (supporter == nullptr)
            throw std::runtime_error("未找到ID为" + std::to_string(id) + "的支援者");
        supporter->set_inmission(inMission);
    }
}

void CharacterData::UseSuperfluousSupporter(std::uint32_t id, std::int32_t count) {
    SuperfluousSupporterProto* held = GetSuperfluousSupporter(id);
    if (held == nullptr)
        return;
    // Subtracts unsigned, so an extreme count wraps instead of overflowing a signed value.
    held->set_count(static_cast<std::int32_t>(static_cast<std::uint32_t>(held->count()) -
                                              static_cast<std::uint32_t>(count)));
    // A count below 1 removes the element: using 3 of 3 leaves no entry, and
    // GetSuperfluousSupporter then answers null.
    if (held->count() < 1)
        RemoveSuperfluousSupporter(id);
}

// ---- Other ----

BuildingProto* CharacterData::AddLevelToBuilding(std::uint32_t buildingId) {
    BuildingProto* building = GetBuildingById(buildingId);
    // Raising a building that does not exist is an error, not a way to create it; AddBuilding
    // comes first. No maximum level is checked here.
    if (building == nullptr)
        throw std::runtime_error("没有ID为" + std::to_string(buildingId) + "的建筑");
    building->set_level(building->level() + 1);
    return building;
}

void CharacterData::AddExp(double exp) {
    const double total = _record->exp() + exp;
    // The rank is looked up before either field is written, so a failing look-up leaves experience
    // and rank as they were. The record's level chooses the table row and is not changed; only
    // currentlevel follows the new total.
    const std::uint32_t rank =
        CharacterDataTables::Current().GetHeroRankByTotalExp(_record->level(), total);
    _record->set_exp(total);
    _record->set_currentlevel(rank);
}

// Adds the current rank to the full ranks of the levels already passed, starting from level 2. At
// level 4 with rank 7, and maximum ranks of 10 and 20 for levels 2 and 3, the answer is 37. Up to
// level 2 the loop does not run and the answer is the current rank alone.
std::int32_t CharacterData::GetUniqueLevel() const {
    const CharacterDataTables& tables = CharacterDataTables::Current();
    std::uint32_t sum = _record->currentlevel();
    for (std::uint32_t level = 2; level < _record->level(); ++level)
        sum += tables.GetHeroMaxRank(level);
    return static_cast<std::int32_t>(sum);
}

// Each package has its own flag field, so a new package needs a case both here and in
// SetChargeInfo.
bool CharacterData::GetChargeInfo(std::uint32_t chargeId) const {
    const CharacterDataProto& r = *_record;
    switch (chargeId) {
        case 1:
            return r.isdiamond1charged();
        case 2:
            return r.isdiamond2charged();
        case 3:
            return r.isdiamond3charged();
        case 4:
            return r.isdiamond4charged();
        case 5:
            return r.isdiamond5charged();
        case 6:
            return r.isdiamond6charged();
        case 7:
            return r.isdiamond7charged();
        default:
            return true;  // no such package: counts as bought, so nothing offers it
    }
}

// An unknown id is ignored, and GetChargeInfo goes on answering true for it.
void CharacterData::SetChargeInfo(std::uint32_t chargeId, bool value) {
    CharacterDataProto& r = *_record;
    switch (chargeId) {
        case 1:
            r.set_isdiamond1charged(value);
            break;
        case 2:
            r.set_isdiamond2charged(value);
            break;
        case 3:
            r.set_isdiamond3charged(value);
            break;
        case 4:
            r.set_isdiamond4charged(value);
            break;
        case 5:
            r.set_isdiamond5charged(value);
            break;
        case 6:
            r.set_isdiamond6charged(value);
            break;
        case 7:
            r.set_isdiamond7charged(value);
            break;
        default:
            break;
    }
}

// The index counts from 0 while the fields count from 1, so index 2 writes the third field. Other
// indexes are ignored. An id of 0 empties the slot, as FindEmpty reads it.
void CharacterData::SetGuildMissionSupporter(std::uint32_t id, std::int32_t index) {
    switch (index) {
        case 0:
            _record->set_guildmissionsupporter1(id);
            break;
        case 1:
            _record->set_guildmissionsupporter2(id);
            break;
        case 2:
            _record->set_guildmissionsupporter3(id);
            break;
        default:
            break;
    }
}

// Searches from the last slot back, so an id standing in slots 0 and 2 answers 2. Asking for id 0
// finds the last empty slot, and -1 means no slot holds the id.
std::int32_t CharacterData::FindGuildMissionSupporterIndex(std::uint32_t id) const {
    if (_record->guildmissionsupporter3() == id)
        return 2;
    if (_record->guildmissionsupporter2() == id)
        return 1;
    if (_record->guildmissionsupporter1() == id)
        return 0;
    return -1;
}

std::vector<std::int32_t> CharacterData::FindEmpty() const {
    std::vector<std::int32_t> empty;
    // Listed in slot order, so the array position is the index SetGuildMissionSupporter expects.
    // The slots 12, 0, 0 give the answer 1, 2.
    const std::uint32_t slots[] = {_record->guildmissionsupporter1(),
                                   _record->guildmissionsupporter2(),
                                   _record->guildmissionsupporter3()};
    for (std::int32_t i = 0; i < 3; ++i) {
        if (slots[i] == 0)
            empty.push_back(i);
    }
    return empty;
}

std::int32_t CharacterData::GetCurrentMonsterFestivalDifficulty(std::uint32_t bossId) const {
    // No boss data and no entry for this boss both answer 0, the same as a stored 0.
    if (!_record->has_bossfightdata())
        return 0;
    const auto* entry = MapEntries::Find(_record->bossfightdata().contents(), bossId);
    return entry != nullptr ? entry->value() : 0;
}

// ---- Activity shop goods ----

void CharacterData::InitActivityShopCache(ActivityShopProto& shop) {
    // Keyed by the shop's address, so the shop must be the record's own element; a copy would get
    // a cache of its own. Creates the cache when there is none.
    CharacterDataCache<ActivityShopEntryProto>& goods = _shopGoods[&shop];
    // Cleared first so that the method can run again after the goods list was changed, without
    // keeping pointers to entries that are gone.
    goods.Clear();
    for (ActivityShopEntryProto& entry : *shop.mutable_goods())
        goods.Set(entry.id(), &entry);
}

ActivityShopEntryProto* CharacterData::GetOrAddActivityShopEntry(ActivityShopProto& shop,
                                                                 std::uint32_t id) {
    // Without this, the index operator below would start an empty cache for a shop not yet
    // indexed, and goods already in its list would be appended a second time.
    if (_shopGoods.count(&shop) == 0)
        InitActivityShopCache(shop);
    return GetOrAdd(_shopGoods[&shop], shop.mutable_goods(), id, [&](ActivityShopEntryProto& e) {
        e.set_id(id);
        e.set_times(0);
        // The shop's key and turn are copied when the entry is created. A held entry keeps its old
        // turn and times even after the shop moves on, so starting a new turn takes more than
        // calling this again.
        e.set_key(shop.key());
        e.set_turn(shop.currentturn());
    });
}

}  // namespace Orvex::Data
