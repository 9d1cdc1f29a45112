// The battle HUD widgets on a test HUD root: popups over fighters, the skill buttons' cool-down
// display, the status row's order, the assist banner's timing and the flights.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/FlowFixture.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/Flights.h"
#include "battle/hud/HudLook.h"
#include "battle/hud/UIShowPopUpContent.h"
#include "battle/hud/UIShowSkill.h"
#include "battle/hud/UIShowSkillBanners.h"
#include "battle/hud/UIShowSlider.h"
#include "battle/hud/UIShowStatusGroup.h"
#include "battle/skills/SkillCD.h"
#include "framework/OXPoolManager.h"
#include "platform/base/NumberFormat.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/WidgetFollowTarget.h"

namespace Orvex::Data::Test {
namespace {

// Gives a test its own HUD root and makes widgets from their templates beneath it. The tests then
// drive the widgets directly, through reactive values or through the message broker, and move
// engine time on with Step, Steps and Wait.
class HudWidgetsTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // Comes before any Make, which loads the templates by their resource names.
        BattleHud::RegisterTemplates();
        hud = platform::GameObject::Create("BattleMenu");
        HudLook::SetPlaneObject(hud);
        UIShowPopUpContent::InitPopUpGo();
    }
    void TearDown() override {
        // Runs ahead of the base tear-down, while the world that the popups were shown in is still
        // standing.
        UIShowPopUpContent::InitPopUpGo();
        FlowFixture::TearDown();
    }
    // Looks for T on the root object of the new instance. The instance is parented to hud, so
    // SetUp must have run.
    template <class T>
    T* Make(const char* res) {
        auto prefab = platform::Resources::Load<platform::Prefab>(res);
        platform::GameObject* go = prefab->Instantiate(hud);
        go->SetActive(true);
        return go->GetComponent<T>();
    }
    // A finish callback counting into `finished`; shared, since the popups finish again when the
    // engine shuts their objects down after the test.
    static UIShowPopUpContent::OnFinish Counting(const std::shared_ptr<int>& finished) {
        return [finished](UIShowPopUpContent*) { ++*finished; };
    }
    static std::shared_ptr<int> Counter() { return std::make_shared<int>(0); }
    // Ends on the first frame at or past the wanted time, so it can overshoot by up to a frame.
    // Tests with several waits in a row add up these overshoots, which is why their expected times
    // leave a margin. Zero or less steps nothing.
    void Wait(float seconds) {
        const float end = platform::Time::time() + seconds;
        while (platform::Time::time() < end)
            Step();
    }
    platform::GameObject* hud = nullptr;
};

// The ratio is written as a whole percentage with its sign, so 0.25 reads (+25%) and -0.1 reads
// (-10%). A ratio of 0 adds no brackets rather than (+0%).
TEST_F(HudWidgetsTest, NumberTextCarriesTheSignedRatio) {
    EXPECT_EQ(UIShowPopUpContent::NumberText("120", 0), "120");
    EXPECT_EQ(UIShowPopUpContent::NumberText("120", 0.25f), "120(+25%)");
    EXPECT_EQ(UIShowPopUpContent::NumberText("120", -0.1f), "120(-10%)");
}

// A normal number ends the one already showing over the same enemy inside Show itself: the
// counters are read without a single step in between.
TEST_F(HudWidgetsTest, NormalNumbersOverAnEnemyReplaceWhileSkillAndSupporterHitsStack) {
    Person* enemy = Monster({5, 0, 0});
    auto first = Counter(), second = Counter(), third = Counter(), fourth = Counter();
    auto* a = Make<UIShowPopUpContent>(BattleHud::PopUpRes);
    auto* b = Make<UIShowPopUpContent>(BattleHud::PopUpRes);
    a->Show(enemy, "10", DamageType::Normal, false, 0, Counting(first));
    b->Show(enemy, "11", DamageType::Normal, false, 0, Counting(second));
    EXPECT_EQ(*first, 1);
    EXPECT_EQ(*second, 0);
    auto* c = Make<UIShowPopUpContent>(BattleHud::PopUpRes);
    auto* d = Make<UIShowPopUpContent>(BattleHud::PopUpRes);
    // The two ways to stack: c by its Skill type, d by the supporter flag although its type is
    // Normal. Either one replacing b would raise second to 1.
    c->Show(enemy, "12", DamageType::Skill, false, 0, Counting(third));
    d->Show(enemy, "13", DamageType::Normal, true, 0, Counting(fourth));
    EXPECT_EQ(*second, 0) << "skill and supporter hits stack";
    // A miss icon and a number replace each other.
    auto miss = Counter();
    auto* icon = Make<UIShowPopUpContent>(BattleHud::PopUpRes);
    icon->Show(enemy,
               MessageParamFloatingInfo{enemy, MessageParamFloatingInfo::InfoType::AttackMiss, 0},
               Counting(miss));
    // It is b that the miss icon ends, although c and d were shown after it: stacked hits do not
    // take over the place of the number to be replaced.
    EXPECT_EQ(*second, 1);

    // Shown again over another enemy before it finished (its pool took it back), the icon no
    // longer answers for the first: a number there finishes nothing that is showing elsewhere.
    Person* other = Monster({-5, 0, 0});
    auto moved = Counter();
    icon->Show(other, "14", DamageType::Normal, false, 0, Counting(moved));
    auto* e = Make<UIShowPopUpContent>(BattleHud::PopUpRes);
    // If the first enemy still pointed at the icon, this show would end the icon's new one over
    // the other enemy, and moved would read 1.
    e->Show(enemy, "15", DamageType::Normal, false, 0, Counting(Counter()));
    EXPECT_EQ(*moved, 0);
    EXPECT_FALSE(icon->IsFinish());
}

TEST_F(HudWidgetsTest, IconKindsShowTheSpriteAndKeepTheFont) {
    Person* enemy = Monster({5, 0, 0});
    auto* popup = Make<UIShowPopUpContent>(BattleHud::PopUpRes);
    auto finished = Counter();
    // Shown as a number first, so that there is a font to compare with: the icon kinds must leave
    // it alone, because the same popup goes back to showing numbers later.
    popup->Show(enemy, "50", DamageType::Skill, false, 0, Counting(finished));
    const auto font = popup->Label()->GetBitmapFont();
    for (DamageType type :
         {DamageType::KeepOff, DamageType::HitlessPyhsical, DamageType::HitlessMagic}) {
        popup->Show(enemy, "50", type, false, 0, Counting(finished));
        // The text "50" is handed over for the icon kinds too, but the label stays blank and the
        // Sprite child below it carries the picture.
        EXPECT_EQ(popup->Label()->Text(), "");
        EXPECT_EQ(popup->Label()->GetBitmapFont(), font);
        EXPECT_TRUE(popup->Label()->GetTransform()->Find("Sprite")->GetGameObject()->ActiveSelf());
        EXPECT_EQ(popup->Label()->Depth(), UIShowPopUpContent::NumberDepth);
    }
    // Back to a number on the same popup, this time at the depth kept for sputtering damage; the
    // icon kinds above use the ordinary number depth.
    popup->Show(enemy, "7", DamageType::Sputtering, false, 0, Counting(finished));
    EXPECT_EQ(popup->Label()->Depth(), UIShowPopUpContent::SputteringDepth);
}

TEST_F(HudWidgetsTest, DeactivatingFinishesOnceAndAStaleMotionEndsNothing) {
    Person* enemy = Monster({5, 0, 0});
    auto* popup = Make<UIShowPopUpContent>(BattleHud::PopUpRes);
    auto first = Counter(), second = Counter();
    popup->Show(enemy, "1", DamageType::Normal, false, 0, Counting(first));
    // Taking a popup off the screen counts as its end and calls back at once. The second call
    // finds no show left to finish, so the counter stays at 1.
    popup->GetGameObject()->SetActive(false);
    popup->GetGameObject()->SetActive(false);
    EXPECT_EQ(*first, 1);
    popup->GetGameObject()->SetActive(true);
    Wait(0.6f);  // the first show's motion (0.8 s tween + 0.5 s) is still pending
    // Timeline from the first show: it would end at 1.3 s. This one starts at 0.6 s and is due at
    // 1.9 s. The next wait reaches about 1.5 s, past the first end but short of the second, and
    // the last one about 2.0 s, past both.
    popup->Show(enemy, "2", DamageType::Normal, false, 0, Counting(second));
    Wait(0.9f);  // the first show's routine ends here
    EXPECT_EQ(*second, 0) << "an earlier show's motion ended this show";
    Wait(0.5f);
    EXPECT_EQ(*second, 1);
}

// The end of a tweened show lands on the frame two chained waits of a routine started with it reach
// (the pictures depend on it), and a show made mid-motion on a popup left shown is ended by its own
// waits only.
TEST_F(HudWidgetsTest, TweenedMotionEndsOnTheFrameOfItsTwoWaits) {
    Person* enemy = Monster({5, 0, 0});
    auto* popup = Make<UIShowPopUpContent>(BattleHud::PopUpRes);
    // The yardstick for the popup's end. Two waits in a row each end on a frame boundary, so their
    // sum can fall on a later frame than one wait of 1.3 s would. The lambda captures nothing and
    // gets its inputs as parameters, which a coroutine copies into its own frame; the int behind
    // the pointer has to outlive the routine.
    auto waits = [](float first, int* frame) -> platform::Routine {
        co_await platform::WaitForSeconds{first};
        co_await platform::WaitForSeconds{0.5f};
        *frame = platform::Time::frameCount();
    };
    // Steps until both the callback and the reference routine have reported, looking after each
    // step so that the frame noted is the one in which the callback came. It gives up after 200
    // steps and returns -1 if the callback did not come.
    auto endFrame = [&](const std::shared_ptr<int>& finished, int* reference) {
        int finishedAt = -1;
        for (int i = 0; i < 200 && (finishedAt < 0 || *reference < 0); ++i) {
            Step();
            if (finishedAt < 0 && *finished > 0)
                finishedAt = platform::Time::frameCount();
        }
        return finishedAt;
    };
    auto first = Counter(), second = Counter();
    int firstReference = -1, secondReference = -1;
    popup->Show(enemy, "1", DamageType::Normal, false, 0, Counting(first));
    // Started in the same frame as the show, so that the first wait of both counts from the same
    // moment.
    platform::RoutineRunner::Main().StartCoroutine(waits(0.8f, &firstReference));
    Wait(0.6f);
    EXPECT_EQ(*first, 0);
    // Shown again on the same object at about 0.6 s, halfway through the first motion and without
    // hiding it first.
    popup->Show(enemy, "2", DamageType::Normal, false, 0, Counting(second));
    platform::RoutineRunner::Main().StartCoroutine(waits(0.8f, &secondReference));
    EXPECT_EQ(*first, 0) << "a show over the same popup does not finish the earlier one's callback";
    const int secondAt = endFrame(second, &secondReference);
    // The first callback is dropped for good rather than called late: it still reads 0 after the
    // second show has run to its end.
    EXPECT_EQ(*first, 0) << "the earlier show's waits ended the later show";
    // Proves that the first show's two waits did run out during the test; otherwise the check that
    // they ended nothing would mean little.
    EXPECT_GT(firstReference, 0);
    // Compares exact frames, not times with a tolerance: being one frame early or late fails.
    EXPECT_EQ(secondAt, secondReference);
    EXPECT_EQ(*second, 1);
}

TEST_F(HudWidgetsTest, DefaultMotionLivesAboutOnePointThreeSeconds) {
    Person* enemy = Monster({5, 0, 0});
    // Built by hand instead of from the template: an object with a plain child, without label or
    // sprite. Show has to cope with that and still report its end.
    auto* go = platform::GameObject::Create("Bare", hud);
    platform::GameObject::Create("Child", go);
    auto* popup = go->AddComponent<UIShowPopUpContent>();
    auto finished = Counter();
    // The overload without a damage type, which heals use as well. The end must fall after 1.25 s
    // and no later than about 1.45 s.
    popup->Show(enemy, "3", false, 0, Counting(finished));
    Wait(1.25f);
    EXPECT_EQ(*finished, 0);
    Wait(0.2f);
    EXPECT_EQ(*finished, 1);
}

TEST_F(HudWidgetsTest, SkillButtonFollowsItsCoolDownAndCharges) {
    auto* button = Make<UIShowSkill>(BattleHud::SkillButtonRes);
    auto cd = std::make_shared<SkillCD>();
    cd->MaxCD = 10;
    cd->MaxSaveCount = 3;
    // The charge count is drawn for a skill that can save several. Here 1 of 3 still reads "1",
    // and 0 is blank.
    cd->CurrentSaveCount.SetValue(3);
    button->Init(ShowSkillData{"", "Strike", cd});
    EXPECT_EQ(button->m_avliableCount()->Text(), "3");
    for (const auto& [n, text] :
         std::vector<std::pair<int, std::string>>{{2, "2"}, {1, "1"}, {0, ""}}) {
        cd->CurrentSaveCount.SetValue(n);
        EXPECT_EQ(button->m_avliableCount()->Text(), text);
    }
    // The mask shows the share left, 2.34 / 10 = 0.234, while the text is rounded to one decimal
    // and reads "2.3".
    cd->CD.SetValue(2.34f);
    EXPECT_EQ(button->m_CDTime()->Text(), "2.3");
    EXPECT_FLOAT_EQ(button->m_Mask()->FillAmount(), 0.234f);
    cd->CD.SetValue(0);
    EXPECT_EQ(button->m_CDTime()->Text(), "");
    EXPECT_FLOAT_EQ(button->m_Mask()->FillAmount(), 0);
    // One charge: no number.
    auto single = std::make_shared<SkillCD>();
    // Binding again replaces the earlier cool-down. This one keeps the default charges, and its
    // number stays blank, unlike the last charge of three above.
    button->Init(ShowSkillData{"", "Strike", single});
    EXPECT_EQ(button->m_avliableCount()->Text(), "");
}

// The cool-down falls every frame and its text every tenth: each frame reads what the number's own
// format gives, at a tenth's midpoint too, and a tenth shown again after the button cleared it.
TEST_F(HudWidgetsTest, CoolDownTextReadsItsTenthEveryFrame) {
    auto* button = Make<UIShowSkill>(BattleHud::SkillButtonRes);
    auto cd = std::make_shared<SkillCD>();
    cd->MaxCD = 10;
    button->Init(ShowSkillData{"", "Strike", cd});
    std::vector<float> values;
    // About 90 values falling by a thirtieth of a second. Repeated subtraction leaves them
    // slightly off round numbers, as in a running battle.
    for (float v = 3.0f; v > 0; v -= 1.0f / 30)
        values.push_back(v);
    // Chosen around the places where rounding turns. 2.25 and its close neighbours sit on either
    // side of the step between 2.2 and 2.3, 0.05 on that between 0.0 and 0.1. 9.96 and 999.96 gain
    // a digit when rounded, so 9.96 reads "10.0", while 999.94 stays at "999.9".
    for (float v : {2.25f, 2.2500002f, 2.2499998f, 0.05f, 0.049999f, 1234.55f, 1234.56f, 0.0001f,
                    0.96f, 9.96f, 10.04f, 99.97f, 999.94f, 999.96f})
        values.push_back(v);
    for (float v : values) {
        cd->CD.SetValue(v);
        // The expected text comes from the formatter and not from literals, so the button must
        // agree with it whichever way a midpoint is rounded. The first mismatch stops the test and
        // prints its value.
        ASSERT_EQ(button->m_CDTime()->Text(), platform::NumberFormat::Format(v, "f1")) << v;
    }
    // 2.34 and 2.31 both read "2.3". A button that skips writing while the tenth is unchanged has
    // to forget that tenth when 0 clears the label, or the last value here would leave it blank.
    cd->CD.SetValue(2.34f);
    cd->CD.SetValue(0);
    EXPECT_EQ(button->m_CDTime()->Text(), "");
    cd->CD.SetValue(2.31f);
    EXPECT_EQ(button->m_CDTime()->Text(), "2.3");
}

// The skill button's tap feedback and the boss chest's opening are states of their animators: the
// templates carried animators without a controller, and every tap and chest logged a missing state.
TEST_F(HudWidgetsTest, SkillButtonAndBossChestAnimatorsHoldTheStatesTheyPlay) {
    auto* button = Make<UIShowSkill>(BattleHud::SkillButtonRes);
    ASSERT_NE(button->m_Anim(), nullptr);
    for (const char* state : {"useSuccess", "useFail"})
        EXPECT_TRUE(button->m_Anim()->HasState(0, state)) << state;
    // The chest's animator is looked up on the very object that carries FlyBossBox, not on a
    // child.
    auto* box = Make<FlyBossBox>(BattleHud::BossBoxRes);
    auto* chest = box->GetGameObject()->GetComponent<platform::Animator>();
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->HasState(0, "open"));
}

// The count belongs to the button and survives Init. The first binding reports 0 (one), the drop
// from 1 to 0 reports it again (two), and the second binding makes three, which lights the flash.
// The value 1 in between is not counted.
TEST_F(HudWidgetsTest, ReadyFlashFromTheThirdFinishedReportAcrossRebindings) {
    auto* button = Make<UIShowSkill>(BattleHud::SkillButtonRes);
    auto cd = std::make_shared<SkillCD>();
    cd->MaxCD = 5;
    platform::GameObject* flash = button->m_skillReadyEffect();
    button->Init(ShowSkillData{"", "A", cd});  // the 0 at binding is the first report
    cd->CD.SetValue(1);
    cd->CD.SetValue(0);
    EXPECT_FALSE(flash->ActiveSelf());
    button->Init(ShowSkillData{"", "A", cd});  // a rebinding reports 0 again: the third
    EXPECT_TRUE(flash->ActiveSelf());
    EXPECT_EQ(button->CoolDownCount(), 3);
}

TEST_F(HudWidgetsTest, LockedAndDisabledButtonsKeepTheirMask) {
    auto* button = Make<UIShowSkill>(BattleHud::SkillButtonRes);
    auto ready = std::make_shared<SkillCD>();
    ready->MaxCD = 4;
    button->Init(ShowSkillData{"", "A", ready});
    // Disabling fills the mask although no cool-down is running; enabling again returns it to the
    // cool-down's share, here 0 of 4.
    button->DisableSkill(true);
    EXPECT_FLOAT_EQ(button->m_Mask()->FillAmount(), 1);
    button->DisableSkill(false);
    EXPECT_FLOAT_EQ(button->m_Mask()->FillAmount(), 0);
    button->LockSkill(true, true, "locked");
    // Without the lock this would read "2.0" with the mask at 2 / 4 = 0.5. The locked button
    // leaves the text blank and the mask full.
    ready->CD.SetValue(2);
    EXPECT_EQ(button->m_CDTime()->Text(), "") << "a locked button ignores cool-downs";
    EXPECT_FLOAT_EQ(button->m_Mask()->FillAmount(), 1);
    EXPECT_TRUE(button->_lockState()->ActiveSelf());
    EXPECT_FALSE(button->GetGameObject()->GetComponent<platform::ui::UiCollider>()->Enabled())
        << "a locked button takes no clicks";
    // Unlocking gives back the clicks at once but does not recompute the mask, so it is still 1
    // although 2 of 4 seconds would be 0.5. The cool-down's next change brings text and mask up to
    // date.
    button->LockSkill(false, true, "");
    EXPECT_TRUE(button->GetGameObject()->GetComponent<platform::ui::UiCollider>()->Enabled());
    EXPECT_FLOAT_EQ(button->m_Mask()->FillAmount(), 1)
        << "still cooling: the next update clears it";
    ready->CD.SetValue(1.5f);
    EXPECT_EQ(button->m_CDTime()->Text(), "1.5");
    // The label reads "1.5" at this point, and a locked button ignores later cool-down changes, so
    // the lock itself has to blank it.
    button->LockSkill(true, true, "locked");
    EXPECT_EQ(button->m_CDTime()->Text(), "")
        << "a lock that comes while cooling leaves no frozen seconds under the lock mark";
}

// The argument of CloseSkill selects the caption. The expected words are looked up by translation
// id, so the test does not depend on the wording or the language. A closed slot also has a full
// mask.
TEST_F(HudWidgetsTest, ClosedSlotsReadTheirCaption) {
    auto* button = Make<UIShowSkill>(BattleHud::SkillButtonRes);
    button->CloseSkill(3);
    EXPECT_EQ(button->m_SkillName()->Text(), UI::TranslationManager::GetTransResultById(10596));
    button->CloseSkill(1);
    EXPECT_EQ(button->m_SkillName()->Text(), UI::TranslationManager::GetTransResultById(10461));
    EXPECT_FLOAT_EQ(button->m_Mask()->FillAmount(), 1);
}

TEST_F(HudWidgetsTest, PressOnNoButtonOfTheRowIsLogged) {
    auto* row = platform::GameObject::Create("Row", hud)->AddComponent<UIShowSkillGroup>();
    // The object is not under the row and has no UIShowSkill. The press must end in exactly one
    // logged error that names the object, not in a crash.
    row->OnBtnCilck(platform::GameObject::Create("Stray", hud));
    EXPECT_EQ(ErrorsNaming("no componet UIShowSkill on btn:Stray"), 1);
}

TEST_F(HudWidgetsTest, StatusIconsKeepBuffsFirstInNumericOrder) {
    Person* hero = Monster({0, 0, 0});
    auto* group = Make<UIShowStatusGroup>(BattleHud::StatusGroupRes);
    group->Init(hero);
    Step();
    std::vector<std::unique_ptr<int>> ids;
    auto show = [&](bool buff) {
        ids.push_back(std::make_unique<int>(0));
        MessageParamShowStatus message{hero, true, {}};
        // The pointer leads to an int and not to a status, so it may be compared but must not be
        // dereferenced. The group has to tell statuses apart by address alone.
        message.data.Instance = reinterpret_cast<StatusBase*>(ids.back().get());
        message.data.isBuff = buff;
        platform::rx::MessageBroker::Default().Publish(message);
        return message.data.Instance;
    };
    StatusBase* firstBuff = show(true);
    show(true);
    StatusBase* debuff = show(false);
    // The hide message carries just the fighter and the instance; the icon to remove is found by
    // that instance.
    MessageParamShowStatus hide{hero, false, {}};
    hide.data.Instance = firstBuff;
    platform::rx::MessageBroker::Default().Publish(hide);
    ASSERT_EQ(group->ShowBuffs().size(), 1u);
    // The names are positions across both lists, buffs first. Before the removal the two buffs
    // were 0 and 1 and the debuff 2; without the first buff the rest move up to 0 and 1.
    EXPECT_EQ(group->ShowBuffs()[0]->GetGameObject()->Name(), "0");
    EXPECT_EQ(group->ShowDebuffs()[0]->GetGameObject()->Name(), "1");
    EXPECT_EQ(group->ShowDebuffs()[0]->ShowData.Instance, debuff);
    // Brings the group to 11 buffs and one debuff. More than ten cells are needed to tell numeric
    // order from text order, in which "10" would come before "2".
    for (int i = 0; i < 10; ++i)
        show(true);
    const auto cells = group->Grid()->GetChildList();
    ASSERT_EQ(cells.size(), 12u);
    for (std::size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(cells[i]->GetGameObject()->Name(), std::to_string(i));
    // The debuff is still last, at place 11, although ten buffs arrived after it.
    EXPECT_EQ(cells.back()->GetGameObject()->GetComponent<UIShowStatus>()->ShowData.Instance,
              debuff);
    // Another fighter's status is ignored.
    Person* other = Monster({3, 0, 0});
    MessageParamShowStatus foreign{other, true, {}};
    // Uses the debuff's own instance, so that the fighter is the one thing that sets this message
    // apart. The count must stay at 12.
    foreign.data.Instance = debuff;
    platform::rx::MessageBroker::Default().Publish(foreign);
    EXPECT_EQ(group->Grid()->GetChildList().size(), 12u);
}

TEST_F(HudWidgetsTest, BezierFlightWithoutRotationTakesItsDurationAndReports) {
    auto* mover = Make<MoveFromWorldToUI>(BattleHud::BlessFlyRes);
    int reached = 0;
    mover->FlyBezier(0.5f, 0.5f, 0, 0, {0, 0, 0}, {3, 3, 0},
                     [&](MoveFromWorldToUI*) { ++reached; });
    EXPECT_FLOAT_EQ(mover->Duration(), 0.5f);
    EXPECT_FLOAT_EQ(mover->GetTransform()->LocalEulerAngles().z, 0);
    // The control point is checked as a range: it lies somewhere within 0.6 of a point 0.4 below
    // the start. The small extra allows for float rounding.
    const platform::Vector3 below = mover->StartPoint() + platform::Vector3{0, -0.4f, 0};
    EXPECT_LE(platform::Vector3::Distance(mover->ControlPoint(), below), 0.6f + 1e-5f);
    // Brackets the arrival: no report at 0.45 s, exactly one soon after the 0.5 s have passed.
    Wait(0.45f);
    EXPECT_EQ(reached, 0);
    Wait(0.1f);
    EXPECT_EQ(reached, 1);
}

TEST_F(HudWidgetsTest, PickupFlightIsCappedAndBoxesReportOnTime) {
    auto* target = platform::GameObject::Create("HeroAt0");
    // The flight time is the distance divided by 18, with a ceiling of 0.6 s. 5 units take 5 / 18,
    // about 0.28 s; 30 units would take 1.67 s and are cut to 0.6. The ceiling takes hold from
    // 10.8 units on.
    for (const auto& [distance, want] :
         std::vector<std::pair<float, float>>{{30, 0.6f}, {5, 5.0f / 18}}) {
        auto* coin = Make<FlyCoin>(BattleHud::PickupRes);
        coin->StartSpeed = 0;  // it rests where it starts
        coin->forceBackToTarget = 0;
        // G is static and shared by the flying pickups, so it is saved here and put back as soon
        // as the coin has left its resting phase. The boxes further down need it.
        const float gravity = FlyCoin::G;
        FlyCoin::G = 0;
        int done = 0;
        coin->Init(
            {distance, 0, 0}, target, [&](FlyCoin*) { ++done; }, 0, true);
        EXPECT_FLOAT_EQ(coin->WaitTime(), 2.0f);
        // Just past the 2 s of waiting: the coin has stopped simulating and its flight time is
        // fixed from the distance it rested at.
        Wait(2.05f);
        FlyCoin::G = gravity;
        EXPECT_FALSE(coin->Simulating());
        EXPECT_NEAR(coin->FlightTime(), want, 1e-4f);
        Wait(want + 0.1f);
        EXPECT_EQ(done, 1);
    }
    int boss = 0, bless = 0;
    auto* bossBox = Make<FlyBossBox>(BattleHud::BossBoxRes);
    auto* blessBox = Make<FlyBlessBox>(BattleHud::BlessBoxRes);
    // The two boxes get no target, so their reports depend on time alone.
    bossBox->Init(
        {0, 5, 0}, nullptr, [&](FlyCoin*) { ++boss; }, 0, false);
    blessBox->Init(
        {0, 5, 0}, nullptr, [&](FlyCoin*) { ++bless; }, 0, false);
    // The boss box starts straight upwards, without any sideways speed.
    EXPECT_EQ(bossBox->Speed().x, 0);
    EXPECT_EQ(bossBox->Speed().z, 0);
    EXPECT_GT(bossBox->Speed().y, 0);
    // The waits add up to 1.45, 1.55, 2.45 and 2.55 s. That brackets the bless box's report at
    // about 1.5 s and the boss box's at about 2.5 s.
    Wait(1.45f);
    EXPECT_EQ(bless, 0);
    Wait(0.1f);
    EXPECT_EQ(bless, 1);
    Wait(0.9f);
    EXPECT_EQ(boss, 0);
    Wait(0.1f);
    EXPECT_EQ(boss, 1);
}

TEST_F(HudWidgetsTest, PerGotResetReturnsToItsFirstPose) {
    auto* text = Make<FlyPerGot>(BattleHud::PerGotRes);
    text->GetTransform()->SetLocalPosition({10, 20, 0});
    text->_startScale = 0.5f;
    // The first Reset takes the present local position as the one to return to. The second brings
    // the text back there from (99, 99, 0) instead of adopting that as a new start. The scale
    // comes from _startScale, so the 3 set in between is dropped.
    text->Reset();
    text->GetTransform()->SetLocalPosition({99, 99, 0});
    text->GetTransform()->SetLocalScale({3, 3, 3});
    text->Reset();
    EXPECT_EQ(text->GetTransform()->LocalPosition(), (platform::Vector3{10, 20, 0}));
    EXPECT_EQ(text->GetTransform()->LocalScale(), (platform::Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(HudWidgetsTest, AssistBannersFollowEveryPointEightSeconds) {
    Person* helped = Monster({1, 0, 0});
    Player* hero = Hero(TeamModel({}));
    manager->ControllPlayer_ = hero;
    auto* banner = Make<UIShowSkillAssiter>(BattleHud::AssistBannerRes);
    std::vector<float> icons;
    // Notes the time of each floating-info message, which a banner sends for the helped fighter.
    // The subscription writes into the local vector, so it is disposed before the test ends.
    auto sub = platform::rx::MessageBroker::Default().Receive<MessageParamFloatingInfo>().Subscribe(
        [&](const MessageParamFloatingInfo&) { icons.push_back(platform::Time::time()); });
    const float t0 = platform::Time::time();
    // All three are asked for in the same frame, so the banner has to queue them rather than
    // overwrite the one showing.
    for (int i = 0; i < 3; ++i)
        banner->ShowSkill(MessageParamShowSkillAssiter{hero, 9000, "", "", helped});
    Wait(3);
    sub.Dispose();
    ASSERT_EQ(icons.size(), 3u);
    // A banner sends its icon 0.5 s after it starts, and the next starts 0.8 s after the one
    // before: 0.5, 0.8 + 0.5 = 1.3 and 1.6 + 0.5 = 2.1 s.
    EXPECT_NEAR(icons[0] - t0, 0.5f, 0.05f);
    EXPECT_NEAR(icons[1] - t0, 1.3f, 0.05f);
    EXPECT_NEAR(icons[2] - t0, 2.1f, 0.05f);
}

TEST_F(HudWidgetsTest, KillingHitIsPlacedOnceAtTheHeadAndACriticalOneToTheRight) {
    auto* worldGo = platform::GameObject::Create("WorldCamera");
    worldGo->GetTransform()->SetPosition({0, 10, -10});
    worldGo->GetTransform()->LookAt(platform::Vector3{0, 0, 0});
    // This placement needs both a main world camera and a UI camera, since the head's position
    // goes from the world to the screen and from there to the UI plane.
    auto* world = worldGo->AddComponent<platform::Camera>();
    world->SetMain(true);
    platform::GameObject::Create("UiCamera")->AddComponent<platform::ui::UiCamera>();
    Step();
    Person* enemy = Monster({2, 0, 3});
    enemy->PhysicsHeight = 1.5f;
    // Without hit points the fighter counts as dead before the popup is shown, which selects
    // placing it once over following.
    enemy->SetHP(0);
    // The height is 2.35, which is 0.85 above the PhysicsHeight of 1.5 set for this enemy.
    const platform::Vector3 head =
        enemy->GetTransform()->Position() + platform::Vector3{0, 2.35f, 0};
    const platform::Vector3 screen = world->WorldToScreenPoint(head);
    // Computed here by the same two steps that the popup's place must correspond to; only the
    // screen's x and y are carried over.
    const platform::Vector3 want =
        platform::ui::UiCamera::Main()->ScreenToWorldPoint(platform::Vector2{screen.x, screen.y});
    for (const auto& [type, shift] : std::vector<std::pair<DamageType, float>>{
             {DamageType::Normal, 0}, {DamageType::Critical, 30}}) {
        auto* popup = Make<UIShowPopUpContent>(BattleHud::PopUpRes);
        popup->Show(enemy, "99", type, false, 0, Counting(Counter()));
        EXPECT_FALSE(popup->Target) << "a dead fighter is not followed";
        // Lets a few frames pass so that a popup which went on moving its root would be caught by
        // the position check.
        Steps(3);
        const platform::Vector3 at = popup->GetTransform()->Position();
        // A critical hit stands 30 units further right at the same height; a normal one has no
        // shift.
        EXPECT_NEAR(at.x, want.x + shift, 1e-3f);
        EXPECT_NEAR(at.y, want.y, 1e-3f);
    }
}

TEST_F(HudWidgetsTest, NumbersOverTheHeroAndHealsFollowTheReplacementRule) {
    Player* hero = Hero(TeamModel({}));
    // Decides whose numbers stack: the hero counts as the controlled one through this field, so it
    // is set before the first Show.
    manager->ControllPlayer_ = hero;
    Person* enemy = Monster({5, 0, 0});
    auto first = Counter(), second = Counter(), heal = Counter(), next = Counter();
    Make<UIShowPopUpContent>(BattleHud::PopUpRes)
        ->Show(hero->person(), "1", DamageType::Normal, false, 0, Counting(first));
    Make<UIShowPopUpContent>(BattleHud::PopUpRes)
        ->Show(hero->person(), "2", DamageType::Normal, false, 0, Counting(second));
    EXPECT_EQ(*first, 0) << "numbers over the controlled hero stack";
    // The counter first is used a second time. Its hero number has not finished, so the 1 expected
    // below can only come from this enemy number.
    Make<UIShowPopUpContent>(BattleHud::PopUpRes)
        ->Show(enemy, "3", DamageType::Normal, false, 0, Counting(first));
    // The overload without a damage type obeys the same rule over an enemy as a normal hit, in
    // both directions: it ends the number before it and is ended by the one after.
    Make<UIShowPopUpContent>(BattleHud::PopUpRes)->Show(enemy, "+40", false, 0, Counting(heal));
    EXPECT_EQ(*first, 1) << "a heal replaces the enemy's number";
    Make<UIShowPopUpContent>(BattleHud::PopUpRes)
        ->Show(enemy, "4", DamageType::Normal, false, 0, Counting(next));
    EXPECT_EQ(*heal, 1) << "and is replaced by the next one";
}

TEST_F(HudWidgetsTest, PopupsShowingTogetherOverOneFighterStackAndNeverShareASpot) {
    Player* hero = Hero(TeamModel({}));
    manager->ControllPlayer_ = hero;
    Person* enemy = Monster({5, 0, 0});
    // Read as the panels' pass or a snapshot reads it: a stack's lifts are written by then.
    auto labelY = [](const UIShowPopUpContent* popup) {
        // Has the panels update first, so that pending lifts are in the label's position without a
        // step of engine time.
        platform::ui::UiPanel::UpdateAll();
        return popup->Label()->GetTransform()->LocalPosition().y;
    };
    auto* first = Make<UIShowPopUpContent>(BattleHud::PopUpRes);
    auto* second = Make<UIShowPopUpContent>(BattleHud::PopUpRes);
    auto* third = Make<UIShowPopUpContent>(BattleHud::PopUpRes);
    first->Show(hero->person(), "+32", false, 0, Counting(Counter()));
    second->Show(hero->person(), "+16", false, 0, Counting(Counter()));
    // What a number lifts the others by: its font size plus the gap.
    const float line =
        static_cast<float>(first->Label()->FontSize()) + UIShowPopUpContent::StackGap;
    EXPECT_FLOAT_EQ(labelY(first), line) << "the newest number sits lowest";
    // The second number was shown last and stays on the base line, while the first was pushed up
    // by one line.
    EXPECT_FLOAT_EQ(labelY(second), 0);
    // A number over another fighter lifts nothing here.
    third->Show(enemy, "7", DamageType::Skill, false, 0, Counting(Counter()));
    EXPECT_FLOAT_EQ(labelY(second), 0);
    EXPECT_FLOAT_EQ(labelY(third), 0);

    // A finished number leaves the stack and is back at its spot for its next show; those still
    // showing keep their place and are lifted by the next one only.
    first->GetGameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(labelY(first), 0);
    first->GetGameObject()->SetActive(true);
    // As the newest number it now starts at the bottom, and the second, at 0 until here, goes up
    // one line.
    first->Show(hero->person(), "+8", false, 0, Counting(Counter()));
    EXPECT_FLOAT_EQ(labelY(second), line);
    EXPECT_FLOAT_EQ(labelY(first), 0);

    // A number that replaces the enemy's earlier one takes its spot; a skill hit stacks on it.
    auto* normal = Make<UIShowPopUpContent>(BattleHud::PopUpRes);
    auto* replacing = Make<UIShowPopUpContent>(BattleHud::PopUpRes);
    normal->Show(enemy, "10", DamageType::Normal, false, 0, Counting(Counter()));
    replacing->Show(enemy, "11", DamageType::Normal, false, 0, Counting(Counter()));
    EXPECT_TRUE(normal->IsFinish());
    // The skill hit has been lifted twice, once by normal and once by replacing. The end of normal
    // does not let it sink back, so it stands at two lines.
    EXPECT_FLOAT_EQ(labelY(third), 2 * line);
    EXPECT_FLOAT_EQ(labelY(replacing), 0);
    // An icon that shows in place of the number lifts the others by its own height.
    auto* dodge = Make<UIShowPopUpContent>(BattleHud::PopUpRes);
    // The supporter flag makes the icon stack on the number instead of ending it, which is why
    // replacing is still there to be lifted.
    dodge->Show(enemy, "0", DamageType::KeepOff, true, 0, Counting(Counter()));
    // The lift follows what is drawn: the icon is 64 high, so the number goes up by 64 plus the
    // gap and not by a line of text.
    EXPECT_FLOAT_EQ(labelY(replacing), 64 + UIShowPopUpContent::StackGap);
}

// What a popup draws on the UI plane: its number's glyphs and its shown icon.
struct Drawn {
    // Starts inside out, so the first point added sets all four edges. A box without points meets
    // nothing, because its left edge lies beyond any right one.
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    void Add(const platform::Vector3& p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    void Add(platform::ui::UiLabel& label) {
        // Two opposite corners of a glyph are enough, and their order does not matter because Add
        // takes minimum and maximum.
        for (const auto& glyph : label.Printed().Glyphs) {
            Add(label.GetTransform()->TransformPoint({glyph.V0.x, glyph.V0.y, 0}));
            Add(label.GetTransform()->TransformPoint({glyph.V1.x, glyph.V1.y, 0}));
        }
    }
    // Strict comparisons: boxes that merely share an edge do not meet.
    bool Meets(const Drawn& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

Drawn DrawnBy(UIShowPopUpContent& popup) {
    Drawn box;
    box.Add(*popup.Label());
    // A hidden icon is left out, as its corners would widen the box of a popup that shows just a
    // number.
    if (auto* icon = popup.Label()->GetTransform()->Find("Sprite");
        icon != nullptr && icon->GetGameObject()->ActiveInHierarchy())
        for (const auto& corner :
             icon->GetGameObject()->GetComponent<platform::ui::UiWidget>()->WorldCorners())
            box.Add(corner);
    return box;
}

TEST_F(HudWidgetsTest, StacksOverFightersSideBySideAndAFollowingNameTagNeverMeet) {
    auto* worldGo = platform::GameObject::Create("WorldCamera");
    worldGo->GetTransform()->SetPosition({0, 10, -10});
    worldGo->GetTransform()->LookAt(platform::Vector3{0, 0, 0});
    worldGo->AddComponent<platform::Camera>()->SetMain(true);
    platform::GameObject::Create("UiCamera")->AddComponent<platform::ui::UiCamera>();
    Step();
    Person* left = Monster({0, 0, 0});
    // Only 0.2 units from the other fighter, so close that their popups would overlap if each
    // stacked for its own fighter alone.
    Person* right = Monster({0.2f, 0, 0});
    // The HUD keeps its number pools and its icon pool under different parents.
    auto* numbers = platform::GameObject::Create("UpHeadContent");
    numbers->GetTransform()->SetParent(hud->GetTransform(), false);
    auto make = [&](platform::GameObject* under) {
        auto* popup = Make<UIShowPopUpContent>(BattleHud::PopUpRes);
        popup->GetTransform()->SetParent(under->GetTransform(), false);
        return popup;
    };
    // The heal hangs under the number pool and the dodge directly under the HUD root, so keeping
    // them apart has to work across parents and not just among siblings.
    auto* heal = make(numbers);
    auto* dodge = make(hud);
    heal->Show(left, "+26", false, 0, Counting(Counter()));
    dodge->Show(right, "0", DamageType::KeepOff, false, 0, Counting(Counter()));
    // Apart as soon as shown (a screen read in the same update sees them), and while they move.
    EXPECT_FALSE(DrawnBy(*heal).Meets(DrawnBy(*dodge)));
    // Checked again after five frames, as both popups move and could drift into each other.
    Steps(5);
    EXPECT_FALSE(DrawnBy(*heal).Meets(DrawnBy(*dodge)));

    // A name tag following another world object over the HUD (a ghost player's) stays put: the
    // numbers clear it.
    auto* tag = platform::GameObject::Create("ghostTag");
    tag->GetTransform()->SetParent(hud->GetTransform(), false);
    tag->AddComponent<UI::WidgetFollowTarget>();
    auto* name = platform::GameObject::Create("Name")->AddComponent<platform::ui::UiLabel>();
    name->GetTransform()->SetParent(tag->GetTransform(), false);
    // The tag's label copies the heal number's font, size and dimensions and then its position, so
    // its text begins right where the heal is drawn. The numbers have to give way.
    name->SetTrueTypeFont(heal->Label()->TrueTypeFont());
    name->SetBitmapFont(heal->Label()->GetBitmapFont());
    name->SetFontSize(heal->Label()->FontSize());
    name->SetDimensions(heal->Label()->Width(), heal->Label()->Height());
    name->SetText("+99");
    name->GetTransform()->SetPosition(heal->Label()->GetTransform()->Position());
    auto* hit = make(numbers);
    hit->Show(left, "14", DamageType::Skill, false, 0, Counting(Counter()));
    Drawn tagBox;
    tagBox.Add(*name);
    // Makes sure that the tag really has glyphs: an empty box meets nothing, and the checks below
    // would then pass without testing anything.
    ASSERT_LT(tagBox.left, tagBox.right);
    for (UIShowPopUpContent* popup : {heal, dodge, hit})
        EXPECT_FALSE(DrawnBy(*popup).Meets(tagBox)) << popup->Label()->Text();
    EXPECT_FALSE(DrawnBy(*hit).Meets(DrawnBy(*heal)));
    EXPECT_FALSE(DrawnBy(*hit).Meets(DrawnBy(*dodge)));
}

TEST_F(HudWidgetsTest, CastBarShowsItsKindAndHidesWhenTheCastEnds) {
    // Each kind gets a new bar, so nothing from the breakable cast can carry over into the other.
    for (bool breakable : {true, false}) {
        auto* bar = Make<UISkillCasting>(BattleHud::CastBarRes);
        auto cd = std::make_shared<SkillCD>();
        cd->MaxCastCD = 2;
        cd->CastCD.SetValue(2);
        bar->ShowCasting(cd, "Whirl", breakable);
        EXPECT_EQ(bar->BreakableEffect()->ActiveSelf(), breakable);
        auto* fore = dynamic_cast<platform::ui::UiSprite*>(bar->slider()->Foreground());
        EXPECT_EQ(fore->SpriteName(), breakable ? "Skill_Break6" : "Skill_Break7");
        // The slider is the cast time left over its maximum, 1 / 2 = 0.5, and it follows the value
        // without another ShowCasting.
        cd->CastCD.SetValue(1);
        EXPECT_FLOAT_EQ(bar->slider()->Value(), 0.5f);
        EXPECT_TRUE(bar->GetGameObject()->ActiveSelf());
        // Reaching zero switches off the bar's whole object, not just its slider.
        cd->CastCD.SetValue(0);
        EXPECT_FALSE(bar->GetGameObject()->ActiveSelf());
    }
}

TEST_F(HudWidgetsTest, StatusWithoutCounterOrMaskIsABareIcon) {
    auto* icon = Make<UIShowStatus>(BattleHud::BuffIconRes);
    // Has neither a counter nor a mask set, so both child objects must be hidden instead of
    // showing an old or a zero value.
    ShowStatusData bare;
    icon->Show(bare);
    EXPECT_FALSE(icon->m_stackCount()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(icon->m_Mask()->GetGameObject()->ActiveSelf());
    ShowStatusData counted;
    counted.stackCount = std::make_shared<platform::rx::ReactiveProperty<std::int32_t>>(2);
    counted.mask = std::make_shared<platform::rx::ReactiveProperty<float>>(0.75f);
    // The same icon is shown again with both values present, which has to bring the hidden parts
    // back.
    icon->Show(counted);
    EXPECT_EQ(icon->m_stackCount()->Text(), "2");
    // The icon stays subscribed after Show, so a new count appears without a further call.
    counted.stackCount->SetValue(3);
    EXPECT_EQ(icon->m_stackCount()->Text(), "3");
    EXPECT_FLOAT_EQ(icon->m_Mask()->FillAmount(), 0.75f);
    // An icon name that is a path is refused and leaves the icon as it was.
    ShowStatusData path;
    path.iconName = "../x";
    icon->Show(path);
    EXPECT_EQ(icon->m_Icon()->SpriteName(), "");
}

TEST_F(HudWidgetsTest, TalentsQueuePerFighterAndShowTheirFamilyIcon) {
    Person* a = Monster({1, 0, 0});
    Person* b = Monster({2, 0, 0});
    auto* talent = Make<UIShowSkillTalent>(BattleHud::TalentRes);
    CountingCamera camera;  // the effect needs the battle camera
    camera.world = platform::GameObject::Create("World")->AddComponent<platform::Camera>();
    // The manager gets a plain pointer to a camera on this function's stack, so it has to be
    // cleared before the test returns.
    manager->_playerCamera = &camera;
    std::vector<std::pair<float, std::uint32_t>> icons;
    auto sub = platform::rx::MessageBroker::Default().Receive<MessageParamFloatingInfo>().Subscribe(
        [&](const MessageParamFloatingInfo& e) {
            icons.emplace_back(platform::Time::time(), e.ID);
        });
    const float t0 = platform::Time::time();
    auto& broker = platform::rx::MessageBroker::Default();
    // All three go out in the same frame. The second talent of a has to wait for its first, while
    // b has no queue and starts at once.
    broker.Publish(MessageParamShowSkillTalent{9243, "", a});
    broker.Publish(MessageParamShowSkillTalent{9251, "", b});
    broker.Publish(MessageParamShowSkillTalent{9262, "", a});
    // At 1.2 s the second effect of a, begun at 0.8 s, is running; it ends at 0.8 + 1.5 = 2.3 s,
    // just before the next check at about 2.4 s.
    Wait(1.2f);
    sub.Dispose();
    EXPECT_TRUE(talent->IsShowing(a));
    Wait(1.2f);  // the second effect of `a` ends 1.5 s after it began
    EXPECT_FALSE(talent->IsShowing(a));
    // Done ahead of the ASSERT below, which would leave the function at once and with the pointer
    // still set.
    manager->_playerCamera = nullptr;
    ASSERT_EQ(icons.size(), 3u);
    // The icon is the talent's id with its last digit set to zero: 9243 gives 9240, 9251 gives
    // 9250 and 9262 gives 9260.
    EXPECT_EQ(icons[0].second, 9240u);
    EXPECT_EQ(icons[1].second, 9250u);
    EXPECT_NEAR(icons[1].first - t0, 0, 1e-4f) << "another fighter runs beside";
    EXPECT_EQ(icons[2].second, 9260u);
    EXPECT_NEAR(icons[2].first - t0, 0.8f, 0.05f);
}

TEST_F(HudWidgetsTest, FollowBarHidesAtZeroAndAHiddenBarStaysHidden) {
    auto* bar = Make<UIShowSlider>(BattleHud::FollowBarRes);
    auto* portal = platform::GameObject::Create("portal");
    platform::rx::ReactiveProperty<float> hp{1.0f};
    // The bar reads hp through a subscription, so the property is declared in the test and changed
    // from there without calling Show again.
    bar->Show(portal, {0, 2, 0}, hp);
    platform::GameObject* child = bar->hideChild();
    EXPECT_TRUE(child->ActiveSelf());
    // Only the child is switched off, so the bar can react when the value rises again.
    hp.SetValue(0);
    EXPECT_FALSE(child->ActiveSelf());
    // An explicit hide outranks the value: at 0.5 the child would otherwise come back. The slider
    // keeps following underneath, so the bar is already right when the hide is lifted.
    bar->SetHide(true);
    hp.SetValue(0.5f);
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->slider()->Value(), 0.5f);
    bar->SetHide(false);
    EXPECT_TRUE(child->ActiveSelf());
}

TEST_F(HudWidgetsTest, ASlowBounceLeavesThePickupResting) {
    const float gravity = FlyCoin::G;
    FlyCoin::G = 0;  // only the bounce changes the vertical speed
    for (const auto& [speed, rests] :
         std::vector<std::pair<float, bool>>{{0.1f, true}, {1, false}}) {
        auto* coin = Make<FlyCoin>(BattleHud::PickupRes);
        // With an UpAngle of 0 and no gravity, the vertical speed after the bounce depends on the
        // start speed alone.
        coin->StartSpeed = speed;
        coin->UpAngle = 0;
        coin->Init({0, 0, 0}, nullptr, {}, 0, true);  // below its ground height of 0.5
        // The coin starts half a unit below its ground height, so it bounces straight away and two
        // frames are enough. At 0.1 the bounce is too weak and the vertical speed becomes 0; at 1
        // it goes on moving.
        Steps(2);
        EXPECT_EQ(coin->Speed().y == 0, rests) << speed;
    }
    // Puts back the shared static value, which would otherwise stay at 0 for later tests in this
    // process.
    FlyCoin::G = gravity;
}

TEST_F(HudWidgetsTest, BlessChestJumpsOpensAndFliesToItsButton) {
    // Goes further than the templates registered in SetUp, as this test enters through the
    // manager's PlayBlessBoxAnim and not through a widget.
    BattleHud::Install();
    platform::GameObject::Create("Pools")->AddComponent<Flint::OXPoolManager>();
    CountingCamera camera;
    camera.world = platform::GameObject::Create("World")->AddComponent<platform::Camera>();
    manager->_playerCamera = &camera;
    auto* holder = platform::GameObject::Create("FlyHolder", hud)->GetTransform();
    auto* button = platform::GameObject::Create("ChestButton", hud)->GetTransform();
    button->SetPosition({3, 4, 0});
    int finished = 0;
    float finishedAt = 0;
    const float t0 = platform::Time::time();
    manager->PlayBlessBoxAnim(
        [&] {
            ++finished;
            finishedAt = platform::Time::time();
        },
        {1, 2, 3}, holder, button);
    Wait(1.4f);
    EXPECT_EQ(finished, 0) << "the chest is still jumping";
    // About 2.9 s in all, well past the expected end, so a second report would be caught as well.
    Wait(1.5f);
    EXPECT_EQ(finished, 1);
    // 1.5 s to open, the open effect's 0.1 s, the 0.5 s flight.
    EXPECT_NEAR(finishedAt - t0, 2.1f, 0.1f);
    // The camera is a local object, so the manager must let go of it before the test returns.
    manager->_playerCamera = nullptr;
}

TEST_F(HudWidgetsTest, RowIgnoresOtherFightersAndIndicesOutsideIt) {
    Player* hero = Hero(TeamModel({}));
    auto* row = platform::GameObject::Create("Row", hud);
    // Two buttons are under the row before the group is added, and the size check below confirms
    // that it found both.
    for (int i = 0; i < 2; ++i)
        Make<UIShowSkill>(BattleHud::SkillButtonRes)
            ->GetTransform()
            ->SetParent(row->GetTransform());
    auto* group = row->AddComponent<UIShowSkillGroup>();
    group->SetAttachPlayer(hero);
    ASSERT_EQ(group->m_ShowSkills.size(), 2u);
    auto& broker = platform::rx::MessageBroker::Default();
    // The row has slots 0 and 1, so index 5 must be passed over without touching either of them.
    broker.Publish(MessageParamLockSkill{5, true, "", true});                     // outside the row
    // Names slot 0 and no skill, which would close that slot if the sender were the row's own
    // fighter. The check that follows looks at this very slot.
    broker.Publish(MessageParamChangeShowSkill{Monster({1, 0, 0}), nullptr, 0});  // another fighter
    EXPECT_FALSE(group->m_ShowSkills[0]->_lockState()->ActiveSelf());
    // The same message from the attached hero does close its slot: a null skill leaves slot 1
    // showing the lock mark.
    broker.Publish(MessageParamChangeShowSkill{hero->person(), nullptr, 1});
    EXPECT_TRUE(group->m_ShowSkills[1]->_lockState()->ActiveSelf()) << "its own closes the slot";
    // A lock message names no fighter, only a slot, so a valid index is enough for the row to act
    // on it.
    broker.Publish(MessageParamLockSkill{0, true, "", true});
    EXPECT_TRUE(group->m_ShowSkills[0]->Locked());
}

}  // namespace
}  // namespace Orvex::Data::Test
