/*
 * Pins how a skill row gives its numbers, child skills, texts and key. Numbers are asked either by
 * level and order, with a fallback to the first level, or by level and a flat index, which answers
 * 0 where nothing is found. Names and descriptions pass through a translation function held by the
 * table, and GetDescription then fills the placeholders with the parameters of the asked level.
 * The fixture loads the same three skill rows before each test.
 */
#include "data/hero/SkillTable.h"

#include <gtest/gtest.h>

#include "HeroTables.h"
#include "data/hero/StatusTable.h"

namespace Orvex::Config {
namespace {

class SkillTableTest : public HeroTables {
protected:
    // Rows 8 and 506 carry a SkillId that differs from their key, so a look-up that confused the
    // two would be noticed.
    void SetUp() override {
        // Skill 7 has five levels, level 4 of which only has a group of order 0; skill 8 has no levels.
        table = Load<SkillTable>(R"({"Contents":{
      "7":{"SkillId":7,"Name":"Skill_7_Name","Description":"Skill_7_Des","Interruptable":2,"Properties":[
        {"SkillLevel":1,"SkillValue":[{"Order":1,"Value":[0.15,2],"StaticValue":[30]}]},
        {"SkillLevel":2,"SkillValue":[{"Order":0,"Value":[9]},{"Order":1,"Value":[0.25,3],"StaticValue":[40]}]},
        {"SkillLevel":3,"SkillValue":[{"Order":1,"Value":[0.35,4],"StaticValue":[50]}]},
        {"SkillLevel":4,"SkillValue":[{"Order":0,"Value":[0.45]}]},
        {"SkillLevel":5,"SkillValue":[{"Order":-1,"StaticValue":[70]}]}],
        "Area":[{"ShapeType":1,"ShapeValue":[3,90]},{"ShapeType":2}]},
      "8":{"SkillId":100000,"SkillContainer":[{"ActiveSkill":11,"PassiveSkill":[12,0]},{"PassiveSkill":[12,13]}]},
      "506":{"SkillId":501}}})");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // table without checking it again.
        ASSERT_NE(table, nullptr);
    }
    std::shared_ptr<const SkillTable> table;
};

TEST_F(SkillTableTest, ParametersFallBackToTheFirstGroupOfTheFirstLevel) {
    using V = std::vector<float>;
    const OneSkill& skill = table->GetSkillInfoById(7);
    // The parameters are Value followed by StaticValue, here 0.35 and 4, then 50.
    EXPECT_EQ(SkillTable::GetParams(skill, 3, 1), (V{0.35f, 4, 50}));
    EXPECT_EQ(SkillTable::GetParams(skill, 2, 1),
              (V{0.25f, 3, 40}));  // the group of that order, not the first
    EXPECT_EQ(SkillTable::GetParams(skill, 9, 1),
              (V{0.15f, 2, 30}));  // level 1's, not the last level's
    EXPECT_EQ(SkillTable::GetParams(skill, 4, 1),
              (V{0.15f, 2, 30}));  // no group of order 1 at level 4
    EXPECT_EQ(SkillTable::GetParams(skill, 5, 1),
              (V{0.15f, 2, 30}));  // a negative order never matches
    // Without levels there is no first group to fall back to.
    EXPECT_THROW(SkillTable::GetParams(table->GetSkillInfoById(8), 1, 1), std::out_of_range);
}

TEST_F(SkillTableTest, ValueByIndexReadsValueThenStaticValueAndNeverFails) {
    const OneSkill& skill = table->GetSkillInfoById(7);
    // The index runs through Value and StaticValue as one sequence: level 1 has two entries in
    // Value, so index 2 is StaticValue[0] = 30 and index 3 is past the end. Nothing falls back to
    // level 1 here, which is why level 6 gives 0.
    struct Case {
        std::uint32_t level;
        std::int32_t index;
        float value;
    } cases[] = {{1, 0, 0.15f}, {1, 1, 2},  {1, 2, 30},
                 {1, 3, 0},     {1, -1, 0}, {5, 0, 70},  // Value empty: index 0 is StaticValue[0]
                 {2, 0, 9},   // the first group by position, whatever its order
                 {6, 0, 0}};  // a level without an entry
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SkillTable::GetSkillValueByIndex(skill, c.level, c.index), c.value)
            << c.level << "/" << c.index;
    }
}

TEST_F(SkillTableTest, ContainerIdsAreDistinctAndLeaveOutZero) {
    // Within a container the passive skills come before the active one. The first container gives
    // 12 and 11, its 0 is dropped, and the second adds only 13 because 12 is already in the list.
    EXPECT_EQ(SkillTable::GetContainerIds(table->GetSkillInfoById(8)),
              (std::vector<std::uint32_t>{12, 11, 13}));
    EXPECT_TRUE(SkillTable::GetContainerIds(table->GetSkillInfoById(7)).empty());
}

TEST_F(SkillTableTest, DescriptionsAndNamesGoThroughTheTranslation) {
    const OneSkill& skill = table->GetSkillInfoById(7);
    EXPECT_EQ(table->GetName(skill), "Skill_7_Name");  // no hook: the term itself
    table->SetTranslationFunc([](const std::string& key) {
        if (key == "Skill_7_Des")
            return std::string("造成{0:P0}伤害，{1}次，附加{2}点，{{{3}}}");
        return key == "Skill_7_Name" ? std::string("烈焰斩") : key;
    });
    EXPECT_EQ(table->GetName(skill), "烈焰斩");
    // The raw text keeps its placeholders and doubled braces. When formatted with 0.15, 2 and 30,
    // {0:P0} becomes 15%, and each doubled brace becomes a single one around the {3} that has no
    // parameter.
    EXPECT_EQ(table->GetDescriptionWithoutFormat(skill),
              "造成{0:P0}伤害，{1}次，附加{2}点，{{{3}}}");
    // A placeholder past the parameters stays as written.
    EXPECT_EQ(table->GetDescription(skill, 1, 1), "造成15%伤害，2次，附加30点，{{3}}");
    // A new function counts from the next call on. Level 3 has a third parameter, 50, which is
    // dropped because no placeholder asks for it.
    table->SetTranslationFunc([](const std::string&) { return std::string("{0} {1}"); });
    EXPECT_EQ(table->GetDescription(skill, 3, 1), "0.35 4");
}

TEST_F(SkillTableTest, RowsKnowTheirKeyAndMissingIdsFail) {
    const OneSkill& row = table->GetSkillInfoById(506);
    EXPECT_EQ(&row, &table->GetSkillInfoById(506));
    EXPECT_EQ(table->GetConfigId(row), 506u);
    EXPECT_EQ(SkillTable::GetSkillId(row), 501u);
    // The key belongs to the row object inside the table, not to its fields. Pass GetConfigId the
    // reference a look-up returned, because a copy gives 0.
    OneSkill clone = row;
    EXPECT_EQ(table->GetConfigId(clone), 0u);
    EXPECT_TRUE(SkillTable::GetInterruptable(table->GetSkillInfoById(7)));  // any value but 0
    EXPECT_EQ(SkillTable::GetSkillArea(table->GetSkillInfoById(7)).size(), 2u);
    EXPECT_THAT([&] { table->GetSkillInfoById(0); }, Fails("无法找到id为0的技能配置信息"));
}

TEST_F(SkillTableTest, StatusLookUp) {
    auto statuses = Load<StatusTable>(R"({"Contents":{"101":{"ID":101,"Icon":"0"}}})");
    // Repeated look-ups give the same stored row, not a new copy.
    EXPECT_EQ(&statuses->GetOneStatusById(101), &statuses->GetOneStatusById(101));
    EXPECT_THAT([&] { statuses->GetOneStatusById(0); }, Fails("没有id为0的status配置信息"));
    // A status table without rows still loads; only the look-up fails.
    auto empty = Load<StatusTable>(R"({})");
    EXPECT_THAT([&] { empty->GetOneStatusById(101); }, Fails("没有id为101的status配置信息"));
}

}  // namespace
}  // namespace Orvex::Config
