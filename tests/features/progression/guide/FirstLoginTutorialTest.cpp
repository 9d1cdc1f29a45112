// The first tutorial's script on the shipped "TeachMap" scene, over the main battle of the running
// local server with the real battle menu: the guided clicks on the artifact button (automatic after
// 2 s, cancelled by an earlier click, the other buttons off meanwhile), a skip in the middle of the
// artifact guide, the supporter's three hits on the boss and the boss's small monsters.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttackArgs.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/MainBattleServerFixture.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "data/modes/BossFightConfigTable.h"
#include "features/progression/guide/FirstLoginTutorial.h"
#include "features/progression/guide/TutorialShared.h"
#include "features/progression/guide/timeline/TimelineClips.h"
#include "features/progression/guide/timeline/TimelineScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "support/CheckoutPaths.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"

namespace Orvex::Data::Test {
namespace {

using Guide::FirstLoginTutorial;
using platform::GameObject;
using platform::ui::UiCollider;
// The fixtures have members of the name.
using TutorialMonster = ::Orvex::Data::Monster;

// Plays the tutorial script of a timeline scene inside a started battle and watches what it does
// to the menu, the boss and the monster list. SetUp builds the UI tree, starts the battle, and
// only then loads the scene and looks up the script and the guided button. The tests call the
// script directly or start its coroutine, then move time on with Frames and compare the state just
// before and just after each expected moment. TearDown lets go of the button and the scene before
// the battle is taken down.
std::string TeachMapScene() {
    // A file that cannot be opened gives an empty text here, not an error.
    std::ifstream in(::TestSupport::SourceDir() + "/assets/Resources/Timelines/TeachMap.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FirstLoginTutorialTest : public MainBattleServerFixture {
protected:
    void SetUp() override {
        MainBattleServerFixture::SetUp();
        tables.LoadSample<Config::BossFightConfigTable>();
        BattleHud::RegisterTemplates();
        BattleMenuLogic::RegisterTemplate();
        BattleMenuLogic::Install();
        // These registrations, like the menu's above, come before the battle starts and the scene
        // is loaded.
        Guide::TimelineClips::Register();
        Guide::RegisterFirstLoginTutorialKind();
        Guide::RegisterTutorialResources();
        auto* root = GameObject::Create("UI Root");
        root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1560);
        GameObject::Create("Camera", root)->AddComponent<platform::ui::UiCamera>();
        GameObject::Create("UIManager", root)->AddComponent<UI::UIManager>();
        auto* groupRoot = GameObject::Create("BattleMenuGroupRoot", root);
        GameObject::Create("BattleMenuGroup", root)
            ->AddComponent<UI::BattleMenuUIGroupManager>()
            ->GroupRoot = groupRoot->GetTransform();
        // The UI tree has to stand by now: the menu instance is expected right after the start,
        // and the player whose position is used below belongs to the battle.
        Begin();
        ASSERT_NE(BattleMenuLogic::Instance(), nullptr);
        scene = Guide::TimelineScene::Load(TeachMapScene());
        // Moving the root carries the scene's objects along, so the scene is played around the
        // player.
        scene->Root()->GetTransform()->SetPosition(
            manager->ControllPlayer()->GetTransform()->Position());
        script = scene->Get<FirstLoginTutorial>("Tutorial");
        ASSERT_NE(script, nullptr);
        button = Button(FirstLoginTutorial::kArtifactButton);
        ASSERT_NE(button, nullptr);
        // Counts every click the button's listener raises, whether the guide or a test made it.
        // The handler captures the fixture, so the token is kept to unsubscribe it in TearDown.
        ownClicks = platform::ui::UiEventListener::Get(button->GetGameObject())
                        ->onClick.Subscribe([this](GameObject*) { ++clicks; });
    }
    void TearDown() override {
        // TearDown also runs when an assertion stopped SetUp early, so the button and the scene
        // may be unset. The weak reference also covers a button that has been destroyed meanwhile.
        if (UiCollider* b = button.Get())
            platform::ui::UiEventListener::Get(b->GetGameObject())->onClick.Unsubscribe(ownClicks);
        if (scene)
            scene->Destroy();
        scene.reset();
        MainBattleServerFixture::TearDown();
        // The seams and roles are static and would otherwise reach into the next test.
        UI::MenuSeams::Reset();
        UI::MenuRoles::Reset();
    }

    // Null stands both for a missing button and for one without a collider.
    static UiCollider* Button(const char* name) {
        GameObject* object = Guide::BattleMenuButton(name);
        return object != nullptr ? object->GetComponent<UiCollider>() : nullptr;
    }
    // Whether each battle-menu button but the guided one can be clicked.
    static std::vector<bool> OtherButtonsOn() {
        // The states are kept in the order the colliders are found, so two results can be compared
        // button by button as long as the menu keeps the same colliders.
        std::vector<bool> on;
        for (UiCollider* collider :
             BattleMenuLogic::Instance()->GetGameObject()->GetComponentsInChildren<UiCollider>(
                 true)) {
            if (collider->GetGameObject()->Name() != FirstLoginTutorial::kArtifactButton)
                on.push_back(collider->Enabled());
        }
        return on;
    }
    void Frames(double seconds) {
        // Time is counted in thirtieths of a second and rounded to the nearest frame: 0.3 s gives
        // 9 steps and 1.0 / 30 gives 1. Without the added half, a product just under a whole
        // number would lose a frame.
        for (int i = 0, n = static_cast<int>(seconds * 30 + 0.5); i < n; ++i) {
            Net::ReplyWait::Await();
            Step();
        }
    }
    void StartGuide() {
        script->StartCoroutine(script->StartBattleGuide(
            FirstLoginTutorial::kGuideDelay, FirstLoginTutorial::kArtifactButton,
            FirstLoginTutorial::kAutoClickTime, FirstLoginTutorial::kGuideFinger, true));
    }

    std::unique_ptr<Guide::TimelineScene> scene;
    // Belongs to the scene, so it must not be used once the scene is destroyed.
    FirstLoginTutorial* script = nullptr;
    platform::WeakRef<UiCollider> button;
    platform::SubscriptionToken ownClicks = 0;
    int clicks = 0;  // the artifact button's own click handling
};

TEST_F(FirstLoginTutorialTest, AGuidedClickIsMadeAfterTwoSecondsUnlessThePlayerClicksFirst) {
    const std::vector<bool> before = OtherButtonsOn();
    // At least one other button must be on beforehand, or finding none on during the guide would
    // prove nothing.
    ASSERT_NE(std::count(before.begin(), before.end(), true), 0);
    StartGuide();
    Frames(0.3);
    EXPECT_EQ(script->GuidedButton(), button.Get());
    ASSERT_NE(script->GuideEffect(), nullptr) << "the finger on the button";
    // The finger follows the button (made of its pictures, no widget of its own) and draws over the
    // battle menu: it stood at the screen's centre, drawn under the menu's buttons.
    const platform::Vector3 finger = script->GuideEffect()->GetTransform()->Position();
    const platform::Vector3 at = button->GetTransform()->Position();
    EXPECT_NEAR(finger.x, at.x, 1e-4f);
    EXPECT_NEAR(finger.y, at.y, 1e-4f);
    const auto* fingerPanel = script->GuideEffect()->GetComponent<platform::ui::UiPanel>();
    const auto* menuPanel =
        BattleMenuLogic::Instance()->GetGameObject()->GetComponent<platform::ui::UiPanel>();
    ASSERT_NE(fingerPanel, nullptr);
    ASSERT_NE(menuPanel, nullptr);
    EXPECT_GT(fingerPanel->Depth(), menuPanel->Depth());
    const std::vector<bool> during = OtherButtonsOn();
    EXPECT_EQ(std::count(during.begin(), during.end(), true), 0)
        << "only the guided button can be clicked";
    // This reaches 2.1 s after the start, still without a click, because the two seconds run from
    // the set-up after the guide's delay. The next 0.2 s reach 2.3 s, by which time the click must
    // have come.
    Frames(1.8);
    EXPECT_EQ(clicks, 0);
    Frames(0.2);
    EXPECT_EQ(clicks, 1) << "clicked for the player 2 s after the set-up";
    EXPECT_EQ(script->GuidedButton(), nullptr);
    EXPECT_EQ(script->GuideEffect(), nullptr);
    // Each button returns to its own earlier state, so one that was off before the guide stays
    // off.
    EXPECT_EQ(OtherButtonsOn(), before);

    // The player's own click before the two seconds cancels the automatic one.
    StartGuide();
    // Late enough for the set-up to be done, early enough to come before the automatic click.
    Frames(1.0);
    platform::ui::UiEventListener::Get(button->GetGameObject())->OnClick();
    EXPECT_EQ(clicks, 2);
    // No frame is run after the click, so the click itself has to turn the other buttons back on.
    EXPECT_EQ(OtherButtonsOn(), before);
    // This goes well past the moment of the automatic click, so a count still at 2 shows that it
    // was dropped, not merely late.
    Frames(3.0);
    EXPECT_EQ(clicks, 2);

    // A button the menu lacks ends the guide at once.
    script->StartCoroutine(script->StartBattleGuide(0, "NoSuchButton", 2, "", true));
    // No frame is run here either: the coroutine starts at once and meets the missing button
    // before its first wait.
    EXPECT_EQ(ErrorsNaming("no btn  named:NoSuchButton"), 1);
    EXPECT_EQ(OtherButtonsOn(), before);
}

TEST_F(FirstLoginTutorialTest, ASkipInTheArtifactGuideClearsItAndEndsTheTutorialOnce) {
    const std::vector<bool> before = OtherButtonsOn();
    script->OnGuideSkillFinish();
    EXPECT_GT(script->SkillEffectCount(), 0u) << "ready marks on the skill buttons";
    script->BeginArtifactGuide();
    EXPECT_EQ(script->SkillEffectCount(), 0u) << "the marks go as the artifact guide begins";
    Frames(0.5);
    ASSERT_NE(script->GuideEffect(), nullptr);
    // Called again in the middle of the guide, so Skip has to leave no ready marks behind,
    // whatever this call puts up.
    script->OnGuideSkillFinish();
    script->Skip();
    EXPECT_TRUE(script->HasFinished());
    EXPECT_EQ(script->GuidedButton(), nullptr);
    EXPECT_EQ(script->GuideEffect(), nullptr);
    EXPECT_EQ(script->SkillEffectCount(), 0u);
    EXPECT_EQ(OtherButtonsOn(), before);
    Frames(3.0);
    EXPECT_EQ(clicks, 0) << "the pending automatic click went with the skip";
    // The skip has already ended the tutorial, so this second finish must do nothing; another
    // hand-over would log the error below twice.
    script->OnTutorialFinish();
    Frames(0.1);
    // The end's hand-over ran once (here without a battle flow to start the town's battle).
    EXPECT_EQ(ErrorsNaming("no battle flow to start the main battle"), 1);
}

TEST_F(FirstLoginTutorialTest, TheSupportersHitsLeaveTheBossAtItsSettingAndShowFixedNumbers) {
    std::vector<TutorialMonster*> current = monsters->CurrentMonsters();
    ASSERT_FALSE(current.empty());
    TutorialMonster* boss = current.front();
    monsters->SetBoss(boss);
    Person* person = boss->person();
    person->PersonAttr()->MaxHp = 10000;
    person->SetHP(10000);
    // The HP the boss is to be left with after the last hit, not an amount to take away.
    scene->Get<Guide::HitBossInfo>("SupporterHit")->SetBossHp = 100;
    std::vector<std::pair<float, float>> hits;  // shown damage, HP after
    // Other hits may be sent during the battle, so only the supporter's on this boss are kept. HP
    // is read inside the handler, which ties each figure to its own message.
    auto seen = platform::rx::MessageBroker::Default().Receive<PersonAttackArgs>().Subscribe(
        [&](const PersonAttackArgs& hit) {
            if (hit.target() == person && hit.isAttackBySupport())
                hits.emplace_back(hit.Damage(), person->ReactiveHp.Value());
        });
    script->SupportUseSkill(scene->Find("SupporterHit"));
    // Checked before any frame, so the boss must be frozen by the call itself.
    EXPECT_FALSE(boss->Enabled()) << "frozen";
    EXPECT_NE(person->HitLessMask & 1, 0);
    Frames(0.3);
    EXPECT_TRUE(hits.empty()) << "the first hit comes after 0.4 s";
    Frames(2.0);
    // The handler writes to a local list, so it is released before that list goes out of scope.
    seen.Dispose();
    // The shown damage is not what the boss loses. The whole drop is 10000 - 100 = 9900, and the
    // hits take 1980, 2970 and 4950 of it, which is 20, 30 and 50 percent, leaving 8020, 5050 and
    // 100.
    EXPECT_EQ(hits, (std::vector<std::pair<float, float>>{
                        {20000.0f, 8020.0f}, {50000.0f, 5050.0f}, {99999.0f, 100.0f}}));
}

TEST_F(FirstLoginTutorialTest, TheBossSummonsOneSmallMonsterPerPointGroupedInPointOrder) {
    // A monster that is not in this list counts as summoned.
    const std::vector<TutorialMonster*> before = monsters->CurrentMonsters();
    script->BossSpawnMonsters();
    Frames(0.4);
    EXPECT_EQ(monsters->CurrentMonsters().size(), before.size()) << "they come after 0.5 s";
    std::vector<int> groups;
    std::vector<float> xs;
    // Steps one frame at a time from 0.4 s, for at most 10 frames, and stops at the first frame
    // with a new monster. All three therefore have to appear in the same frame, and their
    // positions are read before they can walk far from their points.
    for (int frame = 0; frame < 10 && groups.empty(); ++frame) {
        Frames(1.0 / 30);
        for (TutorialMonster* monster : monsters->CurrentMonsters()) {
            if (std::find(before.begin(), before.end(), monster) != before.end())
                continue;
            groups.push_back(monster->GroupId());
            xs.push_back(monster->GetTransform()->Position().x);
        }
    }
    EXPECT_EQ(groups, (std::vector<int>{1, 2, 3}));
    // The sizes must match before the loop uses one index for both lists. Monster i is then held
    // against point i, so a right set in the wrong order fails too.
    ASSERT_EQ(xs.size(), script->SpawnPosForSmallMonsters.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], script->SpawnPosForSmallMonsters[i]->GetTransform()->Position().x, 0.01f)
            << i;
}

}  // namespace
}  // namespace Orvex::Data::Test
