// The idle rate, monster, critical, kill-streak, chest drop, animation and effect tables: look-ups,
// fallbacks and their errors, preparation failures, and the competition rule of their rows.
#include <cmath>
#include <string>
#include <vector>

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "IdleTestSupport.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/idle/AnimationTable.h"
#include "data/idle/ChestDropConfigTable.h"
#include "data/idle/ChestDropSchedule.h"
#include "data/idle/CombineRule.h"
#include "data/idle/CriticalTable.h"
#include "data/idle/EffectTable.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/idle/MonsterTable.h"
#include "data/idle/ResEarly30Table.h"
#include "data/idle/ResPerFloorConfigTable.h"
#include "data/idle/SuccessiveKillingConfigTable.h"
#include "data/idle/TowerBoxDropConfigTable.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;
using IdleTest::ScriptedRandom;
using IdleTest::TableSet;

// googletest builds a new fixture object for each test, so every test starts with its own TableSet
// and loads just the rows it needs. Some calls below are static and take a row but no table. They
// need the table they refer to loaded first.
class IdleTablesTest : public ::testing::Test {
protected:
    TableSet tables;
};

TEST_F(IdleTablesTest, EarlyRatesTakeExactFloorsOnly) {
    std::string rows;
    // Row f pays f gold, so a result of 30 for floor 30 shows that the row was matched by its key.
    // The comma goes before each row except the first, because JSON allows no trailing comma.
    for (int f = 1; f <= 30; ++f)
        rows += (f > 1 ? "," : "") +
                ("\"" + std::to_string(f) + "\":{\"Gold\":" + std::to_string(f) + "}");
    auto table = tables.Load<ResEarly30Table>("{\"Contents\":{" + rows + "}}");
    EXPECT_EQ(table->GetRewardByFloor(30).gold(), 30);
    // 31 and 0 lie just outside the stored range on either side. Neither is clamped to the nearest
    // row, and the error names the floor that was asked for.
    EXPECT_EQ(ErrorOf([&] { table->GetRewardByFloor(31); }), "没有第31楼的收益配置");
    EXPECT_EQ(ErrorOf([&] { table->GetRewardByFloor(0); }), "没有第0楼的收益配置");
}

TEST_F(IdleTablesTest, PerFloorRatesFallBackToTheRanksDefaultRow) {
    // Rank 2 keeps its floor 0 row between the others, so the fallback cannot depend on position.
    // Rank 3 has no such row, so there the fallback itself fails.
    auto table = tables.Load<ResPerFloorConfigTable>(R"({"Contents":{
    "2":{"ResPerFloor":[{"Floor":5,"Gold":5},{"Floor":0,"Gold":100},{"Floor":10,"Gold":10}]},
    "3":{"ResPerFloor":[{"Floor":5,"Gold":5},{"Floor":10,"Gold":10}]}}})");
    // Floors 5 and 10 have their own rows. Floors 7 and 11 have none and take the 100 gold of
    // floor 0, which can also be asked for directly. The first element spells out std::pair
    // because the list's type is deduced from it alone.
    for (auto [floor, gold] : {std::pair{5u, 5}, {7u, 100}, {10u, 10}, {11u, 100}, {0u, 100}}) {
        EXPECT_EQ(table->GetRewardConfigByLevelAndFloor(2, floor).gold(), gold)
            << "floor " << floor;
    }
    // The message names both floors that were tried, 7 and then 0. An unknown rank gives a
    // different message, as the next check shows.
    EXPECT_EQ(ErrorOf([&] { table->GetRewardConfigByLevelAndFloor(3, 7); }),
              "没有找到楼层为7或0的配置");
    EXPECT_EQ(ErrorOf([&] { table->GetRewardConfigByLevelAndFloor(4, 5); }),
              "没有level为4的挂机配置");

    // A copy of a rank entry equals its source but has no index of its own.
    const ResPerFloorConfigTable::OneLevelResEntry copy = table->Contents().At(2);
    // The copy holds the same data, so the throw that follows comes from which object is passed,
    // not from its contents. Callers must hand over the entry held by the table.
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(copy, table->Contents().At(2)));
    EXPECT_THROW(table->GetRewardConfigByFloor(copy, 5), std::logic_error);

    // Two rows for one floor within a rank make the whole load fail, so neither silently wins.
    EXPECT_THROW(tables.Load<ResPerFloorConfigTable>(
                     R"({"Contents":{"2":{"ResPerFloor":[{"Floor":5},{"Floor":5}]}}})"),
                 std::invalid_argument);
}

TEST_F(IdleTablesTest, MonsterBuffsByLevelKeyAndGrade) {
    auto table = tables.Load<MonsterTable>(R"({"Contents":{
    "0":{"Normal":[1,2],"Boss":[30,31]}, "1":{"Boss":[40]}}})");
    // The row key is the level minus one: level 1 reads key 0 and level 2 reads key 1.
    EXPECT_EQ(table->GetMonsterBuffsId(1, MonsterType::Boss),
              (std::vector<std::uint32_t>{30, 31}));  // key 0
    EXPECT_EQ(table->GetMonsterBuffsId(2, MonsterType::Boss), (std::vector<std::uint32_t>{40}));
    // A row that exists but lists nothing for a known grade gives an empty result. An error is
    // kept for a missing row or an unknown grade.
    EXPECT_TRUE(table->GetMonsterBuffsId(1, MonsterType::Lord).empty());
    // Level 0 has no key below it: the unsigned 32-bit subtraction 0 - 1 wraps to 4294967295,
    // which is the key the message reports.
    EXPECT_EQ(ErrorOf([&] { table->GetMonsterBuffsId(0, MonsterType::Boss); }),
              "没有对应level(key)为4294967295类型为Boss的怪物信息。");
    EXPECT_EQ(ErrorOf([&] { table->GetMonsterBuffsId(3, MonsterType::Normal); }),
              "没有对应level(key)为2类型为Normal的怪物信息。");
    // Key 0 exists here, so it is the grade that is refused. A value without a name is printed as
    // its number.
    EXPECT_EQ(ErrorOf([&] { table->GetMonsterBuffsId(1, static_cast<MonsterType>(5)); }),
              "没有对应level(key)为0类型为5的怪物信息。");
    EXPECT_EQ(ErrorOf([&] { table->GetMonsterBuffsId(1, static_cast<MonsterType>(0)); }),
              "没有对应level(key)为0类型为0的怪物信息。");
}

TEST_F(IdleTablesTest, MonsterRowsByIdAndKeyWithTheirSkills) {
    // The map key 7 and the ID 9 differ on purpose, so each look-up below fails when given the
    // other's number.
    auto table = tables.Load<MonsterPropertyTable>(R"({"Contents":{"7":{"ID":9,"Name":"Goblin",
    "Skill":[{"SkillID":0,"InitialCD":1},{"SkillID":12,"InitialCD":2.5},{"SkillID":0}],
    "SpecialSkill":[{"SkillID":40,"InitialCD":-1}],"ElementType":5,"Racial":4,"MonsterType":3}}})");
    const OneMonsterProperty& row = table->GetMonsterPropertyById(9);
    // Comparing addresses shows that both look-ups return the same stored row and not equal
    // copies.
    EXPECT_EQ(&table->GetMonsterPropertyByKey(7), &row);
    EXPECT_EQ(ErrorOf([&] { table->GetMonsterPropertyById(7); }), "没有id为7的怪物信息");
    EXPECT_EQ(ErrorOf([&] { table->GetMonsterPropertyByKey(9); }), "没有key为9的怪物信息");

    // The begin and end iterators come from two separate calls, which is valid only because both
    // calls refer to the same stored container. The two entries with SkillID 0 are left out, while
    // a negative InitialCD is kept as it is.
    std::vector<std::pair<std::uint32_t, float>> skills(table->GetAllSkills(row).begin(),
                                                        table->GetAllSkills(row).end());
    EXPECT_EQ(skills, (std::vector<std::pair<std::uint32_t, float>>{{12, 2.5f}, {40, -1.0f}}));
    EXPECT_EQ(MonsterPropertyTable::GetElementType(row), ElementType::Dark);
    EXPECT_EQ(MonsterPropertyTable::GetRacial(row), MonsterRacial::Undead);
    EXPECT_EQ(MonsterPropertyTable::GetMonsterType(row), MonsterType::Boss);

    EXPECT_EQ(table->GetName(row), "Goblin");
    // The name is translated when it is read, not when the table is loaded: the same row gives a
    // new result once a function is set.
    table->SetTranslationFunc([](const std::string& term) { return "[" + term + "]"; });
    EXPECT_EQ(table->GetName(row), "[Goblin]");
    table->SetTranslationFunc(nullptr);

    // The buff getters take only a monster row, so the buff table has to be loaded before they are
    // called. AttackPerSecond and AttackRatio hold the buff table's keys, not its BuffId values: 3
    // leads to BuffId 103 and 1 to BuffId 100.
    tables.Load<BuffsPropertyTable>(R"({"Contents":{"1":{"BuffId":100},"3":{"BuffId":103}}})");
    auto armed = tables.Load<MonsterPropertyTable>(
        R"({"Contents":{"1":{"ID":1,"AttackValue":{"AttackPerSecond":3,"AttackRatio":1}},
    "2":{"ID":2,"AttackValue":{"AttackPerSecond":8}}, "3":{"ID":3}}})");
    EXPECT_EQ(
        MonsterPropertyTable::GetAttackPerSecondBuff(armed->GetMonsterPropertyById(1))->buffid(),
        103u);
    EXPECT_EQ(MonsterPropertyTable::GetAttackRatioBuff(armed->GetMonsterPropertyById(1))->buffid(),
              100u);
    // Row 2 has an AttackValue whose key 8 matches no buff. Row 3 has no AttackValue at all and
    // gets a message of its own.
    EXPECT_EQ(ErrorOf([&] {
                  MonsterPropertyTable::GetAttackPerSecondBuff(armed->GetMonsterPropertyById(2));
              }),
              "找不到ID为8的buff信息");
    EXPECT_EQ(ErrorOf([&] {
                  MonsterPropertyTable::GetAttackRatioBuff(armed->GetMonsterPropertyById(3));
              }),
              "monster 3 has no AttackValue");

    // A row carried by a report has no prepared skills until it is prepared itself.
    const OneMonsterProperty carried = row;
    // Copying a row does not carry its prepared skills along. PrepareSkills works from the row
    // alone and again drops the two zero ids, leaving two of the four entries.
    EXPECT_THROW(table->GetAllSkills(carried), std::logic_error);
    EXPECT_EQ(MonsterPropertyTable::PrepareSkills(carried).size(), 2u);
}

TEST_F(IdleTablesTest, MonsterPreparationFailsOnRepeatedIdsAndSkills) {
    // Skill 12 occurs once in each list, yet the load fails: ids must be unique across Skill and
    // SpecialSkill together.
    EXPECT_THROW(
        tables.Load<MonsterPropertyTable>(
            R"({"Contents":{"1":{"ID":3,"Skill":[{"SkillID":12}],"SpecialSkill":[{"SkillID":12}]}}})"),
        std::invalid_argument);
    // The map keys 1 and 2 differ, but the shared ID 3 would make the look-up by id ambiguous.
    EXPECT_THROW(tables.Load<MonsterPropertyTable>(R"({"Contents":{"1":{"ID":3},"2":{"ID":3}}})"),
                 std::invalid_argument);
    // A failed load leaves no table installed. This also relies on no earlier test's table still
    // being in place.
    EXPECT_EQ(MonsterPropertyTable::Instance(), nullptr);
}

TEST_F(IdleTablesTest, CriticalSeedOfTheBandBelowTheChance) {
    // Stored out of order; Maximum plays no part.
    auto table = tables.Load<CriticalTable>(R"({"Contents":{
    "3":{"Minimum":0.5,"Maximum":0.6,"Seed":0.2}, "1":{"Minimum":0,"Maximum":9,"Seed":0.01},
    "2":{"Minimum":0.2,"Maximum":0.3,"Seed":0.05}}})");
    // The seed comes from the band with the highest Minimum strictly below the chance. 0.5 equals
    // the Minimum of row 3 and therefore still takes 0.05 from the 0.2 band, while 0.9 lies above
    // it and takes 0.2.
    for (auto [chance, seed] :
         {std::pair{0.3f, 0.05f}, {0.5f, 0.05f}, {0.9f, 0.2f}, {0.0001f, 0.01f}}) {
        EXPECT_EQ(table->GetCriticalSeedByCriticalChance(chance), seed) << "chance " << chance;
    }
    // Zero is not strictly above the lowest Minimum of 0, and NaN compares false with every
    // number, so no band matches. The Get form throws where the Find form returns nullopt.
    for (float chance : {0.0f, -1.0f, std::nanf("")}) {
        EXPECT_THROW(table->GetCriticalSeedByCriticalChance(chance), std::runtime_error)
            << "chance " << chance;
        EXPECT_EQ(table->FindCriticalSeed(chance), std::nullopt) << "chance " << chance;
    }
    auto empty = tables.Load<CriticalTable>(R"({"Contents":{}})");
    EXPECT_EQ(empty->FindCriticalSeed(0.5f), std::nullopt);
    // Two bands with the same Minimum would leave the choice between their seeds open, so the load
    // is refused.
    EXPECT_THROW(
        tables.Load<CriticalTable>(R"({"Contents":{"1":{"Minimum":0.2},"2":{"Minimum":0.2}}})"),
        std::invalid_argument);
}

TEST_F(IdleTablesTest, KillStreakFallsBackToTheLargestStreakAboveTheTable) {
    auto table = tables.Load<SuccessiveKillingConfigTable>(R"({"Contents":{
    "3":{"Pic":"k3","ItemId":100010,"ItemCount":1}, "6":{"Pic":"k6","ItemCount":5}, "4":{"Pic":"k4","ItemCount":2}}})");
    struct Case {
        std::int32_t count;
        const char* pic;  // null: no row
        std::int64_t reward;
    };
    // 4 and 6 match their own rows, and 9 lies above the largest streak and takes row 6. 5 falls
    // in a gap below the largest streak, so it gets no fallback, and neither do counts below the
    // first row.
    for (const Case& c : {Case{4, "k4", 2}, Case{9, "k6", 5}, Case{6, "k6", 5}, Case{5, nullptr, 0},
                          Case{0, nullptr, 0}, Case{1, nullptr, 0}, Case{-1, nullptr, 0}}) {
        // The reward query answers 0 for a count without a row, whereas the row look-up further
        // down throws for the same count.
        EXPECT_EQ(table->GetRewardBySuccessiveKillingCount(c.count), c.reward)
            << "count " << c.count;
        if (c.pic) {
            EXPECT_EQ(SuccessiveKillingConfigTable::GetArtFontName(
                          table->GetConfigBySuccessiveKillingCount(c.count)),
                      c.pic);
        } else {
            EXPECT_EQ(ErrorOf([&] { table->GetConfigBySuccessiveKillingCount(c.count); }),
                      "没有连杀数量为" + std::to_string(c.count) + "的配置");
        }
    }
    const OneSuccessKillingConfig& three = table->GetConfigBySuccessiveKillingCount(3);
    // The JSON row carries no id field, so the 3 comes from the row's key in the map.
    EXPECT_EQ(table->GetID(three), 3u);
    EXPECT_EQ(table->GetReward(three), (std::pair<std::uint32_t, std::int64_t>{100010, 1}));

    auto single =
        tables.Load<SuccessiveKillingConfigTable>(R"({"Contents":{"5":{"ItemCount":7}}})");
    // With a single row, that row is also the largest streak: 5 and everything above it pay 7,
    // while 4 pays nothing.
    EXPECT_EQ(single->GetRewardBySuccessiveKillingCount(5), 7);
    EXPECT_EQ(single->GetRewardBySuccessiveKillingCount(250), 7);
    EXPECT_EQ(single->GetRewardBySuccessiveKillingCount(4), 0);

    // An empty table loads and grants no bonus.
    auto empty = tables.Load<SuccessiveKillingConfigTable>(R"({"Contents":{}})");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetRewardBySuccessiveKillingCount(3), 0);
    EXPECT_EQ(ErrorOf([&] { empty->GetConfigBySuccessiveKillingCount(3); }),
              "没有连杀数量为3的配置");
}

TEST_F(IdleTablesTest, ChestScheduleTiersByElapsedHours) {
    auto chests = tables.Load<ChestDropConfigTable>(R"({"Contents":{
    "1":{"ChestProbs":[{"Duration":0,"Param":0.1},{"Duration":1,"Param":0.3},{"Duration":4,"Param":0.6}]},
    "2":{"ChestProbs":[{"Duration":1,"Param":1},{"Duration":8,"Param":3},{"Duration":24,"Param":5}]}}})");
    // The battle schedule is the row with key 1 and the offline schedule the one with key 2.
    // Below, a table holding just one of them throws out_of_range for the other.
    const OneChestDropConfig& battle = chests->DropConfigInBattle();
    struct Draw {
        double hours;
        double draw;
        bool drops;
    };
    // Param is compared widened from float: 0.1f lies just above the double 0.1.
    for (const Draw& d :
         {Draw{0.5, 0.09, true}, Draw{0.5, 0.1, true}, Draw{0.5, static_cast<double>(0.1f), false},
          Draw{1, 0.29, true}, Draw{10, 0.59, true}, Draw{10, static_cast<double>(0.6f), false},
          Draw{-1, 0.0, false}}) {
        ScriptedRandom random({}, {d.draw});
        // A chest drops when the draw is strictly below the Param of the tier reached, and a tier
        // counts as reached at exactly its Duration: 1 hour already uses 0.3, so 0.29 drops.
        EXPECT_EQ(ChestDropSchedule::CanDrop(battle, d.hours, random), d.drops)
            << d.hours << " h, draw " << d.draw;
        // This holds for -1 hours too, where no tier is reached: the draw is still consumed, so
        // the number of draws does not depend on the elapsed time.
        EXPECT_TRUE(random.Done()) << "every call draws";
    }
    const OneChestDropConfig& offline = chests->DropConfigOffline();
    // Offline, Param is a count and not a chance. Half an hour reaches no tier and gives 0, and 30
    // hours stays at the last tier's 5.
    for (auto [hours, count] : {std::pair{0.5, 0}, {1.0, 1}, {8.0, 3}, {30.0, 5}}) {
        EXPECT_EQ(ChestDropSchedule::GetDropCount(offline, hours), count) << hours << " h";
    }

    // The last reached tier in stored order wins; counts truncate toward zero.
    auto odd = tables.Load<ChestDropConfigTable>(R"({"Contents":{
    "1":{"ChestProbs":[{"Duration":5,"Param":2.9},{"Duration":1,"Param":-0.5}]}}})");
    // After 6 hours both tiers are reached, and the later stored -0.5 wins over 2.9. Truncation
    // makes it 0, where rounding down would give -1.
    EXPECT_EQ(ChestDropSchedule::GetDropCount(odd->DropConfigInBattle(), 6), 0);
    // After 3 hours the first stored tier, at 5 hours, is not reached. The search has to pass over
    // it and go on to the 1-hour tier.
    EXPECT_EQ(ChestDropSchedule::GetDropInfoByTime(odd->DropConfigInBattle(), 3)->param(), -0.5f);
    EXPECT_THROW(odd->DropConfigOffline(), std::out_of_range);

    auto boxes = tables.Load<TowerBoxDropConfigTable>(
        R"({"Contents":{"2":{"BoxProbs":[{"Duration":2,"Param":2.9}]}}})");
    EXPECT_EQ(ChestDropSchedule::GetDropCount(boxes->DropConfigOffline(), 2), 2);
    // A draw of 0.0 is below any positive Param, so the refusal can only come from having no tier
    // at 1.5 hours.
    ScriptedRandom random({}, {0.0});
    EXPECT_FALSE(
        ChestDropSchedule::CanDrop(boxes->DropConfigOffline(), 1.5, random));  // no tier yet
    EXPECT_THROW(boxes->DropConfigInBattle(), std::out_of_range);
}

TEST_F(IdleTablesTest, AnimationAndEffectRowsByIdOrTheirErrors) {
    auto animations =
        tables.Load<AnimationTable>(R"({"Contents":{"3":{"ID":3,"Animation":"Stun"}}})");
    auto effects =
        tables.Load<EffectTable>(R"({"Contents":{"4":{"ID":4,"Effect":"Effects/Stun"}}})");
    EXPECT_EQ(animations->GetOneAnimationConfig(3).animation(), "Stun");
    EXPECT_EQ(effects->GetOneEffectConfig(4).effect(), "Effects/Stun");
    // Both tables are asked for the same absent id, so the messages differ only in the kind of row
    // they name.
    EXPECT_EQ(ErrorOf([&] { animations->GetOneAnimationConfig(9); }), "没有id为9的动画配置");
    EXPECT_EQ(ErrorOf([&] { effects->GetOneEffectConfig(9); }), "没有id为9的特效配置");
}

// The rule works on plain records, so this test needs no fixture and loads no table.
TEST(CombineRuleTest, HowANewRecordMeetsOnePlaying) {
    struct Case {
        const char* what;
        CombineRule::Record playing;  // ID, Type, RejectType, Priority
        CombineRule::Record incoming;
        bool playingStays;
        bool incomingEnters;
    };
    // The third number selects the rule. Type 1 compares priorities only between records of the
    // same Type, and type 2 beats types 1 and 3 whatever their priority. Two of type 2 compare
    // priorities even across Types, and type 3 replaces only a record with the same ID, ignoring
    // priority. Where priorities are compared, a tie goes to the newer record.
    const Case cases[] = {
        {"same kind, equal priority: the newer replaces", {1, 7, 1, 5}, {2, 7, 1, 5}, false, true},
        {"same kind, lower priority: turned away", {1, 7, 1, 5}, {2, 7, 1, 4}, true, false},
        {"same kind, higher priority: replaces", {1, 7, 1, 5}, {2, 7, 1, 6}, false, true},
        {"other kinds: both shown", {1, 7, 1, 5}, {2, 8, 1, 9}, true, true},
        {"priority-all sweeps a priority-type", {1, 7, 1, 50}, {2, 8, 2, 0}, false, true},
        {"priority-no beside a priority-type", {1, 7, 1, 5}, {2, 7, 3, 9}, true, true},
        {"priority-all turns away priority-type", {1, 7, 2, 0}, {2, 7, 1, 99}, true, false},
        {"priority-all turns away priority-no", {1, 7, 2, 0}, {2, 7, 3, 99}, true, false},
        {"priority-all meets a weaker priority-all", {1, 7, 2, 5}, {2, 8, 2, 4}, true, false},
        {"priority-all meets an equal priority-all", {1, 7, 2, 5}, {2, 8, 2, 5}, false, true},
        {"priority-no of the same id is refreshed", {4, 7, 3, 0}, {4, 9, 3, -5}, false, true},
        {"priority-no of another id: both shown", {4, 7, 3, 0}, {5, 7, 3, 9}, true, true},
        {"priority-no gives way to priority-all", {4, 7, 3, 9}, {5, 7, 2, -9}, false, true},
    };
    for (const Case& c : cases) {
        // The argument order matters: the record already playing comes first, because ties are
        // decided in favour of the second.
        const auto verdict = CombineRule::CombineTwo(c.playing, c.incoming);
        ASSERT_TRUE(verdict) << c.what;
        EXPECT_EQ(verdict->playingStays, c.playingStays) << c.what;
        EXPECT_EQ(verdict->incomingEnters, c.incomingEnters) << c.what;
    }
    // An unknown reject type gives no verdict even against type 2, which otherwise overrides by
    // itself, so callers must test the result before reading it.
    EXPECT_EQ(CombineRule::CombineTwo({1, 7, 4, 0}, {2, 7, 2, 9}), std::nullopt)
        << "reject type 4 is not settled";

    // The four values all differ, so a mix-up between fields would show. The priority is negative
    // to check that its sign survives.
    OneEffectConfig row;
    row.set_id(3);
    row.set_type(2);
    row.set_rejecttype(1);
    row.set_priority(-4);
    const CombineRule::Record record = CombineRule::Of(row);
    EXPECT_EQ(record.ID, 3u);
    EXPECT_EQ(record.sortType, 2);
    EXPECT_EQ(record.rejectType, 1);
    EXPECT_EQ(record.Priority, -4);
}

}  // namespace
}  // namespace Orvex::Config
