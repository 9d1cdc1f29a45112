// DelayShow: hides an object when created and shows it again after a delay of game time.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace Orvex::UI {

class DelayShow : public Flint::FlintBehaviour {
public:
    DelayShow() = default;
    DelayShow(const DelayShow& other)
        : Flint::FlintBehaviour(other),
          _delaySeconds(other._delaySeconds),
          _target(other._target) {}
    PLATFORM_CLONABLE(DelayShow)

    void Awake() override { StartCoroutine(ShowLate()); }

    float _delaySeconds = 1.0f;
    platform::WeakRef<platform::GameObject> _target;

private:
    platform::Routine ShowLate();
};

}  // namespace Orvex::UI
