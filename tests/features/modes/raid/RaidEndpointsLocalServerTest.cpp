// The raid endpoints of OXRestClient against the local server: the entry and its refusal (no
// callback, so no battle), the end report's fields and what a won or lost report writes, the
// attempt purchase without a callback.
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/PlayMethodMsg.pb.h"
#include "Messages/RaidMsg.pb.h"
#include "DataStructs/UserData.pb.h"
#include "features/modes/raid/RaidBattleRequests.h"
#include "data/modes/RaidReplyRules.h"
#include "data/modes/TeamWorkTable.h"
#include "net/OXRestClient.h"
#include "framework/schema/SchemaCodec.h"
#include "platform/engine/GameObject.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/TaskData.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"

namespace Orvex::Net::Test {
namespace {

using Message::RaidMsg;

// New characters as the executable makes them: past the first login, with the day's attempts.
devserver::DevServerOptions PastFirstLogin() {
    devserver::DevServerOptions options;
    options.PastFirstLogin = true;
    return options;
}

// Each test gets a fresh character on the local server and a client that acts as that character. A
// test either replaces a resource through Answer, to fix the reply and capture the request, or
// leaves the server's own handlers in place and compares with Stored.
class RaidEndpointsLocalServerTest : public TestSupport::LocalServerTest {
protected:
    RaidEndpointsLocalServerTest() : LocalServerTest(PastFirstLogin()) {}

    void SetUp() override {
        LocalServerTest::SetUp();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("83", R"({"Name":"Raid","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        // A successful creation carries the new character's id as decimal text in its message. The
        // assertion above must come first, since stoul throws on text that is no number.
        characterId = static_cast<std::uint32_t>(std::stoul(created.message()));
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        // AssistTask reads index 0 of the daily tasks, so this task has to be the first one in the
        // list.
        auto assist = std::make_shared<Data::TaskData>();
        assist->SetID(static_cast<std::uint32_t>(Data::TaskData::Type::Assit));
        Data::UserData::Instance().DailyTasks()->Add(assist);
    }
    void TearDown() override {
        // The player store is a singleton that outlives the fixture; without this the chances,
        // items and tasks of one test would reach the next.
        Data::UserData::Instance().Clear();
        LocalServerTest::TearDown();
    }

    template <class Reply>
    void Answer(const char* resource, Reply reply) {
        // The reply is kept in the handler and handed out again for every request to this
        // resource. sent holds just the latest request's fields, while requests counts over all
        // resources answered this way.
        server.Endpoints().Add<Reply>(
            devserver::DevService::Game, resource,
            [this, reply = std::move(reply)](const devserver::DevRequest& request) {
                sent = request.Fields();
                ++requests;
                return reply;
            });
    }
    void Settle() {
        // Both conditions are needed: the count of open calls alone could be zero before the
        // request has gone out. The six further steps give work that follows the reply time to
        // run, which matters where no callback can be awaited.
        ASSERT_TRUE(StepUntil([&] { return requests > 0 && rest->NotReturnRpcCount() == 0; }));
        int frames = 0;
        StepUntil([&] { return ++frames > 5; });
    }
    static std::int32_t AssistTask() {
        return (*Data::UserData::Instance().DailyTasks())[0]->Value()->Value();
    }

    // Parses the server's record anew on each call, so a value from before an action must be taken
    // before it.
    Data::CharacterDataProto Stored() {
        return Data::SchemaCodec::ParseBinary<Data::CharacterDataProto>(
            server.State().FindCharacter(characterId)->Data);
    }

    OXRestClient* rest = nullptr;
    std::uint32_t characterId = 0;
    std::vector<std::pair<std::string, std::string>> sent;
    int requests = 0;
};

TEST_F(RaidEndpointsLocalServerTest, AReportSendsItsFieldsAndALostOneLeavesTheAssistTask) {
    const std::int32_t code = Config::TeamWorkTable::GetCode(2, 3, 1);
    EXPECT_EQ(Data::RaidReplyRules::RaidWinParam(code), 7);
    RaidMsg reply;
    reply.set_success(true);
    reply.set_raidchance(2);
    reply.set_raidassistantchance(4);
    reply.set_raidcount(9);
    auto* item = reply.add_items();
    item->set_id(106004);
    item->set_count(3);
    // This reward has an id but no count, so the 3 expected in the store comes from the items
    // entry, while the callback's size of 1 comes from this list.
    reply.add_rewards()->set_id(106004);
    Answer("/Raid/Win", reply);
    DataStructs::DetailPlayerBattleInfo record;
    // The id serves as a marker to look for in the serialized battleRecord field.
    record.mutable_playerinfo()->set_id(42);
    // One entry per call, so comparing with a single 1 checks both that the callback ran once and
    // that it got one reward.
    std::vector<int> heard;
    Raid::WinRaid(*rest, code, false, record, {}, [&](const std::vector<Data::ItemProto>& rewards) {
        heard.push_back(static_cast<int>(rewards.size()));
    });
    Settle();
    auto& user = Data::UserData::Instance();
    EXPECT_EQ(user.RaidChance()->Value(), 2);
    EXPECT_EQ(user.RaidAssistantChance()->Value(), 4);
    EXPECT_EQ(user.GetRaidCount(), 9);
    EXPECT_EQ(user.GetItemCount(106004), 3);
    EXPECT_EQ(AssistTask(), 0);
    EXPECT_EQ(heard, std::vector<int>{1});
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], (std::pair<std::string, std::string>{"mapid", std::to_string(code)}));
    EXPECT_EQ(sent[1], (std::pair<std::string, std::string>{"isWin", "False"}));
    EXPECT_EQ(sent[2].first, "battleRecord");
    EXPECT_NE(sent[2].second.find("42"), std::string::npos) << sent[2].second;
    EXPECT_EQ(sent[3].first, "battleRecordVs");

    // Without the reset the first report would already satisfy the request condition in Settle.
    requests = 0;
    Raid::WinRaid(*rest, code, true, record, {});
    Settle();
    EXPECT_EQ(AssistTask(), 1);
    EXPECT_EQ(sent[1].second, "True");
}

TEST_F(RaidEndpointsLocalServerTest, ARefusedEntryOrReportCallsNothingAndChangesNothing) {
    auto& user = Data::UserData::Instance();
    user.RaidChance()->SetValue(5);
    RaidMsg refused;
    refused.set_message("次数不足");
    // Differs from the 5 held by the store, so a refusal that wrote its fields would show.
    refused.set_raidchance(0);
    Answer("/Raid/Enter", refused);
    Answer("/Raid/Win", refused);
    int heard = 0;
    Raid::EnterRaidBattle(*rest, Config::TeamWorkTable::GetCode(1, 2, 0), [&] { ++heard; });
    Raid::WinRaid(*rest, Config::TeamWorkTable::GetCode(1, 2, 0), true, {}, {},
                  [&](const std::vector<Data::ItemProto>&) { ++heard; });
    // Two requests are under way, and Settle would ask for just one to have arrived.
    ASSERT_TRUE(StepUntil([&] { return requests == 2 && rest->NotReturnRpcCount() == 0; }));
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(user.RaidChance()->Value(), 5);
    EXPECT_EQ(AssistTask(), 0);
}

TEST_F(RaidEndpointsLocalServerTest, TheLocalServerSpendsAnAttemptAndKeepsAWonRaidsRewards) {
    auto& user = Data::UserData::Instance();
    const std::int64_t goldBefore = Stored().gold();
    const std::int32_t code = Config::TeamWorkTable::GetCode(1, 2, 0);
    int entered = 0;
    Raid::EnterRaidBattle(*rest, code, [&] { ++entered; });
    ASSERT_TRUE(StepUntil([&] { return entered > 0; }));
    std::vector<Data::ItemProto> rewards;
    bool reported = false;
    Raid::WinRaid(*rest, code, true, {}, {}, [&](const std::vector<Data::ItemProto>& got) {
        rewards = got;
        reported = true;
    });
    ASSERT_TRUE(StepUntil([&] { return reported; }));
    ASSERT_FALSE(rewards.empty());
    // At least, not equal: the held count also includes what the character owned before, as with
    // gold.
    for (const auto& reward : rewards)
        EXPECT_GE(user.GetItemCount(reward.id()), reward.count()) << reward.id();
    EXPECT_EQ(user.GetRaidCount(), 1);
    EXPECT_EQ(user.RaidChance()->Value(), 0);
    // The drawn gold joins the record's gold (not its item list), and the client holds that total.
    std::int64_t gold = 0;
    // Gold may be drawn in several entries, so they are summed: 200 and 50 give 250.
    for (const auto& reward : rewards)
        gold += reward.id() == 100001 ? reward.count() : 0;
    ASSERT_GT(gold, 0);
    EXPECT_EQ(Stored().gold(), goldBefore + gold);
    EXPECT_EQ(user.GetItemCount(100001), goldBefore + gold);
    // The record is held in a local because looping over Stored().items() directly would leave the
    // loop reading a destroyed temporary.
    const auto stored = Stored();
    for (const auto& item : stored.items())
        EXPECT_NE(item.id(), 100001u);
}

TEST_F(RaidEndpointsLocalServerTest, APurchaseWithoutCallbackStillWritesTheState) {
    Message::PlayMethodMsg bought;
    bought.set_success(true);
    bought.set_chance(6);
    bought.set_buydaily(2);
    // The balance after the purchase: the store must show 70 as sent, not 40 after taking off the
    // 30 consumed.
    bought.set_diamond(70);
    bought.set_diamondconsume(30);
    Answer("/Raid/BuyChance", bought);
    Raid::BuyRaidTimes(*rest);
    Settle();
    auto& user = Data::UserData::Instance();
    EXPECT_EQ(user.RaidChance()->Value(), 6);
    EXPECT_EQ(user.RaidBuyDaily()->Value(), 2u);
    EXPECT_EQ(user.Diamond()->Value(), 70);
}

}  // namespace
}  // namespace Orvex::Net::Test
