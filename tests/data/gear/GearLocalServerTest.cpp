// The supporter and equipment operations against the running local server, signed in: each reply
// goes through its rule into a sink, and the caps and costs it reports follow the sample tables.
#include <string>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "GearReplyTestSinks.h"
#include "Messages/TavernMsg.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/ItemTable.h"
#include "data/gear/EquipEvolveTable.h"
#include "data/gear/EquipReplyRules.h"
#include "data/gear/EquipTable.h"
#include "data/gear/EquipUpgradeTable.h"
#include "data/gear/ExchangeHeroTable.h"
#include "data/gear/GemPositionTable.h"
#include "data/gear/GoldCostForSupportArtifactTable.h"
#include "data/gear/InheritParamTable.h"
#include "data/gear/InheritTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SmeltOutTable.h"
#include "data/gear/SmeltTable.h"
#include "data/gear/SupportEvolveTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/gear/TavernReplyRules.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "devserver/DevServer.h"
#include "devserver/state/DevState.h"
#include "framework/schema/SchemaCodec.h"
#include "support/DevServerSession.h"
#include "support/TableRows.h"

namespace Orvex::Data {
namespace {

using Config::SupportEvolveTable;
using Config::SupportUpgradeTable;
using Op = TavernReplyRules::Operation;

// Drives the tavern, equipment and fashion requests over a session with a server running in the
// test process. Each reply goes through the reply rules into a recording sink, and the sink is
// then compared with sample table values and with the record the server stored. SetUp starts the
// server and loads the tables; SignInWith has to come before Post and Stored are used, because it
// signs the session in and sets the character id they depend on. The long test is one chain on one
// character, so each step starts from the state the step before it left.
class GearLocalServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Start();
        // Loading a table also makes it the one its Instance() returns, which is how the tests
        // below reach the upgrade, evolution and smelt tables.
        tables.LoadSample<Config::ItemTable>();
        tables.LoadSample<Config::HeroUpgradeTable>();
        tables.LoadSample<Config::PromotionConfigTable>();
        tables.LoadSample<Config::SupportTable>();
        tables.LoadSample<Config::SupportUpgradeTable>();
        tables.LoadSample<Config::SupportEvolveTable>();
        tables.LoadSample<Config::SmeltTable>();
        tables.LoadSample<Config::EquipTable>();
    }
    // gtest also calls this after a failed ASSERT in the test body, so the server is stopped
    // whichever step ended the test.
    void TearDown() override { server.Stop(); }

    std::string Post(const std::string& path, const httplib::Params& fields) {
        return session.Post(path, fields);
    }

    // Signs in with a new character and stores the given holdings in its record.
    void SignInWith(const std::function<void(CharacterDataProto&)>& seed) {
        characterId = session.SignInWithNewCharacter("31", "Gear");
        // Id 0 means the sign-in failed. The ASSERT returns before Stored() would look up a
        // character that does not exist.
        ASSERT_NE(characterId, 0u);
        // The seed is added to the record the server created, not to an empty one, so whatever a
        // new character already has is kept.
        CharacterDataProto record = Stored();
        seed(record);
        server.State().SetCharacterData(characterId, record.SerializeAsString());
    }

    // Parses a new copy from the server's state on each call. A copy taken earlier does not follow
    // later requests, so call it again after each Post whose effect matters. The character must
    // exist, since the lookup result is dereferenced directly.
    CharacterDataProto Stored() {
        return SchemaCodec::ParseBinary<CharacterDataProto>(
            server.State().FindCharacter(characterId)->Data);
    }

    devserver::DevServer server;
    TestSupport::TableRows tables;
    // Built from the server, so it must stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    TestSupport::DevServerSession session{server};
    std::uint32_t characterId = 0;
};

TEST_F(GearLocalServerTest, SupporterUpgradesToItsCapEvolvesInheritsAndEquipmentMelts) {
    SignInWith([](CharacterDataProto& r) {
        // This must be the record's first supporter, because the cap and the final comparison read
        // supporters(0).
        SupporterProto* s = r.add_supporters();
        s->set_id(1002);  // quality 4
        s->set_level(1);
        s->set_skilllevel(1);
        auto* potions = r.add_items();
        potions->set_id(SupportUpgradeTable::SMALL_EXP_POTION);
        potions->set_count(100);
        r.set_gold(10000);
        r.set_coin(600);
        auto* copies = r.add_superfluoussupporters();
        copies->set_id(1001);  // talent skill 5004
        copies->set_count(3);
        for (std::uint32_t id : {1u, 2u, 3u}) {
            EquipProto* e = r.add_equips();
            e->set_id(id);
            // The id names the piece in the bag and the eid its kind, so piece 2 is the only one
            // where they differ.
            e->set_eid(id == 2 ? 101u : id);  // ranks 1, 2 and 1
            e->set_quality(id == 2 ? 2u : 1u);
        }
    });
    GearTest::TavernSink sink;
    // Reads the stored record again on each call, so the same lambda gives the higher cap once the
    // evolution has raised the level. The 4 is the quality of supporter 1002.
    const auto cap = [&] {
        CharacterData view(std::make_shared<CharacterDataProto>(Stored()));
        const SupporterProto& s = view.Record().supporters(0);
        return SupportUpgradeTable::Instance()->GetMaxExp(4, s.level(), s.id(), view);
    };

    // Potions up to the cap of evolution level 1 (rank 3 of the evolution row, under the stage's 10).
    const std::uint32_t firstCap = cap();
    EXPECT_EQ(firstCap, SupportUpgradeTable::Instance()->GetNeededExpByRank(4, 3));
    ASSERT_TRUE(TavernReplyRules::ApplyJson(
        Op::Upgrade,
        Post("/UlmarchGame/Tavern/Upgrade",
             {{"supporterId", "1002"}, {"potionId", "105001"}, {"totalCount", "100"}}),
        sink));
    // All 100 potions are spent and the experience ends exactly on the cap, not above it.
    EXPECT_EQ(sink.supporters.at(1002).exp(), firstCap);
    EXPECT_EQ(sink.items.at(SupportUpgradeTable::SMALL_EXP_POTION), 0);
    // The sink already holds earlier writes, so the refused request is checked against this count
    // and not against zero. At the cap there is nothing left to upgrade.
    const int writes = sink.writes;
    EXPECT_FALSE(TavernReplyRules::ApplyJson(
        Op::OneKeyUpgrade, Post("/UlmarchGame/Tavern/OneKeyUpgrade", {{"supporterId", "1002"}}),
        sink));
    EXPECT_EQ(sink.writes, writes);

    // Evolution to level 2 at the rank the row requires, paying the row's cost.
    const auto evolve = SupportEvolveTable::Instance();
    // The 2 is the level to be reached, not the current one.
    const auto* cost = SupportEvolveTable::GetCostRequirementByLevel(
        evolve->GetSupporterEvolveConfigByID(1002), 2);
    ASSERT_TRUE(cost != nullptr && cost->size() == 1);
    ASSERT_TRUE(TavernReplyRules::ApplyJson(
        Op::Evolve, Post("/UlmarchGame/Tavern/Evolve", {{"supporterId", "1002"}}), sink));
    EXPECT_EQ(sink.supporters.at(1002).level(), 2u);
    // 10000 is the seeded gold, so this holds only while the row's single cost is paid in gold.
    EXPECT_EQ(sink.items.at(cost->Get(0).item()), 10000 - cost->Get(0).num());
    EXPECT_GT(cap(), firstCap);

    // An inheritance from a surplus copy: a new passive skill, or the experience given back.
    const std::uint32_t expBefore = sink.supporters.at(1002).exp();
    // The reply text is kept because it is parsed twice: once by the rules and once for its result
    // code. A second request would spend another copy.
    const std::string inherit =
        Post("/UlmarchGame/Tavern/Inherit", {{"supporterid", "1002"}, {"targetid", "1001"}});
    ASSERT_TRUE(TavernReplyRules::ApplyJson(Op::Inherit, inherit, sink));
    const auto code =
        TavernReplyRules::InheritResult(SchemaCodec::ParseJson<Message::TavernMsg>(inherit));
    ASSERT_TRUE(code == 0 || code == 11) << inherit;
    if (code == 11) {
        // 5000 and the copy's talent skill 5004 agree in all digits but the last, so they belong
        // to the same skill family.
        EXPECT_EQ(sink.supporters.at(1002).passiveskills(0), 5000u);
    } else {
        const auto back = tables.LoadSample<Config::InheritParamTable>()->GetValueByType(
            2, 3);  // source quality 3
        // The returned experience is cut at the cap: with 50 left below it and 80 given back, only
        // 50 are gained.
        EXPECT_EQ(sink.supporters.at(1002).exp(),
                  std::min(expBefore + static_cast<std::uint32_t>(back), cap()));
    }
    // One of the three seeded copies is spent under either result code.
    EXPECT_EQ(sink.surplus.at(1001), 2);
    // Comparing the serialized bytes covers every field, so the supporter built from replies and
    // the stored one cannot drift apart unnoticed.
    EXPECT_EQ(Stored().supporters(0).SerializeAsString(),
              sink.supporters.at(1002).SerializeAsString());

    // Melting pieces 1 and 2 gives the smelt values of ranks 1 and 2; the one-key equip wears piece 3.
    GearTest::EquipSink equips;
    const CharacterDataProto seeded = Stored();
    // Filled directly, because the sink starts empty and the melt reply only removes pieces.
    for (const EquipProto& e : seeded.equips())
        equips.bag[e.id()] = e;
    // The parameters are a multimap, so the repeated key sends both ids.
    ASSERT_TRUE(EquipReplyRules::ApplyMeltJson(
        Post("/UlmarchGame/Equip/AdvancedMelt", {{"equips", "1"}, {"equips", "2"}}), equips));
    const auto smelt = Config::SmeltTable::Instance();
    EXPECT_EQ(equips.items.at(100004), smelt->GetSmeltByRank(1) + smelt->GetSmeltByRank(2));
    // The sink starts this at -1, so 1 can only come from the reply.
    EXPECT_EQ(equips.meltCount, 1);
    EXPECT_EQ(equips.bag.size(), 1u);
    ASSERT_TRUE(
        EquipReplyRules::ApplyEquipJson(Post("/UlmarchGame/Equip/OneKeyEquip", {}), equips));
    // Piece 3 goes into slot 3, which the sink keeps at index 2.
    EXPECT_EQ(equips.worn, (std::array<std::uint32_t, 8>{0, 0, 3, 0, 0, 0, 0, 0}));
    // The last piece is now worn, so melting it is refused and it stays in the stored record.
    EXPECT_FALSE(EquipReplyRules::ApplyMeltJson(
        Post("/UlmarchGame/Equip/AdvancedMelt", {{"equips", "3"}}), equips));
    EXPECT_EQ(Stored().equips_size(), 1);

    // A fashion bought once, at its row's price.
    tables.LoadSample<Config::ShowTable>();
    const auto* fashion = Config::ShowTable::Instance()->GetShowConfig(1);
    // The price has to be in coin, since the last check subtracts it from the 600 seeded coin.
    ASSERT_TRUE(fashion != nullptr && fashion->coinid() == 100002);
    ASSERT_TRUE(EquipReplyRules::ApplyFashionJson(
        Post("/UlmarchGame/Fashion/BuyFashion", {{"fashionid", "1"}}), equips));
    EXPECT_EQ(equips.fashions, (std::vector<std::uint32_t>{1}));
    EXPECT_FALSE(EquipReplyRules::ApplyFashionJson(
        Post("/UlmarchGame/Fashion/BuyFashion", {{"fashionid", "1"}}), equips));
    // Read after both purchases, so a second charge or a duplicate entry would show.
    const CharacterDataProto bought = Stored();
    ASSERT_EQ(bought.fashions_size(), 1);
    EXPECT_EQ(bought.coin(), 600 - fashion->price());
}

// Every sample table of these rules prepares.
TEST_F(GearLocalServerTest, SampleRowsPrepare) {
    // These are tables SetUp does not load. EXPECT lets the remaining ones be tried when one comes
    // back null.
    EXPECT_TRUE(tables.LoadSample<Config::InheritTable>());
    EXPECT_TRUE(tables.LoadSample<Config::InheritParamTable>());
    EXPECT_TRUE(tables.LoadSample<Config::ExchangeHeroTable>());
    EXPECT_TRUE(tables.LoadSample<Config::EquipEvolveTable>());
    EXPECT_TRUE(tables.LoadSample<Config::EquipUpgradeTable>());
    EXPECT_TRUE(tables.LoadSample<Config::SmeltOutTable>());
    EXPECT_TRUE(tables.LoadSample<Config::ShowTable>());
    EXPECT_TRUE(tables.LoadSample<Config::GoldCostForSupportArtifactTable>());
    EXPECT_TRUE(tables.LoadSample<Config::GemPositionTable>());
    // A table can load and still hold no rows, so one is also checked for content.
    EXPECT_FALSE(Config::InheritParamTable::Instance()->GetAllItems().empty());
}

}  // namespace
}  // namespace Orvex::Data
