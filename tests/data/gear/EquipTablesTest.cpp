// The equipment tables and replies: attribute lists and rank bounds, the base formula without a
// divisor, evolution and upgrade costs with the upgrade test, smelting, and the equip, melt and
// fashion replies.
#include <string>

#include <gtest/gtest.h>

#include "../idle/IdleTestSupport.h"
#include "GearReplyTestSinks.h"
#include "Messages/MeltMsg.pb.h"
#include "data/gear/EquipBasicTable.h"
#include "data/gear/EquipEvolveTable.h"
#include "data/gear/EquipReplyRules.h"
#include "data/gear/EquipTable.h"
#include "data/gear/EquipUpgradeTable.h"
#include "data/gear/SmeltOutTable.h"
#include "data/gear/SmeltTable.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;
using IdleTest::TableSet;

// A character whose slot evolve levels a test sets too.
struct Smith final : TestSupport::FakeCharacter {
    // Starts with no slot evolved. The index is the slot number minus one, as in the upgrade
    // levels.
    std::array<std::uint32_t, 8> evolves{};
    std::array<std::uint32_t, 8> GetAllEquipEvolveLevels() const override { return evolves; }
};

class EquipTablesTest : public ::testing::Test {
protected:
    TableSet tables;
};

TEST_F(EquipTablesTest, RowsKeepTheirAttributeListsAndTheTableItsRankBounds) {
    const auto equips = tables.Load<EquipTable>(R"({"Contents":{
    "7":{"Type":4,"Rank":2,"Name":"n","Des":"d","Ani":"a","param1":11,"param2":0,"param3":13,"Param4":0,"Param5":7,"Param6":0},
    "8":{"Type":4,"Rank":5},"9":{"Type":5,"Rank":3,"Param4":1,"Param5":2,"Param6":3}}})");
    const OneEquip& row = equips->GetEquipConfigById(7);
    // The two lists treat empty entries differently. The param1 to param3 list keeps a 0 in its
    // place, giving 11, 0, 13, while the Param4 to Param6 list drops zeros, so row 7 yields just
    // 7.
    EXPECT_EQ(equips->GetAttributes(row), (EquipTable::Ids{11, 0, 13}));
    EXPECT_EQ(equips->GetPrimaryAttributes(row), (EquipTable::Ids{7}));
    EXPECT_EQ(equips->GetPrimaryAttributes(equips->GetEquipConfigById(9)),
              (EquipTable::Ids{1, 2, 3}));
    EXPECT_EQ(equips->GetName(row), "n");
    EXPECT_EQ(equips->GetDescription(row), "d");
    EXPECT_EQ(EquipTable::GetANI(row), "a");
    // The bounds are taken over the rows' ranks 2, 5 and 3, which do not come in order.
    EXPECT_EQ(equips->MinRank(), 2u);
    EXPECT_EQ(equips->MaxRank(), 5u);
    // A row is recognised as the table's own object, not by its contents. An exact copy has id 0
    // and no attributes, so rows must be passed on by reference.
    const OneEquip clone = row;
    EXPECT_EQ(equips->ID(clone), 0u);
    EXPECT_TRUE(equips->GetAttributes(clone).empty());
    EXPECT_EQ(tables.Load<EquipTable>(R"({"Contents":{}})")->MaxRank(), 0u);

    // The divisor stays unset and is therefore 0. Calculate then returns the constant of 42 at
    // each level, and the numerator of 5 has no effect.
    AttributeInfo::OneAttribute broken;
    broken.set_numerator(5);
    broken.set_constant(42);
    for (std::uint32_t level : {0u, 1u, 9u})
        EXPECT_EQ(EquipBasicTable::Calculate(broken, level), 42.0f) << level;
}

TEST_F(EquipTablesTest, EvolutionStepsAreFoundByExactUpgradeLevel) {
    const auto evolve = tables.Load<EquipEvolveTable>(R"({"Contents":{"4":{"Param":[
    {"Level":20,"Cost1id":7,"Cost1":"5"},{"Level":10,"Cost1id":7,"Cost1":"2","Cost2id":8,"Cost2":"1"},{"Level":30}]}}})");
    const auto& row = evolve->GetEvolveConfigByLevel(4);
    // The steps are listed as 20, 10, 30, so the lowest and highest have to be searched for; the
    // first and last entries would give 20 and 30.
    EXPECT_EQ(evolve->UserLevel(row), 4u);
    EXPECT_EQ(evolve->MinEvolve(row), 10u);
    EXPECT_EQ(evolve->MaxEvolve(row), 30u);
    EXPECT_EQ(evolve->GetConfigByUpgradeLevel(row, 20).cost1(), 5);
    // Comparing addresses shows that the returned step is the row's own entry and not a copy.
    EXPECT_EQ(&evolve->GetConfigByUpgradeLevel(row, 10), &row.param(1));
    // There is no rounding to a nearby step: 15 lies between two steps and 40 above the last, and
    // both are errors.
    for (std::uint32_t level : {15u, 40u}) {
        EXPECT_EQ(ErrorOf([&] { evolve->GetConfigByUpgradeLevel(row, level); }),
                  "人物Level为4时没有装备精炼等级为" + std::to_string(level) + "的进阶信息");
    }
    EXPECT_EQ(ErrorOf([&] { evolve->GetEvolveConfigByLevel(5); }),
              "未找到角色晋升等级5的装备进阶需求。");
    // Repeated step levels and a row without steps are rejected while loading. The failed load
    // must not disturb the table already in use, so Instance still returns the earlier one.
    for (const char* rows : {R"({"Contents":{"1":{"Param":[{"Level":10},{"Level":10}]}}})",
                             R"({"Contents":{"1":{}}})"}) {
        EXPECT_ANY_THROW(tables.Load<EquipEvolveTable>(rows)) << rows;
        EXPECT_EQ(EquipEvolveTable::Instance(), evolve);
    }
}

TEST_F(EquipTablesTest, UpgradePricesAndTheUpgradeTest) {
    std::string levels;
    // Builds levels 1 to 50 at a price of ten times the level, so level 20 costs 200.
    for (int l = 1; l <= 50; ++l)
        levels += (l > 1 ? "," : "") + std::string("{\"Level\":") + std::to_string(l) +
                  ",\"Gold\":" + std::to_string(10 * l) + "}";
    const auto upgrade = tables.Load<EquipUpgradeTable>(
        R"({"Contents":{"2":{"Param":[)" + levels +
        R"(]},"3":{"Param":[{"Level":5},{"Level":6},{"Level":8}]}}})");
    const auto& row = upgrade->GetConfigByLevel(2);
    EXPECT_EQ(upgrade->MinEquipLevel(row), 1u);
    EXPECT_EQ(upgrade->MaxEquipLevel(row), 50u);
    // Below the lowest level the cost is 0. Above the highest it is the largest 32-bit signed
    // value, which works as a price nobody can pay rather than as an error.
    for (auto [level, gold] : {std::pair{0u, 0ll}, {20u, 200ll}, {51u, 2147483647ll}}) {
        EXPECT_EQ(upgrade->GetCostByUpgradeLevel(row, level), gold) << level;
    }
    const auto& gaps = upgrade->GetConfigByLevel(3);
    // Level 7 is missing between 6 and 8 and gets the same unpayable price, whereas 4 lies below
    // the first level and costs nothing.
    EXPECT_EQ(upgrade->GetCostByUpgradeLevel(gaps, 7), 2147483647);
    EXPECT_EQ(upgrade->GetCostByUpgradeLevel(gaps, 4), 0);
    EXPECT_EQ(ErrorOf([&] { upgrade->GetConfigByLevel(9); }), "没有人物等级为9的装备升级配置");

    struct Case {
        std::uint32_t slot, level, evolve, rank, promotion;
        bool can, needEvolve;
    };
    // One evolution is needed per ten levels: level 9 needs none, level 10 needs one, level 30
    // needs three. The checks have an order that shows in needEvolve. Level 50 is the table's
    // maximum and reports no evolution although 4 is below 5, while level 30 at rank 30 with
    // evolve 2 does report it, ahead of the rank limit. With enough evolutions, a slot level at or
    // above the rank is refused. Promotion 7 has no row and is refused without an exception.
    for (const Case& k : {Case{1, 9, 0, 30, 2, true, false},
                          {1, 10, 0, 30, 2, false, true},
                          {1, 10, 1, 30, 2, true, false},
                          {1, 30, 5, 30, 2, false, false},
                          {1, 30, 2, 30, 2, false, true},
                          {1, 50, 4, 60, 2, false, false},
                          {1, 31, 9, 30, 2, false, false},
                          {9, 1, 0, 30, 2, false, false},
                          {0, 1, 0, 30, 2, false, false},
                          {1, 1, 0, 30, 7, false, false}}) {
        Smith smith;
        smith.promotion = k.promotion;
        smith.rank = k.rank;
        // Slots are numbered from 1 to 8. The cases with slot 0 and 9 would index outside the
        // arrays, so their levels are not stored.
        if (k.slot >= 1 && k.slot <= 8) {
            smith.upgrades[k.slot - 1] = k.level;
            smith.evolves[k.slot - 1] = k.evolve;
        }
        // The flag starts as the opposite of the expected value, so CanUpgrade has to write it on
        // every path, including the early refusals. A path that left it alone would fail the check
        // below.
        bool needEvolve = !k.needEvolve;
        EXPECT_EQ(upgrade->CanUpgrade(k.slot, smith, needEvolve), k.can)
            << "slot " << k.slot << ", level " << k.level;
        EXPECT_EQ(needEvolve, k.needEvolve) << "slot " << k.slot << ", level " << k.level;
    }
    for (const char* rows : {R"({"Contents":{"1":{"Param":[{"Level":1},{"Level":1}]}}})",
                             R"({"Contents":{"1":{}}})"}) {
        EXPECT_ANY_THROW(tables.Load<EquipUpgradeTable>(rows)) << rows;
        EXPECT_EQ(EquipUpgradeTable::Instance(), upgrade);
    }
}

TEST_F(EquipTablesTest, SmeltValuesAndChances) {
    const auto smelt = tables.Load<SmeltTable>(
        R"({"Contents":{"1":{"Smelt":5},"2":{"Smelt":20},"3":{"Smelt":45,"GainPercent":0.5}}})");
    EXPECT_EQ(smelt->GetSmeltByRank(2), 20);
    EXPECT_EQ(smelt->GetGoldGainByRank(3), 0.5f);
    EXPECT_EQ(ErrorOf([&] { smelt->GetSmeltByRank(6); }), "没有品质为6的条目");
    EXPECT_EQ(ErrorOf([&] { smelt->GetGoldGainByRank(0); }), "没有品质为0的条目");

    const auto chances = tables.Load<SmeltOutTable>(
        R"({"Contents":{"9":{"Lv":1,"Rank":10,"Prob":1},"2":{"Lv":1,"Rank":20,"Prob":2},
    "5":{"Lv":2,"Rank":10,"Prob":3}}})");
    // Promotion 2 with rank 15 still gets the row with Prob 2, whose Rank of 20 is the first in
    // the list to reach 15. Rank 25 is above the Rank of each row and ends at the last one, with
    // Prob 3.
    for (auto [promotion, rank, prob] :
         {std::tuple{0u, 1u, 1}, {1u, 15u, 2}, {2u, 15u, 2}, {2u, 25u, 3}}) {
        TestSupport::FakeCharacter c;
        c.promotion = promotion;
        c.rank = rank;
        EXPECT_EQ(chances->GetSmeltChance(c).prob(), prob) << promotion << "/" << rank;
    }
    // With no rows there is no last one to fall back on, so the look-up throws.
    EXPECT_ANY_THROW(tables.Load<SmeltOutTable>(R"({"Contents":{}})")
                         ->GetSmeltChance(TestSupport::FakeCharacter()));
}

TEST_F(EquipTablesTest, EquipMeltAndFashionReplies) {
    using Data::EquipReplyRules;
    GearTest::EquipSink sink;
    sink.bag[5].set_id(5);
    sink.bag[6].set_id(6);
    // Every slot is occupied beforehand, so the result shows that a reply sets all eight: slots it
    // does not name are emptied, and so is one naming a piece the bag lacks.
    sink.worn = {1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_TRUE(EquipReplyRules::ApplyEquipJson(
        R"({"Success":true,"Equip1":5,"Equip3":6,"Equip4":99})", sink));
    EXPECT_EQ(sink.worn,
              (std::array<std::uint32_t, 8>{5, 0, 6, 0, 0, 0, 0, 0}));  // 99 is not in the bag

    // The melted list arrives packed (tag 34) or plain (tag 32) alike.
    const std::string packed("\x08\x01\x22\x02\x05\x06\x30\x03", 8);
    const std::string plain("\x08\x01\x20\x05\x20\x06\x30\x03", 8);
    // Both forms are accepted when reading, but writing produces only the packed one. That is why
    // the plain message, once parsed and written again, equals the packed bytes.
    const auto melt = Data::SchemaCodec::ParseBinary<Message::MeltMsg>(packed);
    EXPECT_EQ(Data::SchemaCodec::ParseBinary<Message::MeltMsg>(plain).SerializeAsString(),
              melt.SerializeAsString());
    EXPECT_EQ(melt.SerializeAsString(), packed);
    // The parsed message is extended by a new piece and an item. Pieces 5 and 6 leave the bag and
    // 8 enters it, so exactly one remains.
    Message::MeltMsg withPieces = melt;
    withPieces.add_generatedequips()->set_id(8);
    auto* item = withPieces.add_items();
    item->set_id(100004);
    item->set_count(65);
    EXPECT_TRUE(EquipReplyRules::ApplyMeltMsg(withPieces, sink));
    EXPECT_EQ(sink.bag.size(), 1u);
    EXPECT_EQ(sink.bag.count(8), 1u);
    EXPECT_EQ(sink.items[100004], 65);
    EXPECT_EQ(sink.meltCount, 3);

    EXPECT_TRUE(EquipReplyRules::ApplyFashionJson(
        R"({"Success":true,"Diamond":"40","DiamondConsume":"60","Fashion1":9,
    "Fashions":[{"ID":3}]})",
        sink));
    EXPECT_EQ(sink.diamond, 40);
    EXPECT_EQ(sink.diamondConsume, 60);
    EXPECT_EQ(sink.fashions, (std::vector<std::uint32_t>{3}));

    // Each refused reply carries data that would change the sink if it were applied, and the
    // malformed one throws before anything is stored, so the write counter has to stay at 0
    // throughout.
    GearTest::EquipSink untouched;
    EXPECT_FALSE(EquipReplyRules::ApplyMeltJson(
        R"({"Success":false,"Message":"no","DelectedEquips":[1],"MeltCount":4})", untouched));
    EXPECT_FALSE(EquipReplyRules::ApplyEquipJson(R"({"Message":"no","Equip1":5})", untouched));
    EXPECT_FALSE(EquipReplyRules::ApplyFashionJson(R"({"Message":"no","Diamond":"1"})", untouched));
    EXPECT_THROW(EquipReplyRules::ApplyMeltJson("not json", untouched), Data::SchemaError);
    EXPECT_EQ(untouched.writes, 0);
}

}  // namespace
}  // namespace Orvex::Config
