// The battle start, the mode table, the camera, leaving and resetting, death and respawn, with test
// mode pairs on the forest map.
#include "BattleTargetFakes.h"
#include "DataStructs/SimpleUserData.pb.h"
#include "StartFixture.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/maps/Map.h"
#include "battle/monsters/Monster.h"
#include "state/model/SampleTables.h"
#include "data/modes/BossFightConfigTable.h"
#include "data/modes/StageTable.h"
#include "platform/io/Files.h"
#include "platform/rx/Subject.h"

namespace Orvex::Data::Test {
namespace {

using Mode = GameMode;

// Adds nothing to the fixture. Each test gets a new fixture object, while the trace is a static
// shared by them all, which is why SetUp clears it.
class StartAndLeaveTest : public StartFixture {};

TEST_F(StartAndLeaveTest, ModeTableHandsOutLongLivedPairsAndFreshOnes) {
    manager->SetIGameModeProByMode(Mode::Ulmarch);
    auto* process = manager->_iGameModeProcess;
    auto* generator = manager->_iMonsterGenerator;
    // Clearing here leaves just what the second switch to the same mode does: it retires the old
    // pair, generator before process, and then hands out the very same two objects. A process must
    // therefore stay usable after Dispose.
    Trace().clear();
    manager->SetIGameModeProByMode(Mode::Ulmarch);
    EXPECT_EQ(manager->_iGameModeProcess, process);
    EXPECT_EQ(manager->_iMonsterGenerator, generator);
    EXPECT_EQ(Trace(),
              (std::vector<std::string>{"IMonsterUlmarch.Destroy", "IGameModeProUlmarch.Dispose"}));

    // This mode has a process but no generator, so the slot has to become null instead of keeping
    // the one from the mode before.
    manager->SetIGameModeProByMode(Mode::FightWithPlayer);
    EXPECT_EQ(manager->_iMonsterGenerator, nullptr);

    // The first battle shares the generator with Ulmarch but has a process of its own.
    manager->SetIGameModeProByMode(Mode::FirstInUlmarch);
    auto* first = manager->_iGameModeProcess;
    EXPECT_EQ(manager->_iMonsterGenerator, generator);
    EXPECT_NE(first, process);

    // A mode without a row keeps the retired pair named.
    manager->SetIGameModeProByMode(Mode::Encounter);
    EXPECT_EQ(manager->_iGameModeProcess, first);

    // Sub-story processes are not shared: two lookups in a row give two objects, so no state
    // passes from one sub-story to the next. A sub-story without a process yields null, which a
    // caller has to expect.
    EXPECT_NE(manager->GetSubStoryIModeBySublineId(Mode::SubStorySubmit),
              manager->GetSubStoryIModeBySublineId(Mode::SubStorySubmit));
    EXPECT_EQ(manager->GetSubStoryIModeBySublineId(Mode::SubStoryCatchFruit), nullptr);

    manager->_currentMode(Mode::None);
    EXPECT_EQ(manager->GetCurrentMapStyle(), nullptr);
}

TEST_F(StartAndLeaveTest, AnUnregisteredClassFailsTheStartWithOneErrorNamingIt) {
    // StartFixture registers no factory under this name, so the mode has no process to run. The
    // start must still come to an end, back in mode None, and report the class once.
    manager->_iModeRaid = GameModeRegistry::MakeProcess("IGameModeProRaid");
    Start(Mode::Raid);
    EXPECT_EQ(ErrorsNaming("IGameModeProRaid"), 1);
    EXPECT_EQ(manager->CurrentMode(), Mode::None);
    EXPECT_FALSE(manager->isRunBackGround());
    EXPECT_TRUE(Logged("startfailed"));
}

TEST_F(StartAndLeaveTest, AMapThatFailsToLoadEndsTheStartInTheTown) {
    // Calls StartGame directly because the Start helper fixes the map to Map_Forest. The 60 frames
    // are 2 s at 30 frames a second, within which the failed start has to finish by itself.
    auto routine = manager->StartGame(Mode::Ulmarch, "Map_Nowhere", nullptr, {});
    auto running = manager->StartCoroutine(std::move(routine));
    Steps(60);
    EXPECT_FALSE(running.IsRunning());
    EXPECT_EQ(ErrorsNaming("Map_Nowhere"), 1);
    EXPECT_EQ(manager->CurrentMode(), Mode::None);
    EXPECT_FALSE(manager->isRunBackGround());
    EXPECT_EQ(manager->ControllPlayer(), nullptr);
}

TEST_F(StartAndLeaveTest, StartRunsThePhasesWithProgressToOneAndTheCamera) {
    // With the debug flag set the seed is 99 in both starts of this test, which makes the random
    // draws comparable further down.
    manager->RandomDebug = true;
    manager->DebugSeed = 99;
    Start(Mode::Ulmarch);
    EXPECT_EQ(Trace(), (std::vector<std::string>{
                           "IGameModeProUlmarch.preLoad", "IGameModeProUlmarch.postProc",
                           "IGameModeProUlmarch.lastProc", "IGameModeProUlmarch.BeforeRunProc"}));
    ASSERT_FALSE(progress.empty());
    // Progress may stand still between two reports but not fall, so a loading bar fed by it does
    // not run backwards. The loop starts at 1 because each value is compared with the one before
    // it.
    for (std::size_t i = 1; i < progress.size(); ++i)
        EXPECT_LE(progress[i - 1], progress[i]) << i;
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(manager->_gameRandomSeed, 99);
    // What this draw returns depends on the seed and on how many numbers the start itself took
    // from the stream. An equal draw after the second start shows that the stream was seeded again
    // and used to the same extent.
    const int draw = BattleServices::GameRandomStream().Next();
    ASSERT_NE(manager->ControllPlayer(), nullptr);
    EXPECT_TRUE(manager->isGameStart());
    EXPECT_TRUE(manager->ControllPlayer()->IsStartRun());
    auto* camera = Camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Fov, 40);
    EXPECT_FALSE(camera->UseCameraPos);
    EXPECT_EQ(camera->SolidPos, IPlayerCamera::CameraPos::down);
    EXPECT_TRUE(camera->IsEnablePlayCamera());
    // The camera follows a look-at object, not the hero's own game object.
    EXPECT_EQ(camera->Target()->GetGameObject()->Name(), "CameraLookAt");
    EXPECT_FALSE(monsters->CurrentMonsters().empty());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "fade in"), 1);
    EXPECT_TRUE(Logged("view battle"));
    // The appear effect is looked for one second after the start has ended, as the latest effect
    // played at a parent.
    Steps(30);
    EXPECT_EQ(played.back(), "Client/Characters/PlayerAppear");

    // Ulmarch again: no quit, yet new monsters, camera and hero; the same seed draws alike.
    platform::WeakRef<Player> hero = manager->ControllPlayer();
    // Emptied so that the front entry below belongs to the second start, whose first act is to
    // destroy the old generator, before any phase of the new battle.
    Trace().clear();
    Start(Mode::Ulmarch);
    EXPECT_EQ(BattleServices::GameRandomStream().Next(), draw);
    EXPECT_NE(Camera(), camera);
    // The weak reference turns null once the old hero is destroyed, so this proves a rebuilt hero
    // and not a reused one.
    EXPECT_EQ(hero.Get(), nullptr);
    EXPECT_NE(manager->ControllPlayer(), nullptr);
    EXPECT_FALSE(Logged("quit end"));
    EXPECT_EQ(Trace().front(), "IMonsterUlmarch.Destroy");
}

TEST_F(StartAndLeaveTest, BackgroundStartStaysBehindTheTown) {
    Start(Mode::Ulmarch, true);
    EXPECT_TRUE(manager->isRunBackGround());
    EXPECT_FALSE(Camera()->IsEnablePlayCamera());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "fog off"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "fade in"), calls.end());
    EXPECT_TRUE(Logged("view town"));
    // The same second in which a start in the foreground plays the appear effect; behind the town
    // it has to pass without it.
    Steps(30);
    EXPECT_TRUE(std::find(played.begin(), played.end(), "Client/Characters/PlayerAppear") ==
                played.end());
}

// The forest map with one of its rooms marked as the teach room once loaded.
class TeachRoomMaps final : public IMapManager {
public:
    // Keeps a reference to the wrapped manager, not a copy, so that manager must outlive this
    // object. The room is given by name because no rooms exist until the map is loaded.
    TeachRoomMaps(IMapManager& inner, std::string room) : inner(inner), room(std::move(room)) {}
    platform::Routine GenerateAsync(ProgressSubject progressSub, std::string SceneName,
                                    std::function<void()> callback) override {
        // The load has to end before a room can be marked; until then CurrentMap may be null or
        // still the previous map.
        co_await inner.GenerateAsync(std::move(progressSub), std::move(SceneName),
                                     std::move(callback));
        // A load that failed leaves no map, and then nothing is marked.
        if (auto* map = inner.CurrentMap()) {
            for (auto* r : map->AllRooms()) {
                if (r->Name() == room)
                    map->SetTeachRoom(r);
            }
        }
    }
    platform::Routine ClearAsync(ProgressSubject progressSub) override {
        return inner.ClearAsync(std::move(progressSub));
    }
    Map* CurrentMap() const override { return inner.CurrentMap(); }
    // The start room is still chosen by the wrapped manager. The mark works because it is set on
    // the map that manager owns, so its own choice sees it.
    Room* StartRoom() override { return inner.StartRoom(); }
    Room* PickStartRoom() override { return inner.PickStartRoom(); }
    void NavmeshCut() override { inner.NavmeshCut(); }

    IMapManager& inner;
    std::string room;
};

TEST_F(StartAndLeaveTest, TheFirstBattleStartsInTheTeachRoomWithoutFadeIn) {
    TeachRoomMaps teach(*maps, "Room3");
    // Replaces the fixture's map manager before the start, so that the start loads the map through
    // the wrapper and finds the teach room marked when it picks a start room.
    BattleServices::InstallMapManager(&teach);
    Start(Mode::FirstInUlmarch);
    ASSERT_NE(manager->ControllPlayer(), nullptr);
    // Read through the real manager: both share one map, so the wrapper's mark shows here too.
    auto* room = maps->CurrentMap()->TeachRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(maps->StartRoom(), room);
    ExpectAtSpawnPoint(*manager->ControllPlayer(), *room);
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "fade in"), calls.end());
    EXPECT_TRUE(Logged("view battle"));
}

TEST_F(StartAndLeaveTest, ALoadoutChoosesTheHeroUnlessAModelIsGiven) {
    ModelTest::SampleTables copyTables;  // what the loadout's copy and its combat power read
    auto& user = UserData::Instance();
    user.Level()->SetValue(1);
    user.CurrentLevel()->SetValue(1);
    // Two artifacts with different ids tell the sources apart: 7 is the one the signed-in player
    // wears, 8 the one the loadout names. A hero built with 7 would mean that the loadout was
    // ignored.
    for (std::uint32_t id : {7u, 8u}) {
        auto weapon = std::make_shared<ArtifactData>();
        weapon->SetID(id);
        user.Artifacts()->Add(weapon);
    }
    user.Artifact()->SetValue((*user.Artifacts())[0]);
    auto loadout = std::make_shared<DbSimpleUserData>();
    // The id that Start passes on as battleCfgId; it selects this loadout.
    loadout->set_id(5);
    loadout->set_artifact(8);
    user.BattleConfig()->Add(loadout);

    Start(Mode::Ulmarch, false, 5);
    ASSERT_NE(manager->ControllPlayer(), nullptr);
    const auto& built = manager->ControllPlayer()->InitData;
    ASSERT_NE(built, nullptr);
    // The loadout is applied to a copy. The hero's data is another object than the signed-in
    // player's, though it keeps the user id 42, so the worn artifact 7 is not overwritten by 8.
    EXPECT_NE(built, UserData::SharedInstance());
    EXPECT_EQ(built->ID()->Value(), 42u);
    ASSERT_NE(built->Artifact()->Value(), nullptr);
    EXPECT_EQ(built->Artifact()->Value()->ID(), 8u);

    // A model handed in wins over the loadout, even though loadout 5 is requested again. Comparing
    // the pointers shows that the model is used as it is, not copied.
    auto given = OtherModel();
    Start(Mode::Ulmarch, false, 5, given);
    ASSERT_NE(manager->ControllPlayer(), nullptr);
    EXPECT_EQ(manager->ControllPlayer()->InitData, given);
}

TEST_F(StartAndLeaveTest, ABossOnTheFieldSetsTheOpposingMaxHp) {
    auto* process = dynamic_cast<TraceProcess*>(manager->_iModeVsBoss.get());
    ASSERT_NE(process, nullptr);
    Data::Monster* boss = nullptr;
    // Runs inside BeforeRunProc, after postProc has filled the start room, so there is a monster
    // to promote to boss. A failing ASSERT leaves just the lambda; boss then stays null and the
    // check after the start stops the test.
    process->beforeRun = [this, &boss] {
        ASSERT_FALSE(monsters->CurrentMonsters().empty());
        boss = monsters->CurrentMonsters().back();
        monsters->SetBoss(boss);
    };
    Start(Mode::FightWithBoss);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(manager->_detailVsPlayerInfo, nullptr);
    ASSERT_TRUE(manager->_detailVsPlayerInfo->has_playerinfo());
    EXPECT_EQ(manager->_detailVsPlayerInfo->playerinfo().maxhp(),
              boss->person()->PersonAttr()->MaxHp);
    // Without this, two zeros would satisfy the comparison above.
    EXPECT_GT(manager->_detailVsPlayerInfo->playerinfo().maxhp(), 0);
}

TEST_F(StartAndLeaveTest, TheStartLogsItsStepsInOrder) {
    Flint::FlintLog::LogNormal = true;
    std::vector<std::string> lines;
    // This sink takes the place of the one in use, so it passes errors on to the fixture's list
    // itself; otherwise the failure report in TearDown would lack them.
    auto previous = Flint::FlintLog::SetSink(
        [&lines, this](platform::LogType level, std::string_view line, const auto*) {
            if (level == platform::LogType::Error)
                errors.emplace_back(line);
            else
                lines.emplace_back(line);
        });
    manager->RandomDebug = true;
    manager->DebugSeed = 5;
    Start(Mode::Ulmarch);
    // The sink holds a reference to the local list of lines, so it must be gone before the test
    // returns. A failing ASSERT inside Start returns from Start alone, so this restore is still
    // reached.
    Flint::FlintLog::SetSink(previous);
    Flint::FlintLog::LogNormal = false;
    const std::vector<std::string> steps = {"start game use random seed :5,time=",
                                            "start load map ,time=",
                                            " load map end ,time=",
                                            " preload  end ,time=",
                                            " Instantiate player  end ,time=",
                                            " postProc end ,time=",
                                            " load effect end ,time=",
                                            " game start  end ,time="};
    // Matches the steps as a subsequence: other lines may lie between them, but a step counts only
    // when it is the next one expected. If the preload line came before the end of the map load,
    // next would wait at 2, move to 3 on the late map line and stay there, so 3 instead of 8 would
    // name the preload step as missing.
    std::size_t next = 0;
    for (const auto& line : lines) {
        if (next < steps.size() && line.find(steps[next]) != std::string::npos)
            ++next;
    }
    EXPECT_EQ(next, steps.size()) << "missing: " << (next < steps.size() ? steps[next] : "");
}

TEST_F(StartAndLeaveTest, TheFailStoryPlaysOnlyForItsThreeBosses) {
    UserData::Instance().Level()->SetValue(1);
    std::vector<std::uint32_t> shown;
    // Takes the place of the real dialog. Its wait of one second keeps the story routine pending,
    // which is how the checks below tell a story that plays from one that does not.
    Guides().showStoryDialog = [&shown](std::uint32_t id) -> platform::Routine {
        shown.push_back(id);
        co_await platform::WaitForSeconds{1};
    };
    const std::string sample =
        platform::Files::ReadAllText(TestSupport::TableRows::SampleFile("BossFightConfig"));
    struct Row {
        std::uint32_t boss;
        std::uint32_t story;  // 0: none
    };
    // The first row is the counterexample: boss 105 has no story, so the routine must end at once
    // and show nothing.
    for (const Row row : {Row{105, 0}, Row{10010, 2710}, Row{10020, 2700}, Row{10040, 2720}}) {
        std::string json = sample;
        const std::string from = "\"BossId\": 1105", to = "\"BossId\": " + std::to_string(row.boss);
        // Gives the sample's boss 1105 the row's id wherever it occurs. The search goes on behind
        // the inserted text, whose length can differ: for 10010 it is 15 characters in place of
        // 14.
        for (auto at = json.find(from); at != std::string::npos;
             at = json.find(from, at + to.size()))
            json.replace(at, from.size(), to);
        tables.Load<Config::BossFightConfigTable>(json);
        // The table, the shown ids and the progress are set anew for each row, so no row sees what
        // the one before left.
        shown.clear();
        manager->BossFightProgress = 0;
        // Starting a coroutine runs it up to its first wait, so the checks below need no frame in
        // between.
        auto story = manager->StartCoroutine(manager->PlayFailStory());
        // No first supporter: the hint applies; the routine waits for the dialog.
        EXPECT_EQ(story.IsRunning(), row.story != 0) << row.boss;
        EXPECT_EQ(shown,
                  row.story ? std::vector<std::uint32_t>{row.story} : std::vector<std::uint32_t>{})
            << row.boss;
        // 40 frames are 1.33 s, enough to outlast the dialog's single second.
        Steps(40);
        EXPECT_FALSE(story.IsRunning()) << row.boss;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(StartAndLeaveTest, CameraRowsByMode) {
    struct Row {
        Mode mode;
        float fov;
        bool useCameraPos;
        IPlayerCamera::CameraPos pos;
    };
    const Row rows[] = {{Mode::TowerUlmarch, 45, true, IPlayerCamera::CameraPos::left},
                        {Mode::Mystery, 40, true, IPlayerCamera::CameraPos::up},
                        {Mode::FightWithBoss, 40, true, IPlayerCamera::CameraPos::left}};
    auto* hero = Hero(Model());
    for (const auto& row : rows) {
        manager->InitCamera(hero->GetGameObject(), row.mode);
        auto* camera = Camera();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->Fov, row.fov);
        EXPECT_EQ(camera->UseCameraPos, row.useCameraPos);
        EXPECT_EQ(camera->SolidPos, row.pos);
        // Gives the camera up before the next mode asks for one. After the last row this also
        // leaves the slot empty, so the null check for Tutorial shows that a mode without a camera
        // gets none.
        manager->ReuseCamera();
    }
    manager->InitCamera(hero->GetGameObject(), Mode::Tutorial);
    EXPECT_EQ(manager->_playerCamera, nullptr);
}

TEST_F(StartAndLeaveTest, FloorModelsAreListedOnce) {
    const auto models = manager->GetMonstersByFloor(1);
    ASSERT_FALSE(models.empty());
    for (const auto& model : models)
        EXPECT_EQ(std::count(models.begin(), models.end(), model), 1) << model;
    // An unknown floor gives an empty list and an error. As the whole test ends with exactly one
    // error, the lookup of floor 1 must have logged none.
    EXPECT_TRUE(manager->GetMonstersByFloor(999999).empty());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(StartAndLeaveTest, RealQuitCompletesItsStreamEveryTimeAndResetLeavesNothing) {
    Start(Mode::Ulmarch);
    int completed = 0;
    GameManager::ProgressSubject stream;
    subscriptions.Add(
        stream.Subscribe([](float) {}, [](std::exception_ptr) {}, [&completed] { ++completed; }));
    // The quit does its work within the call: the stream is complete and the battle gone with no
    // frame in between.
    manager->RealQuitGame(&stream);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(manager->CurrentMode(), Mode::None);
    EXPECT_EQ(manager->ControllPlayer(), nullptr);
    EXPECT_FALSE(manager->isGameStart());
    EXPECT_TRUE(monsters->CurrentMonsters().empty());
    EXPECT_NE(Camera(), nullptr);  // the quit keeps the camera
    GameManager::ProgressSubject again;
    subscriptions.Add(
        again.Subscribe([](float) {}, [](std::exception_ptr) {}, [&completed] { ++completed; }));
    // A quit with no battle left must still complete its stream, or a caller waiting on it would
    // hang.
    manager->RealQuitGame(&again);
    EXPECT_EQ(completed, 2);

    // Values that differ from the ones after a reset (7 against 1, 3 against 0), so that the
    // checks below see the reset at work.
    manager->ShowCurrentFloor.SetValue(7);
    manager->ShowTowerMonsterWave.SetValue(3);
    manager->ClearAndReset();
    Step();
    EXPECT_EQ(manager->ShowCurrentFloor.Value(), 1);
    EXPECT_EQ(manager->ShowTowerFloor.Value(), 1u);
    EXPECT_EQ(manager->ShowTowerMonsterWave.Value(), 0u);
    EXPECT_EQ(manager->_playerCamera, nullptr);
    EXPECT_EQ(manager->_iGameModeProcess, nullptr);
    EXPECT_EQ(manager->_iMonsterGenerator, nullptr);
    EXPECT_EQ(manager->_disposables.Count(), 0u);
    EXPECT_TRUE(manager->Roster.AllPlayers.empty());
}

// What each teardown leaves: the battle's pieces, one row each, after RealQuitGame and after
// ClearAndReset.
TEST_F(StartAndLeaveTest, TheTwoTeardownsDifferRowByRow) {
    // One piece of the battle. Its state is read as text when the function is called, so one
    // string comparison covers several facts and a failure prints them.
    struct Row {
        const char* item;
        std::function<std::string()> state;
        std::string afterQuit, afterReset;
    };
    bool effectsDestroyed = false;
    // The functions capture by reference and read the present state, so this one list serves both
    // rounds of the loop below.
    const std::vector<Row> rows = {
        {"monsters and effects",
         [&] {
             // ClearAndReset by itself leaves the monsters alive and the effects in place;
             // clearing them is the work of the quit.
             return std::string(monsters->CurrentMonsters().empty() ? "killed" : "alive") +
                    (effectsDestroyed ? ", effects destroyed" : "");
         },
         "killed, effects destroyed", "alive"},
        {"mode process and generator",
         [&] {
             // The trace is emptied right before the teardown, so a Dispose found here comes from
             // the teardown and not from the start's change of mode.
             const bool disposed = std::find(Trace().begin(), Trace().end(),
                                             "IGameModeProUlmarch.Dispose") != Trace().end();
             const bool kept =
                 manager->_iGameModeProcess != nullptr && manager->_iMonsterGenerator != nullptr;
             const bool cleared =
                 manager->_iGameModeProcess == nullptr && manager->_iMonsterGenerator == nullptr;
             // The third text is for a teardown that clears one slot and forgets the other. The
             // quit disposes the pair but keeps both pointers; the reset clears them as well.
             return std::string(disposed ? "disposed, " : "") + (kept      ? "kept"
                                                                 : cleared ? "cleared"
                                                                           : "one cleared");
         },
         "disposed, kept", "disposed, cleared"},
        {"camera", [&] { return std::string(Camera() != nullptr ? "kept" : "destroyed"); }, "kept",
         "destroyed"},
        {"subscriptions, friends' summaries, floor counters",
         [&] {
             // The first number is a yes or no, printed as 1 or 0. "1 1 7/7/3/2" thus reads:
             // subscriptions present, one friend's summary, both floor counters at 7, tower floor
             // 3, wave 2. A reset gives "0 0 1/1/1/0".
             return std::to_string(manager->_disposables.Count() > 0) + " " +
                    std::to_string(GameManager::AllFriendData().size()) + " " +
                    std::to_string(manager->CurrentFloor()) + "/" +
                    std::to_string(manager->ShowCurrentFloor.Value()) + "/" +
                    std::to_string(manager->ShowTowerFloor.Value()) + "/" +
                    std::to_string(manager->ShowTowerMonsterWave.Value());
         },
         "1 1 7/7/3/2", "0 0 1/1/1/0"},
        {"routines",
         [&] { return std::string(manager->RunningCoroutineCount() > 0 ? "running" : "stopped"); },
         "running", "stopped"},
    };
    // Each round builds its own battle, so the reset is measured on a running one and not on what
    // the quit left.
    for (const bool reset : {false, true}) {
        Start(Mode::Ulmarch);
        ASSERT_FALSE(monsters->CurrentMonsters().empty());
        // Set back for each round; otherwise the quit's clean-up would still show in the reset
        // round.
        effectsDestroyed = false;
        recordingEffects->destroyAll = [&] { effectsDestroyed = true; };
        GameManager::AllFriendData()[7] = std::make_shared<SimpleUserData>();
        manager->_currentFloor = 7;
        manager->ShowCurrentFloor.SetValue(7);
        manager->ShowTowerFloor.SetValue(3);
        manager->ShowTowerMonsterWave.SetValue(2);
        // Guarantees at least one running routine. No frame passes before the check, so it counts
        // as running unless the teardown stops it.
        manager->StartCoroutine(GameManager::DelayAction([] {}, 60));
        Trace().clear();
        if (reset)
            manager->ClearAndReset();
        else
            manager->RealQuitGame(nullptr);
        for (const auto& row : rows)
            EXPECT_EQ(row.state(), reset ? row.afterReset : row.afterQuit)
                << row.item << (reset ? " after ClearAndReset" : " after RealQuitGame");
        // The summaries are shared by all managers through a static accessor, so they are removed
        // here and do not reach the next round or another test.
        GameManager::AllFriendData().clear();
    }
}

TEST_F(StartAndLeaveTest, AFailingQuitStillCompletesSoTheFinishEnds) {
    Start(Mode::Ulmarch);
    // Throws in the middle of the quit. The quit has to catch it, log it once with its text and
    // still complete the stream; otherwise the finish routine would go on waiting, as it does in
    // the next test.
    recordingEffects->destroyAll = [] { throw std::runtime_error("effects gone"); };
    auto finish = manager->StartCoroutine(manager->OnPlayLogicFinish());
    Steps(3);
    EXPECT_FALSE(finish.IsRunning());
    EXPECT_EQ(ErrorsNaming("Realquit Game Err:effects gone"), 1);
}

TEST_F(StartAndLeaveTest, WithoutMonsterManagerTheStreamStaysOpen) {
    Start(Mode::Ulmarch);
    // Destroyed at once, so the manager is already gone when the finish begins. The monsters
    // pointer must not be used after this.
    platform::GameObject::DestroyImmediate(monsters->GetGameObject());
    auto finish = manager->StartCoroutine(manager->OnPlayLogicFinish());
    Steps(3);
    EXPECT_TRUE(finish.IsRunning());
    // The finish has switched the camera off by now, but the mode is still the battle's: the part
    // that waits for the quit has not been passed.
    EXPECT_FALSE(Camera()->IsEnablePlayCamera());
    EXPECT_EQ(manager->CurrentMode(), Mode::Ulmarch);
}

TEST_F(StartAndLeaveTest, DeathOutsideTheMainModeRespawnsOnTheTimeline) {
    Start(Mode::FightWithBoss);
    auto* hero = manager->ControllPlayer();
    // Drops the calls of the start, so the single blur counted below belongs to the respawn.
    calls.clear();
    manager->ReSpawn(hero);
    EXPECT_TRUE(manager->IsRespawning());
    // One frame short of 2 s: the view is blurred, but the hero has not been placed yet.
    Steps(59);  // 1.97 s
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "blur"), 1);
    EXPECT_FALSE(Logged("respawn "));
    Steps(2);  // 2.03 s
    ASSERT_NE(RespawnRoom(), nullptr);
    ExpectAtSpawnPoint(*hero, *RespawnRoom());
    // The frames add up: 59 + 2 + 43 = 104, or 3.47 s, and the six that follow make 110, or 3.67
    // s.
    Steps(43);  // 3.47 s
    EXPECT_TRUE(manager->IsRespawning());
    Steps(6);  // 3.67 s: each wait resumes on the frame after its end
    EXPECT_FALSE(manager->IsRespawning());
    EXPECT_TRUE(Logged("revive Player 1.000"));
    // Outside the main mode the same hero object is revived; it is neither rebuilt nor logged as
    // replaced.
    EXPECT_EQ(manager->ControllPlayer(), hero);
    EXPECT_FALSE(Logged("replace"));
    // Searching backwards from position 0 tests for a prefix, so this covers every environment and
    // main-menu call whatever its ending. Neither belongs to a respawn in this mode.
    for (const auto& call : calls) {
        EXPECT_EQ(call.rfind("environment", 0), std::string::npos);
        EXPECT_EQ(call.rfind("main menu", 0), std::string::npos);
    }
    EXPECT_TRUE(engineErrors.empty());
}

TEST_F(StartAndLeaveTest, MainModeDeathRebuildsAHelpersHeroAndKeepsTheLockedButtonHidden) {
    Start(Mode::Ulmarch, true);
    ASSERT_NE(manager->ControllPlayer(), nullptr);
    // Swapping the data turns the running hero into someone else's. User id 42 on the new hero
    // then proves that it was built for the signed-in player.
    manager->ControllPlayer_->InitData = OtherModel();
    auto* helper = manager->ControllPlayer();
    // Noted in the same list as the environment and blur calls, so their order can be compared.
    recordingHud->initHero = [this](Player&) { calls.push_back("new hero"); };
    calls.clear();
    manager->ReSpawn(helper);
    Steps(75);  // 2.5 s: replaced, placed, the view still blurred
    // Fetched again, because the respawn replaces the hero and the helper pointer no longer stands
    // for the controlled one.
    auto* hero = manager->ControllPlayer();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->InitData->ID()->Value(), 42u);
    ASSERT_NE(RespawnRoom(), nullptr);
    ExpectAtSpawnPoint(*hero, *RespawnRoom());
    Steps(75);
    EXPECT_FALSE(manager->IsRespawning());
    EXPECT_EQ(manager->ControllPlayer(), hero);
    // The floor's look comes back and the signed-in player's hero is built before the view clears.
    const auto at = [this](const std::string& call) {
        // The index of the first such call, or the size of the list if there is none. With six
        // calls noted, a missing one gives 6, so below, less than the size means it happened and
        // equal to the size means it did not.
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    };
    EXPECT_LT(at("environment Map_Forest"), at("new hero"));
    EXPECT_LT(at("new hero"), at("unblur"));
    // No revival sound behind the town, and the locked main-menu button stays hidden.
    EXPECT_TRUE(Logged("revive Player 0.000"));
    EXPECT_LT(at("main menu off"), static_cast<long>(calls.size()));
    EXPECT_EQ(at("main menu on"), static_cast<long>(calls.size()));
    EXPECT_FALSE(monsters->CurrentMonsters().empty());
    EXPECT_TRUE(engineErrors.empty());
}

// A table that did not load (a damaged cache) is no table: a mode that needs it gets no map style
// (so its launch does not start it), with an error naming the table.
TEST_F(StartAndLeaveTest, WithoutItsTableAModeHasNoMapStyleAndAnErrorNamesTheTable) {
    tables.Drop<Config::StageTable>();
    EXPECT_EQ(manager->MapStyleOf(Mode::Ulmarch), nullptr);
    EXPECT_EQ(ErrorsNaming("the table " + Config::StageTable::TableName() + " is not loaded"), 1);
}

TEST_F(StartAndLeaveTest, WithoutTheMapStyleTableTheLookIsSkippedWithAnError) {
    Start(Mode::Ulmarch);
    // Dropped after the start, so the battle was built with its look and just the respawn has to
    // do without the table.
    tables.Drop<Config::MapStyleConfigTable>();
    // The two errors counted at the end are this direct lookup's and the respawn's own.
    EXPECT_EQ(manager->GetCurrentMapStyle(), nullptr);
    calls.clear();
    manager->ReSpawn(manager->ControllPlayer());
    // As many frames as the respawn timeline takes in the boss mode: a missing look must not hold
    // the respawn up.
    Steps(110);
    EXPECT_FALSE(manager->IsRespawning());
    EXPECT_TRUE(Logged("revive Player"));
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "environment Map_Forest"), calls.end());
    EXPECT_EQ(ErrorsNaming("MapStyleConfig is not loaded"), 2);
}

TEST_F(StartAndLeaveTest, QuitDuringTheRespawnUnblursAndPlacesNothing) {
    Start(Mode::Ulmarch);
    calls.clear();
    manager->ReSpawn(manager->ControllPlayer());
    // Between the blur and the placing of the hero at about 2 s, so the quit meets a respawn that
    // is half done.
    Steps(45);  // 1.5 s
    manager->RealQuitGame(nullptr);
    // Carries the clock to 3.5 s, past the moment of placing. A respawn that had survived the quit
    // would have logged its room by now.
    Steps(60);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "unblur"), calls.end());
    EXPECT_FALSE(Logged("respawn "));
    EXPECT_FALSE(manager->IsRespawning());
}

TEST_F(StartAndLeaveTest, ReplacementWithoutAHeroBuildsAtOnce) {
    Start(Mode::Ulmarch);
    // Leaves the manager without a hero, so there is no old one to remove first.
    manager->RealQuitGame(nullptr);
    Step();
    // With nobody to replace, the routine runs to its end inside StartCoroutine, so the checks
    // follow without a frame.
    auto replacing =
        manager->StartCoroutine(manager->ReplacePlayer(UserData::SharedInstance(), "P"));
    EXPECT_FALSE(replacing.IsRunning());
    ASSERT_NE(manager->ControllPlayer(), nullptr);
    EXPECT_EQ(manager->ControllPlayer()->GetGameObject()->Name(), "P");
}

TEST_F(StartAndLeaveTest, TheHeroDiesAndRespawnsInAStartRoomWithNewMonsters) {
    Start(Mode::Ulmarch);
    auto* hero = manager->ControllPlayer();
    ASSERT_NE(hero, nullptr);
    ASSERT_FALSE(monsters->CurrentMonsters().empty());
    auto* attacker = monsters->CurrentMonsters().front()->person();
    // Twice the current HP is sure to kill. Unlike the tests that call ReSpawn themselves, this
    // goes the whole way: the death reaches the mode's process, and its onPlayerDie starts the
    // respawn.
    hero->person()->TakeRealHurt(hero->person()->HP() * 2, attacker);
    EXPECT_TRUE(hero->person()->isDie());
    // 150 frames are 5 s, well beyond the respawn's length of under 4 s.
    Steps(150);
    EXPECT_TRUE(Logged("herodeath Player"));
    EXPECT_TRUE(Logged("revive Player"));
    EXPECT_NE(RespawnRoom(), nullptr);
    // The hero already belongs to the signed-in player, so even in the main mode the same object
    // comes back to life.
    EXPECT_EQ(manager->ControllPlayer(), hero);
    EXPECT_FALSE(hero->person()->isDie());
    EXPECT_FALSE(monsters->CurrentMonsters().empty());
    EXPECT_TRUE(engineErrors.empty());

    // The quit ends the battle and the reset then clears what it keeps, such as the camera, the
    // subscriptions and the running routines. After both, nothing may be left.
    manager->RealQuitGame(nullptr);
    manager->ClearAndReset();
    Steps(2);
    EXPECT_EQ(manager->ControllPlayer(), nullptr);
    EXPECT_TRUE(monsters->CurrentMonsters().empty());
    // Searches the whole scene, so a hero that the manager has merely let go of would be found
    // too.
    EXPECT_TRUE(platform::GameObject::FindObjectsOfType<Player>().empty());
    EXPECT_EQ(manager->_disposables.Count(), 0u);
    EXPECT_EQ(manager->RunningCoroutineCount(), 0);
}

}  // namespace
}  // namespace Orvex::Data::Test
