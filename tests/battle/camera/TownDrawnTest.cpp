// The town behind the hub as its camera draws it: each building in a colour of its own kind under
// a darker roof, standing on green ground crossed by paths, its rows in the order the main menu
// lays out their buttons (the first three farthest).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/actors/BattleFixture.h"
#include "battle/camera/BattleWorldView.h"
#include "features/progression/hub/BuildingInScene.h"
#include "features/progression/hub/HubFeature.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "features/progression/hub/MainScene.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/WorldRenderer.h"
#include "platform/ui/UiSnapshot.h"

namespace Orvex::Data::Test {
namespace {

using Rgb = std::array<int, 3>;

class TownDrawnTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        platform::Screen::SetResolution(360, 780, true);
        town = Hub::HubFeature::BuildTown();
        Step();
        camera = town->MainSceneCamera.Get();
        ASSERT_NE(camera, nullptr);
        picture.Width = 360;
        picture.Height = 780;
        picture.Pixels.assign(360u * 780u * 4u, 0);
        renderer.Begin(*camera, picture);
        BattleWorldView::Draw(renderer, *camera);
        std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
        platform::ui::UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/town-drawn.png",
                                           picture);
    }
    // The picture's colour where a point of the town (local to a building, or to the town) lands.
    Rgb At(const platform::Transform& base, platform::Vector3 local) {
        float fx = -1, fy = -1;
        EXPECT_TRUE(renderer.Project(base.TransformPoint(local), fx, fy));
        const int x = static_cast<int>(fx), y = static_cast<int>(fy);
        EXPECT_TRUE(x >= 0 && y >= 0 && x < 360 && y < 780) << x << "," << y;
        const std::size_t i = (static_cast<std::size_t>(std::clamp(y, 0, 779)) * 360 +
                               static_cast<std::size_t>(std::clamp(x, 0, 359))) *
                              4;
        return {picture.Pixels[i], picture.Pixels[i + 1], picture.Pixels[i + 2]};
    }
    static int Distance(const Rgb& a, const Rgb& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }

    Hub::MainScene* town = nullptr;
    platform::Camera* camera = nullptr;
    platform::RgbaImage picture;
    platform::WorldRenderer renderer;
};

TEST_F(TownDrawnTest, EachBuildingShowsItsOwnColourUnderADarkerRoofOnGroundWithPaths) {
    // A point of each roof's front slope that no building in front hides and the frame holds
    // (the side buildings of the two front rows lie partly beyond the picture's edges).
    std::array<Rgb, 9> roofs{};
    for (std::uint32_t type = 1; type <= 9; ++type) {
        const int column = static_cast<int>(type - 1) % 3;
        const float in = type >= 4 ? 3.0f : 1.5f;
        const float x = column == 0 ? in : column == 2 ? -in : 0;
        // The slope rises 4 over 4.5 from the eaves to the top, which is 8 high.
        const float up = 8.0f - 4.0f * in / 4.5f - 0.1f;
        roofs[type - 1] = At(*town->GetBuilding(type)->GetTransform(), {x, up, -in});
    }
    for (std::size_t a = 0; a < roofs.size(); ++a) {
        for (std::size_t b = a + 1; b < roofs.size(); ++b)
            EXPECT_GT(Distance(roofs[a], roofs[b]), 24) << "buildings " << a + 1 << ", " << b + 1;
    }
    // The front row's walls, in full view: lighter than their roofs, each of its own colour.
    for (std::uint32_t type = 7; type <= 9; ++type) {
        SCOPED_TRACE("building " + std::to_string(type));
        const float x = type == 7 ? 3.0f : type == 9 ? -3.0f : 0;
        const Rgb wall = At(*town->GetBuilding(type)->GetTransform(), {x, 1.5f, -4.1f});
        EXPECT_LT(roofs[type - 1][0] + roofs[type - 1][1] + roofs[type - 1][2],
                  wall[0] + wall[1] + wall[2]);
        EXPECT_GT(Distance(wall, roofs[type - 1]), 40);
    }
    // The first row stands behind the last: farther from the camera, higher in the picture.
    float x1 = 0, y1 = 0, x7 = 0, y7 = 0;
    ASSERT_TRUE(renderer.Project(town->GetBuilding(1)->GetTransform()->Position(), x1, y1));
    ASSERT_TRUE(renderer.Project(town->GetBuilding(7)->GetTransform()->Position(), x7, y7));
    EXPECT_LT(y1, y7);
    // Green ground before the front row, a sand-coloured path running between its buildings.
    const platform::Transform& middle = *town->GetBuilding(8)->GetTransform();
    const Rgb grass = At(middle, {0, 0, -7}), path = At(middle, {5.75f, 0, -7});
    EXPECT_GT(grass[1], grass[0]);
    EXPECT_GT(grass[1], grass[2]);
    EXPECT_GT(path[0], grass[0] + 40);
    EXPECT_GT(path[0], path[2]);
}

}  // namespace
}  // namespace Orvex::Data::Test
