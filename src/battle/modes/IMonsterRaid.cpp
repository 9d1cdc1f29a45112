/*
 * Walks a raid's entries with the spawn count as the cursor. A request takes a fresh Source from
 * the subclass's Current, finds the entry at the count plus the start index and places a group or
 * a boss; the count moves on after a successful placement, so a failed entry is tried again by the
 * next request. When a boss dies the count already points past it, and KillMonster reads from that
 * whether the raid goes on.
 */
#include "battle/modes/IMonsterRaid.h"

#include <exception>
#include <string>

#include "Configs/ResourceRaid.pb.h"
#include "Configs/TeamWork.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/RaidManagers.h"
#include "battle/modes/RaidSpawn.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "data/modes/ResourceRaidTable.h"
#include "data/modes/TeamWorkSoloTable.h"
#include "data/modes/TeamWorkTable.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {
namespace {

GameManager* Game() {
    return GameManager::Instance();
}

// What a source takes from the difficulty row, with the level its table gives the row.
template <class Table>
bool FromDifficulty(const Config::DifficultyConfig* row, IRaidFinish* finish,
                    RaidMonsterGenerator::Source& source, const char* managerName) {
    // KillMonster calls the finish without a check of its own, so a missing one is refused here.
    if (row == nullptr || finish == nullptr) {
        Flint::FlintLog::LogError(std::string("no ") + managerName +
                                  " or difficulty: no raid monsters");
        return false;
    }
    const auto table = Table::Instance();
    if (table == nullptr) {
        Flint::FlintLog::LogError(std::string("no raid table for ") + managerName);
        return false;
    }
    try {
        // The level comes first because RequireLevel can throw; at that point nothing else in the
        // source has been written.
        source.level = table->RequireLevel(*row);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("raid difficulty: ") + e.what());
        return false;
    }
    // This points into the configuration row instead of copying it, which is one reason to fetch a
    // source per call and not keep it.
    source.entries = &row->monsters();
    source.sharedExtraSkills.assign(row->extraskill().begin(), row->extraskill().end());
    source.normalRank = row->monsterrank();
    source.bossRank = row->bossrank();
    source.finish = finish;
    return true;
}

}  // namespace

// Both numbers have 32 bits, so they are added in 64 to keep the sum from overflowing before the
// range check. With start index 3 and 6 entries, count 2 gives index 5, the last entry, and count
// 3 gives null.
const Config::MonsterInfo* RaidMonsterGenerator::EntryAt(const Source& source, int spawned) {
    const std::int64_t index = static_cast<std::int64_t>(spawned) + source.startIndex;
    if (source.entries == nullptr || index < 0 || index >= source.entries->size())
        return nullptr;
    return &source.entries->Get(static_cast<int>(index));
}

bool RaidMonsterGenerator::GenerateMonster(Room* room, platform::Transform* spawnTrans,
                                           int currentFloor) {
    if (spawnTrans == nullptr) {
        Flint::FlintLog::LogError(
            platform::SafeFormat("GenerateMonster fail at room:{0}", RaidSpawn::RoomName(room)));
        return false;
    }
    Source source;
    if (!Current(source))
        return false;
    const Config::MonsterInfo* entry = EntryAt(source, _monsterSpawnCount);
    if (entry == nullptr) {
        // Running out of entries is the normal end of a raid and stays quiet; it is logged when
        // the very first request already misses because of the start index.
        if (_monsterSpawnCount == 0 && source.startIndex > 0) {
            Flint::FlintLog::LogError(platform::SafeFormat(
                "raid start index {0} is past its {1} entries: nothing placed", source.startIndex,
                source.entries != nullptr ? source.entries->size() : 0));
        }
        return false;
    }
    // GenerateBoss fetches the source again and arrives at the same entry, since the count has not
    // moved yet.
    if (Config::IsBoss(*entry))
        return GenerateBoss(room, spawnTrans, currentFloor);
    // The level may take this list's address, so it has to outlive the PlaceGroup call.
    const std::vector<std::uint32_t> own(entry->extraskill().begin(), entry->extraskill().end());
    const RaidSpawnLevel level{source.level, source.normalRank,
                               source.entryExtraSkills ? &own : &source.sharedExtraSkills};
    if (!RaidSpawn::PlaceGroup(*entry, *spawnTrans, currentFloor, _monsterGroupIndex, level))
        return false;
    auto* monsters = MonsterManager::Instance();
    monsters->GeneratePostProc(room, spawnTrans);
    ++_monsterGroupIndex;
    ++_monsterSpawnCount;
    monsters->SetAllPointsOfRoomGenerated(room);
    return true;
}

bool RaidMonsterGenerator::GenerateBoss(Room* room, platform::Transform* spawnTrans, int) {
    Source source;
    if (spawnTrans == nullptr || !Current(source))
        return false;
    const Config::MonsterInfo* entry = EntryAt(source, _monsterSpawnCount);
    if (entry == nullptr)
        return false;
    const std::vector<std::uint32_t> own(entry->extraskill().begin(), entry->extraskill().end());
    const RaidSpawnLevel level{source.level, source.bossRank,
                               source.entryExtraSkills ? &own : &source.sharedExtraSkills};
    Monster* boss = RaidSpawn::PlaceBoss(*entry, *spawnTrans, _monsterGroupIndex, level);
    if (boss == nullptr)
        return false;
    auto* monsters = MonsterManager::Instance();
    monsters->GeneratePostProc(room, spawnTrans);
    ++_monsterGroupIndex;
    ++_monsterSpawnCount;
    // The boss is registered before the messages go out, so it is already set in the monster
    // manager while their subscribers run.
    monsters->SetBoss(boss);
    auto* game = Game();
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Publish(
        MessageParamBossAppear{game != nullptr ? game->ControllPlayer() : nullptr, boss});
    broker.Publish(MessageParamBossHp{boss, false});
    if (source.resetBattleInfo && game != nullptr)
        game->ResetBattleInfo();
    return true;
}

void RaidMonsterGenerator::KillMonster(Monster& monster) {
    if (monster.type != Monster::MonsterType::boss)
        return;
    Source source;
    if (!Current(source))
        return;
    // The boss was counted when it was placed, so the count now stands for the entry after it.
    // With 5 entries, start index 0 and the boss as the fifth, index 5 is null and this was the
    // last one; a boss in third place leaves index 3 for the next room.
    const bool last = EntryAt(source, _monsterSpawnCount) == nullptr;
    source.finish->KillBoss(last);
    if (!last) {
        if (auto* monsters = MonsterManager::Instance())
            monsters->GenerateMonsterAtNextRoom();
    }
}

// Sends the instance back to its first entry. Start does nothing here, so without this call a
// later battle would go on where this one stopped.
void RaidMonsterGenerator::Destroy() {
    _monsterGroupIndex = 0;
    _monsterSpawnCount = 0;
}

bool IMonsterRaid::Current(Source& source) const {
    auto* game = Game();
    RaidManager* raid = game != nullptr ? game->RaidManager.get() : nullptr;
    if (!FromDifficulty<Config::TeamWorkTable>(raid != nullptr ? raid->DifficultyCfg() : nullptr,
                                               raid, source, "RaidManager"))
        return false;
    // The manager needs no null check here, because FromDifficulty returns false for a null one.
    source.startIndex = raid->MonsterStartIndex();
    return true;
}

// Sets no start index, so a solo raid begins at entry 0, with the extra skills of the difficulty
// row and the statistics reset at a boss.
bool IMonsterRaidSolo::Current(Source& source) const {
    auto* game = Game();
    RaidManagerSolo* solo = game != nullptr ? game->RaidManagerSolo.get() : nullptr;
    return FromDifficulty<Config::TeamWorkSoloTable>(
        solo != nullptr ? solo->DifficultyCfg() : nullptr, solo, source, "RaidManagerSolo");
}

bool IMonsterResourceRaid::Current(Source& source) const {
    auto* game = Game();
    ResourceRaidManager* raid = game != nullptr ? game->ResourceRaidManager.get() : nullptr;
    const Config::ResourceRaidEntry* entry = raid != nullptr ? raid->RaidEntry() : nullptr;
    const auto table = Config::ResourceRaidTable::Instance();
    // An entry can come only from an existing manager, so this check also covers the manager that
    // becomes the finish below.
    if (entry == nullptr || table == nullptr) {
        Flint::FlintLog::LogError("no ResourceRaidManager or entry: no raid monsters");
        return false;
    }
    try {
        source.level = table->Level(*entry);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("resource raid entry: ") + e.what());
        return false;
    }
    source.entries = &entry->monsters();
    // Makes the generator use each entry's own skills; the shared list stays empty for this raid.
    source.entryExtraSkills = true;
    source.normalRank = entry->monsterrank();
    source.bossRank = entry->bossrank();
    source.resetBattleInfo = false;
    source.finish = raid;
    return true;
}

}  // namespace Orvex::Data
