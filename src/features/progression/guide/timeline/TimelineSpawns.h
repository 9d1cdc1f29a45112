// The spawn clips' info objects: a portal, monster waves and a boss thrown out of it as seeds that
// burst into real battle monsters where they land, a companion stepping in, and a figure of the
// hero for cut-scene shots with its weapon switch. A scripted scene's controller may also drive the
// spawners directly. Routines run on GameManager, so they outlive their clip and the timeline.
#pragma once

#include <cstdint>
#include <string>

#include "battle/monsters/TrigerStopSpawnMonster.h"
#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class PlayableDirector;
}

namespace Orvex::Data {
class MakePlayer;
class Monster;
class Room;
}  // namespace Orvex::Data

namespace Orvex::Guide {

class SpawnPortaInfo final : public Flint::FlintBehaviour {
public:
    PLATFORM_CLONABLE(SpawnPortaInfo)
    static constexpr const char* PortalEffect = "Client/TowerMode/Portal";

    platform::WeakRef<platform::GameObject> _portPostion;
    platform::WeakRef<platform::GameObject> _portal;

    void StartSpawn();
    void DestroyPortal();
};

class SpawnWaveMonsterInfo final : public Flint::FlintBehaviour,
                                   public Data::ISpawnWaveMonsterInfo {
public:
    PLATFORM_CLONABLE(SpawnWaveMonsterInfo)
    platform::WeakRef<platform::GameObject> _portPostion;
    float _waveInterval = 0;
    std::int32_t _monsterCount = 0;
    std::uint32_t _monsterIdInBossFightCfg = 0;
    std::int32_t _maxWaveCount = 1;

    void StartSpawn();
    void StartSpawnManual(std::int32_t waveCount);
    // Stops nothing: a running wave routine goes on.
    void StopSpawn() override {}
    bool HasStarted() const { return _hasStarted; }
    std::uint32_t MonsterIdInBossFightCfg() const { return _monsterIdInBossFightCfg; }
    // The pause after each wave.
    float Pause() const;

    const platform::OperationTable* Operations() const override;

private:
    platform::Routine Waves(std::int32_t maxWave);

    bool _hasStarted = false;
    platform::Coroutine _cor;
};

class SpawnMonsterBossInfo final : public Flint::FlintBehaviour {
public:
    PLATFORM_CLONABLE(SpawnMonsterBossInfo)
    platform::WeakRef<platform::GameObject> _portPostion;
    std::uint32_t _monsterIdInBossFightCfg = 0;

    void StartSpawn();
};

class SpawnSupportInfo final : public Flint::FlintBehaviour {
public:
    PLATFORM_CLONABLE(SpawnSupportInfo)
    platform::WeakRef<platform::GameObject> _startPostion;
    std::uint32_t _supportId = 0;

    void StartSpawn();
};

class SpawnPlayerInfo final : public Flint::FlintBehaviour {
public:
    PLATFORM_CLONABLE(SpawnPlayerInfo)
    platform::WeakRef<platform::Transform> ViewHolder;
    // The scene's director when empty (found among the parents at the first build).
    platform::WeakRef<platform::PlayableDirector> Director;
    std::string AnimationTrackName;
    platform::WeakRef<platform::GameObject> SpawnedPlayer;

    void SpawnPlayer();
    void DestroyPlayer();
    void ShowArtifact(bool show);

private:
    platform::Routine CopyBodyMaterial(platform::WeakRef<platform::GameObject> figure);
};

class ShowArtifactInfo final : public Flint::FlintBehaviour {
public:
    PLATFORM_CLONABLE(ShowArtifactInfo)
    platform::WeakRef<SpawnPlayerInfo> Player;

    bool GetShowArtifact() const { return _showArtifact; }
    void SetShowArtifact(bool show);
    void Apply();

private:
    bool _showArtifact = false;
};

// One wave of `count` seeds thrown from the portal into the room (the spawners' and the boss's).
platform::Routine ThrowWave(platform::WeakRef<platform::GameObject> portal, Data::Room* room,
                            platform::Transform* spawnTrans, std::int32_t count,
                            std::uint32_t bossFightId, bool boss);

// Registers the spawn clip kinds and their info kinds (TimelineClips::Register calls it).
void RegisterSpawnClips();

}  // namespace Orvex::Guide
