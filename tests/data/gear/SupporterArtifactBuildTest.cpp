// The supporter-artifact building draw: which rows the four amounts let through, the weighted pick,
// the extra draws gold buys and their grade, prices and smithy caps; the smithy replies; and a build
// on the running local server.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../idle/IdleTestSupport.h"
#include "DataStructs/RankData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "GearReplyTestSinks.h"
#include "Messages/BuildArtifactMsg.pb.h"
#include "data/gear/ArtifactReplyRules.h"
#include "data/gear/GoldCostForSupportArtifactTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "devserver/DevServer.h"
#include "devserver/state/DevState.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"
#include "support/DevServerSession.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;
using IdleTest::ScriptedRandom;
using IdleTest::TableSet;
using Amounts = std::vector<std::int64_t>;

// Builds small artifact tables from JSON rows and feeds the draw scripted rolls, so each expected
// pick can be worked out by hand. A row gives all four materials the same minimum and maximum, so
// one pair of numbers describes its whole range. The tests go from the plain draw to the draws
// bought with gold, which also need the gold table loaded, and then to reply texts applied to a
// sink. The last test joins these parts: it sends builds to a server and compares the sink, the
// sample table and the stored record.
std::string Row(int rank, int prob, int min, int max, int equipRank = 0) {
    const std::string m = std::to_string(min), x = std::to_string(max);
    return "{\"Rank\":" + std::to_string(rank) + ",\"Prob\":" + std::to_string(prob) +
           ",\"EquipRank\":" + std::to_string(equipRank) + ",\"MaterialAMin\":" + m +
           ",\"MaterialBMin\":" + m + ",\"MaterialCMin\":" + m + ",\"MaterialDMin\":" + m +
           ",\"MaterialAMax\":" + x + ",\"MaterialBMax\":" + x + ",\"MaterialCMax\":" + x +
           ",\"MaterialDMax\":" + x + "}";
}

using GearTest::ArtifactSink;

class SupporterArtifactBuildTest : public ::testing::Test {
protected:
    TableSet tables;
};

TEST_F(SupporterArtifactBuildTest, AmountsChooseTheCandidatesAndWeightsThePick) {
    // Rows 1, 2 and 3 have weights 1, 0 and 3. Row 2 shares row 1's range but can never be picked.
    const auto table = tables.Load<SupportArtifactTable>(
        "{\"Contents\":{\"1\":" + Row(3, 1, 100, 200) + ",\"2\":" + Row(3, 0, 100, 200) +
        ",\"3\":" + Row(4, 3, 150, 300) + "}}");
    // Each pick gets a script with a single roll, as a build without gold draws once.
    const auto pick = [&](const Amounts& amounts, std::int32_t roll) {
        ScriptedRandom random({roll});
        return table->EID(table->Build(amounts, random));
    };
    // At 150 all three rows qualify and the weights add up to 4. Roll 0 falls to row 1; rolls 1 to
    // 3 fall to row 3.
    for (auto [roll, eid] : {std::pair{0, 1u}, {1, 3u}, {2, 3u}, {3, 3u}})
        EXPECT_EQ(pick({150, 150, 150, 150}, roll), eid);
    EXPECT_EQ(pick({100, 100, 100, 100}, 0), 1u);  // the minimums themselves qualify
    EXPECT_EQ(pick({149, 150, 150, 150}, 0), 1u);  // one below row 3's minimum drops it: total 1
    // A maximum shuts a row out only when all four amounts reach it. The single 199 is below row
    // 1's 200, so row 1 stays and takes roll 0.
    EXPECT_EQ(pick({250, 250, 250, 199}, 0), 1u);  // three beyond row 1's maximum, one below: kept
    EXPECT_EQ(pick({200, 200, 200, 200}, 0),
              3u);  // all four at row 1's maximum: only row 3 is left
    // The script is empty: the wrong number of amounts has to be rejected before a roll is asked
    // for.
    ScriptedRandom unused;
    EXPECT_EQ(ErrorOf([&] {
                  table->Build(Amounts{100, 100, 100}, unused);
              }),
              "需要消耗4种资源进行建造");
    ScriptedRandom zero({0});
    // 99 is below the lowest minimum of 100, so no row is a candidate and the build fails with its
    // own message.
    EXPECT_EQ(ErrorOf([&] {
                  table->Build(Amounts{99, 99, 99, 99}, zero);
              }),
              "找不到可以建造的神器");

    // The two weights add up to 2147483648, one more than a 32-bit signed total can hold. The
    // build throws without taking a roll from the empty script.
    const auto heavy = tables.Load<SupportArtifactTable>(
        "{\"Contents\":{\"1\":" + Row(3, 2147483647, 0, 9) + ",\"2\":" + Row(3, 1, 0, 9) + "}}");
    ScriptedRandom never;
    EXPECT_THROW(heavy->Build(Amounts{1, 1, 1, 1}, never), std::overflow_error);
}

TEST_F(SupporterArtifactBuildTest, GoldBuysExtraDrawsByTheFirstDrawsGrade) {
    // The row key is the grade. Row 4 has an Index of 0 and row -1 a Coefficient of 0, the two
    // values that would otherwise lead to a division by zero.
    const auto gold = tables.Load<GoldCostForSupportArtifactTable>(
        R"({"Contents":{"1":{"Coefficient":"1000","Index":1},
    "2":{"Coefficient":"1000","Index":2},"3":{"Coefficient":"10000000","Index":1},"4":{"Coefficient":"1000","Index":0},
    "-1":{"Coefficient":"0","Index":1}}})");
    // The counts follow the root of order Index of gold over Coefficient, cut to a whole number.
    // For grade 2, 9000 / 1000 is 9 and its square root gives 3 draws. 19999999 has no exact float
    // and rounds to 20000000, which fits the 2 expected for grade 3. Zero divisors and the unknown
    // grade 7 give 0, the largest amount stops at 100, and a negative amount keeps its sign.
    for (auto [grade, amount, draws] : {std::tuple{1, 999ll, 0},
                                        {1, 1000ll, 1},
                                        {1, 2000ll, 2},
                                        {1, 0ll, 0},
                                        {2, 4000ll, 2},
                                        {2, 9000ll, 3},
                                        {3, 19999999ll, 2},
                                        {4, 5000ll, 0},
                                        {-1, 5000ll, 0},
                                        {7, 5000ll, 0},
                                        {1, std::numeric_limits<std::int64_t>::max(), 100},
                                        {1, -5000ll, -5}}) {
        EXPECT_EQ(gold->GetExtraRandomTime(grade, amount), draws)
            << "grade " << grade << ", gold " << amount;
    }

    // Rows 1 and 2 of rank 3 (grade 1), row 3 of rank 4; each of weight 1.
    const auto table = tables.Load<SupportArtifactTable>(
        "{\"Contents\":{\"1\":" + Row(3, 1, 0, 9, 100) + ",\"2\":" + Row(3, 1, 0, 9, 100) +
        ",\"3\":" + Row(4, 1, 0, 9, 300) + "}}");
    // Row 1 comes first and its EquipRank of 100 is grade 1, so 3000 gold buys three more draws
    // and the build takes four rolls in all. The number is settled by that first draw, even though
    // row 3, drawn later, is of grade 4.
    ScriptedRandom draws(
        {0, 1, 2, 0});  // row 1, then 2 (same rank: kept), 3 (higher: taken), 1 (lower)
    EXPECT_EQ(table->EID(table->Build(Amounts{1, 1, 1, 1}, 3000, draws)), 3u);
    // No roll may be left over, which shows that all the bought draws were made.
    EXPECT_TRUE(draws.Done());
    // Without the gold table the same 3000 gold buys nothing: the build takes one roll, and roll 1
    // is row 2.
    tables.Drop<GoldCostForSupportArtifactTable>();
    ScriptedRandom once({1});
    EXPECT_EQ(table->EID(table->Build(Amounts{1, 1, 1, 1}, 3000, once)), 2u);
    EXPECT_TRUE(once.Done());
}

TEST_F(SupporterArtifactBuildTest, GradesPricesAndSmithyCaps) {
    // The pairs sit on both sides of each border: grades 2, 3 and 4 begin at exactly 180, 240 and
    // 300.
    for (auto [equipRank, grade] :
         {std::pair{179u, 1}, {180u, 2}, {239u, 2}, {240u, 3}, {299u, 3}, {300u, 4}}) {
        OneSupporterArtifactConfig row;
        row.set_equiprank(equipRank);
        EXPECT_EQ(SupportArtifactTable::GetGrade(row), grade) << equipRank;
    }
    // Only ranks 3 to 5 have a price; the ranks on either side cost 0.
    for (auto [rank, price] : {std::pair{2, 0}, {3, 10000}, {4, 50000}, {5, 100000}, {6, 0}}) {
        OneSupporterArtifactConfig row;
        row.set_rank(rank);
        EXPECT_EQ(SupportArtifactTable::GetPrice(row), price) << rank;
    }
    // Levels 0 to 4 allow 100 more per level, starting from 100. Level 5 allows 999 and not 600,
    // and a level beyond it falls back to 100.
    for (auto [level, cap] : {std::pair{0u, 100}, {1u, 200}, {4u, 500}, {5u, 999}, {6u, 100}}) {
        EXPECT_EQ(SupportArtifactTable::GetMaxCountBySmithyLevel(level), cap) << level;
    }
}

TEST_F(SupporterArtifactBuildTest, SmithyRepliesAndRecords) {
    using Data::ArtifactReplyRules;
    using Op = ArtifactReplyRules::BuildOperation;
    ArtifactSink sink;
    // Counts and costs are quoted because the JSON form of protobuf writes 64-bit integers as
    // strings.
    const std::string finish =
        R"({"Success":true,"Items":[{"ID":100014,"Count":"5"}],"ArtifactBuild":{"EID":3001,"IsGot":true},
    "SupporterArtifact":{"ID":9,"EID":3001,"Level":1}})";
    EXPECT_TRUE(ArtifactReplyRules::ApplyBuildArtifactJson(
        Op::NewBuild,
        R"({"Success":true,"ArtifactBuild":{"EID":3001,"Cost":["100","200","300","400"]}})", sink));
    EXPECT_EQ(sink.build.cost_size(), 4);
    // Starting a job must not count as a finished build; only the Finish reply below raises the
    // count.
    EXPECT_EQ(sink.finished, 0);
    EXPECT_TRUE(ArtifactReplyRules::ApplyBuildArtifactJson(Op::Finish, finish, sink));
    EXPECT_TRUE(sink.build.isgot());
    EXPECT_EQ(sink.finished, 1);
    EXPECT_EQ(sink.supporterArtifacts.at(9).eid(), 3001u);
    EXPECT_EQ(sink.items.at(100014), 5);
    ArtifactSink untouched;
    // With no Success field the flag takes its default of false, so the reply is refused although
    // it carries a build.
    EXPECT_FALSE(ArtifactReplyRules::ApplyBuildArtifactJson(
        Op::Finish, R"({"Message":"no","ArtifactBuild":{"EID":1}})", untouched));
    // Broken text throws instead of returning false. It uses the same sink as the refusal above,
    // so the one check for zero writes covers both.
    EXPECT_THROW(ArtifactReplyRules::ApplyBuildArtifactJson(Op::Finish, "{", untouched),
                 Data::SchemaError);
    EXPECT_EQ(untouched.writes, 0);

    Data::ArtifactBuildProto job;
    // A message with only default values takes no bytes at all.
    EXPECT_TRUE(job.SerializeAsString().empty());
    job.add_cost(1);
    job.add_cost(2);
    // 0x22 is field 4 with wire type 2: (4 << 3) | 2 = 34. Then come the length 2 and the values 1
    // and 2.
    EXPECT_EQ(job.SerializeAsString(), std::string("\x22\x02\x01\x02", 4));  // packed
    // 0x20 is the same field 4 as plain varints, one tag for each value. Parsers must accept both
    // forms.
    EXPECT_EQ(
        Data::SchemaCodec::ParseBinary<Data::ArtifactBuildProto>(std::string("\x20\x01\x20\x02", 4))
            .cost_size(),
        2);
    // The index counts from 0, so the list message must stay the second one declared in its schema
    // file; moving it would break this check.
    EXPECT_EQ(Data::ArtifactBuildListProto::descriptor()->file()->message_type(1),
              Data::ArtifactBuildListProto::descriptor());
}

TEST_F(SupporterArtifactBuildTest, LocalServerBuildsWithinTheCapsAndHoldings) {
    devserver::DevServer server;
    server.Start();
    TestSupport::DevServerSession session(server);
    const std::uint32_t id = session.SignInWithNewCharacter("41", "Smith");
    ASSERT_NE(id, 0u);
    auto record = Data::SchemaCodec::ParseBinary<Data::CharacterDataProto>(
        server.State().FindCharacter(id)->Data);
    // The loop relies on the four material ids being consecutive.
    for (std::uint32_t m = SupportArtifactTable::MATERIAL_A_ID;
         m <= SupportArtifactTable::MATERIAL_D_ID; ++m) {
        auto* item = record.add_items();
        item->set_id(m);
        item->set_count(1500);
    }
    record.set_gold(5000);
    // Building 2 at level 5 is what raises the cap for each material to 999.
    auto* smithy = record.add_buildings();
    smithy->set_id(2);
    smithy->set_level(5);
    server.State().SetCharacterData(id, record.SerializeAsString());
    // Returns the raw stored bytes, so comparing two calls covers the whole record.
    const auto stored = [&] { return server.State().FindCharacter(id)->Data; };
    const std::string before = stored();

    using Data::ArtifactReplyRules;
    using Op = ArtifactReplyRules::BuildOperation;
    ArtifactSink sink;
    // The amounts share one key. Equal keys of a multimap keep their order of insertion, which
    // matters because the fourth amount is read back as cost(3).
    const auto build = [&](std::initializer_list<const char*> amounts, const char* gold) {
        httplib::Params fields;
        for (const char* a : amounts)
            fields.emplace("materials", a);
        fields.emplace("gold", gold);
        return ArtifactReplyRules::ApplyBuildArtifactJson(
            Op::NewBuild, session.Post("/UlmarchGame/Tavern/NewBuild", fields), sink);
    };
    // Each of these three requests breaks a single rule. The 1000 is covered by the 1500 held, for
    // example, so only the cap can refuse it.
    EXPECT_FALSE(build({"100", "200", "300", "1000"}, "0"));    // above the level-5 cap of 999
    EXPECT_FALSE(build({"99", "200", "300", "999"}, "0"));      // below the least amount
    EXPECT_FALSE(build({"100", "200", "300", "999"}, "6000"));  // more gold than held
    EXPECT_EQ(stored(), before);

    const auto artifacts = tables.LoadSample<SupportArtifactTable>();
    // 999 is exactly the cap and must still pass.
    ASSERT_TRUE(build({"100", "200", "300", "999"}, "2000"));
    EXPECT_NE(artifacts->Contents().Find(sink.build.eid()), nullptr);
    EXPECT_EQ(sink.build.cost(3), 999);
    EXPECT_EQ(sink.build.goldcost(), 2000);
    EXPECT_EQ(sink.items.at(SupportArtifactTable::MATERIAL_D_ID), 1500 - 999);
    // Item 100001 carries the gold left over: 5000 held less 2000 spent.
    EXPECT_EQ(sink.items.at(100001), 3000);
    // At least 501 of each material is left and the amounts reach the minimum, so the unfinished
    // job is the only reason to refuse.
    EXPECT_FALSE(build({"100", "100", "100", "100"}, "0"));  // one job at a time

    ASSERT_TRUE(ArtifactReplyRules::ApplyBuildArtifactJson(
        Op::Finish, session.Post("/UlmarchGame/Tavern/Finish", {}), sink));
    ASSERT_EQ(sink.supporterArtifacts.size(), 1u);
    // Finishing must hand over the artifact drawn when the job was started, not draw again.
    EXPECT_EQ(sink.supporterArtifacts.begin()->second.eid(), sink.build.eid());
    EXPECT_EQ(sink.finished, 1);
    // This reply is parsed directly as a list message and does not pass through the reply rules or
    // the sink.
    const auto list = Data::SchemaCodec::ParseJson<Data::ArtifactBuildListProto>(
        session.Post("/UlmarchGame/Tavern/GetList", {}));
    ASSERT_EQ(list.buildlistdata_size(), 1);
    EXPECT_EQ(list.buildlistdata(0).eid(), sink.build.eid());
    EXPECT_EQ(list.buildlistdata(0).name(), "Smith");
    server.Stop();
}

}  // namespace
}  // namespace Orvex::Config
