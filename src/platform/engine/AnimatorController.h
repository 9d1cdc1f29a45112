// An animator's state machine asset: clips in order, parameters, layers of states and transitions.
// Read from our JSON (resource path, bundle entry or text):
//
//   {"clips": [{"name": "Run", "length": 0.8, "loop": true,
//               "events": [{"time": 0.4, "function": "OnStep", "int": 1}]}],
//    "parameters": [{"name": "IsRun", "type": "bool", "default": false}],
//    "layers": [{"name": "Base", "defaultState": "Idle",
//                "states": [{"name": "Run", "clip": "Run", "speed": 1, "speedParameter": "AttackSpeed",
//                            "behaviours": ["ObservableStateMachineTrigger"]}],
//                "transitions": [{"from": "Idle" | "Any", "to": "Run", "duration": 0.1,
//                                 "exitTime": 0.9, "conditions": [{"parameter": "IsRun", "mode": "If"}]}]}]}
//
// An event argument is "int", "float", "string" or "object" (a resource path loaded when the event fires).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/AnimatorControllerLayer.h"
#include "platform/engine/AnimatorControllerParameter.h"
#include "platform/engine/Asset.h"

namespace platform {

class AnimatorController final : public Asset {
public:
    // Throws std::invalid_argument naming the asset and the fault (missing field, unknown state,
    // clip, parameter or mode; a negative length).
    static std::shared_ptr<AnimatorController> FromJson(std::string name, std::string_view json);
    // The controller at a resource path (a JSON text asset, "Animators/Hero"), cached by path;
    // nullptr (logged) when absent or unreadable.
    static std::shared_ptr<AnimatorController> Load(std::string_view path);

    const std::vector<AnimationClip>& animationClips() const { return clips_; }
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }

    // The transitions of a layer that can leave `state` (-1: those from any state), as indices into
    // the layer's list in the asset's order; an animator asks each frame, the list never changes.
    const std::vector<int>& TransitionsFrom(int layer, int state) const {
        return transitionsFrom_[static_cast<size_t>(layer)][static_cast<size_t>(state + 1)];
    }

    const AnimationClip* FindClip(std::string_view clipName) const;
    int FindParameter(std::string_view parameterName) const;

    // True the first time the clip event is found without a receiver on an object of that name:
    // the models of one kind share their controller and lack the same receivers, so a missing
    // one is reported once for the kind, not again for every copy that spawns.
    bool FirstUnanswered(int clip, int event, std::string_view objectName) const;

private:
    struct Unanswered {
        int clip;
        int event;
        std::string object;
    };

    explicit AnimatorController(std::string name) : Asset(std::move(name)) {}

    std::vector<AnimationClip> clips_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
    std::vector<std::vector<std::vector<int>>> transitionsFrom_;  // [layer][1 + state]
    mutable std::vector<Unanswered> unanswered_;
};

}  // namespace platform
