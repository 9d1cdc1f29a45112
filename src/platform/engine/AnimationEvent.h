// A call a clip makes at one of its times: the function is looked up by name among the operations of
// the animated object's behaviours, with the one argument the event carries (none, an int, a float, a
// string, or an asset loaded by resource path).
#pragma once

#include <any>
#include <string>

namespace platform {

// An "object" argument as written in the asset: loaded by resource path when the event fires.
struct AnimationEventObject {
    std::string path;
};

struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string functionName;
    std::any argument;  // empty, int, float, std::string or AnimationEventObject
};

}  // namespace platform
