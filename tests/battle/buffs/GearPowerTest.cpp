// The combat power of one piece of equipment or one gem, as the equipment menus price them.
#include "BuffsFixture.h"

namespace Orvex::Data::Test {
namespace {

class GearPowerTest : public BuffsFixture {};

TEST_F(GearPowerTest, APiecePricesItsKindsBuffsAtItsUpgradeLevelAndAGemAtItsOwn) {
    UserData::Instance().Level()->SetValue(1);
    // Kind 101 carries two buffs; its third parameter is empty.
    const auto piece = Gear(7, 101, 1);
    const auto buffs = BuffsManager::GetBuffByEquip(piece.get(), 3);
    ASSERT_TRUE(buffs.has_value());
    EXPECT_EQ(buffs->size(), 2u);
    const std::int32_t low = BuffsManager::CalcBattlePowerEquip(piece.get(), 1);
    EXPECT_GT(low, 0);
    EXPECT_GT(BuffsManager::CalcBattlePowerEquip(piece.get(), 3), low);
    EXPECT_GT(BuffsManager::CalcBattlePowerGem(102001), 0);

    // No piece, a piece without id and gem 0 price nothing.
    EXPECT_FALSE(BuffsManager::GetBuffByEquip(nullptr, 1).has_value());
    EXPECT_EQ(BuffsManager::CalcBattlePowerEquip(nullptr, 1), 0);
    EXPECT_EQ(BuffsManager::CalcBattlePowerEquip(Gear(0, 101, 1).get(), 1), 0);
    EXPECT_FALSE(BuffsManager::GetBuffByGem(0).has_value());
    EXPECT_EQ(BuffsManager::CalcBattlePowerGem(0), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(GearPowerTest, AMissingEquipmentRowIsLoggedAndAMissingGemRowReachesTheMenu) {
    // A kind the table lacks, and a level its buff rows lack: logged, what was built is priced.
    for (const auto& [eid, level] : {std::pair{999u, 1u}, std::pair{101u, 9999u}}) {
        errors.clear();
        const auto piece = Gear(7, eid, 1);
        const auto buffs = BuffsManager::GetBuffByEquip(piece.get(), level);
        ASSERT_TRUE(buffs.has_value()) << eid;
        EXPECT_TRUE(buffs->empty()) << eid;
        EXPECT_EQ(BuffsManager::CalcBattlePowerEquip(piece.get(), level), 0) << eid;
        ASSERT_EQ(errors.size(), 2u) << eid;
        EXPECT_NE(errors[0].find("(" + std::to_string(eid) + ")"), std::string::npos) << errors[0];
    }
    EXPECT_ANY_THROW(BuffsManager::CalcBattlePowerGem(999999));
}

}  // namespace
}  // namespace Orvex::Data::Test
