// What the executable installs for the menus' 3D previews and the battle's UI effects: the signed-in
// player's summary, a supporter's model name, the battle-world projection onto the interface, the
// menus' camera and the top bar's fly panel.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AppFixture.h"
#include "DataStructs/SimpleUserData.pb.h"
#include "app/bridges/AppPlayerState.h"
#include "battle/camera/PlayerCamera.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/GameManager.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "features/progression/hub/HubBars.h"
#include "features/progression/hub/UpperBarLogic.h"
#include "features/gear/supporters/SupporterCardLayouts.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiCamera.h"
#include "state/model/UserData.h"
#include "support/TableRows.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"

namespace Orvex::App::test {
namespace {

// Checks functions that lower layers call through static seams. Each test runs an Install,
// confirms that the seam is set, then calls it before and after the object it looks for exists.
// TearDown has to clear the seams, since they outlive the fixture.
class PreviewSeamsTest : public AppFixture {
protected:
    // Takes the installed functions out before the base fixture goes down, so they are not left
    // behind for the next test. Clearing the user matters too: the summary test expects no
    // signed-in player at its start.
    void TearDown() override {
        UI::MenuSeams::Reset();
        // GameManager's Install fills this seam in the last test; it is emptied by hand, while
        // HubBars has an Uninstall of its own.
        Data::BattleFlowSeams::Current().UICamera = nullptr;
        Hub::HubBars::Uninstall();
        Data::UserData::Instance().Clear();
        AppFixture::TearDown();
    }
    TestSupport::TableRows Tables;
};

// Covers two lookups of the hero preview: the player's summary built from the user store, and the
// model name from a supporter's row.
TEST_F(PreviewSeamsTest, TheHeroPreviewDressesTheSignedInPlayerAndASupporterItsRowsModel) {
    Tables.LoadSample<Config::ArtifactTable>();
    AppPlayerState::Install();
    // A reference to the installed function, not a copy of it.
    const auto& summary = UI::MenuSeams::Current().SignedInSummary;
    // Two different absences: the seam itself must be set, while its result is null as long as
    // nobody has signed in.
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary(), nullptr);  // before a login
    Data::UserData& user = Data::UserData::Instance();
    // An id and a name in the store are enough for the summary to appear; no login is run here.
    user.ID()->SetValue(7);
    user.Name()->SetValue("Ann");
    ASSERT_NE(summary(), nullptr);
    EXPECT_EQ(summary()->id(), 7u);
    EXPECT_EQ(summary()->name(), "Ann");
    user.Name()->SetValue("Anna");  // each ask reads the store as it is
    EXPECT_EQ(summary()->name(), "Anna");

    // Row 1002 leaves out "Ani", which a protobuf message then reads as an empty text. The lookup
    // has to turn that into nullopt, so the caller does not go looking for a model without a name.
    Tables.Load<Config::SupportTable>(
        R"({"Contents": {"1001": {"ID": 1001, "Ani": "Archer"}, "1002": {"ID": 1002}}})");
    Supporters::SupporterCardLayouts::Install();
    const auto& ani = UI::MenuSeams::Current().SupporterAni;
    ASSERT_TRUE(ani);
    EXPECT_EQ(ani(1001), std::optional<std::string>("Archer"));
    EXPECT_EQ(ani(1002), std::nullopt);  // a row without a model
    EXPECT_EQ(ani(4040), std::nullopt);  // no such supporter
}

// Computes the expected place by hand with the two cameras and compares it with what the menu
// returns. The menu is asked once before a battle camera exists, and afterwards for a point off
// centre and for the centre itself.
TEST_F(PreviewSeamsTest, ABattlePointProjectsOntoTheInterfaceThroughTheLiveBattleCamera) {
    // Registering makes the camera rig loadable by its resource name further down; the second call
    // gives the menus their projection.
    Data::PlayerCamera::RegisterResource();
    Data::PlayerCamera::InstallMenuProjection();
    UI::MenuBase* menu = platform::GameObject::Create("Menu")->AddComponent<UI::MenuBase>();
    // Off to the side in x and beyond the origin in z, so with the camera placed below neither
    // screen coordinate falls on the centre and a swapped or dropped axis would show.
    const platform::Vector3 point{3, 0, 5};
    // Without a battle camera the point lies at the origin.
    EXPECT_EQ(menu->WorldPosToUIPos(point), (platform::Vector3{0, 0, 0}));

    auto rig = platform::Resources::Load<platform::Prefab>(Data::PlayerCamera::ResourceName);
    ASSERT_TRUE(rig);
    platform::GameObject* camera = rig->Instantiate(nullptr);
    // Twenty up and ten back, looking at the origin, so that the origin projects onto the middle
    // of the screen.
    camera->GetTransform()->SetPosition({0, 20, -10});
    camera->GetTransform()->LookAt({0, 0, 0});
    Step();
    platform::Camera* world = camera->GetComponentInChildren<platform::Camera>();
    platform::ui::UiCamera* ui = platform::ui::UiCamera::CurrentCamera();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(ui, nullptr);
    // Two steps: the battle camera turns the world point into screen pixels, then the interface
    // camera turns those pixels into a place among the menus.
    const platform::Vector3 screen = world->WorldToScreenPoint(point);
    // Passes x and y alone; the depth seen by the battle camera means nothing to the interface
    // camera, and z is not compared below.
    const platform::Vector3 expected = ui->ScreenToWorldPoint({screen.x, screen.y});
    const platform::Vector3 got = menu->WorldPosToUIPos(point);
    EXPECT_FLOAT_EQ(got.x, expected.x);
    EXPECT_FLOAT_EQ(got.y, expected.y);
    // The battle's centre of view lies at the interface's centre.
    const platform::Vector3 centre = menu->WorldPosToUIPos({0, 0, 0});
    // Half the width and height in pixels, for example (360, 640) on a screen of 720 by 1280.
    const platform::Vector3 uiCentre = ui->ScreenToWorldPoint(
        {platform::Screen::Width() / 2.0f, platform::Screen::Height() / 2.0f});
    // The centre is reached here without the battle camera, so rounding may differ and a tolerance
    // of 0.001 is allowed.
    EXPECT_NEAR(centre.x, uiCentre.x, 1e-3);
    EXPECT_NEAR(centre.y, uiCentre.y, 1e-3);
}

// Checks two lookups the battle makes in the interface: the menus' camera, which is there from the
// start, and the fly panel, which comes with the top bar.
TEST_F(PreviewSeamsTest, TheBattleFindsTheMenusCameraAndTheTopBarsFlyPanel) {
    Data::GameManager::Install();
    const auto& camera = Data::BattleFlowSeams::Current().UICamera;
    ASSERT_TRUE(camera);
    ASSERT_NE(UI::UIManager::BaseInstance(), nullptr);
    EXPECT_EQ(camera(), UI::UIManager::BaseInstance()->UiCam());
    // Rules out that the comparison above held merely because both sides were null.
    EXPECT_NE(camera(), nullptr);

    Hub::HubBars::Install();
    const auto& fly = Data::BattleFlowSeams::Current().FlyPanel;
    ASSERT_TRUE(fly);
    // The seam is set yet returns null, so its caller has to cope with a missing panel.
    EXPECT_EQ(fly(), nullptr);  // no top bar yet
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    ASSERT_NE(global, nullptr);
    auto* bar = global->popMenuImmediate<Hub::UpperBarLogic>(Hub::UpperBarLogic::MenuName);
    ASSERT_NE(bar, nullptr);
    // The same function now finds the panel, which shows that it looks the bar up when called and
    // does not keep what it found at installation.
    platform::Transform* panel = fly();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetGameObject()->Name(), Hub::UpperBarLogic::FlyPanel);
    // The name alone could match another object; being a descendant of the opened bar ties the
    // panel to it.
    EXPECT_TRUE(panel->IsChildOf(bar->GetTransform()));
}

}  // namespace
}  // namespace Orvex::App::test
