// The branch tasks' plot requests against the running local server: the unlock takes its keys and
// opens the branch's first task at the player's strength, a refused one changes nothing; the won
// task's report marks it won and answers, also when refused or when the server cannot be reached;
// the claim moves the plot on and remembers the claimed task; the item report's reply sets the held
// count.
#include <optional>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "features/progression/guide/plot/PlotBranchRequests.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/PlotData.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"

namespace Orvex::Net::Test {
namespace {

// Drives the plot requests through a real client component and checks both the callback and the
// client's UserData afterwards. SetUp signs in, creates the character and hands the client the
// server's address and session token. Active then puts the server's record and the client's model
// on the same task, so a request starts from two sides that agree. Replies come only while steps
// are run, so each test waits on StepUntil before it looks at any result.
class BranchPlotLocalServerTest : public TestSupport::LocalServerTest {
protected:
    void SetUp() override {
        LocalServerTest::SetUp();
        TestSupport::LocalServerSession session(server);
        // The tests reach this character in the server's state as number 1.
        const auto created = session.SignInAndCreate("71", R"({"Name":"Branch","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
    }
    void TearDown() override {
        // UserData is a singleton, so the item counts and plot values would otherwise carry over
        // into the next test.
        Data::UserData::Instance().Clear();
        LocalServerTest::TearDown();
    }

    // The stored character and the client both on task `active`.
    void Active(std::uint32_t active, bool won = false) {
        // The stored record is parsed, changed and written back whole, so its other fields stay as
        // they were created.
        auto stored = server.State().FindCharacter(1);
        ASSERT_TRUE(stored.has_value());
        Data::CharacterDataProto record;
        ASSERT_TRUE(record.ParseFromString(stored->Data));
        record.mutable_plotdata()->set_branchactive(active);
        record.mutable_plotdata()->set_isbranchsuccess(won);
        server.State().SetCharacterData(1, record.SerializeAsString());
        // The edit above bypasses the client, so its model has to be set to the same values by
        // hand.
        Data::UserData::Instance().PlotData()->BranchActive()->SetValue(active);
        Data::UserData::Instance().PlotData()->IsBranchSuccess()->SetValue(won);
    }
    // True means only that the callback ran before StepUntil gave up. The callback carries no
    // verdict, so acceptance has to be read from IsBranchSuccess.
    bool Report(std::uint32_t id) {
        bool answered = false;
        Guide::ReportBranchFinish(*rest, id, [&] { answered = true; });
        return StepUntil([&] { return answered; });
    }

    OXRestClient* rest = nullptr;
};

TEST_F(BranchPlotLocalServerTest, TheUnlockTakesItsKeysAndOpensTheBranchAtThePlayersStrength) {
    auto stored = server.State().FindCharacter(1);
    ASSERT_TRUE(stored.has_value());
    Data::CharacterDataProto record;
    ASSERT_TRUE(record.ParseFromString(stored->Data));
    auto* keys = record.add_items();
    keys->set_id(100008);
    keys->set_count(15);
    server.State().SetCharacterData(1, record.SerializeAsString());
    auto& user = Data::UserData::Instance();
    user.GetItemSafely(100008)->Count()->SetValue(15);
    // Two different numbers, so that a mix-up of SubStoryLevel and SubStoryRank would show below.
    user.Level()->SetValue(4);
    user.CurrentLevel()->SetValue(7);

    // Empty means no answer yet, which a plain bool could not tell from a refusal.
    std::optional<bool> heard;
    // The 15 keys held cover the price of 10, so the refusal is not for want of keys.
    Guide::UnlockBranchPlot(*rest, 10, 63000,
                            [&](bool ok) { heard = ok; });  // a branch without tasks
    ASSERT_TRUE(StepUntil([&] { return heard.has_value(); }));
    EXPECT_FALSE(*heard);
    EXPECT_EQ(user.GetItemCount(100008), 15);
    EXPECT_EQ(user.PlotData()->BranchActive()->Value(), 0u);
    EXPECT_EQ(user.SubStoryLevel()->Value(), 0u);

    // Without the reset the next wait would end at once on the old answer.
    heard.reset();
    Guide::UnlockBranchPlot(*rest, 10, 60000, [&](bool ok) { heard = ok; });
    ASSERT_TRUE(StepUntil([&] { return heard.has_value(); }));
    EXPECT_TRUE(*heard);
    // 15 held less the price of 10 leaves 5.
    EXPECT_EQ(user.GetItemCount(100008), 5);
    EXPECT_EQ(user.PlotData()->BranchActive()->Value(), 60001u);
    EXPECT_EQ(user.SubStoryLevel()->Value(), 4u);
    EXPECT_EQ(user.SubStoryRank()->Value(), 7u);
}

TEST_F(BranchPlotLocalServerTest, TheReportAnswersWhetherAcceptedRefusedOrUnreachable) {
    // The refused report has to come first: once 61001 is accepted the flag is true and could no
    // longer show that a refusal leaves it alone.
    Active(61001);
    ASSERT_TRUE(Report(61002));  // not the active task: refused, nothing marked
    EXPECT_FALSE(Data::UserData::Instance().PlotData()->IsBranchSuccess()->Value());
    ASSERT_TRUE(Report(61001));
    EXPECT_TRUE(Data::UserData::Instance().PlotData()->IsBranchSuccess()->Value());
    // A loopback port where no server is expected, so the request fails to connect instead of
    // being refused by the game.
    rest->API().SetValue("http://127.0.0.1:1/");
    // The flag is already true from the accepted report, so only the answer itself is checked
    // here.
    EXPECT_TRUE(Report(61001));
}

TEST_F(BranchPlotLocalServerTest, TheClaimMovesToTheNextTaskAndRemembersTheClaimedOne) {
    Active(61001, true);
    std::optional<bool> heard;
    Guide::MarkFinishedPlot(*rest, 61001, false, [&](bool ok) { heard = ok; });
    ASSERT_TRUE(StepUntil([&] { return heard.has_value(); }));
    EXPECT_TRUE(*heard);
    EXPECT_EQ(Data::UserData::Instance().PlotData()->BranchActive()->Value(), 61002u);
    EXPECT_EQ(Guide::BranchSuccessId(), 61001u);
    heard.reset();
    // No report was made for 61002 in between, so it is active but unwon. The refusal must leave
    // both the active task and the remembered id as the first claim set them.
    Guide::MarkFinishedPlot(*rest, 61002, false, [&](bool ok) { heard = ok; });  // not won yet
    ASSERT_TRUE(StepUntil([&] { return heard.has_value(); }));
    EXPECT_FALSE(*heard);
    EXPECT_EQ(Data::UserData::Instance().PlotData()->BranchActive()->Value(), 61002u);
    EXPECT_EQ(Guide::BranchSuccessId(), 61001u);
}

TEST_F(BranchPlotLocalServerTest, TheItemReportSetsTheHeldCountAndARefusalKeepsIt) {
    std::vector<std::int64_t> counts;
    Active(61001);  // no item task: refused, nobody hears
    Guide::ReportBranchGetItem(*rest, [&](std::int64_t c) { counts.push_back(c); });
    // A refused item report never calls back, so the wait is on the client's count of open
    // requests. Checking the empty list without it would pass before the reply had arrived.
    ASSERT_TRUE(StepUntil([&] { return rest->NotReturnRpcCount() == 0; }));
    EXPECT_TRUE(counts.empty());
    EXPECT_EQ(Data::UserData::Instance().GetItemCount(300001), 0);
    Active(62001);
    Guide::ReportBranchGetItem(*rest, [&](std::int64_t c) { counts.push_back(c); });
    ASSERT_TRUE(StepUntil([&] { return !counts.empty(); }));
    // Exactly one entry also shows that the refused report did not call back late.
    EXPECT_EQ(counts, std::vector<std::int64_t>{1});
    EXPECT_EQ(Data::UserData::Instance().GetItemCount(300001), 1);
}

}  // namespace
}  // namespace Orvex::Net::Test
