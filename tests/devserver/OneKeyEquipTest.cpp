// The one-key equip wears per slot the piece the client values most (its combat power alone), so
// that the client's "a bagged piece is better" point goes out after it: a percent bonus outweighs
// a higher quality, the worn piece stays on a tie, and an even tie goes to the higher quality.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/EquipMsg.pb.h"
#include "devserver/DevServer.h"
#include "support/LocalServerCalls.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterDataProto;
using Orvex::TestSupport::LocalServerCalls;

struct Piece {
    std::uint32_t id, eid, quality, level;
};

class OneKeyEquipTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Start();
        character = calls.SignInWithNewCharacter("onekey", "OneKey");
        ASSERT_NE(character, 0u);
    }
    void TearDown() override { server.Stop(); }

    // Replaces the bag with `bag` and wears `worn` (by slot, 0 for none).
    void Hold(const std::vector<Piece>& bag, const std::array<std::uint32_t, 8>& worn) {
        CharacterDataProto r = Stored();
        r.clear_equips();
        for (const Piece& p : bag) {
            auto* e = r.add_equips();
            e->set_id(p.id);
            e->set_eid(p.eid);
            e->set_quality(p.quality);
            e->set_level(p.level);
        }
        r.set_equip1(worn[0]), r.set_equip2(worn[1]), r.set_equip3(worn[2]);
        r.set_equip4(worn[3]), r.set_equip5(worn[4]), r.set_equip6(worn[5]);
        r.set_equip7(worn[6]), r.set_equip8(worn[7]);
        server.State().SetCharacterData(character, r.SerializeAsString());
    }
    CharacterDataProto Stored() {
        CharacterDataProto record;
        record.ParseFromString(server.State().FindCharacter(character)->Data);
        return record;
    }

    DevServer server;
    LocalServerCalls calls{server, 1000};
    std::uint32_t character = 0;
};

TEST_F(OneKeyEquipTest, WearsThePieceOfHighestCombatValuePerSlot) {
    // Eids 1 to 8 are the rank-1 pieces of slots 1 to 8; 101 to 103 the rank-2 ones of slots 1 to
    // 3, which add the percent attack bonus.
    Hold(
        {
            {1, 1, 4, 1},    // slot 1: the higher quality, without the bonus
            {2, 101, 1, 1},  //         the bonus outweighs it
            {3, 2, 1, 1},    // slot 2: worn, of the same value as
            {4, 2, 4, 1},    //         a higher quality: the worn one stays
            {5, 3, 1, 1},    // slot 3: none worn and an even value:
            {6, 3, 2, 1},    //         the higher quality
            {7, 4, 4, 1},    // slot 4: a higher level outweighs a higher quality
            {8, 4, 1, 5},
            {9, 5, 1, 1},     // slot 5: worn and worth less than
            {10, 105, 1, 1},  //         the bonus piece
        },
        {0, 3, 0, 0, 9, 0, 0, 0});
    const auto reply = calls.Post<Orvex::Message::EquipMsg>("/UlmarchGame/Equip/OneKeyEquip", {});
    EXPECT_TRUE(reply.success());
    const CharacterDataProto r = Stored();
    const std::array<std::uint32_t, 8> worn{r.equip1(), r.equip2(), r.equip3(), r.equip4(),
                                            r.equip5(), r.equip6(), r.equip7(), r.equip8()};
    EXPECT_EQ(worn, (std::array<std::uint32_t, 8>{2, 3, 6, 8, 10, 0, 0, 0}));
    EXPECT_EQ(reply.equip1(), 2u);
    EXPECT_EQ(reply.equip5(), 10u);
}

}  // namespace
}  // namespace devserver
