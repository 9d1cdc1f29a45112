// The battle HUD menu as the battle start opens it over the main battle of the running local
// server's tables (seed 7), with only the HUD's own installer run: its progress panel fills the
// kill bar, offers the boss, comes back on the next floor, and the hero's head bar hides during the
// floor change; a fast battle through its button opens the payout screen and counts its buff down.
#include <gtest/gtest.h>

#include <cstdio>

#include "battle/flow/MainBattleServerFixture.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/UIShowHp.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/hud/UIShowSidePanels.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/idle/OfflineRewardMenu.h"
#include "battle/team/Player.h"
#include "platform/ui/UiButton.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/WhetherMenu.h"
#include "data/modes/ModeLimitSources.h"
#include "data/shop/TicketConfigTable.h"
#include "data/shop/VipTable.h"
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

// The first fast battle is free under its own title; its payout screen opens, the hero gets buff
// 101 for five minutes and the countdown starts at 05:00. A second one within the five minutes is
// paid, extends the same countdown by 300 s (one timer: a second later it is one second lower)
// and the hero's buff with it. Used up, a click only says so and asks nothing.
TEST_F(BattleMenuLocalServerTest, FastBattlesOpenThePayoutAndShareOneBuffCountdown) {
    UI::PopupMenus::RegisterAll();
    OfflineRewardMenu::Register();
    tables.LoadSample<Config::VipTable>();
    tables.LoadSample<Config::TicketConfigTable>();
    initial.set_diamond(500);
    MainBattleServerFixture::Begin();
    BattleMenuLogic* hud = BattleMenuLogic::Instance();
    ASSERT_NE(hud, nullptr);
    auto* group = UI::BattleMenuUIGroupManager::Instance();
    auto& user = UserData::Instance();
    ASSERT_EQ(user.TotalFastBattleCount()->Value(), 0);
    user.SetMonthCardCutOff(Flint::ClientTime::Now().AddDays(10));
    hud->OnDailyFastBattleCountChange(0);
    auto press = [&] {
        hud->BtnFastBattle()->GetComponent<platform::ui::UiButton>()->OnClick();
        Step();
        return group->getMenu<UI::WhetherMenu>();
    };
    auto payout = [&] {
        return StepUntil([&] { return group->getMenu<OfflineRewardMenu>() != nullptr; }, 300);
    };
    auto timer = [&] { return hud->FastBattleTimer()->Text(); };
    auto tr = [](std::int32_t id) { return UI::TranslationManager::GetTransResultById(id); };

    UI::WhetherMenu* dialog = press();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->Title->Text().find(tr(BattleMenuLogic::FirstFastBattleTitleText)),
              std::string::npos)
        << dialog->Title->Text();
    EXPECT_EQ(dialog->btnCenterText->Text(), tr(10870)) << "the first one is free";
    platform::ui::UiEventListener::Get(dialog->btnCenter)->OnClick();
    ASSERT_TRUE(payout());
    EXPECT_EQ(user.TotalFastBattleCount()->Value(), 1);
    EXPECT_EQ(Stored().diamond(), 500);
    PersonAttribute* attr = manager->ControllPlayer()->person()->PersonAttr();
    EXPECT_NEAR(attr->BuffTimeLeft(BattleMenuLogic::FastBattleBuffId), 300, 1);
    EXPECT_TRUE(On(hud->FastBattleBuffGo()));
    EXPECT_EQ(timer(), "05:00");
    group->getMenu<OfflineRewardMenu>()->unpopMe(false);

    // 50 s later the countdown reads 04:10; the second fast battle adds 300 s to what is left.
    for (int i = 0; i < 30 * 50; ++i)
        Step();
    EXPECT_EQ(timer(), "04:10");
    const std::int32_t before = hud->FastBattleBuffTime();
    ASSERT_FALSE(hud->IsFastBattleMax()) << "the month card allows a second one";
    dialog = press();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->btnCenterText->Text(), tr(10870)) << "the second one has a price";
    platform::ui::UiEventListener::Get(dialog->btnCenter)->OnClick();
    ASSERT_TRUE(payout());
    EXPECT_LT(Stored().diamond(), 500);
    EXPECT_EQ(user.TotalFastBattleCount()->Value(), 2);
    const std::int32_t extended = hud->FastBattleBuffTime();
    EXPECT_GE(extended, before + 300 - 1);
    EXPECT_LE(extended, before + 300);
    for (int i = 0; i < 31; ++i)
        Step();
    char expected[16];
    std::snprintf(expected, sizeof expected, "%02d:%02d", extended / 60, extended % 60);
    EXPECT_EQ(timer(), expected);
    EXPECT_EQ(hud->FastBattleBuffTime(), extended - 1) << "one countdown";
    EXPECT_GT(attr->BuffTimeLeft(BattleMenuLogic::FastBattleBuffId), 500);

    // Used up: the floating bar alone.
    group->getMenu<OfflineRewardMenu>()->unpopMe(false);
    hud->OnDailyFastBattleCountChange(user.GetDailyFastBattleChance());
    ASSERT_TRUE(hud->IsFastBattleMax());
    EXPECT_EQ(hud->FastBattleLabel()->Text(), tr(BattleMenuLogic::FastBattleMaxText));
    auto sent = [&] {
        int n = 0;
        for (const auto& request : server.Requests())
            n += request.Path.find("FastBattle") != std::string::npos ? 1 : 0;
        return n;
    };
    const int before2 = sent();
    EXPECT_EQ(press(), nullptr);
    Step(3);
    EXPECT_EQ(sent(), before2);
}

}  // namespace
}  // namespace Orvex::Data::Test
