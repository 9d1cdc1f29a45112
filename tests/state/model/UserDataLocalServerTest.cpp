// The sample character from the running local server: its summary builds a model whose view
// answers as the summary says, and its record's saved loadout becomes a battle copy.
#include <gtest/gtest.h>

#include <tuple>

#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/LoginMsg.Proto.pb.h"
#include "net/OXTCPManager.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/GuestCredentials.h"
#include "state/model/ModelFixture.h"
#include "state/model/SampleTables.h"
#include "state/model/SampleLogin.h"

namespace Orvex::Data::ModelTest {
namespace {

using Orvex::Message::CenterAuthMsg;
using Orvex::Message::CommonMsg;
using Orvex::Message::LoginMsg;
using Orvex::Net::OXTCPManager;

// Answers type 12 with the two gem ids the checks below meet in the sample character's sockets and
// leaves other types to the base class. Without an id in this list, the model would not learn from
// the tables that it is a gem.
class ServerGemItemTables final : public CharacterDataTables {
public:
    std::vector<std::uint32_t> GetItemIdsOfType(std::uint32_t type) const override {
        if (type == 12)
            return {102001, 102002};
        return CharacterDataTables::GetItemIdsOfType(type);
    }
};

class SampleCharacterFromLocalServer : public SampleLogin {
protected:
    // The base SetUp runs first, so the tables installed here are the ones in force when the test
    // begins.
    void SetUp() override {
        SampleLogin::SetUp();
        CharacterDataTables::Install(std::make_shared<ServerGemItemTables>());
    }
    // Install keeps the tables beyond this object, so they are taken out before the base class
    // tears down and do not reach the next test.
    void TearDown() override {
        CharacterDataTables::Install(nullptr);
        SampleLogin::TearDown();
    }

    // Built with the fixture, so the client's models find their rows before the first summary
    // arrives.
    SampleTables sample;
};

TEST_F(SampleCharacterFromLocalServer, SummaryBuildsAModelAndLoadoutOneBecomesABattleCopy) {
    // A guest of its own, other than the "35" of the combat power test, so the two do not share an
    // account.
    const std::uint32_t id = SampleCharacter("34");
    const auto summary = Post<SimpleUserData>("/UlmarchGame/CharacterData/GetBattleData",
                                              {{"id", std::to_string(id)}});
    // Stops here if the answer is not about this character; the checks below would say nothing
    // about the conversion.
    ASSERT_EQ(summary.id(), id);

    UserData other;
    other.InitWithSimpleData(summary);
    EXPECT_EQ(other.ID()->Value(), id);
    EXPECT_EQ(other.Name()->Value(), "Ann");
    EXPECT_EQ(other.GetLevel()[0], summary.level());
    EXPECT_EQ(other.GetRank(), summary.rank());
    // Listed by team slot, so the order matters as much as the ids.
    EXPECT_EQ(other.GetSupportersInTeam(), (std::array<std::uint32_t, 3>{1001, 1009, 1002}));
    EXPECT_EQ(other.GetCurrentArtifact()->GetId(), 7u);
    EXPECT_EQ(other.GetEquipedSupporterArtifact(1001)->ID(), 31u);
    // Asserted, not expected, because the next line dereferences the piece.
    ASSERT_NE(other.GetEquipedSupporterArtifact2(1001), nullptr);
    EXPECT_EQ(other.GetEquipedSupporterArtifact2(1001)->EID(), 3106u);
    // Slots 3 and 4 travel too: the summary names the piece and its kind in every slot.
    for (auto [piece, id, eid] :
         {std::tuple{other.GetEquipedSupporterArtifact3(1001), 32u, 3108u},
          std::tuple{other.GetEquipedSupporterArtifact4(1001), 33u, 3109u}}) {
        ASSERT_NE(piece, nullptr) << id;
        EXPECT_EQ(piece->ID(), id);
        EXPECT_EQ(piece->EID(), eid);
    }
    EXPECT_EQ(other.GetEquipedGodWord(1001)->Eid(), 1u);
    ASSERT_EQ(other.GetEquipSkills().size(), 3u);
    EXPECT_EQ(other.GetEquipedGems()[0],
              102001u);  // the current setup's gems travel with the summary
    EXPECT_GT(other.GetCombatPoint(), 0);

    // The player's own record, over the socket, then loadout 1 made battle-ready.
    const auto record = FetchRecord();
    // FetchRecord gives null when the sign-in or the record does not arrive, and the record is
    // dereferenced below.
    ASSERT_TRUE(record);
    UserData& player = UserData::Instance();
    player.InitWithProto(*record);
    ASSERT_EQ(player.BattleConfig()->Count(), 2);
    auto copy = player.MakeUseDataByBattleConfigId(1);
    // Loadout 1 has the supporters in another order than the current team, 1002 before 1001 and
    // none in slot 3, so a copy of the current team would fail here.
    EXPECT_EQ(copy->GetSupportersInTeam(), (std::array<std::uint32_t, 3>{1002, 1001, 0}));
    // Piece 31 and god word 5 are found with supporter 1001 in slot 2 of the copy.
    EXPECT_EQ(copy->Supporter(2)->Value()->SupporterArtifact()->Value()->ID(), 31u);
    EXPECT_EQ(copy->Supporter(2)->Value()->GodWordId()->Value()->Id(), 5u);
    EXPECT_EQ(copy->Skill(1)->Value()->ID(), 502u);
    EXPECT_EQ(copy->Skill(2)->Value()->ID(), 501u);
    EXPECT_EQ(copy->Skill(2)->Value()->Rune()->Value(), 1305u);
    EXPECT_EQ(copy->Gem(1)->Value(), 102001u);
    EXPECT_EQ(copy->Gem(2)->Value(), 102001u);
    // The loadout leaves socket 9 empty although the player has a gem there, so current gems do
    // not leak into the copy.
    EXPECT_EQ(copy->Gem(9)->Value(), 0u);
    // The player's own slots are untouched.
    EXPECT_EQ(player.Supporter(1)->Value()->ID(), 1001u);
    EXPECT_EQ(player.Gem(9)->Value(), 102002u);
}

}  // namespace
}  // namespace Orvex::Data::ModelTest
