// The second tutorial's stop trigger: the first time the controlled hero walks into it, the
// tutorial's two wave spawners are told to stop. The tutorial's manager is reached through
// ITutorialWaveSpawners, which the guides install once; it answers no spawner outside the tutorial.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/engine/ITriggerListener.h"

namespace Orvex::Data {

// One wave spawner of the second tutorial (SpawnWaveMonsterInfo).
class ISpawnWaveMonsterInfo {
public:
    virtual ~ISpawnWaveMonsterInfo() = default;
    virtual void StopSpawn() = 0;
};

// The second tutorial's manager (FirstLoginTutorial2) as the trigger reaches it.
class ITutorialWaveSpawners {
public:
    virtual ~ITutorialWaveSpawners() = default;
    virtual ISpawnWaveMonsterInfo* port1() = 0;
    virtual ISpawnWaveMonsterInfo* port2() = 0;

    // The second tutorial's spawners as the guides install them (null in a build without them); the
    // installer keeps it alive.
    static ITutorialWaveSpawners* Instance();
    static void Install(ITutorialWaveSpawners* tutorial);
};

class TrigerStopSpawnMonster final : public Flint::FlintBehaviour,
                                     public platform::ITriggerListener {
public:
    TrigerStopSpawnMonster() = default;
    TrigerStopSpawnMonster(const TrigerStopSpawnMonster& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(TrigerStopSpawnMonster)

    void OnTriggerEnter(platform::Collider& other) override;
    bool IsStoped() const { return _isStoped; }

private:
    bool _isStoped = false;
};

}  // namespace Orvex::Data
