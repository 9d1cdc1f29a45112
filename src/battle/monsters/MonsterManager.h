// The owner of the running battle's monsters. The battle start installs the mode's generator
// (SetIMonster); the manager decides where and when it spawns (next to the start room, in the next
// room along the map each time a wave is cleared, the boss room), prepares each monster from its
// row (MonsterInitData), keeps the current monsters in spawn order (mirrored in the battle roster)
// and the boss, wakes rooms and activates groups, removes the dead and reports them to the
// generator and the mode's process, and marks the ground of stuck monsters on the path graph.
// Random picks draw from the battle's random stream. Logout resets it (ClearAndReset).
#pragma once

#include <cstdint>
#include <vector>

#include "battle/monsters/GraphUpdateArea.h"
#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace Orvex::Config {
class OneMonsterProperty;
}
namespace platform {
class Transform;
}

namespace Orvex::Data {

class BuffData;
class IMonsterManager;
class Monster;
class Room;
struct MessageParamEnterDoor;

class MonsterManager final : public Flint::FlintSingleton<MonsterManager>, public Flint::IManager {
public:
    static constexpr float BOSS_SCALE = 1.6f;
    static constexpr float ELITE_SCALE = 1.3f;
    static constexpr const char* Template_Dir = "Client/Monsters/";

    MonsterManager();
    ~MonsterManager() override;

    // The mode's generator (the battle start hands it over); the caller keeps it alive.
    void SetIMonster(IMonsterManager* generator) { _iMonster = generator; }
    IMonsterManager* iMonster() const { return _iMonster; }

    // Starts the generator (the mode's post-processing).
    void Init();
    void GenerateMonsterForStartRoom(Room* startRoom, int floor);
    void GenerateMonsterAtStartRoom(Room* startRoom, int floor);
    // After 0.1 s, the next wave one room further along the map.
    void GenerateMonsterAtNextRoom();
    // At most 11 attempts (callCount 0 to 10) per wave.
    void GenerateMonsterAtNearestPoint(Room* preRoom, Room* current, int callCount);
    void GenerateMonsterBoss();
    bool GenerateBoss(Room* room, platform::Transform* spawnTrans);
    Room* PickNextRoom();
    Room* GetNextRoom();

    // An object of the row's template out of the hidden pool; null, with one error naming the
    // row, when the row's Animation has no template.
    Monster* TakeMonster(const Config::OneMonsterProperty& row);
    // Prepares a spawned monster and adds it to the current ones; false, with one error naming
    // the row (the object back in the pool), when the tables lack what the row needs.
    bool MonsterInitData(Monster& monster, const Config::OneMonsterProperty& cfgMonster,
                         const std::vector<std::uint32_t>* extraSkill, std::uint32_t monsterLv,
                         std::uint32_t monsterRank, const std::vector<BuffData>* extraBuff,
                         float hpGolbal, float atkGolbal, float skillGolbal);
    void GeneratePostProc(Room* room, platform::Transform* spawnTrans);
    void SetAllPointsOfRoomGenerated(Room* room);

    void KillMonster(Monster& monster);
    // Back to the pool and off the current monsters without a death message (a summoner's
    // monsters that go with its skill).
    void Dismiss(Monster& monster);
    // Every monster back to the pool without a death message; neither the generator nor the
    // mode's process hears of them.
    void KillAllMonster();
    void MonsterActive(Monster& monster);
    void AwakeAllMonster();
    void PlayerEnterRoom(const MessageParamEnterDoor& e);
    void SetAllMonsterIdle();
    void StopAllMonster();
    void StartAllMonster();
    void UpdateGraph();
    void RestoreUpdateGraph();
    void ResetAll();
    void ClearAndReset() override;
    void DestroyInterface();
    platform::Routine searchPathDelay();

    // The living monsters in spawn order.
    std::vector<Monster*> CurrentMonsters() const;
    Monster* Boss() const;
    void SetBoss(Monster* boss);
    const std::vector<GraphUpdate>& AppliedGuos() const { return appliedGuos; }

    platform::WeakRef<Room> lastRoom;
    platform::WeakRef<Room> currentRoom;
    std::vector<platform::WeakRef<platform::Transform>> GeneratePointsOfRoom;
    platform::WeakRef<Room> LastGenerateRoom;
    platform::rx::ReactiveProperty<std::int32_t> KillMonsterCount{0};
    platform::WeakRef<Room> PlayerStayRoom;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    friend class Monster;

    // A random monster spawn point of the room; null, with one error naming it, when it has none.
    static platform::Transform* RandomSpawnPoint(Room* room);
    struct Pick {
        platform::Transform* point = nullptr;
        Room* room = nullptr;
    };
    Pick GetRandomPointInRange(const std::vector<Room*>& nextRooms);
    bool Generate(Room* room, platform::Transform* point);
    void HideHeadBar(Monster& monster);
    void ReturnToPool(Monster& monster);
    // The battle roster's monsters follow the current ones.
    void SyncRoster();
    // A monster object that goes away leaves the lists.
    void Forget(Monster& monster);
    platform::Routine NextRoomLater();

    std::vector<platform::WeakRef<Monster>> currentMonsters;
    platform::WeakRef<Monster> _boss;
    int _currentFloor = 0;
    IMonsterManager* _iMonster = nullptr;
    std::vector<GraphUpdate> appliedGuos;
    platform::rx::CompositeDisposable _subs;
};

}  // namespace Orvex::Data
