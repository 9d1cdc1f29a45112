// The battle start, the mode table, the camera, leaving and resetting, death and respawn, with test
// mode pairs on the forest map.
#include "StartFixture.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/monsters/Monster.h"
#include "platform/rx/Subject.h"

namespace Orvex::Data::Test {
namespace {

using Mode = GameMode;

class StartAndLeaveTest : public StartFixture {};

TEST_F(StartAndLeaveTest, ModeTableHandsOutLongLivedPairsAndFreshOnes) {
    manager->SetIGameModeProByMode(Mode::Ulmarch);
    auto* process = manager->_iGameModeProcess;
    auto* generator = manager->_iMonsterGenerator;
    Trace().clear();
    manager->SetIGameModeProByMode(Mode::Ulmarch);
    EXPECT_EQ(manager->_iGameModeProcess, process);
    EXPECT_EQ(manager->_iMonsterGenerator, generator);
    EXPECT_EQ(Trace(),
              (std::vector<std::string>{"IMonsterUlmarch.Destroy", "IGameModeProUlmarch.Dispose"}));

    manager->SetIGameModeProByMode(Mode::FightWithPlayer);
    EXPECT_EQ(manager->_iMonsterGenerator, nullptr);

    manager->SetIGameModeProByMode(Mode::FirstInUlmarch);
    auto* first = manager->_iGameModeProcess;
    EXPECT_EQ(manager->_iMonsterGenerator, generator);
    EXPECT_NE(first, process);

    // A mode without a row keeps the retired pair named.
    manager->SetIGameModeProByMode(Mode::Encounter);
    EXPECT_EQ(manager->_iGameModeProcess, first);

    EXPECT_NE(manager->GetSubStoryIModeBySublineId(Mode::SubStorySubmit),
              manager->GetSubStoryIModeBySublineId(Mode::SubStorySubmit));
    EXPECT_EQ(manager->GetSubStoryIModeBySublineId(Mode::SubStoryCatchFruit), nullptr);

    manager->_currentMode(Mode::None);
    EXPECT_EQ(manager->GetCurrentMapStyle(), nullptr);
}

TEST_F(StartAndLeaveTest, AnUnregisteredClassFailsTheStartWithOneErrorNamingIt) {
    manager->_iModeRaid = GameModeRegistry::MakeProcess("IGameModeProRaid");
    Start(Mode::Raid);
    EXPECT_EQ(ErrorsNaming("IGameModeProRaid"), 1);
    EXPECT_EQ(manager->CurrentMode(), Mode::None);
    EXPECT_FALSE(manager->isRunBackGround());
    EXPECT_TRUE(Logged("startfailed"));
}

TEST_F(StartAndLeaveTest, AMapThatFailsToLoadEndsTheStartInTheTown) {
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
    manager->RandomDebug = true;
    manager->DebugSeed = 99;
    Start(Mode::Ulmarch);
    EXPECT_EQ(Trace(), (std::vector<std::string>{
                           "IGameModeProUlmarch.preLoad", "IGameModeProUlmarch.postProc",
                           "IGameModeProUlmarch.lastProc", "IGameModeProUlmarch.BeforeRunProc"}));
    ASSERT_FALSE(progress.empty());
    for (std::size_t i = 1; i < progress.size(); ++i)
        EXPECT_LE(progress[i - 1], progress[i]) << i;
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(manager->_gameRandomSeed, 99);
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
    EXPECT_EQ(camera->Target()->GetGameObject()->Name(), "CameraLookAt");
    EXPECT_FALSE(monsters->CurrentMonsters().empty());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "fade in"), 1);
    EXPECT_TRUE(Logged("view battle"));
    Steps(30);
    EXPECT_EQ(effects.Played().back(), "Client/Characters/PlayerAppear");

    // Ulmarch again: no quit, yet new monsters, camera and hero; the same seed draws alike.
    platform::WeakRef<Player> hero = manager->ControllPlayer();
    Trace().clear();
    Start(Mode::Ulmarch);
    EXPECT_EQ(BattleServices::GameRandomStream().Next(), draw);
    EXPECT_NE(Camera(), camera);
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
    Steps(30);
    EXPECT_TRUE(std::find(effects.Played().begin(), effects.Played().end(),
                          "Client/Characters/PlayerAppear") == effects.Played().end());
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
    EXPECT_TRUE(manager->GetMonstersByFloor(999999).empty());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(StartAndLeaveTest, RealQuitCompletesItsStreamEveryTimeAndResetLeavesNothing) {
    Start(Mode::Ulmarch);
    int completed = 0;
    GameManager::ProgressSubject stream;
    subscriptions.Add(
        stream.Subscribe([](float) {}, [](std::exception_ptr) {}, [&completed] { ++completed; }));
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
    manager->RealQuitGame(&again);
    EXPECT_EQ(completed, 2);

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

TEST_F(StartAndLeaveTest, AFailingQuitStillCompletesSoTheFinishEnds) {
    Start(Mode::Ulmarch);
    BattleSceneSeams::Current().DestroyAllEffect = [] { throw std::runtime_error("effects gone"); };
    auto finish = manager->StartCoroutine(manager->OnPlayLogicFinish());
    Steps(3);
    EXPECT_FALSE(finish.IsRunning());
    EXPECT_EQ(ErrorsNaming("Realquit Game Err:effects gone"), 1);
}

TEST_F(StartAndLeaveTest, WithoutMonsterManagerTheStreamStaysOpen) {
    Start(Mode::Ulmarch);
    platform::GameObject::DestroyImmediate(monsters->GetGameObject());
    auto finish = manager->StartCoroutine(manager->OnPlayLogicFinish());
    Steps(3);
    EXPECT_TRUE(finish.IsRunning());
    EXPECT_FALSE(Camera()->IsEnablePlayCamera());
    EXPECT_EQ(manager->CurrentMode(), Mode::Ulmarch);
}

TEST_F(StartAndLeaveTest, DISABLED_DeathOutsideTheMainModeRespawnsOnTheTimeline) {
    Start(Mode::FightWithBoss);
    auto* hero = manager->ControllPlayer();
    calls.clear();
    manager->ReSpawn(hero);
    EXPECT_TRUE(manager->IsRespawning());
    Steps(59);  // 1.97 s
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "blur"), 1);
    EXPECT_FALSE(Logged("respawn "));
    Steps(2);  // 2.03 s
    EXPECT_TRUE(Logged("respawn "));
    Steps(43);  // 3.47 s
    EXPECT_TRUE(manager->IsRespawning());
    Steps(6);  // 3.67 s: each wait resumes on the frame after its end
    EXPECT_FALSE(manager->IsRespawning());
    EXPECT_EQ(manager->ControllPlayer(), hero);
    EXPECT_FALSE(Logged("replace"));
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "main menu on"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "main menu off"), calls.end());
}

TEST_F(StartAndLeaveTest, DISABLED_MainModeDeathRebuildsAHelpersHeroAndKeepsTheLockedButtonHidden) {
    Start(Mode::Ulmarch, true);
    ASSERT_NE(manager->ControllPlayer(), nullptr);
    manager->ControllPlayer_->InitData = OtherModel();
    auto* helper = manager->ControllPlayer();
    calls.clear();
    manager->ReSpawn(helper);
    Steps(150);
    EXPECT_FALSE(manager->IsRespawning());
    ASSERT_NE(manager->ControllPlayer(), nullptr);
    EXPECT_NE(manager->ControllPlayer(), helper);
    EXPECT_EQ(manager->ControllPlayer()->InitData->ID()->Value(), 42u);
    // Replaced before the view clears, and no revival sound behind the town.
    EXPECT_TRUE(Logged("replace Player"));
    EXPECT_TRUE(Logged("revive Player 0.000"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "main menu off"), calls.end());
    EXPECT_FALSE(monsters->CurrentMonsters().empty());
}

TEST_F(StartAndLeaveTest, QuitDuringTheRespawnUnblursAndPlacesNothing) {
    Start(Mode::Ulmarch);
    calls.clear();
    manager->ReSpawn(manager->ControllPlayer());
    Steps(45);  // 1.5 s
    manager->RealQuitGame(nullptr);
    Steps(60);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "unblur"), calls.end());
    EXPECT_FALSE(Logged("respawn "));
    EXPECT_FALSE(manager->IsRespawning());
}

TEST_F(StartAndLeaveTest, ReplacementWithoutAHeroBuildsAtOnce) {
    Start(Mode::Ulmarch);
    manager->RealQuitGame(nullptr);
    Step();
    auto replacing =
        manager->StartCoroutine(manager->ReplacePlayer(UserData::SharedInstance(), "P"));
    EXPECT_FALSE(replacing.IsRunning());
    ASSERT_NE(manager->ControllPlayer(), nullptr);
    EXPECT_EQ(manager->ControllPlayer()->GetGameObject()->Name(), "P");
}

TEST_F(StartAndLeaveTest, DISABLED_TheHeroDiesAndRespawnsInAStartRoomWithNewMonsters) {
    Start(Mode::Ulmarch);
    auto* hero = manager->ControllPlayer();
    ASSERT_NE(hero, nullptr);
    hero->person()->TakeRealHurt(hero->person()->HP() * 2, nullptr);
    Steps(150);
    EXPECT_TRUE(Logged("herodeath"));
    EXPECT_TRUE(Logged("revive"));
    EXPECT_FALSE(hero->person()->isDie());
    EXPECT_FALSE(monsters->CurrentMonsters().empty());
    manager->RealQuitGame(nullptr);
    manager->ClearAndReset();
    Steps(2);
    EXPECT_EQ(manager->ControllPlayer(), nullptr);
    EXPECT_TRUE(monsters->CurrentMonsters().empty());
}

}  // namespace
}  // namespace Orvex::Data::Test
