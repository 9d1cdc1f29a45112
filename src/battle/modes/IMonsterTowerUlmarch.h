// The tower's monster generator. It places nothing on the monster manager's room requests: the
// tower process asks it for the current floor's waves or boss. A wave floor gets one portal per wave
// at distinct spawn points; each wave's monsters fly out of the first portal as seeds and are placed
// where they land. The next wave follows the hero's gathering or, at the latest, 8 s after the
// previous one began. A spawn that does not finish within 10 s restarts the whole tower battle.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/modes/IMonsterManager.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::Config {
class OneTowerStage;
}
namespace platform {
class GameObject;
}

namespace Orvex::Data {

class BuffData;

class IMonsterTowerUlmarch final : public IMonsterManager {
public:
    static constexpr const char* MONSTER_PORTAL = "Client/TowerMode/Portal";
    static constexpr const char* MONSTER_SEED = "Client/TowerMode/MonsterSeed";
    static constexpr const char* MONSTER_SEED_BREAK = "Client/TowerMode/MonsterSeedBreak";
    static constexpr float TIME_INTERNAL = 8.0f;
    static constexpr float GENERATE_TIMEOUT = 10.0f;

    IMonsterTowerUlmarch();
    ~IMonsterTowerUlmarch() override;

    bool GenerateMonster(Room*, platform::Transform*, int) override { return false; }
    bool GenerateBoss(Room*, platform::Transform*, int) override { return false; }
    void KillMonster(Monster& monster) override;
    void Start() override { InitAllPortals(); }
    void Destroy() override;

    bool IsWaveFinished() const { return _isWaveFinish; }
    bool IsGenerating() const { return _isGenerating; }
    int MonsterWave() const { return _monsterWave; }
    const std::vector<platform::WeakRef<platform::GameObject>>& Portals() const { return _portals; }

    void ResetStatus(bool isDestroy);
    void InitAllPortals();
    bool GenerateWaveMonster();
    void GenerateNextWaveMonster();
    platform::Routine BossAnim();

    static std::vector<BuffData> GetMonsterExBuffs(std::uint32_t floor);
    static std::vector<BuffData> GetBossExBuffs(std::uint32_t floor);
    // The effects of the portal, the seed and its break: plain objects with the "holder" child.
    static void RegisterResources();
    // Stops a routine of GameManager's and forgets its handle.
    static void StopRoutine(platform::Coroutine& handle);

    int monsterGroupIndex = 0;

private:
    platform::Routine NextMonsters();
    platform::Routine SpawnMonsters(platform::WeakRef<platform::GameObject> portal);
    platform::Routine Seed(platform::WeakRef<platform::GameObject> seed, platform::Vector3 target,
                           int index, int groupIndex, int maxCount, int maxWave);
    platform::Routine Watchdog(std::uint64_t armed);
    void SpawnMonster(int monsterIndex, int groupIndex, const platform::Vector3& targetPos,
                      int maxCount, int maxWave);
    void LastMonsterSpawned(int maxWave);
    bool SpawnBoss(Room* room, platform::Transform* spawnTrans, const Config::OneTowerStage& stage);
    void PlacePortal(std::vector<platform::Transform*>& candidates);
    void Generating(bool generating);
    void StopRoutines();

    int _monsterWave = 0;
    bool _isWaveFinish = false;
    bool _isGenerating = false;
    // Seeds of this floor's waves still flying: their wave is not counted before they land.
    int _seedsInFlight = 0;
    std::uint64_t _floorSerial = 0;  // a new one at each reset: older seeds no longer count
    int _autoNextCount = 0;
    // The watchdog: armed while not 0; a published value re-arms it with a new number.
    std::uint64_t _watch = 0;
    std::uint64_t _watchSerial = 0;
    platform::Coroutine _corMonster;
    platform::Coroutine _corNextWave;
    platform::Coroutine _corWatch;
    std::vector<platform::WeakRef<platform::GameObject>> _portals;
    std::shared_ptr<bool> _alive;
};

}  // namespace Orvex::Data
