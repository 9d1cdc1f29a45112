// The areas' answers to the battle's outcomes when no request client runs: the floor boss's victory
// still hears a refused answer (it would otherwise wait out its limit), and the awaited reports send
// nothing, leaving the fight's task empty so that the fight logs and goes on.
#include <gtest/gtest.h>

#include <vector>

#include "Configs/WorldBoss.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/OnHookMsg.pb.h"
#include "Messages/PVPMsg.pb.h"
#include "Messages/PlayMethodMsg.pb.h"
#include "Messages/WorldBossMsg.pb.h"
#include "battle/flow/BattleAnswers.h"
#include "features/modes/activityraid/SingleBossRequests.h"
#include "features/modes/duel/DuelBattleRequests.h"
#include "features/modes/bossfight/BossFightRequests.h"
#include "features/modes/trial/TrialRequests.h"
#include "net/OXRestClient.h"
#include "platform/engine/Task.h"

namespace Orvex::Hub::Test {
namespace {

using Data::BattleAnswers::Ask;

class BattleAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Net::OXRestClient::Instance(), nullptr);
        BossFight::InstallBossFightRequests();
        Trial::InstallTrialReport();
        Duel::InstallDuelBattleRequests();
        ActivityRaid::InstallSingleBossRequests();
    }
    void TearDown() override { Data::BattleAnswers::Reset(); }

    const DataStructs::DetailPlayerBattleInfo record;
};

TEST_F(BattleAnswersTest, WithoutARequestClientTheBossVictoryHearsARefusalAndReportsSendNothing) {
    const Message::BossFightMsg boss;
    std::vector<bool> heard;
    EXPECT_TRUE(
        Ask(Data::BossFightWon{&boss, &record, &record, [&](const Message::PlayMethodMsg& reply) {
                                   heard.push_back(reply.success());
                               }}));
    EXPECT_EQ(heard, std::vector<bool>{false});

    int trialAnswers = 0;
    EXPECT_TRUE(Ask(Data::TrialFinished{50, &record, &record,
                                        [&](const Message::PlayMethodMsg&) { ++trialAnswers; }}));
    EXPECT_EQ(trialAnswers, 0);

    platform::Task<Message::PVPMsg> duel;
    EXPECT_TRUE(Ask(Data::DuelFinished{true, 0, &record, &record, &duel}));
    EXPECT_FALSE(duel.Valid());

    const Data::GuildFightRecordProto damage;
    const Config::OneWorldBoss row;
    platform::Task<Message::SingleBossMsg> single;
    EXPECT_TRUE(Ask(Data::SingleBossFinished{2, &damage, &row, &single}));
    EXPECT_FALSE(single.Valid());
}

}  // namespace
}  // namespace Orvex::Hub::Test
