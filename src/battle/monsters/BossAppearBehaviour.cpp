/*
 * Compares the state's progress with two thresholds on each update and sends each message upwards
 * once, using flags that entering the state clears.
 */
#include "battle/monsters/BossAppearBehaviour.h"

#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"

namespace Orvex::Data {

void BossAppearBehaviour::OnStateEnter(platform::Animator&, const platform::AnimatorStateInfo&,
                                       int) {
    tagActive = false;
    nameActive = false;
}

void BossAppearBehaviour::OnStateUpdate(platform::Animator& animator,
                                        const platform::AnimatorStateInfo& state, int) {
    // Drops the completed loops: 2.25 becomes 0.25. A new loop does not clear the flags, so a
    // looping state does not repeat the messages.
    const float t = state.normalizedTime - std::floor(state.normalizedTime);
    if (t >= tagAppearTime && !tagActive) {
        tagActive = true;
        animator.GetGameObject()->SendMessageUpwards("AnimMsgTagAppear");
    }
    if (t >= nameAppearTime && !nameActive) {
        nameActive = true;
        animator.GetGameObject()->SendMessageUpwards("AnimMsgNameAppear");
    }
}

}  // namespace Orvex::Data
