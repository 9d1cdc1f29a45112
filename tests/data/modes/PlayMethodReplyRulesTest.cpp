// The play-method replies: which fields each request takes, the refused replies, the trial finish
// that must not wipe the trial code, and replies that do not parse.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Messages/PlayMethodMsg.pb.h"
#include "RecordingPlayMethodSink.h"
#include "data/modes/PlayMethodReplyRules.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"

namespace Orvex::Data {
namespace {

using PlayOp = PlayMethodReplyRules::Operation;
using Writes = std::vector<std::string>;

// Feeds JSON replies to PlayMethodReplyRules::ApplyJson and checks what reaches a
// RecordingPlayMethodSink. The sink keeps one list of "Name=value" lines, so a comparison covers
// fields, values and order at once. The returned bool follows Success, and a reply without that
// field counts as refused. One test stops at the codec and reads the parsed message itself.
constexpr const char* kFull =
    R"({"Success":true,"Chance":4,"Diamond":"90","Progress":19,"BuyDaily":2,)"
    R"("Items":[{"ID":106002,"Count":"3"}],"DiamondConsume":60})";

TEST(PlayMethodReplyRulesTest, EachRequestTakesItsOwnFields) {
    const struct {
        PlayOp op;
        Writes expected;
    } cases[] = {
        {PlayOp::EnterTrial, {"TrialChance=4", "Item106002=3"}},
        {PlayOp::BuyTrialTimes,
         {"Diamond=90", "DiamondConsume=60", "Item106002=3", "TrialChance=4", "TrialBuyDaily=2"}},
        {PlayOp::FinishTrial, {"Trial=19", "Item106002=3"}},
        {PlayOp::EnterBossFight, {"BossFightChance=4", "Item106002=3"}},
        {PlayOp::BuyBossFightTimes,
         {"Diamond=90", "DiamondConsume=60", "Item106002=3", "BossFightChance=4",
          "BossFightBuyDaily=2"}},
        {PlayOp::FinishBossFight,
         {"BossFight1=3", "Item106002=3"}},  // 19 = 0x13: boss 1, three won
        {PlayOp::BuyChance,
         {"Diamond=90", "DiamondConsume=60", "Item106002=3", "RaidChance=4", "RaidBuyDaily=2"}},
    };
    // The sink only appends, so each case needs a new one; a shared sink would carry the lines of
    // earlier operations into the next comparison.
    for (const auto& c : cases) {
        ModesTest::RecordingPlayMethodSink sink;
        EXPECT_TRUE(PlayMethodReplyRules::ApplyJson(c.op, kFull, sink));
        // The whole list is compared, so a missing, extra or reordered write fails the case.
        EXPECT_EQ(sink.writes, c.expected) << static_cast<int>(c.op);
    }
}

TEST(PlayMethodReplyRulesTest, OnlyASuccessSetsTheDefaultsToZero) {
    ModesTest::RecordingPlayMethodSink sink;
    // Absent numbers are written as 0 on success, but absent Items write no line, since there is
    // no id to write.
    EXPECT_TRUE(
        PlayMethodReplyRules::ApplyJson(PlayOp::BuyTrialTimes, R"({"Success":true})", sink));
    EXPECT_EQ(sink.writes,
              (Writes{"Diamond=0", "DiamondConsume=0", "TrialChance=0", "TrialBuyDaily=0"}));

    // FinishTrial is left out because its refused reply can still write; the next test covers it.
    for (PlayOp op : {PlayOp::EnterTrial, PlayOp::BuyTrialTimes, PlayOp::EnterBossFight,
                      PlayOp::BuyBossFightTimes, PlayOp::FinishBossFight, PlayOp::BuyChance}) {
        ModesTest::RecordingPlayMethodSink refused;
        // Chance and Items are filled in so that applying either of them despite the refusal would
        // leave a line in the sink.
        EXPECT_FALSE(PlayMethodReplyRules::ApplyJson(
            op, R"({"Message":"次数不足","Chance":3,"Items":[{"ID":1}]})", refused));
        EXPECT_TRUE(refused.writes.empty()) << static_cast<int>(op);
    }
}

// A refused finish still stores its items, and stores the code only when it is not zero. The first
// reply has no Progress, which reads as 0, so "Trial=0" must not appear.
TEST(PlayMethodReplyRulesTest, ARefusedTrialFinishKeepsTheCodeUnlessOneIsSent) {
    ModesTest::RecordingPlayMethodSink zero;
    EXPECT_FALSE(PlayMethodReplyRules::ApplyJson(PlayOp::FinishTrial,
                                                 R"({"Items":[{"ID":7,"Count":2}]})", zero));
    EXPECT_EQ(zero.writes, (Writes{"Item7=2"}));
    ModesTest::RecordingPlayMethodSink code;
    EXPECT_FALSE(
        PlayMethodReplyRules::ApplyJson(PlayOp::FinishTrial, R"({"Progress":66148})", code));
    EXPECT_EQ(code.writes, (Writes{"Trial=66148"}));
}

// Rewards is a JSON object in the text but an indexed list of key and value entries in the
// message, in the order of the text.
TEST(PlayMethodReplyRulesTest, RewardsReadCountsAsStringsOrNumbers) {
    const auto reply = SchemaCodec::ParseJson<Message::PlayMethodMsg>(
        R"({"Rewards":{"100001":"150","100003":7}})");
    // ASSERT ends the test here on a wrong size, so the indexed reads below stay in range.
    ASSERT_EQ(reply.rewards_size(), 2);
    EXPECT_EQ(reply.rewards(0).key(), 100001u);
    EXPECT_EQ(reply.rewards(0).value(), 150);
    EXPECT_EQ(reply.rewards(1).value(), 7);
    EXPECT_TRUE(
        SchemaCodec::ParseJson<Message::PlayMethodMsg>(R"({"Success":true})").rewards().empty());
}

// The first text breaks off after Success, so a rule that wrote while parsing could already have
// acted. Both replies share one sink, and the last check covers them together.
TEST(PlayMethodReplyRulesTest, AReplyThatIsNotJsonChangesNothing) {
    ModesTest::RecordingPlayMethodSink sink;
    EXPECT_THROW(PlayMethodReplyRules::ApplyJson(PlayOp::FinishTrial,
                                                 R"({"Success":true,"Progress":)", sink),
                 SchemaError);
    EXPECT_THROW(PlayMethodReplyRules::ApplyJson(PlayOp::EnterTrial, "<html>", sink), SchemaError);
    EXPECT_TRUE(sink.writes.empty());
}

}  // namespace
}  // namespace Orvex::Data
