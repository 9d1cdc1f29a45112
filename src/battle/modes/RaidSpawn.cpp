/*
 * Turns one monster entry into monsters standing at the children of a spawn point. PlaceGroup and
 * PlaceBoss draw the ids and places, and both hand each monster to Place, which takes it from the
 * MonsterManager and prepares it. Preload is the earlier step that fills the pools by the same
 * animation names. The draws share the battle's random stream, so adding, removing or reordering
 * one changes the later results for the same stream. Bad configuration is logged and reported as
 * false or null.
 */
#include "battle/modes/RaidSpawn.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "Configs/MonsterProperty.pb.h"
#include "Configs/TeamWork.pb.h"
#include "battle/actors/BattleServices.h"
#include "battle/maps/Room.h"
#include "battle/modes/ModeCommon.h"
#include "battle/monsters/Monster.h"
#include "battle/monsters/MonsterManager.h"
#include "data/idle/MonsterPropertyTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/PoolRes.h"
#include "platform/base/StringFormat.h"
#include "platform/base/SystemRandom.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/io/SafeName.h"

namespace Orvex::Data {
namespace {

constexpr std::int32_t kPoolMin = 3;
constexpr std::int32_t kPoolMax = 5;

// Scales a value from 0 up to but not including 1 to an index and truncates it: with 4 entries,
// 0.8 gives 3.2 and so index 3. The list must have an entry, because an empty one would still ask
// for index 0. PlaceGroup checks its lists before drawing.
template <class List>
std::uint32_t Draw(const List& list, platform::SystemRandom& random) {
    const auto i = static_cast<int>(static_cast<double>(list.size()) * random.NextDouble());
    return list.Get(i);
}

}  // namespace

// Callers must expect null: for a name that is not plain, for no manager or monster, and when the
// preparation fails. The move rule is left to the caller, which sets it on the returned monster.
Monster* RaidSpawn::Place(const Config::OneMonsterProperty& row, platform::Transform& place,
                          const std::string& name, int group, const RaidSpawnLevel& level,
                          bool boss) {
    // Checked before a monster is taken, so a bad row costs nothing from the pool. The name
    // becomes part of a resource path, as Preload shows, and must not be able to change the
    // directory.
    if (!platform::SafeName::IsPlainName(row.animation())) {
        Flint::FlintLog::LogError(platform::SafeFormat(
            "Monster {0}: its Animation {1} is no plain resource name", row.id(), row.animation()));
        return nullptr;
    }
    auto* manager = MonsterManager::Instance();
    Monster* monster = manager != nullptr ? manager->TakeMonster(row) : nullptr;
    if (monster == nullptr)
        return nullptr;
    monster->GetTransform()->SetPosition(place.Position() + platform::Vector3{0, 0.1f, 0});
    monster->SetGroupId(group);
    monster->GetGameObject()->SetName(name);
    monster->type = boss ? Monster::MonsterType::boss : Monster::MonsterType::normal;
    // The last three arguments are the hp, attack and skill power ratios, as the call in
    // SampleUlmarchMonsters::Place shows. With 1 for each, strength here comes from the row,
    // level, rank and extras.
    if (!manager->MonsterInitData(*monster, row, level.extraSkills, level.level, level.rank,
                                  level.extraBuffs, 1, 1, 1))
        return nullptr;
    return monster;
}

namespace {

// Call this inside a try block, as the callers here do. An exception from the lookup then costs
// one monster or one preload name, not the whole operation.
const Config::OneMonsterProperty& Row(std::uint32_t id) {
    return Config::MonsterPropertyTable::Instance()->GetMonsterPropertyById(id);
}

}  // namespace

std::string RaidSpawn::RoomName(const Room* room) {
    return room != nullptr && room->GetGameObject() != nullptr ? room->GetGameObject()->Name()
                                                               : std::string("null");
}

// The draws run in a fixed order: melee count, ranged move rule, one key for each place, then one
// id for each monster. True means that the entry was usable; single monsters may still have been
// skipped.
bool RaidSpawn::PlaceGroup(const Config::MonsterInfo& entry, platform::Transform& spawnTrans,
                           int currentFloor, int group, const RaidSpawnLevel& level) {
    if (entry.monstergroup().empty() || entry.rangedmonsterai().empty()) {
        Flint::FlintLog::LogError(platform::SafeFormat(
            "monster entry {0} has no MonsterGroup or RangedMonsterAI: nothing placed",
            entry.groupid()));
        return false;
    }
    auto& random = BattleServices::GameRandomStream();
    const auto melee = static_cast<int>(Draw(entry.monstergroup(), random));
    const std::vector<std::uint32_t> rules(entry.rangedmonsterai().begin(),
                                           entry.rangedmonsterai().end());
    const auto ranged =
        static_cast<Monster::MoveRule>(Flint::FlintExtensions::PickRandom(rules, random));
    const auto places = ShuffledPlaces(spawnTrans, random);
    int n = SpawnNum;
    // A spawn point with too few children is logged but still used. With 3 places the group
    // shrinks from 5 to 3, and the melee monsters keep the first places.
    if (static_cast<int>(places.size()) < n) {
        Flint::FlintLog::LogError("spawnPos in " + spawnTrans.GetGameObject()->Name() +
                                  " is less than " + std::to_string(SpawnNum) +
                                  ", Current Floor is " + std::to_string(currentFloor));
        n = static_cast<int>(places.size());
    }
    // Only the pools that this draw needs are required. With 5 places, a melee count of 2 needs
    // both pools, 5 needs only the melee pool and 0 only the ranged one. Checking before the loop
    // means that a failure leaves no half-placed group.
    if ((std::min(melee, n) > 0 && entry.meleemonsterpool().empty()) ||
        (melee < n && entry.rangedmonsterpool().empty())) {
        Flint::FlintLog::LogError(platform::SafeFormat(
            "monster entry {0} lacks the pool its group needs: nothing placed", entry.groupid()));
        return false;
    }
    for (int i = 0; i < n; ++i) {
        const bool isMelee = i < melee;
        const auto& pool = isMelee ? entry.meleemonsterpool() : entry.rangedmonsterpool();
        const std::uint32_t id = Draw(pool, random);
        // The try block is inside the loop so that one failing monster leaves its place empty and
        // the others still appear.
        try {
            Monster* monster =
                Place(Row(id), *places[static_cast<std::size_t>(i)],
                      platform::SafeFormat("{0}-{1}", group, i), group, level, false);
            if (monster == nullptr)
                continue;
            monster->moveRule = isMelee ? Monster::MoveRule::near : ranged;
            monster->GetTransform()->SetLocalScale({1, 1, 1});
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("GenerateMonster: ") + e.what());
        }
    }
    return true;
}

// Each child uses exactly one draw from the stream, whether or not its place is used later. For
// children A, B and C with keys 7, 2 and 7 the order becomes B, A, C.
std::vector<platform::Transform*> RaidSpawn::ShuffledPlaces(platform::Transform& spawnTrans,
                                                            platform::SystemRandom& random) {
    std::vector<std::pair<int, platform::Transform*>> keyed;
    for (auto* place : spawnTrans.Children())
        keyed.emplace_back(random.Next(), place);
    // Only the keys are compared. Comparing whole pairs would break ties by pointer value, which
    // can differ from run to run.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<platform::Transform*> places;
    for (const auto& [key, place] : keyed)
        places.push_back(place);
    return places;
}

Monster* RaidSpawn::PlaceBoss(const Config::MonsterInfo& entry, platform::Transform& spawnTrans,
                              int group, const RaidSpawnLevel& level) {
    // PickRandom needs something to pick from, so a spawn point without children is turned away
    // before any draw is made.
    if (spawnTrans.ChildCount() == 0) {
        Flint::FlintLog::LogError("GenerateBoss: spawnPos in " +
                                  spawnTrans.GetGameObject()->Name() + " has no place");
        return nullptr;
    }
    try {
        auto* place = Flint::FlintExtensions::PickRandom(spawnTrans.Children(),
                                                         BattleServices::GameRandomStream());
        const auto& row = Row(entry.bossid());
        Monster* boss = Place(row, *place, row.name(), group, level, true);
        if (boss != nullptr)
            boss->moveRule = Monster::MoveRule::near;
        return boss;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("GenerateBoss: ") + e.what());
        return nullptr;
    }
}

// The ids are taken by value because a coroutine can outlive its caller's variables; the frame
// keeps its own copy.
platform::Routine RaidSpawn::Preload(std::vector<std::uint32_t> ids,
                                     std::function<void(float)> onProgress) {
    std::vector<std::string> names;
    for (const std::uint32_t id : ids) {
        // MonsterIds adds the boss id of each entry without checking it, so an entry with no boss
        // set contributes a 0.
        if (id == 0)
            continue;
        try {
            const std::string& name = Row(id).animation();
            if (!platform::SafeName::IsPlainName(name)) {
                Flint::FlintLog::LogError(platform::SafeFormat(
                    "Monster {0}: its Animation {1} is no plain resource name", id, name));
                continue;
            }
            // Different monsters can share one animation, and a name listed twice would ask for
            // two pools of the same resource.
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("preLoad: ") + e.what());
        }
    }
    std::vector<Flint::PoolRes> pools;
    for (const auto& name : names)
        pools.emplace_back(std::string(MonsterManager::Template_Dir) + name, kPoolMin, kPoolMax);
    co_await ModeCommon::LoadPools(std::move(pools), std::move(onProgress));
}

}  // namespace Orvex::Data
