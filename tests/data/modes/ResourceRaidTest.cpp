// The resource raid: the open type by day of the festival window, entries by type and difficulty,
// the replies, and the JSON forms that go to the server.
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "Configs/BossFightConfig.pb.h"
#include "Messages/ActivityRaidMsg.pb.h"
#include "data/activities/ActivityConfigTable.h"
#include "data/idle/IdleTestSupport.h"
#include "data/modes/IResourceRaidStateSink.h"
#include "data/modes/RaidReplyRules.h"
#include "data/modes/ResourceRaidTable.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/base/ArgumentException.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;
using platform::DateTime;
using platform::TimeSpan;

// Loads small JSON tables and checks the resource raid around them: which type is open at a given
// time, which entry a type and difficulty name, and what a reply changes in the Counts sink. The
// open type needs two tables, so the tests load the activity window first and the raid table after
// it. The last test needs no table and only sends JSON through the codec and back.
constexpr const char* kLevels = R"({"Contents":{"2":{"RaidType":[
  {"Type":0,"Difficulty":0,"Name":"first","Monsters":[{"GroupId":1},{"GroupId":2,"BossId":5}]},
  {"Type":0,"Difficulty":0,"Name":"later"},{"Type":7,"Difficulty":1,"Name":"odd"}]}}})";

class ResourceRaidTest : public ::testing::Test {
protected:
    // The festival's resource raid window in the activity table, from its start and end texts.
    void Window(const std::string& start, const std::string& end) {
        // Start and end go in as plain text, so the same helper serves full dates and spans
        // counted from the server's open time.
        tables.Load<ActivityConfigTable>(
            R"({"Contents":{"5":{"Raid":[{"Type":1,"RaidStartTime":")" + start +
            R"(","RaidEndTime":")" + end + R"("}]}}})");
    }
    IdleTest::TableSet tables;
};

// The type follows the whole days since the window's start: day 0 is Physics, day 1 Magic, day 2
// Physics again. Days turn at 05:00, the start's time of day, not at midnight.
TEST_F(ResourceRaidTest, TheOpenTypeAlternatesEveryDayFromTheWindowsStart) {
    const DateTime start(2026, 3, 1, 5, 0, 0);
    Window("2026-03-01 05:00:00", "2026-03-04 05:00:00");
    auto raids = tables.Load<ResourceRaidTable>(kLevels);
    // A window given in full dates does not depend on the open time, so any date will do here.
    const DateTime anyOpen(2020, 1, 1);
    const auto at = [&](DateTime now) { return raids->GetCurrentRaidType(now, anyOpen); };
    EXPECT_EQ(at(start - TimeSpan::FromMinutes(1)), ResourceRaidType::None);
    EXPECT_EQ(at(start), ResourceRaidType::Physics);
    EXPECT_EQ(at(start + TimeSpan::FromDays(1) - TimeSpan::FromSeconds(1)),
              ResourceRaidType::Physics);
    EXPECT_EQ(at(start + TimeSpan::FromDays(1)), ResourceRaidType::Magic);
    EXPECT_EQ(at(start + TimeSpan::FromDays(2)), ResourceRaidType::Physics);
    // The start belongs to the window and the end does not: one tick before the end is still open,
    // and the end itself gives None.
    EXPECT_EQ(at(start + TimeSpan::FromDays(3) - TimeSpan::FromTicks(1)),
              ResourceRaidType::Physics);
    EXPECT_EQ(at(start + TimeSpan::FromDays(3)), ResourceRaidType::None);

    // Spans from the server's open time move with it.
    Window("0.05:00:00", "2.00:00:00");
    // The raid table is loaded again after each change of the window.
    raids = tables.Load<ResourceRaidTable>(kLevels);
    const DateTime open(2026, 3, 1);
    // The window starts 5 hours after opening, so 30 hours after opening is 25 hours into it,
    // which is day 1.
    EXPECT_EQ(raids->GetCurrentRaidType(open + TimeSpan::FromHours(30), open),
              ResourceRaidType::Magic);
    // With the opening a day later, the same moment is 6 hours after it and 1 hour into the
    // window, so still day 0.
    EXPECT_EQ(
        raids->GetCurrentRaidType(open + TimeSpan::FromHours(30), open + TimeSpan::FromDays(1)),
        ResourceRaidType::Physics);

    tables.Load<ActivityConfigTable>(R"({"Contents":{}})");  // no festival row: no window
    raids = tables.Load<ResourceRaidTable>(kLevels);
    EXPECT_FALSE(raids->ActivityTime());
    EXPECT_EQ(raids->GetCurrentRaidType(start, anyOpen), ResourceRaidType::None);
}

TEST_F(ResourceRaidTest, EntriesByTypeAndDifficulty) {
    auto raids = tables.Load<ResourceRaidTable>(kLevels);
    // A level without a row gives null instead of an error, so callers must check before they
    // dereference.
    EXPECT_EQ(raids->GetRaidConfig(3), nullptr);
    const OneLevelResourceRaid& row = *raids->GetRaidConfig(2);
    EXPECT_EQ(raids->Level(row), 2u);
    // Two entries share type 0 and difficulty 0, and the later one in the list wins the lookup.
    EXPECT_EQ(raids->GetRaidEntry(row, ResourceRaidType::Physics, 0)->name(), "later");
    EXPECT_EQ(raids->GetRaidEntry(row, ResourceRaidType::Magic, 0), nullptr);
    // Type 7 is kept as a plain number in the enum, so such an entry can still be found by a cast.
    EXPECT_EQ(raids->GetRaidEntry(row, static_cast<ResourceRaidType>(7), 1)->name(), "odd");
    EXPECT_EQ(ResourceRaidTable::RaidType(row.raidtype(2)), static_cast<ResourceRaidType>(7));
    // The earlier entry loses the lookup by type but stays in the row, and its level and waves can
    // still be read through it.
    const ResourceRaidEntry& first = row.raidtype(0);
    EXPECT_EQ(raids->Level(first), 2u);
    EXPECT_EQ(raids->GetMonstersCountConfig(first, 2).bossid(), 5u);
    EXPECT_EQ(ErrorOf([&] { raids->GetMonstersCountConfig(first, 3); }), "没有第3波怪物配置");
    // Wave numbers must be unique within an entry, and a repeated GroupId already fails the load.
    EXPECT_THROW(
        tables.Load<ResourceRaidTable>(
            R"({"Contents":{"1":{"RaidType":[{"Monsters":[{"GroupId":1},{"GroupId":1}]}]}}})"),
        platform::ArgumentException);
}

// Keeps the last value of each write. Both counters start at -1, so a counter that was never
// written differs from one set to 0.
class Counts final : public Data::IResourceRaidStateSink {
public:
    Counts() { items[100001] = 500; }
    std::map<std::uint32_t, std::int64_t> items;
    std::int32_t chance = -1, buys = -1;
    void SetResourceRaidChance(std::int32_t v) override { chance = v; }
    void SetResourceRaidBuyDaily(std::int32_t v) override { buys = v; }
    std::int64_t ItemCount(std::uint32_t id) const override {
        return items.count(id) ? items.at(id) : 0;
    }
    void SetItemCount(std::uint32_t id, std::int64_t total) override { items[id] = total; }
};

// A reply carries new totals, while the result carries the rise over what was held: 800 - 500 =
// 300 for item 100001, and 3 - 0 = 3 for item 7. The old count must therefore be read before the
// new one is stored.
TEST_F(ResourceRaidTest, AFinishReportsTheRiseOfEachListedItem) {
    Counts sink;
    const auto finish = Data::SchemaCodec::ParseJson<Message::ResourceRaidMsg>(
        R"({"Success":true,"ResourceRaidChance":2,"Items":[{"ID":100001,"Count":"800"},{"ID":7,"Count":"3"}]})");
    const auto gains = Data::RaidReplyRules::ApplyResourceRaidFinish(finish, sink);
    ASSERT_EQ(gains.size(), 2u);
    EXPECT_EQ(gains[0].count(), 300);
    EXPECT_EQ(gains[1].count(), 3);
    EXPECT_EQ(sink.items.at(100001), 800);
    EXPECT_EQ(sink.chance, 2);
    // A finish must leave the bought count alone; only the buy reply below sets it.
    EXPECT_EQ(sink.buys, -1);
    EXPECT_TRUE(Data::RaidReplyRules::ApplyResourceRaidBuy(
        Data::SchemaCodec::ParseJson<Message::ResourceRaidMsg>(
            R"({"Success":true,"ResourceRaidBuyDaily":1})"),
        sink));
    EXPECT_EQ(sink.buys, 1);
    Counts refused;
    // A default message has Success false, so no gains are listed and the chance keeps its -1.
    EXPECT_TRUE(
        Data::RaidReplyRules::ApplyResourceRaidFinish(Message::ResourceRaidMsg(), refused).empty());
    EXPECT_EQ(refused.chance, -1);
}

// Parsing and writing back must give the same text, which fixes field names, field order and the
// quoted form of MinCount and MaxCount. No value is zero or empty, so the result does not depend
// on how defaults are written.
TEST_F(ResourceRaidTest, GoldenJsonOfTheFormsSentToTheServer) {
    const struct {
        const char* name;
        std::string json;
        // Hides the message type, so that one loop can run cases of three different types.
        std::function<std::string(const std::string&)> roundTrip;
    } cases[] = {
        {"ResourceRaidEntry",
         R"({"MapId":1,"Type":1,"Difficulty":2,"MonsterRank":3,"BossRank":4,)"
         R"("Reward":[{"ItemId":100001,"Possibility":100,"MinCount":"5","MaxCount":"9"}],)"
         R"("Monsters":[{"GroupId":1,"MeleeMonsterPool":[101],"RangedMonsterPool":[201],"MonsterGroup":[2],)"
         R"("RangedMonsterAI":[3],"BossId":7,"Rank":8,"ExtraSkill":[9]}],"Name":"n","BattlePoint":10,"RaidRank":-1})",
         [](const std::string& j) {
             return Data::SchemaCodec::ToJson(Data::SchemaCodec::ParseJson<ResourceRaidEntry>(j));
         }},
        {"BossDifficultyConfig",
         R"({"BossId":1,"BossLv":2,"BossRank":3,"BossExtraSkill":[4],"Reward":[{"ItemId":5,"Possibility":6,"MinCount":"7",)"
         R"("MaxCount":"8"}],"BattlePoint":9,"HPRatio":1.5,"ATKRatio":2.5,"SPRatio":3.5,"LevelRequirement":10,"RankRequirement":11})",
         [](const std::string& j) {
             return Data::SchemaCodec::ToJson(
                 Data::SchemaCodec::ParseJson<OneBossConfig::BossDifficultyConfig>(j));
         }},
        {"WorldBossSpecialBuff", R"({"Id":1001,"Param":0.25})",
         [](const std::string& j) {
             return Data::SchemaCodec::ToJson(
                 Data::SchemaCodec::ParseJson<WorldBossSpecialBuff>(j));
         }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.roundTrip(c.json), c.json) << c.name;
}

}  // namespace
}  // namespace Orvex::Config
