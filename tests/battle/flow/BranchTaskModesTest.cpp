// The branch-task battles on the forest map: the wave generator (boss tasks, melee and ranged
// places, a short spawn point), the goals of the timed, keep-HP, multi-kill and item tasks, the
// story marks, the stories before a battle and after a victory, the walk into the portal, and the
// hand-over from one keep-HP task to the next keeping the new HP watch.
#include <any>
#include <cmath>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "BattleTargetFakes.h"
#include "battle/flow/BattleAnswers.h"
#include "StartFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/modes/BattleStory.h"
#include "battle/modes/IGameModeProSubStory.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/monsters/Monster.h"
#include "data/progression/SublineTable.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/TimelineAsset.h"
#include "platform/rx/MessageBroker.h"
#include "state/local/LocalData.h"
#include "state/model/ModelFixture.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/PlotData.h"

namespace Orvex::Data::Test {
namespace {

// 1: kill in time 10; 2, 3: keep HP 30 %; 4: boss in time with 0 s; 5: triple kill 1;
// 6: item 5 of item 1; 7: boss 105; 8: waves of [3] melee with 8 places. The goal tasks' pools
// hold only the id 0: their waves stay empty and the tests make every death themselves.
constexpr const char* kTasks = R"({"Contents":[{"key":1,"value":{"Tasks":[
 {"StoryId":1,"Scene":5,"Type":3,"Count":10,"Story1":"0","Story2":"0","MeleeMonsterPool":[0],"RangedMonsterPool":[0],"MonsterGroup":[3],"RangedMonsterAI":[1]},
 {"StoryId":2,"Scene":5,"Type":4,"Count":30,"Story1":"","Story2":"0","MeleeMonsterPool":[0],"RangedMonsterPool":[0],"MonsterGroup":[3],"RangedMonsterAI":[1]},
 {"StoryId":3,"Scene":5,"Type":4,"Count":30,"Story1":"0","Story2":"0","MeleeMonsterPool":[0],"RangedMonsterPool":[0],"MonsterGroup":[3],"RangedMonsterAI":[1]},
 {"StoryId":4,"Scene":5,"Type":9,"Count":0,"Story1":"0","Story2":"0","BossID":105},
 {"StoryId":5,"Scene":5,"Type":7,"Count":1,"Story1":"0","Story2":"0","MeleeMonsterPool":[0],"RangedMonsterPool":[0],"MonsterGroup":[3],"RangedMonsterAI":[1]},
 {"StoryId":6,"Scene":5,"Type":6,"Count":5,"Item":1,"Story1":"0","Story2":"0","MeleeMonsterPool":[0],"RangedMonsterPool":[0],"MonsterGroup":[3],"RangedMonsterAI":[1]},
 {"StoryId":7,"Scene":5,"Type":2,"Count":1,"Story1":"0","Story2":"0","BossID":105},
 {"StoryId":8,"Scene":5,"Type":1,"Count":5,"Story1":"0","Story2":"0","MeleeMonsterPool":[101],"RangedMonsterPool":[104],"MonsterGroup":[3],"RangedMonsterAI":[2,3]},
 {"StoryId":9,"Scene":5,"Type":1,"Count":5,"Story1":"tale","Story2":"0","MeleeMonsterPool":[0],"RangedMonsterPool":[0],"MonsterGroup":[3],"RangedMonsterAI":[1]},
 {"StoryId":10,"Scene":5,"Type":1,"Count":1,"Story1":"0","Story2":"tale","MeleeMonsterPool":[0],"RangedMonsterPool":[0],"MonsterGroup":[3],"RangedMonsterAI":[1]}
]}}]})";

// A story scene of `seconds` on its own object; the tests count the copies made and played.
struct StoryScenes {
    int built = 0;
    std::vector<bool> followWhilePlaying;
    platform::WeakRef<platform::GameObject> last;
};

class BranchTaskModesTest : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        tables.Load<Config::SublineTable>(kTasks);
        generator = std::make_shared<IMonsterSubStory>();
        manager->_iMonsterSubStory = generator;
        manager->_iModeSubStoryKillMonsterInTime =
            std::make_shared<IGameModeSubStoryKillMonsterInTime>();
        manager->_iModeSubStoryKeepHp = std::make_shared<IGameModeSubStoryKeepHp>();
        manager->_iModeSubStoryKillBossInTime = std::make_shared<IGameModeSubStoryKillBossInTime>();
        manager->_iModeSubStoryTripleKill = std::make_shared<IGameModeSubStoryTripleKill>();
        manager->_iModeSubStoryGetItem = std::make_shared<IGameModeSubStoryGetItem>();
        manager->_iModeSubStoryKillBoss = std::make_shared<IGameModeSubStoryKillBoss>();
        manager->_iModeSubStoryKillMonster = std::make_shared<IGameModeSubStoryKillMonster>();
        BattleServices::InstallTryAddEffect(
            [](Person&, std::uint32_t, const std::vector<std::any>&) { return true; });
        // The monsters' strength follows the player's level and rank.
        UserData::Instance().CurrentLevel()->SetValue(3);
        OnModeFinished([this](GameMode, bool won) { results.push_back(won); });
        // A result screen that closes on the next frame.
        Results().modeSettlement = [this](std::int32_t type, bool, const auto&,
                                          std::function<void()>) -> platform::Routine {
            settlements.push_back(type);
            co_await platform::NextFrame{};
        };
        BattleAnswers::Answer<BranchTaskWon>([this](const BranchTaskWon& won) {
            ++reports;
            won.answered();
        });
    }

    // The task on the field (the start runs to the end of BeforeRunProc), plus half a second.
    template <class T>
    T& Play(std::uint32_t task) {
        UserData::Instance().PlotData()->BranchActive()->SetValue(task);
        const GameMode mode = manager->GetSubStoryModeBySublineId(task);
        Start(mode);
        Seconds(0.5f);
        return *dynamic_cast<T*>(manager->_iGameModeProcess);
    }
    void Seconds(float s) { Steps(static_cast<int>(s / 0.05f), 0.05f); }
    platform::Transform* Holder(const std::string& name, int places) {
        auto* holder = platform::GameObject::Create(name);
        for (int i = 0; i < places; ++i)
            platform::GameObject::Create(name + std::to_string(i), holder);
        return holder->GetTransform();
    }
    Data::Monster& AMonster() {
        return *platform::GameObject::Create("m")->AddComponent<Data::Monster>();
    }
    Person& Hero() { return *manager->ControllPlayer()->person(); }

    int LinesWith(const std::string& text) const {
        int n = 0;
        for (const auto& line : BattleEventLog::Lines())
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    // Installs a scene builder whose stories last `seconds`, and the story resource "tale".
    StoryScenes& FakeStories(double seconds) {
        platform::Resources::Register("Timelines/GuideResource/subline/tale",
                                      [] { return platform::TextAsset::Create("tale", "{}"); });
        Guides().buildStoryScene = [this, seconds](const std::string&) {
            ++stories.built;
            auto* object = platform::GameObject::Create("tale");
            auto* director = object->AddComponent<platform::PlayableDirector>();
            director->SetPlayableAsset(platform::TimelineAsset::FromJson(
                "tale", R"({"duration": )" + std::to_string(seconds) + R"(, "tracks": []})"));
            director->played = [this](platform::PlayableDirector&) {
                stories.followWhilePlaying.push_back(Camera()->IsEnablePlayCamera());
            };
            stories.last = object;
            return director;
        };
        return stories;
    }
    // The game time of the first event log line holding `text`, or -1.
    double TimeOf(const std::string& text) const {
        for (const auto& line : BattleEventLog::Lines()) {
            if (line.find(text) != std::string::npos) {
                std::istringstream in(line);
                double frame = 0, time = -1;
                in >> frame >> time;
                return time;
            }
        }
        return -1;
    }

    StoryScenes stories;
    ModelTest::PersistentFolder folder{"branch_tasks"};
    std::shared_ptr<IMonsterSubStory> generator;
    std::vector<std::int32_t> settlements;
    std::vector<bool> results;
    int reports = 0;
};

TEST_F(BranchTaskModesTest, KillInTimeWinsOnTheTenthKillAndFailsAtZeroWithNine) {
    auto& mode = Play<IGameModeSubStoryKillMonsterInTime>(1);
    EXPECT_TRUE(mode.Counting());
    for (int i = 0; i < 10; ++i)
        mode.onMonsterDie(AMonster());
    EXPECT_TRUE(mode.IsTaskResulted());
    EXPECT_FALSE(mode.Counting());
    EXPECT_EQ(reports, 1);
    Seconds(1);
    EXPECT_EQ(results, std::vector<bool>{true});

    // A new battle: nine kills, then the clock runs out.
    manager->SetIGameModeProByMode(GameMode::None);
    results.clear();
    auto& again = Play<IGameModeSubStoryKillMonsterInTime>(1);
    for (int i = 0; i < 9; ++i)
        again.onMonsterDie(AMonster());
    Seconds(61);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(reports, 1);
}

TEST_F(BranchTaskModesTest, KeepHpHoldsAtExactlyItsTargetAndFailsBelowIt) {
    auto& mode = Play<IGameModeSubStoryKeepHp>(2);
    Hero().PersonAttr()->MaxHp = 1000;
    Hero().ReactiveHp.SetValue(300);
    EXPECT_FALSE(mode.IsTaskResulted());
    Hero().ReactiveHp.SetValue(299);
    EXPECT_TRUE(mode.IsTaskResulted());
    EXPECT_FALSE(mode.Counting());
    Seconds(1);
    EXPECT_EQ(results, std::vector<bool>{false});
    // The pre-battle story mark of an empty name is stored all the same.
    EXPECT_TRUE(IGameModeProSubStory::IsPreStoryPlayed(2, ""));
}

TEST_F(BranchTaskModesTest, KeepHpSurvivingItsMinuteWins) {
    Play<IGameModeSubStoryKeepHp>(3);
    Hero().PersonAttr()->MaxHp = 1000;
    Seconds(61);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(BranchTaskModesTest, BossInTimeWithNoSecondsFailsAsSoonAsItsClockStarts) {
    Play<IGameModeSubStoryKillBossInTime>(4);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(settlements, std::vector<std::int32_t>{7});
    // The restart's run fails again once its 2 s have passed.
    Seconds(1);
    EXPECT_EQ(results, std::vector<bool>{false});
    Seconds(1);
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
}

TEST_F(BranchTaskModesTest, TripleKillCountsOneSkillUseKillingThreeOrMore) {
    auto& mode = Play<IGameModeSubStoryTripleKill>(5);
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Publish(MessageParamKillCount{&Hero(), 2});
    broker.Publish(MessageParamKillCount{&Hero(), 1});
    EXPECT_EQ(mode.TripleKillCount(), 0);
    broker.Publish(MessageParamKillCount{nullptr, 5});  // not the hero's
    EXPECT_EQ(mode.TripleKillCount(), 0);
    broker.Publish(MessageParamKillCount{&Hero(), 5});
    EXPECT_EQ(mode.TripleKillCount(), 1);
    EXPECT_TRUE(mode.IsTaskResulted());
}

TEST_F(BranchTaskModesTest, AnItemTaskWinsOnlyByAReplyAtItsTarget) {
    std::vector<std::int64_t> replies;
    std::function<void(std::int64_t)> answer;
    int asked = 0;
    BattleAnswers::Answer<BranchItemFound>([&](const BranchItemFound& found) {
        ++asked;
        answer = found.accepted;
    });
    auto& mode = Play<IGameModeSubStoryGetItem>(6);
    platform::rx::MessageBroker::Default().Publish(MessageParamKillAllMonster{});
    ASSERT_EQ(asked, 1);
    answer(0);  // a reply without items: the count stays
    EXPECT_EQ(mode.GetCount(), 0);
    answer(4);
    EXPECT_FALSE(mode.IsTaskResulted());
    answer(5);
    EXPECT_TRUE(mode.IsTaskResulted());
}

TEST_F(BranchTaskModesTest, WavesFollowTheTaskBossOrMeleeAndRangedPlaces) {
    Play<IGameModeSubStoryKillMonster>(8);
    monsters->KillAllMonster();
    Seconds(0.1f);
    const auto room = maps->CurrentMap()->AllRooms()[1];
    ASSERT_TRUE(generator->GenerateMonster(room, Holder("Eight", 8), 1));
    const auto placed = monsters->CurrentMonsters();
    ASSERT_EQ(placed.size(), 8u);
    int near = 0;
    std::vector<Data::Monster::MoveRule> rangedRules;
    for (auto* m : placed) {
        if (m->moveRule == Data::Monster::MoveRule::near)
            ++near;
        else
            rangedRules.push_back(m->moveRule);
    }
    EXPECT_EQ(near, 3);
    ASSERT_EQ(rangedRules.size(), 5u);
    for (auto rule : rangedRules)
        EXPECT_EQ(rule, rangedRules.front());
    // A spawn point of five places: the error and a smaller wave.
    monsters->KillAllMonster();
    errors.clear();
    ASSERT_TRUE(generator->GenerateMonster(room, Holder("Five", 5), 1));
    EXPECT_EQ(monsters->CurrentMonsters().size(), 5u);
    EXPECT_EQ(ErrorsNaming("spawnPos in Five is less than 8"), 1);
    // No spawn point.
    EXPECT_FALSE(generator->GenerateMonster(room, nullptr, 1));
    EXPECT_EQ(ErrorsNaming("GenerateMonster fail at room:"), 1);

    // A boss task: the boss alone.
    UserData::Instance().PlotData()->BranchActive()->SetValue(7);
    monsters->KillAllMonster();
    ASSERT_TRUE(generator->GenerateMonster(room, Holder("Boss", 8), 1));
    ASSERT_EQ(monsters->CurrentMonsters().size(), 1u);
    EXPECT_EQ(monsters->Boss(), monsters->CurrentMonsters().front());
}

TEST_F(BranchTaskModesTest, BadStoryNamesAndTasksWithoutRowsPlayNothing) {
    errors.clear();
    FakeStories(3);
    // Neither waits, loads or plays: a name that is no plain resource name is logged.
    for (const char* name : {"../story", "0", ""}) {
        BattleStory story(name);
        EXPECT_FALSE(story.KeepWaiting()) << name;
        EXPECT_EQ(story.LoadedStory(), nullptr) << name;
        EXPECT_EQ(story.Playable(), nullptr) << name;
    }
    EXPECT_EQ(ErrorsNaming("branch story ../story is no plain resource name"), 1);
    // A name without a resource waits for its load, then has nothing to play.
    BattleStory missing("missing");
    EXPECT_TRUE(missing.KeepWaiting());
    Step();
    EXPECT_FALSE(missing.KeepWaiting());
    EXPECT_EQ(missing.Playable(), nullptr);
    EXPECT_EQ(stories.built, 0);
    // A task id the table lacks: the table's text, no wave.
    UserData::Instance().PlotData()->BranchActive()->SetValue(99);
    EXPECT_FALSE(generator->GenerateMonster(nullptr, Holder("Eight", 8), 1));
    EXPECT_EQ(ErrorsNaming("无法找到id为99的支线任务"), 1);
}

// The pre-battle story plays to its end with the camera held, the fighters wait the 2 s fade
// after it, and its copy goes; the story is marked, so neither a restart nor a new battle on the
// task plays it again.
TEST_F(BranchTaskModesTest, APreBattleStoryPlaysOnceToItsEndBeforeTheFadeIntoTheBattle) {
    FakeStories(3);
    auto& mode = Play<IGameModeSubStoryKillMonster>(9);
    EXPECT_EQ(stories.built, 1);
    EXPECT_EQ(stories.followWhilePlaying, std::vector<bool>{false});
    EXPECT_TRUE(Camera()->IsEnablePlayCamera());
    EXPECT_EQ(stories.last.Get(), nullptr);
    const double begun = TimeOf("branch story GuideResource/subline/tale");
    const double ended = TimeOf("branch story end GuideResource/subline/tale");
    ASSERT_GE(begun, 0);
    EXPECT_NEAR(ended - begun, 3.0, 0.1);
    EXPECT_TRUE(IGameModeProSubStory::IsPreStoryPlayed(9, "tale"));

    Player* hero = manager->ControllPlayer();
    hero->person()->SetIsDie(true);
    mode.onPlayerDie(*hero);
    Seconds(4);
    ASSERT_EQ(LinesWith("branch restart"), 1);
    manager->SetIGameModeProByMode(GameMode::None);
    Play<IGameModeSubStoryKillMonster>(9);
    EXPECT_EQ(stories.built, 1);
}

// The after-battle story plays once, marked as it starts, before the portal is made; a second
// hand-over of the same task goes straight to the portal.
TEST_F(BranchTaskModesTest, TheAfterBattleStoryPlaysOnceBeforeThePortal) {
    FakeStories(2);
    for (const int round : {1, 2}) {
        SCOPED_TRACE(round);
        auto& mode = Play<IGameModeSubStoryKillMonster>(10);
        mode.onMonsterDie(AMonster());
        Seconds(1);
        BattleFlowSeams::Current().BranchSuccessId = [] { return 10u; };
        UserData::Instance().PlotData()->BranchActive()->SetValue(3);
        manager->SubStorySubmit();
        Seconds(6);
        // Each battle logs anew.
        EXPECT_EQ(LinesWith("branch portal reached"), 1);
        EXPECT_EQ(LinesWith("branch story end"), round == 1 ? 1 : 0);
        EXPECT_EQ(stories.built, 1);
        EXPECT_TRUE(IGameModeProSubStory::IsAfterStoryPlayed(10, "tale"));
        if (round == 1) {
            EXPECT_EQ(stories.followWhilePlaying, std::vector<bool>{false});
            const double begun = TimeOf("branch story GuideResource");
            EXPECT_NEAR(TimeOf("branch story end") - begun, 2.0, 0.1);
            EXPECT_GE(TimeOf("branch portal"), TimeOf("branch story end"));
        }
        Seconds(8);
        manager->SetIGameModeProByMode(GameMode::None);
    }
}

// The hand-over: the hero runs into a portal at a monster place of the first room; on arrival
// the portal's vanishing shows and the hero is hidden, stopped and locked; the portal goes 1 s
// later under the closing screen, and the next task starts at the first room's spawn point.
TEST_F(BranchTaskModesTest, TheHandOverWalksTheHeroIntoAPortalThatGoesAfterItsArrival) {
    Play<IGameModeSubStoryKeepHp>(2);
    Hero().PersonAttr()->MaxHp = 1000;
    Seconds(61);
    ASSERT_EQ(results, std::vector<bool>{true});
    BattleFlowSeams::Current().BranchSuccessId = [] { return 2u; };
    UserData::Instance().PlotData()->BranchActive()->SetValue(3);
    Player& hero = *manager->ControllPlayer();
    calls.clear();
    manager->SubStorySubmit();
    platform::WeakRef<platform::GameObject> portal;
    for (int frame = 0; frame < 5 && portal.Get() == nullptr; ++frame) {
        Step(0.05f);
        portal = platform::GameObject::FindInScenes("Portal(Clone)");
    }
    ASSERT_NE(portal.Get(), nullptr);
    platform::GameObject* disappear = portal->Find("disappear");
    ASSERT_NE(disappear, nullptr);
    EXPECT_FALSE(disappear->ActiveSelf());
    const auto gate = portal->GetTransform()->Position();
    const auto flat = [](const platform::Vector3& a, const platform::Vector3& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    };
    const float away = flat(hero.GetTransform()->Position(), gate);
    // The victory's lock stays on: the mover alone runs the hero there.
    int frames = 0;
    for (; frames < 400 && !Logged("branch portal reached"); ++frames)
        Step(0.05f);
    ASSERT_TRUE(Logged("branch portal reached")) << "still " << away << " away";
    // It ran there, about as fast as it runs.
    EXPECT_GT(frames, 1);
    EXPECT_LE(flat(hero.GetTransform()->Position(), gate), 0.6f);
    EXPECT_TRUE(disappear->ActiveSelf());
    EXPECT_EQ(Hero().state(), Person::PersonState::Lock);
    ASSERT_NE(hero.AutoMove(), nullptr);
    EXPECT_FALSE(hero.AutoMove()->MoveEnabled());
    EXPECT_EQ(calls, std::vector<std::string>{"blur"});
    Seconds(0.9f);
    EXPECT_NE(portal.Get(), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(portal.Get(), nullptr);
    for (int frame = 0; frame < 100 && !Logged("branch next 3"); ++frame)
        Step(0.05f);
    ExpectAtSpawnPoint(hero, *maps->CurrentMap()->AllRooms()[0]);
    Seconds(4);
    EXPECT_NE(Hero().state(), Person::PersonState::Lock);
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "unblur"}));
}

TEST_F(BranchTaskModesTest, AKeepHpToKeepHpHandOverLeavesTheNewTaskFailableByHp) {
    Play<IGameModeSubStoryKeepHp>(2);
    auto& mode = *dynamic_cast<IGameModeSubStoryKeepHp*>(manager->_iGameModeProcess);
    Hero().PersonAttr()->MaxHp = 1000;
    Seconds(61);
    ASSERT_EQ(results, std::vector<bool>{true});
    // The claim: task 2 done, task 3 active.
    BattleFlowSeams::Current().BranchSuccessId = [] { return 2u; };
    UserData::Instance().PlotData()->BranchActive()->SetValue(3);
    manager->SubStorySubmit();
    Seconds(8);
    ASSERT_EQ(manager->_iGameModeProcess, &mode);
    EXPECT_FALSE(mode.IsTaskResulted());
    Hero().ReactiveHp.SetValue(100);
    EXPECT_TRUE(mode.IsTaskResulted());
    Seconds(1);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(BranchTaskModesTest, TheLastHandOverEndsTheBattle) {
    std::vector<std::string> town;
    BattleFlowSeams::Current().BranchBackToTown = [&] { town.push_back("PlotMenu"); };
    auto& mode = Play<IGameModeSubStoryKillBoss>(7);
    ASSERT_NE(monsters->Boss(), nullptr);
    mode.onMonsterDie(*monsters->Boss());
    Seconds(1);
    BattleFlowSeams::Current().BranchSuccessId = [] { return 7u; };
    UserData::Instance().PlotData()->BranchActive()->SetValue(0);
    manager->SubStorySubmit();
    Seconds(2);
    EXPECT_EQ(town, std::vector<std::string>{"PlotMenu"});
    EXPECT_EQ(manager->CurrentMode(), GameMode::None);
}

TEST_F(BranchTaskModesTest, ThePlotMenuWaitsForTheReportsAnswerAndALaterDeathKeepsTheVictory) {
    std::function<void()> answer;
    BattleAnswers::Answer<BranchTaskWon>([&](const BranchTaskWon& won) { answer = won.answered; });
    auto& mode = Play<IGameModeSubStoryKillMonster>(8);
    monsters->KillAllMonster();
    for (int i = 0; i < 5; ++i)
        mode.onMonsterDie(AMonster());
    ASSERT_TRUE(answer);
    Player* hero = manager->ControllPlayer();
    hero->person()->SetIsDie(true);
    mode.onPlayerDie(*hero);
    Seconds(1);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(LinesWith("branch lost"), 0);
    EXPECT_EQ(LinesWith("branch plot-menu"), 0);
    EXPECT_FALSE(mode.PlotMenuAsked());
    // A transport failure answers as a reply does.
    answer();
    Seconds(0.1f);
    EXPECT_EQ(LinesWith("branch plot-menu"), 1);
    EXPECT_TRUE(mode.PlotMenuAsked());
}

TEST_F(BranchTaskModesTest, ABackgroundVictoryReportsAtOnceAndShowsItsScreenOnReturn) {
    auto& mode = Play<IGameModeSubStoryKillMonster>(8);
    manager->isRunBackGround_.SetValue(true);
    for (int i = 0; i < 5; ++i)
        mode.onMonsterDie(AMonster());
    EXPECT_EQ(reports, 1);
    Seconds(1);
    EXPECT_TRUE(settlements.empty());
    manager->isRunBackGround_.SetValue(false);
    Seconds(0.1f);
    EXPECT_EQ(settlements, std::vector<std::int32_t>{7});
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(BranchTaskModesTest, ARestartSetsTheCounterBackAndPutsTheHeroInTheFirstRoom) {
    auto& mode = Play<IGameModeSubStoryKillMonster>(8);
    mode.onMonsterDie(AMonster());
    mode.onMonsterDie(AMonster());
    ASSERT_EQ(mode.KillCount(), 2);
    Player* hero = manager->ControllPlayer();
    hero->person()->SetIsDie(true);
    mode.onPlayerDie(*hero);
    Seconds(0.1f);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(mode.KillCount(), 0);
    ExpectAtSpawnPoint(*hero, *maps->CurrentMap()->AllRooms()[0]);
    Seconds(3);
    EXPECT_FALSE(mode.IsTaskResulted());
    EXPECT_EQ(LinesWith("branch restart"), 1);
}

// A failed attempt starts the next one by itself; a battle that leaves the task while that start
// is still under way takes it along, or its clock would fail the task again in the next battle.
TEST_F(BranchTaskModesTest, LeavingTheTaskDuringItsRestartStopsTheRestart) {
    auto& mode = Play<IGameModeSubStoryKillMonsterInTime>(1);
    Player* hero = manager->ControllPlayer();
    hero->person()->SetIsDie(true);
    mode.onPlayerDie(*hero);
    Seconds(0.1f);
    ASSERT_EQ(results, std::vector<bool>{false});
    ASSERT_EQ(LinesWith("branch restart"), 1);
    manager->SetIGameModeProByMode(GameMode::None);
    Seconds(65);
    EXPECT_FALSE(mode.Counting());
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(settlements.size(), 1u);
}

}  // namespace
}  // namespace Orvex::Data::Test
