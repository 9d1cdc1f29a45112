// Hero artifacts (levels through attribute rows, the shown skill, the unlock test), the vault reply,
// and gems (composing by threes under the level cap, worth in level-1 gems, the gem reply).
#include <string>

#include <gtest/gtest.h>

#include "../idle/IdleTestSupport.h"
#include "GearReplyTestSinks.h"
#include "Messages/VaultMsg.pb.h"
#include "data/gear/ArtifactReplyRules.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/EquipReplyRules.h"
#include "data/gear/GemPositionTable.h"
#include "data/gear/GemTable.h"
#include "data/hero/IUnlockConditions.h"
#include "devserver/DevServer.h"
#include "devserver/state/DevState.h"
#include "framework/schema/SchemaCodec.h"
#include "framework/schema/SchemaError.h"
#include "support/DevServerSession.h"

namespace Orvex::Config {
namespace {

using IdleTest::ErrorOf;
using IdleTest::TableSet;

// Condition 7 holds from parameter 5 up; 0 always; any other id is unknown.
struct Conditions final : Data::IUnlockConditions {
    // A missing parameter counts as 0, so condition 7 without a value stays locked, while id 0
    // never looks at the parameter.
    bool CanUnlock(const Data::ICharacterData&, std::uint32_t id,
                   Data::UnlockParam param) const override {
        if (id == 0)
            return true;
        if (id == 7)
            return param.value_or(0) >= 5;
        // An unknown condition id throws instead of reading as locked, so a wrong id in a table
        // row shows up as an error.
        throw std::runtime_error("没有Id为" + std::to_string(id) + "的解锁条件");
    }
};

TEST(ArtifactsAndGemsTest, HeroArtifactLevelsSkillsAndUnlocks) {
    // The Contents keys (1 to 3) differ from the ID fields (11 to 13), so a lookup by one cannot
    // pass for a lookup by the other.
    TableSet tables;
    const auto table = tables.Load<ArtifactTable>(R"({"Contents":{
    "1":{"ID":11,"Type":1,"Unlock":{"UnlockId":7,"UnlockValue":5},
         "Attributes":[{"Number":1,"Level":3,"Skill":[901,902]},{"Number":2,"Level":2,"Skill":[0]},{"Number":3,"Level":5}]},
    "2":{"ID":12,"Type":2,"Unlock":{"UnlockId":7,"UnlockValue":4}},
    "3":{"ID":13,"Type":1}}})");
    const OneArtifact& row = table->GetOneArtifactConfig(11);
    // Each attribute row covers as many artifact levels as its Level says: 1 to 3 fall in row 1, 4
    // and 5 in row 2, 6 to 10 in row 3. Level 4 is therefore 4 - 3 = 1 within row 2, and level 10
    // is 10 - 5 = 5 within row 3.
    for (auto [level, number, within] : {std::tuple{3u, 1u, 3u}, {4u, 2u, 1u}, {10u, 3u, 5u}}) {
        EXPECT_EQ(table->GetAttributeNumberAndLevelByArtifactLevel(row, level),
                  std::pair(number, within))
            << level;
    }
    // The spans add up to 3 + 2 + 5 = 10, so 0 and 11 are the nearest levels outside the range on
    // either side.
    for (std::uint32_t level : {0u, 11u}) {
        EXPECT_EQ(ErrorOf([&] { table->GetAttributeNumberAndLevelByArtifactLevel(row, level); }),
                  "神器为" + std::to_string(level) + "级获得的特性无法找到");
    }
    EXPECT_EQ(table->GetAllArtifactsId(),
              (ArtifactTable::Ids{1, 3}));  // Contents keys of the permanent rows
    EXPECT_EQ(ArtifactTable::GetShowSkill(row), 901u);
    // A row counts as a skill by its first Skill entry: 901 does, 0 does not, and a row with no
    // Skill list throws. An artifact without attribute rows has no skill to show and throws as
    // well.
    EXPECT_TRUE(ArtifactTable::IsSkill(row.attributes(0)));
    EXPECT_FALSE(ArtifactTable::IsSkill(row.attributes(1)));
    EXPECT_THROW(ArtifactTable::IsSkill(row.attributes(2)), std::out_of_range);
    EXPECT_THROW(ArtifactTable::GetShowSkill(table->GetOneArtifactConfig(12)), std::out_of_range);

    const Conditions conditions;
    const TestSupport::FakeCharacter player;
    // Row 11 passes exactly at the limit (5 >= 5), and row 12 misses it by one with 4.
    EXPECT_TRUE(ArtifactTable::CanUnlock(row, player, conditions));
    EXPECT_FALSE(ArtifactTable::CanUnlock(table->GetOneArtifactConfig(12), player, conditions));
    EXPECT_TRUE(ArtifactTable::CanUnlock(table->GetOneArtifactConfig(13), player,
                                         conditions));  // no Unlock: 0
}

TEST(ArtifactsAndGemsTest, VaultReplyWritesArtifactsEquipAndItems) {
    GearTest::ArtifactSink sink;
    EXPECT_TRUE(Data::ArtifactReplyRules::ApplyVaultJson(
        R"({"Success":true,"Artifacts":[{"ID":11,"Level":2},{"ID":12,"Level":1}],
    "EquipedArtifact":12,"TargetArtifact":{"ID":11,"Level":3},"Items":[{"ID":100007,"Count":"4"}]})",
        sink));
    // Artifact 11 comes twice, at level 2 in the list and at level 3 as the target; the target's
    // level has to win.
    EXPECT_EQ(sink.artifactLevels,
              (std::map<std::uint32_t, std::uint32_t>{{11, 3}, {12, 1}}));  // the target last
    EXPECT_EQ(sink.equiped, 12u);
    EXPECT_EQ(sink.items.at(100007), 4);
    // A successful reply that leaves the fields out must write nothing; an absent EquipedArtifact
    // is not an order to take the artifact off.
    GearTest::ArtifactSink untouched;
    EXPECT_TRUE(Data::ArtifactReplyRules::ApplyVaultJson(R"({"Success":true})", untouched));
    EXPECT_EQ(untouched.writes, 0);  // no equipped change, no target
    // Without Success the reply is refused whole: the EquipedArtifact it carries is not written.
    // Malformed JSON throws instead of returning false, also before any write.
    EXPECT_FALSE(Data::ArtifactReplyRules::ApplyVaultJson(R"({"Message":"no","EquipedArtifact":3})",
                                                          untouched));
    EXPECT_THROW(Data::ArtifactReplyRules::ApplyVaultJson("[", untouched), Data::SchemaError);
    EXPECT_EQ(untouched.writes, 0);

    Message::VaultMsg bare;
    bare.set_success(true);
    // Only field 1 goes on the wire, as tag 0x08 and value 1. The unset target takes no bytes and
    // is still absent after parsing.
    EXPECT_EQ(bare.SerializeAsString(), std::string("\x08\x01", 2));
    EXPECT_FALSE(Data::SchemaCodec::ParseBinary<Message::VaultMsg>(bare.SerializeAsString())
                     .has_targetartifact());
}

TEST(ArtifactsAndGemsTest, GemsComposeByThreesUnderTheCap) {
    TableSet tables;
    // Without system limits the cap is the largest gem Level.
    const auto capAt = [&](int cap) {
        // Loads a gem table with type 1 at every level up to the cap and one type 2 gem at the
        // cap. The static GemTable functions then answer from this table, so each call changes the
        // cap for the checks after it.
        std::string rows;
        for (int l = 1; l <= cap; ++l) {
            rows += (l > 1 ? "," : "") + std::string("\"") + std::to_string(400100 + l) +
                    "\":{\"Type\":1,\"Level\":" + std::to_string(l) + "}";
        }
        rows += std::string(cap >= 1 ? "," : "") +
                "\"400203\":{\"Type\":2,\"Level\":" + std::to_string(std::max(cap, 0)) + "}";
        tables.Load<GemTable>("{\"Contents\":{" + rows + "}}");
        // A failed ASSERT leaves only this lambda, not the test that called it.
        ASSERT_EQ(GemTable::MaxLevel(), static_cast<std::uint32_t>(std::max(cap, 1)));
    };
    capAt(10);
    using Result = std::pair<std::uint32_t, std::int64_t>;
    // The count is divided by 3, one level up each time, while it divides evenly and the cap is
    // not reached. 18 goes to 6 and then 2, giving level 3; 10 does not divide and stays at level
    // 1; -27 ends at -1 on level 4. Zero always divides, so only the cap stops it.
    for (auto [num, result] : {std::pair{9ll, Result{3, 1}},
                               {18ll, Result{3, 2}},
                               {6ll, Result{2, 2}},
                               {10ll, Result{1, 10}},
                               {-27ll, Result{4, -1}},
                               {0ll, Result{10, 0}}}) {
        EXPECT_EQ(GemTable::CalculateGemLevelAndCount(num), result) << num;
    }
    capAt(2);
    // 27 becomes 9 at level 2 and stops there, although 9 would still divide by 3.
    EXPECT_EQ(GemTable::CalculateGemLevelAndCount(27), (Result{2, 9}));
    capAt(5);
    EXPECT_EQ(GemTable::CalculateGemLevelAndCount(0), (Result{5, 0}));
    capAt(1);
    EXPECT_EQ(GemTable::CalculateGemLevelAndCount(0), (Result{1, 0}));
    EXPECT_EQ(GemTable::CalculateGemLevelAndCount(9), (Result{1, 9}));

    // Worth is the count times 3 to the power of level - 1: 5 * 9 = 45. Level 0 is worth the same
    // as level 1. At level 21 the product 3486784401 exceeds a signed 32-bit int and reads
    // 4294967296 lower.
    for (auto [num, level, worth] :
         {std::tuple{5, 3u, 45}, {5, 1u, 5}, {5, 0u, 5}, {1, 21u, -808182895}}) {
        EXPECT_EQ(GemTable::CalculateGemLevelAndCount(num, level), worth)
            << num << " of level " << level;
    }

    const auto gems = tables.Load<GemTable>(
        R"({"Contents":{"1":{"Type":2,"Level":3},"2":{"Type":3,"Level":2}}})");
    // These rows carry no ID of their own; the id that comes back is the Contents key.
    EXPECT_EQ(gems->Id(gems->GetOneGemByTypeAndLevel(2, 3)), 1u);
    EXPECT_EQ(gems->Id(gems->GetOneGemByTypeAndLevel(3, 2)), 2u);
    const auto sockets =
        tables.Load<GemPositionTable>(R"({"Contents":{"9":{"Unlock":7,"Param":30,"Cost":500}}})");
    EXPECT_EQ(sockets->Contents().At(9).cost(), 500u);

    GearTest::EquipSink sink;
    EXPECT_TRUE(Data::EquipReplyRules::ApplyGemJson(
        R"({"Success":true,"Melting":"70","Gems":[{"ID":102001,"Count":"1"},
    {"ID":102002,"Count":"3"}]})",
        sink));
    // Melting is written as the count of item 100004, next to the gem stacks.
    EXPECT_EQ(sink.items,
              (std::map<std::uint32_t, std::int64_t>{{100004, 70}, {102001, 1}, {102002, 3}}));
    GearTest::EquipSink untouched;
    EXPECT_FALSE(
        Data::EquipReplyRules::ApplyGemJson(R"({"Message":"no","Melting":"1"})", untouched));
    EXPECT_EQ(untouched.writes, 0);
}

TEST(ArtifactsAndGemsTest, LocalServerComposesGemsAndKeepsTheVault) {
    devserver::DevServer server;
    server.Start();
    TestSupport::DevServerSession session(server);
    const std::uint32_t id = session.SignInWithNewCharacter("51", "Jeweller");
    ASSERT_NE(id, 0u);
    // This is a parsed copy: the stacks and the building added to it reach the server only through
    // SetCharacterData, which must come before the first post.
    auto record = Data::SchemaCodec::ParseBinary<Data::CharacterDataProto>(
        server.State().FindCharacter(id)->Data);
    for (auto [item, count] : {std::pair{102001u, 9}, {100004u, 1000}, {100009u, 25}}) {
        auto* stack = record.add_items();
        stack->set_id(item);
        stack->set_count(count);
    }
    auto* building = record.add_buildings();  // the vault, whose level caps the artifact's
    building->set_id(6);
    building->set_level(1);
    server.State().SetCharacterData(id, record.SerializeAsString());

    TableSet tables;
    const auto gems = tables.LoadSample<GemTable>();
    // The price comes from the sample table under the gem produced (102002), whereas the requests
    // name the gem used up (102001).
    const std::int64_t cost = GemTable::GetCost(gems->GetGemById(102002));
    GearTest::EquipSink sink;
    ASSERT_TRUE(Data::EquipReplyRules::ApplyGemJson(
        session.Post("/UlmarchGame/Gem/Compose", {{"key", "102001"}}), sink));
    // One compose turns three gems into one: 9 - 3 = 6 are left, and one price is paid.
    EXPECT_EQ(sink.items, (std::map<std::uint32_t, std::int64_t>{
                              {100004, 1000 - cost}, {102001, 6}, {102002, 1}}));
    ASSERT_TRUE(Data::EquipReplyRules::ApplyGemJson(
        session.Post("/UlmarchGame/Gem/OneKeyCompose", {{"key", "102001"}, {"count", "2"}}), sink));
    // The count is the number of composes, so 2 uses the remaining six gems and brings the total
    // paid to three prices. Replies carry amounts held, not changes, and a used-up stack is
    // reported as 0.
    EXPECT_EQ(sink.items, (std::map<std::uint32_t, std::int64_t>{
                              {100004, 1000 - 3 * cost}, {102001, 0}, {102002, 3}}));
    // With no 102001 left the server refuses, and the reply applies as false.
    EXPECT_FALSE(Data::EquipReplyRules::ApplyGemJson(
        session.Post("/UlmarchGame/Gem/Compose", {{"key", "102001"}}), sink));

    const auto artifacts = tables.LoadSample<ArtifactTable>();
    const auto& upgrade = artifacts->GetUpgradeCostByLevel(artifacts->GetOneArtifactConfig(7), 2);
    GearTest::ArtifactSink vault;
    // The three replies go into one sink in this order: unlock, upgrade, equip. The checks below
    // see their combined result.
    ASSERT_TRUE(Data::ArtifactReplyRules::ApplyVaultJson(
        session.Post("/UlmarchGame/Vault/UnlockArtifact", {{"artifactId", "7"}}), vault));
    ASSERT_TRUE(Data::ArtifactReplyRules::ApplyVaultJson(
        session.Post("/UlmarchGame/Vault/Upgrade", {{"artifactId", "7"}}), vault));
    ASSERT_TRUE(Data::ArtifactReplyRules::ApplyVaultJson(
        session.Post("/UlmarchGame/Vault/Equip", {{"artifactId", "7"}}), vault));
    EXPECT_EQ(vault.artifactLevels, (std::map<std::uint32_t, std::uint32_t>{{7, 2}}));
    EXPECT_EQ(vault.equiped, 7u);
    // One upgrade has been paid, at the table's price for level 2, out of the 25 put in the record
    // above.
    EXPECT_EQ(vault.items.at(upgrade.item()), 25 - upgrade.cost());
    server.Stop();
}

}  // namespace
}  // namespace Orvex::Config
