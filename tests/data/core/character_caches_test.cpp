// The character record's look-up caches: how InitCache builds them (first wins or a duplicate-key
// error), that they hold the record's own elements, and that the operations keep all 26 in step.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "data/core/CharacterData.h"

namespace Orvex::Data {
namespace {

// Every cached element is an element of its list (the same object) under its own key; in a strict
// cache every element of the list is also reachable by its key. (A first-wins list may hold elements
// no key reaches: the later ones of a key.)
template <class T, class Key>
void ExpectInStep(const CharacterData::Cache<T>& cache,
                  const google::protobuf::RepeatedPtrField<T>& list, const char* name, bool strict,
                  Key key) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(cache);
    for (const auto& [k, element] : *cache) {
        bool inList = false;
        for (const T& e : list)
            inList = inList || &e == element;
        EXPECT_TRUE(inList) << "key " << k;
        EXPECT_EQ(key(*element), k);
    }
    if (!strict)
        return;
    for (const T& e : list)
        EXPECT_EQ(cache->Find(key(e)), &e);
}

void ExpectAllInStep(const CharacterData& data) {
    const CharacterDataProto& r = data.Record();
#define ORVEX_EXPECT_IN_STEP(Name, Type, list, key, policy)                      \
    ExpectInStep(data.Name(), r.list(), #Name, std::string(#policy) == "Strict", \
                 [](const Type& e) { return e.key(); });
    ORVEX_CHARACTER_DATA_CACHES(ORVEX_EXPECT_IN_STEP)
#undef ORVEX_EXPECT_IN_STEP
}

std::shared_ptr<CharacterDataProto> SampleRecord() {
    auto r = std::make_shared<CharacterDataProto>();
    for (std::uint32_t id : {7u, 8u, 7u}) {
        auto* item = r->add_items();
        item->set_id(id);
        item->set_count(id * 10);
    }
    for (std::uint32_t id : {3u, 1u, 2u}) {
        auto* s = r->add_supporters();
        s->set_id(id);
        s->set_level(id + 10);
    }
    r->add_equips()->set_id(11);
    r->add_equips()->set_id(12);
    r->add_guides()->set_id(5);
    r->add_gifts()->set_id(4);
    r->add_towershopdata()->set_id(4);  // the four gift lists have caches of their own
    auto* shop = r->add_activityshops();
    shop->set_key(2);
    shop->add_goods()->set_id(30);
    r->add_extraparams()->set_key(1);
    return r;
}

TEST(CharacterCaches, InitCacheIndexesEveryListWithTheRecordsOwnElements) {
    CharacterData data(SampleRecord());
    data.InitCache();
    ExpectAllInStep(data);
    const CharacterDataProto& r = data.Record();
    EXPECT_EQ(data.GetItemById(7), &r.items(0));  // first wins; the later 7 stays in the list
    EXPECT_EQ(r.items_size(), 3);
    EXPECT_EQ(data.GetTowerShopItemById(4), &r.towershopdata(0));
    EXPECT_EQ(data.GetGiftById(4), &r.gifts(0));
    EXPECT_EQ(data.GetOrAddActivityShopEntry(*data.GetActivityShop(2), 30),
              &r.activityshops(0).goods(0));
    EXPECT_EQ(data.GetSupportersLevel(),
              (ICharacterData::Ids{13, 11, 12}));  // the order keys came in

    data.GetItemById(8)->set_count(99);  // a change through the cache is a change of the record
    EXPECT_EQ(r.items(1).count(), 99);
}

TEST(CharacterCaches, AStrictDuplicateStopsTheBuildAtThatElement) {
    auto record = SampleRecord();
    CharacterData data(record);
    data.InitCache();
    const auto oldGuides = data.CachedGuides();
    const auto oldRunes = data.CachedRunes();
    record->add_equips()->set_id(11);
    record->add_equips()->set_id(13);
    EXPECT_THROW(data.InitCache(), std::invalid_argument);
    EXPECT_NE(data.CachedRunes(), oldRunes);  // the caches before Equips were rebuilt
    ASSERT_TRUE(data.CachedEquips());
    EXPECT_EQ(data.CachedEquips()->size(), 2u);  // 11 and 12, not 13 after the duplicate
    EXPECT_EQ(data.CachedGuides(), oldGuides);   // the caches after it were left as they were
}

TEST(CharacterCaches, ARebuildInstallsNewDictionariesAndTheOldOnesKeepTheirContent) {
    auto record = SampleRecord();
    CharacterData data(record);
    data.InitCache();
    const auto before = data.CachedItems();
    data.InitCache();
    EXPECT_NE(data.CachedItems(), before);
    EXPECT_EQ(data.CachedItems()->size(), 2u);
    data.AddItem(9, 1);
    EXPECT_EQ(before->size(), 2u);
    EXPECT_EQ(before->Find(7), &record->items(0));

    CharacterData copy(std::make_shared<CharacterDataProto>(*record));  // a copy has no caches
    EXPECT_FALSE(copy.CachedItems());
}

// One call of every operation that changes a list, from a view of SampleRecord().
void ApplyEveryOperation(CharacterData& data) {
    data.AddItem(9, 1);
    data.UseItem(7, 70);  // used up: removed
    data.SetItem(10, 0);
    data.RemoveItems({8, 99});
    data.AddSkill(4);
    data.AddSkill(4);
    data.RemoveSkill(4);
    data.AddSkill(5);
    data.AddRune(6);
    data.AddArtifact(2);
    data.RemoveArtifact(2);
    data.AddArtifact(3);
    EquipProto equip;
    equip.set_id(12);
    data.AddEquip(equip);  // held: nothing
    equip.set_id(14);
    data.AddEquip(equip);
    EXPECT_TRUE(data.RemoveEquip(11));
    data.AddBuilding(1);
    data.AddLevelToBuilding(1);
    data.FinishGuide(6);
    data.AddUnfinishedGuide(5);
    data.AddGift(1);
    data.AddTowerItemBuyTimes(1);
    data.AddGuildShopItem(1);
    data.AddDuelItemBuyTimes(2);
    data.AddFashion(3);
    SupporterArtifactProto artifact;
    artifact.set_id(21);
    data.AddSupporterArtifact(artifact);
    data.AddSupporterArtifact(artifact);
    EXPECT_TRUE(data.RemoveSupporterArtifact(21));
    data.AddSupporterArtifact(artifact);
    data.AddSuperfluousSupporter(1);
    data.AddSuperfluousSupporter(2);
    data.UseSuperfluousSupporter(1, 1);
    BlessChestProto chest;
    chest.set_id(1);
    data.AddBlessChest(&chest);
    data.RemoveBlessChest(1);
    data.SetHeroTask(1, 2, 3);
    data.SetPointTask(1, 2);
    GodWordProto godWord;
    godWord.set_id(6);
    data.AddGodWord(6, godWord);
    ArtifactBuildInfo info;
    info.set_id(4);
    data.AddBuildInfo(info);
    data.RemoveBuildInfo(4);
    data.AddBuildInfo(info);
    data.GetOrAddDrawCountData(3);
    data.AddLimitGiftData(2);
    data.AddOnsaleGift(2);
    data.GetExtraParamProto(1);
    data.GetExtraParamProto(2);
}

TEST(CharacterCaches, OperationsKeepEveryCacheInStep) {
    CharacterData data(SampleRecord());
    data.InitCache();
    ApplyEveryOperation(data);
    ExpectAllInStep(data);
    EXPECT_EQ(data.Record().items_size(), 3);  // the later 7 (no key reaches it), 9 and 10
    data.ClearEquips();
    EXPECT_EQ(data.CachedEquips()->size(), 0u);
    ExpectAllInStep(data);
}

TEST(CharacterCaches, UnbuiltCachesAreAnErrorButItemsAndSkillsStartTheirOwn) {
    CharacterData data(SampleRecord());
    EXPECT_THROW(data.GetEquipById(11), std::logic_error);
    EXPECT_THROW(data.GetSupporterCount(), std::logic_error);
    data.AddItem(9, 2);
    data.AddSkill(4);
    EXPECT_EQ(data.CachedItems()->size(), 1u);  // the items already in the list are not indexed
    EXPECT_EQ(data.GetItemById(7), nullptr);
    EXPECT_EQ(data.GetItemCount(9), 2);
    EXPECT_EQ(data.GetSkills(), (ICharacterData::Ids{4}));
}

// A view whose caches are built on first use answers and changes the record exactly as one built
// whole: items and skills added to it join the elements already listed rather than starting empty.
TEST(CharacterCaches, CachesBuiltOnUseAnswerAsCachesBuiltWhole) {
    CharacterData whole(SampleRecord());
    whole.InitCache();
    CharacterData onUse(SampleRecord());
    onUse.InitCacheOnUse();
    EXPECT_EQ(onUse.GetItemCount(7), whole.GetItemCount(7));
    EXPECT_EQ(onUse.GetOrAddActivityShopEntry(*onUse.GetActivityShop(2), 30),
              &onUse.Record().activityshops(0).goods(0));
    ApplyEveryOperation(whole);
    ApplyEveryOperation(onUse);
    EXPECT_EQ(onUse.Record().SerializeAsString(), whole.Record().SerializeAsString());
    ExpectAllInStep(onUse);

    CharacterData fresh(SampleRecord());
    fresh.InitCacheOnUse();
    fresh.AddItem(7, 5);
    fresh.AddSkill(4);
    EXPECT_EQ(fresh.GetItemCount(7), 75);
    EXPECT_EQ(fresh.Record().items_size(), 3);
}

TEST(CharacterCaches, AStrictDuplicateBuiltOnUseFailsWhenThatCacheIsFirstUsed) {
    auto record = SampleRecord();
    record->add_equips()->set_id(11);
    CharacterData data(record);
    data.InitCacheOnUse();
    EXPECT_EQ(data.GetItemCount(8), 80);  // the other lists answer
    EXPECT_THROW(data.GetEquipById(12), std::invalid_argument);
    ASSERT_TRUE(data.CachedEquips());
    EXPECT_EQ(data.CachedEquips()->size(), 2u);  // 11 and 12, as a whole build leaves it
}

}  // namespace
}  // namespace Orvex::Data
