// The battle HUD's side panels on a test HUD root: the potion's stacking countdown and when it
// shows, the encounter bubble, the hunter run's panel, the head HP bar and the duel's wins.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/actors/BattleMessages.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/FlowFixture.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/HudLook.h"
#include "battle/hud/HudRecords.h"
#include "battle/hud/UIShowHp.h"
#include "battle/hud/UIShowSidePanels.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "state/model/ItemData.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Data::Test {
namespace {

// Fixture for the panel tests. Each test instantiates one panel under a fresh HUD root with Make,
// drives it through UserData, reactive properties or broker messages, and moves time on by
// stepping frames. Reactions to a value change are checked without a Step in between, so the
// panels are expected to answer inside SetValue or Publish.
class SidePanelsTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        BattleHud::RegisterTemplates();
        hud = platform::GameObject::Create("BattleMenu");
        HudLook::SetPlaneObject(hud);
        // The potion panel looks at the mode when it is activated, so the mode is set before a
        // test makes its panel.
        manager->_currentMode(GameMode::Ulmarch);
    }
    void TearDown() override {
        // The click test stores a lambda here that captures a local counter by reference. The
        // accessor is static, so without this reset the lambda would outlive the counter and reach
        // the next test.
        UIShowEncounter::EncounterData() = {};
        FlowFixture::TearDown();
    }
    template <class T>
    T* Make(const char* res) {
        auto prefab = platform::Resources::Load<platform::Prefab>(res);
        return prefab->Instantiate(hud)->GetComponent<T>();
    }
    // Writes the held count through the item's own property, so a panel that has run Init sees a
    // change and not just a new number on the next read.
    static void Potions(std::int64_t count) {
        UserData::Instance().GetItemSafely(UIShowDrug::DrugId)->Count()->SetValue(count);
    }
    // Waits in whole frames, so it can run over by up to one frame. A following Wait counts from
    // the actual end of the previous one. The loop ends only because Step moves Time::time()
    // forward.
    void Wait(float seconds) {
        const float end = platform::Time::time() + seconds;
        while (platform::Time::time() < end)
            Step();
    }
    // The condition is tested before each frame and once more for the result, so it may already
    // hold without any Step, and it must have no side effects. On false the frame budget ran out.
    template <class Cond>
    static bool StepUntil(Cond cond, int frames) {
        for (int frame = 0; frame < frames && !cond(); ++frame)
            Step();
        return cond();
    }
    // Reads the object's own flag, and a null object counts as off.
    static bool On(const platform::GameObject* go) { return go != nullptr && go->ActiveSelf(); }
    platform::GameObject* hud = nullptr;
};

// One potion is worth 300 s. The first use takes a second at once (299, 04:59). A second potion at
// 120 s gives 120 + 300 = 420 (07:00) and the mask then measures against 2 * 300 = 600.
TEST_F(SidePanelsTest, APotionCountsDownFromItsFirstSecondAndASecondOneStacks) {
    Potions(2);
    auto* drug = Make<UIShowDrug>(BattleHud::DrugRes);
    drug->Init();
    EXPECT_TRUE(On(drug->AllHolder()));
    EXPECT_EQ(drug->CountLeft()->Text(), "2");
    EXPECT_EQ(drug->TimeLeftTxt()->Text(), "");

    drug->UseDrug();
    EXPECT_TRUE(manager->IsDrugAdded());
    EXPECT_EQ(drug->LeftTime().Value(), 299) << "the first second goes in the same frame";
    EXPECT_EQ(drug->TimeLeftTxt()->Text(), "04:59");
    EXPECT_FLOAT_EQ(drug->Mask()->FillAmount(), 299.0f / 300.0f);

    ASSERT_TRUE(StepUntil([&] { return drug->LeftTime().Value() == 120; }, 30 * 200));
    drug->UseDrug();  // at 02:00
    EXPECT_EQ(drug->TimeLeftTxt()->Text(), "07:00");
    EXPECT_EQ(drug->StackCount(), 2);
    // Stacking does not take a second at once as the first use did, so 07:00 stands until the next
    // tick. Waiting for any change, not for 419, lets the next line report a wrong step instead of
    // a timeout.
    ASSERT_TRUE(StepUntil([&] { return drug->LeftTime().Value() != 420; }, 40));
    EXPECT_EQ(drug->LeftTime().Value(), 419);
    // With two potions stacked the full mask is 600 s: 419 / 600 is about 0.698. Against a single
    // potion's 300 s the fraction would pass 1.
    EXPECT_NEAR(drug->Mask()->FillAmount(), 419.0f / 600.0f, 1e-5f);

    // The end: the battle flow's potion over, one stack again.
    ASSERT_TRUE(StepUntil([&] { return !manager->IsDrugAdded(); }, 30 * 440));
    EXPECT_EQ(drug->LeftTime().Value(), 0);
    EXPECT_FALSE(manager->IsDrugAdded());
    EXPECT_EQ(drug->StackCount(), 1);
    EXPECT_EQ(drug->TimeLeftTxt()->Text(), "");
}

TEST_F(SidePanelsTest, WithoutPotionsThePanelShowsOnlyWhileTimeIsLeft) {
    Potions(1);
    auto* drug = Make<UIShowDrug>(BattleHud::DrugRes);
    drug->Init();
    // Set directly, without using a potion, so the count changes at exactly one second left.
    drug->LeftTime().SetValue(1);
    Potions(0);  // a count change at 1 s left hides it
    EXPECT_FALSE(On(drug->AllHolder()));
    EXPECT_FALSE(On(drug->CountHolder()));
    // The property already holds 1, so it goes to 2 and back to produce a real change to 1.
    drug->LeftTime().SetValue(2);
    drug->LeftTime().SetValue(1);  // a time change of 1 shows it
    EXPECT_TRUE(On(drug->AllHolder()));
    drug->LeftTime().SetValue(0);
    EXPECT_FALSE(On(drug->AllHolder()));
}

TEST_F(SidePanelsTest, APotionPanelActivatedOutsideTheMainClimbStopsWithoutEndingThePotion) {
    Potions(1);
    auto* drug = Make<UIShowDrug>(BattleHud::DrugRes);
    drug->Init();
    drug->UseDrug();
    EXPECT_TRUE(manager->IsDrugAdded());
    // The panel has to be switched off and on around the mode change, because activation is the
    // moment at which it stops outside the main climb.
    drug->GetGameObject()->SetActive(false);
    manager->_currentMode(GameMode::Hunter);
    drug->GetGameObject()->SetActive(true);
    EXPECT_FALSE(On(drug->AllHolder()));
    EXPECT_EQ(drug->LeftTime().Value(), 0);
    // Two seconds cover more than one tick. A countdown that had run to its end would have cleared
    // IsDrugAdded, as the stacking test shows.
    Wait(2);
    EXPECT_TRUE(manager->IsDrugAdded()) << "no DrugTimeOver";
    EXPECT_EQ(drug->LeftTime().Value(), 0) << "the countdown stopped";
}

TEST_F(SidePanelsTest, TheEncounterBubbleHidesAfterItsTimeWhileThePanelStays) {
    auto* encounter = Make<UIShowEncounter>(BattleHud::EncounterRes);
    encounter->Init();
    EXPECT_FALSE(On(encounter->Holder()));
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Publish(MessageParamEncounterAppear{"Well met!", 5, true});
    EXPECT_TRUE(On(encounter->Holder()));
    EXPECT_TRUE(On(encounter->Dialog()));
    EXPECT_EQ(encounter->DialogTxt()->Text(), "Well met!");
    // The two waits bracket the bubble's 5 s: still there after 4.9, gone after about 5.05.
    Wait(4.9f);
    EXPECT_TRUE(On(encounter->Dialog()));
    Wait(0.15f);
    EXPECT_FALSE(On(encounter->Dialog()));
    EXPECT_TRUE(On(encounter->Holder()));
    broker.Publish(MessageParamEncounterAppear{"", 0, false});
    EXPECT_FALSE(On(encounter->Holder()));

    // The click asks for the met player only in the main climb and the hunter run.
    int asked = 0;
    // Returns a null player, so a click can be counted without any player data behind it.
    UIShowEncounter::EncounterData() = [&asked] {
        ++asked;
        return std::shared_ptr<SimpleUserData>();
    };
    for (GameMode mode :
         {GameMode::Encounter, GameMode::Mystery, GameMode::Ulmarch, GameMode::Hunter}) {
        // The same panel is clicked in four modes, so the mode has to be read at the click.
        // Ulmarch and Hunter give the count of 2.
        manager->_currentMode(mode);
        encounter->OnClickEncounter();
    }
    EXPECT_EQ(asked, 2);
}

TEST_F(SidePanelsTest, TheHunterPanelFollowsItsRunUntilDisposed) {
    auto* hunter = Make<UIShowHunterPanel>(BattleHud::HunterPanelRes);
    ShowHunterData data;
    data.Title = "Treasure hunt";
    data.TimeLeft = std::make_shared<platform::rx::ReactiveProperty<std::int32_t>>(30);
    data.ItemCount = std::make_shared<platform::rx::ReactiveProperty<std::int32_t>>(0);
    data.Tips = std::make_shared<platform::rx::ReactiveProperty<std::string>>("Go!");
    // The panel and the test share these properties through shared pointers, so later SetValue
    // calls on data reach the panel.
    hunter->Init(data);
    const std::string unit =
        UI::TranslationManager::GetTransResultById(UIShowHunterPanel::SecondsText);
    EXPECT_EQ(hunter->TitleLabel()->Text(), "Treasure hunt");
    EXPECT_EQ(hunter->TimeLeft()->Text(), "30" + unit);
    EXPECT_EQ(hunter->ItemGot()->Text(), "0");
    EXPECT_TRUE(On(hunter->Tips()->GetGameObject()));
    Wait(1.5f);
    // The first tip would go at 2 s. The new one at 1.5 s moves that to 3.5 s, so the tip is still
    // on at 3.0 and off at 3.6.
    data.Tips->SetValue("Faster!");  // a new tip restarts the 2 s
    Wait(1.5f);
    EXPECT_TRUE(On(hunter->Tips()->GetGameObject()));
    EXPECT_EQ(hunter->Tips()->Text(), "Faster!");
    Wait(0.6f);
    EXPECT_FALSE(On(hunter->Tips()->GetGameObject()));
    data.ItemCount->SetValue(4);
    data.TimeLeft->SetValue(12);
    EXPECT_EQ(hunter->ItemGot()->Text(), "4");
    // After Dispose the label no longer follows the property: it keeps 12 although the time goes
    // to 5.
    hunter->Dispose();
    data.TimeLeft->SetValue(5);
    EXPECT_EQ(hunter->TimeLeft()->Text(), "12" + unit);
}

TEST_F(SidePanelsTest, TheHeadBarHidesAtZeroEvenWhenNotHiddenOnPurpose) {
    Person* fighter = Monster({0, 0, 0});
    fighter->PhysicsHeight = 2;
    auto* bar = Make<UIShowHp>(BattleHud::HeadHpRes);
    const ShowHpPersonInfo info{"Brute", 5};
    bar->ShowHP(fighter, &info);
    EXPECT_TRUE(On(bar->PersonNameHolder()));
    EXPECT_EQ(bar->PersonName()->Text(), "Brute");
    EXPECT_EQ(bar->PersonRank()->SpriteName(), "lv5");
    // The offset lies 0.2 above the fighter's height: 2 gives 2.2.
    EXPECT_FLOAT_EQ(bar->TargetOffset.y, 2.2f);
    EXPECT_TRUE(On(bar->hideChild()));
    fighter->SetHP(500);
    EXPECT_FLOAT_EQ(bar->slider()->Value(), 0.5f);

    bar->SetHide(true);
    // An HP change while hidden on purpose must not bring the bar back.
    fighter->SetHP(400);
    EXPECT_FALSE(On(bar->hideChild())) << "hidden on purpose stays hidden";
    // The deliberate hiding is lifted first, so that zero HP is the one remaining reason for the
    // bar to be off.
    bar->SetHide(false);
    fighter->SetHP(0);
    EXPECT_FALSE(On(bar->hideChild()));

    bar->ShowHP(fighter, nullptr);
    EXPECT_FALSE(On(bar->PersonNameHolder()));
}

TEST_F(SidePanelsTest, TheDuelWinsShowTheCountAndTheExtraScore) {
    auto* wins = Make<UIShowDuelSuccessive>(BattleHud::DuelSuccessiveRes);
    wins->Show(3, 20);
    EXPECT_EQ(wins->SuccessiveWin()->Text(), "3");
    // The text takes two arguments in this order: a fixed 100, then the extra score given to Show.
    EXPECT_EQ(wins->ExtraScore()->Text(),
              UI::TranslationManager::FormatById(UIShowDuelSuccessive::ExtraScoreText, 100, 20));
    EXPECT_TRUE(On(wins->Animated()));
}

}  // namespace
}  // namespace Orvex::Data::Test
