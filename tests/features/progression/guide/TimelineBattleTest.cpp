// Timeline scenes in the main battle of the running local server's tables (seed 7), with the
// battle HUD, the base menu group and its dialogue menu: the sample boss scene from start to skip
// and the same again for the seed, the HP demonstration stopped half way, the spawn clips'
// monsters, sounds and errors, the hero hidden for a timeline, and the button guide's auto-tap; the
// scripted guides that act on the battle: the walk into a portal and the fast-battle button's show.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "state/model/UserDataIncludes.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/actors/HitlessWhenHpLow.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/effects/ScreenEffects.h"
#include "battle/flow/MainBattleServerFixture.h"
#include "battle/hud/BattleHud.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/hud/UIShowHp.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/modes/ModeLimitSources.h"
#include "features/progression/guide/FirstLoginTutorial2.h"
#include "features/progression/guide/GuideMaskWidget.h"
#include "features/progression/guide/SpecialGuides.h"
#include "features/progression/guide/timeline/TimelineClips.h"
#include "features/progression/guide/timeline/TimelineDialog.h"
#include "features/progression/guide/timeline/TimelineGuide.h"
#include "features/progression/guide/timeline/TimelineScene.h"
#include "features/progression/guide/timeline/TimelineSpawns.h"
#include "platform/base/Random.h"
#include "platform/engine/Animator.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/ui/UiTools.h"
#include "platform/ui/UiWidget.h"
#include "support/CheckoutPaths.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MenuRegistration.h"
#include "ui/menu/MenuRoles.h"
#include "ui/menu/MenuSeams.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/PopupSeams.h"

namespace Orvex::Data::Test {
namespace {

using Guide::TimelineScene;
using platform::GameObject;
using platform::PlayableDirector;
using platform::Vector3;
// The fixtures have members of the name.
using MonsterActor = ::Orvex::Data::Monster;

// Reads the whole scene text from the checkout's assets. A file that cannot be opened gives an
// empty string here, not an error.
std::string ReadSample() {
    std::ifstream in(::TestSupport::SourceDir() +
                     "/assets/Resources/Timelines/SampleBossScene.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Distance on the ground plane. Height is left out, so a monster still above or below the portal
// mark is measured the same way.
float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A monster that came into the battle, seconds after the scene began.
struct Landing {
    // Taken from the fixture's own frame count, so it moves in steps of 1/30 s.
    double at;
    Vector3 where;
    MonsterActor::MonsterType type;
    // Borrowed from the battle and used to match head-bar messages to this monster.
    const Person* actor;
};

// A menu with no behaviour of its own. The builder passed to ORVEX_MENU in the auto-tap test gives
// it its one button.
class AutoTapMenu final : public UI::MenuBase {
public:
    AutoTapMenu() = default;
    AutoTapMenu(const AutoTapMenu&) = default;
    PLATFORM_CLONABLE(AutoTapMenu)
};

// Plays a timeline inside a running battle and records what comes of it. A test calls Begin, then
// PlayAtHero, which resets the records and starts the clock, then Frame or Frames. Meanwhile the
// subscription made in SetUp collects head-bar messages and Frame collects landings, and the test
// compares both with expected times and values.
class TimelineBattleTest : public MainBattleServerFixture {
protected:
    void SetUp() override {
        MainBattleServerFixture::SetUp();
        tables.LoadSample<Config::BossFightConfigTable>();
        Config::ModeLimitSources::Install();
        BattleHud::RegisterTemplates();
        // A guide suite of this binary leaves its stand-in "BattleMenu" registered.
        BattleMenuLogic::RegisterTemplate();
        BattleMenuLogic::Install();
        Guide::TimelineClips::Register();
        Guide::TimelineDialogMenuLogic::Register();
        // The cast leaves any other kind of dialog that reaches this seam untouched.
        UI::MenuSeams::Current().InitTimelineDialog = [](UI::MenuBase& dialog) {
            if (auto* menu = dynamic_cast<Guide::TimelineDialogMenuLogic*>(&dialog))
                menu->InitMenu();
        };
        ScreenEffectShaders::InstallMenuSeams();
        auto* root = GameObject::Create("UI Root");
        root->AddComponent<platform::ui::UiRoot>()->SetManualSize(720, 1560);
        platform::GameObject::Create("Camera", root)->AddComponent<platform::ui::UiCamera>();
        base = GameObject::Create("UIManager", root)->AddComponent<UI::UIManager>();
        auto* groupRoot = GameObject::Create("BattleMenuGroupRoot", root);
        battleGroup = GameObject::Create("BattleMenuGroup", root)
                          ->AddComponent<UI::BattleMenuUIGroupManager>();
        // The group manager gets its root before any menu is popped into the group.
        battleGroup->GroupRoot = groupRoot->GetTransform();
        // Popping the dialogue is a coroutine, so the two steps after it give it frames to run
        // before a test asks for the dialogue menu.
        platform::RoutineRunner::Main().StartCoroutine(base->PopTimelineDialogMenu());
        Step();
        Step();
        // Each message becomes a short string with the bar type's number, paired with its target:
        // a show with hpType 1 is kept as "show:1". The lambda holds this, so the subscription has
        // to end before the fixture does.
        bars = platform::rx::MessageBroker::Default()
                   .Receive<MessageParamShowPersonHpUpHead>()
                   .Subscribe([this](const MessageParamShowPersonHpUpHead& m) {
                       headBars.emplace_back((m.isShow ? "show:" : "hide:") +
                                                 std::to_string(static_cast<int>(m.hpType)),
                                             m.target);
                   });
    }
    // The order matters: the subscription goes first, as its lambda writes to headBars, then the
    // scene while the battle it acts on still stands, then the battle. The seams are reset last so
    // that the next suite starts without this one's hooks.
    void TearDown() override {
        bars.Dispose();
        if (scene)
            scene->Destroy();
        scene.reset();
        MainBattleServerFixture::TearDown();
        UI::MenuSeams::Reset();
        UI::MenuRoles::Reset();
        UI::PopupSeams::Reset();
    }

    // The scene near the hero, played.
    PlayableDirector* PlayAtHero(const std::string& json) {
        // Replaces the scene held so far. Tests that play a second scene call Destroy and reset on
        // the first one beforehand.
        scene = TimelineScene::Load(json);
        const Vector3 hero = manager->ControllPlayer()->GetTransform()->Position();
        // The root is moved before the mark is read, since the mark's world position follows from
        // the root's. A mark at [0, 0, 6] in an unturned root thus stands 6 in front of the hero
        // along z.
        scene->Root()->GetTransform()->SetPosition(hero);
        // Without a PortalMark portalAt keeps its earlier value, so landings have a meaning just
        // in scenes that have one.
        if (GameObject* mark = scene->Find("PortalMark"))
            portalAt = mark->GetTransform()->Position();
        // The battle draws from the engine's generator as its server replies come; the scene
        // starts on the seed so that its own draws are the seed's.
        platform::Random::InitState(7);
        scene->Director()->Play();
        // With an empty set, monsters already in the battle count as new on the next frame. They
        // are still no landings unless they happen to stand at throwing distance from the portal.
        seen.clear();
        landings.clear();
        clock = 0;
        return scene->Director();
    }
    // One frame; notes the monsters that came in within a throw of the portal mark.
    void Frame() {
        Net::ReplyWait::Await();
        Step();
        // Counted by frames and not read from the engine's time, so the clock runs on while a
        // guide holds the time scale at 0. It advances after the step, so a message handled during
        // the step sees the time of the frame before.
        clock += 1.0 / 30;
        auto* monsters = MonsterManager::Instance();
        if (monsters == nullptr)
            return;
        // A monster gone is forgotten: the next one may take its address.
        std::set<MonsterActor*> current;
        for (MonsterActor* monster : monsters->CurrentMonsters()) {
            current.insert(monster);
            // A monster is judged once, on the first frame it is seen, before it can walk away
            // from its landing point. One that enters elsewhere and later crosses the ring around
            // the portal is therefore not taken for a landing.
            if (!seen.insert(monster).second)
                continue;
            const Vector3 at = monster->GetTransform()->Position();
            // Throws land 2.5 from the portal. The narrow band of 0.05 tells them from the
            // battle's own monsters.
            if (std::abs(Flat(at, portalAt) - 2.5f) < 0.05f)
                landings.push_back({clock, at, monster->type, monster->person()});
        }
        std::erase_if(seen, [&](MonsterActor* m) { return !current.count(m); });
    }
    // Rounds to whole frames at 30 a second, halves upwards: 0.75 s is 22.5 and runs 23 frames,
    // 1.25 s is 37.5 and runs 38.
    void Frames(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 30)); i < n; ++i)
            Frame();
    }
    Guide::TimelineDialogMenuLogic* Dialog() const {
        return Guide::TimelineDialogMenuLogic::Current();
    }
    Person* Hero() const { return manager->ControllPlayer()->person(); }

    // The sample scene from its start to its skip; its log of lines, landings and HP.
    std::string RunSample() {
        // Called twice in one test, so it ends by putting away its scene and messages. The log
        // holds rounded values, so two runs can be compared as plain text without float noise.
        Begin();
        PlayableDirector* director = PlayAtHero(ReadSample());
        std::ostringstream log;
        Frames(1.0);
        Guide::TimelineDialogMenuLogic* menu = Dialog();
        EXPECT_TRUE(menu->GetGameObject()->ActiveSelf());
        EXPECT_EQ(menu->LeftName()->Text(), "Mira");
        EXPECT_EQ(menu->Dialog()->Text(), "The gate opens, Climb!");
        Frames(0.75);
        EXPECT_NEAR(menu->Panel()->Alpha(), 0.5f, 0.07f) << "the opening line fades";
        // Kept to a tenth, so an alpha of 0.48 and one of 0.52 both log as 5.
        log << "alpha " << std::lround(menu->Panel()->Alpha() * 10) << "\n";
        // The picture is for looking at. No expectation reads it, and a second run writes over the
        // first one's file.
        std::filesystem::create_directories(ULMARCH_UI_SNAPSHOTS);
        platform::ui::UiSnapshot::WritePng(
            std::string(ULMARCH_UI_SNAPSHOTS) + "/timeline-dialogue.png",
            platform::ui::UiSnapshot::Render());
        Frames(1.25);
        EXPECT_EQ(menu->RightName()->Text(), "Climb") << "the hero's own line on the right";
        // About 3 s have been played by now, so the tap moves the timeline ahead by some 2 s. The
        // last landing is due at 2.7 s, which is why all three are recorded before the jump.
        platform::ui::UiEventListener::Get(menu->Trigger())->OnClick();
        EXPECT_NEAR(director->time(), 5.0, 1e-3) << "the tap ends the line";
        // The dialogue is hidden on the frame after the jump, not within the tap itself.
        Frame();
        EXPECT_FALSE(menu->GetGameObject()->ActiveSelf());

        // Three monsters thrown at 1.5, 1.8 and 2.1 s land 0.6 s later, each 2.5 from the portal
        // and within 60 degrees of its facing (180: towards -z).
        EXPECT_EQ(landings.size(), 3u);
        const Vector3 portal = scene->Find("PortalMark")->GetTransform()->Position();
        for (std::size_t i = 0; i < landings.size(); ++i) {
            // Expected at 2.1, 2.4 and 2.7 s. The tolerance of 0.12 is less than half the gap of
            // 0.3, so a landing cannot pass in its neighbour's place.
            EXPECT_NEAR(landings[i].at, 2.1 + 0.3 * static_cast<double>(i), 0.12) << i;
            EXPECT_EQ(landings[i].type, MonsterActor::MonsterType::normal);
            // The angle is 0 towards -z and grows towards +x, in degrees. A monster 2.5 straight
            // in front of the portal has atan2(0, 2.5) = 0; one 2.5 to its side has atan2(2.5, 0)
            // = 90 and would fail the limit.
            const float offset =
                std::atan2(landings[i].where.x - portal.x, -(landings[i].where.z - portal.z)) *
                57.29578f;
            EXPECT_LE(std::abs(offset), 60.5f) << i;
            // Time goes into the log in frames and the position in hundredths of a unit.
            log << "land " << std::lround(landings[i].at * 30) << " "
                << std::lround(landings[i].where.x * 100) << " "
                << std::lround(landings[i].where.z * 100) << "\n";
        }

        // The HP demonstration: both bars shown, four drains of a quarter a second apart.
        auto* support = scene->Find("CompanionMark")->GetComponent<Person>();
        // An expectation with a return of its own, because the ASSERT macros need a function that
        // returns void and this one returns the log.
        EXPECT_NE(support, nullptr);
        if (support == nullptr)
            return log.str();
        const float full = Hero()->PersonAttr()->MaxHp;
        // Rounded down, so four drains may leave a rest: a full bar of 1001 loses 250 each time
        // and ends at 1, while 1000 ends at exactly 0.
        const float hurt = std::floor(full * 0.25f);
        EXPECT_FALSE(BattleMenuLogic::Instance()->PlayerHp()->Hide());
        EXPECT_FLOAT_EQ(support->HP(), full);
        // Shifts the readings by half a second, so that each falls between two drains and not on
        // the frame of one.
        Frames(0.5);
        for (int step = 1; step <= 4; ++step) {
            Frames(1.0);
            EXPECT_FLOAT_EQ(support->HP(), std::max(0.0f, full - hurt * static_cast<float>(step)))
                << step;
            log << "hp " << support->HP() << "\n";
        }
        // Just an upper bound, unlike the companion's exact values, as the hero is also taking
        // part in the battle.
        EXPECT_LT(Hero()->HP(), full - 3 * hurt) << "the hero's bar drains too";
        EXPECT_TRUE(BattleMenuLogic::Instance()->PlayerHp()->Hide());
        EXPECT_EQ(Bars(support), (std::vector<std::string>{"show:0", "hide:0"}));

        // The skip jumps to the closing transition, which then closes the view.
        scene->Get<Guide::SkipTimeline>("Skip")->Skip();
        EXPECT_DOUBLE_EQ(director->time(), 11.0);
        Frames(1.2);
        // Logged and not expected: the comparison of the two runs is what checks it.
        log << "stopped " << (director->state() == platform::PlayState::Paused) << "\n";
        scene->Destroy();
        scene.reset();
        // The next run's companion may be created at this one's address, and Bars matches by
        // address, so old messages would be counted as its own.
        headBars.clear();
        return log.str();
    }

    // Found through the components created in SetUp; the fixture does not delete it.
    UI::UIManager* base = nullptr;
    UI::BattleMenuUIGroupManager* battleGroup = nullptr;
    // Empty between scenes. TearDown destroys one that a test left here.
    std::unique_ptr<TimelineScene> scene;
    // The monsters present at the last frame, by address. Frame drops those that are gone.
    std::set<MonsterActor*> seen;
    std::vector<Landing> landings;
    // The head-bar messages for one actor.
    std::vector<std::string> Bars(const Person* target) const {
        // Compares addresses and does not look into the actors, and keeps the order in which the
        // messages came.
        std::vector<std::string> seenBars;
        for (const auto& [bar, person] : headBars)
            if (person == target)
                seenBars.push_back(bar);
        return seenBars;
    }

    // Grows over the whole test. PlayAtHero does not clear it, so messages from before the scene
    // stay in it too.
    std::vector<std::pair<std::string, const Person*>> headBars;
    platform::rx::Disposable bars;
    double clock = 0;
    Vector3 portalAt;  // where the scene's portal mark stood when it began
};

TEST_F(TimelineBattleTest, TheSampleSceneShowsFadesSpawnsDrainsAndSkipsTheSameForOneSeed) {
    const std::string first = RunSample();
    const std::string second = RunSample();
    EXPECT_EQ(first, second);
    // Two logs without landings could also be equal, so this makes sure there was something to
    // compare.
    EXPECT_NE(first.find("land"), std::string::npos);
}

TEST_F(TimelineBattleTest, AnHpDemonstrationStoppedHalfWayHidesAtOnceAndDrainsToTheEnd) {
    Begin();
    // Set before the scene starts, so that a quarter is an even 250 and four drains end at exactly
    // 0.
    Hero()->PersonAttr()->MaxHp = 1000;
    PlayableDirector* director = PlayAtHero(R"({"name": "H", "objects": [{"name": "Mark"},
        {"name": "Friend"},
        {"name": "Hurt", "components": [{"kind": "ShowHurtHPInfo", "Player": "Mark", "Support": "Friend"}]}],
        "timeline": {"duration": 5, "tracks": [{"name": "T", "clips": [{"name": "h", "start": 0,
            "duration": 0.1, "behaviour": "ShowHurtHP", "strings": {"_input": "Hurt"}}]}]}})");
    // Friend has no component in the scene's text. Its Person is there to be read only after the
    // clip has started.
    Frame();
    auto* friendActor = scene->Find("Friend")->GetComponent<Person>();
    ASSERT_NE(friendActor, nullptr);
    EXPECT_EQ(friendActor->PersonAttr(), Hero()->PersonAttr()) << "the hero's attributes, shared";
    // Two of the four drains are over by now: 1000, 750, 500. The clip itself lasted 0.1 s, so the
    // drain does not depend on its length.
    Frames(2.5);
    EXPECT_FLOAT_EQ(friendActor->HP(), 500);
    director->Stop();
    EXPECT_TRUE(BattleMenuLogic::Instance()->PlayerHp()->Hide()) << "hidden at the stop";
    EXPECT_EQ(Bars(friendActor), (std::vector<std::string>{"show:0", "hide:0"}));
    Frames(2.0);
    EXPECT_FLOAT_EQ(friendActor->HP(), 0) << "750, 500, 250, 0";
    // The stop hides the bar once, and the drain that runs on to its end hides it once more.
    EXPECT_EQ(Bars(friendActor), (std::vector<std::string>{"show:0", "hide:0", "hide:0"}));
}

TEST_F(TimelineBattleTest, WavesBossAndCompanionFromTheirInfoObjects) {
    Begin();
    PlayAtHero(R"({"name": "W", "objects": [{"name": "PortalMark", "position": [0, 0, 6]},
        {"name": "Wave", "components": [{"kind": "SpawnWaveMonsterInfo", "_portPostion": "PortalMark",
           "_waveInterval": 5, "_monsterCount": 3, "_monsterIdInBossFightCfg": 1010}]},
        {"name": "Boss", "components": [{"kind": "SpawnMonsterBossInfo", "_portPostion": "PortalMark",
           "_monsterIdInBossFightCfg": 1011}]},
        {"name": "Missing", "components": [{"kind": "SpawnMonsterBossInfo", "_portPostion": "PortalMark",
           "_monsterIdInBossFightCfg": 4242}]},
        {"name": "Friend", "components": [{"kind": "SpawnSupportInfo", "_supportId": 17}]}],
        "timeline": {"duration": 1, "tracks": [{"name": "T", "clips": [
           {"name": "b", "start": 0, "duration": 0.1, "behaviour": "SpawnMonsterBossAsset", "strings": {"_input": "Boss"}},
           {"name": "m", "start": 0, "duration": 0.1, "behaviour": "SpawnMonsterBossAsset", "strings": {"_input": "Missing"}},
           {"name": "f", "start": 0, "duration": 0.1, "behaviour": "SpawnSupportAsset", "strings": {"_input": "Friend"}}]}]}})");
    // All three clips start at 0, and 2 s is long enough for the boss to be thrown and to land.
    Frames(2.0);
    ASSERT_EQ(landings.size(), 1u) << "the boss; the missing entry spawns nothing";
    EXPECT_EQ(landings[0].type, MonsterActor::MonsterType::boss);
    EXPECT_EQ(Bars(landings[0].actor), (std::vector<std::string>{"show:1"}))
        << "an Elite bar over the boss";
    EXPECT_EQ(ErrorsNaming("SpawnSupportInfo:Support not Found,17"), 1);
    EXPECT_EQ(ErrorsNaming("4242"), 1) << "the table's error for the missing entry";

    // A manual start replaces the clip's waves; the second wave throws after the pause.
    auto* wave = scene->Get<Guide::SpawnWaveMonsterInfo>("Wave");
    // The interval runs from the start of one wave to the start of the next. A wave of three takes
    // 1.9 s, which leaves 5 - 1.9 = 3.1 s of pause.
    EXPECT_NEAR(wave->Pause(), 3.1f, 1e-5f);
    wave->StartSpawn();
    // HasStarted tells of a manual start; the start that a clip makes does not set it.
    EXPECT_FALSE(wave->HasStarted());
    // Shorter than the second that passes before the first throw, so the routine started above is
    // replaced before it has thrown anything.
    Frames(0.5);
    landings.clear();
    clock = 0;
    wave->StartSpawnManual(2);
    EXPECT_TRUE(wave->HasStarted());
    Frames(8.0);
    // The last of the six is due at about 7.2 s, within the 8 s played. Had the first routine gone
    // on beside the manual one, there would be more than six.
    ASSERT_EQ(landings.size(), 6u) << "two waves of three, the clip's routine stopped";
    EXPECT_NEAR(landings[0].at, 1.6, 0.12);
    // Index 3 is the first monster of the second wave. It comes 5 s after the first wave's first
    // one, at 6.6 s.
    EXPECT_NEAR(landings[3].at, 1.9 + 3.1 + 1.6, 0.12) << "after a pause of 3.1 s";

    // The pause is worked out from the field at each call: 1 - 1.9 is negative, so the lower limit
    // applies.
    wave->_waveInterval = 1;
    EXPECT_FLOAT_EQ(wave->Pause(), 1.0f) << "a negative pause is 1 s";
}

TEST_F(TimelineBattleTest, APortalGoneMidWaveStopsTheThrowsButThrownSeedsLand) {
    Begin();
    PlayAtHero(R"({"name": "P", "objects": [{"name": "PortalMark", "position": [0, 0, 6]},
        {"name": "Wave", "components": [{"kind": "SpawnWaveMonsterInfo", "_portPostion": "PortalMark",
           "_waveInterval": 5, "_monsterCount": 3, "_monsterIdInBossFightCfg": 1010}]}],
        "timeline": {"duration": 1, "tracks": [{"name": "T", "clips": [
           {"name": "w", "start": 0, "duration": 0.1, "behaviour": "SpawnWaveMonsterAsset", "strings": {"_input": "Wave"}}]}]}})");
    // The first throw is made at 1.0 s and the next is due at 1.3 s, so exactly one seed is in the
    // air when the portal goes.
    Frames(1.15);
    ASSERT_EQ(landings.size(), 0u);
    GameObject::Destroy(scene->Find("PortalMark"));
    // Runs past 1.9 s, when a second seed would have landed. The landing is still recognised
    // without the mark, because portalAt is a copy taken at the start.
    Frames(1.0);
    EXPECT_EQ(landings.size(), 1u) << "the seed in the air lands; no further throws";
}

TEST_F(TimelineBattleTest, TheHiddenHeroComesBackOnlyWhenTheTimelineStops) {
    Begin();
    Player* player = manager->ControllPlayer();
    PlayableDirector* director = PlayAtHero(R"({"name": "Hide", "objects": [],
        "timeline": {"duration": 2, "tracks": [{"name": "T", "clips": [
           {"name": "h", "start": 0, "duration": 0.5, "behaviour": "HideControlPlayer"}]}]}})");
    // The clip is over at 0.5 s but the timeline lasts 2 s, so this looks at the hero between the
    // two ends.
    Frames(1.0);
    EXPECT_EQ(player->person()->state(), Person::PersonState::Lock)
        << "still locked after its clip";
    director->Stop();
    EXPECT_NE(player->person()->state(), Person::PersonState::Lock);
}

TEST_F(TimelineBattleTest, TheButtonGuidesAutoTapWaitsGameTime) {
    Begin();
    // The names AutoTapMenu and BtnGo have to match GuideMenuName and GuideBtnName in the scene
    // below, as the guide finds its button by them.
    ORVEX_MENU("AutoTapMenu", AutoTapMenu, [](GameObject& root, AutoTapMenu&) {
        auto* widget = platform::ui::UiTools::AddWidget<platform::ui::UiWidget>(&root, "BtnGo", 5);
        widget->SetDimensions(100, 40);
        platform::ui::UiTools::AddWidgetCollider(widget->GetGameObject());
    });
    UI::MenuBase* menu = nullptr;
    battleGroup->popMenu<AutoTapMenu>("AutoTapMenu", [&menu](AutoTapMenu* m) { menu = m; });
    // The menu arrives through a callback, perhaps some frames later, so this waits for up to 30
    // frames.
    for (int i = 0; i < 30 && menu == nullptr; ++i)
        Frame();
    ASSERT_NE(menu, nullptr);
    int taps = 0;
    // Counts every click on the button, whether the guide or the test makes it.
    platform::ui::UiEventListener::Get(menu->GetGameObject()->Find("BtnGo"))
        ->onClick.Subscribe([&taps](GameObject*) { ++taps; });
    // The pointer's kind has to be known before the scene that names it is loaded. It has no
    // fields to read, so the reader is left unused.
    Guide::TimelineSceneKinds::Register("GuideWidgetFollower",
                                        [](GameObject& o, Guide::SceneReader&) {
                                            return o.AddComponent<Guide::GuideWidgetFollower>();
                                        });
    // Both scenes are the same but for PauseGame, so a difference in the taps comes from the pause
    // alone.
    auto guide = [](bool pause) {
        return std::string(R"({"name": "G", "objects": [
            {"name": "Pointer", "active": false, "components": [{"kind": "GuideWidgetFollower"}]},
            {"name": "Info", "components": [{"kind": "PopBtnGuideInfo", "GuideMenuName": "AutoTapMenu",
               "GuideBtnName": "BtnGo", "AutoClickTime": 2, "EffectPrefab": "Pointer", "PauseGame": )") +
               (pause ? "true" : "false") + R"(}]}],
            "timeline": {"duration": 10, "tracks": [{"name": "T", "clips": [{"name": "g", "start": 0,
               "duration": 0.5, "behaviour": "PopBtnGuide", "strings": {"_input": "Info"}}]}]}})";
    };
    // Counts the pointers in the menu's parent and all below it, inactive ones included. The
    // scene's own Pointer object, from which the guide takes its effect, is not under that parent
    // and so is not counted.
    auto pointers = [&] {
        return menu->GetGameObject()
            ->GetTransform()
            ->Parent()
            ->GetGameObject()
            ->GetComponentsInChildren<Guide::GuideWidgetFollower>(true)
            .size();
    };

    PlayAtHero(guide(false));
    Frame();
    EXPECT_EQ(pointers(), 1u);
    Frames(2.1);
    EXPECT_EQ(taps, 1) << "tapped by itself after 2 s";
    // One more frame, after which the finished guide's pointer is gone from the tree.
    Frame();
    EXPECT_EQ(pointers(), 0u) << "the auto-tap finished the guide";
    scene->Destroy();
    scene.reset();

    PlayAtHero(guide(true));
    Frame();
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0f);
    // Longer than the AutoClickTime of 2 s, yet the wait does not move on with the time scale at
    // 0.
    Frames(3.0);
    EXPECT_EQ(taps, 1) << "no auto-tap while game time stands";
    // A click by hand still works during the pause. It ends the guide, and the time scale goes
    // back to 1.
    platform::ui::UiEventListener::Get(menu->GetGameObject()->Find("BtnGo"))->OnClick();
    EXPECT_EQ(taps, 2);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace Orvex::Data::Test

namespace Orvex::Data::Test {
namespace {

// A scene of the second tutorial's script: short empty stories, two wave portals of entry 1010,
// the centre point at the scene's root (placed at the hero).
std::string SecondTutorialScene() {
    // Every story is an object with a timeline of its own, 1 s long and without tracks. Each entry
    // ends in a comma, so another object has to follow the list, as Mark does. The spelling of the
    // names must be the same in the list and in the Tutorial component that refers to them.
    std::string stories;
    for (const char* story : {"Story1", "Story2", "Story3", "Story4", "Story5", "SkillGuideStroy"})
        stories += std::string(R"({"name": ")") + story +
                   R"(", "timeline": {"duration": 1, "tracks": []}},)";
    return R"({"name": "T", "objects": [)" + stories + R"(
        {"name": "Mark"}, {"name": "Elsewhere", "position": [4, 0, 4]},
        {"name": "Cam", "components": [{"kind": "Camera"}]},
        {"name": "P1", "components": [{"kind": "SpawnWaveMonsterInfo", "_portPostion": "Mark",
           "_waveInterval": 30, "_monsterIdInBossFightCfg": 1010}]},
        {"name": "P2", "components": [{"kind": "SpawnWaveMonsterInfo", "_portPostion": "Mark",
           "_waveInterval": 30, "_monsterIdInBossFightCfg": 1010}]},
        {"name": "Tutorial", "components": [{"kind": "FirstLoginTutorial2", "Story1": "Story1",
           "Story2": "Story2", "Story3": "Story3", "Story4": "Story4", "Story5": "Story5",
           "SkillGuideStroy": "SkillGuideStroy", "port1": "P1", "port2": "P2",
           "PlayerProtectPoint": "Mark", "UseCamera": "Cam"}]}],
        "timeline": {"duration": 0, "tracks": []}})";
}

// The second tutorial's script as its scene holds it: its companions' strike on the monsters of
// the battle, each falling in four equal hits 0.3, 1.2, 2.1 and 3.0 s after it, its head bar hidden.
TEST_F(TimelineBattleTest, TheSecondTutorialsStrikeFellsEveryMonsterInFourEqualHits) {
    // The kind must be registered before PlayAtHero loads a scene that uses it.
    Guide::RegisterFirstLoginTutorial2Kind();
    Begin();
    // The script's Begin is not called in this test, so the monsters to strike have to come from
    // the battle itself.
    ASSERT_TRUE(StepUntil(
        [] {
            auto* monsters = MonsterManager::Instance();
            return monsters != nullptr && !monsters->CurrentMonsters().empty();
        },
        3000));
    PlayAtHero(SecondTutorialScene());
    auto* script = scene->Get<Guide::FirstLoginTutorial2>("Tutorial");
    ASSERT_NE(script, nullptr);

    // Health before the strike, from which the expected damage of each hit is worked out.
    std::map<const Person*, float> before;
    for (MonsterActor* monster : MonsterManager::Instance()->CurrentMonsters())
        before[monster->person()] = monster->person()->HP();
    struct Hit {
        double at;
        const Person* target;
        float damage;
    };
    std::vector<Hit> hits;
    // Keeps just the companions' critical skill hits, so that other damage dealt in the running
    // battle does not count. The clock advances after the step, so a hit is noted up to one frame
    // early, which the tolerance of 0.05 s below allows for.
    auto watch = platform::rx::MessageBroker::Default().Receive<PersonAttackArgs>().Subscribe(
        [&](const PersonAttackArgs& hit) {
            if (hit.isAttackBySupport() && hit.Type() == DamageType::SkillCritical)
                hits.push_back({clock, hit.target(), hit.Damage()});
        });
    clock = 0;
    script->SupportUseSkill();
    Frames(3.3);
    // The lambda writes to the local list, so the subscription ends before the list can go out of
    // scope.
    watch.Dispose();

    ASSERT_EQ(hits.size(), 4 * before.size());
    for (const auto& [monster, h0] : before) {
        std::vector<double> times;
        for (const Hit& hit : hits) {
            if (hit.target != monster)
                continue;
            times.push_back(hit.at);
            // The four hits share the health plus 12, so together they exceed it: a monster with
            // 100 takes 28 four times, 112 in all, and is sure to fall.
            EXPECT_NEAR(hit.damage, (h0 + 12) / 4, 1e-3 * h0);
        }
        ASSERT_EQ(times.size(), 4u);
        const double expected[] = {0.3, 1.2, 2.1, 3.0};
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(times[i], expected[i], 0.05) << "hit " << i;
        EXPECT_TRUE(monster->isDie());
        const auto bars = Bars(monster);
        ASSERT_FALSE(bars.empty());
        // Type 1 is the bar that the boss in the wave test shows. The last message for each
        // monster has to be a hide.
        EXPECT_EQ(bars.back(), "hide:1");
    }
}

}  // namespace
}  // namespace Orvex::Data::Test

namespace Orvex::Data::Test {
namespace {

// The second tutorial's walk-and-story cycle in a running battle: the first clear starts both
// portals and walks the hero to the centre without a story; an arrival at another target is
// ignored and the next arrival at the centre plays story 2; a skip then stops that story, reports
// the skip and the finished tutorial once, and puts the player's own hero back.
TEST_F(TimelineBattleTest, TheSecondTutorialWalksBackForItsStoriesAndASkipEndsItOnce) {
    Guide::RegisterFirstLoginTutorial2Kind();
    Begin();
    // Taken before the script's Begin puts the preset hero in, to compare with once the tutorial
    // is over.
    const auto ownLevel = UserData::Instance().Level()->Value();
    PlayAtHero(SecondTutorialScene());
    auto* script = scene->Get<Guide::FirstLoginTutorial2>("Tutorial");
    ASSERT_NE(script, nullptr);
    script->Begin();
    EXPECT_EQ(UserData::Instance().Level()->Value(), 4u) << "the preset hero";
    Frames(5.0);  // story 1 and the skill guide
    ASSERT_EQ(script->CurrentPlayStory(), 1);

    Player* hero = manager->ControllPlayer();
    AutoMoveHero* mover = hero->AutoMove();
    platform::Transform* centre = scene->Find("Mark")->GetTransform();
    // The message stands in for killing the monsters, so the script reacts without a fight.
    platform::rx::MessageBroker::Default().Publish(MessageParamKillAllMonster{});
    EXPECT_TRUE(script->port1->HasStarted() && script->port2->HasStarted());
    EXPECT_EQ(mover->target(), centre);
    // Reports an arrival without the hero having walked. The script tells which arrival it is by
    // the mover's target at that moment.
    mover->OnMoveCompleted.Invoke();
    Frame();
    EXPECT_NE(scene->Find("Story2")->GetComponent<PlayableDirector>()->state(),
              platform::PlayState::Playing)
        << "the walk after the first clear plays no story";

    platform::rx::MessageBroker::Default().Publish(MessageParamKillAllMonster{});
    // Replaces the target that the second clear has set, so the arrival reported next belongs to
    // another walk.
    mover->SetTarget(scene->Find("Elsewhere")->GetTransform(), 0.5f, {});
    mover->OnMoveCompleted.Invoke();
    Frame();
    auto* story2 = scene->Find("Story2")->GetComponent<PlayableDirector>();
    EXPECT_NE(story2->state(), platform::PlayState::Playing) << "another target is ignored";
    // The same arrival with the centre as target again. It works only if the ignored one has not
    // removed the script's listener.
    mover->SetTarget(centre, 0.5f, {});
    mover->OnMoveCompleted.Invoke();
    Frame();
    EXPECT_EQ(story2->state(), platform::PlayState::Playing) << "still registered";
    EXPECT_EQ(script->CurrentPlayStory(), 2);

    script->Skip();
    // Ends the tutorial a second time on top of the skip. The count of 1 stored for step 1005,
    // checked below, shows that it was reported once.
    script->OnTutorialFinish();
    EXPECT_NE(story2->state(), platform::PlayState::Playing);
    EXPECT_TRUE(script->HasFinished());
    EXPECT_EQ(UserData::Instance().Level()->Value(), ownLevel);
    Frame();
    EXPECT_EQ(hero->GetGameObject()->GetComponent<HitlessWhenHpLow>(), nullptr);
    // Runs a query with the character's id as its one parameter and returns the first column,
    // which has to hold integers.
    const auto stored = [this](const char* sql) {
        std::vector<std::int64_t> values;
        for (const auto& row : server.State().Select(sql, {std::int64_t{characterId}}))
            values.push_back(std::get<std::int64_t>(row[0]));
        return values;
    };
    ASSERT_TRUE(StepUntil(
        [&] {
            // The table may not exist until the server has stored something in it. Creating it
            // here keeps the query from failing while the test waits for the report to arrive.
            server.State().Execute(
                "CREATE TABLE IF NOT EXISTS tutorial_finished (character INTEGER PRIMARY KEY)");
            return !stored("SELECT character FROM tutorial_finished WHERE character = ?").empty();
        },
        3000));
    // Read after the finished mark has arrived, so the steps reported before it are expected to be
    // there. The query sorts by step number and so says nothing about the order in which they
    // came.
    EXPECT_EQ(stored("SELECT step FROM tutorial_steps WHERE character = ? ORDER BY step"),
              (std::vector<std::int64_t>{1001, 1002, 1005}));
    EXPECT_EQ(stored("SELECT count FROM tutorial_steps WHERE character = ? AND step = 1005"),
              (std::vector<std::int64_t>{1}))
        << "one end";
}

TEST_F(TimelineBattleTest, TheWalkIntoAPortalHidesTheHeroAndThePortalStaysThreeSecondsAfter) {
    Guide::RegisterSpecialGuides();
    Begin();
    // Loaded but not played: the timeline is 0 s long, and the guide acts from its own component
    // as frames pass.
    auto loaded = TimelineScene::Load(R"({"name": "Walk", "objects": [
        {"name": "Gate", "active": false},
        {"name": "disappear", "parent": "Gate", "active": false},
        {"name": "Guide", "components": [{"kind": "SpecialGuide40100", "_currentGuideId": 40100,
                                          "PortalPrefab": "Gate"}]}],
        "timeline": {"duration": 0, "tracks": []}})");
    // A weak reference turns false when the guide is gone, which is how the test sees its end
    // without keeping it alive.
    platform::WeakRef<Guide::SpecialGuideBase> guide =
        loaded->Get<Guide::SpecialGuideBase>("Guide");
    ASSERT_TRUE(guide);
    Frame();
    // The cast holds because the scene's text names this very kind. The reference is weak as well,
    // since the portal outlives the guide and is destroyed later.
    platform::WeakRef<GameObject> portal =
        static_cast<Guide::SpecialGuide40100*>(guide.Get())->Portal();
    ASSERT_TRUE(portal) << "placed in the next room";
    // The Gate in the scene's text is inactive, so the guide has to switch its portal on.
    EXPECT_TRUE(portal->ActiveSelf());
    const Vector3 gate = portal->GetTransform()->Position();
    // The battle of this map holds the hero in the next room's fight short of the portal; the
    // walk itself is the path follower's, so the hero is set down beside the portal.
    Frames(0.5);
    manager->ControllPlayer()->GetTransform()->SetPosition(gate + Vector3{0.3f, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return !guide; }, 30 * 60)) << "the hero never reached it";
    ASSERT_TRUE(portal);
    // The child is inactive in the scene's text too and is switched on as the hero goes through.
    EXPECT_TRUE(portal->GetTransform()->Find("disappear")->GetGameObject()->ActiveSelf());
    for (auto* renderer : Hero()->GetGameObject()->GetComponentsInChildren<platform::Renderer>())
        EXPECT_FALSE(renderer->enabled()) << "the hero went through";
    // Looks at 2.8 s and again at 3.2 s after the guide's end, one on each side of the 3 s the
    // portal stays.
    Frames(2.8);
    EXPECT_TRUE(portal) << "it lingers";
    Frames(0.4);
    EXPECT_FALSE(portal);
}

TEST_F(TimelineBattleTest, TheFastBattleButtonsShowStartsItsAnimatorAndEndsAfterAThirdOfASecond) {
    Guide::RegisterSpecialGuides();
    Begin();
    BattleMenuLogic* menu = BattleMenuLogic::Instance();
    ASSERT_NE(menu, nullptr);
    GameObject* button = menu->BtnFastBattleAnimator();
    ASSERT_NE(button, nullptr);
    auto* animator = button->GetComponent<platform::Animator>();
    // The button may come without an animator. It is given one here so that there is something to
    // switch on.
    if (animator == nullptr)
        animator = button->AddComponent<platform::Animator>();
    // Switched off first, so that finding it enabled after one frame is the guide's doing.
    animator->SetEnabled(false);
    auto loaded = TimelineScene::Load(R"({"name": "Fast", "objects": [
        {"name": "Guide", "components": [{"kind": "SpecialGuide10060"}]}],
        "timeline": {"duration": 0, "tracks": []}})");
    platform::WeakRef<Guide::SpecialGuideBase> guide =
        loaded->Get<Guide::SpecialGuideBase>("Guide");
    Frame();
    EXPECT_TRUE(animator->Enabled());
    // With the frame before, 10 frames have passed and the guide is still there. The next 6 take
    // it to about half a second, by when it has to be gone.
    Frames(0.3);
    EXPECT_TRUE(guide);
    Frames(0.2);
    EXPECT_FALSE(guide);
}

}  // namespace
}  // namespace Orvex::Data::Test
