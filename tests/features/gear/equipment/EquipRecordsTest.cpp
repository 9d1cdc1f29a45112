// Owned pieces and fashions as records, the slot and socket numbering every request shares, and
// the combat power of one owned piece.
#include <gtest/gtest.h>

#include "DataStructs/UserData.pb.h"
#include "data/gear/EquipBasicTable.h"
#include "data/gear/EquipTable.h"
#include "data/hero/BattlePointRules.h"
#include "data/hero/BattlePointTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "features/gear/equipment/EquipReplies.h"
#include "features/gear/equipment/EquipSlots.h"
#include "state/model/ModelFixture.h"
#include "state/updates/Proto2Local.h"
#include "support/TableRows.h"

namespace Orvex::Equipment {
namespace {

using Data::EquipData;
using Data::UserData;

TEST(EquipRecordsTest, ANewPieceIsEmptyAndAProtoIsKeptAsSent) {
    const EquipData empty;
    EXPECT_EQ(empty.ID(), 0u);
    EXPECT_EQ(empty.EID(), 0u);
    EXPECT_EQ(empty.Level(), 0u);
    EXPECT_EQ(empty.Quality(), 0u);
    EXPECT_EQ(empty.DropLevel(), 0u);
    EXPECT_EQ(Data::FashionData().ID(), 0u);

    Data::EquipProto proto;
    proto.set_id(7);
    proto.set_eid(101);
    proto.set_level(4);
    proto.set_quality(2);
    proto.set_droplevel(0);  // not recorded: the hero's rank is asked later
    const auto piece = Data::Proto2Local<EquipData>(&proto);
    EXPECT_EQ(piece->ID(), 7u);
    EXPECT_EQ(piece->EID(), 101u);
    EXPECT_EQ(piece->Level(), 4u);
    EXPECT_EQ(piece->Quality(), 2u);
    EXPECT_EQ(piece->DropLevel(), 0u);
}

TEST(EquipRecordsTest, SocketsAreHoleTimesEightPlusBodyPosition) {
    struct Case {
        std::uint32_t hole, body, socket;
        int gem;
        std::int32_t bit;
    };
    // For hole 2 and body position 7 the socket is 2 * 8 + 7 = 23, its gem member 24 and its bit 1
    // << 23. The gem members count from 1, while sockets and bits count from 0.
    for (const Case c : {Case{2, 7, 23, 24, 1 << 23}, Case{0, 0, 0, 1, 1}, Case{1, 0, 8, 9, 256}}) {
        const std::uint32_t socket = EquipSlots::SocketIndex(c.hole, c.body);
        EXPECT_EQ(socket, c.socket);
        EXPECT_EQ(EquipSlots::GemMember(socket), c.gem);
        EXPECT_EQ(EquipSlots::SocketBit(socket), c.bit);
        EXPECT_TRUE(EquipSlots::IsOpen(c.bit, socket));
        // All bits but this one are set, so a test of the wrong bit would answer true.
        EXPECT_FALSE(EquipSlots::IsOpen(~c.bit, socket));
    }
    // Three holes of eight positions make the sockets 0 to 23, so 24 is the first number outside.
    // The 8 and the 4 below are the first ones past their own ranges as well.
    EXPECT_FALSE(EquipSlots::IsSocket(24));
    EXPECT_FALSE(EquipSlots::IsBodyPosition(8));
    EXPECT_FALSE(EquipSlots::IsFashionSlot(4));
}

TEST(EquipRecordsTest, BoolBodiesReadTrueOnlyForTheWordTrue) {
    struct Case {
        const char* body;
        bool read;
    };
    // Quotes, capitals and surrounding white space are accepted around the word. An empty body and
    // "1" are not taken for true.
    for (const Case c :
         {Case{"true", true}, Case{"\"true\"", true}, Case{" True\n", true}, Case{"false", false},
          Case{"yes", false}, Case{"", false}, Case{"1", false}}) {
        EXPECT_EQ(EquipReplies::ReadBool(c.body, "test"), c.read) << '"' << c.body << '"';
    }
}

class EquipBuffTest : public Data::ModelTest::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        // UserData is a single shared instance, so it is emptied before and after each test;
        // pieces left over would otherwise turn up in the next one.
        UserData::Instance().Clear();
        rows.LoadSample<Config::EquipTable>();
        rows.LoadSample<Config::EquipBasicTable>();
        rows.LoadSample<Config::BattlePointTable>();
        rows.LoadSample<Config::BuffsPropertyTable>();
    }
    void TearDown() override {
        UserData::Instance().Clear();
        ModelFixture::TearDown();
    }
    static void Own(std::uint32_t id, std::uint32_t eid, std::uint32_t level,
                    std::uint32_t dropLevel) {
        auto piece = std::make_shared<EquipData>();
        piece->SetID(id);
        piece->SetEID(eid);
        piece->SetLevel(level);
        piece->SetDropLevel(dropLevel);
        UserData::Instance().Equips()->Add(piece);
    }
    // The piece's buffs at its drop level, valued at the hero's rank.
    static float Expected(std::uint32_t eid, std::uint32_t level, std::uint32_t dropLevel) {
        // Works out the power without CalculateEquipBuff. The drop level chooses the buffs and the
        // hero's rank values them, and the two are kept apart because piece 6 has them different.
        Config::BattlePointRules::BuffDictionary buffs;
        Config::BattlePointRules::AddEquipBuff(UserData::Instance(), buffs, eid, level, dropLevel);
        return static_cast<float>(Config::BattlePointRules::Calculate(
            buffs, static_cast<std::int32_t>(UserData::Instance().Level()->Value()), nullptr));
    }

    TestSupport::TableRows rows;
};

TEST_F(EquipBuffTest, OnePieceIsValuedAtItsDropLevelOrTheHerosRank) {
    UserData& user = UserData::Instance();
    user.Level()->SetValue(2);
    // The two pieces differ only in their drop level, so any difference in power comes from it.
    Own(5, 101, 3, 0);  // no drop level: the rank, 2
    Own(6, 101, 3, 1);
    const float atRank = user.CalculateEquipBuff(5);
    EXPECT_GT(atRank, 0.0f);
    EXPECT_EQ(atRank, Expected(101, 3, 2));
    EXPECT_EQ(user.CalculateEquipBuff(6), Expected(101, 3, 1));
    // Makes sure that the sample tables tell drop levels 1 and 2 apart; if they did not, the
    // checks above would pass even with the wrong level.
    EXPECT_NE(user.CalculateEquipBuff(6), atRank);
    // Id 0 stands for an empty slot and is worth nothing, just like an id that is not in the
    // store.
    EXPECT_EQ(user.CalculateEquipBuff(0), 0.0f);
    EXPECT_EQ(user.CalculateEquipBuff(99), 0.0f);  // not owned
}

}  // namespace
}  // namespace Orvex::Equipment
