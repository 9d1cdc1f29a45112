// The boss-fight report of OXRestClient against the running local server: the replied progress
// lands in the player's boss entries (made when missing), and the callback hears every outcome, a
// refusal and a lost request included, so the victory that waits on it always goes on.
#include <optional>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/OnHookMsg.pb.h"
#include "Messages/PlayMethodMsg.pb.h"
#include "data/modes/BossFightConfigTable.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "state/model/UserDataIncludes.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"

namespace Orvex::Net::Test {
namespace {

using Message::PlayMethodMsg;

class BossFightReportLocalServerTest : public TestSupport::LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("58", R"({"Name":"Boss","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        Data::UserData::Instance().BossFightData()->Contents()->Clear();
    }
    void TearDown() override {
        Data::UserData::Instance().Clear();
        LocalServerTest::TearDown();
    }

    // Reports a won fight of the boss and difficulty; the reply the callback heard, if any.
    std::optional<PlayMethodMsg> Report(std::uint32_t boss, std::uint32_t difficulty) {
        Message::BossFightMsg msg;
        msg.set_progress(static_cast<std::int32_t>(
            Config::BossFightConfigTable::GetFightCode(boss, difficulty)));
        DataStructs::DetailPlayerBattleInfo record;
        std::optional<PlayMethodMsg> heard;
        int calls = 0;
        rest->ReportBossFightProgress(msg, record, record, [&](const PlayMethodMsg& reply) {
            heard = reply;
            ++calls;
        });
        EXPECT_TRUE(StepUntil([&] { return calls > 0; }));
        EXPECT_EQ(calls, 1);
        return heard;
    }
    static std::int32_t Cleared(std::uint32_t boss) {
        const auto* held = Data::UserData::Instance().BossFightData()->Contents()->Find(boss);
        return held != nullptr && *held ? (*held)->Value() : -1;
    }

    OXRestClient* rest = nullptr;
};

TEST_F(BossFightReportLocalServerTest, TheRepliedProgressSetsTheBossEntryMadeWhenMissing) {
    const auto reply = Report(2, 2);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->success());
    EXPECT_EQ(reply->progress(), 0x23);
    EXPECT_EQ(Cleared(2), 3);
}

TEST_F(BossFightReportLocalServerTest, ARefusedOrLostReportStillAnswersAndChangesNothing) {
    server.Endpoints().Add<PlayMethodMsg>(devserver::DevService::Game, "/BossFight/FinishBossFight",
                                          [](const devserver::DevRequest&) {
                                              PlayMethodMsg refused;
                                              refused.set_message("no fight");
                                              refused.set_progress(0x23);
                                              return refused;
                                          });
    auto reply = Report(2, 2);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->success());
    EXPECT_EQ(Cleared(2), -1);

    server.Stop();
    reply = Report(2, 2);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->success());
    EXPECT_EQ(Cleared(2), -1);
}

}  // namespace
}  // namespace Orvex::Net::Test
