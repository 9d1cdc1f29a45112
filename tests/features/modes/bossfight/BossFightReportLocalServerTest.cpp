// The boss-fight report of OXRestClient against the running local server: the replied progress
// lands in the player's boss entries (made when missing), and the callback hears every outcome, a
// refusal and a lost request included, so the victory that waits on it always goes on. The entry
// sends its two fields in order and its accepted reply sets the attempts before the callback hears
// it; a refused entry or purchase reaches no callback and changes nothing; a purchase without a
// callback still writes the attempts, today's purchases and the diamonds.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/OnHookMsg.pb.h"
#include "Messages/PlayMethodMsg.pb.h"
#include "battle/flow/BattleAnswers.h"
#include "features/modes/bossfight/BossFightRequests.h"
#include "data/modes/BossFightConfigTable.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "state/model/UserDataIncludes.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"
#include "features/modes/bossfight/BossFightEntryRequests.h"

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
        BossFight::InstallBossFightRequests();
    }
    void TearDown() override {
        Data::BattleAnswers::Reset();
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
        // As the battle sends it: announced, answered by the town's installed report.
        EXPECT_TRUE(Data::BattleAnswers::Ask(
            Data::BossFightWon{&msg, &record, &record, [&](const PlayMethodMsg& reply) {
                                   heard = reply;
                                   ++calls;
                               }}));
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

// The entry and purchase: an endpoint that answers `reply` and keeps the fields it was sent.
class BossFightEntryLocalServerTest : public BossFightReportLocalServerTest {
protected:
    void Answer(const char* resource, PlayMethodMsg reply) {
        server.Endpoints().Add<PlayMethodMsg>(
            devserver::DevService::Game, resource,
            [this, reply = std::move(reply)](const devserver::DevRequest& request) {
                sent = request.Fields();
                ++requests;
                return reply;
            });
    }

    std::vector<std::pair<std::string, std::string>> sent;
    int requests = 0;
};

TEST_F(BossFightEntryLocalServerTest, AnAcceptedEntrySendsItsFieldsInOrderAndSetsTheAttempts) {
    PlayMethodMsg accepted;
    accepted.set_success(true);
    accepted.set_chance(4);
    Answer("/BossFight/EnterBossFight", accepted);
    int heard = 0;
    std::int32_t chanceWhenHeard = -1;
    BossFight::EnterBossFight(*rest, 5, 2, [&](const PlayMethodMsg& reply) {
        ++heard;
        chanceWhenHeard = Data::UserData::Instance().BossFightChance()->Value();
        EXPECT_EQ(reply.chance(), 4);
    });
    ASSERT_TRUE(StepUntil([&] { return heard > 0; }));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(chanceWhenHeard, 4);
    const std::vector<std::pair<std::string, std::string>> fields{{"progress", "5"},
                                                                  {"battleCfgId", "2"}};
    EXPECT_EQ(sent, fields);
}

TEST_F(BossFightEntryLocalServerTest, ARefusalReachesNoCallbackAndChangesNothing) {
    Data::UserData::Instance().BossFightChance()->SetValue(2);
    PlayMethodMsg refused;
    refused.set_message("次数不足");
    refused.set_chance(0);
    Answer("/BossFight/EnterBossFight", refused);
    int heard = 0;
    BossFight::EnterBossFight(*rest, 0, 0, [&](const PlayMethodMsg&) { ++heard; });
    BossFight::BuyBossFightTimes(*rest, [&] { ++heard; });
    ASSERT_TRUE(StepUntil([&] { return requests == 1 && rest->NotReturnRpcCount() == 0; }));
    int frames = 0;
    StepUntil([&] { return ++frames > 5; });
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(Data::UserData::Instance().BossFightChance()->Value(), 2);
}

TEST_F(BossFightEntryLocalServerTest, APurchaseWithoutCallbackStillWritesTheState) {
    PlayMethodMsg bought;
    bought.set_success(true);
    bought.set_chance(3);
    bought.set_buydaily(1);
    bought.set_diamond(80);
    bought.set_diamondconsume(20);
    Answer("/BossFight/BuyBossFightTimes", bought);
    BossFight::BuyBossFightTimes(*rest);
    auto& user = Data::UserData::Instance();
    ASSERT_TRUE(StepUntil([&] { return user.BossFightBuyDaily()->Value() == 1u; }));
    EXPECT_EQ(user.BossFightChance()->Value(), 3);
    EXPECT_EQ(user.Diamond()->Value(), 80);
}

}  // namespace
}  // namespace Orvex::Net::Test
