// The idle-reward calculator over small tables: capacities, rates, draw counts, scripted draws, the
// report, offline and boss rules, and the sum of rewards.
#include "data/idle/OnHookCalculater.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "IdleTestSupport.h"
#include "Messages/OnHookMsg.pb.h"
#include "data/gear/EquipDropConfigTable.h"
#include "data/gear/EquipTable.h"
#include "data/gear/SmeltTable.h"
#include "data/idle/ResEarly30Table.h"
#include "data/idle/ResPerFloorConfigTable.h"
#include "data/idle/SuccessiveKillingConfigTable.h"
#include "framework/FlintLog.h"

namespace Orvex::Data {
namespace {

using IdleTest::ErrorOf;
using IdleTest::FakeCharacter;
using IdleTest::ScriptedRandom;
using IdleTest::TableSet;

class OnHookCalculaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        tables.Load<Config::ResEarly30Table>(R"({"Contents":{
      "1":{"Exp":6,"Gold":10,"BossGold":150}, "2":{"Exp":8,"Gold":20,"BossGold":250},
      "3":{"Exp":10,"Gold":30,"BossGold":350}, "9":{"Exp":22,"Gold":90,"BossGold":950}}})");
        // Rank 2: 1000 gold and 50 experience a minute; rank 3: 300 gold a minute.
        tables.Load<Config::ResPerFloorConfigTable>(R"({"Contents":{
      "2":{"ResPerFloor":[{"Floor":0,"Exp":50,"Gold":1000}]},
      "3":{"ResPerFloor":[{"Floor":0,"Exp":40,"Gold":300}]}}})");
        tables.Load<Config::SuccessiveKillingConfigTable>(R"({"Contents":{
      "3":{"ItemCount":1}, "4":{"ItemCount":2}, "6":{"ItemCount":5}}})");
        tables.Load<Config::SmeltTable>(R"({"Contents":{
      "1":{"GainPercent":0.1}, "2":{"GainPercent":0.2}, "3":{"GainPercent":0.3}, "4":{"GainPercent":0.4},
      "5":{"GainPercent":0.5}}})");
        // Rank 1 has templates 5 and 7 (table order), rank 2 has 21; no other rank has any.
        tables.Load<Config::EquipTable>(R"({"Contents":{
      "5":{"Rank":1}, "21":{"Rank":2}, "7":{"Rank":1}}})");
        // Ranks 1 and 3: one band, 2 minutes a roll. Rank 2, floor 1: 2 minutes; floor 2: 1 minute;
        // floor 3: 0.7 minutes; floor 4: 0.5 minutes. Weights: quality 1 30 %, quality 2 30 %,
        // quality 3 20 %; boss: quality 2 100 %.
        const std::string drops = R"({"MonsterEquip":[{"Quality":1,"EquipLv":3,"Possibility":30},
      {"Quality":2,"EquipLv":4,"Possibility":30},{"Quality":3,"EquipLv":5,"Possibility":20}],
      "BossEquip":[{"Quality":2,"EquipLv":9,"Possibility":100}]})";
        const auto band = [&](int floor, double interval) {
            return R"({"Floor":)" + std::to_string(floor) + R"(,"Interval":)" +
                   std::to_string(interval) + "," + drops.substr(1);
        };
        tables.Load<Config::EquipDropConfigTable>(R"({"Contents":{"1":{"Attribute":[)" +
                                                  band(30, 2) + R"(]},
      "2":{"Attribute":[)" + band(1, 2) + "," + band(2, 1) +
                                                  "," + band(3, 0.7) + "," + band(4, 0.5) + R"(]},
      "3":{"Attribute":[)" + band(100, 2) + "]}}}");
    }

    static Message::OneBattleMsg Report(std::int64_t endSeconds, std::vector<bool> flags,
                                        std::int32_t monsters, std::int32_t streak) {
        Message::OneBattleMsg msg;
        msg.mutable_endtime()->set_seconds(endSeconds);
        for (bool f : flags)
            msg.add_autosellsetting(f);
        msg.set_monstercount(monsters);
        msg.set_successivekill(streak);
        return msg;
    }
    // The local time `minutes` before the instant endSeconds.
    static platform::DateTime Before(std::int64_t endSeconds, double minutes) {
        return platform::DateTime::FromTimestamp(endSeconds, 0).ToLocalTime().AddMinutes(-minutes);
    }

    TableSet tables;
    FakeCharacter character;
    const std::array<bool, 5> none{};
};

TEST_F(OnHookCalculaterTest, BagCapacityByVipLevelAndExpansions) {
    struct Case {
        std::uint32_t vip;
        std::int32_t expansions;
        std::int32_t capacity;
    };
    for (const Case& c :
         {Case{0, 0, 50}, Case{3, 2, 70}, Case{4, 2, 95}, Case{4, 0, 75}, Case{10, 0, 225}}) {
        character.vip = c.vip;
        character.bagExpansion = c.expansions;
        EXPECT_EQ(OnHookCalculater::GetMaxEquipCount(character), c.capacity)
            << "VIP " << c.vip << ", " << c.expansions;
    }
}

TEST_F(OnHookCalculaterTest, BaseRatesComeFromTheRankTable) {
    character.promotion = 1;
    character.floor = 2;
    EXPECT_EQ(OnHookCalculater::GetBaseGoldReward(character), 20.0f);  // per monster
    EXPECT_EQ(OnHookCalculater::GetBaseExpReward(character), 8.0);
    character.promotion = 2;
    character.floor = 77;                                                // the rank's default row
    EXPECT_EQ(OnHookCalculater::GetBaseGoldReward(character), 1000.0f);  // per minute
    EXPECT_EQ(OnHookCalculater::GetBaseExpReward(character), 50.0);
    EXPECT_EQ(OnHookCalculater::GetBaseSupporterExpReward(character), 1.6666666f);

    character.promotion = 1;
    character.floor = 4;
    EXPECT_EQ(ErrorOf([&] { OnHookCalculater::GetBaseGoldReward(character); }),
              "没有第4楼的收益配置");
    character.promotion = 5;
    EXPECT_EQ(ErrorOf([&] { OnHookCalculater::GetBaseGoldReward(character); }),
              "没有level为5的挂机配置");
    Config::ResPerFloorConfigTable::Dispose();
    EXPECT_EQ(ErrorOf([&] { OnHookCalculater::GetBaseGoldReward(character); }), "配置为null");
}

TEST_F(OnHookCalculaterTest, GoldMultiplierAddsAutoSoldQualitiesAndGoldBuff) {
    const std::array<bool, 5> firstAndThird{true, false, true, false, false};
    OnHookCalculater::BuffMap buffs{{300, 0.5f}, {301, 0.05f}};
    EXPECT_EQ(OnHookCalculater::GetGoldBuff(&buffs, firstAndThird), 1.0f + 0.1f + 0.3f + 0.05f);
    EXPECT_EQ(OnHookCalculater::GetGoldBuff(nullptr, none), 1.0f);
    const std::array<bool, 6> sixth{false, false, false, false, false, true};
    EXPECT_EQ(ErrorOf([&] { OnHookCalculater::GetGoldBuff(nullptr, sixth); }), "没有品质为6的条目");
}

TEST_F(OnHookCalculaterTest, DrawCountRoundsHalvesToEven) {
    struct Case {
        std::uint32_t floor;  // rank 2: floor 1 rolls every 2 minutes, floor 2 every minute
        float minutes;
        std::size_t draws;
    };
    for (const Case& c : {Case{1, 5, 2}, Case{1, 7, 4}, Case{1, 3, 2}, Case{2, 0.4f, 0},
                          Case{2, 0.6f, 1}, Case{1, -6, 0}}) {
        ScriptedRandom random(
            std::vector<std::int32_t>(c.draws, 99));  // 99: past every weight, no piece
        EXPECT_TRUE(
            OnHookCalculater::GenerateEquips(2, c.floor, c.minutes, none, 10, random).empty());
        EXPECT_EQ(random.bounds, std::vector<std::int32_t>(c.draws, 100))
            << c.minutes << " minutes on floor " << c.floor;
    }
}

TEST_F(OnHookCalculaterTest, EquipmentDrawsFollowTheScript) {
    // Draws: entry 10 -> quality 1 (template pick 1 -> 7), entry 45 -> quality 2 (rank 2 has one
    // template), entry 85 -> none, entry 70 -> quality 3 (no template: the table's first, 5).
    ScriptedRandom random({10, 1, 45, 0, 85, 70});
    const auto equips = OnHookCalculater::GenerateEquips(2, 1, 8, none, 10, random);
    ASSERT_EQ(equips.size(), 3u);
    EXPECT_EQ(equips[0].eid(), 7u);
    EXPECT_EQ(equips[0].level(), 3u);
    EXPECT_EQ(equips[0].quality(), 1u);
    EXPECT_EQ(equips[0].droplevel(), 2u);
    EXPECT_EQ(equips[0].id(), 0u);
    EXPECT_EQ(equips[1].eid(), 21u);
    EXPECT_EQ(equips[2].eid(), 5u);
    EXPECT_EQ(equips[2].quality(), 3u);
    EXPECT_EQ(random.bounds, (std::vector<std::int32_t>{100, 2, 100, 1, 100, 100}));
    EXPECT_TRUE(random.Done());
}

TEST_F(OnHookCalculaterTest, FullBagAndAutoSoldQualitiesStillDraw) {
    // Room for one piece; quality 1 and 3 are sold. Four rolls: quality 1, 2, 2, 3.
    const std::array<bool, 5> firstAndThird{true, false, true, false, false};
    ScriptedRandom random({0, 0, 30, 0, 31, 0, 60});
    const auto equips = OnHookCalculater::GenerateEquips(2, 1, 8, firstAndThird, 1, random);
    ASSERT_EQ(equips.size(), 1u);
    EXPECT_EQ(equips[0].quality(), 2u);
    EXPECT_TRUE(random.Done());  // the rolls after the bag was full drew all the same

    // Flags that cover no quality skip every piece.
    ScriptedRandom skipped({0, 0, 30, 0, 31, 0, 60});
    EXPECT_TRUE(
        OnHookCalculater::GenerateEquips(2, 1, 8, std::span<const bool>{}, 10, skipped).empty());
    EXPECT_TRUE(skipped.Done());
}

TEST_F(OnHookCalculaterTest, RankOneFloorOneDropsNothingWithoutReadingTables) {
    Config::EquipDropConfigTable::Dispose();
    ScriptedRandom random;
    EXPECT_TRUE(OnHookCalculater::GenerateEquips(1, 1, 600, none, 10, random).empty());
    EXPECT_EQ(ErrorOf([&] { OnHookCalculater::GenerateEquips(2, 0, 600, none, 10, random); }),
              "配置为null");
}

TEST_F(OnHookCalculaterTest, OfflineRewardCountsTwentySecondsInSinglePrecision) {
    character.promotion = 3;  // 300 gold a minute
    ScriptedRandom random;
    const OnHookReward reward =
        OnHookCalculater::GetOnHoodReward(character, none, std::nullopt, random);
    // m = 1/3 in float: m × 300 rounds to exactly 100 in float (in double it would exceed 100).
    EXPECT_EQ(reward.gold, 100);
    EXPECT_DOUBLE_EQ(reward.exp, static_cast<double>(20.0f / 60.0f) * 40.0);
    EXPECT_EQ(reward.supporterExp, 0u);
    ASSERT_TRUE(reward.equips);
    EXPECT_TRUE(reward.equips->empty());  // floor 1 rolls every 2 minutes: round(1/6) is 0
    EXPECT_FALSE(reward.items);

    // Equipment drops within 20 seconds only where a roll takes less than two thirds of a minute.
    character.promotion = 2;
    character.floor = 3;  // 0.7 minutes a roll
    EXPECT_TRUE(
        OnHookCalculater::GetOnHoodReward(character, none, std::nullopt, random).equips->empty());
    character.floor = 4;  // 0.5 minutes a roll: one roll
    ScriptedRandom oneRoll({99});
    EXPECT_TRUE(
        OnHookCalculater::GetOnHoodReward(character, none, std::nullopt, oneRoll).equips->empty());
    EXPECT_TRUE(oneRoll.Done());
}

TEST_F(OnHookCalculaterTest, OfflineRewardCapsAtADayAndNeverGoesNegative) {
    character.floor = 2;  // rank 2: 1000 gold and 50 experience a minute, a roll every minute
    character.monthCard = true;  // 0.05 on gold and on experience
    ScriptedRandom random(std::vector<std::int32_t>(1440, 99));
    const OnHookReward day = OnHookCalculater::GetOnHoodReward(
        character, none, platform::TimeSpan::FromHours(30), random);
    EXPECT_EQ(day.gold, 1512000);  // 1440 × 1000 × 1.05 in float
    EXPECT_DOUBLE_EQ(day.exp,
                     1440.0 * 50.0 * static_cast<double>(1.05f));  // the bonus widened from float
    EXPECT_EQ(day.supporterExp, 2400u);  // 1440 × 1.6666666 rounds up in float
    EXPECT_TRUE(random.Done());

    std::vector<std::string> lines;
    auto sink =
        Flint::FlintLog::SetSink([&](platform::LogType, std::string_view line,
                                     const platform::EngineObject*) { lines.emplace_back(line); });
    const OnHookReward back =
        OnHookCalculater::GetOnHoodReward(character, none, platform::TimeSpan::FromMinutes(-10));
    Flint::FlintLog::SetSink(sink);
    EXPECT_EQ(back.gold, 0);
    EXPECT_EQ(back.exp, 0.0);
    EXPECT_EQ(back.supporterExp, 0u);
    EXPECT_TRUE(back.equips->empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("reward error, coefficient: -10"), std::string::npos) << lines[0];
}

TEST_F(OnHookCalculaterTest, ReportAtRankTwoPaysMinutesBuffsAndStreak) {
    character.monthCard = true;  // 0.05 on gold and on experience
    character.floor = 2;         // a roll every minute
    character.equipsInBag = 49;  // room for one piece
    const std::int64_t end = 1'800'000'000;
    const auto msg =
        Report(end, {false, false, false, false, false}, 0, 9);  // streak 9 earns row 6's 5
    ScriptedRandom random({0, 0, 0, 1, 99, 99, 99, 99, 99, 99, 99, 99});
    const OnHookReward reward =
        OnHookCalculater::GetOnHookRewardInBattle(character, Before(end, 10), msg, random);
    EXPECT_EQ(reward.gold, 10500 + 5000);  // ceil(10 × 1000 × 1.05) + 5 minutes of base gold
    EXPECT_DOUBLE_EQ(reward.exp, 10.0 * 50.0 * static_cast<double>(1.05f));
    EXPECT_EQ(reward.supporterExp, 16u);  // 10 × 1.6666666
    ASSERT_EQ(reward.equips->size(), 1u);
    EXPECT_EQ(reward.equips->front().eid(), 5u);
    EXPECT_FALSE(reward.items);
    EXPECT_TRUE(random.Done());

    // A report that ends before its start counts no time.
    const OnHookReward early =
        OnHookCalculater::GetOnHookRewardInBattle(character, Before(end, -3), msg, random);
    EXPECT_EQ(early.gold, 5000);
    EXPECT_EQ(early.exp, 0.0);

    Message::OneBattleMsg noEnd;
    EXPECT_FALSE(ErrorOf([&] {
                     OnHookCalculater::GetOnHookRewardInBattle(character, Before(end, 1), noEnd);
                 }).empty());
}

TEST_F(OnHookCalculaterTest, ReportAtRankOnePaysPerMonsterWithoutAutoSelling) {
    character.monthCard = true;  // 0.05 on gold and on experience
    character.promotion = 1;
    character.floor = 2;  // 20 gold and 8 experience a monster; a roll every 2 minutes
    const std::int64_t end = 1'800'000'000;
    // The report's own flags sell everything; the rank-1 rule sells nothing all the same.
    ScriptedRandom random({0, 0, 30, 0});
    const OnHookReward reward = OnHookCalculater::GetOnHookRewardInEarlyBattle(
        character, Before(end, 4), Report(end, {true, true, true, true, true}, 5, 4), random);
    EXPECT_EQ(reward.gold, 105 + 40);  // ceil(20 × 5 × 1.05) + 2 monsters' worth for a streak of 4
    EXPECT_DOUBLE_EQ(reward.exp, 8.0 * 5.0 * static_cast<double>(1.05f));
    EXPECT_EQ(reward.supporterExp, 0u);
    ASSERT_EQ(reward.equips->size(), 2u);
    EXPECT_EQ(reward.equips->at(0).eid(), 5u);
    EXPECT_EQ(reward.equips->at(1).eid(), 21u);
    EXPECT_EQ(reward.equips->at(1).droplevel(), 1u);

    ScriptedRandom nothing({99, 99});
    const OnHookReward idle = OnHookCalculater::GetOnHookRewardInEarlyBattle(
        character, Before(end, 4), Report(end, {}, 0, 0), nothing);
    EXPECT_EQ(idle.gold, 0);
    EXPECT_EQ(idle.exp, 0.0);
    EXPECT_TRUE(nothing.Done());  // the minutes still roll for equipment
}

TEST_F(OnHookCalculaterTest, BossRewardsByRankAndFloor) {
    character.promotion = 1;
    struct Case {
        std::int32_t floor;
        std::uint32_t eid;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 3}, Case{3, 8}, Case{4, 2}, Case{5, 4}, Case{6, 7},
                          Case{7, 5}, Case{8, 6}}) {
        character.floor = c.floor;
        ScriptedRandom random;
        const auto equip =
            OnHookCalculater::GenerateBossEquip(1, static_cast<std::uint32_t>(c.floor), random);
        EXPECT_EQ(equip.eid(), c.eid) << "floor " << c.floor;
        EXPECT_EQ(equip.level(), 1u);
        EXPECT_EQ(equip.quality(), 1u);
        EXPECT_EQ(equip.droplevel(), 1u);
    }

    character.floor = 3;
    const OnHookReward third = OnHookCalculater::GetBossReward(character);
    EXPECT_EQ(third.gold, 350);
    ASSERT_EQ(third.items->size(), 2u);
    EXPECT_EQ(third.items->at(0).id(), 100008u);
    EXPECT_EQ(third.items->at(0).count(), 20);
    EXPECT_EQ(third.items->at(1).id(), 100007u);
    EXPECT_EQ(third.items->at(1).count(), 10);
    ASSERT_EQ(third.equips->size(), 1u);
    EXPECT_EQ(third.equips->front().eid(), 8u);
    EXPECT_EQ(third.exp, 0.0);
    EXPECT_EQ(third.supporterExp, 0u);

    // Floor 9: a boss piece from the drop row (quality 2, the one rank-2 template) and 6 fillers.
    character.floor = 9;
    ScriptedRandom random({0, 0, 1, 2, 3, 4, 5, 8});
    const OnHookReward ninth = OnHookCalculater::GetBossReward(character, random);
    EXPECT_EQ(ninth.gold, 950);
    ASSERT_EQ(ninth.equips->size(), 7u);
    EXPECT_EQ(ninth.equips->at(0).eid(), 21u);
    EXPECT_EQ(ninth.equips->at(0).level(), 9u);
    EXPECT_EQ(ninth.equips->at(0).droplevel(), 1u);
    std::vector<std::uint32_t> fillers;
    for (std::size_t i = 1; i < 7; ++i) {
        fillers.push_back(ninth.equips->at(i).eid());
        EXPECT_EQ(ninth.equips->at(i).quality(), 1u);
    }
    EXPECT_EQ(fillers, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 8}));
    EXPECT_EQ(random.bounds, (std::vector<std::int32_t>{100, 1, 9, 9, 9, 9, 9, 9}));

    character.promotion = 2;  // 1000 gold a minute: six minutes' worth, no multiplier
    character.monthCard = true;
    ScriptedRandom boss({0, 0});
    const OnHookReward second = OnHookCalculater::GetBossReward(character, boss);
    EXPECT_EQ(second.gold, 6000);
    EXPECT_EQ(second.exp, 0.0);
    EXPECT_EQ(second.equips->front().droplevel(), 2u);
}

TEST_F(OnHookCalculaterTest, InfoToProtoNeedsADropEntry) {
    EXPECT_EQ(ErrorOf([] { OnHookCalculater::InfoToProto(nullptr, 1); }), "未找到掉落信息");
}

TEST(OnHookRewardTest, SumJoinsListsIntoANewReward) {
    const auto pieces = [](std::vector<std::uint32_t> eids) {
        std::vector<EquipProto> equips;
        for (std::uint32_t eid : eids)
            equips.emplace_back().set_eid(eid);
        return equips;
    };
    OnHookReward none;
    none.gold = 5;
    none.exp = 1.5;
    none.supporterExp = 4294967295u;
    OnHookReward three;
    three.gold = 7;
    three.exp = 2.0;
    three.supporterExp = 2;
    three.equips = pieces({1, 2, 3});
    const OnHookReward sum = none + three;
    EXPECT_EQ(sum.gold, 12);
    EXPECT_EQ(sum.exp, 3.5);
    EXPECT_EQ(sum.supporterExp, 1u);  // wraps
    EXPECT_EQ(sum.equips->size(), 3u);
    EXPECT_FALSE(sum.items);
    EXPECT_FALSE(none.equips);  // the first operand keeps its own lists

    OnHookReward a;
    a.equips = pieces({1, 2});
    OnHookReward b;
    b.equips = pieces({3, 4});
    const OnHookReward ab = a + b;
    std::vector<std::uint32_t> eids;
    for (const auto& e : *ab.equips)
        eids.push_back(e.eid());
    EXPECT_EQ(eids, (std::vector<std::uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(a.equips->size(), 2u);
}

}  // namespace
}  // namespace Orvex::Data
