// The reveal steps on a stepped clock: the effect with its sounds, waits and fever fade, cut short by
// a tap; its short form; the item view's drawn amount; the first-gain step's voice and portrait;
// the summary's cells and tap guard; the detail panels through their seams; sharing's counts.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DrawFixture.h"
#include "features/shop/draw/DrawCircle.h"
#include "features/shop/draw/DrawDetail.h"
#include "features/shop/draw/DrawLayouts.h"
#include "features/shop/draw/DrawRewardBox.h"
#include "features/shop/draw/NewSupporterDetail.h"
#include "features/shop/draw/SupporterFirstGainDraw.h"
#include "features/shop/draw/UIShowAllDrawReward.h"
#include "features/shop/draw/UIShowDrawEffect.h"
#include "platform/engine/Animator.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/records/SupporterArtifactDataForUI.h"
#include "state/records/SupporterData.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Draw::test {
namespace {

using platform::AudioEvent;

// Each test fills a step with a result, starts its Play routine through Run, then moves the clock
// by hand and reads what shows and which clips were asked for. Time stands still between those
// moves, so a check just before and just after a wait's end pins its length. The circle and the
// effect built in SetUp belong together, because the effect drives the circle's speed and hides it
// too. Other steps are built in the tests that need them, on the same Screen.
class RevealStepsTest : public DrawUiTest {
protected:
    // The circle has to exist before the effect that receives it. Only 1004 gets a model here, and
    // the missing-model test relies on 1002 having none.
    void SetUp() override {
        DrawUiTest::SetUp();
        circle = DrawLayouts::AddDrawCircle(Screen, "Circle");
        effect = DrawLayouts::AddDrawEffect(Screen, "LegendarySupporter", circle, false);
        RegisterModel("support_1004");
    }
    // Plays a step the way the draw menu does, from a routine of its own; true once it has ended.
    std::shared_ptr<bool> Run(platform::Routine step) {
        // The flag is shared by the caller and the routine, so a test may drop its copy, as the
        // Revert test does, while the routine is still running.
        auto ended = std::make_shared<bool>(false);
        // The lambda captures nothing on purpose. Parameters are moved into the coroutine's own
        // frame, while captures would live in the lambda object, a temporary that is gone before
        // the routine resumes.
        platform::RoutineRunner::Main().StartCoroutine(
            [](platform::Routine r, std::shared_ptr<bool> done) -> platform::Routine {
                // If the step throws, the next line is skipped and the flag stays false.
                co_await std::move(r);
                *done = true;
            }(std::move(step), ended));
        return ended;
    }
    // The object that carries the animation, not the step's own object: it can be hidden while the
    // result is still showing.
    platform::GameObject* EffectObject() const {
        return effect->_animator.Get(effect->GetGameObject())->GetGameObject();
    }
    // The parent a loaded model is placed under, so its child count tells whether a model is
    // there.
    platform::GameObject* Holder() const {
        return effect->_supporterDraw.Get(effect->GetGameObject());
    }

    DrawCircle* circle = nullptr;
    UIShowDrawEffect* effect = nullptr;
};

// Waits run one after another: the first effect wait, the second, then the show time. The 0.05 s
// overshoot of the first move carries through, which puts the last "still shown" check 0.05 s
// before the end and the final one 0.15 s after it.
TEST_F(RevealStepsTest, AFullRevealPlaysBothSoundsShowsTheResultThenHidesEverything) {
    effect->ShowSupporterDraw(Surplus(1004, 1));
    Step(2);  // the model arrives
    ASSERT_NE(effect->LastDraw(), nullptr);
    EXPECT_EQ(effect->LastDraw()->GetTransform()->Parent(), Holder()->GetTransform());
    auto* detail = effect->_detail.Get(effect->GetGameObject());
    EXPECT_EQ(detail->_name.Get(detail->GetGameObject())->Text(), "Supporter_Name_1004");

    auto ended = Run(effect->Play());
    // No frame has passed yet: starting the routine runs it up to its first wait, so the first
    // sound and the fever speed are already set.
    EXPECT_EQ(Clips(), std::vector<std::string>{"showdrawing_1"});
    EXPECT_TRUE(Shown(EffectObject()));
    EXPECT_FALSE(Shown(Holder()));
    EXPECT_FLOAT_EQ(circle->_animator.Get(circle->GetGameObject())->speed(),
                    DrawLayouts::FeverSpeed);
    StepSeconds(DrawLayouts::EffectFirstSeconds + 0.05f);
    EXPECT_EQ(Clips(), (std::vector<std::string>{"showdrawing_1", "showdrawing_2"}));
    EXPECT_TRUE(Shown(Holder()));
    EXPECT_TRUE(Shown(circle->GetGameObject()));
    // The result has been visible since the second sound, but the circle goes only when this
    // second wait is over.
    StepSeconds(DrawLayouts::EffectSecondSeconds);
    EXPECT_FALSE(Shown(circle->GetGameObject()));
    StepSeconds(DrawLayouts::ShowSeconds - 0.1f);
    EXPECT_TRUE(Shown(Holder()));
    EXPECT_FALSE(*ended);
    StepSeconds(0.2f);
    EXPECT_TRUE(*ended);
    EXPECT_FALSE(Shown(Holder()));
    EXPECT_FALSE(Shown(EffectObject()));
}

// The 0.3 s before the tap must stay shorter than the first effect wait, or the second sound would
// already have played and the clip check would fail.
TEST_F(RevealStepsTest, ATapDuringTheEffectHidesItAndTheCircleAtOnceAndTheResultStillShows) {
    effect->ShowSupporterDraw(NewSupporter(1004));
    auto ended = Run(effect->Play());
    StepSeconds(0.3f);
    Tap();
    // Hidden by the tap itself, with no frame in between. The routine notices only on the next
    // step, and that is when the result appears.
    EXPECT_FALSE(Shown(EffectObject()));
    EXPECT_FALSE(Shown(circle->GetGameObject()));
    Step();
    EXPECT_TRUE(Shown(Holder()));
    // A tap skips what is left of the effect but not the show time, which runs in full from here.
    StepSeconds(DrawLayouts::ShowSeconds - 0.1f);
    EXPECT_TRUE(Shown(Holder()));
    StepSeconds(0.2f);
    EXPECT_TRUE(*ended);
    EXPECT_EQ(Clips(), std::vector<std::string>{"showdrawing_1"});  // cut before the second
}

// No effect waits apply here, so the result is up before the first frame and the whole step lasts
// just the show time.
TEST_F(RevealStepsTest, TheShortFormPlaysOnlyTheSecondSoundWithTheEffectOff) {
    effect->ShowSupporterDraw(NewSupporter(1004));
    auto ended = Run(effect->Play(true));
    EXPECT_EQ(Clips(), std::vector<std::string>{"showdrawing_2"});
    EXPECT_FALSE(effect->_animator.Get(effect->GetGameObject())->Enabled());
    EXPECT_FALSE(Shown(EffectObject()));
    EXPECT_TRUE(Shown(Holder()));
    StepSeconds(DrawLayouts::ShowSeconds + 0.1f);
    EXPECT_TRUE(*ended);
    EXPECT_FALSE(Shown(Holder()));
    EXPECT_EQ(Clips().size(), 1u);
}

TEST_F(RevealStepsTest, TheItemViewShowsTheAmountDrawnNotTheNewTotal) {
    // Built hidden, as in the draw menu: the step and its cell first wake when the reveal plays.
    platform::GameObject* menu = platform::GameObject::Create("Menu", Screen);
    // The menu is off while the step is built below it, and the step is switched off before the
    // menu comes back on. In the other order the step would wake at once, and the case of filling
    // it while asleep would not be covered.
    menu->SetActive(false);
    UIShowDrawEffect* items = DrawLayouts::AddDrawEffect(menu, "RareItem", circle, true);
    items->GetGameObject()->SetActive(false);
    menu->SetActive(true);
    // 40 is the new total and 3 the amount drawn, so the cell must read "x3". The result is handed
    // over while the step is inactive, so the amount has to survive the waking in Play.
    items->ShowSupporterDraw(ItemResult(105001, 40, 3));
    auto ended = Run(items->Play(true));
    EXPECT_TRUE(items->GetGameObject()->ActiveInHierarchy());
    UI::ItemBox* cell = items->_item.Get(items->GetGameObject());
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->Count, nullptr);
    EXPECT_EQ(cell->Count->Text(), "x3");
    auto* detail = items->_detail.Get(items->GetGameObject());
    EXPECT_EQ(detail->_name.Get(detail->GetGameObject())->Text(), "Item_ExpPotion1");
    StepSeconds(DrawLayouts::ShowSeconds + 0.1f);
    EXPECT_TRUE(*ended);
    EXPECT_FALSE(Shown(items->GetGameObject()));
}

// A model is loaded first so that the holder has something to lose: a failed load must also clear
// the previous supporter's model.
TEST_F(RevealStepsTest, AModelThatIsMissingOrNotAPlainNameLeavesTheHolderEmpty) {
    effect->ShowSupporterDraw(NewSupporter(1004));
    Step(2);
    ASSERT_EQ(Holder()->GetTransform()->ChildCount(), 1);
    effect->ShowSupporterDraw(NewSupporter(1002));  // "support_1002" is no resource
    Step(3);
    EXPECT_EQ(Holder()->GetTransform()->ChildCount(), 0);

    // Starting from the sample rows keeps every other field valid, so the model name is the only
    // thing that differs.
    auto rows = nlohmann::json::parse(
        platform::Files::ReadAllText(TestSupport::TableRows::SampleFile("Support")));
    rows["Contents"]["1004"]["Ani"] = "../support_1004";
    Tables.Load<Config::SupportTable>(rows.dump());
    // The table is reloaded before this call so that the step meets the changed name.
    // "support_1004" itself is registered, so the log line is what shows that the name was refused
    // and not merely missing.
    effect->ShowSupporterDraw(NewSupporter(1004));
    Step(3);
    EXPECT_EQ(Holder()->GetTransform()->ChildCount(), 0);
    EXPECT_TRUE(Logged("refused resource name \"../support_1004\""));
}

// The portrait and texts are filled by ShowSupporterDraw, while the voice starts with Play. Ending
// the step empties the portrait holder instead of just hiding it, so no model is left for the next
// gain.
TEST_F(RevealStepsTest, AFirstGainShowsTheSupporterAndATapStopsTheVoiceAndRemovesThePortrait) {
    SupporterFirstGainDraw* first = DrawLayouts::AddFirstGain(Screen, "FirstGain");
    const auto& row = Config::SupportTable::Instance()->GetSupporterConfigById(1004);
    first->ShowSupporterDraw(row);
    Step(2);
    platform::GameObject* portrait = first->_supporterDraw.Get(first->GetGameObject());
    EXPECT_EQ(portrait->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(first->_name.Get(first->GetGameObject())->Text(), "Supporter_Name_1004");
    EXPECT_EQ(first->_dialog.Get(first->GetGameObject())->Text(), "Supporter_First_1004");

    auto ended = Run(first->Play());
    EXPECT_TRUE(Shown(first->GetGameObject()));
    EXPECT_EQ(Clips(), std::vector<std::string>{"vo_1004_1"});
    Tap();  // in the guard time: lost
    StepSeconds(DrawLayouts::TapGuardSeconds + 0.1f);
    EXPECT_TRUE(Shown(first->GetGameObject()));
    Tap();
    Step(2);
    EXPECT_TRUE(*ended);
    EXPECT_FALSE(Shown(first->GetGameObject()));
    EXPECT_EQ(Clips(AudioEvent::Stop), std::vector<std::string>{"vo_1004_1"});
    EXPECT_EQ(portrait->GetTransform()->ChildCount(), 0);
}

TEST_F(RevealStepsTest, TheSummaryShowsOneCellPerResultUpToItsCellsAndTakesATapOnlyAfterItsGuard) {
    UIShowAllDrawReward* summary = DrawLayouts::AddAllDrawReward(Screen, "Summary");
    // Counts cells by visibility, since the list of cells keeps its size whatever the number of
    // results.
    auto shownCells = [&] {
        int n = 0;
        for (const auto& ref : summary->_rewardItems)
            n += Shown(ref.Get(summary->GetGameObject())->GetGameObject()) ? 1 : 0;
        return n;
    };
    // The amounts rise from 1 to 12, which tells the cells apart: the last one reads x10, the
    // result made with i = 9, so the eleventh and twelfth are dropped.
    UIShowAllDrawReward::Rewards twelve;
    for (int i = 0; i < 12; ++i)
        *twelve.Add() = ItemResult(105001, 10, i + 1);
    summary->Init(twelve);
    EXPECT_EQ(shownCells(), DrawLayouts::SummaryCells);
    DrawRewardBox* last = summary->_rewardItems.back().Get(summary->GetGameObject());
    EXPECT_EQ(last->_name.Get(last->GetGameObject())->Text(), "[ff9d00]Item_ExpPotion1\nx10[-]");
    UIShowAllDrawReward::Rewards three;
    for (std::uint32_t id : {1001u, 1002u, 1004u})
        *three.Add() = NewSupporter(id);
    // Filling again with fewer results must hide the cells the first fill had shown, not only fill
    // the first three.
    summary->Init(three);
    EXPECT_EQ(shownCells(), 3);

    auto ended = Run(summary->Play());
    EXPECT_TRUE(Shown(summary->GetGameObject()));
    // This tap lands 0.2 s before the guard ends, and the next check comes 0.1 s after it. The
    // step is still up then, so an early tap is dropped and not saved for later.
    StepSeconds(DrawLayouts::TapGuardSeconds - 0.2f);
    Tap();
    StepSeconds(0.3f);
    EXPECT_TRUE(Shown(summary->GetGameObject()));
    EXPECT_FALSE(*ended);
    Tap();
    Step(2);
    EXPECT_TRUE(*ended);
    EXPECT_FALSE(Shown(summary->GetGameObject()));
}

// Ids keep draw order and repeats, new and surplus supporters alike, and leave out the item.
// Counts hold legendary ids only: 1004 was drawn twice, which gives {1004: 2}, and the epic 1002
// has no entry.
TEST_F(RevealStepsTest, SharingListsEverySupporterAndCountsTheLegendaryOnes) {
    UIShowAllDrawReward::Rewards rewards;
    *rewards.Add() = NewSupporter(1004);  // legendary
    *rewards.Add() = Surplus(1002, 1);    // epic
    *rewards.Add() = Surplus(1004, 1);    // the same legendary again
    *rewards.Add() = ItemResult(105001, 5, 1);
    const auto share = UIShowAllDrawReward::Sharing(rewards);
    EXPECT_EQ(share.Ids, (std::vector<std::uint32_t>{1004, 1002, 1004}));
    EXPECT_EQ(share.Counts, (std::map<std::uint32_t, std::int32_t>{{1004, 2}}));
}

TEST_F(RevealStepsTest, TheDetailPanelsFillTheirViewsAndTheCloseButtonEndsThemAsATap) {
    // The seams below hold this list by reference, so it has to outlive their last call.
    std::vector<std::string> calls;
    DrawSeams& seams = DrawSeams::Current();
    seams.SupporterDetailInit = [&](platform::GameObject*, std::uint32_t id) {
        calls.push_back("init " + std::to_string(id));
    };
    seams.SupporterDetailShowAsFirstGain = [&](platform::GameObject*) {
        calls.push_back("first gain");
    };
    seams.SupporterArtifactDetailInit =
        [&](platform::GameObject*, const std::shared_ptr<Data::SupporterArtifactDataForUI>& sd) {
            calls.push_back(sd ? "artifact" : "no artifact");
        };
    seams.SupporterArtifactDetailShowStory = [&](platform::GameObject*) {
        calls.push_back("story");
    };
    NewSupporterDetail* supporter = DrawLayouts::AddNewSupporterDetail(Screen, "NewSupporter");
    NewSupporterArtifactDetail* artifact =
        DrawLayouts::AddNewSupporterArtifactDetail(Screen, "NewArtifact");

    Data::SupporterData sd;
    sd.SetID(1004);
    auto ended = Run(supporter->Play(sd));
    // The order matters as well as the calls: the view is filled with the id before it is switched
    // to its first-gain look.
    EXPECT_EQ(calls, (std::vector<std::string>{"init 1004", "first gain"}));
    StepSeconds(DrawLayouts::TapGuardSeconds + 0.1f);
    EXPECT_TRUE(Shown(supporter->GetGameObject()));
    // Ends the panel through its button, while the artifact panel further down is ended by a plain
    // tap.
    Click(supporter->_btnClose.Get(supporter->GetGameObject())->GetGameObject());
    Step(2);
    EXPECT_TRUE(*ended);
    EXPECT_FALSE(Shown(supporter->GetGameObject()));

    // Run returns a new flag, so the true left by the first panel cannot pass for this one's end.
    ended = Run(artifact->Play(std::make_shared<Data::SupporterArtifactDataForUI>()));
    EXPECT_EQ(calls.back(), "story");
    StepSeconds(DrawLayouts::TapGuardSeconds + 0.1f);
    Tap();
    Step(2);
    EXPECT_TRUE(*ended);
    EXPECT_FALSE(Shown(artifact->GetGameObject()));
}

// The first-gain step and the summary are played without being filled, so Play and Revert must
// both cope with a step that has no result.
TEST_F(RevealStepsTest, RevertHidesEveryStepWhateverItWasDoing) {
    SupporterFirstGainDraw* first = DrawLayouts::AddFirstGain(Screen, "FirstGain");
    UIShowAllDrawReward* summary = DrawLayouts::AddAllDrawReward(Screen, "Summary");
    effect->ShowSupporterDraw(NewSupporter(1004));
    Run(effect->Play());
    Run(first->Play());
    Run(summary->Play());
    // Past the first effect wait the result is already up, so Revert has to take down the holder
    // as well as the effect. The other two steps are still waiting for a tap.
    StepSeconds(DrawLayouts::EffectFirstSeconds + 0.1f);
    // Called through the base type, so each step's own override does the hiding.
    ProcedureBase* steps[] = {effect, first, summary};
    for (ProcedureBase* step : steps)
        step->Revert();
    EXPECT_FALSE(Shown(EffectObject()));
    EXPECT_FALSE(Shown(Holder()));
    EXPECT_FALSE(Shown(first->GetGameObject()));
    EXPECT_FALSE(Shown(summary->GetGameObject()));
}

}  // namespace
}  // namespace Orvex::Draw::test
