// The mode progress panel and the potion panel on a test HUD root over the main battle of the
// running local server's tables (seed 7): the kill bar fills, the boss button comes, its click
// fights the floor boss, the VS panel plays, the boss bar follows the boss to 0 and the next floor
// shows its marks; a potion taken through the panel counts down and a second one stacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/flow/MainBattleServerFixture.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/HudLook.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/hud/UIShowSidePanels.h"
#include "battle/hud/UIShowVSPanel.h"
#include "data/modes/ModeLimitSources.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"

namespace Orvex::Data::Test {
namespace {

class KillPanelLocalServerTest : public MainBattleServerFixture {
protected:
    void SetUp() override {
        MainBattleServerFixture::SetUp();
        Config::ModeLimitSources::Install();  // the top floor from the stage table
        BattleHud::RegisterTemplates();
        hud = platform::GameObject::Create("BattleMenu");
        HudLook::SetPlaneObject(hud);
    }

    // The character on floor 1 holding `potions`, here and on the server, its battle started.
    void Begin(std::int64_t potions) {
        auto* item = initial.add_items();
        item->set_id(UIShowDrug::DrugId);
        item->set_count(potions);
        MainBattleServerFixture::Begin();
        ASSERT_NE(manager->ControllPlayer(), nullptr);
    }
    template <class T>
    T* Make(const char* res) {
        auto prefab = platform::Resources::Load<platform::Prefab>(res);
        return prefab->Instantiate(hud)->GetComponent<T>();
    }
    static bool On(const platform::GameObject* go) { return go != nullptr && go->ActiveSelf(); }
    static bool On(const platform::Component* c) {
        return c != nullptr && c->GetGameObject()->ActiveSelf();
    }

    platform::GameObject* hud = nullptr;
};

TEST_F(KillPanelLocalServerTest, TheFloorsKillsBossAndNextFloorShowOnThePanel) {
    Begin(0);
    auto* panel = Make<UIShowKillProgress>(BattleHud::KillProgressRes);
    // What the HUD menu does at each next floor.
    recordingHud->resetState = [panel] {
        panel->ShowState(MonsterManager::Instance()->KillMonsterCount.Value());
    };
    Step();
    panel->ShowByGameMode(GameMode::Ulmarch);
    const std::int32_t need =
        Config::StageTable::Instance()->GetStageByFloor(1).killingrequirement();
    EXPECT_TRUE(On(panel->Holder()));
    EXPECT_TRUE(On(panel->FloorNotMax()));

    std::vector<float> bar;
    ASSERT_TRUE(StepUntil(
        [&] {
            const float value = panel->Progress()->Value();
            if (bar.empty() || bar.back() != value)
                bar.push_back(value);
            return On(panel->BtnBoss());
        },
        30 * 600));
    ASSERT_GE(bar.size(), 2u);
    EXPECT_FLOAT_EQ(bar.back(), static_cast<float>(need - 1) / static_cast<float>(need));
    for (std::size_t i = 1; i < bar.size(); ++i)
        EXPECT_GT(bar[i], bar[i - 1]) << "the bar only fills";
    EXPECT_FALSE(On(panel->Holder()));
    EXPECT_TRUE(On(panel->BossHolder()));

    platform::ui::UiEventListener::Get(panel->BtnBoss())->OnClick();
    bool vsPlayed = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            vsPlayed = vsPlayed || panel->VSPanel()->IsShowing;
            return MonsterManager::Instance()->Boss() != nullptr && On(panel->BossHp());
        },
        30 * 60))
        << "the click challenged the boss";
    EXPECT_TRUE(vsPlayed);
    auto* boss = MonsterManager::Instance()->Boss();
    EXPECT_EQ(panel->BossNameLabel()->Text(), boss->GetGameObject()->Name());
    EXPECT_FALSE(On(panel->BtnBoss()));

    std::vector<float> hp;
    ASSERT_TRUE(StepUntil(
        [&] {
            const float value = panel->BossHp()->Value();
            if (hp.empty() || hp.back() != value)
                hp.push_back(value);
            return manager->CurrentFloor() == 2 && !manager->IsInNextFloor();
        },
        30 * 600));
    ASSERT_GE(hp.size(), 2u);
    EXPECT_FLOAT_EQ(*std::min_element(hp.begin(), hp.end()), 0.0f);
    EXPECT_EQ(panel->BossHpTxt()->Text().substr(0, 2), "0/");
    Step();
    EXPECT_TRUE(On(panel->Holder())) << "floor 2's kill bar";
    EXPECT_FALSE(On(panel->BossHolder()));
    EXPECT_TRUE(On(panel->FloorNotMax()));
    EXPECT_FLOAT_EQ(panel->Progress()->Value(), 0.0f);
}

TEST_F(KillPanelLocalServerTest, PotionsTakenThroughThePanelCountDownAndStack) {
    Begin(2);
    auto* drug = Make<UIShowDrug>(BattleHud::DrugRes);
    drug->Init();
    EXPECT_EQ(drug->CountLeft()->Text(), "2");
    const std::string path = "/UlmarchGame/CharacterData/TakeDrug";

    // Outside the main climb or during a floor change nothing is sent.
    server.ClearRequests();
    manager->_currentMode(GameMode::Hunter);
    platform::ui::UiEventListener::Get(drug->BtnDrug())->OnClick();
    manager->_currentMode(GameMode::Ulmarch);
    manager->_isInNextFloor = true;
    platform::ui::UiEventListener::Get(drug->BtnDrug())->OnClick();
    manager->_isInNextFloor = false;
    Net::ReplyWait::Await();
    Step();
    EXPECT_EQ(server.CountRequests(path), 0u);

    platform::ui::UiEventListener::Get(drug->BtnDrug())->OnClick();
    ASSERT_TRUE(StepUntil([&] { return drug->LeftTime().Value() > 0; }, 30 * 20));
    EXPECT_EQ(drug->LeftTime().Value(), 299);
    EXPECT_EQ(drug->CountLeft()->Text(), "1");
    EXPECT_TRUE(manager->IsDrugAdded());
    ASSERT_TRUE(StepUntil([&] { return drug->LeftTime().Value() <= 290; }, 30 * 20));

    // The potion challenges each floor's boss at once: the clicks wait for a floor to stand.
    ASSERT_TRUE(StepUntil([&] { return !manager->IsInNextFloor(); }, 30 * 60));
    platform::ui::UiEventListener::Get(drug->BtnDrug())->OnClick();
    ASSERT_TRUE(StepUntil([&] { return drug->StackCount() == 2; }, 30 * 20));
    EXPECT_GT(drug->LeftTime().Value(), 580);
    EXPECT_EQ(drug->CountLeft()->Text(), "0");
    EXPECT_FALSE(On(drug->CountHolder()));
    EXPECT_TRUE(On(drug->AllHolder())) << "time is left";
    EXPECT_EQ(server.CountRequests(path), 2u);

    // None left: the server refuses, the running effect stays as it was.
    const std::int32_t before = drug->LeftTime().Value();
    UserData::Instance().GetItemSafely(UIShowDrug::DrugId)->Count()->SetValue(1);
    ASSERT_TRUE(StepUntil([&] { return !manager->IsInNextFloor(); }, 30 * 60));
    platform::ui::UiEventListener::Get(drug->BtnDrug())->OnClick();
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests(path) == 3u; }, 30 * 20));
    Net::ReplyWait::Await();
    Steps(5);
    EXPECT_EQ(drug->StackCount(), 2);
    EXPECT_LE(drug->LeftTime().Value(), before);
    EXPECT_GE(drug->LeftTime().Value(), before - 2);
}

}  // namespace
}  // namespace Orvex::Data::Test
