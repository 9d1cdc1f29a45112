#include "ui/widgets/AutoRotating.h"

#include "platform/base/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::UI {

void AutoRotating::Turn(float degrees) {
    platform::Transform* t = GetTransform();
    const float signedDegrees = _clockWise ? -degrees : degrees;
    t->SetLocalRotation(t->LocalRotation() * platform::Quaternion::Euler({0, 0, signedDegrees}));
}

void AutoRotating::Update() {
    const float degrees = RotateSpeed * platform::Time::deltaTime();
    Turn(degrees);
    _totalAngular += degrees;
}

void AutoRotating::Fix(float targetAngle) {
    Turn(targetAngle - _totalAngular);
}

}  // namespace Orvex::UI
