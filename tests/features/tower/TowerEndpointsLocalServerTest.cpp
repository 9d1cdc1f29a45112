// The tower login and offline settlement against the running local server: the first login makes the
// tower character on both sides, a login in a later week reports the finished week and restarts the
// climb, and the settlement credits the time since the last report (a floor per 10 minutes, boxes
// held at once); a settlement without a tower character is refused with nothing stored.
#include <string>

#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "Messages/TowerHookMessage.pb.h"
#include "Messages/TowerLoginMsg.pb.h"
#include "devserver/progression/DevCharacterRecord.h"
#include "net/OXRestClient.h"
#include "platform/base/DateTime.h"
#include "platform/base/DeviceClock.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/GameObject.h"
#include "state/model/UserDataIncludes.h"
#include "state/tower/TowerUserData.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"

namespace Orvex::Tower {
namespace {

using platform::DateTime;
using platform::TimeSpan;

class TowerEndpointsLocalServerTest : public TestSupport::LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("61", R"({"Name":"Climber","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        Data::TowerUserData::SetInstance(nullptr);
    }
    void TearDown() override {
        platform::DeviceClock::Reset();
        Data::TowerUserData::SetInstance(nullptr);
        Data::UserData::Instance().Clear();
        LocalServerTest::TearDown();
    }

    Data::CharacterDataProto Stored() {
        Data::CharacterDataProto record;
        if (auto stored = server.State().FindCharacter(1))
            record.ParseFromString(stored->Data);
        return record;
    }
    void Store(const Data::CharacterDataProto& record) {
        server.State().SetCharacterData(1, record.SerializeAsString());
    }

    // The reply the success handler heard, or none ("failed" in `heard`) when the failure ran.
    Message::TowerLoginMsg Login() {
        Message::TowerLoginMsg got;
        std::string heard;
        rest->TowerLogin(
            [&](const Message::TowerLoginMsg& reply) {
                got = reply;
                heard = "ok";
            },
            [&](const std::string&) { heard = "failed"; });
        EXPECT_TRUE(StepUntil([&] { return !heard.empty(); }));
        EXPECT_EQ(heard, "ok");
        return got;
    }
    std::string Offline(Message::TowerResponseMsg* got = nullptr) {
        std::string heard;
        rest->TowerOffline(
            [&](const Message::TowerResponseMsg& reply) {
                if (got != nullptr)
                    *got = reply;
                heard = "ok";
            },
            [&] { heard = "failed"; });
        EXPECT_TRUE(StepUntil([&] { return !heard.empty(); }));
        return heard;
    }

    Net::OXRestClient* rest = nullptr;
};

TEST_F(TowerEndpointsLocalServerTest, TheFirstLoginMakesTheTowerCharacterOnBothSides) {
    const auto reply = Login();
    EXPECT_GE(reply.currentweek(), 1);
    EXPECT_FALSE(reply.weekmsg().weekupdated());

    const auto& tower = Data::TowerUserData::Instance();
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->CurrentLevel()->Value(), 1u);
    EXPECT_EQ(tower->Floor()->Value(), 1u);
    EXPECT_EQ(tower->CurrentWeek(), reply.currentweek());

    const auto stored = Stored().towerdata();
    EXPECT_EQ(stored.currentlevel(), 1u);
    EXPECT_EQ(stored.floor(), 1u);
    EXPECT_EQ(stored.artifact().id(), 1000u);
    EXPECT_EQ(stored.skill1().id(), 1u);
    EXPECT_EQ(stored.skill3().id(), 3u);
    EXPECT_FALSE(stored.has_skill2());
    EXPECT_EQ(stored.weekreward().currentweek(), reply.currentweek());

    // A second login of the same week keeps the character the client holds.
    tower->Floor()->SetValue(4);
    EXPECT_FALSE(Login().weekmsg().weekupdated());
    EXPECT_EQ(Data::TowerUserData::Instance(), tower);
    EXPECT_EQ(tower->Floor()->Value(), 4u);
}

TEST_F(TowerEndpointsLocalServerTest,
       ALoginInTheNextWeekReportsTheFinishedWeekAndRestartsTheClimb) {
    const std::int32_t week = Login().currentweek();
    auto record = Stored();
    auto& stored = *record.mutable_towerdata();
    stored.set_floor(7);
    stored.set_bestfloor(7);
    stored.set_currentlevel(5);
    stored.set_magiccore(40);
    Store(record);

    platform::DeviceClock::SetFixedUtcTicks((DateTime::UtcNow() + TimeSpan::FromDays(7)).Ticks());
    const auto reply = Login();
    const auto& msg = reply.weekmsg();
    EXPECT_TRUE(msg.weekupdated());
    EXPECT_EQ(msg.week(), week);
    EXPECT_EQ(msg.currentweek(), week + 1);
    EXPECT_EQ(reply.currentweek(), week + 1);
    EXPECT_EQ(msg.lastfloor(), 7u);
    EXPECT_EQ(msg.progress(), 2);  // weeks 1 and 2 both have two targets at or below floor 7

    const auto& tower = Data::TowerUserData::Instance();
    EXPECT_EQ(tower->Floor()->Value(), 1u);
    EXPECT_EQ(tower->CurrentLevel()->Value(), 5u);
    EXPECT_EQ(Stored().towerdata().floor(), 1u);
    EXPECT_EQ(Stored().towerdata().magiccore(), 40.0);

    // Reported once: the next login of that week is an ordinary one.
    EXPECT_FALSE(Login().weekmsg().weekupdated());
}

TEST_F(TowerEndpointsLocalServerTest, TheSettlementClimbsAFloorPerTenMinutesAway) {
    Login();
    auto record = Stored();
    const DateTime before = DateTime::UtcNow() - TimeSpan::FromMinutes(30);
    devserver::SetTimestamp(record.mutable_towerdata()->mutable_lastreport(), before);
    Store(record);

    Message::TowerResponseMsg reply;
    ASSERT_EQ(Offline(&reply), "ok");
    EXPECT_EQ(reply.difffloor(), 3u);
    EXPECT_EQ(reply.floor(), 4u);
    EXPECT_EQ(reply.towerboxes_size(), 3);
    EXPECT_NEAR(reply.rewardexp(), 30 * 12.0, 12.0);  // floor 1's 12 a minute, no magic cores spent
    EXPECT_EQ(reply.previousreport().seconds(), record.towerdata().lastreport().seconds());

    const auto& tower = Data::TowerUserData::Instance();
    EXPECT_EQ(tower->Floor()->Value(), 4u);
    EXPECT_EQ(tower->BestFloor()->Value(), 4u);
    EXPECT_EQ(tower->TowerBoxes()->Count(), 3);
    EXPECT_DOUBLE_EQ(tower->Exp()->Value(), reply.exp());
    EXPECT_EQ(Stored().towerdata().floor(), 4u);
    EXPECT_EQ(Stored().towerdata().towerboxes_size(), 3);

    // At once again: no time away, nothing more.
    ASSERT_EQ(Offline(&reply), "ok");
    EXPECT_EQ(reply.difffloor(), 0u);
    EXPECT_EQ(Stored().towerdata().floor(), 4u);
}

TEST_F(TowerEndpointsLocalServerTest, ASettlementWithoutATowerCharacterIsRefused) {
    Data::TowerUserData::SetInstance(std::make_shared<Data::TowerUserData>());
    const std::string before = server.State().FindCharacter(1)->Data;
    EXPECT_EQ(Offline(), "failed");
    EXPECT_EQ(server.State().FindCharacter(1)->Data, before);
    EXPECT_FALSE(Stored().has_towerdata());
}

}  // namespace
}  // namespace Orvex::Tower
