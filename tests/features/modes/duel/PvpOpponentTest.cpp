// The arena's three slots from an opponent reply: a summary makes a player model with its rank, a
// slot without one is empty (no model, no summary, rank 0) whatever rank it carries, and so is one
// whose summary makes no player.
#include <string>

#include <gtest/gtest.h>

#include "Messages/PVPMsg.pb.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "devserver/DevServerOptions.h"
#include "features/modes/duel/PvpOpponent.h"
#include "state/model/UserDataIncludes.h"
#include "support/LocalServerCalls.h"
#include "support/LocalServerSession.h"
#include "support/TableRows.h"

namespace Orvex::Duel {
namespace {

// Slot 0 holds the summary, slot 1 a rank without one, slot 2 nothing.
Message::PvpOpponentMsg Reply(const Data::SimpleUserData& summary) {
    Message::PvpOpponentMsg reply;
    *reply.mutable_opponent()->mutable_simple() = summary;
    reply.mutable_opponent()->set_rank(4);
    reply.mutable_opponent2()->set_rank(12);
    return reply;
}

devserver::DevServerOptions SampleOptions() {
    devserver::DevServerOptions options;
    options.SampleGear = true;
    return options;
}

class PvpOpponentTest : public TestSupport::LocalServerTest {
protected:
    PvpOpponentTest() : LocalServerTest(SampleOptions()) {}
};

TEST_F(PvpOpponentTest, ASlotWithoutASummaryIsEmptyWhateverItsRank) {
    TestSupport::TableRows reset;  // the sample tables are let go at the end
    TestSupport::LocalServerSession session(server);
    ASSERT_TRUE(session.SignInAndCreate("146", R"({"Name":"Ann","Gender":true})").success());
    const auto account = server.State().LookupToken(session.token)->AccountId;
    const auto id = server.State().Characters(account).at(0).Id;
    const auto summary = session.Post<Data::SimpleUserData>(
        "/UlmarchGame/CharacterData/GetBattleData", {{"id", std::to_string(id)}});
    session.ReadTablesFromBundle();
    for (const auto& table : Config::ConfigRegistry::PrepareOrder(Config::ConfigRegistry::All()))
        table.ReloadConfigStatic();
    const auto slots = PvpOpponent::FromReply(Reply(summary));

    ASSERT_NE(slots[0].UserData(), nullptr);
    EXPECT_EQ(slots[0].UserData()->Name()->Value(), "Ann");
    ASSERT_NE(slots[0].Simple(), nullptr);
    EXPECT_EQ(slots[0].Simple()->id(), id);
    EXPECT_EQ(slots[0].Rank(), 4);
    for (int i : {1, 2}) {
        EXPECT_EQ(slots[i].UserData(), nullptr) << i;
        EXPECT_EQ(slots[i].Simple(), nullptr) << i;
        EXPECT_EQ(slots[i].Rank(), 0) << i;
        EXPECT_EQ(slots[i].Index(), i);
    }
}

TEST(PvpOpponentRulesTest, ASummaryThatMakesNoPlayerIsAnEmptySlot) {
    TestSupport::TableRows none;  // no tables: the player model cannot be built
    Data::SimpleUserData summary;
    summary.set_id(41);
    const auto slots = PvpOpponent::FromReply(Reply(summary));
    EXPECT_EQ(slots[0].UserData(), nullptr);
    EXPECT_EQ(slots[0].Simple(), nullptr);
    EXPECT_EQ(slots[0].Rank(), 0);
}

}  // namespace
}  // namespace Orvex::Duel
