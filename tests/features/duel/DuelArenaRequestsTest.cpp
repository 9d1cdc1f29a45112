// The arena's and the ranking's requests against the local server: the duel record is created once
// and updated in place (the chosen opponent kept), a purchase moves only its counter, a refusal
// leaves the store alone, and a won duel (its pairs in order) shows in the own rank, the top list
// and the blocks.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "DataStructs/BattleInfo.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/PVPMsg.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "devserver/DevServerOptions.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Task.h"
#include "state/model/UserDataConfigsPlayer.h"
#include "state/model/UserDataIncludes.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"
#include "battle/flow/DuelProgressStubs.h"

namespace Orvex::Net::Test {
namespace {

using Data::CharacterDataProto;

// Sends the arena and ranking requests from a real client component to a local server and compares
// the replies with the user store they fill. The fixture creates a character, sets its diamonds in
// the server's state and gives the client the address and token before the first request. Requests
// that return a task are waited for with Await, those that answer through a callback with
// StepUntil. The user store and the configuration pointers are shared by the process, so TearDown
// has to clear them.
devserver::DevServerOptions SampleOptions() {
    devserver::DevServerOptions options;
    options.SampleGear = true;
    return options;
}

class DuelArenaRequestsTest : public TestSupport::LocalServerTest {
protected:
    DuelArenaRequestsTest() : LocalServerTest(SampleOptions()) {}

    void SetUp() override {
        LocalServerTest::SetUp();
        TestSupport::LocalServerSession session(server);
        const auto created = session.SignInAndCreate("146", R"({"Name":"Duel","Gender":true})");
        ASSERT_TRUE(created.success()) << created.message();
        // The token leads to the account, and its first character is the one just created, so the
        // assertion on the creation has to come first.
        const auto account = server.State().LookupToken(session.token)->AccountId;
        CharacterDataProto record;
        record.ParseFromString(server.State().Characters(account).at(0).Data);
        record.set_diamond(100);  // two purchases of 50, or five re-matches of 20
        server.State().SetCharacterData(record.id(), record.SerializeAsString());
        rest = platform::GameObject::Create("OXRestClient")->AddComponent<OXRestClient>();
        rest->API().SetValue(server.ApiUrl());
        rest->Token().SetValue(session.token);
        Data::UserDataConfigsPlayer::Install();
        // These calls take the addresses of two fixture members, which therefore have to live
        // until TearDown takes the pointers back out.
        Config::ConfigsExtensions::SetTaskTables(&tasks);
        Config::ConfigsExtensions::SetActivityPoints(&points);
    }
    void TearDown() override {
        Config::ConfigsExtensions::SetPlayer(nullptr);
        Config::ConfigsExtensions::SetTaskTables(nullptr);
        Config::ConfigsExtensions::SetActivityPoints(nullptr);
        // The store is a single instance, so without this the next test would begin with this
        // one's duel record and ranking.
        Data::UserData::Instance().Clear();
        LocalServerTest::TearDown();
    }

    template <class T>
    T Await(platform::Task<T> task) {
        // An ASSERT cannot be used in a function that returns a value, so a wait that runs out is
        // recorded with EXPECT.
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        return task.Result();
    }
    void Await(platform::Task<void> task) {
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        task.Result();
    }

    // The ranks a reply lists, each with its holder's name.
    template <class Reply>
    static std::map<std::uint32_t, std::string> Names(const Reply& reply) {
        // Keyed by rank, so the order of the entries in the reply does not matter to a comparison;
        // if a rank came twice, the later name would stay.
        std::map<std::uint32_t, std::string> names;
        for (const auto& entry : reply.rankingdata())
            names[entry.key()] = entry.value().name();
        return names;
    }

    OXRestClient* rest = nullptr;
    Data::Test::NoDuelTasks tasks;
    Data::Test::NoDuelPoints points;
};

TEST_F(DuelArenaRequestsTest, TheRecordIsUpdatedInPlaceAndARefusalChangesNothing) {
    auto& user = Data::UserData::Instance();
    Await(rest->CheckPVPChance());
    // This pointer is kept for the whole test, so that later checks can tell the same record from
    // an equal new one.
    const auto record = user.PVPInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(user.PVPChance()->Value(), 5);
    const auto chosen = std::make_shared<Data::UserData>();
    // The opponent is set in the client's store alone, so a reply that rebuilt the record would
    // lose it.
    record->CurrentOpponentData = chosen;
    record->CurrentOpponentIndex = 2;
    EXPECT_EQ(Await(rest->GetSelfPvpRank()), 0);

    // A re-match replaces the record's fields, not the record or the chosen opponent.
    ASSERT_TRUE(Await(rest->RematchOpponent()).success());
    EXPECT_EQ(user.PVPInfo(), record);
    EXPECT_EQ(record->ArenaRefreshTimes()->Value(), 1);
    EXPECT_EQ(record->CurrentOpponentData, chosen);
    EXPECT_EQ(record->CurrentOpponentIndex, 2);
    // The re-match cost 20 of the 100 diamonds.
    EXPECT_EQ(user.GetItemCount(100003), 80);

    // A purchase moves the attempts and its own counter only.
    record->ArenaRefreshTimes()->SetValue(7);
    ASSERT_TRUE(Await(rest->BuyDuelChance()).success());
    // One attempt is added to the 5, and 50 of the 80 diamonds are spent, which leaves 30 for the
    // next try.
    EXPECT_EQ(user.PVPChance()->Value(), 6);
    EXPECT_EQ(record->ChanceBuyTimes()->Value(), 1u);
    // The 7 exists in the client alone, as the server has counted one re-match. It would fall back
    // to 1 if the purchase's reply were copied over the whole record.
    EXPECT_EQ(record->ArenaRefreshTimes()->Value(), 7);

    // The diamonds left (30) buy no attempt: refused, nothing stored.
    const auto refused = Await(rest->BuyDuelChance());
    EXPECT_FALSE(refused.success());
    EXPECT_FALSE(refused.message().empty());
    EXPECT_EQ(user.PVPChance()->Value(), 6);
    EXPECT_EQ(record->ChanceBuyTimes()->Value(), 1u);

    // Five attempts and the bought one make six starts, which count down from 5 to 0; the seventh
    // below is refused and leaves the count at 0.
    for (int left = 5; left >= 0; --left) {
        ASSERT_TRUE(Await(rest->StartDuel(0)).success());
        EXPECT_EQ(user.PVPChance()->Value(), left);
    }
    EXPECT_FALSE(Await(rest->StartDuel(0)).success());
    EXPECT_EQ(user.PVPChance()->Value(), 0);
}

TEST_F(DuelArenaRequestsTest, AWonDuelShowsInTheOwnRankTheTopListAndTheBlocks) {
    auto& user = Data::UserData::Instance();
    // The optional shows whether the callback has run, which an empty reply could not tell from no
    // reply.
    std::optional<Message::TopTwentyMsg> top;
    rest->GetPVPRank([&](const Message::TopTwentyMsg& reply) { top = reply; });
    ASSERT_TRUE(StepUntil([&] { return top.has_value(); }));
    EXPECT_EQ(top->totalcount(), 0);
    EXPECT_TRUE(top->rankingdata().empty());

    // One default message serves both sides, because the checks below look at the names and order
    // of the pairs and not at the battle's content.
    const DataStructs::DetailPlayerBattleInfo battle;
    ASSERT_TRUE(Await(rest->ReportDuelResult(true, 0, battle, battle)).success());
    // The result's pairs go in their fixed order.
    const auto sent = server.LastRequest();
    ASSERT_TRUE(sent.has_value());
    const auto at = [&](const char* key) { return sent->Body.find(key); };
    ASSERT_NE(at("win=True"), std::string::npos) << sent->Body;
    EXPECT_LT(at("win=True"), at("index=0"));
    EXPECT_LT(at("index=0"), at("battleRecord="));
    EXPECT_LT(at("battleRecord="), at("battleRecordVs="));
    // A missing key gives npos, the largest position, so a gap in the middle breaks one of the
    // comparisons above. A missing last key would pass them, hence this check of its own.
    EXPECT_NE(at("battleRecordVs="), std::string::npos);
    EXPECT_EQ(Await(rest->GetSelfPvpRank()), 1);

    // The rank is put back to 0 so that the 1 expected below has to come from the ranking reply.
    user.SetPVPRanking(0);
    // Without the reset the wait would end at once on the first, empty reply.
    top.reset();
    rest->GetPVPRank([&](const Message::TopTwentyMsg& reply) { top = reply; });
    ASSERT_TRUE(StepUntil([&] { return top.has_value(); }));
    EXPECT_EQ(top->totalcount(), 1);
    EXPECT_EQ(top->selfrank(), 1);
    EXPECT_EQ(user.PVPRanking(), 1);
    EXPECT_EQ(Names(*top), (std::map<std::uint32_t, std::string>{{1, "Duel"}}));

    // Starts 1 and 0 both give the block that holds rank 1, while 21 lies past the single ranked
    // player and gives an empty one.
    const struct {
        std::int32_t start;
        std::map<std::uint32_t, std::string> names;
    } blocks[] = {{1, {{1, "Duel"}}}, {0, {{1, "Duel"}}}, {21, {}}};
    for (const auto& b : blocks) {
        // A new optional for each block keeps the wait from being met by the block before it.
        std::optional<Message::TwentyPlayerMsg> block;
        rest->GetTwentyPVPPlayer(b.start,
                                 [&](const Message::TwentyPlayerMsg& reply) { block = reply; });
        ASSERT_TRUE(StepUntil([&] { return block.has_value(); })) << b.start;
        EXPECT_EQ(Names(*block), b.names) << b.start;
    }
}

}  // namespace
}  // namespace Orvex::Net::Test
