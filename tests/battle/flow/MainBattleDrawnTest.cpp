// The main battle's picture: with the world drawn under the HUD the field fills the frame (floor,
// walls, the hero and the monsters in their colours) where the background alone showed before.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "MainBattleServerFixture.h"
#include "battle/actors/Person.h"
#include "battle/camera/BattleWorldView.h"
#include "battle/camera/PlayerCamera.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiSnapshot.h"

namespace Orvex::Data::Test {
namespace {

using platform::ui::UiSnapshot;

// Renders the main battle to pictures and judges them by their pixels. The fixture starts the
// battle against its server and steps it, while the test adds the follow camera and then the world
// view under the HUD. The share of background pixels is compared before and after that view is
// installed. Afterwards fighters are projected through the same camera, and the colour at their
// middle is read from the latest picture. The underlay is global and is removed before the fixture
// takes the battle down.
class MainBattleDrawnTest : public MainBattleServerFixture {
protected:
    void SetUp() override {
        MainBattleServerFixture::SetUp();
        // The game's own follow camera in place of the fixture's stand-in.
        PlayerCamera::RegisterResource();
    }
    void TearDown() override {
        UiSnapshot::SetUnderlay(nullptr);
        MainBattleServerFixture::TearDown();
    }

    static double BackgroundShare(const platform::RgbaImage& image) {
        const std::uint32_t bg = UiSnapshot::Options{}.Background.ToRgba32();
        std::size_t same = 0;
        for (std::size_t i = 0; i < image.Pixels.size(); i += 4) {
            // Packs the bytes as red, green, blue, alpha: 16, 32, 48 give 0x102030ff. Alpha is
            // forced to ff on both sides of the comparison, so only the colour decides.
            const std::uint32_t rgba = (std::uint32_t{image.Pixels[i]} << 24) |
                                       (std::uint32_t{image.Pixels[i + 1]} << 16) |
                                       (std::uint32_t{image.Pixels[i + 2]} << 8) | 0xff;
            same += rgba == (bg | 0xff);
        }
        return static_cast<double>(same) / static_cast<double>(image.Pixels.size() / 4);
    }
};

TEST_F(MainBattleDrawnTest, TheFieldFillsThePictureAndTheFightersShowInTheirColours) {
    // The pixel arithmetic below counts on exactly this size, 720 wide and 1560 high.
    platform::Screen::SetResolution(720, 1560, true);
    if (platform::ui::UiCamera::Main() == nullptr)
        platform::GameObject::Create("UiCamera")->AddComponent<platform::ui::UiCamera>();
    Begin();
    ASSERT_TRUE(StepUntil([&] { return !manager->Roster.CurrentMonsters.empty(); }, 30 * 20));
    int frames = 0;
    // The counter only lets some more frames pass after the first monster has appeared.
    StepUntil([&] { return ++frames > 15; }, 20);

    // The reference picture, which must be taken before the world view is installed: the HUD alone
    // covers under two percent.
    EXPECT_GT(BackgroundShare(UiSnapshot::Render()), 0.98);
    BattleWorldView::Install();
    platform::RgbaImage picture = UiSnapshot::Render();
    std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
    UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/main-battle-drawn.png", picture);
    EXPECT_LT(BackgroundShare(picture), 0.05);

    // The hero in blue, a monster on screen in red, at their middles.
    platform::Camera* camera = BattleWorldView::ViewCamera();
    ASSERT_NE(camera, nullptr);
    // Captures by reference, so the later call reads the picture rendered for the fight, not the
    // first one.
    auto colourAt = [&](const Person& person) {
        const platform::Vector3 s =
            camera->WorldToScreenPoint(person.GetTransform()->Position() +
                                       platform::Vector3(0, person.PhysicsHeight * 0.5f, 0));
        // Screen points count upwards from the bottom, picture rows downwards from the top: a
        // height of 400 is row 1560 - 400 = 1160.
        const int x = static_cast<int>(s.x), y = platform::Screen::Height() - static_cast<int>(s.y);
        EXPECT_TRUE(x >= 0 && y >= 0 && x < 720 && y < 1560) << x << "," << y;
        // EXPECT does not stop the test, so clamping keeps the index inside the picture even for a
        // fighter off screen. Column 10 of row 2 starts at byte (2 * 720 + 10) * 4 = 5800.
        const std::size_t i = (static_cast<std::size_t>(std::clamp(y, 0, 1559)) * 720 +
                               static_cast<std::size_t>(std::clamp(x, 0, 719))) *
                              4;
        return std::array<int, 3>{picture.Pixels[i], picture.Pixels[i + 1], picture.Pixels[i + 2]};
    };
    ASSERT_NE(manager->Roster.ControllPlayer, nullptr);
    const auto hero = colourAt(*manager->Roster.ControllPlayer->person);
    // Blue only has to lead red by more than 40, which leaves room for shading.
    EXPECT_GT(hero[2], hero[0] + 40) << hero[0] << " " << hero[1] << " " << hero[2];
    // Once the hero has walked up to the monsters, one stands in the picture in red.
    auto inView = [&](const Person& person) {
        const platform::Vector3 s = camera->WorldToScreenPoint(person.GetTransform()->Position());
        // The point must lie in front of the camera and well away from the picture's edges.
        return s.z > 0 && s.x > 40 && s.y > 200 && s.x < 680 && s.y < 1400;
    };
    const Person* seen = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const auto& monster : manager->Roster.CurrentMonsters) {
                if (monster.person != nullptr && !monster.person->isDie() &&
                    inView(*monster.person))
                    seen = monster.person;
            }
            return seen != nullptr;
        },
        30 * 30));
    // Rendered with no further step by the test, so the monster stands where it is then looked up.
    picture = UiSnapshot::Render();
    UiSnapshot::WritePng(std::string(ULMARCH_UI_SNAPSHOTS) + "/main-battle-fight.png", picture);
    const auto red = colourAt(*seen);
    EXPECT_GT(red[0], red[2] + 40) << red[0] << " " << red[1] << " " << red[2];
}

}  // namespace
}  // namespace Orvex::Data::Test
