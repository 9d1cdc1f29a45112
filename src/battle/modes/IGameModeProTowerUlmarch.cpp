/*
 * Drives the tower climb, in which clearing a floor takes the hero and supporters up on an
 * elevator and losing to a boss takes them down. preLoad fills the monster pools and subscribes to
 * battle messages, and postProc creates the elevator that the later moves stand on. From then on
 * events lead: an emptied field sends the hero to the centre, and arrival there starts either the
 * next wave or NextFloor. Reports run beside this, and NextFloor holds until _isResponsed is set,
 * because the answer moves the floor number. Long routines keep a copy of _alive, so they can tell
 * after a wait that the mode object is gone.
 */
#include "battle/modes/IGameModeProTowerUlmarch.h"

#include <exception>
#include <string>
#include <utility>

#include "Configs/MapStyleConfig.pb.h"
#include "Configs/MonsterProperty.pb.h"
#include "Configs/TowerStage.pb.h"
#include "DataStructs/BattleInfo.pb.h"
#include "app/AppManager.h"
#include "app/bridges/GameLogManager.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/camera/PlayerCamera.h"
#include "battle/flow/BattleHudTargets.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleDriverTargets.h"
#include "battle/flow/BattleGuideSeam.h"
#include "battle/flow/GameManager.h"
#include "battle/maps/IEffectManager.h"
#include "battle/maps/IMapManager.h"
#include "battle/maps/Map.h"
#include "battle/maps/Room.h"
#include "battle/modes/IMonsterTowerUlmarch.h"
#include "battle/modes/IMonsterUlmarch.h"
#include "battle/modes/ModeCommon.h"
#include "battle/flow/BattleAnswers.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/AutoMoveHero.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/idle/TowerStageTable.h"
#include "data/modes/MapStyleConfigTable.h"
#include "framework/AudioManager.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/PoolRes.h"
#include "net/OXRestClient.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CameraFollow2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserData.h"
#include "state/tower/TowerUserData.h"
#include "ui/menu/MenuBase.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"

namespace Orvex::Data {
namespace {

constexpr const char* kMonsterDir = "Client/Monsters/";
constexpr const char* kLevelUpEffect = "Client/Characters/levelUp";
constexpr std::int32_t kTopFloorText = 10111;
constexpr std::int32_t kSkillSlots = 4;  // the HUD's skill row, the artifact's slot last

GameManager* Game() {
    return GameManager::Instance();
}

// Null when there is no game or no controlled player. The routines below ask again after a wait
// instead of keeping the old pointer, as the hero may have changed or gone in the meantime.
Player* Hero() {
    auto* game = Game();
    return game != nullptr ? game->ControllPlayer() : nullptr;
}

// Gives 0 when there is no tower data, so 0 means "unknown" here and callers that subtract one
// from it have to handle that case first.
std::uint32_t TowerFloor() {
    const auto& tower = TowerUserData::Instance();
    return tower != nullptr ? tower->Floor()->Value() : 0;
}

const Config::OneTowerStage* StageOf(std::uint32_t floor) {
    const auto table = Config::TowerStageTable::Instance();
    return table != nullptr ? table->GetStageByFloor(floor) : nullptr;
}

// Null covers three cases: no stage, no published table, and a map id for which GetScene throws.
// The exception stops here, so a bad map id costs the floor its style but does not end the routine
// that is changing floors. The caller does not own the result.
const Config::OneMapStyleConfig* StyleOf(const Config::OneTowerStage* stage) {
    const auto styles = Config::MapStyleConfigTable::Published();
    if (stage == nullptr || styles == nullptr)
        return nullptr;
    try {
        return &styles->GetScene(stage->map());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("tower map style: ") + e.what());
        return nullptr;
    }
}

// Builds one pool per distinct monster name of the floor. The names come back without duplicates,
// so two monster ids that share an animation share a pool too. An unknown floor gives an empty
// list.
std::vector<Flint::PoolRes> MonsterPools(std::uint32_t floor) {
    std::vector<Flint::PoolRes> pools;
    for (const auto& name : IGameModeProTowerUlmarch::GetMonstersByFloor(floor))
        pools.emplace_back(kMonsterDir + name, 3, IMonsterUlmarch::SPAWN_NUM);
    return pools;
}

// The mover of a hero or supporter and its character collider, off while riding the elevator.
template <class Actor>
void Ride(Actor& actor, platform::Transform* elevator) {
    // A null elevator means getting off: the actor loses its parent and its mover is switched on
    // again. With an elevator the mover goes off, so that it does not walk the actor away while
    // the platform carries it.
    actor.GetTransform()->SetParent(elevator);
    if (auto* mover = actor.AutoMove())
        mover->SetEnabled(elevator == nullptr);
}

}  // namespace

// Only sets up the ride and then waits; the position itself changes in FixedUpdate, which clears
// _move on arrival and so lets this routine end. A second call during a ride overwrites the first
// one's path, and both callers then wait for the same flag.
platform::Routine PlayerElevator::MoveFromOneToOther(platform::Vector3 startPos,
                                                     platform::Vector3 endPos, float time) {
    _startPos = startPos;
    _endPos = endPos;
    _startMoveTime = platform::Time::time();
    _moveDuration = time;
    _move = true;
    // The elevator can be destroyed while this waits, so each turn of the loop goes through the
    // weak reference before it reads _move. If the object is gone, the wait simply ends.
    platform::WeakRef<PlayerElevator> self = this;
    while (self.Get() != nullptr && self.Get()->_move)
        co_await platform::NextFrame{};
}

void PlayerElevator::FixedUpdate() {
    if (!_move)
        return;
    const float now = platform::Time::time();
    // Linear in time: 0.3 s into a 1.2 s ride gives t = 0.25, a quarter of the way. A duration of
    // 0 fails this test at once and takes the other branch, so the division below never sees a
    // zero.
    if (now < _startMoveTime + _moveDuration) {
        const float t = (now - _startMoveTime) / _moveDuration;
        GetTransform()->SetPosition(_startPos + (_endPos - _startPos) * t);
    } else {
        // Sets the exact end instead of a last interpolated step, as a tick seldom falls on the
        // final moment. Callers can therefore count on the full distance having been covered.
        GetTransform()->SetPosition(_endPos);
        _move = false;
    }
}

// The flag is shared, not a plain member, because routines and answer callbacks copy the pointer
// and may read it after this object has been destroyed.
IGameModeProTowerUlmarch::IGameModeProTowerUlmarch()
    : _sub(std::make_unique<platform::rx::CompositeDisposable>()),
      _alive(std::make_shared<bool>(true)) {}

// The flag drops first, so whatever still holds a copy of _alive sees that the mode is gone before
// its subscriptions are released.
IGameModeProTowerUlmarch::~IGameModeProTowerUlmarch() {
    *_alive = false;
    _sub->Dispose();
}

// Registers the elevator as a prefab built by code. The check at the top makes repeated calls
// harmless. The child names are a contract: postProc looks up "playerPos" and SupportPlace looks
// up "support1" to "support3", so a rename has to be made in both places.
void IGameModeProTowerUlmarch::RegisterResources() {
    if (platform::Resources::IsRegistered(ELEVATOR))
        return;
    platform::Resources::RegisterPrefab(ELEVATOR, [](platform::GameObject& root) {
        root.AddComponent<PlayerElevator>();
        platform::GameObject::Create("playerPos", &root);
        const float side[] = {-1.2f, 1.2f, 0.0f};
        // Places the supporters around the hero's spot, which stays at the elevator's origin:
        // support1 at (-1.2, 0, -0.6), support2 at (1.2, 0, -0.6), and support3 in the middle at
        // (0, 0, -1.2).
        for (int i = 0; i < 3; ++i) {
            auto* place = platform::GameObject::Create("support" + std::to_string(i + 1), &root);
            place->GetTransform()->SetLocalPosition({side[i], 0, i == 2 ? -1.2f : -0.6f});
        }
    });
}

// Collects ids in the order melee, ranged, boss and turns them into animation names, each listed
// once. An empty result means the floor's stage or the monster table is not there, or that no id
// could be resolved.
std::vector<std::string> IGameModeProTowerUlmarch::GetMonstersByFloor(std::uint32_t floor) {
    std::vector<std::string> names;
    const Config::OneTowerStage* stage = StageOf(floor);
    const auto monsters = Config::MonsterPropertyTable::Instance();
    if (stage == nullptr || monsters == nullptr)
        return names;
    std::vector<std::uint32_t> ids(stage->monsters().meleemonsterpool().begin(),
                                   stage->monsters().meleemonsterpool().end());
    ids.insert(ids.end(), stage->monsters().rangedmonsterpool().begin(),
               stage->monsters().rangedmonsterpool().end());
    // A boss id of 0 marks a floor without a boss, and must not be looked up as a monster.
    if (stage->boss().bossid() != 0)
        ids.push_back(stage->boss().bossid());
    for (const std::uint32_t id : ids) {
        // The try sits inside the loop so that one id the table does not know is logged and
        // skipped while the rest of the floor's monsters still get their pools.
        try {
            const std::string& name = monsters->GetMonsterPropertyById(id).animation();
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("tower floor monsters: ") + e.what());
        }
    }
    return names;
}

// The elevator's place of supporter slot i: "support" followed by i + 1.
platform::GameObject* IGameModeProTowerUlmarch::SupportPlace(int slot) const {
    auto* elevator = _elevator.Get();
    return elevator != nullptr ? elevator->Find("support" + std::to_string(slot + 1)) : nullptr;
}

// Null as well when the running generator is of another kind, since the cast then fails. Callers
// test the result each time for that reason.
IMonsterTowerUlmarch* IGameModeProTowerUlmarch::Generator() const {
    auto* game = Game();
    return game != nullptr ? dynamic_cast<IMonsterTowerUlmarch*>(game->_iMonsterGenerator)
                           : nullptr;
}

// Fills the pools for the current floor before anything is subscribed, so no battle message
// reaches this mode while its monsters are still loading.
platform::Routine IGameModeProTowerUlmarch::preLoad(Progress onProgress) {
    co_await ModeCommon::LoadPools(MonsterPools(TowerFloor()), std::move(onProgress));
    BattleServices::AddToPreload(IMonsterTowerUlmarch::MONSTER_SEED);
    BattleServices::AddToPreload(IMonsterTowerUlmarch::MONSTER_SEED_BREAK);
    BattleServices::AddToPreload(IMonsterTowerUlmarch::MONSTER_PORTAL);
    // Drops subscriptions left from an earlier preLoad. Without this a second run would handle
    // every message twice, for instance sending the hero to the centre two times for one cleared
    // wave.
    _sub->Clear();
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Receive<MessageParamKillAllMonster>()
        .Subscribe([this](const MessageParamKillAllMonster&) {
            // The message alone is not enough: the hero goes to the centre only if the list of
            // current monsters is really empty at that moment.
            auto* monsters = MonsterManager::Instance();
            if (monsters != nullptr && monsters->CurrentMonsters().empty())
                MoveToCenter();
        })
        .AddTo(*_sub);
    broker.Receive<MessageParamKillCount>()
        .Subscribe([this](const MessageParamKillCount& e) { OnSkillCount(e); })
        .AddTo(*_sub);
    if (const auto& tower = TowerUserData::Instance()) {
        tower->CurrentLevel()
            ->Skip(1)
            .Subscribe([this](std::uint32_t level) { OnLevelChange(level); })
            .AddTo(*_sub);
    }
}

// Creates the elevator under the hero's feet, then sets the hero up for the tower and adds the
// elevator to the camera. The elevator has to come first, since the camera step and the later
// walks to the centre use it or its child places.
platform::Routine IGameModeProTowerUlmarch::postProc(Progress onProgress, int) {
    if (auto* monsters = MonsterManager::Instance())
        monsters->Init();
    Player* hero = Hero();
    if (auto templ = platform::Resources::Load<platform::Prefab>(ELEVATOR)) {
        auto* elevator = templ->Instantiate();
        if (hero != nullptr)
            elevator->GetTransform()->SetPosition(hero->GetTransform()->Position());
        _elevator = elevator;
        if (auto* pos = elevator->Find("playerPos"))
            _playerStandByPos = pos->GetTransform();
        // Keeps the elevator across scene loads, which means nothing but this mode's own Dispose
        // removes it here.
        platform::GameObject::DontDestroyOnLoad(elevator);
    }
    co_await platform::NextFrame{};
    // Asked for again because a frame has passed since the first lookup.
    hero = Hero();
    if (hero != nullptr) {
        // The tower's own user data and the tower flags are set before Init runs, so that Init
        // already finds them in place.
        if (const auto& tower = TowerUserData::Instance())
            hero->InitData = tower->ToUserData(false);
        hero->autoRestoreHp = false;
        hero->IsInTowerMode = true;
        hero->DisableElementRestrain = true;
        hero->UseSupportLeaderSkill = false;
        hero->Init();
    }
    auto* game = Game();
    auto* camera = game != nullptr ? dynamic_cast<PlayerCamera*>(game->LiveCamera()) : nullptr;
    if (camera != nullptr && camera->FollowCamera() != nullptr && _elevator.Get() != nullptr) {
        auto* follow = camera->FollowCamera();
        if (!follow->CameraTargets().empty()) {
            // The pointer is taken out before the removal, because removing the target changes the
            // list it is read from. The same target then goes back in with 0.5 and 0.5, next to
            // the elevator's 1 and 1.
            platform::Transform* first = follow->CameraTargets().front().target.Get();
            follow->RemoveCameraTarget(first);
            follow->AddCameraTarget(first, 0.5f, 0.5f);
        }
        follow->AddCameraTarget(_elevator.Get()->GetTransform(), 1, 1);
    }
    if (onProgress)
        onProgress(1);
}

platform::Routine IGameModeProTowerUlmarch::lastProc(Progress onProgress) {
    co_await platform::NextFrame{};
    if (ModeCommon::SmartOnHookStored()) {
        if (auto* game = Game())
            game->OnSmartHookChange(true);
    }
    if (onProgress)
        onProgress(1);
}

// Opens the first floor: the wave is created, stands for 1.5 s, a boss gets its entrance if there
// is one, and only then is everyone set running. The players' start comes after the entrance so
// that the fight does not begin during it.
platform::Routine IGameModeProTowerUlmarch::BeforeRunProc(Progress) {
    if (auto* generator = Generator())
        generator->GenerateWaveMonster();
    co_await platform::WaitForSeconds{1.5f};
    auto* monsters = MonsterManager::Instance();
    if (monsters != nullptr && monsters->Boss() != nullptr) {
        if (auto* generator = Generator())
            co_await generator->BossAnim();
    }
    if (auto* game = Game())
        game->AllPlayerRun();
    // Remembers the floor being fought. NextFloor compares it with the floor after the answer to
    // notice a climb that did not move on.
    _arrivedFloor = TowerFloor();
}

// Sends the hero and supporters to their places on the elevator. It may be called twice for one
// clear, by StartReport for a boss and by the kill message: old subscriptions are dropped and the
// old timeout is stopped before new ones are made, so only one arrival counts. During a floor
// change it refuses, since the elevator is then in use.
void IGameModeProTowerUlmarch::MoveToCenter() {
    if (_isNextFloor) {
        Flint::FlintLog::LogError("Im Next flooring " + Flint::ClientTime::Now().ToString());
        return;
    }
    Player* hero = Hero();
    if (hero == nullptr || _playerStandByPos.Get() == nullptr)
        return;
    if (auto* mover = hero->AutoMove()) {
        // The old token is released before it is overwritten, and the new handler is in place
        // before the target is set, so even an arrival signalled straight away is heard.
        mover->OnMoveCompleted.Unsubscribe(_heroMoveToken);
        _heroMoveToken = mover->OnMoveCompleted.Subscribe([this] { OnMoveCompleted(); });
        mover->SetTarget(_playerStandByPos.Get(), 0.5f, {});
    }
    // Both counters start over for this walk. NextFloor compares them to see whether the
    // supporters have arrived, so leftovers from the last walk would end its wait too early.
    _supportReachCount = 0;
    _moveSupportCount = 0;
    const auto& supports = hero->Supports();
    for (int i = 0; i < 3; ++i) {
        PlayerSupport* support = supports[static_cast<std::size_t>(i)].Get();
        platform::GameObject* place = SupportPlace(i);
        if (support == nullptr || place == nullptr)
            continue;
        support->FixedMoveTarget = place->GetTransform();
        if (auto* mover = support->AutoMove()) {
            mover->OnMoveCompleted.Unsubscribe(_supportMoveTokens[i]);
            // The slot number is captured by value, as the loop variable no longer exists when the
            // supporter arrives.
            _supportMoveTokens[i] =
                mover->OnMoveCompleted.Subscribe([this, i] { SupportMoveCompleted(i); });
        }
        ++_moveSupportCount;
    }
    // Restarts the timeout for this walk. An earlier one left running would call MoveComplete in
    // the middle of the new walk.
    IMonsterTowerUlmarch::StopRoutine(_cor4);
    Flint::FlintLog::Log("MoveToCenter start WaitForceOnMoveCompleted ,time=" +
                         std::to_string(platform::Time::time()));
    if (auto* game = Game())
        _cor4 = game->StartCoroutine(WaitForceOnMoveCompleted());
}

// The mover reports arrival at other targets too, so only an arrival at the centre place counts.
// The timeout is stopped before MoveComplete, otherwise it would run the same step a second time
// and bring in an extra wave or floor change.
void IGameModeProTowerUlmarch::OnMoveCompleted() {
    Player* hero = Hero();
    auto* mover = hero != nullptr ? hero->AutoMove() : nullptr;
    if (mover == nullptr || mover->target() != _playerStandByPos.Get())
        return;
    IMonsterTowerUlmarch::StopRoutine(_cor4);
    MoveComplete();
}

platform::Routine IGameModeProTowerUlmarch::WaitForceOnMoveCompleted() {
    co_await platform::WaitForSeconds{FORCE_MOVE_COMPLETE};
    // The handle is cleared before MoveComplete, because this routine is the one it names: a later
    // StopRoutine on _cor4 then has nothing to stop.
    _cor4 = {};
    // The way on when the hero is held up (a screen over the fight, a supporter in its path): the
    // fight goes on from the centre, nothing is lost.
    Flint::FlintLog::LogWarning(
        platform::SafeFormat("ForceOnMoveCompleted, time = {0}: the hero reached the centre late",
                             platform::Time::time()));
    MoveComplete();
}

void IGameModeProTowerUlmarch::StopForceWaitMoveCenter() {
    IMonsterTowerUlmarch::StopRoutine(_cor4);
}

// Runs once per supporter and walk: after the target check it clears FixedMoveTarget and
// unsubscribes, so a further arrival cannot raise the count again. The supporter also takes the
// place's rotation, and its position check stays off until the floor change ends and switches it
// on again.
void IGameModeProTowerUlmarch::SupportMoveCompleted(int index) {
    Player* hero = Hero();
    if (hero == nullptr)
        return;
    PlayerSupport* support = hero->Supports()[static_cast<std::size_t>(index)].Get();
    if (support == nullptr || support->AutoMove() == nullptr)
        return;
    platform::Transform* target = support->AutoMove()->target();
    if (target == nullptr || target != support->FixedMoveTarget.Get())
        return;
    support->GetTransform()->SetRotation(target->Rotation());
    support->FixedMoveTarget = nullptr;
    support->AutoMove()->OnMoveCompleted.Unsubscribe(_supportMoveTokens[index]);
    support->SetEnableErrorPosCheck(false);
    ++_supportReachCount;
}

// Decides what follows arrival at the centre. With the waves finished and 0 monsters left the
// climb goes on through NextFloor; in other cases, such as waves still to come, the generator is
// asked for the next wave. Reached both by a real arrival and by the timeout, so it drops the
// hero's subscription itself.
void IGameModeProTowerUlmarch::MoveComplete() {
    if (Player* hero = Hero(); hero != nullptr && hero->AutoMove() != nullptr)
        hero->AutoMove()->OnMoveCompleted.Unsubscribe(_heroMoveToken);
    _heroMoveToken = 0;
    auto* generator = Generator();
    auto* monsters = MonsterManager::Instance();
    const bool finished = generator != nullptr && generator->IsWaveFinished();
    const std::size_t left = monsters != nullptr ? monsters->CurrentMonsters().size() : 0;
    Flint::FlintLog::Log(
        platform::SafeFormat("OnMoveCompleted:IsWaveFinished={0},monster count ={1}",
                             finished ? "True" : "False", left),
        Flint::FlintLogType::BattleManager);
    if (finished && left == 0) {
        if (auto* game = Game())
            _cor3 = game->StartCoroutine(NextFloor());
    } else if (generator != nullptr) {
        generator->GenerateNextWaveMonster();
    }
}

// Puts the hero and supporters on the elevator or takes them off. Asking to attach when no
// elevator exists passes null on, which has the effect of detaching: the movers stay on and nobody
// is left frozen.
void IGameModeProTowerUlmarch::AttachToElevator(bool attach) {
    Player* hero = Hero();
    if (hero == nullptr)
        return;
    platform::Transform* elevator =
        attach && _elevator.Get() != nullptr ? _elevator.Get()->GetTransform() : nullptr;
    Ride(*hero, elevator);
    for (const auto& support : hero->Supports())
        if (auto* s = support.Get())
            Ride(*s, elevator);
}

// Puts everyone on their elevator places at once, without walking, for use after a respawn. The
// hero's mover is given the same place as its target, so it does not set off towards the old one.
void IGameModeProTowerUlmarch::ResetToStartPos() {
    Player* hero = Hero();
    auto* stand = _playerStandByPos.Get();
    if (hero == nullptr || stand == nullptr)
        return;
    hero->GetTransform()->SetPosition(stand->Position());
    hero->GetTransform()->SetRotation(stand->Rotation());
    if (auto* mover = hero->AutoMove())
        mover->SetTarget(stand, 0, {});
    const auto& supports = hero->Supports();
    for (int i = 0; i < 3; ++i) {
        PlayerSupport* support = supports[static_cast<std::size_t>(i)].Get();
        platform::GameObject* place = SupportPlace(i);
        if (support == nullptr || place == nullptr)
            continue;
        support->GetTransform()->SetPosition(place->GetTransform()->Position());
        support->GetTransform()->SetRotation(place->GetTransform()->Rotation());
    }
}

// Moves relative to where the elevator stands now: a positive dy goes up, a negative one down.
// Without an elevator it returns immediately, so the floor change continues without the ride.
platform::Routine IGameModeProTowerUlmarch::MoveElevator(float dy, float time) {
    auto* elevator = _elevator.Get();
    auto* mover = elevator != nullptr ? elevator->GetComponent<PlayerElevator>() : nullptr;
    if (mover == nullptr)
        co_return;
    const platform::Vector3 from = elevator->GetTransform()->Position();
    co_await mover->MoveFromOneToOther(from, from + platform::Vector3{0, dy, 0}, time);
}

void IGameModeProTowerUlmarch::CheckAndDestroyEffectIfNeed(std::uint32_t floor) {
    // The casts matter when the floor number falls: from floor 5 to 3 the signed difference is -2
    // and nothing is released, while unsigned arithmetic would wrap to a huge number and pass the
    // test. _lastCheckFloor moves only on a release, so the distance adds up over several floors.
    if (static_cast<int>(floor) - static_cast<int>(_lastCheckFloor) < GetRealeaseFloor())
        return;
    BattleServices::EffectManager().DestroyInvisiablePool();
    _lastCheckFloor = floor;
}

// Takes the party up one floor: wait for the answer, rise, swap the floor's content, come in from
// below, then release the hero. _isNextFloor is set for the whole trip, and MoveToCenter and
// onMonsterDie ignore their events while it is.
platform::Routine IGameModeProTowerUlmarch::NextFloor() {
    _isReporting = false;
    if (_isNextFloor)
        co_return;
    const auto alive = _alive;
    _isNextFloor = true;
    Player* hero = Hero();
    if (hero != nullptr) {
        hero->GotoLock(true);
        if (hero->AutoMove() != nullptr)
            hero->AutoMove()->OnMoveCompleted.Unsubscribe(_heroMoveToken);
    }
    // The floor number is read only after this wait, because the answer to the report is what
    // moves it. Reading it earlier would still give the cleared floor.
    while (!_isResponsed)
        co_await platform::NextFrame{};
    auto* game = Game();
    if (game == nullptr || !*alive)
        co_return;
    game->OnBattleEnd();
    game->ResetBattleInfo();
    std::uint32_t nextFloor = TowerFloor();
    // The answer has already moved the number, so the cleared floor is one less: 8 now means 7 was
    // cleared. For 0 and 1 the subtraction would give no real floor, or wrap around, so the result
    // is raised to 1.
    std::uint32_t currentFloor = nextFloor == 0 ? 0 : nextFloor - 1;
    if (currentFloor == 0)
        currentFloor = 1;
    if ((hero = Hero()) != nullptr) {
        hero->GotoLock(true);
        if (hero->person() != nullptr)
            hero->person()->RestoreHp(1);
        if (_playerStandByPos.Get() != nullptr)
            hero->GetTransform()->SetRotation(_playerStandByPos.Get()->Rotation());
    }
    co_await platform::WaitForSeconds{1.0f};
    const auto table = Config::TowerStageTable::Instance();
    // The server holds the climb on the top floor: a clear there answers the floor just cleared.
    if (table != nullptr && nextFloor == _arrivedFloor && nextFloor >= table->MaxFloor())
        currentFloor = nextFloor;
    if (table != nullptr && currentFloor >= table->MaxFloor()) {
        Flint::FlintLog::Log("tower top floor: text " + std::to_string(kTopFloorText));
        UI::KZExtensions::PopFloatingBar(UI::TranslationManager::GetTransResultById(kTopFloorText));
        _isNextFloor = false;
        LockSkillsAtTop(true);
        // The climb ends here with the top won: there is no next floor to arrive on.
        BattleDriverTargets::Current().ModeFinished(GameMode::TowerUlmarch, true);
        co_return;
    }
    const float waitFrom = platform::Time::time();
    co_await platform::WaitForSeconds{1.0f};
    // Waits for the supporters still walking, but not without limit. The clock started before the
    // fixed second above, so a missing supporter can add about 2 s at most, and then the elevator
    // leaves anyway.
    while (_supportReachCount < _moveSupportCount && platform::Time::time() < waitFrom + 3.0f)
        co_await platform::NextFrame{};
    if (!*alive)
        co_return;
    AttachToElevator(true);
    co_await MoveElevator(RISE, 1.2f);
    if (!*alive)
        co_return;
    game = Game();
    CheckAndDestroyEffectIfNeed(TowerFloor());
    BattleHudTargets::Current().ShowKillProgress(GameMode::TowerUlmarch);
    game->ShowTowerFloor.SetValue(TowerFloor());
    const Config::OneTowerStage* current = StageOf(currentFloor);
    const Config::OneTowerStage* next = StageOf(nextFloor);
    // Clears the field while _isNextFloor is set, so deaths arriving through onMonsterDie during
    // this trip are not taken for a new victory.
    if (auto* monsters = MonsterManager::Instance())
        monsters->KillAllMonster();
    // Unknown stage data on either side counts as a different map, which leads to a rebuild or a
    // reset and not to reuse of a map that may not fit.
    const bool sameMap = current != nullptr && next != nullptr && current->map() == next->map();
    if (sameMap) {
        co_await ProMapSame(nextFloor, next);
    } else if (App::AppManager::Instance() == nullptr ||
               App::AppManager::Instance()->IsEnableTowerCheck) {
        // With the check on, or with no app manager, a new map normally means a full reset of the
        // mode. In the background the floor is rebuilt in place instead, and _waitForReset records
        // that the reset was passed over.
        if (game->isRunBackGround()) {
            _waitForReset = true;
            co_await ProMapDiff(nextFloor, next);
        } else {
            _waitForReset = false;
            BattleEventLog::Add("tower-reset", {std::to_string(nextFloor)});
            // The reset disposes this process and stops its routines: it runs on its own.
            game->StartCoroutine(game->ResetGameTowerUlmarch(nullptr));
            co_return;
        }
    } else {
        co_await ProMapDiff(nextFloor, next);
    }
    if (!*alive)
        co_return;
    Room* room = ModeCommon::FirstRoom();
    platform::Transform* spawn = room != nullptr ? room->SpawnPosPlayer() : nullptr;
    // Places the elevator below the new spawn by exactly the distance it is about to rise, so the
    // party comes up into the room and stops at the spawn point. PreFloor mirrors this with the
    // opposite sign.
    if (spawn != nullptr && _elevator.Get() != nullptr)
        _elevator.Get()->GetTransform()->SetPosition(spawn->Position() -
                                                     platform::Vector3{0, DESCENT, 0});
    // The generator's state is reset before the new wave is requested, since the finished state of
    // the last floor would otherwise still be there for the new one.
    if (auto* generator = Generator())
        generator->ResetStatus(false);
    ResetHeroSkills();
    co_await platform::WaitForSeconds{0.3f};
    if (auto* generator = Generator())
        generator->GenerateWaveMonster();
    co_await MoveElevator(DESCENT, 1.5f);
    if (spawn != nullptr && _elevator.Get() != nullptr)
        _elevator.Get()->GetTransform()->SetPosition(spawn->Position());
    if ((hero = Hero()) != nullptr)
        hero->ResetAllBuffs();
    co_await platform::WaitForSeconds{0.3f};
    if (auto* generator = Generator())
        co_await generator->BossAnim();
    if (!*alive)
        co_return;
    // Control returns only after the ride and the entrance are over. The supporters' position
    // checks, switched off when they reached their places, come back on here.
    if ((hero = Hero()) != nullptr) {
        hero->GotoLock(false);
        for (const auto& support : hero->Supports())
            if (auto* s = support.Get())
                s->SetEnableErrorPosCheck(true);
    }
    AttachToElevator(false);
    BattleEventLog::Add("tower-floor", {std::to_string(nextFloor)});
    _isNextFloor = false;
    _arrivedFloor = nextFloor;
}

// Takes the party one floor down after a defeat by the boss. The target is worked out before the
// report: from floor 7 it is 6, and from 1 it stays 1. The loss is reported first, because the
// elevator should only leave once the answer has been waited for.
platform::Routine IGameModeProTowerUlmarch::PreFloor() {
    const auto alive = _alive;
    auto* game = Game();
    const std::uint32_t currentFloor = TowerFloor();
    const std::uint32_t nextFloor = currentFloor > 1 ? currentFloor - 1 : 1;
    if (Player* hero = Hero()) {
        hero->GotoLock(true);
        if (game != nullptr)
            game->ReSpawn(hero);
    }
    co_await platform::WaitForSeconds{2.5f};
    if (!*alive)
        co_return;
    ResetToStartPos();
    // Nothing lies below floor 1, so no loss is reported and no ride starts there; the party has
    // just been put back on its start places.
    if (TowerFloor() < 2)
        co_return;
    _msg.mutable_battles()->Add(AllocTowerBattleMsg(false));
    co_await Report(nullptr, nullptr);
    if (!*alive)
        co_return;
    AttachToElevator(true);
    co_await platform::WaitForSeconds{2.0f};
    co_await MoveElevator(-RISE, 1.2f);
    if (!*alive || (game = Game()) == nullptr)
        co_return;
    // The floor below is fought from its first wave: the lost boss goes, its map and monsters come.
    BattleHudTargets::Current().ShowKillProgress(GameMode::TowerUlmarch);
    if (auto* monsters = MonsterManager::Instance())
        monsters->KillAllMonster();
    game->ShowTowerFloor.SetValue(TowerFloor());
    const Config::OneTowerStage* current = StageOf(currentFloor);
    const Config::OneTowerStage* next = StageOf(nextFloor);
    // The same choice as on the way up, but without the full reset: a floor below with another map
    // is rebuilt in place.
    if (current != nullptr && next != nullptr && current->map() == next->map())
        co_await ProMapSame(nextFloor, next);
    else
        co_await ProMapDiff(nextFloor, next);
    if (!*alive)
        co_return;
    Room* room = ModeCommon::FirstRoom();
    platform::Transform* spawn = room != nullptr ? room->SpawnPosPlayer() : nullptr;
    if (spawn != nullptr && _elevator.Get() != nullptr)
        _elevator.Get()->GetTransform()->SetPosition(spawn->Position() +
                                                     platform::Vector3{0, DESCENT, 0});
    if (auto* generator = Generator())
        generator->ResetStatus(false);
    ResetHeroSkills();
    co_await platform::WaitForSeconds{0.3f};
    if (auto* generator = Generator())
        generator->GenerateWaveMonster();
    co_await MoveElevator(-DESCENT, 1.5f);
    if (!*alive)
        co_return;
    // Sets the spawn position itself, so the party stands on it exactly even if adding and
    // subtracting the distance left a small rounding difference.
    if (spawn != nullptr && _elevator.Get() != nullptr)
        _elevator.Get()->GetTransform()->SetPosition(spawn->Position());
    if (Player* hero = Hero())
        hero->ResetAllBuffs();
    co_await platform::WaitForSeconds{0.5f};
    if (!*alive)
        co_return;
    if (Player* hero = Hero()) {
        hero->GotoLock(false);
        for (const auto& support : hero->Supports())
            if (auto* s = support.Get())
                s->SetEnableErrorPosCheck(true);
    }
    AttachToElevator(false);
    BattleEventLog::Add("tower-down", {std::to_string(TowerFloor())});
    _arrivedFloor = TowerFloor();
}

// The hero stands locked on the top floor, refusing every cast: its skill buttons show the lock and
// why, instead of looking ready. One caption under the row says it (four would overlap).
void IGameModeProTowerUlmarch::LockSkillsAtTop(bool lock) {
    // Acts only on a change, so Dispose can always ask for an unlock and, unless the top was
    // reached, no messages go out.
    if (lock == _skillsLockedAtTop)
        return;
    _skillsLockedAtTop = lock;
    auto& broker = platform::rx::MessageBroker::Default();
    const std::string why = lock ? UI::TranslationManager::GetTransResultById(kTopFloorText) : "";
    for (std::int32_t i = 0; i < kSkillSlots; ++i)
        broker.Publish(MessageParamLockSkill{i, lock, i == 0 ? why : std::string(), lock});
}

void IGameModeProTowerUlmarch::ResetHeroSkills() {
    Player* hero = Hero();
    PersonSkill* skills =
        hero != nullptr && hero->person() != nullptr ? hero->person()->personSkill() : nullptr;
    if (skills != nullptr)
        skills->ResetAllSkill();
}

// Brings the wave back on the same floor after a defeat without a boss. The generator is reset
// after 0.5 s, the hero's target is cleared 2.5 s later, and the monsters come after one more
// second, about 4 s in all. Each wait is followed by a look at the flag.
platform::Routine IGameModeProTowerUlmarch::Restart() {
    const auto alive = _alive;
    co_await platform::WaitForSeconds{0.5f};
    if (!*alive)
        co_return;
    if (auto* generator = Generator())
        generator->ResetStatus(false);
    co_await platform::WaitForSeconds{2.5f};
    if (!*alive)
        co_return;
    if (Player* hero = Hero()) {
        if (hero->AutoMove() != nullptr)
            hero->AutoMove()->SetTarget(nullptr, 0, {});
        hero->GotoLock(true);
    }
    co_await platform::WaitForSeconds{1.0f};
    if (!*alive)
        co_return;
    if (auto* generator = Generator())
        generator->GenerateWaveMonster();
}

// For a floor on the map already standing: only the next floor's monster pools and the environment
// are needed, so the room itself is left alone.
platform::Routine IGameModeProTowerUlmarch::ProMapSame(std::uint32_t nextFloor,
                                                       const Config::OneTowerStage* next) {
    co_await BattleServices::EffectManager().CreateInvisiablePool(MonsterPools(nextFloor), {});
    if (auto* game = Game())
        game->SetEnvironment(StyleOf(next));
}

// Full change of map. The old pools and map go before the new map is generated, and the new pools
// follow it. With no style the map is still cleared but none is generated, and SetEnvironment is
// given null.
platform::Routine IGameModeProTowerUlmarch::ProMapDiff(std::uint32_t nextFloor,
                                                       const Config::OneTowerStage* next) {
    const Config::OneMapStyleConfig* style = StyleOf(next);
    BattleServices::EffectManager().DestroyInvisiablePool();
    auto& maps = BattleServices::MapManager();
    co_await maps.ClearAsync({});
    if (style != nullptr)
        co_await maps.GenerateAsync({}, style->scene(), {});
    co_await BattleServices::EffectManager().CreateInvisiablePool(MonsterPools(nextFloor), {});
    if (auto* game = Game())
        game->SetEnvironment(style);
}

// Describes one finished fight with the best kill streak so far. It has to be filled in before
// Report ends, as Report sets the streak back to 1.
Message::OneTowerBattleMsg IGameModeProTowerUlmarch::AllocTowerBattleMsg(bool isWin) const {
    Message::OneTowerBattleMsg entry;
    entry.set_win(isWin);
    entry.mutable_endtime()->set_seconds(Flint::ClientTime::Now().ToUnixTimeSeconds());
    entry.set_successivekill(_successiveKillCount);
    return entry;
}

// Sends the fights gathered in _msg, waits for the answer for up to REPORT_WAIT, then empties the
// list and hands out waiting boxes. Callers add their entry to _msg first. The records are taken
// as shared pointers so that they live as long as this routine, though only raw pointers are
// passed on.
platform::Routine IGameModeProTowerUlmarch::Report(
    std::shared_ptr<DataStructs::DetailPlayerBattleInfo> record,
    std::shared_ptr<DataStructs::DetailPlayerBattleInfo> recordVs) {
    const auto alive = _alive;
    // Lowered before the request goes out: an answer that comes back during the call would
    // otherwise be overwritten, and the wait below would run its full length.
    _isResponsed = false;
    const float started = platform::Time::time();
    // The answer can arrive after the mode has been destroyed, so the callback carries its own
    // copy of the flag and touches the object only while it is up.
    auto answered = [alive, this] {
        if (*alive)
            _isResponsed = true;
    };
    if (!BattleAnswers::Ask(
            TowerFloorsDone{&_msg, record.get(), recordVs.get(), std::move(answered)})) {
        Flint::FlintLog::LogError("no request client: the tower report is not sent");
        // With nothing sent no answer will come, so the flag is raised here. Otherwise NextFloor
        // would keep waiting on it.
        _isResponsed = true;
    }
    while (*alive && !_isResponsed && platform::Time::time() < started + REPORT_WAIT)
        co_await platform::NextFrame{};
    if (!*alive)
        co_return;
    if (platform::Time::time() >= started + REPORT_WAIT)
        Flint::FlintLog::LogError("RPC:[TowerSync] time out!");
    _successiveKillCount = 1;
    _msg.mutable_battles()->Clear();
    const auto& tower = TowerUserData::Instance();
    if (tower != nullptr && !tower->CachedBoxes().empty()) {
        auto* game = Game();
        // With no game or in the background there is no animation to wait for, so the boxes are
        // added directly. In the foreground they are added by the animation's callback instead.
        if (game == nullptr || game->isRunBackGround()) {
            tower->AddBoxFromCacheData();
        } else {
            // The boxes fly in the button bar to its tower box button, shown once they are in.
            UI::UIManager* base = UI::UIManager::BaseInstance();
            UI::MenuBase* bar = base != nullptr ? base->ButtonMenu() : nullptr;
            platform::Transform* holder = bar != nullptr ? bar->GetTransform() : nullptr;
            platform::Transform* button =
                holder != nullptr ? holder->Find(TowerBoxButton) : nullptr;
            // The animation may outlast both the button and the tower data, so its callback holds
            // weak references and skips whichever is gone.
            const platform::WeakRef<platform::Transform> target(button);
            std::weak_ptr<TowerUserData> weak = tower;
            game->PlayBlessBoxAnim(
                [weak, target] {
                    if (auto t = weak.lock())
                        t->AddBoxFromCacheData();
                    if (platform::Transform* shown = target.Get())
                        shown->GetGameObject()->SetActive(true);
                },
                _lastKillMonsterPos + platform::Vector3{0, 1, 0}, holder, button);
        }
    }
}

// Reports a won floor once. _isReporting stays up until NextFloor or Dispose lowers it, so a boss
// and a last monster dying close together give a single report.
void IGameModeProTowerUlmarch::StartReport(Monster& monster, bool boss) {
    auto* game = Game();
    if (Player* hero = Hero(); hero != nullptr && hero->person() != nullptr)
        hero->person()->HitLessATime(2);
    if (_isReporting || game == nullptr)
        return;
    game->RecordVsTotalHurt(monster.person());
    _isReporting = true;
    // A boss kill sends the hero to the centre straight away, without waiting for the field to
    // empty. After an ordinary wave the kill message does that.
    if (boss)
        MoveToCenter();
    // The cleared floor as it stands before the answer moves it on.
    const auto& tower = TowerUserData::Instance();
    const std::uint32_t floor = tower != nullptr ? tower->Floor()->Value() : 0;
    const bool best = tower != nullptr && floor == tower->BestFloor()->Value();
    _msg.mutable_battles()->Add(AllocTowerBattleMsg(true));
    game->StartCoroutine(Report(game->MakeBattleRecord(), game->DetailVsPlayerInfo()));
    if (boss)
        App::GameLogManager::FinishMission(true, "07", floor, "试炼塔首领", "", best, "");
    else
        App::GameLogManager::FinishMission(true, "06", floor, "试炼塔小怪", "", false, "");
}

// A boss death wins the floor whatever else is still alive. Any other death counts only when the
// waves are finished and the list of current monsters is empty, so the monster that just died must
// already be off that list.
void IGameModeProTowerUlmarch::onMonsterDie(Monster& monster) {
    if (_isNextFloor) {
        Flint::FlintLog::LogError("onMonsterDie Im Next flooring " +
                                  Flint::ClientTime::Now().ToString());
        return;
    }
    // Kept for Report, which lets the boxes fly from just above the place of the last kill.
    _lastKillMonsterPos = monster.GetTransform()->Position();
    if (monster.type == Monster::MonsterType::boss) {
        StartReport(monster, true);
        return;
    }
    auto* generator = Generator();
    auto* monsters = MonsterManager::Instance();
    if (generator == nullptr || !generator->IsWaveFinished() || monsters == nullptr ||
        !monsters->CurrentMonsters().empty())
        return;
    StartReport(monster, false);
}

// Supporters and other players are ignored; only the controlled hero's death counts. With a boss
// present the party goes down a floor through PreFloor, otherwise the hero respawns and Restart
// brings the wave back. The previous routine of the same kind is stopped first so that two do not
// run side by side.
void IGameModeProTowerUlmarch::onPlayerDie(Player& player) {
    auto* game = Game();
    if (game == nullptr || !game->IsControllPlayer(&player))
        return;
    auto* monsters = MonsterManager::Instance();
    auto* attack = player.GetComponent<PersonAttack>();
    if (Monster* boss = monsters != nullptr ? monsters->Boss() : nullptr) {
        if (boss->person() != nullptr)
            boss->person()->HitLessATime(2);
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlaySound(Flint::AudioManager::SoundType::lose);
        if (attack != nullptr)
            attack->StopAllEnemy();
        IMonsterTowerUlmarch::StopRoutine(_cor1);
        _cor1 = game->StartCoroutine(PreFloor());
    } else {
        if (attack != nullptr) {
            for (Person* enemy : attack->GetEnemy())
                if (enemy != nullptr)
                    enemy->HitLessATime(2);
            attack->StopAllEnemy();
        }
        game->ReSpawn(&player);
        IMonsterTowerUlmarch::StopRoutine(_cor2);
        _cor2 = game->StartCoroutine(Restart());
    }
    if (DeathGuideDue())
        BattleGuideSeam::StartGuide(DeathGuide);
}

// All conditions must hold: the floor is high enough, no magic core is left, and the player owns
// at least one trial coin.
bool IGameModeProTowerUlmarch::DeathGuideDue() {
    const auto& tower = TowerUserData::Instance();
    return tower != nullptr && tower->Floor()->Value() >= DeathGuideFloor &&
           tower->MagicCore()->Value() <= 0 && UserData::Instance().GetItemCount(TrialCoin) >= 1;
}

// Keeps the highest streak of the controlled hero: counts of 3, 5 and 2 leave 5. Report starts it
// again from 1.
void IGameModeProTowerUlmarch::OnSkillCount(const MessageParamKillCount& e) {
    auto* game = Game();
    if (game != nullptr && game->IsControllPlayer(e.owner) && e.count > _successiveKillCount)
        _successiveKillCount = e.count;
}

void IGameModeProTowerUlmarch::OnLevelChange(std::uint32_t level) {
    auto* game = Game();
    // The level can change while another mode is running, and this one then stays silent.
    if (game == nullptr || game->_iGameModeProcess != this)
        return;
    if (Player* hero = Hero())
        BattleServices::PlayEffectAtParent(kLevelUpEffect, hero->GetTransform(), 3, {}, 1);
    platform::rx::MessageBroker::Default().Publish(MessageParamOnPlayerLevelUp{level});
}

// Undoes what the mode left in the world. Subscriptions go first so that no message starts new
// work during the clean-up, and the four routines are stopped at the end.
void IGameModeProTowerUlmarch::Dispose() {
    _sub->Clear();
    LockSkillsAtTop(false);
    _isReporting = false;
    _successiveKillCount = 1;
    Player* hero = Hero();
    if (hero != nullptr && hero->AutoMove() != nullptr)
        hero->AutoMove()->OnMoveCompleted.Unsubscribe(_heroMoveToken);
    _heroMoveToken = 0;
    _supportMoveTokens.clear();
    if (auto* elevator = _elevator.Get()) {
        // The party is taken off before the elevator is destroyed, since child objects would go
        // with their parent; this also switches their movers back on for whatever comes next.
        AttachToElevator(false);
        platform::GameObject::Destroy(elevator);
    }
    _elevator = nullptr;
    IMonsterTowerUlmarch::StopRoutine(_cor1);
    IMonsterTowerUlmarch::StopRoutine(_cor2);
    IMonsterTowerUlmarch::StopRoutine(_cor3);
    IMonsterTowerUlmarch::StopRoutine(_cor4);
}

}  // namespace Orvex::Data
