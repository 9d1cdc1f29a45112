// The festival boss records, replies and pushes: the wire forms the client must read, the reply
// rules and the world-boss fight's copy moved by pushes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "data/modes/BossRaidReplyRules.h"
#include "RecordingBossRaidSink.h"
#include "data/modes/IRewardMsg.h"
#include "framework/schema/SchemaCodec.h"

namespace Orvex::Data {
namespace {

using Op = BossRaidReplyRules::Operation;
using Writes = std::vector<std::string>;

using ModesTest::BossLines;

// A varint field of the wire form.
std::string Varint(std::uint32_t tag, std::uint64_t value) {
    // Base-128 varint: seven bits to a byte, lowest group first, the top bit set while more bytes
    // follow. Tag 136 becomes 0x88 0x01. The do-while gives a zero value its one byte, which a
    // plain while loop would drop.
    std::string out;
    for (std::uint64_t v : {static_cast<std::uint64_t>(tag), value}) {
        do {
            out.push_back(static_cast<char>((v & 0x7F) | (v > 0x7F ? 0x80 : 0)));
            v >>= 7;
        } while (v != 0);
    }
    return out;
}

TEST(BossRaidMessagesTest, WireFormsTheClientReads) {
    // QuitedUser packed (tag 66) and unpacked (tag 64).
    const std::string packed = std::string("\x42\x02\x07\x09", 4);
    // A tag is the field number times 8 plus the wire type, so 64 is field 8 as a varint and 66
    // (0x42) is field 8 with a length. Both forms must read as the same list.
    const std::string unpacked = Varint(64, 7) + Varint(64, 9);
    for (const std::string& body : {packed, unpacked}) {
        auto push = BossRaidReplyRules::ParsePush(BossRaidReplyRules::WorldBossQuit, body);
        ASSERT_TRUE(push);
        EXPECT_EQ(std::vector<std::uint32_t>(push->Msg->quiteduser().begin(),
                                             push->Msg->quiteduser().end()),
                  (std::vector<std::uint32_t>{7, 9}));
    }
    // The length byte announces five bytes and one follows, so the body cannot be read.
    EXPECT_FALSE(BossRaidReplyRules::ParsePush(BossRaidReplyRules::WorldBossQuit, "\x42\x05\x01"));
    // An empty body is a valid encoding of a message without required fields, so this case turns
    // on the command number.
    EXPECT_FALSE(BossRaidReplyRules::ParsePush(60, ""));

    // Fields 6 to 9 of a single-boss reply are skipped as unknown.
    Message::SingleBossMsg single;
    // Tags 48 to 72 are fields 6 to 9 as varints; 136 is field 17, whose value 2 must still be
    // read after the skipped ones.
    const std::string withUnknown =
        Varint(48, 1) + Varint(56, 2) + Varint(64, 3) + Varint(72, 4) + Varint(136, 2);
    ASSERT_TRUE(single.ParseFromString(withUnknown));
    EXPECT_EQ(single.defeatedtimes(), 2);

    SingleBossFightProto record;
    record.set_activityid(2);
    record.set_bosshp(37.5f);
    record.set_battlecfg(3);
    record.set_battlepoint(4000);
    record.set_defeatedtimes(5);
    SingleBossFightProto back;
    ASSERT_TRUE(back.ParseFromString(record.SerializeAsString()));
    // Comparing the bytes covers all the fields set above at once.
    EXPECT_EQ(back.SerializeAsString(), record.SerializeAsString());
    EXPECT_EQ(back.defeatedtimes(), 5);
}

TEST(BossRaidMessagesTest, RepliesSetTheListedState) {
    // One sink takes both replies, so the list below also fixes the order across the two calls.
    BossLines sink;
    const auto buy = BossRaidReplyRules::ParseWorldBoss(
        R"({"Success":true,"WorldBossChance":2,"WorldBossBuyDaily":1,"Items":[{"ID":100003,"Count":"40"}]})");
    ASSERT_TRUE(buy);
    EXPECT_TRUE(BossRaidReplyRules::Apply(Op::BuyWorldBossChance, *buy, sink));
    const auto finish = BossRaidReplyRules::ParseSingleBoss(
        R"({"Success":true,"SingleBossChance":1,"BossHpPercent":60,"DefeatedTimes":2,"Items":[{"ID":1,"Count":"5"}]})");
    ASSERT_TRUE(finish);
    // The 3 names the boss and comes back in the sink's lines, as in SingleBossHp3.
    EXPECT_TRUE(BossRaidReplyRules::Apply(Op::FinishSingleBoss, *finish, 3, sink));
    EXPECT_EQ(sink.writes, (Writes{"WorldBossChance=2", "WorldBossBuyDaily=1", "Item100003=40",
                                   "SingleBossChance=1", "Item1=5", "SingleBossHp3=60",
                                   "SingleBossDefeated3=2"}));

    BossLines refused;
    // The reply lacks Success, which reads as false, so its chance of 4 must not be written.
    EXPECT_FALSE(BossRaidReplyRules::Apply(
        Op::FinishWorldBoss, *BossRaidReplyRules::ParseWorldBoss(R"({"WorldBossChance":4})"),
        refused));
    EXPECT_FALSE(BossRaidReplyRules::ParseSingleBoss("{\"Success\":"));
    EXPECT_TRUE(refused.writes.empty());

    auto reward = *BossRaidReplyRules::ParseWorldBoss(
        R"({"Success":true,"Supporter":{"ID":1001},"Items":[{"ID":2}]})");
    // The view answers null for a part the reply lacks, where the plain message getter would give
    // a default object.
    Message::RewardMsgOf view(reward);
    ASSERT_NE(view.Supporter(), nullptr);
    EXPECT_EQ(view.Supporter()->id(), 1001u);
    EXPECT_EQ(view.Fashion(), nullptr);
    EXPECT_EQ(view.Items().size(), 1);
}

TEST(BossRaidMessagesTest, PushesMoveTheFightsCopy) {
    const auto join = *BossRaidReplyRules::ParseWorldBoss(
        R"({"Success":true,"BossHpPercent":50,"BossHpValue":2000000,"Members":[{"ID":4},{"ID":5}]})");
    // The hit points are the percentage of the full value: 50% of 2,000,000 is 1,000,000.
    WorldBossFight fight = WorldBossFight::FromJoin(join);
    EXPECT_FLOAT_EQ(fight.Hp, 1000000.0f);
    Message::WorldBossMsg push;
    push.set_success(true);
    push.set_damage(0.05f);
    push.add_quiteduser(4);
    push.mutable_joineduser()->set_id(8);
    // One push carries damage, a leaver and a joiner: 4 goes out and 8 is appended behind 5.
    fight.Apply(push);
    EXPECT_FLOAT_EQ(fight.Hp, 900000.0f);  // 0.05 x 2,000,000 off
    EXPECT_EQ(fight.Members, (std::vector<std::uint32_t>{5, 8}));
    // The same push marked unsuccessful must not take another 100,000 off.
    push.set_success(false);
    fight.Apply(push);
    EXPECT_FLOAT_EQ(fight.Hp, 900000.0f);
    // 50,000 less 100,000 would fall below zero; a hit leaves at least 1.
    EXPECT_FLOAT_EQ(WorldBossFight::HitPointsAfter(50000.0f, 0.05f, 2000000.0f), 1.0f);
    EXPECT_FLOAT_EQ(WorldBossFight::HitPointsAfter(50000.0f, 0.0f, 2000000.0f), 50000.0f);
}

}  // namespace
}  // namespace Orvex::Data
