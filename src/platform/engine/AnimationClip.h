// A named stretch of animation: its length, whether it loops, and the events it fires. Headless, a clip
// moves nothing; its time drives state behaviours, events and the callers' waits.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/AnimationEvent.h"

namespace platform {

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;  // by time
};

}  // namespace platform
