/*
 * Feeds a serialized table to ItemTypeConfigTable through ConfigReader's read hook and looks up a
 * stored, an empty and a missing id. The hook has to be in place before the reload, and the
 * instance is fetched after it.
 */
#include "data/core/ItemTypeConfigTable.h"

#include <gtest/gtest.h>

#include "data/config_pipeline/ConfigReader.h"

namespace Orvex::Config {
namespace {

TEST(ItemTypeConfigTableTest, LooksUpStoredTextsAndNamesMissingIds) {
    ItemTypeConfig table;
    auto* e = table.add_contents();
    e->set_key(12);
    e->set_value("ItemType_Gem");
    table.add_contents()->set_key(3);  // an empty text is a valid value
    const std::string bytes = table.SerializeAsString();
    // The hook holds bytes by reference, so it must be reset before that string goes out of scope.
    ConfigReader::SetReadFunc([&](const std::string& name) -> std::optional<std::string> {
        if (name == "ItemTypeConfig")
            return bytes;
        return std::nullopt;
    });
    ItemTypeConfigTable::ReloadConfigStatic();
    auto loaded = ItemTypeConfigTable::Instance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetItemTypeById(12), "ItemType_Gem");
    // An empty text is returned, while the absent id 14 throws, so "" does not mean missing.
    EXPECT_EQ(loaded->GetItemTypeById(3), "");
    EXPECT_FALSE(loaded->ContainsItemType(14));
    try {
        loaded->GetItemTypeById(14);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "没有ID为14的物品种类配置");
    }
    // Hook and loaded instance are static state that later tests would otherwise meet.
    ConfigReader::ResetForTests();
    ItemTypeConfigTable::Dispose();
}

}  // namespace
}  // namespace Orvex::Config
