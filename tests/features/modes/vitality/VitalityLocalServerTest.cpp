// The hunt economy's requests of OXRestClient against the running local server: the start names
// no tile (-1) while the treasure map runs none and leaves the stored hunts as the server counts
// them, a hunt's result without an artifact clears the tile battle's prize, and the bonus adds its
// artifact and restarts the count only for an accepted reply whose Param is an artifact.
#include <memory>
#include <optional>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/SearchMapMsg.pb.h"
#include "Messages/VitalityMsg.pb.h"
#include "framework/ClientTime.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/SearchMapDataDefine.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"
#include "support/TableRows.h"
#include "Configs/Hunter.pb.h"
#include "data/modes/HunterTable.h"
#include "features/modes/vitality/VitalityRequests.h"

namespace Orvex::Net::Test {
namespace {

using Message::CommonMsgWithParam;

class VitalityLocalServerTest : public TestSupport::LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("85", R"({"Name":"Hunt","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
    }
    void TearDown() override {
        Data::UserData::Instance().Clear();
        LocalServerTest::TearDown();
    }
    // The bonus as the menu claims it: whether the callback ran and with an artifact.
    std::optional<bool> Bonus() {
        std::optional<bool> artifact;
        Vitality::VitalityBonus(
            *rest, [&](const CommonMsgWithParam&, const Data::SupporterArtifactProto* a) {
                artifact = a != nullptr;
            });
        EXPECT_TRUE(StepUntil([&] { return artifact.has_value(); }));
        return artifact;
    }
    // A hunt begun, as the result reports only the hunt a start began.
    void StartHunt() {
        for (const auto& character : server.State().Characters(
                 server.State().LookupToken(rest->Token().Value())->AccountId)) {
            Data::CharacterDataProto stored;
            stored.ParseFromString(character.Data);
            stored.set_vitalityhp(1);
            server.State().SetCharacterData(character.Id, stored.SerializeAsString());
        }
        std::optional<bool> started;
        Vitality::VitalityStart(
            *rest, 1, 0, [&](const Message::VitalityMsg& reply) { started = reply.success(); });
        ASSERT_TRUE(StepUntil([&] { return started.has_value(); }));
        ASSERT_TRUE(*started);
    }
    void AnswerBonus(bool success, std::string param) {
        server.Endpoints().Add<CommonMsgWithParam>(devserver::DevService::Game, "/Vitality/Bonus",
                                                   [success, param](const devserver::DevRequest&) {
                                                       CommonMsgWithParam reply;
                                                       reply.set_success(success);
                                                       reply.set_param(param);
                                                       return reply;
                                                   });
    }

    OXRestClient* rest = nullptr;
};

TEST_F(VitalityLocalServerTest, TheStartNamesNoTile) {
    bool answered = false;
    Vitality::VitalityStart(*rest, 1, 0, [&](const Message::VitalityMsg&) { answered = true; });
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    const auto sent = server.LastRequest();
    ASSERT_TRUE(sent);
    EXPECT_NE(sent->Path.find("/Vitality/Start"), std::string::npos) << sent->Path;
    EXPECT_NE(sent->Body.find("index=1"), std::string::npos) << sent->Body;
    EXPECT_NE(sent->Body.find("tile=-1"), std::string::npos) << sent->Body;
}

// The stored hunts follow the server's answer to a start: one spent and counting to the next, and
// a refused start (none left) leaves them as they were.
TEST_F(VitalityLocalServerTest, AStartSpendsAStoredHuntAndCountsToTheNext) {
    TestSupport::TableRows rows;
    rows.LoadSample<Config::HunterTable>();
    Flint::ClientTime::setTime(platform::DateTime::UtcNow());  // the server's clock
    Data::UserData& user = Data::UserData::Instance();
    user.VitalityHP()->SetValue(1);
    StartHunt();
    EXPECT_EQ(user.VitalityHP()->Value(), 0);
    const double left = user.VitalityHPTimeObservable()->Value().TotalSeconds();
    const auto& config = Config::HunterTable::Instance()->HunterConfig();
    EXPECT_GT(left, (config.apmax() - 1) * config.apcd() * 60.0);
    EXPECT_LE(left, config.apmax() * config.apcd() * 60.0);

    user.VitalityHP()->SetValue(4);  // the client's count stale; the server has none
    std::optional<bool> started;
    Vitality::VitalityStart(*rest, 1, 0,
                            [&](const Message::VitalityMsg& reply) { started = reply.success(); });
    ASSERT_TRUE(StepUntil([&] { return started.has_value(); }));
    EXPECT_FALSE(*started);
    EXPECT_EQ(user.VitalityHP()->Value(), 4);
}

TEST_F(VitalityLocalServerTest, AResultWithoutAnArtifactClearsThePrize) {
    auto& map = *Data::UserData::Instance().SearchMapData();
    map.SetMonsterArtifactProto(std::make_shared<Data::SupporterArtifactProto>());
    std::optional<bool> success;
    StartHunt();
    Vitality::VitalitySuccess(
        *rest, 0.75f, true, [&](const Message::SearchMapMsg& reply) { success = reply.success(); });
    ASSERT_TRUE(StepUntil([&] { return success.has_value(); }));
    EXPECT_TRUE(*success);
    EXPECT_EQ(map.MonsterArtifactProto(), nullptr);

    // A player without a treasure-map record takes the result all the same.
    Data::UserData::Instance().SetSearchMapData(nullptr);
    success.reset();
    StartHunt();
    Vitality::VitalitySuccess(
        *rest, 0, false, [&](const Message::SearchMapMsg& reply) { success = reply.success(); });
    ASSERT_TRUE(StepUntil([&] { return success.has_value(); }));
}

TEST_F(VitalityLocalServerTest, OnlyAnAcceptedArtifactRestartsTheCount) {
    auto& user = Data::UserData::Instance();
    user.VitalitySucessCount()->SetValue(10);
    AnswerBonus(false, "");
    EXPECT_EQ(Bonus(), false);
    EXPECT_EQ(user.VitalitySucessCount()->Value(), 10);

    AnswerBonus(true, "not an artifact");
    EXPECT_EQ(Bonus(), false);
    EXPECT_EQ(user.VitalitySucessCount()->Value(), 10);

    AnswerBonus(true, R"({"ID":77,"EID":3001,"Level":1})");
    EXPECT_EQ(Bonus(), true);
    EXPECT_EQ(user.VitalitySucessCount()->Value(), 0);
}

}  // namespace
}  // namespace Orvex::Net::Test
