// Map assets' rooms and spawn points: the neighbours, kinds and groups an asset may give, old
// assets read as before, and the faults that name the asset and the field (the battle's map
// loader shows the others).
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineFixture.h"
#include "platform/engine/MapAsset.h"
#include "platform/io/Paths.h"

namespace platform::test {
namespace {

class MapAssetTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Paths::SetDataPath(std::filesystem::path(ULMARCH_SOURCE_DIR) / "assets");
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

TEST_F(MapAssetTest, FaultyNeighboursKindsAndGroupsNameTheAssetAndTheField) {
    const std::string room = R"({"name": "A", "center": [0, 0, 0], "size": [1, 1, 1]})";
    const auto map = [](const std::string& rooms, const std::string& points) {
        return R"({"navmesh": "x", "colliders": [], "rooms": [)" + rooms +
               R"(], "spawnPoints": [)" + points + "]}";
    };
    const auto point = [](const std::string& more) {
        return R"({"name": "P", "position": [0, 0, 0], "room": "A", )" + more + "}";
    };
    const std::pair<std::string, const char*> maps[] = {
        {map(R"({"name": "A", "center": [0, 0, 0], "size": [1, 1, 1], "connected": "A"})", ""),
         "field \"connected\" is not a list of room names"},
        {map(room, point(R"("kind": "boss")")), "field \"kind\" is \"boss\""},
        {map(room, point(R"("kind": "monster", "group": 1.5)")), "field \"group\""},
        {map(room, point(R"("kind": "monster", "group": -1)")), "field \"group\""},
    };
    for (const auto& [json, fault] : maps) {
        try {
            MapAsset::FromJson("BadMap", json);
            ADD_FAILURE() << json;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("\"BadMap\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace platform::test
