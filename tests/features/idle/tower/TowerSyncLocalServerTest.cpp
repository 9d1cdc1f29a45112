// The tower's floor report against the running local server: a won floor moves the stored floor and
// best floor up one and parks the floor's box for the battle to show, a lost one moves the floor
// down one; a win on the top floor climbs nothing, so it keeps the floor and pays no box; a
// character without a tower is refused, and the refusal reaches the failure handler with the
// client's tower floor untouched, so the ascent fights the same floor again.
#include <optional>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/TowerHookMessage.pb.h"
#include "features/idle/tower/TowerBattleRequests.h"
#include "net/OXRestClient.h"
#include "devserver/state/DevTables.h"
#include "data/idle/TowerStageTable.h"
#include "platform/engine/GameObject.h"
#include "state/model/UserDataIncludes.h"
#include "state/tower/TowerUserData.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"

namespace Orvex::Net::Test {
namespace {

class TowerSyncLocalServerTest : public TestSupport::LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("61", R"({"Name":"Tower","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        Data::TowerUserData::SetInstance(std::make_shared<Data::TowerUserData>());
        Data::TowerUserData::Instance()->Floor()->SetValue(4);
    }
    void TearDown() override {
        Data::TowerUserData::SetInstance(nullptr);
        Data::UserData::Instance().Clear();
        LocalServerTest::TearDown();
    }

    // Gives the stored character a tower on `floor`.
    void StoreTower(std::uint32_t floor, std::uint32_t best) {
        auto stored = server.State().FindCharacter(1);
        ASSERT_TRUE(stored.has_value());
        Data::CharacterDataProto record;
        ASSERT_TRUE(record.ParseFromString(stored->Data));
        record.mutable_towerdata()->set_id(1);
        record.mutable_towerdata()->set_floor(floor);
        record.mutable_towerdata()->set_bestfloor(best);
        server.State().SetCharacterData(1, record.SerializeAsString());
    }
    Data::TowerCharacterDataProto StoredTower() {
        Data::CharacterDataProto record;
        if (auto stored = server.State().FindCharacter(1))
            record.ParseFromString(stored->Data);
        return record.towerdata();
    }

    // Sends one entry; "ok" or "failed", whichever handler ran (once).
    std::string Sync(bool win, bool withRecords) {
        Message::TowerBattleHookMsg report;
        report.add_battles()->set_win(win);
        DataStructs::DetailPlayerBattleInfo record;
        std::string heard;
        Tower::TowerSync(
            *rest, report, withRecords ? &record : nullptr, withRecords ? &record : nullptr,
            [&](const Message::TowerResponseMsg&) { heard += "ok"; }, [&] { heard += "failed"; });
        EXPECT_TRUE(StepUntil([&] { return !heard.empty(); }));
        return heard;
    }

    OXRestClient* rest = nullptr;
};

TEST_F(TowerSyncLocalServerTest, AWinMovesBothFloorsUpAndParksTheBoxALossMovesDown) {
    StoreTower(4, 4);
    EXPECT_EQ(Sync(true, true), "ok");
    const auto& tower = Data::TowerUserData::Instance();
    EXPECT_EQ(tower->Floor()->Value(), 5u);
    EXPECT_EQ(tower->BestFloor()->Value(), 5u);
    EXPECT_EQ(tower->CachedBoxes().size(), 1u);
    EXPECT_EQ(StoredTower().floor(), 5u);
    EXPECT_EQ(StoredTower().bestfloor(), 5u);

    EXPECT_EQ(Sync(false, false), "ok");  // no records: empty fields, accepted
    EXPECT_EQ(tower->Floor()->Value(), 4u);
    EXPECT_EQ(tower->BestFloor()->Value(), 5u);
    EXPECT_EQ(StoredTower().floor(), 4u);
}

TEST_F(TowerSyncLocalServerTest, AWinOnTheTopFloorKeepsItAndPaysNoBox) {
    const std::uint32_t top = devserver::ServerTable<Config::TowerStageTable>(server)->MaxFloor();
    ASSERT_GT(top, 1u);
    StoreTower(top - 1, top - 1);
    EXPECT_EQ(Sync(true, true), "ok");  // the last floor climbed pays its box
    const auto& tower = Data::TowerUserData::Instance();
    EXPECT_EQ(tower->Floor()->Value(), top);
    EXPECT_EQ(tower->CachedBoxes().size(), 1u);
    tower->AddBoxFromCacheData();

    EXPECT_EQ(Sync(true, true), "ok");  // the top's boss beaten: nowhere to climb
    EXPECT_EQ(tower->Floor()->Value(), top);
    EXPECT_EQ(tower->BestFloor()->Value(), top);
    EXPECT_TRUE(tower->CachedBoxes().empty());
    EXPECT_EQ(StoredTower().floor(), top);
    EXPECT_EQ(StoredTower().towerboxes_size(), 1);
}

TEST_F(TowerSyncLocalServerTest, ARefusalReachesTheFailureHandlerAndKeepsTheFloor) {
    EXPECT_EQ(Sync(true, true), "failed");  // the new character has no tower
    EXPECT_EQ(Data::TowerUserData::Instance()->Floor()->Value(), 4u);
    EXPECT_TRUE(Data::TowerUserData::Instance()->CachedBoxes().empty());
}

}  // namespace
}  // namespace Orvex::Net::Test
