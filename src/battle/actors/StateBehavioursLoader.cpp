/*
 * On waking, loads the behaviours for ControllerPath into the animator on the same object, then
 * attaches the extra ones; without an animator it does nothing.
 */
#include "battle/actors/StateBehavioursLoader.h"

#include "battle/actors/BattleStateBehaviours.h"
#include "platform/engine/Animator.h"

namespace Orvex::Data {

void StateBehavioursLoader::Awake() {
    auto* animator = GetComponent<platform::Animator>();
    if (animator == nullptr)
        return;
    BattleStateBehaviours::Load(*animator, ControllerPath);
    if (!ExtraBehaviours.empty())
        BattleStateBehaviours::Attach(*animator, ControllerPath, ExtraBehaviours);
}

}  // namespace Orvex::Data
