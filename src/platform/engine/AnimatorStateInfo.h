// What an animator reports about a state in play on a layer: its name, clip length and the normalized
// time (0 at the start, 1 at the end of the first play, counting on past 1).
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct AnimatorStateInfo {
    std::string name;  // empty when the layer plays nothing
    float length = 0;  // seconds of the state's clip
    float normalizedTime = 0;
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

}  // namespace platform
