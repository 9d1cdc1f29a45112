// The sample hero's combat power counted on both sides with the shipped tables: the local server's
// (the player summary and the combat ranking) and the client's (the player model filled from the
// record it sends) are one figure, also for a worn piece whose drop level was never recorded.
#include <gtest/gtest.h>

#include <string>

#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/TopTwentyMsg.pb.h"
#include "data/config_pipeline/ConfigRegistry.h"
#include "data/hero/BattlePointRules.h"
#include "state/model/ModelFixture.h"
#include "state/model/SampleLogin.h"
#include "support/LocalServerSession.h"
#include "support/TableRows.h"

namespace Orvex::Data::ModelTest {
namespace {

class SampleCombatPower : public SampleLogin {
protected:
    void SetUp() override {
        SampleLogin::SetUp();
        TestSupport::LocalServerSession(server).ReadTablesFromBundle();
        for (const auto& table :
             Config::ConfigRegistry::PrepareOrder(Config::ConfigRegistry::All()))
            table.ReloadConfigStatic();
    }

    // What the client shows for the record: the player model's combat power.
    static std::uint32_t ClientFigure(const CharacterDataProto& record) {
        UserData& player = UserData::Instance();
        player.InitWithProto(record);
        return Config::BattlePointRules::CalculateBattlePoint(player, nullptr);
    }

    // What the local server tells: the player's summary and the combat ranking's row.
    std::pair<std::uint32_t, std::uint32_t> ServerFigures(std::uint32_t id) {
        const auto summary = Post<SimpleUserData>("/UlmarchGame/CharacterData/GetBattleData",
                                                  {{"id", std::to_string(id)}});
        std::uint32_t ranked = 0;
        const auto ranking =
            Post<Message::TopTwentyMsg>("/UlmarchGame/CharacterData/GetTopTwentyCombat", {});
        for (const auto& row : ranking.rankingdata()) {
            if (row.value().id() == id)
                ranked = row.value().combatpoint();
        }
        return {summary.combatpoint(), ranked};
    }

    TestSupport::TableRows reset;  // the bundle's tables are let go at the end
};

TEST_F(SampleCombatPower, TheServerCountsTheFigureTheClientShows) {
    const std::uint32_t id = SampleCharacter("35");
    auto record = FetchRecord();
    ASSERT_TRUE(record);
    const std::uint32_t shown = ClientFigure(*record);
    EXPECT_GT(shown, 5000u);  // the artifact's bonus alone is 5000
    EXPECT_EQ(ServerFigures(id), std::make_pair(shown, shown));

    // The worn weapon without a recorded drop level counts at the hero's promotion level on both
    // sides, the same as recorded at that level (the summary once read it as row 0: 100 less).
    ASSERT_NE(record->equip1(), 0u);
    ASSERT_EQ(record->level(), 1u);
    bool cleared = false;
    for (auto& piece : *record->mutable_equips()) {
        if (piece.id() == record->equip1()) {
            ASSERT_EQ(piece.droplevel(), 1u);
            piece.set_droplevel(0);
            cleared = true;
        }
    }
    ASSERT_TRUE(cleared);
    server.State().SetCharacterData(id, record->SerializeAsString());
    EXPECT_EQ(ClientFigure(*record), shown);
    EXPECT_EQ(ServerFigures(id), std::make_pair(shown, shown));
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
