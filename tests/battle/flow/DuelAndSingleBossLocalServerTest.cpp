// The duel's and the single boss's requests against the running local server with the sample
// fellow as the opponent: a won duel stores the ranking it moved to and keeps the chosen opponent, a
// lost one reports Success false and moves nothing; a single-boss attempt stores the reply's HP
// percent and the attempts left; a request the server rejects fails and changes nothing.
#include <memory>
#include <optional>
#include <vector>
#include <stdexcept>

#include "Configs/WorldBoss.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/PVPMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "DuelProgressStubs.h"
#include "data/core/ConfigsExtensions.h"
#include "devserver/DevServerOptions.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Task.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/model/UserDataIncludes.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"

namespace Orvex::Net::Test {
namespace {

devserver::DevServerOptions SampleOptions() {
    devserver::DevServerOptions options;
    options.SampleGear = true;
    return options;
}

class DuelAndSingleBossLocalServerTest : public TestSupport::LocalServerTest {
protected:
    DuelAndSingleBossLocalServerTest() : LocalServerTest(SampleOptions()) {}

    void SetUp() override {
        LocalServerTest::SetUp();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("84", R"({"Name":"Duel","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        Data::UserDataConfigsPlayer::Install();
        Config::ConfigsExtensions::SetTaskTables(&tasks);
        Config::ConfigsExtensions::SetActivityPoints(&points);
    }
    void TearDown() override {
        Config::ConfigsExtensions::SetPlayer(nullptr);
        Config::ConfigsExtensions::SetTaskTables(nullptr);
        Config::ConfigsExtensions::SetActivityPoints(nullptr);
        Data::UserData::Instance().Clear();
        LocalServerTest::TearDown();
    }

    template <class T>
    T Await(platform::Task<T> task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }

    static Config::OneWorldBoss Row() {
        Config::OneWorldBoss row;
        row.mutable_boss()->set_bossid(106);
        auto* buff = row.add_spsupporter();
        buff->set_id(1001);
        buff->set_param(0.2f);
        return row;
    }

    OXRestClient* rest = nullptr;
    Data::Test::NoDuelTasks tasks;
    Data::Test::NoDuelPoints points;
};

TEST_F(DuelAndSingleBossLocalServerTest, AWonDuelMovesTheRankingALostOneDoesNot) {
    EXPECT_EQ(Await(rest->GetSelfPvpRank()), 0);  // unranked
    const auto offer = Await(rest->GetOpponent());
    ASSERT_TRUE(offer.success());
    ASSERT_TRUE(offer.has_opponent());
    EXPECT_EQ(offer.opponent().simple().name(), "SampleFellow");

    auto& pvp = Data::UserData::Instance().PVPInfo();
    pvp = std::make_shared<Data::PVPData>();
    auto chosen = std::make_shared<Data::UserData>();
    pvp->CurrentOpponentData = chosen;
    pvp->CurrentOpponentIndex = 0;
    const DataStructs::DetailPlayerBattleInfo record;
    const auto won = Await(rest->ReportDuelResult(true, 0, record, record));
    EXPECT_TRUE(won.success());
    EXPECT_EQ(Data::UserData::Instance().PVPRanking(), 1);
    EXPECT_EQ(Await(rest->GetSelfPvpRank()), 1);
    ASSERT_NE(Data::UserData::Instance().PVPInfo(), nullptr);
    EXPECT_EQ(Data::UserData::Instance().PVPInfo()->CurrentOpponentData, chosen);
    EXPECT_EQ(Data::UserData::Instance().PVPInfo()->SuccessiveWin()->Value(), 1u);

    const auto lost = Await(rest->ReportDuelResult(false, 0, record, record));
    EXPECT_FALSE(lost.success());  // the outcome, not the server's acceptance
    EXPECT_EQ(Data::UserData::Instance().PVPRanking(), 1);
    EXPECT_EQ(Data::UserData::Instance().PVPInfo()->SuccessiveWin()->Value(), 0u);
}

TEST_F(DuelAndSingleBossLocalServerTest, ASingleBossAttemptStoresTheHpPercentAndAttempts) {
    const auto entered = Await(rest->EnterSingleBossFight(2, 0));
    ASSERT_TRUE(entered.success()) << entered.message();
    EXPECT_FLOAT_EQ(entered.bosshppercent(), 100.0f);
    auto& user = Data::UserData::Instance();
    EXPECT_FLOAT_EQ(user.GetOrAddSingleBoss(2)->BossHP()->Value(), 100.0f);

    Data::GuildFightRecordProto damage;
    damage.set_totaldamage(entered.bosshpvalue() * 0.25f);
    const auto finished = Await(rest->FinishSingleBoss(2, damage, Row()));
    ASSERT_TRUE(finished.success());
    EXPECT_NEAR(user.GetOrAddSingleBoss(2)->BossHP()->Value(), 75.0f, 1e-3f);
    EXPECT_EQ(user.SingleBossChance()->Value(), 2);

    // A festival the server does not know: the request fails, the store stays.
    platform::Task<Message::SingleBossMsg> rejected = rest->FinishSingleBoss(9, damage, Row());
    EXPECT_TRUE(StepUntil([&] { return rejected.IsCompleted(); }));
    EXPECT_THROW(rejected.Result(), std::exception);
    EXPECT_NEAR(user.GetOrAddSingleBoss(2)->BossHP()->Value(), 75.0f, 1e-3f);
    EXPECT_EQ(user.SingleBossChance()->Value(), 2);
}

}  // namespace
}  // namespace Orvex::Net::Test
