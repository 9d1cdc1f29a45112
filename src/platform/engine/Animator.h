// Plays an AnimatorController on up to three layers: one state per layer (with a cross-fade into the
// next), parameters that take transitions, state behaviours and clip events. Headless it keeps each
// state's time; callers read states and normalized times, behaviours and events drive the game.
//
// Each frame's animation pass advances every enabled animator by its clock's delta (scaled, or
// unscaled in UnscaledTime mode) times speed; per layer, in order: exits left pending by Play, enters
// of states not yet entered, clip events of the time passed (current state, then the next one in a
// cross-fade), transitions (a new cross-fade enters its target at once), OnStateUpdate of the current
// then the next state, and when a cross-fade completes, the exit of the state it left. Disabled, an
// animator keeps its pose and times. Play and CrossFade change the state at once; their enter and exit
// callbacks come with the next advance. Cross-fade durations are seconds.
#pragma once

#include <cmath>
#include <limits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/AnimatorController.h"
#include "platform/engine/AnimatorStateInfo.h"
#include "platform/engine/AnimatorUpdateMode.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/StateMachineBehaviour.h"

namespace platform {

class Animator final : public Behaviour {
public:
    static constexpr float KeepTime = std::numeric_limits<float>::quiet_NaN();

    Animator();
    explicit Animator(std::shared_ptr<AnimatorController> controller);
    Animator(const Animator& other);
    ~Animator() override;
    PLATFORM_CLONABLE(Animator)

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const {
        return controller_;
    }
    // Starts over in the default states with the parameters' defaults and fresh state behaviours.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    // Plays the state at once (layer -1: the first layer that has it). normalizedTime KeepTime: from
    // the start, or nothing when the state is already playing. An unknown state is logged.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = KeepTime);
    // Fades into the state over `duration` seconds (0 or less plays it); a fade under way completes
    // first. Fading into the state already playing, with KeepTime, does nothing.
    void CrossFade(std::string_view stateName, float duration, int layer = -1,
                   float normalizedTime = KeepTime);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded into; an empty name outside a cross-fade.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, std::string_view stateName) const;
    // The clips in play on the layer: the current state's, then the next one's in a fade.
    std::vector<const AnimationClip*> GetCurrentAnimatorClipInfo(int layer) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Parameters by name; an unknown name or a type mismatch is logged and changes nothing.
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    // Back to the default states and parameter defaults (behaviours kept, told nothing).
    void Rebind();

    // Adds a behaviour to a state (beside those the asset names); the animator owns it.
    void AddStateBehaviour(int layer, std::string_view stateName,
                           std::unique_ptr<StateMachineBehaviour> behaviour);
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        for (const auto& owned : behaviours_) {
            if (auto* b = dynamic_cast<T*>(owned.behaviour.get())) {
                found.push_back(b);
            }
        }
        return found;
    }

    // Advances by `deltaTime` seconds of its clock (before speed); the animation pass calls it.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OwnedBehaviour {
        int layer;
        int state;
        std::unique_ptr<StateMachineBehaviour> behaviour;
    };
    struct Play_ {
        int state = -1;
        float time = 0;  // seconds of the state's clip time
        bool entered = false;
        bool fresh = true;  // events at the start time still due
    };
    struct LayerRun {
        Play_ current;
        Play_ next;  // state -1 outside a cross-fade
        float fade = 0;
        float fadeElapsed = 0;
        std::vector<AnimatorStateInfo> pendingExits;
        std::vector<int> pendingExitStates;
        float weight = 1;
        // The state whose transitions were last found closed at parameters stamp `closedAt`, none
        // of them waiting on an exit time: they stay closed until a parameter is set.
        int closedState = -2;
        std::uint32_t closedAt = 0;
    };
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    void Build();
    void ResetLayers();
    int ResolveLayer(std::string_view stateName, int layer, int* state) const;
    float Length(int layer, int state) const;
    AnimatorStateInfo Info(int layer, const Play_& play) const;
    float StateSpeed(int layer, int state) const;
    void LeaveCurrent(int layer);
    bool AdvanceLayer(int layer, float deltaTime);
    bool FlushExits(int layer);
    bool FireEvents(int layer, Play_& play, float from, float to);
    bool Notify(int layer, int state, int moment);
    const AnimatorStateTransition* FindTransition(int layer);
    int Parameter(std::string_view name, AnimatorControllerParameterType type) const;
    bool Alive() const;

    std::shared_ptr<AnimatorController> controller_;
    std::vector<LayerRun> layers_;
    std::vector<Value> values_;
    std::uint32_t valuesStamp_ = 0;  // moves on with every write of a parameter
    std::vector<OwnedBehaviour> behaviours_;
    // [layer][state]: whether a behaviour listens to the state. Most states have none, and each
    // frame tells the playing ones; a behaviour is never taken away but with the whole list.
    std::vector<std::vector<bool>> listened_;
    // Clip events found without a receiver (clip index, event index): each is warned about once.
    std::vector<std::pair<int, int>> unanswered_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
};

}  // namespace platform
