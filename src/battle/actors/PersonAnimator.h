// The animation control of a fighter: plays status animations by their priority row, cross-fades
// with a guard against asking the same fade again and again, and switches a layer near the end of
// its current loop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/idle/CombineRule.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Animator;
}

namespace Orvex::Data {

class PersonAnimator {
public:
    void SetAnimator(platform::Animator* animator) { PlayAnim = animator; }
    platform::Animator* Animator() const { return PlayAnim.Get(); }

    // The state of the Animation row `id`, unless an accepted earlier one still plays and turns it
    // away; false for id 0 or a refusal. A missing row throws the table's error.
    bool Play(std::uint32_t id);
    void CrossFade(std::string_view state, float transitionDuration);
    void CrossFade(std::string_view stateName, float transitionDuration, int layer,
                   float normalizedTime);
    void CrossFadeForce(std::string_view state, float transitionDuration);
    void CrossFadeForce(std::string_view stateName, float transitionDuration, int layer,
                        float normalizedTime);
    void Play(std::string_view stateName, int layer);
    // Runs on the battle's routine host; ends once the animator is gone.
    void PlayWhenCurrentFinish(std::string_view state, int layer);
    // Forgets the last requested state, as at the reuse of a pooled actor.
    void Reset() { _lastState.clear(); }

    int SameStateCount() const { return sameStateCount; }
    const std::string& CurrentAnim() const { return currentAnim; }

private:
    platform::WeakRef<platform::Animator> PlayAnim;
    std::optional<Config::CombineRule::Record> currentState;
    std::string currentAnim;
    std::string _lastState;
    int sameStateCount = 0;
};

}  // namespace Orvex::Data
