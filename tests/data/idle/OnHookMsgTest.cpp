// The idle report and reply messages in the JSON text the client sends and receives: field names as
// the schema spells them, defaults left out, embedded boss rows and difficulty configurations whole.
#include <string>

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "Messages/OnHookMsg.pb.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Message {
namespace {

using Data::SchemaCodec;
using google::protobuf::util::MessageDifferencer;

// Builds idle battle reports, boss fight reports and replies as protobuf messages and holds them
// against the JSON text that SchemaCodec writes and reads. The reports go from message to text,
// where key fragments are looked for, and back through the parser to be compared whole with the
// message they came from. The reply starts from a JSON literal instead and is read through its
// getters. The tests share no state.
TEST(OnHookMsgTest, BossReportTravelsWithItsRowsAsJson) {
    BattleHookMsg report;
    OneBattleMsg* boss = report.add_battles();
    // 1,800,000,000 seconds after the Unix epoch is 2027-01-15 08:00:00 UTC, the text searched for
    // below, so the two must change together.
    boss->mutable_endtime()->set_seconds(1'800'000'000);
    boss->set_isboss(true);
    boss->set_successivekill(1);
    boss->set_win(true);
    // Only index 2 is true. The false entries must still be written, since dropping them would
    // move the true one to another position.
    for (int i = 0; i < 5; ++i)
        boss->add_autosellsetting(i == 2);
    boss->set_floor(12);
    boss->mutable_monsterproperty()->set_id(201);
    boss->mutable_monsterproperty()->add_skill()->set_skillid(5101);
    boss->mutable_levelstage()->mutable_boss()->set_bossid(201);
    boss->mutable_levelstage()->set_rankrequirement(3);
    boss->mutable_battlerecordvs()->set_time(42.5f);
    // A second row with a single field set shows that rows keep their own fields. Neither row sets
    // Smart, which is why its name may not occur anywhere in the text.
    report.add_battles()->set_monstercount(7);

    const std::string json = SchemaCodec::ToJson(report);
    for (const char* key :
         {"\"Battles\"", "\"EndTime\":\"2027-01-15T08:00:00Z\"", "\"IsBoss\":true",
          "\"AutoSellSetting\":[false,false,true,false,false]", "\"MonsterProperty\":{\"ID\":201",
          "\"LevelStage\":{\"Boss\":{\"BossID\":201}", "\"BattleRecordVS\"",
          "\"MonsterCount\":7"}) {
        EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
    }
    EXPECT_EQ(json.find("\"Smart\""), std::string::npos) << "defaults are left out";
    // Whole-message equality also covers values that no fragment names, such as the rank
    // requirement of 3 and the time of 42.5.
    EXPECT_TRUE(MessageDifferencer::Equals(SchemaCodec::ParseJson<BattleHookMsg>(json), report));
}

TEST(OnHookMsgTest, RepliesAndBossFightReportsReadByTheirFieldNames) {
    // The 64-bit amounts arrive as quoted strings and must still read as numbers, while the
    // Unknown object has to be skipped without failing the parse.
    const auto reply =
        SchemaCodec::ParseJson<ResponseMsg>(R"({"Success":true,"Message":"FloorDiff","Gold":"1200",
    "Floor":101,"EnterRank":true,"BossReward":{"Gold":"500","Items":[{"ID":100008,"Count":"20"}],"Equip":{"EID":8}},
    "UsedItem":{"ID":105001,"Count":"3"},"Unknown":{"x":1}})");
    EXPECT_EQ(reply.message(), "FloorDiff");
    EXPECT_EQ(reply.gold(), 1200);
    EXPECT_EQ(reply.floor(), 101u);
    EXPECT_TRUE(reply.enterrank());
    EXPECT_EQ(reply.bossreward().items(0).count(), 20);
    EXPECT_EQ(reply.bossreward().equip().eid(), 8u);
    EXPECT_EQ(reply.useditem().count(), 3);

    BossFightMsg fight;
    fight.set_progress(7);
    auto* config = fight.mutable_bossconfig();
    config->set_bossid(9);
    config->set_bosslv(2);
    config->set_bossrank(3);
    config->add_bossextraskill(550);
    config->add_reward()->set_itemid(100007);
    config->set_battlepoint(1000);
    // The three ratios are exact binary fractions, so the trip through decimal text can't disturb
    // the equality check at the end.
    config->set_hpratio(1.5f);
    config->set_atkratio(1.25f);
    config->set_spratio(0.5f);
    config->set_levelrequirement(4);
    config->set_rankrequirement(5);
    const std::string json = SchemaCodec::ToJson(fight);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: progress comes first and keeps its lower-case spelling.
    EXPECT_EQ(json.rfind("{\"progress\":7,", 0), 0u) << json;
    for (const char* key :
         {"BossId", "BossLv", "BossRank", "BossExtraSkill", "Reward", "BattlePoint", "HPRatio",
          "ATKRatio", "SPRatio", "LevelRequirement", "RankRequirement"}) {
        // The quotes make the whole name match, so a longer field name that merely contains the
        // key doesn't count.
        EXPECT_NE(json.find("\"" + std::string(key) + "\""), std::string::npos) << key;
    }
    EXPECT_TRUE(MessageDifferencer::Equals(SchemaCodec::ParseJson<BossFightMsg>(json), fight));
}

}  // namespace
}  // namespace Orvex::Message
