// A state behaviour of the boss appearance animation: at two moments of one pass of the state
// (fractions 0..1, set in the animator asset) it sends "AnimMsgTagAppear" and "AnimMsgNameAppear"
// up the animator's object hierarchy, each once per entry of the state.
#pragma once

#include "platform/engine/StateMachineBehaviour.h"

namespace Orvex::Data {

class BossAppearBehaviour final : public platform::StateMachineBehaviour {
public:
    // Entering the state again arms both cues again.
    void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                      int layerIndex) override;
    void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state,
                       int layerIndex) override;

    float tagAppearTime = 0;
    float nameAppearTime = 0;
    bool tagActive = false;
    bool nameActive = false;
};

}  // namespace Orvex::Data
