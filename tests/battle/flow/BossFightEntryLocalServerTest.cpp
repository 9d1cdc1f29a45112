// The monster festival's entry and attempt purchase of OXRestClient against the running local
// server: the entry sends its two fields in order and its accepted reply sets the attempts before
// the callback hears it; a refusal reaches no callback and changes nothing; a purchase without a
// callback still writes the attempts, today's purchases and the diamonds.
#include <string>
#include <utility>
#include <vector>

#include "Messages/PlayMethodMsg.pb.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "state/model/UserDataIncludes.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"

namespace Orvex::Net::Test {
namespace {

using Message::PlayMethodMsg;

// Runs a real OXRestClient against the local server and compares what was sent with what ends up
// in UserData. SetUp signs in, creates a character and hands the server's address and the token to
// the client; Answer then fixes the reply of one resource and records its requests. Calls finish
// over several frames, so the tests step until a condition holds before they check. UserData is
// shared by the whole process, which is why TearDown clears it.
class BossFightEntryLocalServerTest : public TestSupport::LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        TestSupport::LocalServerSession session(server);
        // The character must exist before the client calls; of this short-lived session only the
        // token is kept.
        const auto created = session.SignInAndCreate("59", R"({"Name":"Fest","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
    }
    void TearDown() override {
        Data::UserData::Instance().Clear();
        LocalServerTest::TearDown();
    }
    // The endpoint answers `reply` and keeps the fields it was sent.
    void Answer(const char* resource, PlayMethodMsg reply) {
        server.Endpoints().Add<PlayMethodMsg>(
            devserver::DevService::Game, resource,
            [this, reply = std::move(reply)](const devserver::DevRequest& request) {
                // Holds the fields of the latest request only, while the counter runs on.
                sent = request.Fields();
                ++requests;
                return reply;
            });
    }

    OXRestClient* rest = nullptr;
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
    rest->EnterBossFight(5, 2, [&](const PlayMethodMsg& reply) {
        ++heard;
        // Read inside the callback to prove the order: the 4 must already be stored when the
        // caller hears of it. The starting -1 would show that it was never read.
        chanceWhenHeard = Data::UserData::Instance().BossFightChance()->Value();
        EXPECT_EQ(reply.chance(), 4);
    });
    ASSERT_TRUE(StepUntil([&] { return heard > 0; }));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(chanceWhenHeard, 4);
    // A vector of pairs, so the comparison also covers the order of the fields.
    const std::vector<std::pair<std::string, std::string>> fields{{"progress", "5"},
                                                                  {"battleCfgId", "2"}};
    EXPECT_EQ(sent, fields);
}

TEST_F(BossFightEntryLocalServerTest, ARefusalReachesNoCallbackAndChangesNothing) {
    Data::UserData::Instance().BossFightChance()->SetValue(2);
    PlayMethodMsg refused;
    refused.set_message("次数不足");
    // Differs from the stored 2, so a refusal that was written anyway would show. Success is left
    // at its default, false.
    refused.set_chance(0);
    Answer("/BossFight/EnterBossFight", refused);
    int heard = 0;
    rest->EnterBossFight(0, 0, [&](const PlayMethodMsg&) { ++heard; });
    rest->BuyBossFightTimes([&] { ++heard; });
    // Only the entry's endpoint counts requests; the count of open calls falling to 0 covers the
    // purchase too.
    ASSERT_TRUE(StepUntil([&] { return requests == 1 && rest->NotReturnRpcCount() == 0; }));
    int frames = 0;
    // Some more frames give a late callback the chance to show itself.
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
    rest->BuyBossFightTimes();
    auto& user = Data::UserData::Instance();
    // There is no callback to wait for, so the stored purchase count is the sign that the reply
    // has arrived.
    ASSERT_TRUE(StepUntil([&] { return user.BossFightBuyDaily()->Value() == 1u; }));
    EXPECT_EQ(user.BossFightChance()->Value(), 3);
    // The reply's diamonds are the new balance: 80 is stored as it is, without taking off the 20
    // consumed.
    EXPECT_EQ(user.Diamond()->Value(), 80);
}

}  // namespace
}  // namespace Orvex::Net::Test
