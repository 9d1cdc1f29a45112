// The parts of one controller layer: its states (each playing a clip), the transitions between them and
// the conditions on parameters that take a transition. Plain data read from the controller asset.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    int parameterIndex = -1;  // into the controller's parameters, resolved as the asset is read
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorStateTransition {
    int from = -1;  // state index; -1 = from any state
    int to = -1;
    float duration = 0;  // cross-fade seconds
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into the controller's clips; -1 = empty state
    float speed = 1;
    std::string speedParameter;           // a float parameter multiplying the speed, when set
    int speedParameterIndex = -1;         // its index; -1 without one or when unknown
    std::vector<std::string> behaviours;  // state behaviour kinds by registered name
};

struct AnimatorControllerLayer {
    std::string name;
    int defaultState = 0;
    float defaultWeight = 1;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;

    int FindState(const std::string& stateName) const {
        for (size_t i = 0; i < states.size(); ++i) {
            if (states[i].name == stateName) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

}  // namespace platform
