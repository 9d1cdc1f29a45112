// A script attached to animator states: told when one of its states is entered, each frame it plays
// (with its normalized time) and when it is left. Kinds named in controller assets register with
// PLATFORM_STATE_BEHAVIOUR; each animator makes its own instances.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/AnimatorStateInfo.h"
#include "platform/engine/KindRegistry.h"

namespace platform {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
        (void)animator, (void)state, (void)layerIndex;
    }
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
        (void)animator, (void)state, (void)layerIndex;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
        (void)animator, (void)state, (void)layerIndex;
    }
};

}  // namespace platform

#define PLATFORM_STATE_BEHAVIOUR_CONCAT2(a, b) a##b
#define PLATFORM_STATE_BEHAVIOUR_CONCAT(a, b) PLATFORM_STATE_BEHAVIOUR_CONCAT2(a, b)
// Registers a state behaviour kind under its name at start-up: PLATFORM_STATE_BEHAVIOUR(MyBehaviour).
#define PLATFORM_STATE_BEHAVIOUR(Type)                                                        \
    static const bool PLATFORM_STATE_BEHAVIOUR_CONCAT(platformStateBehaviour_, __COUNTER__) = \
        (::platform::KindRegistry<::platform::StateMachineBehaviour>::Register(               \
             #Type, [] { return std::make_unique<Type>(); }),                                 \
         true)
