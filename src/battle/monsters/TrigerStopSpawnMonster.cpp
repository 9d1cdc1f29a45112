/*
 * Stops the tutorial's wave spawners when the controlled player enters a trigger, reaching them
 * through one installed pointer that may be null.
 */
#include "battle/monsters/TrigerStopSpawnMonster.h"

#include "battle/actors/BattleServices.h"
#include "battle/flow/IBattleFlow.h"
#include "battle/team/Player.h"
#include "framework/SeamRegistry.h"
#include "platform/engine/Collider.h"

namespace Orvex::Data {

namespace {
// Returning a reference lets Install, Instance and the seam slot share one pointer, which is
// initialised on first use.
ITutorialWaveSpawners*& Installed() {
    static ITutorialWaveSpawners* tutorial = nullptr;
    return tutorial;
}
}  // namespace

ITutorialWaveSpawners* ITutorialWaveSpawners::Instance() {
    return Installed();
}

void ITutorialWaveSpawners::Install(ITutorialWaveSpawners* tutorial) {
    Installed() = tutorial;
}

void TrigerStopSpawnMonster::OnTriggerEnter(platform::Collider& other) {
    auto* player = other.GetComponent<Player>();
    auto* tutorial = ITutorialWaveSpawners::Instance();
    // The flag is set only after a full pass, so entering while no tutorial is installed does not
    // use up the trigger.
    if (player == nullptr || player != BattleServices::Flow().ControllPlayer() || _isStoped ||
        tutorial == nullptr)
        return;
    for (auto* spawner : {tutorial->port1(), tutorial->port2()}) {
        if (spawner != nullptr)
            spawner->StopSpawn();
    }
    _isStoped = true;
}

ORVEX_SEAM_SLOT("ITutorialWaveSpawners.Instance", "guide", Installed());

}  // namespace Orvex::Data
