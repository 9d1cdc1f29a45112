// The battle as a player sees it: fighters drawn through the world camera stand on their disc
// shadows, and the head bars the HUD places through the same camera sit right over their heads in
// the same picture; a bar keeps following its fighter when the camera it first met is switched off.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/camera/BattleWorldView.h"
#include "battle/flow/FlowFixture.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/HudLook.h"
#include "battle/hud/UIShowHp.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSnapshot.h"

namespace Orvex::Data::Test {
namespace {

using platform::Vector3;
using platform::ui::UiSnapshot;

struct Rgb {
    int r, g, b;
};

Rgb At(const platform::RgbaImage& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.Width + x) * 4;
    return {image.Pixels[i], image.Pixels[i + 1], image.Pixels[i + 2]};
}

// The box of the pixels that differ between two pictures within `reach` of a point.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
};
Box Changed(const platform::RgbaImage& a, const platform::RgbaImage& b, int cx, int cy, int reach) {
    Box box;
    for (int y = std::max(0, cy - reach); y < std::min<int>(a.Height, cy + reach); ++y) {
        for (int x = std::max(0, cx - reach); x < std::min<int>(a.Width, cx + reach); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.Width + x) * 4;
            if (std::equal(&a.Pixels[i], &a.Pixels[i] + 3, &b.Pixels[i]))
                continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

class HeadBarsOverActorsTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        platform::Screen::SetResolution(720, 1560, true);
        BattleHud::RegisterTemplates();
        // The interface in screen pixels, as the game's root scales it.
        auto* root = platform::GameObject::Create("UI Root");
        root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1560);
        platform::GameObject::Create("UiCamera", root)->AddComponent<platform::ui::UiCamera>();
        hud = platform::GameObject::Create("BattleMenu", root);
        hud->AddComponent<platform::ui::UiPanel>();
        HudLook::SetPlaneObject(hud);
        auto* worldGo = platform::GameObject::Create("WorldCamera");
        worldGo->GetTransform()->SetPosition({0, 12, -12});
        worldGo->GetTransform()->SetEulerAngles({45, 0, 0});
        world = worldGo->AddComponent<platform::Camera>();
        world->SetFieldOfView(40);
        BattleWorldView::Install();
    }
    void TearDown() override {
        UiSnapshot::SetUnderlay(nullptr);
        FlowFixture::TearDown();
    }

    UIShowHp* Bar(Person* over) {
        auto prefab = platform::Resources::Load<platform::Prefab>(BattleHud::HeadHpRes);
        auto* bar = prefab->Instantiate(hud)->GetComponent<UIShowHp>();
        bar->GetGameObject()->SetActive(true);
        bar->ShowHP(over, nullptr);
        return bar;
    }

    // Frame pixels (y down) of a world point through the world camera.
    void Pixel(const Vector3& point, int& x, int& y) const {
        const Vector3 s = world->WorldToScreenPoint(point);
        x = static_cast<int>(s.x);
        y = platform::Screen::Height() - static_cast<int>(s.y);
    }

    platform::GameObject* hud = nullptr;
    platform::Camera* world = nullptr;
};

TEST_F(HeadBarsOverActorsTest, BarsSitOverTheDrawnHeadsOfFightersOnTheirShadows) {
    const Vector3 spots[] = {{-1.2f, 0, 1.5f}, {1.2f, 0, -1.5f}};
    std::vector<Person*> fighters;
    std::vector<UIShowHp*> bars;
    for (const Vector3& at : spots) {
        Person* fighter = Monster(at);
        fighter->PhysicsHeight = 1.2f;
        fighters.push_back(fighter);
        bars.push_back(Bar(fighter));
    }
    Steps(2);
    const platform::RgbaImage shown = UiSnapshot::Render();
    for (UIShowHp* bar : bars)
        bar->GetGameObject()->SetActive(false);
    const platform::RgbaImage bare = UiSnapshot::Render();

    for (const Vector3& at : spots) {
        SCOPED_TRACE(at.ToString());
        int x, y;
        // The body in the monsters' red, at mid height.
        Pixel(at + Vector3(0, 0.6f, 0), x, y);
        const Rgb body = At(bare, x, y);
        EXPECT_GT(body.r, 2 * body.g);
        // Its shadow darkens what lies in front of its feet.
        Pixel(at + Vector3(0, 0, -0.8f), x, y);
        int outX, outY;
        Pixel(at + Vector3(0, 0, -1.4f), outX, outY);
        EXPECT_LT(At(bare, x, y).g, At(bare, outX, outY).g);
        // The bar: centred over the head point (its height and head room), within a few pixels.
        Pixel(at + Vector3(0, 1.2f + UIShowHp::HeadRoom, 0), x, y);
        const Box bar = Changed(shown, bare, x, y, 120);
        ASSERT_FALSE(bar.Empty());
        EXPECT_LE(bar.right - bar.left, 130);  // the bar alone (120 pixels wide)
        EXPECT_NEAR((bar.left + bar.right) / 2, x, 4);
        EXPECT_LE(bar.top, y + 4);
        EXPECT_GE(bar.bottom, y - 4);
        // Over the drawn head: the body's top is just below the bar.
        int headX, headY;
        Pixel(at + Vector3(0, 1.2f, 0), headX, headY);
        EXPECT_GT(headY, bar.top);
    }
}

TEST_F(HeadBarsOverActorsTest, ABarFollowsThroughTheCameraThatIsOnWhenItsFirstIsSwitchedOff) {
    // The depth writer's camera is on for a moment as the battle starts, then off for good.
    auto* depth = platform::GameObject::Create("DepthCamera", world->GetGameObject())
                      ->AddComponent<platform::Camera>();
    depth->SetMain(true);
    Person* fighter = Monster({1.5f, 0, 1});
    fighter->PhysicsHeight = 1.2f;
    UIShowHp* bar = Bar(fighter);
    Steps(2);
    depth->SetEnabled(false);
    Steps(2);
    int x, y;
    Pixel({1.5f, 1.2f + UIShowHp::HeadRoom, 1}, x, y);
    const platform::RgbaImage shown = UiSnapshot::Render();
    bar->GetGameObject()->SetActive(false);
    const Box box = Changed(shown, UiSnapshot::Render(), x, y, 120);
    ASSERT_FALSE(box.Empty());
    EXPECT_LE(box.right - box.left, 130);
    EXPECT_NEAR((box.left + box.right) / 2, x, 4);
}

}  // namespace
}  // namespace Orvex::Data::Test
