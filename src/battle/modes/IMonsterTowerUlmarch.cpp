/*
 * Runs a tower floor's spawning as coroutines on GameManager, tied together by a few counters and
 * three stored handles. ResetStatus clears that state and lays out portals; GenerateWaveMonster
 * then spawns the boss at once or starts SpawnMonsters, which throws seeds that each call
 * SpawnMonster on landing. The wave counter rises when the last index of a wave lands, so it
 * trails the throwing. NextMonsters chains waves by timer, and Watchdog resets the battle when
 * spawning stalls. Seed routines have no stored handle, so StopRoutines does not reach them; they
 * check the alive flag and the floor serial instead.
 */
#include "battle/modes/IMonsterTowerUlmarch.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "Configs/MonsterProperty.pb.h"
#include "Configs/TowerStage.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/flow/GameManager.h"
#include "battle/maps/IMapManager.h"
#include "battle/maps/Map.h"
#include "battle/maps/Room.h"
#include "battle/modes/IGameModeProTowerUlmarch.h"
#include "battle/modes/ModeCommon.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "battle/team/PlayerSupport.h"
#include "data/hero/BuffData.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/idle/MonsterPropertyTable.h"
#include "data/idle/TowerMonsterTable.h"
#include "data/idle/TowerStageTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/Random.h"
#include "platform/base/StringFormat.h"
#include "platform/base/SystemRandom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/io/SafeName.h"
#include "platform/rx/MessageBroker.h"
#include "state/tower/TowerUserData.h"

namespace Orvex::Data {
namespace {

constexpr const char* kMonsterDir = "Client/Monsters/";
constexpr float kSeedFlight = 0.6f;
constexpr float kSeedInterval = 0.3f;
constexpr float kSpawnRadius = 2.5f;

GameManager* Game() {
    return GameManager::Instance();
}

const Config::OneTowerStage* CurrentStage() {
    const auto& tower = TowerUserData::Instance();
    const auto table = Config::TowerStageTable::Instance();
    // Null means there is no stage to work from, and each caller stops on it.
    if (tower == nullptr || table == nullptr)
        return nullptr;
    return table->GetStageByFloor(tower->Floor()->Value());
}

std::uint32_t CurrentFloor() {
    const auto& tower = TowerUserData::Instance();
    return tower != nullptr ? tower->Floor()->Value() : 0;
}

platform::Transform* SpawnHolder(Room* room) {
    if (room == nullptr)
        return nullptr;
    const auto holders = room->SpawnPosMonsters();
    if (holders.empty())
        return nullptr;
    // The loaded maps group a room's points under its holder: the first group holds the points.
    platform::Transform* holder = holders.front();
    // A flat holder, whose first child has no children of its own, is returned unchanged. Callers
    // can therefore take Children() as the spawn points in both layouts.
    if (holder->ChildCount() > 0 && holder->GetChild(0)->ChildCount() > 0)
        holder = holder->GetChild(0);
    return holder;
}

IGameModeProTowerUlmarch* TowerProcess() {
    auto* game = Game();
    // The cast gives null while another mode's process is running, so callers handle "no game" and
    // "not the tower" with one test.
    return game != nullptr ? dynamic_cast<IGameModeProTowerUlmarch*>(game->_iGameModeProcess)
                           : nullptr;
}

std::vector<BuffData> ExBuffs(bool boss, std::uint32_t floor) {
    std::vector<BuffData> buffs;
    const auto tower = Config::TowerMonsterTable::Instance();
    const auto table = Config::BuffsPropertyTable::Instance();
    if (tower == nullptr || table == nullptr)
        return buffs;
    try {
        const auto& ids = boss ? tower->GetBossProperty() : tower->GetMonsterProperty();
        for (const std::uint32_t id : ids) {
            const auto& row = table->GetOneBuffConfigById(id);
            // The tower floor is passed as the buff level, so the values follow the floor while
            // the list of buffs comes from the table.
            buffs.emplace_back(row.buffid(), table->GetBuffValueByBuffLevelSafely(row, floor));
        }
    } catch (const std::exception& e) {
        // Buffs added before the throw are kept: the monster gets a shorter list and still spawns.
        Flint::FlintLog::LogError(std::string("tower monster buffs: ") + e.what());
    }
    return buffs;
}

// Takes a pooled object of the row's resource onto the monster layer; null (logged) for a row
// whose Animation would leave the monster folder.
Monster* TakeMonster(const Config::OneMonsterProperty& row) {
    if (!platform::SafeName::IsPlainName(row.animation())) {
        Flint::FlintLog::LogError(platform::SafeFormat(
            "Monster {0}: its Animation {1} is no plain resource name", row.id(), row.animation()));
        return nullptr;
    }
    auto* manager = MonsterManager::Instance();
    return manager != nullptr ? manager->TakeMonster(row) : nullptr;
}

// The list must not be empty, as there would be no valid index to draw. Both uses below test for
// that first.
template <class List>
int PickFrom(const List& list, platform::SystemRandom& random) {
    return list.Get(random.Next(list.size()));
}

// Overwrites the handle without stopping what it referred to, so callers run StopRoutine on it
// first. With no game the routine is dropped unstarted.
void StartRoutine(platform::Coroutine& handle, platform::Routine routine) {
    if (auto* game = Game())
        handle = game->StartCoroutine(std::move(routine));
}

}  // namespace

void IMonsterTowerUlmarch::StopRoutine(platform::Coroutine& handle) {
    if (auto* game = Game(); game != nullptr && handle)
        game->StopCoroutine(handle);
    // Cleared even when there is no game, so stopping the same handle twice does nothing the
    // second time.
    handle = {};
}

// The flag is shared because the coroutines keep their own copy of the pointer and can read it
// after this object is gone.
IMonsterTowerUlmarch::IMonsterTowerUlmarch() : _alive(std::make_shared<bool>(true)) {}

// The flag falls before anything else is torn down. A seed still in flight then wakes, reads false
// from its copy and returns without touching members.
IMonsterTowerUlmarch::~IMonsterTowerUlmarch() {
    *_alive = false;
    StopRoutines();
}

void IMonsterTowerUlmarch::RegisterResources() {
    for (const char* res : {MONSTER_PORTAL, MONSTER_SEED, MONSTER_SEED_BREAK}) {
        // A name that is already registered keeps its prefab, so calling this again changes
        // nothing.
        if (platform::Resources::IsRegistered(res))
            continue;
        platform::Resources::RegisterPrefab(
            res, [](platform::GameObject& root) { platform::GameObject::Create("holder", &root); });
    }
}

std::vector<BuffData> IMonsterTowerUlmarch::GetMonsterExBuffs(std::uint32_t floor) {
    return ExBuffs(false, floor);
}

std::vector<BuffData> IMonsterTowerUlmarch::GetBossExBuffs(std::uint32_t floor) {
    return ExBuffs(true, floor);
}

// Draws one point, puts a portal there and removes the point from the caller's list. That removal
// keeps portals apart: with three candidates and i = 1 the second is used, and the next call can
// draw only from the first and third.
void IMonsterTowerUlmarch::PlacePortal(std::vector<platform::Transform*>& candidates) {
    if (candidates.empty())
        return;
    auto& random = BattleServices::GameRandomStream();
    const auto i = static_cast<std::size_t>(random.Next(static_cast<int>(candidates.size())));
    _portals.emplace_back(
        BattleServices::PlayEffectAtParent(MONSTER_PORTAL, candidates[i], 0, {}, 1));
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
}

void IMonsterTowerUlmarch::InitAllPortals() {
    const Config::OneTowerStage* stage = CurrentStage();
    // A stage row with a boss id is a boss floor, which uses no portals.
    if (stage == nullptr || stage->boss().bossid() != 0)
        return;
    platform::Transform* holder = SpawnHolder(ModeCommon::FirstRoom());
    if (holder == nullptr)
        return;
    auto candidates = holder->Children();
    // The test comes before the old portals are cleared, so a floor with 3 points and 4 waves
    // leaves _portals as it was. GenerateWaveMonster places a portal itself when it finds the list
    // empty.
    if (static_cast<int>(candidates.size()) < stage->wave()) {
        Flint::FlintLog::LogError("房间怪物生成点不够多");
        return;
    }
    // The list holds weak references only; clearing it without this loop would leave the effects
    // standing in the scene.
    for (auto& portal : _portals)
        BattleServices::DestroyEffect(portal.Get());
    _portals.clear();
    for (int n = 0; n < stage->wave(); ++n)
        PlacePortal(candidates);
}

void IMonsterTowerUlmarch::StopRoutines() {
    StopRoutine(_corMonster);
    StopRoutine(_corNextWave);
    StopRoutine(_corWatch);
    // Zero means disarmed. Armed numbers come from ++_watchSerial and start at 1, so a watchdog
    // that still wakes finds no match and returns.
    _watch = 0;
}

// Returns the generator to the start of a floor. It leaves monsterGroupIndex alone, so group
// numbers run on from floor to floor until Destroy zeroes them.
void IMonsterTowerUlmarch::ResetStatus(bool isDestroy) {
    _autoNextCount = 0;
    _monsterWave = 0;
    _isWaveFinish = false;
    _isGenerating = false;
    _seedsInFlight = 0;
    // Goes together with zeroing _seedsInFlight: seeds thrown before the reset recognise by the
    // old serial that they are no longer in the count.
    ++_floorSerial;
    if (auto* game = Game())
        game->ShowTowerMonsterWave.SetValue(0);
    StopRoutines();
    // On destruction new portals would only be removed again by the caller.
    if (!isDestroy)
        InitAllPortals();
}

void IMonsterTowerUlmarch::Destroy() {
    monsterGroupIndex = 0;
    ResetStatus(true);
    for (auto& portal : _portals)
        BattleServices::DestroyEffect(portal.Get());
    _portals.clear();
}

// Each published value re-arms the watchdog for another 10 s; a false one ends it.
void IMonsterTowerUlmarch::Generating(bool generating) {
    _isGenerating = generating;
    // Only GenerateWaveMonster arms the watchdog from rest. When it is not armed, a published
    // value changes the flag and nothing else.
    if (_watch == 0)
        return;
    StopRoutine(_corWatch);
    if (!generating) {
        _watch = 0;
        return;
    }
    // The new number outdates any earlier Watchdog, even one that was not stopped in time.
    _watch = ++_watchSerial;
    StartRoutine(_corWatch, Watchdog(_watch));
}

// Acts only if the number it was started with is still current after the wait. Any later arming or
// disarming changes _watch, and this run then ends without effect.
platform::Routine IMonsterTowerUlmarch::Watchdog(std::uint64_t armed) {
    co_await platform::WaitForSeconds{GENERATE_TIMEOUT};
    if (_watch != armed)
        co_return;
    _watch = 0;
    Flint::FlintLog::LogError("GenerateWaveMonster timeout reset!");
    // The reset runs as a routine of its own whose handle is not kept, so StopRoutines cannot cut
    // it short.
    if (auto* game = Game())
        game->StartCoroutine(game->ResetGameTowerUlmarch(nullptr));
}

bool IMonsterTowerUlmarch::GenerateWaveMonster() {
    // The watchdog is armed before the stage is looked up, so a missing row also leads to the
    // reset unless something stops the routines first.
    StopRoutine(_corWatch);
    _watch = ++_watchSerial;
    StartRoutine(_corWatch, Watchdog(_watch));
    const Config::OneTowerStage* stage = CurrentStage();
    if (stage == nullptr) {
        Flint::FlintLog::LogError("GenerateWaveMonster: no stage row of the tower floor");
        return false;
    }
    Room* room = ModeCommon::FirstRoom();
    platform::Transform* holder = SpawnHolder(room);
    // The boss is placed within this call; portals, seeds and the wave timer play no part on such
    // a floor.
    if (stage->boss().bossid() != 0)
        return SpawnBoss(room, holder, *stage);
    // _monsterWave counts waves whose last seed has landed. With wave() = 3, calls get past this
    // test at 0, 1 and 2.
    if (_monsterWave >= stage->wave())
        return false;
    // Drops references whose object is gone, so that front() below is a live portal.
    std::erase_if(_portals, [](const auto& portal) { return portal.Get() == nullptr; });
    // Fallback for a floor that ran out of portals early. The candidates are read afresh here, so
    // any point of the room can be drawn, including one used before.
    if (_portals.empty() && !_isWaveFinish) {
        Flint::FlintLog::LogError(platform::SafeFormat(
            "GenerateWaveMonster Protect:_monsterWave={0},maxWave={1},Floor={2}", _monsterWave,
            stage->wave(), CurrentFloor()));
        if (holder != nullptr) {
            auto candidates = holder->Children();
            PlacePortal(candidates);
        }
    }
    // The published number counts waves begun, so it runs ahead of _monsterWave until the wave has
    // landed.
    if (auto* game = Game())
        game->ShowTowerMonsterWave.SetValue(game->ShowTowerMonsterWave.Value() + 1);
    StopRoutine(_corMonster);
    // An empty reference is passed when there is no portal, and SpawnMonsters then returns at
    // once.
    StartRoutine(_corMonster,
                 SpawnMonsters(_portals.empty() ? platform::WeakRef<platform::GameObject>{}
                                                : _portals.front()));
    // The timer runs only while another wave remains. With wave() = 3 it starts at _monsterWave 0
    // and 1 but not at 2, since 2 + 1 is not below 3.
    if (_monsterWave + 1 < stage->wave()) {
        StopRoutine(_corNextWave);
        StartRoutine(_corNextWave, NextMonsters());
    }
    Flint::FlintLog::Log(platform::SafeFormat("GenerateWaveMonster:current ={0},max={1}",
                                              _monsterWave, stage->wave()),
                         Flint::FlintLogType::BattleManager);
    return true;
}

void IMonsterTowerUlmarch::GenerateNextWaveMonster() {
    // Also while the last seeds of a wave fly: a gathering that ended as the spawning did would
    // start a wave more than the floor has (its wave is counted only once they land).
    if (_isGenerating || _seedsInFlight > 0)
        return;
    // GenerateWaveMonster replaces this timer only when a further wave remains. On the last wave
    // the old one would stay pending and fire later, so it has to be stopped here.
    StopRoutine(_corNextWave);
    GenerateWaveMonster();
}

platform::Routine IMonsterTowerUlmarch::NextMonsters() {
    co_await platform::WaitForSeconds{TIME_INTERNAL};
    // The handle is forgotten first because GenerateWaveMonster stops whatever _corNextWave refers
    // to, which would be this very routine.
    _corNextWave = {};
    ++_autoNextCount;
    const Config::OneTowerStage* stage = CurrentStage();
    // Limits how many waves the timer may start between resets. With wave() = 3 the counts 1 to 3
    // pass and the fourth resets the battle.
    if (stage == nullptr || stage->wave() < _autoNextCount) {
        Flint::FlintLog::LogError("too many _autoNextCount  reset!");
        if (auto* game = Game())
            game->StartCoroutine(game->ResetGameTowerUlmarch(nullptr));
        co_return;
    }
    GenerateWaveMonster();
}

platform::Routine IMonsterTowerUlmarch::SpawnMonsters(
    platform::WeakRef<platform::GameObject> portal) {
    // Leaves without Generating(false), so the watchdog armed by GenerateWaveMonster stays in
    // force.
    if (portal.Get() == nullptr)
        co_return;
    const Config::OneTowerStage* stage = CurrentStage();
    if (stage == nullptr)
        co_return;
    const auto alive = _alive;
    Generating(true);
    const auto& groups = stage->monsters().monstergroup();
    // NextDouble is below 1, so the index stays inside the list: 4 groups and a draw of 0.6 give
    // 2.4, cut to 2. It is drawn once per wave, so the seeds of a wave share one group.
    const int groupIndex =
        static_cast<int>(groups.size() * BattleServices::GameRandomStream().NextDouble());
    // The count and the wave limit are read once and handed to each seed, so the last-index test
    // in SpawnMonster compares with the number this loop used.
    const int spawnNum = stage->monsters().monsternum();
    const int maxWave = stage->wave();
    co_await platform::WaitForSeconds{1.0f};
    // The portal is looked up again on each turn because it may be destroyed during the wait.
    for (int i = 0; i < spawnNum && portal.Get() != nullptr; ++i) {
        platform::Transform* at = portal.Get()->GetTransform();
        platform::Transform* holder = at->Find("holder");
        const platform::Vector3 centre = holder != nullptr ? holder->Position() : at->Position();
        // The landing direction lies within 60 degrees either side of the portal's yaw, converted
        // to radians for std::sin and std::cos. A yaw of 90 and a draw of -60 give 30 degrees, so
        // the target lies 2.5 * 0.5 = 1.25 along x and about 2.17 along z from the portal.
        const float angle =
            static_cast<float>(platform::Random::Range(-60, 60) + at->Rotation().EulerAngles().y) *
            0.017453292f;
        const platform::Vector3 origin = at->Position();
        const platform::Vector3 target{origin.x + kSpawnRadius * std::sin(angle), origin.y,
                                       origin.z + kSpawnRadius * std::cos(angle)};
        auto* seed = BattleServices::PlayEffectAtPos(MONSTER_SEED, centre, at->Rotation(), 0.8f, 1);
        if (auto* game = Game()) {
            // Counted only when a Seed routine is really started, since that routine makes the
            // matching decrement.
            ++_seedsInFlight;
            game->StartCoroutine(Seed(seed, target, i, groupIndex, spawnNum, maxWave));
        }
        // A flight takes twice this interval, so throwing ends before the last landing. With 5
        // monsters the seeds leave about 1.0, 1.3, 1.6, 1.9 and 2.2 s after the start; the loop
        // ends at 2.5 s and the last seed lands at 2.8 s.
        co_await platform::WaitForSeconds{kSeedInterval};
        if (!*alive)
            co_return;
    }
    if (auto* tower = TowerProcess())
        tower->StopForceWaitMoveCenter();
    if (auto* game = Game(); game != nullptr && game->ControllPlayer() != nullptr) {
        Player* hero = game->ControllPlayer();
        hero->GotoLock(false);
        for (const auto& support : hero->Supports())
            if (auto* s = support.Get())
                s->SetEnableErrorPosCheck(true);
    }
    Room* room = ModeCommon::FirstRoom();
    if (auto* manager = MonsterManager::Instance())
        manager->GeneratePostProc(room, SpawnHolder(room));
    ++monsterGroupIndex;
    if (auto* used = portal.Get()) {
        BattleServices::DestroyEffect(used);
        // The predicate holds whether or not the destroyed effect's reference already reads null.
        // With the entry gone, the next wave's front() is another portal.
        std::erase_if(_portals,
                      [used](const auto& p) { return p.Get() == used || p.Get() == nullptr; });
    }
    Generating(false);
}

// The seed's flight along its curve ends where the monster is placed.
platform::Routine IMonsterTowerUlmarch::Seed(platform::WeakRef<platform::GameObject> seed,
                                             platform::Vector3 target, int index, int groupIndex,
                                             int maxCount, int maxWave) {
    const auto alive = _alive;
    const std::uint64_t floor = _floorSerial;
    co_await platform::WaitForSeconds{kSeedFlight};
    if (!*alive)
        co_return;
    // A reset has already zeroed the count, so a seed from before it must not lower it to -1.
    if (floor == _floorSerial)
        --_seedsInFlight;
    // The effect may be gone by now; the monster is placed all the same.
    if (auto* s = seed.Get())
        s->GetTransform()->SetPosition(target);
    SpawnMonster(index, groupIndex, target, maxCount, maxWave);
}

void IMonsterTowerUlmarch::SpawnMonster(int monsterIndex, int groupIndex,
                                        const platform::Vector3& targetPos, int maxCount,
                                        int maxWave) {
    auto* game = Game();
    // The battle may have changed during the flight, so the mode and the hero are tested again on
    // landing.
    if (game == nullptr || game->_currentMode() != GameMode::TowerUlmarch ||
        game->ControllPlayer() == nullptr)
        return;
    const Config::OneTowerStage* stage = CurrentStage();
    if (stage == nullptr)
        return;
    const auto& pools = stage->monsters();
    auto& random = BattleServices::GameRandomStream();
    // The index was drawn before the flight and is held to the row read now: index 4 with 3 groups
    // becomes 2.
    int melee = pools.monstergroup().empty()
                    ? 0
                    : pools.monstergroup(std::min(groupIndex, pools.monstergroup_size() - 1));
    const int ranged =
        pools.rangedmonsterai().empty() ? 0 : PickFrom(pools.rangedmonsterai(), random);
    if (melee < 0) {
        Flint::FlintLog::LogError("meleeCount less than zero:" + std::to_string(melee));
        melee = 0;
    }
    // The first indexes of a wave are melee. With melee = 2 and 5 monsters, 0 and 1 come from the
    // melee pool and 2 to 4 from the ranged one.
    const bool isMelee = monsterIndex < melee;
    const auto& pool = isMelee ? pools.meleemonsterpool() : pools.rangedmonsterpool();
    try {
        // Caught below in this same function, so an empty pool is logged and the last-index test
        // still runs.
        if (pool.empty())
            throw std::runtime_error("an empty monster pool");
        const auto id = static_cast<std::uint32_t>(PickFrom(pool, random));
        const auto& row = Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(id);
        Monster* monster = TakeMonster(row);
        if (monster != nullptr) {
            monster->SetGroupId(monsterGroupIndex);
            monster->GetGameObject()->SetName(std::to_string(monsterGroupIndex) + "-" +
                                              std::to_string(monsterIndex));
            monster->type = Monster::MonsterType::normal;
            // The ranged rule is a number from the stage row, drawn anew for each monster.
            monster->moveRule =
                isMelee ? Monster::MoveRule::near : static_cast<Monster::MoveRule>(ranged);
            monster->GetTransform()->SetLocalScale({1, 1, 1});
            monster->GetTransform()->SetPosition(targetPos);
            monster->DisableElementRestrain = true;
            const std::vector<std::uint32_t> extra(pools.monsterextraskill().begin(),
                                                   pools.monsterextraskill().end());
            const auto buffs = GetMonsterExBuffs(CurrentFloor());
            // Waking and activating wait for a successful set-up; when it fails, neither those
            // calls nor the break effect run.
            if (MonsterManager::Instance()->MonsterInitData(*monster, row, &extra, 4,
                                                            pools.monsterlv(), &buffs, 1, 1, 1)) {
                monster->AwakeMonster();
                monster->ActiveMonster();
                BattleServices::PlayEffectAtPos(MONSTER_SEED_BREAK, monster->GetTransform(), 1, 1,
                                                true);
            }
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("SpawnMonster: ") + e.what());
    }
    // Stands outside the try on purpose of the count: with maxCount = 5, index 4 closes the wave
    // even if its own monster failed. Otherwise one bad row would leave the wave open.
    if (monsterIndex + 1 == maxCount)
        LastMonsterSpawned(maxWave);
}

void IMonsterTowerUlmarch::LastMonsterSpawned(int maxWave) {
    ++_monsterWave;
    if (_monsterWave >= maxWave)
        _isWaveFinish = true;
}

bool IMonsterTowerUlmarch::SpawnBoss(Room* room, platform::Transform* spawnTrans,
                                     const Config::OneTowerStage& stage) {
    // Besides a missing holder this keeps PickRandom from getting an empty list.
    if (spawnTrans == nullptr || spawnTrans->ChildCount() == 0) {
        Flint::FlintLog::LogError(platform::SafeFormat(
            "SpawnBoss fail at room:{0}", room != nullptr && room->GetGameObject() != nullptr
                                              ? room->GetGameObject()->Name()
                                              : std::string("null")));
        return false;
    }
    Generating(true);
    Monster* boss = nullptr;
    try {
        const auto children = spawnTrans->Children();
        auto* place =
            Flint::FlintExtensions::PickRandom(children, BattleServices::GameRandomStream());
        const auto& row =
            Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(stage.boss().bossid());
        boss = TakeMonster(row);
        if (boss != nullptr) {
            boss->GetTransform()->SetPosition(place->Position() + platform::Vector3{0, 0.1f, 0});
            boss->GetTransform()->SetRotation(place->Rotation());
            boss->SetGroupId(monsterGroupIndex);
            boss->GetGameObject()->SetName(row.name());
            boss->moveRule = Monster::MoveRule::near;
            boss->type = Monster::MonsterType::boss;
            boss->DisableElementRestrain = true;
            const std::vector<std::uint32_t> extra(stage.boss().bossextraskill().begin(),
                                                   stage.boss().bossextraskill().end());
            const auto buffs = GetBossExBuffs(CurrentFloor());
            // Setting boss to null makes a failed set-up skip the block below and return false,
            // just as an exception does.
            if (!MonsterManager::Instance()->MonsterInitData(
                    *boss, row, &extra, 4, stage.boss().bosslv(), &buffs, 1, 1, 1))
                boss = nullptr;
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("SpawnBoss: ") + e.what());
        boss = nullptr;
    }
    if (boss != nullptr) {
        auto* manager = MonsterManager::Instance();
        manager->GeneratePostProc(room, spawnTrans);
        ++monsterGroupIndex;
        manager->SetBoss(boss);
        // The boss stays locked until BossAnim releases it.
        boss->GotoLock(true);
        // A boss floor has no seeds to reach LastMonsterSpawned, so the finish is marked here.
        _isWaveFinish = true;
        if (auto* game = Game())
            game->PlayMusicWhenBossSpawn();
        if (auto* tower = TowerProcess())
            tower->StopForceWaitMoveCenter();
    }
    // Reached after success and after a caught failure alike, so the flag falls and the watchdog
    // ends in both cases.
    Generating(false);
    return boss != nullptr;
}

platform::Routine IMonsterTowerUlmarch::BossAnim() {
    auto* manager = MonsterManager::Instance();
    // Held weakly because the boss may be gone after the wait. No member of the generator is used
    // here, so the alive flag is not needed.
    platform::WeakRef<Monster> boss = manager != nullptr ? manager->Boss() : nullptr;
    if (boss.Get() == nullptr)
        co_return;
    boss.Get()->GotoLock(true);
    platform::rx::MessageBroker::Default().Publish(MessageParamTowerBossAppear{boss.Get()});
    co_await platform::WaitForSeconds{1.5f};
    if (auto* b = boss.Get()) {
        platform::rx::MessageBroker::Default().Publish(MessageParamBossHp{b});
        b->ActiveMonster();
        b->GotoLock(false);
    }
}

void IMonsterTowerUlmarch::KillMonster(Monster& monster) {
    auto* manager = MonsterManager::Instance();
    auto* game = Game();
    // Only the death of the registered boss matters here; other monsters are ignored. If the hero
    // is dead as well, the remaining monsters are left alone.
    if (manager == nullptr || manager->Boss() != &monster || game == nullptr)
        return;
    Player* hero = game->ControllPlayer();
    if (hero == nullptr || hero->person() == nullptr || hero->person()->isDie())
        return;
    hero->person()->HitLessATime(2);
    manager->KillAllMonster();
}

}  // namespace Orvex::Data
