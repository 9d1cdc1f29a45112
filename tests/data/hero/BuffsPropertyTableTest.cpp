#include "data/hero/BuffsPropertyTable.h"

#include <gtest/gtest.h>

#include "HeroTables.h"

namespace Orvex::Config {
namespace {

class BuffsPropertyTableTest : public HeroTables {};

TEST_F(BuffsPropertyTableTest, StrictAndSafeLevelsFollowTheListOrder) {
    auto table = Load<BuffsPropertyTable>(R"({"Contents":{
    "7":{"BuffId":105,"BuffValue":[{"Lv":1,"Value":0.1},{"Lv":2,"Value":0.2},{"Lv":3,"Value":0.3}]},
    "8":{"BuffId":105,"BuffValue":[{"Lv":1,"Value":0.1},{"Lv":3,"Value":0.3}]},
    "9":{"BuffId":106,"BuffValue":[{"Lv":3,"Value":0.3},{"Lv":1,"Value":0.1}]}}})");
    ASSERT_NE(table, nullptr);
    struct Case {
        std::uint32_t key, level;
        float safe;
    } cases[] = {
        {7, 3, 0.3f}, {7, 4, 0.3f},
        {7, 0, 0.1f},  // above the last: the last value; below the first: the first
        {8, 2, 0.1f},  // a gap takes the first value, not a neighbour's
        {9, 2, 0.1f}, {9, 5, 0.1f},
        {9, 0, 0.3f},  // falling order: compared with the last listed level (1)
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(
            table->GetBuffValueByBuffLevelSafely(table->GetOneBuffConfigById(c.key), c.level),
            c.safe)
            << c.key << " level " << c.level;
    }
    const OneBuff& row = table->GetOneBuffConfigById(7);
    EXPECT_FLOAT_EQ(table->GetBuffValueByBuffLevel(row, 3), 0.3f);
    EXPECT_THAT([&] { table->GetBuffValueByBuffLevel(row, 4); },
                Fails("Id为7,BuffId为105的buff没有等级为4的buff信息"));
    EXPECT_EQ(table->GetBuffValues(row).size(), 3u);
    EXPECT_THAT([&] { table->GetOneBuffConfigById(70); }, Fails("找不到ID为70的buff信息"));
}

TEST_F(BuffsPropertyTableTest, RowWithoutValuesAndRepeatedLevels) {
    auto table = Load<BuffsPropertyTable>(R"({"Contents":{"1":{"BuffId":100}}})");
    const OneBuff& empty = table->GetOneBuffConfigById(1);
    EXPECT_THAT([&] { table->GetBuffValueByBuffLevel(empty, 1); },
                Fails("Id为1,BuffId为100的buff没有等级为1的buff信息"));
    EXPECT_ANY_THROW(table->GetBuffValueByBuffLevelSafely(empty, 1));
    // A clone is no row of the table: it answers no level.
    OneBuff clone = empty;
    EXPECT_ANY_THROW(table->GetBuffValueByBuffLevelSafely(clone, 1));

    EXPECT_ANY_THROW(Load<BuffsPropertyTable>(
        R"({"Contents":{"1":{"BuffId":100,"BuffValue":[{"Lv":2},{"Lv":2}]}}})"));
    EXPECT_EQ(BuffsPropertyTable::Instance(), nullptr);  // a failed Prepare publishes nothing
}

TEST_F(BuffsPropertyTableTest, DescriptionsTranslateTheLeadingNameOnly) {
    auto table = Load<BuffsPropertyTable>(R"({"Contents":{
    "1":{"BuffId":100,"Description":"攻击力 {0}","BuffValue":[{"Lv":1,"Value":12.5},{"Lv":2,"Value":20}]},
    "2":{"BuffId":100,"Description":"other text {0}","BuffValue":[{"Lv":1,"Value":7}]},
    "3":{"BuffId":103,"Description":"Crit {0:P1}","BuffValue":[{"Lv":1,"Value":0.015}]},
    "4":{"BuffId":104,"Description":"一二三四五六七八 {0}\nsecond line","BuffValue":[{"Lv":1,"Value":1}]},
    "5":{"BuffId":105,"Description":"Broken {1} and {0","BuffValue":[{"Lv":1,"Value":1}]}}})");
    // No hook: the name is looked up alone and the blank after it is dropped.
    EXPECT_EQ(table->GetBuffDescriptionByBuffId(100), "攻击力{0}");
    EXPECT_EQ(table->GetBuffsTranslation("Crit {0}"), "Crit {0}");
    EXPECT_EQ(table->GetBuffsTranslation("一二三四五六七八 {0}\nsecond line"),
              "一二三四五六七八 {0}");

    std::vector<std::string> asked;
    table->SetTranslationFunc([&](const std::string& key) {
        asked.push_back(key);
        return key == "一二三四五六" ? std::string("Six") : key;
    });
    EXPECT_EQ(table->GetBuffDescriptionByBuffId(104), "Six七八 {0}");
    EXPECT_EQ(asked.back(), "一二三四五六");

    // The first entry of an attribute gives the text of all its entries, each with its own value.
    EXPECT_EQ(table->GetDescriptionByIdAndLevel(1, 1, 1.0f), "攻击力12.5");
    EXPECT_EQ(table->GetDescriptionByIdAndLevel(2, 1, 2.0f), "攻击力14");
    EXPECT_EQ(table->GetDescriptionByIdAndLevel(1, 9, 0.5f),
              "攻击力10");  // above the last level: the last value
    EXPECT_EQ(table->GetDescriptionByIdAndLevel(3, 1, 1.0f), "Crit 1.5%");
    // A template that cannot be filled stays as written instead of failing the screen.
    EXPECT_EQ(table->GetDescriptionByIdAndLevel(5, 1, 1.0f), "Broken {1} and {0");
    EXPECT_THAT([&] { table->GetBuffDescriptionByBuffId(999); }, Fails("没有buffid为999的Buff"));
}

TEST_F(BuffsPropertyTableTest, DescriptionCacheKeepsTheFirstText) {
    auto table =
        Load<BuffsPropertyTable>(R"({"Contents":{"1":{"BuffId":100,"Description":"攻击 {0}"}}})");
    EXPECT_EQ(table->GetBuffDescriptionByBuffId(100), "攻击{0}");
    table->SetTranslationFunc([](const std::string&) { return std::string("Attack"); });
    EXPECT_EQ(table->GetBuffDescriptionByBuffId(100),
              "攻击{0}");  // cached before the language changed
    EXPECT_EQ(table->GetDescription(table->GetOneBuffConfigById(1)), "Attack");
    auto reloaded =
        Load<BuffsPropertyTable>(R"({"Contents":{"1":{"BuffId":100,"Description":"攻击 {0}"}}})");
    EXPECT_EQ(reloaded->GetBuffDescriptionByBuffId(100), "Attack");  // a rebuilt table starts empty
}

}  // namespace
}  // namespace Orvex::Config
