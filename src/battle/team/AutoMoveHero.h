// The mover of a fighter, so far its direct-velocity step: while `InputVelocity` is not zero the
// actor moves by it each frame (its character controller's ground move, else its avoidance agent,
// else its transform), whether or not moving is switched on.
#pragma once

#include "framework/FlintBehaviour.h"
#include "platform/base/Vector3.h"

namespace Orvex::Data {

class AutoMoveHero final : public Flint::FlintBehaviour {
public:
    // Switches path movement on or off; off also drops the pending speed.
    void ActiveMove(bool active);
    bool MoveEnabled() const { return _moveEnabled; }
    float CurrentSpeed() const { return _currentSpeed; }

    const platform::Vector3& InputVelocity() const { return _inputVelocity; }
    void SetInputVelocity(const platform::Vector3& velocity) { _inputVelocity = velocity; }

protected:
    void Update() override;

private:
    bool _moveEnabled = true;
    float _currentSpeed = 0;
    platform::Vector3 _inputVelocity;
};

}  // namespace Orvex::Data
