// The trial's requests against the running local server: a sweep is sent with its two fields and
// applied like an entry (attempts, items, the daily trial task); a refused entry reaches no
// callback; the purchase writes its state; a report's Progress becomes the trial code as it is,
// also below the code before the run, and the report's callback hears the reply.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DataStructs/BattleInfo.pb.h"
#include "Messages/PlayMethodMsg.pb.h"
#include "features/modes/trial/TrialRequests.h"
#include "data/core/ConfigsExtensions.h"
#include "data/modes/TrialConfigTable.h"
#include "data/progression/ProgressionSources.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/TaskData.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"

namespace Orvex::Trial::Test {
namespace {

using Message::PlayMethodMsg;

// Fixture for one signed-in player: the base class runs the server, SetUp points a client at it,
// and a test replaces the endpoints it wants to script through Answer. Requests finish over
// several frames, so each test steps until its callback, or the handler's count, shows the reply
// has arrived.
class TrialEndpointsLocalServerTest : public TestSupport::LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        // The trial's task rule reads the task tables and the player, as the executable installs
        // them.
        Config::InstallProgressionSources();
        Data::UserDataConfigsPlayer::Install();
        TestSupport::LocalServerSession session(server);
        // A fatal failure here makes googletest skip the test body, so no test goes on with `rest`
        // still null.
        const auto created = session.SignInAndCreate("61", R"({"Name":"Tia","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<Net::OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        // The list and the fixture share this one task, so tests can read its counter through
        // `dailyTrial` after a request. It starts at 0, and one accepted entry brings it to 1.
        auto task = std::make_shared<Data::TaskData>();
        task->SetID(static_cast<std::uint32_t>(Data::TaskData::Type::Dai));
        Data::UserData::Instance().DailyTasks()->Add(task);
        dailyTrial = task;
    }
    void TearDown() override {
        // UserData is a singleton that outlives the fixture; without this cleanup the next test
        // would start with this one's attempts, items and tasks.
        Config::ConfigsExtensions::SetPlayer(nullptr);
        Data::UserData::Instance().Clear();
        LocalServerTest::TearDown();
    }
    // Scripts one endpoint with a fixed reply. The handler copies the reply on every call, so
    // repeated requests get the same answer. It also writes to the fixture: `sent` is overwritten
    // and holds just the latest request's fields, while `requests` keeps counting.
    void Answer(const char* resource, PlayMethodMsg reply) {
        server.Endpoints().Add<PlayMethodMsg>(
            devserver::DevService::Game, resource,
            [this, reply = std::move(reply)](const devserver::DevRequest& request) {
                sent = request.Fields();
                ++requests;
                return reply;
            });
    }
    // Reports `percent`; the reply the callback heard.
    std::optional<PlayMethodMsg> Report(std::int32_t percent) {
        // The same empty record serves as both battle records; these tests look at the percent and
        // the reply alone.
        DataStructs::DetailPlayerBattleInfo record;
        std::optional<PlayMethodMsg> heard;
        ReportTrialProgress(*rest, percent, record, record,
                            [&](const PlayMethodMsg& reply) { heard = reply; });
        // An EXPECT, because googletest's ASSERT macros need a function returning void. On a
        // timeout the result is empty, so callers assert on it before reading the reply.
        EXPECT_TRUE(StepUntil([&] { return heard.has_value(); }));
        return heard;
    }

    Net::OXRestClient* rest = nullptr;
    std::shared_ptr<Data::TaskData> dailyTrial;
    std::vector<std::pair<std::string, std::string>> sent;
    int requests = 0;
};

TEST_F(TrialEndpointsLocalServerTest, ASweepIsAppliedLikeAnEntry) {
    PlayMethodMsg swept;
    swept.set_success(true);
    swept.set_chance(2);
    auto* item = swept.add_items();
    item->set_id(100008);
    item->set_count(120);
    Answer("/Trial/EnterTrial", swept);
    int heard = 0;
    EnterTrial(*rest, true, 0, [&](const PlayMethodMsg&) { ++heard; });
    ASSERT_TRUE(StepUntil([&] { return heard > 0; }));
    // Comparing whole vectors fixes the order as well as the values, and an extra field would fail
    // too. The flag travels as the text "True".
    const std::vector<std::pair<std::string, std::string>> fields{{"moppingUp", "True"},
                                                                  {"battleCfgId", "0"}};
    EXPECT_EQ(sent, fields);
    auto& user = Data::UserData::Instance();
    // The count is the reply's chance of 2 taken over as it is; the client does not work it out by
    // subtracting an attempt.
    EXPECT_EQ(user.TrialChance()->Value(), 2);
    EXPECT_EQ(user.GetItemCount(100008), 120);
    EXPECT_EQ(dailyTrial->Value()->Value(), 1);
}

TEST_F(TrialEndpointsLocalServerTest, ARefusedEntryOrPurchaseReachesNoCallback) {
    // The refused reply leaves its chance field unset, which protobuf reads as 0. Starting from 1
    // makes a wrongly applied reply visible as a drop to 0.
    Data::UserData::Instance().TrialChance()->SetValue(1);
    PlayMethodMsg refused;
    refused.set_message("次数不足");
    Answer("/Trial/EnterTrial", refused);
    // Registered directly and not through Answer, so this handler leaves `requests` alone and the
    // count below stands for the entry only.
    server.Endpoints().Add<PlayMethodMsg>(
        devserver::DevService::Game, "/Trial/BuyTrialTimes",
        [refused](const devserver::DevRequest&) { return refused; });
    int heard = 0;
    EnterTrial(*rest, false, 0, [&](const PlayMethodMsg&) { ++heard; });
    BuyTrialTimes(*rest, [&] { ++heard; });
    // No pending call alone could also mean that nothing was sent yet; the counted entry rules
    // that out for the entry request.
    ASSERT_TRUE(StepUntil([&] { return requests == 1 && rest->NotReturnRpcCount() == 0; }));
    int frames = 0;
    // The condition turns true on its sixth check, when `frames` reaches 6. The result is ignored:
    // the extra frames just give a late callback the chance to show up before `heard` is compared
    // with 0.
    StepUntil([&] { return ++frames > 5; });
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(Data::UserData::Instance().TrialChance()->Value(), 1);
    EXPECT_EQ(dailyTrial->Value()->Value(), 0);
}

TEST_F(TrialEndpointsLocalServerTest, APurchaseWritesItsState) {
    PlayMethodMsg bought;
    bought.set_success(true);
    bought.set_chance(1);
    bought.set_buydaily(1);
    bought.set_diamond(70);
    // The cost stands beside the new balance to show that it is not taken off again: the player
    // must end with 70 diamonds, not 70 - 50 = 20.
    bought.set_diamondconsume(50);
    Answer("/Trial/BuyTrialTimes", bought);
    bool heard = false;
    BuyTrialTimes(*rest, [&] { heard = true; });
    ASSERT_TRUE(StepUntil([&] { return heard; }));
    auto& user = Data::UserData::Instance();
    EXPECT_EQ(user.TrialChance()->Value(), 1);
    EXPECT_EQ(user.TrialBuyDaily()->Value(), 1u);
    EXPECT_EQ(user.Diamond()->Value(), 70);
}

TEST_F(TrialEndpointsLocalServerTest, AReportSetsTheRepliedCodeAlsoALowerOne) {
    auto& user = Data::UserData::Instance();
    // The stored code is floor 3 at 50 percent and the reply names floor 2 at 0, so a client that
    // kept the higher of the two would fail.
    const std::int32_t before = Config::TrialConfigTable::GetSaveCode(1, 3, 50);
    user.Trial()->SetValue(before);
    const std::int32_t lower = Config::TrialConfigTable::GetSaveCode(1, 2, 0);
    PlayMethodMsg answered;
    answered.set_success(true);
    answered.set_progress(lower);
    Answer("/Trial/FinishTrial", answered);
    // The 40 sent differs from the replied progress on purpose, so the code can be seen to come
    // from the reply and not from the reported percent.
    const auto reply = Report(40);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->progress(), lower);
    EXPECT_EQ(static_cast<std::int32_t>(user.Trial()->Value()), lower);
    // Must be fatal, as calling front() on an empty vector is undefined behaviour.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), (std::pair<std::string, std::string>{"progress", "40"}));
}

TEST_F(TrialEndpointsLocalServerTest, TheLocalServerMovesAFullRunOnToTheNextFloor) {
    auto& user = Data::UserData::Instance();
    // The run the report finishes: an attempt given and entered.
    for (const auto& character :
         server.State().Characters(server.State().LookupToken(rest->Token().Value())->AccountId)) {
        // The server keeps the character as a serialized message, so one field is changed by
        // parsing, setting and storing the whole again. This gives the server the attempt; setting
        // the client's own count would not reach it.
        Data::CharacterDataProto stored;
        stored.ParseFromString(character.Data);
        stored.set_trialchance(1);
        server.State().SetCharacterData(character.Id, stored.SerializeAsString());
    }
    bool entered = false;
    // No Answer call here: the server's own endpoints handle both the entry and the report. The
    // entry has to be accepted first, since the report finishes the run it began.
    EnterTrial(*rest, false, 0, [&](const PlayMethodMsg& r) { entered = r.success(); });
    ASSERT_TRUE(StepUntil([&] { return entered; }));
    const auto reply = Report(100);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->success());
    // The expected code is floor 2 at 0 percent, not floor 1 holding the reported 100.
    EXPECT_EQ(static_cast<std::int32_t>(user.Trial()->Value()),
              Config::TrialConfigTable::GetSaveCode(1, 2, 0));
}

}  // namespace
}  // namespace Orvex::Trial::Test
