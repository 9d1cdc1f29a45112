// The battle HUD menu as the battle start opens it over the main battle of the running local
// server's tables (seed 7), with only the HUD's own installer run: its progress panel fills the
// kill bar, offers the boss, comes back on the next floor, and the hero's head bar hides during the
// floor change.
#include <gtest/gtest.h>

#include "battle/flow/MainBattleServerFixture.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/UIShowHp.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/hud/UIShowSidePanels.h"
#include "data/modes/ModeLimitSources.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiRoot.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/PopupSeams.h"

namespace Orvex::Data::Test {
namespace {

class BattleMenuLocalServerTest : public MainBattleServerFixture {
protected:
    void SetUp() override {
        MainBattleServerFixture::SetUp();
        Config::ModeLimitSources::Install();
        BattleHud::RegisterTemplates();
        BattleMenuLogic::Install();
        auto* root = platform::GameObject::Create("UI Root");
        root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1560);
        platform::GameObject::Create("Camera", root)->AddComponent<platform::ui::UiCamera>();
        platform::GameObject::Create("UIManager", root)->AddComponent<UI::UIManager>();
        auto* groupRoot = platform::GameObject::Create("BattleMenuGroupRoot", root);
        platform::GameObject::Create("BattleMenuGroup", root)
            ->AddComponent<UI::BattleMenuUIGroupManager>()
            ->GroupRoot = groupRoot->GetTransform();
    }
    void TearDown() override {
        MainBattleServerFixture::TearDown();
        UI::MenuSeams::Reset();
        UI::MenuRoles::Reset();
        UI::PopupSeams::Reset();
    }
    static bool On(const platform::GameObject* go) { return go != nullptr && go->ActiveSelf(); }
};

TEST_F(BattleMenuLocalServerTest, TheOpenHudsPanelFollowsTheClimbAcrossAFloor) {
    MainBattleServerFixture::Begin();
    BattleMenuLogic* hud = BattleMenuLogic::Instance();
    ASSERT_NE(hud, nullptr) << "the battle start opened the HUD";
    UIShowKillProgress* panel = hud->ShowKillProgress();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(hud->ShowDrug(), nullptr);
    ASSERT_NE(hud->ShowEncounter(), nullptr);
    EXPECT_FALSE(On(hud->ShowHunterPanel()->GetGameObject()));
    Step();
    EXPECT_TRUE(On(panel->Holder()));
    EXPECT_TRUE(On(panel->FloorGroup()));
    EXPECT_EQ(hud->Title(), panel->Title()) << "the floor title sits in the panel's floor group";
    UIShowHp* heroBar = hud->PlayerHp();
    ASSERT_NE(heroBar, nullptr);
    EXPECT_EQ(heroBar->BoundTarget(), manager->ControllPlayer()->person());
    EXPECT_FALSE(heroBar->Hide());

    ASSERT_TRUE(StepUntil([&] { return On(panel->BtnBoss()); }, 30 * 600));
    EXPECT_FALSE(On(panel->Holder()));

    // A rage marker left over goes with the battle flow's call.
    panel->BossRage()->SetActive(true);
    manager->DisableBossRage();
    EXPECT_FALSE(On(panel->BossRage()));

    platform::ui::UiEventListener::Get(panel->BtnBoss())->OnClick();
    bool barHidden = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            barHidden = barHidden || heroBar->Hide();
            return manager->CurrentFloor() == 2 && !manager->IsInNextFloor();
        },
        30 * 600));
    EXPECT_TRUE(barHidden) << "the head bar hides while the hero changes floor";
    EXPECT_FALSE(heroBar->Hide());
    Step();
    EXPECT_TRUE(On(panel->Holder())) << "floor 2's kill bar";
    EXPECT_FALSE(On(panel->BossHolder()));
    EXPECT_FLOAT_EQ(panel->Progress()->Value(), 0.0f);
}

}  // namespace
}  // namespace Orvex::Data::Test
