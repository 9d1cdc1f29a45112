// The supporter records and the tavern reply: artifact slots, passive skills by family, the passive
// slot count, the surplus view, and what each tavern operation takes of its reply.
#include <string>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "GearReplyTestSinks.h"
#include "Messages/TavernMsg.pb.h"
#include "data/gear/SuperfluousSupporterView.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/gear/SupporterRecord.h"
#include "data/gear/SupporterView.h"
#include "data/gear/TavernReplyRules.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"
#include "support/TableRows.h"

namespace Orvex::Data {
namespace {

using GearTest::TavernSink;
using Message::TavernMsg;
using Op = TavernReplyRules::Operation;

// Checks supporter records, the views over them and the tavern reply rules against small tables
// written in the test, with no server involved. SetUp loads both tables before each test, since
// ranks, passive slot counts and god word entries are looked up in them by supporter id. The reply
// tests pass JSON text or protobuf messages through the rules into a TavernSink, whose contents
// and write count show which fields an operation takes and what a refusal leaves alone.
class SupporterRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each row's id equals its quality, so a test picks a quality just by setting the id.
        // Career and AtkType are given only for row 4, which the god word check uses.
        tables.Load<Config::SupportTable>(
            R"({"Contents":{"3":{"Quality":3},"4":{"Quality":4,"Career":3,"AtkType":2},
      "5":{"Quality":5}}})");
        tables.Load<Config::SupportUpgradeTable>(
            R"({"Contents":{"3":{"RankExp":[{"Rank":1,"Exp":100},{"Rank":2,"Exp":300}]}}})");
    }
    TestSupport::TableRows tables;
};

TEST_F(SupporterRecordsTest, SlotsSkillsAndCounts) {
    auto record = std::make_shared<SupporterProto>();
    record->set_id(3);
    // The view works on the shared record and not on a copy: artifacts set through it show up in
    // the record, and experience set on the record shows in its rank.
    SupporterView view(record);
    for (std::uint32_t slot = 1; slot <= 4; ++slot)
        view.SetArtifactBySlot(10 + slot, slot);
    // Slots run from 1 to 4. Reading one outside that range gives 0, and writing slot 0 below
    // leaves the record as it was.
    EXPECT_EQ(view.GetArtifactBySlot(0), 0u);
    EXPECT_EQ(view.GetArtifactBySlot(5), 0u);
    EXPECT_EQ(view.GetArtifactBySlot(4), 14u);
    const SupporterProto before = *record;
    view.SetArtifactBySlot(9, 0);
    EXPECT_EQ(record->SerializeAsString(), before.SerializeAsString());

    SupporterProto alone;
    SupporterRecord::SetArtifactBySlot(alone, 7, 3);
    EXPECT_EQ(alone.supporterartifact3(), 7u);
    EXPECT_EQ(alone.SerializeAsString(), std::string("\x78\x07", 2));  // field 15, varint 7

    // The rank is worked out from the experience: 150 is past the 100 of rank 1 and gives rank 2.
    // The full 300 of the last row is still rank 2.
    record->set_exp(150);
    EXPECT_EQ(view.GetRank(), 2u);
    EXPECT_EQ(SupporterRecord::CalculateSupporterRank(3, 300), 2u);

    SupporterProto skills;
    skills.add_passiveskills(12341);
    skills.add_passiveskills(22340);
    std::uint32_t sid = 99;
    // Skills match by family, which is all digits but the last: 12345 and 12341 share 1234. The
    // output is overwritten in each case, so a miss resets it to 0 and does not leave the 99 or
    // the previous find.
    for (auto [asked, found] :
         {std::pair{12345u, 12341u}, {12349u, 12341u}, {22349u, 22340u}, {32340u, 0u}}) {
        EXPECT_EQ(SupporterRecord::HaveSkill(skills, asked, sid), found != 0) << asked;
        EXPECT_EQ(sid, found) << asked;
    }
    EXPECT_FALSE(SupporterRecord::HaveSkill(SupporterProto(), 12340, sid));

    // The count is the skill level, plus one slot for quality 5: level 5 gives 5 at quality 4 and
    // 6 at quality 5. Quality 3 gets no more than 3 at that level.
    for (auto [quality, level, count] :
         {std::tuple{4u, 0u, 0}, {5u, 0u, 1}, {3u, 0u, 0}, {4u, 5u, 5}, {5u, 5u, 6}, {3u, 5u, 3}}) {
        SupporterProto s;
        s.set_id(quality);
        s.set_skilllevel(level);
        EXPECT_EQ(SupporterRecord::TotalPassiveSkillCount(s), count)
            << "quality " << quality << ", skill level " << level;
    }

    // Nine copies are held, yet the view reports rank 1, skill level 1 and no artifact, because
    // surplus copies are never trained.
    auto copies = std::make_shared<SuperfluousSupporterProto>();
    copies->set_id(4);
    copies->set_count(9);
    SuperfluousSupporterView surplus(copies);
    EXPECT_FALSE(surplus.IsMainSupporter());
    EXPECT_EQ(surplus.GetRank(), 1u);
    EXPECT_EQ(surplus.GetSkillLevel(), 1u);
    EXPECT_EQ(surplus.ID(), 4u);
    EXPECT_EQ(surplus.GetArtifactBySlot(1), 0u);

    ExchangeHeroProto exchanged;
    exchanged.set_heroid(1002);
    exchanged.set_count(2);
    EXPECT_EQ(SchemaCodec::ToJson(exchanged), R"({"HeroId":1002,"Count":2})");
}

TEST_F(SupporterRecordsTest, TavernRepliesApplyPerOperation) {
    // A sale lists the whole surplus stock: a supporter missing from it has none left.
    TavernSink sink;
    sink.surplus = {{3, 2}, {4, 5}};
    EXPECT_TRUE(TavernReplyRules::ApplyJson(Op::SellSupporter,
                                            R"({"Success":true,"Item":[{"ID":100001,"Count":"700"}],
    "SuperfluousSupporters":[{"ID":4,"Count":4}]})",
                                            sink));
    // Supporter 3 is absent from the sale's list, so its 2 copies are gone; supporter 4 goes from
    // 5 to the 4 listed.
    EXPECT_EQ(sink.surplus, (std::map<std::uint32_t, std::int32_t>{{4, 4}}));
    EXPECT_EQ(sink.items[100001], 700);
    // After an inheritance the list holds only the changed counts.
    EXPECT_TRUE(TavernReplyRules::ApplyJson(
        Op::Inherit, R"({"Success":true,"Message":"11","Supporter":{"ID":3,"Exp":5},
    "SuperfluousSupporters":[]})",
        sink));
    // The empty list leaves supporter 4's stock in place, whereas the sale above treated absence
    // as none left.
    EXPECT_EQ(sink.surplus.size(), 1u);
    EXPECT_EQ(sink.supporters.at(3).exp(), 5u);

    // Refused: nothing changes, except for the two operations whose state the server sends anyway.
    TavernSink refused;
    // One text serves all the operations below. It fills both Supporter and Supporters, so the
    // sink shows which of the two an operation reads.
    const std::string team =
        R"({"Success":false,"Message":"no","Supporter":{"ID":3},"Supporters":[{"ID":4,"Level":2}],
    "Supporter1":4,"AssistSupporter3":3})";
    for (Op op :
         {Op::Evolve, Op::Upgrade, Op::SellSupporter, Op::Inherit, Op::ActiveSupporterGodWord}) {
        EXPECT_FALSE(TavernReplyRules::ApplyJson(op, team, refused));
        EXPECT_EQ(refused.writes, 0) << TavernReplyRules::OperationName(op);
    }
    // The call reports the refusal but still applies the team. Supporter1 lands at index 0 and
    // AssistSupporter3 at index 3, so main places count from 1 and assist places from 0.
    EXPECT_FALSE(TavernReplyRules::ApplyJson(Op::SetTeam, team, refused));
    EXPECT_EQ(refused.team, (std::array<std::uint32_t, 3>{4, 0, 0}));
    EXPECT_EQ(refused.assists, (std::array<std::uint32_t, 4>{0, 0, 0, 3}));
    EXPECT_EQ(refused.supporters.at(4).level(), 2u);
    EXPECT_EQ(refused.supporters.count(3), 0u);  // Supporter is not a field of the team reply

    // Spent artifacts leave the stock and the target comes back; both forms of the list parse alike.
    TavernMsg packed;
    packed.set_success(true);
    packed.add_soldsupporterartifacts(21);
    packed.add_soldsupporterartifacts(22);
    packed.mutable_supporterartifact()->set_id(20);
    packed.mutable_supporterartifact()->set_level(3);
    const std::string wire = packed.SerializeAsString();
    // 0x6a is field 13 with wire type 2, (13 << 3) | 2 = 106, followed by the length 2 and the ids
    // 21 and 22.
    ASSERT_NE(wire.find(std::string("\x6a\x02\x15\x16", 4)), std::string::npos);  // field 13 packed
    // Success, SupporterArtifact {ID 20, Level 3}, then field 13 as two plain varints.
    const std::string unpacked("\x08\x01\x2a\x04\x08\x14\x18\x03\x68\x15\x68\x16", 12);
    const TavernMsg fromUnpacked = SchemaCodec::ParseBinary<TavernMsg>(unpacked);
    // Writing the message again gives the packed bytes, so nothing was lost or reordered in the
    // unpacked form.
    EXPECT_EQ(fromUnpacked.SerializeAsString(), wire);
    TavernSink stock;
    // Only 21 is in stock, yet both spent ids must be passed on to the sink.
    stock.artifacts[21].set_id(21);
    EXPECT_TRUE(TavernReplyRules::Apply(Op::UpgradeArtifact, fromUnpacked, stock));
    EXPECT_EQ(stock.removedArtifacts, (std::vector<std::uint32_t>{21, 22}));
    EXPECT_EQ(stock.artifacts.at(20).level(), 3u);

    // An activated god word starts with the supporter's default entry (career 3, magic: 6) at level 1.
    TavernSink words;
    // The word's id 17 comes from the reply, while entry 6 is looked up from supporter 4's table
    // row.
    EXPECT_TRUE(TavernReplyRules::ApplyJson(
        Op::ActiveSupporterGodWord, R"({"Success":true,"Supporter":{"ID":4,"GodWordId":17}})",
        words));
    EXPECT_EQ(words.godWords,
              (std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>{{17, 6, 1}}));

    // Text that is no reply throws and changes nothing.
    TavernSink untouched;
    // The text is cut off after Success. SetTeam applies even refused replies, so this shows that
    // parsing fails before anything is written.
    EXPECT_THROW(
        TavernReplyRules::ApplyJson(Op::SetTeam, R"({"Success":true,"Supporter1":)", untouched),
        SchemaError);
    EXPECT_EQ(untouched.writes, 0);
}

TEST_F(SupporterRecordsTest, InheritResultIsTheWholeNumberOfMessage) {
    // 0 is a real result code, so text that holds no number has to give nullopt and not 0.
    for (auto [text, code] :
         {std::pair<const char*, int>{"0", 0}, {"7", 7}, {"11", 11}, {"-1", -1}}) {
        TavernMsg msg;
        msg.set_message(text);
        EXPECT_EQ(TavernReplyRules::InheritResult(msg), code) << text;
    }
    // The whole text must be the number: empty text, a trailing letter and a leading space all
    // fail. 99999999999 is all digits but does not fit in a 32-bit int.
    for (const char* text : {"", "7x", " 7", "abc", "99999999999"}) {
        TavernMsg msg;
        msg.set_message(text);
        EXPECT_EQ(TavernReplyRules::InheritResult(msg), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace Orvex::Data
