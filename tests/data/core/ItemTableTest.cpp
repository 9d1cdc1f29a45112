/*
 * Loads small JSON tables and checks how ItemTable groups rows by type, finds them by id, maps a
 * row back to its id and translates its texts. Rows are handed out as references into the table,
 * so identity is tested by address and not by content. An unknown type and an unknown id both
 * fail, the latter with a message that carries the id.
 */
#include "data/core/ItemTable.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "Configs/RegisterReward.pb.h"
#include "ConfigsExtensionsTestSupport.h"

namespace Orvex::Config {
namespace {

using CoreTest::ErrorOf;

TEST(ItemTableTest, GroupsRowsByTypeInFileOrderAndKnowsTheirIds) {
    CoreTest::TableRows tables;
    // The keys are out of numerical order on purpose: type 12 must list 7 before 5, as in the
    // file, where sorting by id would give 5 before 7.
    auto items = tables.Load<ItemTable>(R"({"Contents":{
      "7":{"Name":"Item_A","Type":12},
      "3":{"Name":"Item_B","Type":20},
      "5":{"Name":"Item_C","Type":12},
      "9":{"Name":"Item_D","Type":14},
      "4":{"Name":"Item_E"}}})");
    ASSERT_NE(items, nullptr);

    const ItemTable::Rows& gems = items->GetAllItemsOfType(12);
    ASSERT_EQ(gems.size(), 2u);
    // Equal addresses show that the group points at the table's own rows and holds no copies.
    EXPECT_EQ(gems[0], &items->GetItemById(7));
    EXPECT_EQ(gems[1], &items->GetItemById(5));
    ASSERT_EQ(items->GetAllItemsOfType(20).size(), 1u);
    EXPECT_EQ(items->GetAllItemsOfType(20)[0], &items->GetItemById(3));
    // Numbers without a member and type 0 are filed like any other.
    EXPECT_EQ(items->GetAllItemsOfType(14).size(), 1u);
    // Row 4 leaves out Type, which then reads as the default 0 and forms a group of its own.
    EXPECT_EQ(items->GetAllItemsOfType(0).size(), 1u);
    EXPECT_EQ(items->GetId(items->GetItemById(5)), 5u);

    // A copy of a row is not the table's row: it has no id, yet equals the row.
    const OneItem copy = items->GetItemById(5);
    EXPECT_EQ(items->GetId(copy), 0u);
    EXPECT_EQ(copy.SerializeAsString(), items->GetItemById(5).SerializeAsString());
}

TEST(ItemTableTest, TypesWithoutRowsFailAndMissingIdsNameThemselves) {
    CoreTest::TableRows tables;
    auto items = tables.Load<ItemTable>(R"({"Contents":{"7":{"Type":12}}})");
    // A table without blessing-suit pieces or monster materials: a key-not-found error, no empty list.
    EXPECT_THROW(items->GetAllItemsOfType(20), std::out_of_range);
    EXPECT_THROW(items->GetAllItemsOfType(11), std::out_of_range);

    EXPECT_FALSE(items->ContainsItem(0));
    EXPECT_TRUE(items->ContainsItem(7));
    // Id 0 gets no special treatment: it fails like other missing ids, with its number in the
    // text.
    EXPECT_EQ(ErrorOf([&] { items->GetItemById(0); }), "没有ID为0的物品配置");
    EXPECT_EQ(ErrorOf([&] { items->GetItemById(100003); }), "没有ID为100003的物品配置");

    // A table without Contents still loads; the failure comes only with the lookup.
    auto empty = tables.Load<ItemTable>("{}");
    EXPECT_THROW(empty->GetAllItemsOfType(12), std::out_of_range);
}

TEST(ItemTableTest, NamesAndDescriptionsPassTheTranslationHook) {
    CoreTest::TableRows tables;
    auto items = tables.Load<ItemTable>(
        R"({"Contents":{"1":{"Name":"Item_Gold","Des":"Item_Gold_Des","Ani":"icon_gold","Type":21,"Rank":4}}})");
    const OneItem& gold = items->GetItemById(1);
    // Until a hook is set, the stored text itself comes back.
    EXPECT_EQ(items->GetName(gold), "Item_Gold");
    EXPECT_EQ(items->GetDescription(gold), "Item_Gold_Des");

    // The hook works at read time: the row fetched earlier gives the new text without a reload.
    // The stored row stays as it was.
    items->SetTranslationFunc([](const std::string& key) { return "<" + key + ">"; });
    EXPECT_EQ(items->GetName(gold), "<Item_Gold>");
    EXPECT_EQ(items->GetDescription(gold), "<Item_Gold_Des>");

    // The icon name does not pass through the hook, which is still set here; otherwise it would
    // read "<icon_gold>".
    EXPECT_EQ(ItemTable::GetAni(gold), "icon_gold");
    EXPECT_EQ(ItemTable::GetRank(gold), 4u);
    EXPECT_EQ(ItemTable::GetItemType(gold), 21u);
    EXPECT_EQ(static_cast<std::uint32_t>(ItemTable::GetItemTypeEnum(gold)),
              21u);  // no member names 21
}

TEST(ItemTableTest, RewardEntriesReadTheirTypeAsHeroTaskRewardKind) {
    ItemInfo info;
    info.set_type(2);
    EXPECT_EQ(ItemTable::GetHeroTaskRewardType(info), ItemRewardType::Supporter);
    // A stored 7 comes out as 7; it is neither clamped nor replaced by a default.
    info.set_type(7);
    EXPECT_EQ(static_cast<std::int32_t>(ItemTable::GetHeroTaskRewardType(info)), 7);
}

}  // namespace
}  // namespace Orvex::Config
