// DelayPlayAni: holds an animator back for a number of seconds of game time after the object starts.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Animator;
}

namespace Orvex::UI {

class DelayPlayAni : public platform::Behaviour {
public:
    DelayPlayAni() = default;
    DelayPlayAni(const DelayPlayAni& other)
        : platform::Behaviour(other), ControlAnim(other.ControlAnim), delayTime(other.delayTime) {}
    PLATFORM_CLONABLE(DelayPlayAni)

    void Start() override { StartCoroutine(PlayLate()); }

    platform::WeakRef<platform::Animator> ControlAnim;
    float delayTime = 1.0f;

private:
    platform::Routine PlayLate();
};

}  // namespace Orvex::UI
