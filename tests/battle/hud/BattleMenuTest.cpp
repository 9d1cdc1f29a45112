// The battle HUD menu on its own: the current HUD, buttons by mode and by unlocked system, floor
// targets, the skill-guide glows of the first floors, the hand-back of the button column and fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/actors/BattleMessages.h"
#include "battle/flow/BattleTargets.h"
#include "battle/flow/FlowFixture.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/HudHubPages.h"
#include "battle/hud/HudLook.h"
#include "battle/hud/HudRecords.h"
#include "battle/hud/UIShowSidePanels.h"
#include "battle/hud/UIShowKillProgress.h"
#include "battle/modes/MysteryModeManager.h"
#include "battle/hud/UIShowSkill.h"
#include "battle/hud/UIShowSlider.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/Skill.h"
#include "data/activities/OnlineGiftDay.h"
#include "data/activities/SignInRewardTables.h"
#include "data/hero/TargetConfigTable.h"
#include "data/shop/LimitGiftTable.h"
#include "features/progression/hub/HubBars.h"
#include "framework/ClientTime.h"
#include "state/records/LimitGiftData.h"
#include "ui/localization/TranslationManager.h"
#include "data/idle/OnHookCalculater.h"
#include "data/idle/ResEarly30Table.h"
#include "data/idle/ResPerFloorConfigTable.h"
#include "data/idle/SuccessiveKillingConfigTable.h"
#include "platform/base/NumberFormat.h"
#include "data/progression/SystemUnlockType.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiWidget.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "state/local/LocalData.h"
#include "state/local/LocalSettings.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/popups/PopupMenus.h"
#include "ui/popups/WhetherMenu.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "platform/ui/UiEventListener.h"
#include "state/model/ModelFixture.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/PopupSeams.h"

namespace Orvex::Data::Test {
namespace {

using Config::SystemUnlockType;

// Common ground for the HUD tests. The manager, the tables and Step come from FlowFixture; this
// class adds the HUD itself and small readers for its state. Each test opens its own HUD with
// Open, so a test can set mode, level, floor or unlocks first and check what the HUD draws from
// them at once.
class BattleMenuHudTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        BattleMenuLogic::Install();
    }
    // These resets are static calls, so what they clear outlives the fixture object and would
    // otherwise reach the next test. They run before the base's TearDown, the reverse of SetUp,
    // where the base comes first.
    void TearDown() override {
        BattleTargets::Reset();
        UI::MenuSeams::Reset();
        UI::PopupSeams::Reset();
        UI::MenuRoles::Reset();
        FlowFixture::TearDown();
    }
    // Builds the HUD from its prefab and switches it on, with no menu group around it. The pointer
    // is borrowed: the component belongs to its game object and is gone once that object is
    // destroyed. Tests that need the HUD as a group's current menu pop it through the group
    // instead.
    BattleMenuLogic* Open() {
        auto prefab = platform::Resources::Load<platform::Prefab>("UI/BattleMenu");
        platform::GameObject* go = prefab->Instantiate();
        go->SetActive(true);
        return go->GetComponent<BattleMenuLogic>();
    }
    // Reads the object's own flag and ignores its parents, so a child that is switched on counts
    // as shown even under a hidden HUD. The tip and banner tests rely on this. A null object
    // counts as not shown.
    static bool Shown(const platform::GameObject* go) { return go != nullptr && go->ActiveSelf(); }
    // Runs the button's handler directly, with no touch or hit test, so it would also fire on a
    // hidden button. Tests check the button's visibility separately.
    static void Click(platform::GameObject* go) {
        go->GetComponent<platform::ui::UiButton>()->OnClick();
    }
    // Counts the glows under a slot, hidden ones included because of the true argument. A result
    // of -1 means the slot itself is absent, which keeps it apart from 0, a slot without a glow.
    static int Glows(BattleMenuLogic& hud, int slot) {
        platform::Transform* at = hud.SkillSlot(slot);
        return at == nullptr
                   ? -1
                   : static_cast<int>(at->GetGameObject()
                                          ->GetComponentsInChildren<UIShowSkillEffect>(true)
                                          .size());
    }
    // Only for a slot known to exist, as there is no null check here. Call Glows first: with a
    // count of 1 the glow returned is the only one.
    static UIShowSkillEffect* Glow(BattleMenuLogic& hud, int slot) {
        return hud.SkillSlot(slot)->GetGameObject()->GetComponentInChildren<UIShowSkillEffect>(
            true);
    }
    void SetMode(GameMode mode) { manager->_currentMode(mode); }
    // Steps whole frames until the clock reaches the end time, so it can overrun by up to one
    // frame. Tests of a duration therefore check a little before and a little after it, such as
    // 3.9 s and then 0.2 s more for a 4 s countdown.
    void Wait(float seconds) {
        const float end = platform::Time::time() + seconds;
        while (platform::Time::time() < end)
            Step();
    }
    // Puts one skill into the model before the hero is made from it. The glow test needs this,
    // since it reads the hero's SkillAt(0) and its cool-down.
    Player* HeroWithSkills() {
        auto model = TeamModel({});
        model->Skill(1)->SetValue(Skill(501, 4, 1201));
        return TeamHero(model);
    }
};

// The instance follows the life of the object, not its visibility: callers still reach a HUD that
// is only switched off. DestroyImmediate removes it within the call, so the null can be checked
// without stepping a frame.
TEST_F(BattleMenuHudTest, InstanceStaysWhileHiddenAndEndsWithTheHud) {
    BattleMenuLogic* hud = Open();
    EXPECT_EQ(BattleMenuLogic::Instance(), hud);
    hud->GetGameObject()->SetActive(false);
    EXPECT_EQ(BattleMenuLogic::Instance(), hud);
    hud->GetGameObject()->SetActive(true);
    platform::GameObject::DestroyImmediate(hud->GetGameObject());
    EXPECT_EQ(BattleMenuLogic::Instance(), nullptr);
    // The seams of the battle start do nothing without a HUD.
    BattleHudTargets::Current().FadeIn();
    EXPECT_EQ(BattleHudTargets::Current().SkillSlot(0), nullptr);
}

TEST_F(BattleMenuHudTest, ButtonsFollowTheMode) {
    // With two chests in stock, the mode alone decides whether the chest button shows in the cases
    // below.
    UserData::Instance().BlessChestCount()->SetValue(2);
    BattleMenuLogic* hud = Open();
    struct Case {
        GameMode mode;
        bool speed, quit, smart, chest;
    } cases[] = {
        {GameMode::Ulmarch, false, false, true, true},
        {GameMode::FightWithPlayer, true, false, false, false},
        {GameMode::Raid, false, false, true, false},
        {GameMode::SubStoryKeepHp, false, true, true, false},
        {GameMode::Encounter, false, false, false, true},
        {GameMode::Hunter, false, false, true, true},
        {GameMode::Ulmarch, false, false, true, true},
    };
    // The HUD stays open while the mode changes, so the buttons have to react to the change
    // itself. Ulmarch stands first and last: the second time proves that buttons hidden by the
    // modes between come back.
    for (const Case& c : cases) {
        SetMode(c.mode);
        const auto m = static_cast<int>(c.mode);
        EXPECT_EQ(Shown(hud->BtnTimeScaler()), c.speed) << m;
        EXPECT_EQ(Shown(hud->BtnQuitSubStory()), c.quit) << m;
        EXPECT_EQ(Shown(hud->SmartOnHookGo()), c.smart) << m;
        EXPECT_EQ(Shown(hud->BlessChestGo()), c.chest) << m;
    }
    EXPECT_EQ(hud->BlessChestCount()->Text(), "2");
    // The last case left the mode at Ulmarch, where the chest button was just seen, so only the
    // count of zero can hide it here.
    UserData::Instance().BlessChestCount()->SetValue(0);
    EXPECT_FALSE(Shown(hud->BlessChestGo())) << "no chest left";
    // The label follows the time scale even in Ulmarch, where its button is hidden, so it is
    // already right when a mode brings the button back.
    manager->CurrentTimeScale.SetValue(2);
    EXPECT_EQ(hud->TimeScaleTxt()->Text(), "2");
}

TEST_F(BattleMenuHudTest, UnlockedSystemsShowTheirButtons) {
    BattleMenuLogic* hud = Open();
    EXPECT_FALSE(Shown(hud->BtnSearchMap()));
    EXPECT_FALSE(Shown(hud->BtnFastBattle()));
    EXPECT_FALSE(Shown(hud->BtnFloorTimeRank()));
    auto& flags = *UserData::Instance().SystemUnlock();
    // Unlocks are bits of one 64-bit value, and SetValue replaces the whole set. Two bits are
    // joined here; the later write of FastBattle alone takes Search away again, which is why the
    // map button disappears there.
    flags.SetValue(static_cast<std::int64_t>(SystemUnlockType::Search) |
                   static_cast<std::int64_t>(SystemUnlockType::FloorTimeRank));
    EXPECT_TRUE(Shown(hud->BtnSearchMap()));
    EXPECT_FALSE(Shown(hud->BtnFastBattle()));
    EXPECT_TRUE(Shown(hud->BtnFloorTimeRank()));
    // The Search unlock stays set during the hunter run. The button is hidden on top of it, and
    // the end of the run shows it again without a new unlock.
    hud->OnTrigHunter(true);
    EXPECT_FALSE(Shown(hud->BtnSearchMap())) << "hidden while a hunter run is on";
    hud->OnTrigHunter(false);
    EXPECT_TRUE(Shown(hud->BtnSearchMap()));
    flags.SetValue(static_cast<std::int64_t>(SystemUnlockType::FastBattle));
    EXPECT_FALSE(Shown(hud->BtnSearchMap()));
    EXPECT_TRUE(Shown(hud->BtnFastBattle()));
}

// Every battle screen shows the top bar's strip over the HUD: the kill bar, the boss's bar with its
// name and race, and the versus panel's names lie clear below the strip's bottom edge, and the boss
// bar's row leaves the idle rates room.
TEST_F(BattleMenuHudTest, TheKillAndBossBarsLieClearOfTheTopBarAndTheIdleRates) {
    Hub::HubBars::Install();
    auto upper = platform::Resources::Load<platform::Prefab>("UI/UpperBar");
    ASSERT_TRUE(upper);
    platform::GameObject* top = upper->Instantiate();
    BattleMenuLogic* hud = Open();
    struct Box {
        float left, right, bottom, top;
    };
    // Measures a widget as an upright box in world units. A missing path or a path without a
    // widget gives nullopt, so the test fails with the path in its message instead of reading
    // through null.
    auto box = [](const platform::GameObject* root, const char* path) -> std::optional<Box> {
        const platform::Transform* at = root->GetTransform()->Find(path);
        const auto* widget =
            at == nullptr ? nullptr : at->GetGameObject()->GetComponent<platform::ui::UiWidget>();
        if (widget == nullptr)
            return std::nullopt;
        const auto corners = widget->WorldCorners();
        // The box starts at the first corner and grows over all of them, so the order of the
        // corners doesn't matter. Corners (0,0), (0,4), (6,4) and (6,0) give left 0, right 6,
        // bottom 0 and top 4.
        Box b{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
        for (const auto& c : corners)
            b = {std::min(b.left, c.x), std::max(b.right, c.x), std::min(b.bottom, c.y),
                 std::max(b.top, c.y)};
        return b;
    };
    // The bar and the HUD are both instantiated without a parent, so their world corners can be
    // compared directly.
    const auto strip = box(top, "Bg");
    ASSERT_TRUE(strip);
    for (const char* path :
         {"KillProgress/Holder/Progress", "KillProgress/Holder/Progress/Task",
          "KillProgress/BossHolder/BossHp", "KillProgress/BossHolder/BossHp/BossName",
          "KillProgress/BossHolder/BossHp/BossRacial", "KillProgress/VSPanel/Player/Name",
          "KillProgress/VSPanel/Boss1/Name", "KillProgress/VSPanel/Boss2/Name"}) {
        SCOPED_TRACE(path);
        const auto shown = box(hud->GetGameObject(), path);
        ASSERT_TRUE(shown);
        // Up is the larger y. A gap of at least 4 units is required: with the strip's bottom at
        // 500, a top of 496 passes and 497 fails.
        EXPECT_LE(shown->top, strip->bottom - 4) << "reaches the top bar's strip";
    }
    for (const char* rate : {"Rates/Gold/Label", "Rates/Exp/Label"}) {
        const auto label = box(hud->GetGameObject(), rate);
        ASSERT_TRUE(label) << rate;
        for (const char* boss : {"BossHp", "BossHp/Element", "BossHp/Race", "BossHp/BossName"}) {
            const auto part =
                box(hud->GetGameObject(), (std::string("KillProgress/BossHolder/") + boss).c_str());
            ASSERT_TRUE(part) << boss;
            // Two boxes are apart as soon as one of the four sides separates them. Shared edges
            // count as apart: a part that ends at x 100 beside a label that begins at 100 passes.
            EXPECT_TRUE(part->right <= label->left || label->right <= part->left ||
                        part->top <= label->bottom || label->top <= part->bottom)
                << rate << " overlaps " << boss;
        }
    }
    platform::GameObject::DestroyImmediate(top);
    // Pairs with the Install at the start of the test. The fixture's own TearDown has no call for
    // the hub bars.
    Hub::HubBars::Uninstall();
}

// The fast battle's button keeps its column place when the button layer takes it (at its holder's
// origin it stood mid-screen on the hero), and its count and its buff's countdown stay in its slot:
// clear of the floating bar that the potion it starts pops, and of the next button down.
TEST_F(BattleMenuHudTest, TheFastBattleSlotKeepsItsPlaceClearOfTheFloatingBar) {
    UI::PopupMenus::RegisterAll();
    BattleMenuLogic* hud = Open();
    platform::GameObject* bar =
        platform::Resources::Load<platform::Prefab>("UI/FloatingBar")->Instantiate();
    struct Box {
        float left, right, bottom, top;
        // Overlap needs all four comparisons, and they are strict, so boxes that only touch don't
        // meet. For spans 0 to 10 and 10 to 20, the test 10 < 10 fails and the result is false.
        bool Meets(const Box& o) const {
            return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
        }
    };
    auto box = [](const platform::GameObject* root, const char* path) {
        const platform::Transform* at = root->GetTransform()->Find(path);
        EXPECT_NE(at, nullptr) << path;
        const auto corners =
            at->GetGameObject()->GetComponent<platform::ui::UiWidget>()->WorldCorners();
        Box b{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
        for (const auto& c : corners)
            b = {std::min(b.left, c.x), std::max(b.right, c.x), std::min(b.bottom, c.y),
                 std::max(b.top, c.y)};
        return b;
    };
    platform::GameObject* root = hud->GetGameObject();
    // Taken while the button still hangs under its own holder. This is the reference both for the
    // lent button and for the texts in its slot.
    const Box slot = box(root, "FastBattle/BtnFastBattle");
    // Lent as the button layer lends: to a holder at the screen's origin, its local place kept.
    platform::GameObject* layer = platform::GameObject::Create("Ulmarch");
    // The false argument keeps the local position instead of the world position. The button can
    // only land on the same spot if its own local offset carries the column place; an offset held
    // by the holder would be lost with the change of parent.
    hud->BtnFastBattle()->GetTransform()->SetParent(layer->GetTransform(), false);
    // From here on the button and its children are found under the layer, no longer under the
    // HUD's root.
    const Box lent = box(layer, "BtnFastBattle");
    EXPECT_FLOAT_EQ(lent.left, slot.left);
    EXPECT_FLOAT_EQ(lent.bottom, slot.bottom);

    const Box floating = box(bar, "Bg");
    const Box below = box(root, "BtnFloorTimeRank");
    for (const Box& text :
         {box(layer, "BtnFastBattle/Count"), box(layer, "BtnFastBattle/Buff/Timer")}) {
        EXPECT_FALSE(text.Meets(floating)) << text.bottom << ".." << text.top;
        EXPECT_FALSE(text.Meets(below)) << text.bottom << ".." << text.top;
        // The texts may stand out of the slot by 4 units above and below. For a slot from 100 to
        // 160 they must lie within 96 to 164.
        EXPECT_GE(text.bottom, slot.bottom - 4);
        EXPECT_LE(text.top, slot.top + 4);
    }
    // The bar lies between the side columns: across them it hid their buttons and the chest's count.
    for (const char* path :
         {"BlessChest/BtnBlessChest", "BlessChest/Count", "BtnLimitGift", "BtnOnLineReward",
          "BtnSearchMap", "BtnQuitSubStory", "BtnFloorTimeRank", "BtnTimeScaler",
          "Drug/All/BtnDrug", "Encounter/Holder/BtnEncounter", "SmartOnHook/BtnOpen"})
        EXPECT_FALSE(box(root, path).Meets(floating)) << path;
    // The lent button is a child of the layer by now and is destroyed with it, so this has to come
    // after the last measurement.
    platform::GameObject::DestroyImmediate(layer);
    platform::GameObject::DestroyImmediate(bar);
}

TEST_F(BattleMenuHudTest, FloorTargetsOnlyForLowLevelsInTheMainMode) {
    // The only target row belongs to floor 6 while the player stands on floor 2, so the line
    // announces a target ahead of the player and not just one for the current floor.
    tables.Load<Config::TargetConfigTable>(
        R"({"Contents":{"1":{"Description":"kill 5","Floor":6}}})");
    SetMode(GameMode::Ulmarch);
    auto& user = UserData::Instance();
    user.Floor()->SetValue(2);
    user.Level()->SetValue(1);
    BattleMenuLogic* hud = Open();
    // The HUD switches the whole line, which is the label's parent. The label's own flag would not
    // show the change.
    auto shown = [&] {
        const platform::Transform* line = hud->FloorTarget(0)->GetTransform()->Parent();
        return Shown(line->GetGameObject());
    };
    EXPECT_TRUE(shown());
    EXPECT_EQ(hud->FloorTarget(0)->Text(), "kill 5");
    SetMode(GameMode::Raid);
    EXPECT_FALSE(shown());
    SetMode(GameMode::Ulmarch);
    EXPECT_TRUE(shown());
    // Level 3 is past the limit. Each floor change afterwards must leave the line hidden, as a
    // redraw for a new floor could otherwise bring it back.
    user.Level()->SetValue(3);
    for (int floor : {2, 3, 4}) {
        manager->ShowCurrentFloor.SetValue(floor);
        EXPECT_FALSE(shown()) << floor;
    }
}

TEST_F(BattleMenuHudTest, SkillGuideGlowsOnTheFirstFourFloors) {
    Player* hero = HeroWithSkills();
    BattleMenuLogic* hud = Open();
    hud->SetPlayer(hero);
    ASSERT_NE(hero->person()->personSkill()->SkillAt(0), nullptr);
    // Floor 4 is the last one with the guide and floor 5 the first without, so the two calls in
    // this test stand on both sides of the limit.
    hud->CheckSkillGuide(4);
    ASSERT_EQ(Glows(*hud, 0), 1);
    ASSERT_EQ(Glows(*hud, 1), 1);
    EXPECT_EQ(Glow(*hud, 0)->ShowData.CD, hero->person()->personSkill()->SkillAt(0)->CurrentCd());
    // Keeps the pointer to compare identities. A second check on the same floor must neither add
    // another glow nor replace the first one by a new object.
    UIShowSkillEffect* kept = Glow(*hud, 0);
    hud->CheckSkillGuide(4);
    EXPECT_EQ(Glow(*hud, 0), kept) << "the same cool-down keeps its glow";
    EXPECT_EQ(Glows(*hud, 0), 1);
    hud->CheckSkillGuide(5);
    // Glows also counts hidden objects, so the glows have to be really gone and not merely
    // switched off. One frame is given for their removal before counting.
    Step();
    EXPECT_EQ(Glows(*hud, 0), 0);
    EXPECT_EQ(Glows(*hud, 1), 0);
    EXPECT_EQ(Glows(*hud, 2), 0);
    // The slots the skill-unlock effect reaches through the seam.
    EXPECT_EQ(BattleHudTargets::Current().SkillSlot(1), hud->SkillSlot(1));
    // A slot number beyond the row gives null, so a caller of the seam has to check the result
    // before using it.
    EXPECT_EQ(BattleHudTargets::Current().SkillSlot(9), nullptr);
}

TEST_F(BattleMenuHudTest, ButtonsComeBackEvenFromAnEmptyHandOver) {
    BattleMenuLogic* hud = Open();
    // The column takes the place of the button layer: three of the HUD's buttons are moved under
    // it before they are asked back.
    platform::GameObject* column = platform::GameObject::Create("Column");
    hud->FullEquipHintGo()->GetTransform()->SetParent(column->GetTransform());
    hud->BtnFastBattle()->GetTransform()->SetParent(column->GetTransform());
    platform::GameObject* gift = hud->BtnLimitGift();
    gift->GetTransform()->SetParent(column->GetTransform());
    // The hint and the fast battle button come back without being listed, each to a different
    // parent: the hint to the HUD's root, the fast battle button to its animator's object. The
    // gift button returns only when the list names it.
    hud->GetButtonsBack({});
    EXPECT_EQ(hud->FullEquipHintGo()->GetTransform()->Parent(),
              hud->GetGameObject()->GetTransform());
    EXPECT_EQ(hud->BtnFastBattle()->GetTransform()->Parent(),
              hud->BtnFastBattleAnimator()->GetTransform());
    EXPECT_EQ(gift->GetTransform()->Parent(), column->GetTransform()) << "not in the array";
    // A null entry in the list is skipped. The gift button goes to the kill progress object, not
    // to the HUD's root.
    hud->GetButtonsBack({gift, nullptr});
    EXPECT_EQ(gift->GetTransform()->Parent(), hud->KillProgress()->GetTransform());
}

// The timeline in seconds: fade out at 0 would stop the animator at 4; fade in at 3 moves that to
// 7. At 5 it must still run, which fails if the first stop survives, and at 7.5 it must be off.
TEST_F(BattleMenuHudTest, FadeRunsTheAnimatorForFourSecondsThenStopsIt) {
    BattleMenuLogic* hud = Open();
    platform::Animator* animator = hud->HudAnimator();
    ASSERT_NE(animator, nullptr);
    BattleHudTargets::Current().FadeOut();
    EXPECT_TRUE(animator->Enabled());
    Wait(3);
    BattleHudTargets::Current().FadeIn();  // restarts the 4 s
    Wait(2);
    EXPECT_TRUE(animator->Enabled()) << "the first fade's stop was cancelled";
    Wait(2.5f);
    EXPECT_FALSE(animator->Enabled());
}

TEST_F(BattleMenuHudTest, TheTrialGroupFollowsTheRunsClockAndTheStartCountdownLastsFourSeconds) {
    SetMode(GameMode::Mystery);
    auto trial = std::make_shared<MysteryModeManager>();
    manager->MysteryManager = trial;
    // Set before the HUD opens, so the first text has to come from the value already there and not
    // from a change. 125 seconds are 2 times 60 plus 5, hence 02:05.
    trial->LeftSeconds.SetValue(125);
    BattleMenuLogic* hud = Open();
    UIShowKillProgress* progress = hud->ShowKillProgress();
    auto* clock = HudLook::At<platform::ui::UiLabel>(progress->TrialHolder(), "Time/Label");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->Text(), "02:05");
    trial->LeftSeconds.SetValue(9);
    EXPECT_EQ(clock->Text(), "00:09");
    // Disposing ends the value stream without sending a zero. The last value was 9, so the label
    // has to react to the end itself to reach 00:00.
    trial->LeftSeconds.Dispose();  // the time is up
    EXPECT_EQ(clock->Text(), "00:00");

    // A boss mode's own clock through the battle start's seam.
    platform::rx::ReactiveProperty<std::int32_t> rest{60};
    BattleHudTargets::Current().InitCountDown(rest);
    EXPECT_TRUE(Shown(progress->CountDownTime()->GetGameObject()));
    EXPECT_EQ(progress->CountDownTime()->Text(), "01:00");
    rest.SetValue(59);
    EXPECT_EQ(progress->CountDownTime()->Text(), "00:59");

    bool counted = false;
    // The lambda is kept in a named variable because its captures live in the lambda object, not
    // in the coroutine's frame. Called as a temporary, it would leave the coroutine with a
    // dangling reference to counted after the first suspension.
    auto countDown = [&]() -> platform::Routine {
        co_await BattleMenuLogic::RunStartCountDown();
        counted = true;
    };
    manager->StartCoroutine(countDown());
    // Checked before any Step: the countdown shows its animation as soon as the coroutine is
    // started, without waiting for a frame.
    EXPECT_TRUE(Shown(hud->CountDownAnim()));
    Wait(3.9f);
    EXPECT_FALSE(counted);
    Wait(0.2f);
    EXPECT_TRUE(counted);
    EXPECT_FALSE(Shown(hud->CountDownAnim()));
}

// Base for the tests that touch stored settings and counters. The folder is a member, so it exists
// before SetUp runs and lasts until after TearDown.
class BattleMenuTipsTest : public BattleMenuHudTest {
protected:
    ModelTest::PersistentFolder folder{"battle_menu_tips"};
};

// A card bought with no HUD open still switches smart idle: the choice is stored.
TEST_F(BattleMenuTipsTest, WithoutTheHudTheSmartIdleSwitchIsStillStored) {
    UserData::Instance().SystemUnlock()->SetValue(0x40000);
    // A HUD left over from elsewhere would take the call itself, and the path without one would go
    // untested.
    ASSERT_EQ(BattleMenuLogic::Instance(), nullptr);
    BattleHudTargets::Current().SetSmartOnHook(true);
    EXPECT_TRUE(LocalSettings::Instance().SmartOnHook());
    BattleHudTargets::Current().SetSmartOnHook(false);
    EXPECT_FALSE(LocalSettings::Instance().SmartOnHook());
}

// The HUD's switch saves a new choice only; a repeated one keeps what was saved.
TEST_F(BattleMenuTipsTest, TheSmartIdleSwitchSavesEachNewChoice) {
    UserData::Instance().SystemUnlock()->SetValue(0x40000);
    Open();
    // The order covers a change and a repeat in both directions. A switch that toggled instead of
    // setting would already fail at the second true.
    for (const bool on : {true, true, false, false, true}) {
        BattleHudTargets::Current().SetSmartOnHook(on);
        // Drops the loaded settings, so the next Instance call has to read them from storage.
        // Without it the check would only see the value still in memory.
        LocalSettings::Unload();
        EXPECT_EQ(LocalSettings::Instance().SmartOnHook(), on);
    }
}

TEST_F(BattleMenuTipsTest, FastBattleTipsLastFifteenSecondsWhileTheHudIsUp) {
    BattleMenuLogic* hud = Open();
    // A single call shows both tips and raises the stored counter by one. The second showing
    // further down brings it to 2, while hiding leaves it alone.
    BattleHudTargets::Current().ShowFastBattleTip();
    EXPECT_TRUE(Shown(hud->FastBattleTipGo()));
    EXPECT_TRUE(Shown(hud->FloorTimeRankTipGo()));
    EXPECT_EQ(LocalData::Instance().FastBattleTipCount(), 1);
    LocalData::Unload();
    EXPECT_EQ(LocalData::Instance().FastBattleTipCount(), 1) << "saved";
    // The two waits end at about 14.5 s and 15.5 s, on either side of the 15 s limit.
    Wait(14.5f);
    EXPECT_TRUE(Shown(hud->FastBattleTipGo()));
    Wait(1);
    EXPECT_FALSE(Shown(hud->FastBattleTipGo()));
    EXPECT_FALSE(Shown(hud->FloorTimeRankTipGo()));

    // Hidden with the HUD, the timer stops; going back to town hides the tips.
    BattleHudTargets::Current().ShowFastBattleTip();
    // Switching the HUD off also stops the timer that would hide the tips. After 16 s their own
    // flags are still on, so without the explicit hide below they would reappear with the HUD.
    hud->GetGameObject()->SetActive(false);
    Wait(16);
    EXPECT_TRUE(Shown(hud->FastBattleTipGo()));
    UI::MenuSeams::Current().HideBattleTips();
    EXPECT_FALSE(Shown(hud->FastBattleTipGo()));
    EXPECT_FALSE(Shown(hud->FloorTimeRankTipGo()));
    EXPECT_EQ(LocalData::Instance().FastBattleTipCount(), 2);
}

TEST_F(BattleMenuTipsTest, SmartTipAtMostTwiceToLowLevelsOfTheMainClimb) {
    auto& user = UserData::Instance();
    user.SystemUnlock()->SetValue(static_cast<std::int64_t>(SystemUnlockType::SmartOnHookBtn));
    struct Case {
        GameMode mode;
        std::uint32_t level;
        bool shown;
    } cases[] = {
        {GameMode::Raid, 2, false},   {GameMode::Ulmarch, 5, false}, {GameMode::Ulmarch, 4, true},
        {GameMode::Ulmarch, 1, true}, {GameMode::Ulmarch, 1, false},
    };
    BattleMenuLogic* hud = Open();
    for (const Case& c : cases) {
        // The tip is decided when the HUD is switched on. Mode and level are therefore changed
        // while it is off, and the tip of the row before is cleared, so each result comes from
        // this row's activation alone.
        hud->GetGameObject()->SetActive(false);
        hud->HideSmartTip();
        SetMode(c.mode);
        user.Level()->SetValue(c.level);
        hud->GetGameObject()->SetActive(true);
        EXPECT_EQ(Shown(hud->SmartTipGo()), c.shown)
            << static_cast<int>(c.mode) << " level " << c.level;
    }
    // Exactly 2 also shows that the refused rows and the first Open spent nothing.
    EXPECT_EQ(LocalData::Instance().SmartBattleTipCount(), 2);
    // Without the switch's unlock there is nothing to point at.
    LocalData::Instance().SetSmartBattleTipCount(0);
    user.SystemUnlock()->SetValue(0);
    hud->GetGameObject()->SetActive(false);
    hud->GetGameObject()->SetActive(true);
    EXPECT_FALSE(Shown(hud->SmartTipGo()));
}

TEST_F(BattleMenuHudTest, TheKillStreakBannerGivesWayAndHidesWithTheHud) {
    BattleMenuLogic* hud = Open();
    UI::PopupSeams::Current().HideArtFontBurst();  // nothing to hide
    hud->ArtFontCache()->SetActive(true);
    UI::PopupSeams::Current().HideArtFontBurst();
    EXPECT_FALSE(Shown(hud->ArtFontCache()));
    hud->ArtFontCache()->SetActive(true);
    // The banner's own flag must go off and not just its parent's, or the old banner would be back
    // when the HUD is shown again.
    hud->GetGameObject()->SetActive(false);
    EXPECT_FALSE(Shown(hud->ArtFontCache()));
}

TEST_F(BattleMenuHudTest, KillStreakBannerByCountAndRow) {
    // Rows exist for 3, 5 and 10 only. The gaps matter below: a streak of 4 lies between two rows,
    // and 15 lies past the last one.
    tables.Load<Config::SuccessiveKillingConfigTable>(R"({"Contents":{
      "3":{"ItemId":1,"ItemCount":2},"5":{"ItemId":1,"ItemCount":3},
      "10":{"ItemId":1,"ItemCount":7}}})");
    tables.LoadSample<Config::ResEarly30Table>();
    tables.LoadSample<Config::ResPerFloorConfigTable>();
    platform::GameObject::Create("UIManager")->AddComponent<UI::UIManager>();
    SetMode(GameMode::Ulmarch);
    Player* hero = HeroWithSkills();
    manager->ControllPlayer_ = hero;
    BattleMenuLogic* hud = Open();
    platform::GameObject* banner = hud->ArtFontCache();
    // Sends a kill count through the message broker, the way the HUD receives it. The banner is
    // switched off first, so a banner seen afterwards belongs to this message and not to an
    // earlier one.
    auto kill = [&](Person* owner, std::int32_t count) {
        banner->SetActive(false);
        MessageParamKillCount msg;
        msg.owner = owner;
        msg.count = count;
        platform::rx::MessageBroker::Default().Publish(msg);
        Step();
    };
    auto child = [&](const char* path) {
        return banner->GetTransform()->Find(path)->GetGameObject();
    };

    kill(hero->person(), 2);
    EXPECT_FALSE(Shown(banner)) << "no banner below three";
    // The count alone would be enough for a banner; only the missing owner keeps it away.
    kill(nullptr, 15);
    EXPECT_FALSE(Shown(banner)) << "only the hero's streaks";

    // Past the last row, font and reward both stay at row 10, while the count label still gives
    // the true 15.
    kill(hero->person(), 15);
    ASSERT_TRUE(Shown(banner));
    EXPECT_TRUE(Shown(child("txt/10"))) << "the art font stops at 10";
    EXPECT_FALSE(Shown(child("txt/3")));
    EXPECT_TRUE(Shown(child("count/award")));
    // The reward is the player's base gold times the row's ItemCount, 7 for row 10. It is computed
    // here with the same function, so the check holds whatever the sample tables contain.
    const float gold = OnHookCalculater::GetBaseGoldReward(UserData::Instance()) * 7;
    EXPECT_NE(child("count/award/label")
                  ->GetComponent<platform::ui::UiLabel>()
                  ->Text()
                  .find(platform::NumberFormat::Format(gold)),
              std::string::npos)
        << "the largest row's reward";
    EXPECT_NE(child("count/txt")->GetComponent<platform::ui::UiLabel>()->Text().find("15"),
              std::string::npos);

    kill(hero->person(), 4);  // inside the table without a row
    ASSERT_TRUE(Shown(banner));
    EXPECT_TRUE(Shown(child("txt/4")));
    EXPECT_FALSE(Shown(child("txt/10"))) << "the last banner's font hidden";
    EXPECT_FALSE(Shown(child("count/award")));
    // Slightly more than the 2.5 s the banner stays up.
    Wait(2.6f);
    EXPECT_FALSE(Shown(banner)) << "gone after 2.5 s";

    SetMode(GameMode::FightWithPlayer);
    // The table has a row for 5 and the owner is the hero, so the mode is the only thing that can
    // hold the banner back.
    kill(hero->person(), 5);
    EXPECT_FALSE(Shown(banner)) << "no banner in the duel";
}

// The idle rates: none at level 1 (and no flight at a floor change); from level 2 only in the main
// climb, the next floor change flies them in and leaves the holders shown.
TEST_F(BattleMenuHudTest, IdleRatesFromLevelTwoInTheMainClimbFlyInAtTheNextFloor) {
    tables.LoadSample<Config::ResEarly30Table>();
    tables.LoadSample<Config::ResPerFloorConfigTable>();
    auto& user = UserData::Instance();
    user.Level()->SetValue(1);
    SetMode(GameMode::Ulmarch);
    BattleMenuLogic* hud = Open();
    EXPECT_FALSE(Shown(hud->GoldGo()));
    EXPECT_FALSE(Shown(hud->ExpGo()));
    // The floor change is the trigger for the flight, so it has to happen at level 1 as well to
    // prove that the level holds it back.
    manager->ShowCurrentFloor.SetValue(2);
    Step();
    EXPECT_FALSE(Shown(hud->FlyGoldAndExpAnim())) << "no flight at level 1";

    // The rates appear with the level itself, without a floor change. The flight, in contrast,
    // waits for the next floor.
    user.Level()->SetValue(2);
    EXPECT_TRUE(Shown(hud->GoldGo()));
    SetMode(GameMode::Raid);
    EXPECT_FALSE(Shown(hud->GoldGo())) << "only in the main climb";
    SetMode(GameMode::Ulmarch);
    // Hidden by hand, so that the check at the end of the flight proves the landing shows the
    // holder again. Otherwise it would still be on from before.
    hud->GoldGo()->SetActive(false);
    manager->ShowCurrentFloor.SetValue(3);
    Step();
    EXPECT_TRUE(Shown(hud->FlyGoldAndExpAnim()));
    EXPECT_TRUE(Shown(hud->FlyGoldAndExpAnimBG()));
    // The background goes after the delay, well before the flight itself has landed. By then the
    // label already holds the new rate.
    Wait(BattleMenuLogic::RateFlightDelay + 0.1f);
    EXPECT_FALSE(Shown(hud->FlyGoldAndExpAnimBG()));
    const std::string gold =
        UI::MenuBaseExtensions::ToFormattedString(OnHookCalculater::GetBaseGoldReward(user)) + "/m";
    EXPECT_EQ(hud->GoldPerMinute()->Text(), gold);
    Wait(2);
    EXPECT_FALSE(Shown(hud->FlyGoldAndExpAnim())) << "the flight landed";
    EXPECT_TRUE(Shown(hud->GoldGo()));
    EXPECT_TRUE(Shown(hud->ExpGo()));
    hud->ShowExpAndGoldLabel(false);
    EXPECT_FALSE(Shown(hud->GoldGo()));
}

// The smart-idle switch: hidden while its button is locked; with the right it stores and shows the
// state; without it, switching on asks (text 10355) and leaves the switch off.
TEST_F(BattleMenuTipsTest, SmartIdleSwitchStoresWithTheRightAndAsksWithout) {
    UI::PopupMenus::RegisterAll();
    auto& user = UserData::Instance();
    user.SystemUnlock()->SetValue(0);
    SetMode(GameMode::Ulmarch);
    BattleMenuLogic* hud = Open();
    EXPECT_FALSE(Shown(hud->BtnOpenSmartOnHook()));
    EXPECT_FALSE(Shown(hud->BtnCloseSmartOnHook()));
    user.SystemUnlock()->SetValue(static_cast<std::int64_t>(SystemUnlockType::SmartOnHookBtn));
    EXPECT_TRUE(Shown(hud->BtnOpenSmartOnHook())) << "redrawn with the unlock";
    EXPECT_FALSE(Shown(hud->BtnCloseSmartOnHook()));

    auto* group =
        platform::GameObject::Create("BattleGroup")->AddComponent<UI::BattleMenuUIGroupManager>();
    // The question opens as a menu of this group, so the group and its root must exist before the
    // click.
    group->GroupRoot = platform::GameObject::Create("BattleGroupRoot")->GetTransform();
    Click(hud->BtnOpenSmartOnHook());
    Step();
    UI::WhetherMenu* dialog = group->getMenu<UI::WhetherMenu>();
    ASSERT_NE(dialog, nullptr) << "no right: the question";
    EXPECT_FALSE(LocalSettings::Instance().SmartOnHook());
    EXPECT_TRUE(Shown(hud->BtnOpenSmartOnHook()));
    // The left button is the "no": the dialog closes and the stored choice stays off.
    platform::ui::UiEventListener::Get(dialog->btnLeft)->OnClick();
    Step();
    EXPECT_EQ(group->getMenu<UI::WhetherMenu>(), nullptr);
    EXPECT_FALSE(LocalSettings::Instance().SmartOnHook());

    // Two separate bits: SmartOnHookBtn makes the switch visible, SmartOnHook is the right to turn
    // it on. Until now only the first was set, which led to the question.
    user.SystemUnlock()->SetValue(static_cast<std::int64_t>(SystemUnlockType::SmartOnHookBtn) |
                                  static_cast<std::int64_t>(SystemUnlockType::SmartOnHook));
    // The tip is decided when the HUD is switched on, so this brings it up. The click that follows
    // must then hide it.
    hud->GetGameObject()->SetActive(false);
    hud->GetGameObject()->SetActive(true);
    ASSERT_TRUE(Shown(hud->SmartTipGo()));
    Click(hud->BtnOpenSmartOnHook());
    EXPECT_TRUE(LocalSettings::Instance().SmartOnHook());
    EXPECT_TRUE(Shown(hud->BtnCloseSmartOnHook()));
    EXPECT_FALSE(Shown(hud->BtnOpenSmartOnHook()));
    EXPECT_FALSE(Shown(hud->SmartTipGo())) << "switching on hides the tip";
    LocalSettings::Unload();
    EXPECT_TRUE(LocalSettings::Instance().SmartOnHook()) << "saved";
    Click(hud->BtnCloseSmartOnHook());
    EXPECT_FALSE(LocalSettings::Instance().SmartOnHook());
    EXPECT_TRUE(Shown(hud->BtnOpenSmartOnHook()));
}

// The question's "yes" leaves for town and turns the hub it opens there to its month-card page.
TEST_F(BattleMenuTipsTest, SmartIdleQuestionsYesOpensTheHubOnItsCardPage) {
    UI::PopupMenus::RegisterAll();
    // Registers the plain dialog type under the hub's menu name, so the town group can open that
    // name here without the hub's own class.
    ORVEX_MENU("NewActivityMenu2", UI::WhetherMenu);
    std::vector<std::string> turned;
    // The hook records the name of each hub it is asked to turn. It holds a reference to a local
    // vector, so it is replaced by an empty one at the end of the test, before the vector goes
    // away.
    HudHubPages::InstallMonthCardPage(
        [&turned](UI::MenuBase& hub) { turned.push_back(hub.GetGameObject()->Name()); });
    UserData::Instance().SystemUnlock()->SetValue(
        static_cast<std::int64_t>(SystemUnlockType::SmartOnHookBtn));
    SetMode(GameMode::Ulmarch);
    manager->ControllPlayer_ = HeroWithSkills();
    BattleMenuLogic* hud = Open();
    auto* group =
        platform::GameObject::Create("BattleGroup")->AddComponent<UI::BattleMenuUIGroupManager>();
    group->GroupRoot = platform::GameObject::Create("BattleGroupRoot")->GetTransform();
    // Two groups are needed: the question opens in the battle's group, and the hub opens in the
    // town's after leaving.
    auto* town =
        platform::GameObject::Create("MainGroup")->AddComponent<UI::MainMenuUIGroupManager>();
    town->GroupRoot = platform::GameObject::Create("MainGroupRoot")->GetTransform();
    Click(hud->BtnOpenSmartOnHook());
    Step();
    UI::WhetherMenu* dialog = group->getMenu<UI::WhetherMenu>();
    ASSERT_NE(dialog, nullptr);
    platform::ui::UiEventListener::Get(dialog->btnRight)->OnClick();
    // The way from the answer to the turned page may take several frames, and five are allowed.
    // The size check that follows also catches a page turned twice.
    for (int frame = 0; frame < 5; ++frame)
        Step();
    ASSERT_EQ(turned.size(), 1u);
    // Only part of the name is compared, so anything added to the name of an instantiated object
    // doesn't matter.
    EXPECT_NE(turned.front().find("NewActivityMenu2"), std::string::npos) << turned.front();
    EXPECT_FALSE(LocalSettings::Instance().SmartOnHook());
    HudHubPages::InstallMonthCardPage({});
}

// The HUD tops its group only as the group's current menu under an active root; the hunt's panel
// and the skill row follow the battle's show and hide.
TEST_F(BattleMenuHudTest, OnTopOfItsGroupWithTheHuntPanelAndSkillRowOnRequest) {
    UI::PopupMenus::RegisterAll();
    // The HUD installs itself once it is active: each call asks for the current one.
    auto scene = []() -> BattleHudTargets& { return BattleHudTargets::Current(); };
    EXPECT_FALSE(scene().OnTop()) << "no HUD";
    auto* group =
        platform::GameObject::Create("BattleGroup")->AddComponent<UI::BattleMenuUIGroupManager>();
    group->GroupRoot = platform::GameObject::Create("BattleGroupRoot")->GetTransform();
    // Opened through the group and not with Open, because a HUD outside a group is never the
    // group's current menu and OnTop would stay false.
    BattleMenuLogic* hud = group->popMenuImmediate<BattleMenuLogic>(BattleMenuLogic::MenuName);
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(scene().OnTop());
    group->GroupRoot->GetGameObject()->SetActive(false);
    EXPECT_FALSE(scene().OnTop()) << "the group's root hidden";
    group->GroupRoot->GetGameObject()->SetActive(true);
    // The dialog stays open for the rest of the test, so the panel, the portal's bar and the skill
    // row are shown to obey the battle even while the HUD is not on top.
    ASSERT_NE(group->popMenuImmediate<UI::WhetherMenu>("WhetherMenu"), nullptr);
    EXPECT_FALSE(scene().OnTop()) << "a dialog over it";

    // The hunt's panel: shown with its run's title, hidden when the hunt ends.
    ShowHunterData hunt;
    hunt.Title = "Bandits";
    // Time, count and tips are shared reactive values, so they can go on changing after the panel
    // has been shown. The title is a plain string, fixed for the run.
    hunt.TimeLeft = std::make_shared<platform::rx::ReactiveProperty<std::int32_t>>(30);
    hunt.ItemCount = std::make_shared<platform::rx::ReactiveProperty<std::int32_t>>(0);
    hunt.Tips = std::make_shared<platform::rx::ReactiveProperty<std::string>>("Go!");
    scene().ShowHunterInfo(hunt);
    UIShowHunterPanel* panel = hud->ShowHunterPanel();
    EXPECT_TRUE(Shown(panel->GetGameObject()));
    EXPECT_EQ(panel->TitleLabel()->Text(), "Bandits");
    scene().HideHunterInfo();
    EXPECT_FALSE(Shown(panel->GetGameObject()));

    // The portal's bar: shown over its portal on the hunt's clock, hidden and shown on request.
    platform::rx::ReactiveProperty<float> left(0.75f);
    platform::GameObject* portal = platform::GameObject::Create("Portal");
    scene().InitPortalSlider(*portal, platform::Vector3(0, 2, 0), left);
    UIShowSlider* bar = hud->PortalHp();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(Shown(bar->GetGameObject()));
    EXPECT_EQ(bar->Target.Get(), portal->GetTransform());
    // The bar takes the value as it is, with no scaling: 0.25 in the property is 0.25 on the
    // slider.
    left.SetValue(0.25f);
    EXPECT_FLOAT_EQ(bar->slider()->Value(), 0.25f);
    // True hides here, the opposite of ShowSkills below, where true shows.
    scene().HidePortalSlider(true);
    EXPECT_FALSE(Shown(bar->GetGameObject()));
    scene().HidePortalSlider(false);
    EXPECT_TRUE(Shown(bar->GetGameObject()));

    platform::GameObject* skills = hud->ShowSkills()->GetGameObject();
    scene().ShowSkills(false);
    EXPECT_FALSE(Shown(skills));
    scene().ShowSkills(true);
    EXPECT_TRUE(Shown(skills));
}

// Needs no HUD, as the text is made by a static function. 29 hours are 1 day and 5 hours; 200
// minutes are 3 hours and 20 minutes; 59:59 is the last text before the hour form begins. The
// first two are compared through the translation table, so the check doesn't depend on the
// language.
TEST(BattleMenuGiftTime, DaysHoursThenHoursMinutesThenMinutesSeconds) {
    using platform::TimeSpan;
    EXPECT_EQ(BattleMenuLogic::GiftTimeText(TimeSpan::FromHours(29)),
              UI::TranslationManager::FormatById(BattleMenuLogic::DaysHoursText, 1, 5));
    EXPECT_EQ(BattleMenuLogic::GiftTimeText(TimeSpan::FromMinutes(200)),
              UI::TranslationManager::FormatById(BattleMenuLogic::HoursMinutesText, 3, 20));
    EXPECT_EQ(BattleMenuLogic::GiftTimeText(TimeSpan::FromSeconds(59 * 60 + 59)), "59:59");
    EXPECT_EQ(BattleMenuLogic::GiftTimeText(TimeSpan::FromSeconds(5)), "00:05");
}

// The gift corner: nothing without a gift row or a pack; the online countdown; two packs show the
// sooner one's mm:ss, not with the activity system locked; a gift that becomes claimable takes the
// corner from the pack countdown at the next tick.
TEST_F(BattleMenuHudTest, TheGiftCornerTakesTurnsByPriority) {
    tables.Load<Config::OnlineRewardTable>(R"({"Contents": {"1": {"Online": [
      {"Time": 10, "Rewards": [{"Item": 100001, "Num": "100"}]},
      {"Time": 20, "Rewards": [{"Item": 100001, "Num": "100"}]}]}}})");
    tables.Load<Config::LimitGiftTable>(R"({"Contents": {
      "5": {"Name": "A", "CoinId": 100003, "Price": 60, "Time": 120},
      "6": {"Name": "B", "CoinId": 100003, "Price": 60, "Time": 180}}})");
    const platform::DateTime now = platform::DateTime::UtcNow();
    // The client's clock is set to the same instant from which the offsets below are counted, so
    // the expected countdowns come out to the second.
    Flint::ClientTime::setTime(now);
    auto& user = UserData::Instance();
    user.SetRegisterTime(now.AddDays(-5));  // day 6: no gift row
    user.OnlineRewardCount()->SetValue(0);
    const auto online = static_cast<std::int64_t>(SystemUnlockType::OnlineGift);
    const auto activity = static_cast<std::int64_t>(SystemUnlockType::Activity);
    user.SystemUnlock()->SetValue(online | activity);
    BattleMenuLogic* hud = Open();
    EXPECT_FALSE(Shown(hud->BtnOnLineReward()));
    EXPECT_FALSE(Shown(hud->BtnLimitGift()));

    // Day 1, five minutes after the last claim: the online countdown to the 10-minute gift.
    user.SetRegisterTime(platform::DateTime::Now().ToUniversalTime());
    user.SetLastOnlineRewardTime(now - platform::TimeSpan::FromMinutes(5));
    // Called by hand because the two setters above don't redraw the corner. Packs and unlocks do
    // so themselves, as the checks further down run with no such call. The text is the 10-minute
    // gift less the 5 minutes gone: 05:00.
    hud->UpdateOnlineRewardBtn();
    EXPECT_TRUE(Shown(hud->BtnOnLineReward()));
    EXPECT_FALSE(Shown(hud->BtnLimitGift()));
    EXPECT_TRUE(Shown(hud->OnlineCountDown()->GetGameObject()));
    EXPECT_EQ(hud->OnlineCountDown()->Text(), "05:00");
    EXPECT_FALSE(Config::OnlineGiftDay::CanGetReward());

    // Packs ending in 20 minutes and in 3 hours: the sooner one's countdown.
    auto pack = [&](std::uint32_t key, platform::DateTime unlocked) {
        auto gift = std::make_shared<LimitGiftData>();
        gift->SetKey(key);
        gift->SetUnlockTime(unlocked);
        user.LimitGifts()->Add(gift);
    };
    pack(6, now);
    // Pack 5 runs 120 minutes and was unlocked 100 minutes ago, so 20 remain; pack 6 has its full
    // 180. The sooner one is added last, so showing simply the first pack in the list would fail.
    pack(5, now - platform::TimeSpan::FromMinutes(100));
    EXPECT_TRUE(Shown(hud->BtnLimitGift()));
    EXPECT_FALSE(Shown(hud->BtnOnLineReward()));
    EXPECT_EQ(hud->LimitGiftTime()->Text(), "20:00");

    // Replaces the unlocks and thereby drops the activity bit. The packs stay in the list, so the
    // corner falls back to the online countdown and returns to the pack once the bit is set again.
    user.SystemUnlock()->SetValue(online);
    EXPECT_FALSE(Shown(hud->BtnLimitGift())) << "no packs while the activities are locked";
    EXPECT_TRUE(Shown(hud->BtnOnLineReward()));
    user.SystemUnlock()->SetValue(online | activity);
    ASSERT_TRUE(Shown(hud->BtnLimitGift()));

    // The gift becomes claimable: the next tick hands the corner to it.
    user.SetLastOnlineRewardTime(now - platform::TimeSpan::FromMinutes(11));
    Wait(1.1f);
    EXPECT_TRUE(Shown(hud->BtnOnLineReward()));
    EXPECT_FALSE(Shown(hud->BtnLimitGift()));
    // The countdown is hidden since there is nothing left to wait for. The order is thus a
    // claimable gift, then a pack, then a gift still counting down.
    EXPECT_FALSE(Shown(hud->OnlineCountDown()->GetGameObject()));
    EXPECT_TRUE(Config::OnlineGiftDay::CanGetReward());
}

}  // namespace
}  // namespace Orvex::Data::Test
