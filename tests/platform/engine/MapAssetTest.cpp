// Map assets' rooms and spawn points: the neighbours, kinds and groups an asset may give, and old
// assets read as before (their faults are with the other map faults, in the navigation tests).
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineFixture.h"
#include "platform/engine/MapAsset.h"
#include "platform/io/Paths.h"
#include "support/CheckoutPaths.h"

namespace platform::test {
namespace {

class MapAssetTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Paths::SetDataPath(std::filesystem::path(::TestSupport::SourceDir()) / "assets");
    }
};

TEST_F(MapAssetTest, RoomsNameTheirNeighboursAndPointsTheirKindAndGroup) {
    const auto forest = MapAsset::Load("Maps/Map_Forest");
    ASSERT_NE(forest, nullptr);
    ASSERT_EQ(forest->rooms().size(), 3u);
    EXPECT_EQ(forest->rooms()[0].connected, (std::vector<std::string>{"Room2", "Room3"}));
    const auto* hero = forest->FindSpawnPoint("Room1Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->kind, "player");
    const auto* second = forest->FindSpawnPoint("Room3M1_0");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->kind, "monster");
    EXPECT_EQ(second->group, 1);

    // An asset without them reads as before.
    const auto floor = MapAsset::Load("Maps/BattleFloor");
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(floor->rooms()[0].connected.empty());
    EXPECT_EQ(floor->FindSpawnPoint("Hero")->kind, "");
    EXPECT_EQ(floor->FindSpawnPoint("Hero")->group, 0);
}

}  // namespace
}  // namespace platform::test
