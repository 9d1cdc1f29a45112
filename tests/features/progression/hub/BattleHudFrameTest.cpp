// The battle HUD over the running local server's main battle with the hub's bars installed: the HUD
// carries the communication frame with the battle side bar, whose toggle is lent to the button layer
// together with the HUD's own buttons; the toggle slides the side menu while the battle camera
// follows it and comes back with it; the side bar's settings open on the battle group and its
// town-bound buttons leave the battle, each with the frame put back.
#include <gtest/gtest.h>

#include "../../../ui/menu/MenuFixture.h"
#include "battle/camera/PlayerCamera.h"
#include "battle/flow/MainBattleServerFixture.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/BattleMenuLogic.h"
#include "data/modes/ModeLimitSources.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "features/progression/hub/HubBars.h"
#include "features/progression/hub/HubFeature.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "features/progression/hub/UIShowMainComm.h"
#include "features/progression/hub/UIShowSideBar.h"
#include "platform/engine/CameraFollow2D.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/PopupSeams.h"
#include "ui/widgets/SlidableMenu.h"

namespace Orvex::Hub::Test {
namespace {

using platform::GameObject;

// A chat menu that stays where it is: the camera sees the side menu's offset alone.
class HudFrameTestChat final : public UI::SlidableMenu {
public:
    HudFrameTestChat() = default;
    HudFrameTestChat(const HudFrameTestChat& other) : UI::SlidableMenu(other) {}
    PLATFORM_CLONABLE(HudFrameTestChat)
    void ShowMenuMethod(bool) override {}
};

class BattleHudFrameTest : public Data::Test::MainBattleServerFixture {
protected:
    void SetUp() override {
        MainBattleServerFixture::SetUp();
        Config::ModeLimitSources::Install();
        Data::BattleHud::RegisterTemplates();
        Data::BattleMenuLogic::Install();
        UI::PopupMenus::RegisterAll();
        HubFeature::RegisterMenus();
        HubBars::Install();
        ORVEX_MENU(UIShowMainComm::ChatMenuName, HudFrameTestChat);
        ui = UI::test::MenuWorld::Make();
    }
    void TearDown() override {
        HubBars::Uninstall();
        MainBattleServerFixture::TearDown();
        UI::MenuSeams::Reset();
        UI::MenuRoles::Reset();
        UI::PopupSeams::Reset();
    }
    AllButtonMenuLogic* OpenLayer() {
        ui.Base->StartCoroutine(ui.Base->PopAllButtonMenu());
        StepUntil([&] { return ui.Base->ButtonMenu() != nullptr; }, 30);
        Steps(2);
        return dynamic_cast<AllButtonMenuLogic*>(ui.Base->ButtonMenu());
    }
    HudFrameTestChat* OpenChat() {
        HudFrameTestChat* chat = nullptr;
        ui.Global->popMenu<HudFrameTestChat>(
            UIShowMainComm::ChatMenuName, [&chat](HudFrameTestChat* m) { chat = m; }, true);
        StepUntil([&] { return chat != nullptr; }, 30);
        return chat;
    }
    // The battle's camera made a real follow camera on the hero, fixed to the left direction.
    Data::PlayerCamera* FollowingCamera() {
        GameObject* rig = GameObject::Create("HudFrameTestRig");
        rig->AddComponent<platform::CameraFollow2D>();
        auto* camera = rig->AddComponent<Data::PlayerCamera>();
        camera->Init(manager->ControllPlayer()->GetGameObject()->GetTransform(), 60, true,
                     Data::IPlayerCamera::CameraPos::left);
        manager->_playerCamera = camera;
        return camera;
    }
    static UIShowMainComm* CommOf(Data::BattleMenuLogic* hud) {
        return hud->GetGameObject()->GetComponentInChildren<UIShowMainComm>(true);
    }

    UI::test::MenuWorld ui;
};

TEST_F(BattleHudFrameTest, TheHudsSideBarSlidesItsSideMenuAndTheCameraFollowsAndComesBack) {
    AllButtonMenuLogic* layer = OpenLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(OpenChat(), nullptr);
    Begin();
    Data::BattleMenuLogic* hud = Data::BattleMenuLogic::Instance();
    ASSERT_NE(hud, nullptr);
    Steps(5);
    UIShowMainComm* comm = CommOf(hud);
    ASSERT_NE(comm, nullptr) << "the HUD carries the frame";
    auto* bar = hud->GetGameObject()->GetComponentInChildren<UIShowSideBar>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsMainMenu());
    EXPECT_TRUE(bar->GetGameObject()->Find(UIShowSideBar::BattleHolder)->ActiveSelf());
    EXPECT_FALSE(bar->GetGameObject()->Find(UIShowSideBar::MainHolder)->ActiveSelf());
    EXPECT_NE(comm->ChatMenu(), nullptr) << "the chat is linked on activation";

    // The toggle and the HUD's own buttons are in the layer while the HUD is up.
    const std::string lentToggle =
        std::string(AllButtonMenuLogic::CommonBox) + "/" + UIShowSideBar::BtnMenu;
    GameObject* toggle = layer->Child(lentToggle.c_str());
    ASSERT_NE(toggle, nullptr);
    GameObject* ulmarch = layer->Child(AllButtonMenuLogic::UlmarchBox);
    ASSERT_NE(ulmarch, nullptr);
    for (GameObject* lent : {hud->BtnSearchMap(), hud->BtnFastBattle(), hud->FullEquipHintGo(),
                             hud->BtnFloorTimeRank()}) {
        ASSERT_NE(lent, nullptr);
        EXPECT_EQ(lent->GetTransform()->Parent(), ulmarch->GetTransform()) << lent->Name();
    }

    Data::PlayerCamera* camera = FollowingCamera();
    const platform::Vector2 base = camera->FollowCamera()->Offset();
    Steps(2);
    EXPECT_EQ(camera->FollowCamera()->Offset(), base) << "nothing moves while the side menu is in";

    platform::ui::UiEventListener::Get(toggle)->OnClick();
    Steps(20);
    ASSERT_TRUE(comm->SideMenuOut());
    EXPECT_TRUE(comm->MaskActive.Value());
    EXPECT_FLOAT_EQ(camera->CurrentOffsetMenu(), UIShowMainComm::TotalOffsetMenu);
    EXPECT_NE(camera->FollowCamera()->Offset(), base) << "the view shifts with the side menu";

    GameObject* mask = comm->GetGameObject()->Find(UIShowMainComm::Mask);
    ASSERT_NE(mask, nullptr);
    platform::ui::UiEventListener::Get(mask)->OnClick();
    Steps(20);
    EXPECT_FALSE(comm->SideMenuOut());
    EXPECT_FLOAT_EQ(camera->CurrentOffsetMenu(), 0);
    const platform::Vector2 back = camera->FollowCamera()->Offset();
    EXPECT_NEAR(back.x, base.x, 1e-4f);
    EXPECT_NEAR(back.y, base.y, 1e-4f);
}

TEST_F(BattleHudFrameTest, SettingsStayInTheBattleAndTownBoundButtonsLeaveItWithTheFrameBack) {
    ASSERT_NE(OpenLayer(), nullptr);
    Begin();
    Data::BattleMenuLogic* hud = Data::BattleMenuLogic::Instance();
    ASSERT_NE(hud, nullptr);
    Steps(5);
    UIShowMainComm* comm = CommOf(hud);
    auto* bar = hud->GetGameObject()->GetComponentInChildren<UIShowSideBar>(true);
    ASSERT_NE(comm, nullptr);
    ASSERT_NE(bar, nullptr);
    comm->ShowSideMenu();
    Steps(20);
    ASSERT_TRUE(comm->SideMenuOut());

    // The settings stay in the battle: on the battle group, the frame back first.
    bar->BattleMenuPro("btnSetting");
    EXPECT_FALSE(comm->SideMenuOut());
    EXPECT_TRUE(StepUntil([&] { return ui.Battle->getMenu("SettingMenu") != nullptr; }, 30));
    EXPECT_FALSE(manager->isRunBackGround());
    ui.Battle->getMenu("SettingMenu")->unpopMe();
    Steps(20);
    comm->ShowSideMenu();
    Steps(20);
    ASSERT_TRUE(comm->SideMenuOut());

    MainMenuLogic::ClickedBtnWhenEnable.reset();
    bar->BattleMenuPro("btnRole");
    EXPECT_EQ(MainMenuLogic::ClickedBtnWhenEnable, std::optional<std::string>("btnRole"));
    EXPECT_FALSE(comm->SideMenuOut()) << "the castle button resets the HUD's frame first";
    EXPECT_TRUE(manager->isRunBackGround()) << "the battle is left for the town";
    MainMenuLogic::ClickedBtnWhenEnable.reset();
}

}  // namespace
}  // namespace Orvex::Hub::Test
