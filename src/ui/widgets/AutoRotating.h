// AutoRotating: turns its object continuously about its own z axis and keeps the angle turned.
#pragma once

#include "framework/FlintBehaviour.h"

namespace Orvex::UI {

class AutoRotating : public Flint::FlintBehaviour {
public:
    AutoRotating() = default;
    AutoRotating(const AutoRotating& other)
        : Flint::FlintBehaviour(other),
          RotateSpeed(other.RotateSpeed),
          _clockWise(other._clockWise) {}
    PLATFORM_CLONABLE(AutoRotating)

    // Turns at once to the target angle from the angle turned so far; the angle kept does not change.
    void Fix(float targetAngle);
    void Clear() { _totalAngular = 0; }
    float TotalAngular() const { return _totalAngular; }
    void Update() override;

    float RotateSpeed = 1.0f;
    bool _clockWise = false;

private:
    void Turn(float degrees);
    float _totalAngular = 0;
};

}  // namespace Orvex::UI
