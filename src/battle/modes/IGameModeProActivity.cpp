/*
 * Runs an activity raid through two classes that share no state directly: a process that preloads,
 * checks and starts the battle, and a generator that fills the rooms. Both are given an
 * ActivityIndex and read the configuration through Challenge. In the generator, the length of
 * GenerateRooms is the progress counter: it picks the next configured entry and grows only after a
 * successful placement. When a boss dies, KillMonster compares that length with the configured
 * list and either finishes the raid as won or asks for the next room. The controlled player's
 * death finishes it as lost.
 */
#include "battle/modes/IGameModeProActivity.h"

#include <string>
#include <utility>

#include "Configs/MainActivity.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttack.h"
#include "battle/flow/GameManager.h"
#include "battle/hud/BattleMenuLogic.h"
#include "battle/maps/IMapManager.h"
#include "battle/maps/Map.h"
#include "battle/maps/Room.h"
#include "battle/modes/ModeCommon.h"
#include "battle/modes/RaidSpawn.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/team/Player.h"
#include "data/activities/MainActivityTable.h"
#include "data/modes/RaidStageTable.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {
namespace {

GameManager* Game() {
    return GameManager::Instance();
}

// Gives 0 without a current map. GenerateMonster then refuses every room, and postProc logs an
// error for a challenge with at least one entry.
std::size_t MapRoomCount() {
    Map* map = BattleServices::MapManager().CurrentMap();
    return map != nullptr ? map->AllRooms().size() : 0;
}

}  // namespace

// The row is looked up by the current client time on each call and nothing is cached here. The
// index counts from 0, so with 3 raids the accepted values are 0, 1 and 2. Callers must handle
// null.
const Config::ActivityRaidInfo* IGameModeProActivity::Challenge(int index) {
    const auto table = Config::MainActivityTable::Instance();
    // The row the raid menu started the stage from.
    const auto* row = table != nullptr ? table->RowAt(Flint::ClientTime::Now()) : nullptr;
    if (row == nullptr) {
        Flint::FlintLog::LogError("no main activity: no activity challenge");
        return nullptr;
    }
    const auto& raids = row->raid();
    if (index < 0 || index >= raids.size()) {
        Flint::FlintLog::LogError(platform::SafeFormat("no activity challenge {0}", index));
        return nullptr;
    }
    return &raids.Get(index);
}

platform::Routine IGameModeProActivity::preLoad(Progress onProgress) {
    std::vector<std::uint32_t> ids;
    if (const auto* challenge = Challenge(ActivityIndex)) {
        ids = RaidSpawn::MonsterIds(challenge->monster());
        const int rooms = challenge->monster_size();
        // The zero test has to come first: with no entries, the second half would read entry -1.
        // The error is only logged, and preloading goes on.
        if (rooms == 0 || !Config::IsBoss(challenge->monster(rooms - 1))) {
            Flint::FlintLog::LogError(platform::SafeFormat(
                "activity challenge {0} ends with no boss room: it cannot be won", ActivityIndex));
        }
    }
    // Reached without a challenge too; the id list is then empty.
    co_await RaidSpawn::Preload(std::move(ids), std::move(onProgress));
}

platform::Routine IGameModeProActivity::postProc(Progress onProgress, int currentFloor) {
    ModeCommon::FillStartRoom(currentFloor);
    // Example: 5 entries on a map of 4 rooms. GenerateMonster refuses once 4 rooms are filled, so
    // the count that KillMonster compares with 5 stops short and the win branch is not taken.
    if (const auto* challenge = Challenge(ActivityIndex);
        challenge != nullptr &&
        static_cast<std::size_t>(challenge->monster_size()) > MapRoomCount()) {
        Flint::FlintLog::LogError(platform::SafeFormat(
            "activity challenge {0} lists {1} rooms, its map has {2}: it cannot be won",
            ActivityIndex, challenge->monster_size(), MapRoomCount()));
    }
    co_await platform::NextFrame{};
    if (onProgress)
        onProgress(1);
    auto* game = Game();
    if (game != nullptr && game->ControllPlayer() != nullptr) {
        // Cleared before Init, so Init already runs with the flag off.
        game->ControllPlayer()->autoRestoreHp = false;
        game->ControllPlayer()->Init();
    }
}

platform::Routine IGameModeProActivity::lastProc(Progress onProgress) {
    if (onProgress)
        onProgress(1);
    co_await platform::NextFrame{};
}

platform::Routine IGameModeProActivity::BeforeRunProc(Progress) {
    co_await platform::WaitForSeconds{START_DELAY};
    co_await BattleMenuLogic::RunStartCountDown();
    // Fetched only after both waits, so the manager used is the one that exists when the run
    // begins.
    if (auto* game = Game())
        game->AllPlayerRun();
}

// Deaths of players other than the controlled one are ignored.
void IGameModeProActivity::onPlayerDie(Player& player) {
    auto* game = Game();
    if (game == nullptr || !game->IsControllPlayer(&player))
        return;
    if (Person* person = player.person()) {
        if (PersonAttack* attack = person->personAtk())
            attack->StopAllEnemy();
    }
    Flint::FlintLog::Log("活动挑战失败");
    ModeCommon::ShieldBoss(2);
    // Started as a coroutine on the manager, so this handler returns without waiting for the
    // finish to play out.
    game->StartCoroutine(game->OnActivityFinish(false, ActivityIndex));
}

// Returns true only when a room was filled and recorded. Each refusal leaves GenerateRooms and
// monsterGroupIndex as they were, so a later call tries the same entry again.
bool IMonsterActivity::GenerateMonster(Room* room, platform::Transform* spawnTrans,
                                       int currentFloor) {
    if (spawnTrans == nullptr) {
        Flint::FlintLog::LogError(platform::SafeFormat(
            "imonsterActivity GenerateMonster fail at room:{0}", RaidSpawn::RoomName(room)));
        return false;
    }
    const std::size_t rooms = MapRoomCount();
    if (GenerateRooms.size() >= rooms) {
        Flint::FlintLog::LogError(platform::SafeFormat(
            "imonsterActivity GenerateMonster fail now = {0},all room count={1}",
            GenerateRooms.size(), rooms));
        return false;
    }
    const auto* challenge = IGameModeProActivity::Challenge(ActivityIndex);
    if (challenge == nullptr ||
        GenerateRooms.size() >= static_cast<std::size_t>(challenge->monster_size()))
        return false;
    // The number of filled rooms is the index of the next entry: with 2 rooms done, entry 2, the
    // third one, is used.
    const auto& entry = challenge->monster(static_cast<int>(GenerateRooms.size()));
    // Handed over before any counter moves, because GenerateBoss does its own counting.
    if (Config::IsBoss(entry))
        return GenerateBoss(room, spawnTrans, currentFloor);
    const RaidSpawnLevel level{challenge->monsterlv(), entry.rank(), nullptr};
    if (!RaidSpawn::PlaceGroup(entry, *spawnTrans, currentFloor, monsterGroupIndex, level))
        return false;
    auto* monsters = MonsterManager::Instance();
    monsters->GeneratePostProc(room, spawnTrans);
    // Raised after placement, so the next group gets a different number.
    ++monsterGroupIndex;
    monsters->SetAllPointsOfRoomGenerated(room);
    GenerateRooms.push_back(room);
    return true;
}

// Repeats the null and range checks because it can also be called directly, without passing
// through GenerateMonster.
bool IMonsterActivity::GenerateBoss(Room* room, platform::Transform* spawnTrans, int) {
    const auto* challenge = IGameModeProActivity::Challenge(ActivityIndex);
    if (spawnTrans == nullptr || challenge == nullptr ||
        GenerateRooms.size() >= static_cast<std::size_t>(challenge->monster_size()))
        return false;
    const auto& entry = challenge->monster(static_cast<int>(GenerateRooms.size()));
    const RaidSpawnLevel level{challenge->monsterlv(), entry.rank(), nullptr};
    Monster* boss = RaidSpawn::PlaceBoss(entry, *spawnTrans, monsterGroupIndex, level);
    if (boss == nullptr)
        return false;
    auto* monsters = MonsterManager::Instance();
    monsters->GeneratePostProc(room, spawnTrans);
    ++monsterGroupIndex;
    // Recorded before the boss is announced, so whatever reacts to the messages, and later
    // KillMonster, finds this room already counted.
    GenerateRooms.push_back(room);
    monsters->SetBoss(boss);
    auto* game = Game();
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Publish(MessageParamBossHp{boss, false});
    broker.Publish(
        MessageParamBossAppear{game != nullptr ? game->ControllPlayer() : nullptr, boss});
    if (game != nullptr)
        game->PlayMusicWhenBossSpawn();
    return true;
}

// Only a boss's death moves the raid on from here; other monsters return at once.
void IMonsterActivity::KillMonster(Monster& monster) {
    if (monster.type != Monster::MonsterType::boss)
        return;
    auto* game = Game();
    const auto* challenge = IGameModeProActivity::Challenge(ActivityIndex);
    // Example with 5 entries: a boss dying when 3 rooms are filled leads to the next room, one
    // dying when 5 are filled wins.
    if (challenge != nullptr &&
        GenerateRooms.size() == static_cast<std::size_t>(challenge->monster_size())) {
        if (game != nullptr)
            game->StartCoroutine(game->OnActivityFinish(true, ActivityIndex));
    } else if (auto* monsters = MonsterManager::Instance()) {
        monsters->GenerateMonsterAtNextRoom();
    }
    if (game != nullptr)
        game->PlayMusicWhenBossDie();
}

// Drops the room pointers without deleting the rooms. The index falls back to 0, so
// SetActivityIndex must be called again before a raid with another index.
void IMonsterActivity::Destroy() {
    GenerateRooms.clear();
    monsterGroupIndex = 0;
    ActivityIndex = 0;
}

}  // namespace Orvex::Data
