// The points of the frame where the engine's own systems run (physics, animation, cameras), each after
// the scripts of the same stage; Engine.cpp gives the whole order.
#pragma once

namespace platform {

enum class EnginePass {
    FixedStep,  // in each fixed step, after FixedUpdate and before routines waiting for the step
    Animation,  // after Update, delayed calls and frame routines, before LateUpdate
    Camera,     // after LateUpdate, before end-of-frame routines
    StepStart,  // at the start of each fixed step, before FixedUpdate: state the step reads as one
};

}  // namespace platform
