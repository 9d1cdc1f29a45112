// Replies of the running local server applied through their rules into the player store: the
// store then holds what the server stored for the character.
#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/BuildingMsg.pb.h"
#include "Messages/PlayMethodMsg.pb.h"
#include "SinkFixture.h"
#include "data/core/ItemTable.h"
#include "data/gear/EquipReplyRules.h"
#include "data/gear/EquipTable.h"
#include "data/gear/SmeltTable.h"
#include "data/gear/SupportEvolveTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/gear/TavernReplyRules.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/modes/ModeLimitSources.h"
#include "data/modes/PlayMethodReplyRules.h"
#include "data/progression/ProgressionReplies.h"
#include "devserver/DevServer.h"
#include "devserver/state/DevState.h"
#include "framework/schema/SchemaCodec.h"
#include "state/sinks/StoreSinks.h"
#include "state/updates/Proto2Local.h"
#include "support/LocalServerSession.h"
#include "support/TableRows.h"

namespace Orvex::Data::SinkTest {
namespace {

// Runs real requests against a local server and checks the client store against the character
// record that server keeps. SetUp starts the server, loads the sample tables and creates a
// character, whose id then keys Stored and Store. The test seeds the server's record and the
// client store with the same values, posts a request, applies the reply through the rules, and
// reads the record again to compare. Both sides must start equal, because the replies are applied
// on top of what the store already holds.
class SinksLocalServerTest : public SinkFixture {
protected:
    void SetUp() override {
        SinkFixture::SetUp();
        server.Start();
        rows.LoadSample<Config::ItemTable>();
        rows.LoadSample<Config::HeroUpgradeTable>();
        rows.LoadSample<Config::PromotionConfigTable>();
        rows.LoadSample<Config::SupportTable>();
        rows.LoadSample<Config::SupportUpgradeTable>();
        rows.LoadSample<Config::SupportEvolveTable>();
        rows.LoadSample<Config::SmeltTable>();
        rows.LoadSample<Config::EquipTable>();
        Config::ModeLimitSources::Install();
        const auto created = session.SignInAndCreate("37", R"({"Name":"Sia","Gender":true})");
        // A fatal failure here ends SetUp and keeps the test body from running, so no test works
        // with a character that was not created. On success the message is the new character's id
        // as decimal text.
        ASSERT_TRUE(created.success()) << created.message();
        characterId = static_cast<std::uint32_t>(std::stoul(created.message()));
    }
    void TearDown() override {
        // The server stops before the base fixture clears the store and uninstalls the targets.
        server.Stop();
        SinkFixture::TearDown();
    }

    // Parses a fresh copy on each call, so a copy taken before a request goes stale, and edits
    // reach the server only through Store. The lookup result is dereferenced unchecked: the
    // character must exist.
    CharacterDataProto Stored() {
        return SchemaCodec::ParseBinary<CharacterDataProto>(
            server.State().FindCharacter(characterId)->Data);
    }
    void Store(const CharacterDataProto& record) {
        server.State().SetCharacterData(characterId, record.SerializeAsString());
    }
    std::string Post(const std::string& path, const httplib::Params& fields = {}) {
        return session.PostText("/UlmarchGame" + path, fields);
    }
    // An item without a row counts as 0, so an item that was used up or never gained can still be
    // compared with the store's count.
    static std::int64_t StoredCount(const CharacterDataProto& r, std::uint32_t id) {
        for (const ItemProto& item : r.items()) {
            if (item.id() == id)
                return item.count();
        }
        return 0;
    }

    devserver::DevServer server;
    TestSupport::TableRows rows;
    TestSupport::LocalServerSession session{server};
    std::uint32_t characterId = 0;
};

TEST_F(SinksLocalServerTest, TheStoreFollowsTheServersRecord) {
    UserData& user = UserData::Instance();
    CharacterDataProto seed = Stored();
    SupporterProto* s = seed.add_supporters();
    s->set_id(1002);
    s->set_level(1);
    s->set_skilllevel(1);
    ItemProto* potions = seed.add_items();
    potions->set_id(Config::SupportUpgradeTable::SMALL_EXP_POTION);
    potions->set_count(100);
    for (std::uint32_t id : {1u, 2u, 3u}) {
        EquipProto* e = seed.add_equips();
        e->set_id(id);
        e->set_eid(id);
        e->set_quality(1);
    }
    seed.set_gold(1000);
    seed.set_diamond(200);
    // The server must hold the seed before the first request, since it works from its own record.
    // The lines below give the client store the same supporter, items, gear and currencies.
    Store(seed);
    // The store as the login fill leaves it for these records.
    user.Supporters()->Add(Proto2Local<SupporterData>(&seed.supporters(0)));
    for (const EquipProto& e : seed.equips()) {
        user.Equips()->Add(Proto2Local<EquipData>(&e));
        // The bag takes the element just added, read back at Count() - 1, rather than a second
        // conversion of the same record.
        user.EquipsInBag().push_back((*user.Equips())[user.Equips()->Count() - 1]);
    }
    ModelFixture::AddItem(user, Config::SupportUpgradeTable::SMALL_EXP_POTION, 100);
    user.Gold()->SetValue(1000);
    user.Diamond()->SetValue(200);

    // Gear: potions into the supporter, two pieces melted.
    ASSERT_TRUE(TavernReplyRules::ApplyJson(
        TavernReplyRules::Operation::Upgrade,
        Post("/Tavern/Upgrade",
             {{"supporterId", "1002"}, {"potionId", "105001"}, {"totalCount", "100"}}),
        StoreSinks::Tavern()));
    ASSERT_TRUE(EquipReplyRules::ApplyMeltJson(
        Post("/Equip/AdvancedMelt", {{"equips", "1"}, {"equips", "2"}}), StoreSinks::Equip()));
    CharacterDataProto stored = Stored();
    const auto held = user.GetSupporter(1002);
    ASSERT_TRUE(held);
    // Expected values come from the server's record instead of fixed numbers, so a change in the
    // sample tables' rates does not break the test.
    EXPECT_EQ(held->Exp()->Value(), stored.supporters(0).exp());
    EXPECT_EQ(held->Level()->Value(), stored.supporters(0).level());
    for (std::uint32_t id : {Config::SupportUpgradeTable::SMALL_EXP_POTION, 100004u})
        EXPECT_EQ(user.GetItemCount(id), StoredCount(stored, id)) << id;
    // Only the number of pieces is compared: three were seeded, and the request names pieces 1 and
    // 2.
    EXPECT_EQ(EquipIds().size(), static_cast<std::size_t>(stored.equips_size()));
    EXPECT_EQ(user.GetMeltCount(), stored.meltcount());

    // Modes: an attempt of the trial bought with diamonds.
    ASSERT_TRUE(PlayMethodReplyRules::Apply(
        PlayMethodReplyRules::Operation::BuyTrialTimes,
        SchemaCodec::ParseJson<Message::PlayMethodMsg>(Post("/Trial/BuyTrialTimes")),
        StoreSinks::PlayMethod()));
    // Read again because the copy above was taken before this purchase.
    stored = Stored();
    EXPECT_EQ(user.Diamond()->Value(), stored.diamond());
    // Equality alone would also hold if neither side had charged anything; being below the seeded
    // 200 shows that diamonds were paid.
    EXPECT_LT(user.Diamond()->Value(), 200);
    EXPECT_EQ(user.TrialChance()->Value(), stored.trialchance());
    EXPECT_EQ(user.TrialBuyDaily()->Value(), stored.trialbuydaily());

    // Progression: the castle's upgrade starts, paid in gold.
    ProgressionReplies::ApplyBuilding(BuildingRequest::Upgrade,
                                      SchemaCodec::ParseJson<Message::BuildingMsg>(
                                          Post("/Building/Upgrade", {{"buildingId", "3"}})),
                                      StoreSinks::Progression());
    stored = Stored();
    EXPECT_EQ(user.Gold()->Value(), stored.gold());
    // The same guard for gold, against the seeded 1000.
    EXPECT_LT(user.Gold()->Value(), 1000);
    // The client store was given no building, so the one found here was created by the reply.
    ASSERT_EQ(user.Buildings()->Count(), 1);
    EXPECT_EQ((*user.Buildings())[0]->ID(), 3u);
    EXPECT_EQ((*user.Buildings())[0]->Level()->Value(), stored.buildings(0).level());
}

}  // namespace
}  // namespace Orvex::Data::SinkTest
