#include "battle/actors/StateBehavioursLoader.h"

#include "battle/actors/BattleStateBehaviours.h"
#include "platform/engine/Animator.h"

namespace Orvex::Data {

void StateBehavioursLoader::Awake() {
    if (auto* animator = GetComponent<platform::Animator>())
        BattleStateBehaviours::Load(*animator, ControllerPath);
}

}  // namespace Orvex::Data
