// The battle manager's state before a battle, its global data's Clear, the targeting reactions and
// checks, and the answers it gives the layers below once installed.
#include "FlowFixture.h"
#include "Messages/GuildMsg.pb.h"
#include "app/AppManager.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/flow/BattleGuideSeam.h"
#include "data/hero/BattlePointPopGate.h"
#include "platform/engine/CharacterController.h"
#include "state/tower/TowerTargets.h"
#include "state/updates/StateTargets.h"
#include "ui/menu/MenuSeams.h"
#include "ui/popups/PopupSeams.h"

namespace Orvex::Data::Test {
namespace {

using GameMode = GameManager::GameMode;

// Adds nothing to the flow fixture. The manager exists, but its Install has not been called, so
// these tests speak to it directly; the tests of the answers it gives other layers use
// InstalledGameManager.
class GameManagerStateTest : public FlowFixture {};

TEST_F(GameManagerStateTest, BeforeAnyBattleNothingIsOnTheField) {
    EXPECT_EQ(manager->_currentMode(), GameMode::None);
    EXPECT_EQ(manager->CurrentFloor(), 0);
    // The shown floor starts at 1 although the current floor is still 0, so the two must not be
    // taken for the same value before a battle.
    EXPECT_EQ(manager->ShowCurrentFloor.Value(), 1);
    EXPECT_FALSE(manager->IsPlayingSubStory());
    Person* someone = Monster({});
    // Null is asked as well because no hero and no ghost are set yet: a bare pointer comparison
    // would find null equal to null and answer yes.
    for (const Person* person : {static_cast<Person*>(nullptr), someone}) {
        EXPECT_FALSE(manager->IsControllPlayer(person));
        EXPECT_FALSE(manager->IsGhostPlayer(person));
    }
    // With no requirement callback installed the recommended point is 0 for a floor, not an error.
    EXPECT_EQ(manager->GetBattleRecommendPoint(5), 0u);
}

TEST_F(GameManagerStateTest, SubStoriesAreTenToThirteenAndFifteenToTwenty) {
    // Walks the modes by number to catch the edges of both ranges and the gap at 14, which is no
    // sub-story.
    for (int mode = 0; mode <= 28; ++mode) {
        manager->_currentMode(static_cast<GameMode>(mode));
        const bool subStory = (mode >= 10 && mode <= 13) || (mode >= 15 && mode <= 20);
        EXPECT_EQ(manager->IsPlayingSubStory(), subStory) << mode;
    }
}

TEST_F(GameManagerStateTest, ClearGivesNewGlobalsAndLeavesOldSubscribersBehind) {
    std::vector<std::pair<bool, bool>> seen;
    // Subscribing delivers the current value at once, so the list already holds one pair before
    // anything changes.
    auto old = GameManager::IsNewMail().Subscribe([&](const auto& pair) { seen.push_back(pair); });
    GameManager::IsNewMail().SetValue({true, false});
    GameManager::GuildApplicants().Add(std::make_shared<Message::GuildMemberMsg>());

    // Clear puts new objects in place of the old ones. The subscriber stays tied to the old pair,
    // so the change made to the new one below does not reach it, and code that must survive a
    // Clear has to subscribe again.
    GameManager::Clear();
    EXPECT_EQ(GameManager::IsNewMail().Value(), std::make_pair(false, false));
    EXPECT_EQ(GameManager::CurrentGuildInfo().Value(), nullptr);
    EXPECT_EQ(GameManager::GuildApplicants().Count(), 0);
    GameManager::IsNewMail().SetValue({false, true});
    EXPECT_EQ(seen.size(), 2u);  // the first value and the change before the Clear
    old.Dispose();
}

TEST_F(GameManagerStateTest, OnlyTheHerosOwnCriticalShakesTheCamera) {
    auto* hero = TeamHero(TeamModel({1001}));
    auto* other = Monster({5, 0, 0});
    CountingCamera camera;
    manager->ControllPlayer_ = hero;
    manager->_playerCamera = &camera;
    manager->SubscribeBattleMessages();
    // The first row is the one that shakes; the others depart from it in the kind of damage, the
    // support flag or the owner. The support flag alone is enough to stop the shake even when the
    // hero is named as owner.
    struct Case {
        Person* owner;
        DamageType type;
        bool bySupport;
        int shakes;
    } cases[] = {
        {hero->person(), DamageType::Critical, false, 1},
        {hero->person(), DamageType::SkillCritical, false, 0},
        {hero->person(), DamageType::Critical, true, 0},
        {Slot(*hero, 0)->person(), DamageType::Critical, false, 0},
        {other, DamageType::Critical, false, 0},
    };
    for (const auto& c : cases) {
        // The count starts afresh for each row, so a shake from an earlier row cannot hide a
        // missing one.
        camera.shakes = 0;
        platform::rx::MessageBroker::Default().Publish(
            PersonAttackArgs(c.owner, other, 10, c.type, c.bySupport, 1));
        EXPECT_EQ(camera.shakes, c.shakes) << static_cast<int>(c.type) << " " << c.bySupport;
    }
    // The camera is a local of this test and the manager holds a bare pointer to it, so this also
    // detaches it before it goes out of scope.
    manager->_playerCamera = nullptr;  // no camera: nothing to shake, nothing fails
    platform::rx::MessageBroker::Default().Publish(
        PersonAttackArgs(hero->person(), other, 10, DamageType::Critical, false, 1));
}

TEST_F(GameManagerStateTest, OnlyTheHerosOrGhostsSelectionShowsTheTargetsBar) {
    auto* hero = TeamHero(TeamModel({1001}));
    auto* ghost = TeamHero(OtherModel());
    auto* shown = Monster({5, 0, 0});
    // The target itself decides whether selecting it may show a bar; the other monster keeps the
    // default and serves as the refusal.
    shown->IsShowHpWhenSelected = true;
    auto* plain = Monster({-5, 0, 0});
    manager->ControllPlayer_ = hero;
    manager->GhostPlayer = ghost;
    manager->SubscribeBattleMessages();
    std::vector<MessageParamShowPersonHpUpHead> bars;
    subscriptions.Add(
        platform::rx::MessageBroker::Default().Receive<MessageParamShowPersonHpUpHead>().Subscribe(
            [&](const auto& m) { bars.push_back(m); }));
    // Two conditions have to hold together: the selector is the hero or the ghost, and the target
    // is one that shows its HP. A supporter's choice, a monster choosing the hero and a cleared
    // selection each break one of them.
    struct Case {
        Person* owner;
        Person* target;
        bool bar;
    } cases[] = {
        {hero->person(), shown, true},
        {ghost->person(), shown, true},
        {Slot(*hero, 0)->person(), shown, false},
        {plain, hero->person(), false},
        {hero->person(), plain, false},
        {hero->person(), nullptr, false},
    };
    for (const auto& c : cases) {
        bars.clear();
        platform::rx::MessageBroker::Default().Publish(MessageParamTargetSelect{c.owner, c.target});
        // The broker delivers within Publish, so the result can be read straight away. The
        // assertion stops the test before the first bar is read from an empty list.
        ASSERT_EQ(bars.size(), c.bar ? 1u : 0u);
        if (c.bar) {
            EXPECT_TRUE(bars[0].isShow);
            EXPECT_EQ(bars[0].target, c.target);
            EXPECT_EQ(bars[0].hpType, MessageParamShowPersonHpUpHead::HpType::Monster);
        }
    }
}

TEST_F(GameManagerStateTest, HighlightAsksTheOutlineOnlyWhenThereIsOne) {
    auto* target = Monster({});
    manager->HighlightTarget(target);  // no outline seam: nothing
    std::vector<platform::GameObject*> outlined;
    // The callback refers to a local list; the flow fixture's teardown resets the seams, so it
    // does not outlive the test.
    BattleFlowSeams::Current().OutLine = [&](platform::GameObject& o) {
        outlined.push_back(&o);
        return true;
    };
    // The seam takes a reference, so a null target has to be turned away before the call; the
    // single entry expected below shows that it was.
    manager->HighlightTarget(nullptr);
    manager->HighlightTarget(target);
    EXPECT_EQ(outlined, std::vector<platform::GameObject*>{target->GetGameObject()});
}

TEST_F(GameManagerStateTest, RecommendedPointComesFromTheInstalledCallback) {
    // The floor is passed through unchanged and the result returned as it is: floor 7 gives 700.
    manager->_getBattleRequirement = [](std::int32_t floor) { return floor * 100; };
    EXPECT_EQ(manager->GetBattleRecommendPoint(7), 700u);
}

TEST_F(GameManagerStateTest, LeaderSkillChecksFollowLevelRankAndTheFirstSlot) {
    UserData& user = UserData::Instance();
    // The two checks treat a missing supporter differently: one that is not owned is not reported
    // as locked, while an empty first slot counts as a wrong position.
    EXPECT_FALSE(manager->IsSupportLockedLeadSkill(1001, 5101));  // not owned
    EXPECT_TRUE(manager->IsSupportInErrPos(5101));                // empty first slot
    // 1001 leads with 5101 (index 0, from level 2) and 5102 (index 1, from level 4).
    auto record = Owned(user, 1001, 3, 1);
    // At level 3 the first skill is open (from 2) and the second still locked (from 4); at level 1
    // even the first is locked, and at level 5 both thresholds are met. Skill 9999 is not among
    // the supporter's lead skills, so no level opens it.
    struct Case {
        std::uint32_t level, skill;
        bool locked;
    } cases[] = {
        {3, 5101, false}, {3, 5102, true}, {1, 5101, true}, {5, 5102, false}, {5, 9999, true}};
    // The slot holds the same record whose level the loop changes, so both checks see each new
    // level without the slot being set again.
    user.Supporter(1)->SetValue(record);
    for (const auto& c : cases) {
        record->Level()->SetValue(c.level);
        EXPECT_EQ(manager->IsSupportLockedLeadSkill(1001, c.skill), c.locked) << c.level << c.skill;
        EXPECT_EQ(manager->IsSupportInErrPos(c.skill), c.locked) << c.level << c.skill;
    }
}

TEST_F(GameManagerStateTest, TheFirstControllerOfAnObjectStays) {
    auto* object = platform::GameObject::Create("Actor");
    auto* first = object->AddComponent<platform::CharacterController>();
    auto* second =
        platform::GameObject::Create("Other")->AddComponent<platform::CharacterController>();
    manager->AddCharacterC(object, first);
    // A second registration under the same object is ignored, not an overwrite, so callers keep
    // the controller they were first given.
    manager->AddCharacterC(object, second);
    EXPECT_EQ(manager->GetCharacterC(object), first);
    // The lookup goes by the object passed at registration, not by the one the controller sits on,
    // so the second controller's own object is unknown.
    EXPECT_EQ(manager->GetCharacterC(second->GetGameObject()), nullptr);
}

TEST_F(GameManagerStateTest, DelaysWaitInGameTimeAndTheAsyncOneWaitsForItsRoutine) {
    int ran = 0;
    auto delayed = manager->StartCoroutine(GameManager::DelayAction([&] { ++ran; }, 1.0f));
    // With an empty function there is no routine to wait for, and the delay ends after its 0.5 s.
    auto waitOnly = manager->StartCoroutine(GameManager::AsyncDelayAction({}, 0.5f));
    bool childDone = false;
    // Here the two waits add up: 0.5 s of delay and then 1 s of the child, so the outer routine
    // ends at about 1.5 s.
    auto chained = manager->StartCoroutine(GameManager::AsyncDelayAction(
        [&]() -> platform::Routine {
            co_await platform::WaitForSeconds{1.0f};
            childDone = true;
        },
        0.5f));
    // A step is a thirtieth of a second, and the checks sit between the deadlines at 0.5, 1.0 and
    // 1.5 s so that a frame more or less does not matter.
    Steps(12);  // 0.4 s
    EXPECT_TRUE(waitOnly.IsRunning());
    Steps(6);  // 0.6 s
    EXPECT_FALSE(waitOnly.IsRunning());
    EXPECT_EQ(ran, 0);
    Steps(15);  // 1.1 s
    EXPECT_EQ(ran, 1);
    // The child has started by now but is still waiting; a delay that did not wait for it would
    // already have ended.
    EXPECT_TRUE(chained.IsRunning());
    Steps(15);  // 1.6 s
    EXPECT_TRUE(childDone);
    EXPECT_FALSE(chained.IsRunning());
    EXPECT_FALSE(delayed.IsRunning());
}

// Installs the manager as the answer behind the seams of the player state, the tower, the pop-ups,
// the menu and the guides. Those seams are global, so the teardown has to undo each of them, or a
// later test would reach a manager that is gone.
class InstalledGameManager : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        GameManager::Install();
    }
    void TearDown() override {
        // The seams are emptied before the base teardown clears the manager's data and the battle
        // services, so none of them can be asked in between.
        StateTargets::Install(nullptr);
        TowerTargets::Install(nullptr);
        BattlePointPopGate::Install(nullptr);
        UI::PopupSeams::Reset();
        UI::MenuSeams::Reset();
        BattleGuideSeam::Reset();
        App::AppManager::RemoveManagerInstaller("GameManager");
        FlowFixture::TearDown();
    }
};

TEST_F(InstalledGameManager, ThePlayerStateReadsTheMailPairAtEachCall) {
    StateTargets& targets = StateTargets::Current();
    // The argument picks the half of the pair to raise and lowers nothing: true sets the first,
    // and the false that follows sets the second while the first stays up.
    targets.SetNewMail(true);
    EXPECT_EQ(GameManager::IsNewMail().Value(), std::make_pair(true, false));
    targets.SetNewMail(false);
    EXPECT_EQ(GameManager::IsNewMail().Value(), std::make_pair(true, true));
    GameManager::Clear();
    // Starts at a value the cleared pair cannot have, so the check below proves that the
    // subscription delivered something.
    std::pair<bool, bool> last{true, true};
    // The pair is fetched after the Clear, so this watches the new object; a reference kept from
    // before would miss the change that follows.
    auto watch = targets.NewMail().Subscribe([&](const auto& pair) { last = pair; });
    EXPECT_EQ(last, std::make_pair(false, false));
    targets.SetNewMail(true);
    EXPECT_EQ(last, std::make_pair(true, false));
    watch.Dispose();
    EXPECT_FALSE(targets.HasCurrentGuild());
    // Clearing when no guild is set must be harmless and leave the value null.
    targets.ClearCurrentGuild();
    EXPECT_EQ(GameManager::CurrentGuildInfo().Value(), nullptr);
}

TEST_F(InstalledGameManager, ModeAndPopUpQuestionsAreAnsweredByTheLiveManager) {
    StateTargets& state = StateTargets::Current();
    TowerTargets& tower = TowerTargets::Current();
    std::vector<std::int32_t> modes;
    auto watch = tower.CurrentMode().Subscribe([&](std::int32_t m) { modes.push_back(m); });
    for (GameMode mode : {GameMode::Tutorial, GameMode::Tutorial2, GameMode::Ulmarch}) {
        manager->_currentMode(mode);
        EXPECT_EQ(state.InTutorialMode(), mode != GameMode::Ulmarch);
        EXPECT_EQ(UI::PopupSeams::Current().CurrentMode(), static_cast<std::int32_t>(mode));
    }
    watch.Dispose();
    // The first entry, 4, is the None mode delivered on subscribing; 8, 7 and 0 are the three
    // modes set in the loop, in that order.
    EXPECT_EQ(modes, (std::vector<std::int32_t>{4, 8, 7, 0}));

    EXPECT_FALSE(state.CanPopBattlePointChange());
    // The hold from the tower and the Begin of the gate add up, so timeCannotPop stands at 2. One
    // release is not enough: the pop-up stays barred until End has also been called, so each hold
    // needs its own release.
    tower.HoldBattlePointChangePopup();
    BattlePointPopGate::Begin();
    EXPECT_EQ(manager->timeCannotPop, 2u);
    tower.ReleaseBattlePointChangePopup();
    EXPECT_FALSE(BattlePointPopGate::CanPop());
    BattlePointPopGate::End();
    EXPECT_TRUE(state.CanPopBattlePointChange());
    EXPECT_TRUE(tower.CanPopBattlePointChange());
    EXPECT_FALSE(UI::PopupSeams::Current().IsGameStart());
    // The flag is changed after Install, so the answer shows that the seam reads the manager at
    // each call and keeps no earlier value.
    manager->isRunBackGround_.SetValue(true);
    EXPECT_TRUE(UI::PopupSeams::Current().IsRunBackGround());
}

TEST_F(InstalledGameManager, TheTownViewAppliesWithABattleBehindOrNoModeRunning) {
    const struct {
        GameMode mode;
        bool background;
        bool town;
    } cases[] = {{GameMode::None, false, true},
                 {GameMode::Ulmarch, false, false},
                 {GameMode::Ulmarch, true, true},
                 {GameMode::TowerUlmarch, false, false}};
    for (const auto& c : cases) {
        manager->_currentMode(c.mode);
        manager->isRunBackGround_.SetValue(c.background);
        EXPECT_EQ(UI::MenuSeams::Call("TownViewApplies", UI::MenuSeams::Current().TownViewApplies),
                  c.town)
            << static_cast<int>(c.mode) << " " << c.background;
    }
}

TEST_F(InstalledGameManager, TheGuidesReadTheLiveModeFloorAndShownFloor) {
    manager->_currentMode(GameMode::TowerUlmarch);
    EXPECT_EQ(BattleGuideSeam::Mode(), GameMode::TowerUlmarch);
    // The guides' floor is the current floor, not the shown one; the two are separate values, and
    // only the shown one changes below.
    EXPECT_EQ(BattleGuideSeam::Floor(), manager->CurrentFloor());
    std::vector<std::int32_t> shown;
    auto watch =
        BattleGuideSeam::ShownFloor().Subscribe([&](std::int32_t f) { shown.push_back(f); });
    manager->ShowCurrentFloor.SetValue(5);
    watch.Dispose();
    // The 1 is the starting value, delivered on subscribing; the 5 arrives through the manager's
    // own property.
    EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 5}));
}

}  // namespace
}  // namespace Orvex::Data::Test
