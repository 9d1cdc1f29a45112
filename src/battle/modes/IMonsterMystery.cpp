/*
 * Fills a trial room per request: the wave count picks an entry from the player's trial row, one
 * random stream draws the melee count, the ranged move rule, the places and the monster ids, and
 * RaidSpawn puts the monsters down. The wave count also sets the strength of the extra buffs and
 * ends the run. It grows after the room has been filled, so a refused request leaves it as it was.
 * Start resets the wave count, Destroy the group index and the room list.
 */
#include "battle/modes/IMonsterMystery.h"

#include <algorithm>
#include <exception>
#include <string>

#include "Configs/MonsterProperty.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/flow/GameManager.h"
#include "battle/maps/Map.h"
#include "battle/maps/IMapManager.h"
#include "battle/modes/IGameModeProMystery.h"
#include "battle/modes/MysteryModeManager.h"
#include "battle/modes/RaidSpawn.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "data/hero/BuffData.h"
#include "data/idle/MonsterPropertyTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/base/SystemRandom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {
namespace {

constexpr const char* kMysteryAppearEffect = "Client/Monsters/monsterAppearEffect";

int MysteryMapRoomCount() {
    Map* map = BattleServices::MapManager().CurrentMap();
    return map != nullptr ? static_cast<int>(map->AllRooms().size()) : 0;
}

template <class List>
std::vector<std::uint32_t> MysteryList(const List& list) {
    return {list.begin(), list.end()};
}

}  // namespace

int IMonsterMystery::EntryIndex(int generated, int rooms) {
    if (rooms <= 0)
        return 0;
    const double c = static_cast<double>(generated) / rooms;
    const double d = static_cast<double>(generated + 1) / rooms;
    if (c < 0.3 && 0.3 <= d)
        return 1;
    if (c < 0.6 && 0.6 <= d)
        return 2;
    if (c < 1.0 && 1.0 <= d)
        return 3;
    return 0;
}

// Throws when there is no trial table; GenerateMonster turns that into a log line and a refusal,
// while PreloadIds lets it through to its caller.
const Config::TrialConfigTable::Entry& IMonsterMystery::CurrentEntry() {
    const auto table = Config::TrialConfigTable::Instance();
    if (table == nullptr)
        throw std::runtime_error("no trial table");
    const auto code = static_cast<std::int32_t>(UserData::Instance().Trial()->Value());
    return table->GetTrialEntryByPlayerLevel(table->GetOneTrialFloorByCode(code),
                                             UserData::Instance().Level()->Value());
}

// Takes all entries of the row, since the room count of the map decides which of them a run uses.
// An id listed in several pools comes back once for each listing.
std::vector<std::uint32_t> IMonsterMystery::PreloadIds() {
    std::vector<std::uint32_t> ids;
    for (const auto& info : CurrentEntry().monsters()) {
        ids.insert(ids.end(), info.meleemonsterpool().begin(), info.meleemonsterpool().end());
        ids.insert(ids.end(), info.rangedmonsterpool().begin(), info.rangedmonsterpool().end());
    }
    return ids;
}

bool IMonsterMystery::GenerateMonster(Room* room, platform::Transform* spawnTrans,
                                      int currentFloor) {
    if (spawnTrans == nullptr) {
        Flint::FlintLog::LogError(
            platform::SafeFormat("GenerateMonster fail at room:{0}", RaidSpawn::RoomName(room)));
        return false;
    }
    if (_generated >= MysteryModeManager::MAX_MONSTER_WAVE)
        return false;
    const Config::OneTrialConfig::MonsterInfo* info = nullptr;
    try {
        const auto& entry = CurrentEntry();
        const int index = EntryIndex(_generated, MysteryMapRoomCount());
        if (index >= entry.monsters_size()) {
            Flint::FlintLog::LogError(platform::SafeFormat(
                "trial entry of level {0} has no monster entry {1}: nothing placed", entry.level(),
                index));
            return false;
        }
        info = &entry.monsters(index);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("GenerateMonster: ") + e.what());
        return false;
    }
    // Both lists are drawn from below, and with an empty MonsterGroup the draw would read past the
    // end of the vector.
    if (info->monstergroup().empty() || info->rangedmonsterai().empty()) {
        Flint::FlintLog::LogError("trial monster entry has no MonsterGroup or RangedMonsterAI");
        return false;
    }
    auto& random = BattleServices::GameRandomStream();
    const auto groups = MysteryList(info->monstergroup());
    // NextDouble stays below 1, so the index stays inside the list: with the counts {2, 3} and a
    // draw of 0.6, 2 x 0.6 = 1.2 is cut to index 1 and the room gets 3 melee monsters.
    const int melee = static_cast<int>(
        groups[static_cast<std::size_t>(static_cast<double>(groups.size()) * random.NextDouble())]);
    const std::int32_t sum = std::max(info->monstersum(), 0);
    if (auto* game = GameManager::Instance()) {
        if (auto* process = dynamic_cast<IGameModeProMystery*>(game->_iGameModeProcess))
            process->SetCurrentSpawnMonsterCount(sum);
    }
    const auto ranged = static_cast<Monster::MoveRule>(
        Flint::FlintExtensions::PickRandom(MysteryList(info->rangedmonsterai()), random));
    const auto places = RaidSpawn::ShuffledPlaces(*spawnTrans, random);
    int n = sum;
    // The loop places melee first, so a lack of places costs ranged monsters first: 3 melee in a
    // sum of 5 with 4 places leaves 3 melee and 1 ranged.
    if (static_cast<int>(places.size()) < n) {
        Flint::FlintLog::LogError("spawnPos in " + spawnTrans->GetGameObject()->Name() +
                                  " is less than " + std::to_string(sum) + ", Current Floor is " +
                                  std::to_string(currentFloor));
        n = static_cast<int>(places.size());
    }
    // The first room of a run gets 0, the fourth 3 x 0.1 = 0.3.
    const float strength = static_cast<float>(_generated) * ADD_RATIO_EACH_GENERATE;
    std::vector<BuffData> buffs;
    for (const std::uint32_t id : ExtraBuffIds)
        buffs.emplace_back(id, strength);
    const auto skills = MysteryList(info->monsterextraskill());
    // The level takes the addresses of the local skill and buff lists, so both must live until the
    // last Place call.
    const RaidSpawnLevel level{UserData::Instance().Level()->Value(), info->monsterrank(), &skills,
                               &buffs};
    const auto meleePool = MysteryList(info->meleemonsterpool());
    const auto rangedPool = MysteryList(info->rangedmonsterpool());
    for (int i = 0; i < n; ++i) {
        const bool isMelee = i < melee;
        const auto& pool = isMelee ? meleePool : rangedPool;
        // The try sits inside the loop so that an exception for one monster costs that place
        // alone.
        try {
            const std::uint32_t id = Flint::FlintExtensions::PickRandom(pool, random);
            const auto& row = Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(id);
            Monster* monster =
                RaidSpawn::Place(row, *places[static_cast<std::size_t>(i)],
                                 platform::SafeFormat("{0}-{1}", monsterGroupIndex, i),
                                 monsterGroupIndex, level, false);
            if (monster == nullptr)
                continue;
            monster->moveRule = isMelee ? Monster::MoveRule::near : ranged;
            monster->GetTransform()->SetLocalScale({1, 1, 1});
            BattleServices::PlayEffectAtPos(kMysteryAppearEffect, monster->GetTransform(), 1.0f,
                                            1.0f, false);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("GenerateMonster: ") + e.what());
        }
    }
    auto* monsters = MonsterManager::Instance();
    // Runs once, after the whole room is placed. The group index moves on after the loop because
    // the names and the group of all the room's monsters share one value.
    monsters->GeneratePostProc(room, spawnTrans);
    ++monsterGroupIndex;
    ++_generated;
    monsters->SetAllPointsOfRoomGenerated(room);
    GenarateRooms.push_back(room);
    return true;
}

bool IMonsterMystery::WavesLeft() const {
    return _generated < MysteryModeManager::MAX_MONSTER_WAVE;
}

void IMonsterMystery::Destroy() {
    GenarateRooms.clear();
    monsterGroupIndex = 0;
}

}  // namespace Orvex::Data
