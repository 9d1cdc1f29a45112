#include "data/hero/PromotionConfigTable.h"

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "HeroTables.h"
#include "data/core/CharacterData.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/IUnlockConditions.h"

namespace Orvex::Config {
namespace {

// Unlock conditions by id; every asked id is noted, an unknown one throws as the unlock table does.
class ScriptedConditions final : public Data::IUnlockConditions {
public:
    std::map<std::uint32_t, bool> holds{{0, true}};
    mutable std::vector<std::uint32_t> asked;
    bool CanUnlock(const Data::ICharacterData&, std::uint32_t unlockId,
                   Data::UnlockParam) const override {
        asked.push_back(unlockId);
        auto it = holds.find(unlockId);
        if (it == holds.end())
            throw std::runtime_error("没有Id为" + std::to_string(unlockId) + "的解锁条件");
        return it->second;
    }
};

class PromotionConfigTableTest : public HeroTables {
protected:
    void SetUp() override {
        Load<HeroUpgradeTable>(
            R"({"Contents":{"2":{"RankExp":[{"Rank":18,"Exp":4000},{"Rank":19,"Exp":5000},{"Rank":20,"Exp":6000}]}}})");
        table = Load<PromotionConfigTable>(R"({"Contents":{
      "2":{"SafeFloor":7,"Param":[
        {"BestRank":19,"TaskCondition":[{"TaskId":0},{"TaskId":31,"TaskData":5},{"TaskId":32}]},
        {"BestRank":20},
        {"BestRank":21,"TaskCondition":[{"TaskId":99},{"TaskId":31}]}]},
      "5":{"Param":[{"BestRank":1}]},
      "6":{}}})");
        ASSERT_NE(table, nullptr);
    }

    // A character at promotion level and internal stage.
    Data::CharacterData At(std::uint32_t level, std::int32_t stage) {
        Data::CharacterData c;
        c.Record().set_level(level);
        c.Record().set_internallevel(stage);
        return c;
    }

    std::shared_ptr<const PromotionConfigTable> table;
};

TEST_F(PromotionConfigTableTest, InternalStagesAndTheirCaps) {
    const PromotionStage& stage = table->GetPromotionConfigByLevel(2);
    EXPECT_EQ(PromotionConfigTable::GetStageCount(stage), 3);
    EXPECT_EQ(PromotionConfigTable::GetSafeFloor(stage), 7);
    for (std::int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(&table->GetInternalStage(stage, i), &stage.param(i - 1));
        EXPECT_EQ(table->InternalLevel(stage.param(i - 1)), i);
    }
    EXPECT_THAT([&] { table->GetInternalStage(stage, 0); },
                Fails("当前晋升等级2没有第0个小晋升阶段"));
    EXPECT_THAT([&] { table->GetInternalStage(stage, 4); },
                Fails("当前晋升等级2没有第4个小晋升阶段"));
    EXPECT_EQ(PromotionConfigTable::GetStageCount(table->GetPromotionConfigByLevel(6)), 0);

    // The cap is where BestRank begins: rank 19 begins where rank 18 ends.
    EXPECT_DOUBLE_EQ(table->GetMaxExp(2, 2), 5000);
    EXPECT_DOUBLE_EQ(table->GetMaxExp(2, 1), 4000);
    // Outside the stages: the cap of the last stage (rank 21 begins at 6000).
    EXPECT_DOUBLE_EQ(table->GetMaxExp(2, 0), 6000);
    EXPECT_DOUBLE_EQ(table->GetMaxExp(2, 4), 6000);
    // A level the hero level table lacks fails in the second step too.
    EXPECT_THROW(table->GetMaxExp(5, 1), std::out_of_range);
    EXPECT_THROW(table->GetMaxExp(6, 1), std::out_of_range);
    EXPECT_THAT([&] { table->GetMaxExp(3, 1); }, Fails("没有晋升等级为3的配置"));
}

TEST_F(PromotionConfigTableTest, PromotionNeedsEveryConditionInOrder) {
    ScriptedConditions conditions;
    conditions.holds[31] = true;
    conditions.holds[32] = true;
    EXPECT_TRUE(table->CanPromotion(At(2, 1), conditions));
    EXPECT_EQ(conditions.asked, (std::vector<std::uint32_t>{0, 31, 32}));
    EXPECT_TRUE(table->CanPromotion(At(2, 2), conditions));  // no conditions

    conditions.holds[31] = false;
    conditions.asked.clear();
    EXPECT_FALSE(table->CanPromotion(At(2, 1), conditions));
    EXPECT_EQ(conditions.asked,
              (std::vector<std::uint32_t>{0, 31}));  // stops at the first that fails

    // An unknown condition fails only when it is reached.
    EXPECT_THAT([&] { table->CanPromotion(At(2, 3), conditions); }, Fails("没有Id为99的解锁条件"));
    conditions.holds[99] = false;
    EXPECT_FALSE(table->CanPromotion(At(2, 3), conditions));
    EXPECT_THAT([&] { table->CanPromotion(At(2, 4), conditions); },
                Fails("当前晋升等级2没有第4个小晋升阶段"));
}

}  // namespace
}  // namespace Orvex::Config
