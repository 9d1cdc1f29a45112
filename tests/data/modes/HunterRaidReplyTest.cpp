// The hunter tables, the hunt start and the solo raid replies.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Messages/RaidMsg.pb.h"
#include "Messages/VitalityMsg.pb.h"
#include "data/idle/IdleTestSupport.h"
#include "data/modes/BonusHunterTable.h"
#include "data/modes/HunterTable.h"
#include "data/modes/IRaidStateSink.h"
#include "data/modes/RaidReplyRules.h"
#include "data/modes/TeamWorkTable.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"
#include "platform/base/ArgumentException.h"
#include "platform/base/ArgumentOutOfRangeException.h"

namespace Orvex::Data {
namespace {

using IdleTest::ErrorOf;
using IdleTest::ScriptedRandom;
using Writes = std::vector<std::string>;

class RecordingRaidSink final : public IRaidStateSink {
public:
    Writes writes;
    std::vector<std::pair<std::int32_t, std::int32_t>>
        pending;  // hero tasks that ask for an update

    void SetRaidChance(std::int32_t v) override {
        writes.push_back("RaidChance=" + std::to_string(v));
    }
    void SetRaidAssistantChance(std::int32_t v) override {
        writes.push_back("RaidAssistantChance=" + std::to_string(v));
    }
    void SetRaidCount(std::int32_t v) override {
        writes.push_back("RaidCount=" + std::to_string(v));
    }
    void SetItemCount(std::uint32_t id, std::int64_t total) override {
        writes.push_back("Item" + std::to_string(id) + "=" + std::to_string(total));
    }
    void AdvanceAssistTask(std::int32_t amount) override {
        writes.push_back("Assist+" + std::to_string(amount));
    }
    bool ShouldUpdateHeroTask(std::int32_t type, std::int32_t param) const override {
        for (const auto& p : pending) {
            if (p.first == type && p.second == param)
                return true;
        }
        return false;
    }
    void RefreshHeroTasks() override { writes.push_back("HeroTasks"); }
};

class HunterRaidReplyTest : public ::testing::Test {
protected:
    IdleTest::TableSet tables;
};

TEST_F(HunterRaidReplyTest, HunterSettingsAndGrades) {
    auto hunter = tables.Load<Config::HunterTable>(R"({"Contents":{"1":{"ApMax":5,"RewardId":[9],
    "Recover":[{"Item":7,"Num":"3"},{"Item":8,"Num":"4294967297"}],"Raid":[{"Difficulty":[{"Name":"a"},{"Name":"b"}]}]}}})");
    TestSupport::FakeCharacter player;
    EXPECT_EQ(hunter->GetMaxHP(player), 5);
    struct Expanded final : TestSupport::FakeCharacter {
        std::int32_t GetVitalityExpansion() const override { return 2; }
    } expanded;
    EXPECT_EQ(hunter->GetMaxHP(expanded), 7);
    EXPECT_EQ(hunter->GetRecoverCountByItemId(7), 3);
    EXPECT_EQ(hunter->GetRecoverCountByItemId(8), 1);  // the low 32 bits
    EXPECT_EQ(hunter->GetRecoverCountByItemId(6), 0);
    ScriptedRandom keys({}, {0.7});
    EXPECT_EQ(hunter->GetExtraRewardId(keys), 9u);
    ScriptedRandom index({1});
    EXPECT_EQ(Config::HunterTable::RandomDifficulty(hunter->HunterConfig().raid(0), index).name(),
              "b");

    EXPECT_THROW(tables.Load<Config::HunterTable>(R"({"Contents":{"2":{}}})"), std::out_of_range);
    EXPECT_THROW(tables.Load<Config::HunterTable>(
                     R"({"Contents":{"1":{"Recover":[{"Item":7},{"Item":7}]}}})"),
                 platform::ArgumentException);
    EXPECT_EQ(Config::HunterTable::Instance(), hunter);
}

TEST_F(HunterRaidReplyTest, AHuntStartsTheDifficultyTheServerNames) {
    auto hunts = tables.Load<Config::BonusHunterTable>(
        R"({"Contents":{"0":{"Difficulty":[{"TimeLimit":60},{"TimeLimit":90},{"TimeLimit":120}]}}})");
    const auto reply =
        SchemaCodec::ParseJson<Message::VitalityMsg>(R"({"Success":true,"Diffculty":2})");
    EXPECT_EQ(
        RaidReplyRules::StartedHunt(reply, Config::BonusHunterType::Rogue, *hunts)->timelimit(),
        120);
    EXPECT_EQ(
        RaidReplyRules::StartedHunt(Message::VitalityMsg(), Config::BonusHunterType::Rogue, *hunts),
        nullptr);
    EXPECT_EQ(ErrorOf([&] { hunts->GetBonusHunger(Config::BonusHunterType::Bandit); }),
              "没有类型为Bandit的赏金任务配置");
    auto past = SchemaCodec::ParseJson<Message::VitalityMsg>(R"({"Success":true,"Diffculty":3})");
    EXPECT_EQ(
        ErrorOf([&] { RaidReplyRules::StartedHunt(past, Config::BonusHunterType::Rogue, *hunts); }),
        "Diffculty 3 is outside the 3 difficulties of Rogue");
}

TEST_F(HunterRaidReplyTest, ASoloRaidFinishStoresCountersAndListsAWinsRewards) {
    const std::int32_t code = Config::TeamWorkTable::GetCode(2, 3, 1);  // index 4, series 2
    EXPECT_EQ(RaidReplyRules::RaidWinParam(code), 4 + 6 - 3);
    const std::string json =
        R"({"Success":true,"RaidChance":2,"RaidCount":5,"RaidAssistantChance":1,)"
        R"("Items":[{"ID":106004,"Count":"0"}],"Rewards":[{"ID":100001,"Count":"300"}],)"
        R"("Friends":[{}],"CurrentDifficulty":9})";
    RecordingRaidSink won;
    won.pending = {{RaidReplyRules::CustomRaidWin, 7}};
    const auto rewards = RaidReplyRules::ApplyWinJson(json, code, true, won);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].count(), 300);
    EXPECT_EQ(won.writes, (Writes{"RaidChance=2", "RaidAssistantChance=1", "RaidCount=5",
                                  "Assist+1", "Item106004=0", "HeroTasks"}));
    RecordingRaidSink lost;
    EXPECT_TRUE(RaidReplyRules::ApplyWinJson(json, code, false, lost).empty());
    EXPECT_EQ(lost.writes,
              (Writes{"RaidChance=2", "RaidAssistantChance=1", "RaidCount=5", "Item106004=0"}));

    RecordingRaidSink refused;
    EXPECT_TRUE(RaidReplyRules::ApplyWinJson(R"({"RaidChance":2})", code, true, refused).empty());
    EXPECT_TRUE(RaidReplyRules::ApplyWinJson("{", code, true, refused).empty());  // dropped
    EXPECT_FALSE(RaidReplyRules::ApplyEnter(Message::RaidMsg(), refused));
    EXPECT_TRUE(refused.writes.empty());
    EXPECT_TRUE(RaidReplyRules::ApplyEnter(
        SchemaCodec::ParseJson<Message::RaidMsg>(R"({"Success":true})"), refused));
    EXPECT_TRUE(refused.writes.empty());
}

}  // namespace
}  // namespace Orvex::Data
