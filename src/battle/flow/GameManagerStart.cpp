// The battle start: seed, teardown of what is left, map, mode pair, hero, the mode's phases around
// the effects and the HUD, with a progress from 0 to 1; and the small services around it (camera,
// preload list, a floor's models, releasing the heroes).
#include <charconv>
#include <stdexcept>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttribute.h"
#include "battle/flow/BattleFieldTargets.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleFlowSeams.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/BattleHubTargets.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameModeRegistry.h"
#include "battle/maps/IEffectManager.h"
#include "battle/maps/IMapManager.h"
#include "battle/maps/Map.h"
#include "battle/maps/Room.h"
#include "battle/modes/IGameModePro.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/MakePlayer.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/modes/StageTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/OXPoolManager.h"
#include "framework/PoolRes.h"
#include "platform/base/Quaternion.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Subject.h"
#include "state/local/GlobalSettings.h"
#include "state/model/UserDataIncludes.h"
#include "ui/menu/BattleMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"
#include "ui/menu/UIManager.h"

namespace Orvex::Data {
namespace {

// The step's text and the seconds since the application started.
void LogStep(std::string_view text) {
    // The shortest form of a double needs at most 24 characters, so 32 are enough. to_chars writes
    // no terminating zero, which is why the string is built from the range up to end.
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, platform::Time::realtimeSinceStartup()).ptr;
    Flint::FlintLog::Log(std::string(text) + std::string(buffer, end));
}

// Callers may pass no progress callback; calling an empty std::function would throw.
void Report(const GameManager::Progress& onProgress, float value) {
    if (onProgress)
        onProgress(value);
}

bool MainMenuUnlocked() {
    return Config::SystemUnlockConfigTable::IsSystemUnlocked(
        UserData::Instance().SystemUnlock()->Value(), Config::SystemUnlockType::MainMenu);
}

}  // namespace

// Draws the seed, or takes DebugSeed when RandomDebug is set, and starts the battle's random
// streams with it. The stream pointer is taken after BeginBattle, so it refers to the stream of
// this battle. The same seed goes into the event log.
std::int32_t GameManager::SeedBattle() {
    std::int32_t seed = platform::SystemRandom().Next();
    if (RandomDebug)
        seed = DebugSeed;
    _gameRandomSeed = seed;
    BattleServices::BeginBattle(seed);
    GameRandomStream = &BattleServices::GameRandomStream();
    return seed;
}

// Differs from StartGameTutorial only in the flag handed on. Both return the guarded routine
// directly, so a failed start ends in FailStart and does not throw to whoever awaits it.
platform::Routine GameManager::StartGame(GameMode mode, std::string mapName,
                                         const Config::OneMapStyleConfig* mapStyle,
                                         Progress onProgress, bool runBackGround,
                                         std::uint32_t battleCfgId,
                                         std::shared_ptr<UserData> useData) {
    return StartGuarded(mode, std::move(mapName), mapStyle, std::move(onProgress), runBackGround,
                        battleCfgId, std::move(useData), false);
}

platform::Routine GameManager::StartGameTutorial(GameMode mode, std::string mapName,
                                                 const Config::OneMapStyleConfig* mapStyle,
                                                 Progress onProgress, bool runBackGround,
                                                 std::uint32_t battleCfgId,
                                                 std::shared_ptr<UserData> useData) {
    return StartGuarded(mode, std::move(mapName), mapStyle, std::move(onProgress), runBackGround,
                        battleCfgId, std::move(useData), true);
}

// The arguments are taken by value because the routine outlives the call and needs its own copies.
// mapStyle stays a plain pointer, so the style must live until the start is over.
platform::Routine GameManager::StartGuarded(GameMode mode, std::string mapName,
                                            const Config::OneMapStyleConfig* mapStyle,
                                            Progress onProgress, bool runBackGround,
                                            std::uint32_t battleCfgId,
                                            std::shared_ptr<UserData> useData, bool tutorial) {
    // The message is carried out of the handler, so FailStart runs after the exception has been
    // dealt with.
    std::string error;
    try {
        co_await StartGameCore(mode, std::move(mapName), mapStyle, std::move(onProgress),
                               runBackGround, battleCfgId, std::move(useData), tutorial);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty())
        FailStart(error);
}

// Undoes a start that broke off at any stage. The battle is quit while the failed mode is still
// current, and then the mode becomes None. With None, the next StartGameCore skips its own
// teardown of a previous mode.
void GameManager::FailStart(const std::string& error) {
    Flint::FlintLog::LogError(error);
    BattleEventLog::Add("startfailed", {error});
    RealQuitGame(nullptr);
    _currentMode(GameMode::None);
    isRunBackGround_.SetValue(false);
    if (auto* ui = UI::UIManager::BaseInstance())
        ui->BackToMainMenu();
}

// Loads the map and throws when that fails, which StartGuarded turns into FailStart. The map's own
// progress from 0 to 1 fills the first 0.6 of the whole: half a map reports 0.3.
platform::Routine GameManager::LoadMap(std::string mapName, Progress onProgress) {
    platform::rx::Subject<float> progress;
    std::string error;
    // A failure reported through the subject arrives in a callback, where throwing would not reach
    // this routine. It is stored as text and thrown after the wait.
    auto subscription = progress.Subscribe(
        [onProgress](float p) { Report(onProgress, p * 0.6f); },
        [&error](std::exception_ptr e) { error = platform::EngineLog::Describe(e); });
    co_await BattleServices::MapManager().GenerateAsync(progress, mapName, {});
    // Ended here because the handlers refer to locals of this routine.
    subscription.Dispose();
    // A load can finish without an error and still leave no map. An error that was reported
    // earlier keeps its own text.
    if (error.empty() && BattleServices::MapManager().CurrentMap() == nullptr)
        error = "Map component is missed.";
    if (!error.empty())
        throw std::runtime_error(error);
    BattleEventLog::Add("map", {mapName});
}

// Has to run after SetIGameModeProByMode and before the first phase, so that an unregistered
// process or generator stops the start with its name in the message. A mode without any process
// gets a message with the mode's number.
void GameManager::CheckModeClasses() const {
    for (const auto& missing : {GameModeRegistry::MissingClass(_iGameModeProcess),
                                GameModeRegistry::MissingClass(_iMonsterGenerator)}) {
        if (!missing.empty())
            throw std::runtime_error("Game mode class " + missing + " is not registered.");
    }
    if (_iGameModeProcess == nullptr)
        throw std::runtime_error("Game mode " + std::to_string(static_cast<int>(_currentMode())) +
                                 " has no process.");
}

// Throws when the start room or its spawn point is missing, so the start room must be settled
// before. The hero comes back without skills being used on its own, unlike the heroes
// StartEncounter makes.
Player* GameManager::SpawnHero(std::uint32_t battleCfgId,
                               const std::shared_ptr<UserData>& useData) {
    Room* start = BattleServices::MapManager().StartRoom();
    platform::Transform* spawn = start != nullptr ? start->SpawnPosPlayer() : nullptr;
    if (spawn == nullptr)
        throw std::runtime_error("The start room has no player spawn point.");
    // The record is chosen in this order: the one given, then one made from a battle configuration
    // id other than 0, then the user's own. A null record with id 0 therefore plays as the user.
    std::shared_ptr<UserData> data = useData;
    if (data == nullptr)
        data = battleCfgId != 0 ? UserData::Instance().MakeUseDataByBattleConfigId(battleCfgId)
                                : UserData::SharedInstance();
    auto* hero = TakeHero(spawn->Position(), spawn->Rotation(), "Player", data);
    LogStep(" Instantiate player  end ,time=");
    hero->IsAutoUseSkill = false;
    return hero;
}

// Unlike TakeOtherHero it throws when there is no object, so the result is never null. The hero
// enters the roster at once; StartGameCore registers it again later, when its actor and supporters
// exist.
Player* GameManager::TakeHero(const platform::Vector3& at, const platform::Quaternion& rotation,
                              const std::string& name, std::shared_ptr<UserData> data) {
    auto* hero = TakeOtherHero(at, rotation, name);
    if (hero == nullptr)
        throw std::runtime_error("No hero object \"Client/Characters/Player\".");
    hero->InitData = std::move(data);
    hero->AtkTargetType.SetValue(PersonAttack::TargetType::monster);
    hero->PlaySoundEnable = true;
    SetControllPlayer(hero);
    return hero;
}

// Sets the hero and rebuilds its roster entry. The entry is one member that is removed and added
// again, so repeated calls leave a single entry, with the actor and supporters the hero has now.
// Call it again whenever those are rebuilt. Null leaves the roster without a controlled hero.
void GameManager::SetControllPlayer(Player* hero) {
    ControllPlayer_ = hero;
    auto& players = Roster.AllPlayers;
    std::erase(players, &_heroEntry);
    _heroEntry = {};
    Roster.ControllPlayer = nullptr;
    if (hero == nullptr)
        return;
    _heroEntry.person = hero->person();
    // Empty supporter slots stay in the list as null, so positions match the hero's slots.
    for (const auto& slot : hero->Supports())
        _heroEntry.Supports.push_back(slot ? slot->person() : nullptr);
    players.push_back(&_heroEntry);
    Roster.ControllPlayer = &_heroEntry;
}

// The order of the phases is fixed: map, mode, preLoad, hero, postProc, effects, lastProc,
// BeforeRunProc. With the tutorial flag the teardown, camera, environment, HUD and view steps are
// left out. An exception from any step goes to StartGuarded.
platform::Routine GameManager::StartGameCore(GameMode mode, std::string mapName,
                                             const Config::OneMapStyleConfig* mapStyle,
                                             Progress onProgress, bool runBackGround,
                                             std::uint32_t battleCfgId,
                                             std::shared_ptr<UserData> useData, bool tutorial) {
    auto* ui = UI::UIManager::BaseInstance();
    auto* monsters = MonsterManager::Instance();
    // 0. Seed and clear.
    const std::int32_t seed = SeedBattle();
    BattleEventLog::Begin();
    BattleEventLog::Add("start", {mapName}, {static_cast<double>(mode), static_cast<double>(seed)});
    if (!tutorial) {
        LogStep("start game use random seed :" + std::to_string(seed) + ",time=");
    }
    // The flag stays false during loading, even for a background battle, and is set near the end
    // once the view has changed.
    isRunBackGround_.SetValue(false);
    if (!tutorial) {
        // The old map is cleared and awaited before a new one is asked for.
        co_await BattleServices::MapManager().ClearAsync({});
        // 1. Tear down what is left and load the map.
        BattleHubTargets::Current().ShowMainMenuButton(MainMenuUnlocked());
        // Only a change of mode quits the old battle here. A restart in the same mode, or a start
        // after FailStart has set None, skips this and relies on the cleanup further down.
        if (mode != _currentMode() && _currentMode() != GameMode::None) {
            BattleHudTargets::Current().ShowKillProgress(mode);
            FriendPlayers.clear();
            FriendPlayersData.clear();
            GhostPlayer = nullptr;
            _allCharacters.clear();
            RealQuitGame(nullptr);
        }
    }
    // Set after the teardown, so RealQuitGame above still runs under the old mode.
    _currentMode(mode);
    if (!tutorial)
        _lastCheckFloor = static_cast<std::int32_t>(UserData::Instance().Floor()->Value());
    if (monsters != nullptr)
        monsters->KillAllMonster();
    if (!tutorial) {
        ReuseCamera();
        // Destroying the hero and clearing the pointer belong together: the second call also
        // removes the hero's roster entry, which would otherwise still name the destroyed actor.
        if (ControllPlayer_ != nullptr) {
            ControllPlayer_->SafeDestroy();
            SetControllPlayer(nullptr);
        }
        // A battle of the same mode again: the last one's other heroes and team list go too.
        DestroyHeroes();
        AllPlayers.clear();
    }
    // Runs after the teardown, so what the old battle used is no longer referred to, and before
    // the new map brings in its own assets.
    platform::Resources::UnloadUnusedAssets();
    if (!tutorial)
        LogStep("start load map ,time=");
    co_await LoadMap(mapName, onProgress);
    // 2. Install the mode.
    if (!tutorial)
        LogStep(" load map end ,time=");
    // The last battle's subscriptions go before new ones are made; otherwise a restart would
    // handle each message twice. This also ends a door count left over from an encounter.
    _disposables.Clear();
    SubscribeBattleMessages();
    auto& maps = BattleServices::MapManager();
    // This mode begins in the teaching room. The start room has to be changed before SpawnHero,
    // which places the hero at that room's spawn point.
    if (mode == GameMode::FirstInUlmarch) {
        Map* map = maps.CurrentMap();
        map->SetStartRoom(map->TeachRoom());
    }
    maps.StartRoom();
    // Chooses the process and the generator used below. CheckModeClasses then looks at both, so
    // the phases can use the process without a null check.
    SetIGameModeProByMode(mode);
    CheckModeClasses();
    BattleEventLog::Add("phase", {"preLoad"});
    // The progress callbacks are named outside the co_await: g++ 12 destroys a lambda temporary
    // of a co_await expression twice.
    std::function<void(float)> preLoadProgress = [onProgress](float s) {
        // preLoad fills the range from 0.6 to 0.7: s = 0.5 reports 0.65.
        Report(onProgress, 0.6f + s * 0.1f);
    };
    co_await _iGameModeProcess->preLoad(std::move(preLoadProgress));
    // 3. Spawn the hero.
    if (!tutorial)
        LogStep(" preload  end ,time=");
    auto* hero = SpawnHero(battleCfgId, useData);
    if (!tutorial) {
        InitCamera(hero->GetGameObject(), mode);
        // The effect runs alongside the start and is not awaited. A background battle goes without
        // it.
        if (!runBackGround)
            StartCoroutine(SpawnEffect());
        BattleFieldTargets::Current().SetEnvironment(mapStyle);
    }
    // The manager has the mode's generator before postProc begins, so monsters made in that phase
    // come from the right one.
    if (monsters != nullptr)
        monsters->SetIMonster(_iMonsterGenerator);
    BattleEventLog::Add("phase", {"postProc"});
    std::function<void(float)> postProcProgress = [onProgress](float s) {
        // postProc continues from 0.7 to 0.8: s = 0.5 reports 0.75. Loading the effects then has
        // no steps of its own and jumps to 0.95.
        Report(onProgress, 0.7f + s * 0.1f);
    };
    co_await _iGameModeProcess->postProc(std::move(postProcProgress), CurrentFloor());
    // The mode built the hero: its actor and supporters join the roster.
    SetControllPlayer(ControllPlayer_);
    // 4. Effects.
    if (!tutorial)
        LogStep(" postProc end ,time=");
    co_await BattleServices::EffectManager().LoadUsedEffect();
    Report(onProgress, 0.95f);
    // The tutorial ends here, with the same two last phases in the same order but no HUD or view.
    // It marks the game as started itself.
    if (tutorial) {
        BattleEventLog::Add("phase", {"lastProc"});
        co_await _iGameModeProcess->lastProc(nullptr);
        Report(onProgress, 1);
        BattleEventLog::Add("phase", {"BeforeRunProc"});
        co_await _iGameModeProcess->BeforeRunProc(nullptr);
        isGameStart_ = true;
        co_return;
    }
    // 5. Open the HUD; a HUD that cannot open is skipped.
    LogStep(" load effect end ,time=");
    if (auto* battleGroup = UI::BattleMenuUIGroupManager::Instance()) {
        co_await battleGroup->popMenuAsync<UI::MenuBase>("BattleMenu", {}, true, {});
    }
    // 6. Bind the HUD.
    if (mode != GameMode::Simulate)
        BattleHudTargets::Current().FadeOut();
    // The HUD gets the hero after postProc, when its actor and supporters exist.
    BattleHudTargets::Current().SetPlayer(ControllPlayer_);
    BattleEventLog::Add("view", {runBackGround ? "town" : "battle"});
    if (ui != nullptr) {
        if (runBackGround)
            ui->BackToMainMenu();
        else
            ui->EnterBattle();
    }
    BattleEventLog::Add("phase", {"lastProc"});
    co_await _iGameModeProcess->lastProc(nullptr);
    // 7. Settle the view.
    if (auto* camera = LiveCamera())
        camera->SetIsEnablePlayCamera(!runBackGround);
    // From here on the battle counts as running behind the town. OnActivityFinish reads this flag
    // to choose between a reward pop-up and the settlement screen.
    if (runBackGround) {
        BattleFieldTargets::Current().SetFog(false);
        isRunBackGround_.SetValue(true);
    }
    BattleFieldTargets::Current().SetQuality(GlobalSettings::Instance().HighLevelImg(), mapStyle);
    // Full progress is reported before BeforeRunProc, so 1 means that loading is done, not that
    // this routine has ended.
    Report(onProgress, 1);
    LogStep(" game start  end ,time=");
    BattleEventLog::Add("phase", {"BeforeRunProc"});
    co_await _iGameModeProcess->BeforeRunProc(nullptr);
    // 8. Finish.
    ClearBattleInfo();
    if (ControllPlayer_ != nullptr) {
        if (auto* maker = ControllPlayer_->Maker())
            maker->BeXray();
    }
    // Brings back the HUD faded out before the view changed. A background battle and
    // FirstInUlmarch leave this routine with it still faded; Simulate never faded it out.
    if (!runBackGround && mode != GameMode::FirstInUlmarch && mode != GameMode::Simulate)
        BattleHudTargets::Current().FadeIn();
    // An optional hook: it is skipped when nothing has been installed.
    if (BattleGuideSeam::Current().InitBattleTrigger)
        BattleGuideSeam::Current().InitBattleTrigger();
    if (monsters != nullptr) {
        // When the mode has already placed a boss, its full health goes into the opponent's
        // record, the one OnActivityFinish sends along with a win. It is written after
        // ClearBattleInfo, so that clearing cannot remove it.
        if (Monster* boss = monsters->Boss(); boss != nullptr && boss->person() != nullptr) {
            auto& entry = *_detailVsPlayerInfo->mutable_playerinfo();
            entry.set_maxhp(boss->person()->PersonAttr()->MaxHp);
        }
    }
}

// The values are, in order, whether there is a camera, its field of view, whether a camera
// position is used, and which one. GuildBoss, for example, gives a view of 40 from the left.
// Tutorial gets no camera, and a mode not listed takes the defaults of ModeSetup.
IPlayerCamera::ModeSetup IPlayerCamera::SetupFor(GameMode mode) {
    switch (mode) {
        case GameMode::FightWithPlayer:
        case GameMode::FightWithBoss:
        case GameMode::FirstInUlmarch:
        case GameMode::GuildBoss:
        case GameMode::WorldBoss:
        case GameMode::WorldBossSingle:
            return {true, 40, true, CameraPos::left};
        case GameMode::Mystery:
            return {true, 40, true, CameraPos::up};
        case GameMode::Tutorial2:
        case GameMode::TowerUlmarch:
            return {true, 45, true, CameraPos::left};
        case GameMode::Tutorial:
            return {false, 0, false, CameraPos::left};
        default:
            return {};
    }
}

// Makes the camera for a hero without touching the manager's state. The result is empty both for a
// mode without a camera and when the prefab or its component is missing; only the second case is
// logged.
IPlayerCamera::Spawned IPlayerCamera::Spawn(platform::Transform& hero, GameMode mode) {
    const auto setup = SetupFor(mode);
    if (!setup.hasCamera)
        return {};
    auto prefab = platform::Resources::Load<platform::Prefab>(ResourceName);
    auto* object = prefab != nullptr ? prefab->Instantiate() : nullptr;
    auto* camera = object != nullptr ? object->GetComponent<IPlayerCamera>() : nullptr;
    if (camera == nullptr) {
        Flint::FlintLog::LogError(std::string("No battle camera on ") + ResourceName);
        // An object without the camera component is of no use and nobody would hold it, so it is
        // removed at once.
        if (object != nullptr)
            platform::GameObject::Destroy(object);
        return {};
    }
    object->GetTransform()->SetPositionAndRotation(
        hero.Position() + platform::Vector3(0, HIGH_OFFSET, 0), platform::Quaternion::Identity());
    platform::GameObject::DontDestroyOnLoad(object);
    // The camera follows the hero's look-at child, or the hero itself if the model has none. Init
    // comes last, when the camera is already in place.
    auto* lookAt = hero.Find("CameraLookAt");
    camera->Init(lookAt != nullptr ? lookAt : &hero, setup.fov, setup.useCameraPos, setup.solidPos);
    return {object, camera};
}

// Stores the camera only when one was made; otherwise the three fields keep what they had. They
// are set together because LiveCamera judges the pointer by the other two.
void GameManager::InitCamera(platform::GameObject* player, GameMode mode) {
    if (player == nullptr)
        return;
    const auto made = IPlayerCamera::Spawn(*player->GetTransform(), mode);
    if (made.camera == nullptr)
        return;
    _playerCamera = made.camera;
    _cameraObject = made.object;
    _cameraMade = true;
}

// Read the camera through this method, not from the field. The object is tracked by a reference
// that turns null when it is destroyed, and the plain pointer is dropped then. A camera that
// InitCamera did not make has _cameraMade unset and is returned unchecked.
IPlayerCamera* GameManager::LiveCamera() {
    if (_cameraMade && _cameraObject.Get() == nullptr) {
        _playerCamera = nullptr;
        _cameraMade = false;
    }
    return _playerCamera;
}

// The player path must stay the same as the one TakeOtherHero loads, or the copies prepared here
// will not be the ones it asks for.
std::vector<Flint::PoolRes> GameManager::GetPreLoadRes() {
    return {{"Client/ProjectorCircle", 1, 3},
            {"Client/ProjectorRectangle", 1, 3},
            {"Client/Characters/Support/GroundEffectBlue", 1, 3},
            {"Client/Characters/Support/GroundEffectPurple", 1, 3},
            {"Client/Characters/Support/GroundEffectOrange", 1, 3},
            {"Client/BoxGetBless", 1, 1},
            {"Client/BoxGetBoss", 1, 1},
            {"Client/BoxBlessFlyEffect", 1, 1},
            {"Client/BoxBlessChangeEffect", 1, 1},
            {"Client/BoxBlessOpenEffect", 1, 1},
            {"Client/Characters/Player", 1, 3},
            {"Client/Characters/Model/PlayerModel_LV3", 1, 3},
            {"Client/Characters/Model/PlayerModel_LV3_Girl", 1, 3}};
}

// Collects the model names for a floor at the user's level: the melee pool, the ranged pool, then
// the boss. Each name appears once, in the order first met: wolf and bat, then wolf, then a boss
// ogre give wolf, bat, ogre. If any lookup fails, the result is empty and not a partial list.
std::vector<std::string> GameManager::GetMonstersByFloor(std::uint32_t floor) const {
    std::vector<std::string> models;
    try {
        const auto& stage =
            Config::StageTable::Instance()->GetStageByFloor(static_cast<std::int32_t>(floor));
        const auto& level =
            Config::StageTable::GetStageConfigByLevel(stage, UserData::Instance().Level()->Value());
        const auto properties = Config::MonsterPropertyTable::Instance();
        const auto add = [&](std::uint32_t id) {
            const auto& name = properties->GetMonsterPropertyById(id).animation();
            if (std::find(models.begin(), models.end(), name) == models.end())
                models.push_back(name);
        };
        for (auto id : level.monsters().meleemonsterpool())
            add(static_cast<std::uint32_t>(id));
        for (auto id : level.monsters().rangedmonsterpool())
            add(static_cast<std::uint32_t>(id));
        add(level.boss().bossid());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
        return {};
    }
    return models;
}

// Sets off the hero, the opponent and the friends, and marks the game as started once they have
// been told to run. Heads are shown for the opponent and the friends; the hero gets no such
// message here.
void GameManager::AllPlayerRun() {
    auto& broker = platform::rx::MessageBroker::Default();
    if (ControllPlayer_ != nullptr)
        ControllPlayer_->StartRun();
    if (VSPlayer != nullptr) {
        VSPlayer->StartRun();
        MessageParamShowPersonHpUpHead show;
        show.isShow = true;
        show.target = VSPlayer->person();
        show.hpType = MessageParamShowPersonHpUpHead::HpType::Monster;
        // Without the opponent's record the head is still shown, just without name and level. A
        // record lacking a name gives an empty one.
        if (VsPlayerData != nullptr) {
            show.info.emplace();
            show.info->personName = VsPlayerData->Name()->Value().value_or(std::string());
            show.info->level = static_cast<std::int32_t>(VsPlayerData->Level()->Value());
        }
        broker.Publish(show);
    }
    for (auto* friendPlayer : FriendPlayers) {
        if (friendPlayer == nullptr)
            continue;
        friendPlayer->StartRun();
        MessageParamShowPersonHpUpHead show;
        show.isShow = true;
        show.target = friendPlayer->person();
        show.hpType = MessageParamShowPersonHpUpHead::HpType::Friend;
        broker.Publish(show);
    }
    isGameStart_ = true;
}

// Two seconds are long enough for the hero to be destroyed. The weak reference then yields null
// and nothing is started, whereas the plain pointer must not be used after the wait.
platform::Routine GameManager::DelayStartRun(Player* player) {
    platform::WeakRef<Player> hero = player;
    co_await platform::WaitForSeconds{2};
    if (auto* alive = hero.Get())
        alive->RestartWhenSpawned();
}

}  // namespace Orvex::Data
