#include "battle/team/AutoMoveHero.h"

#include "platform/engine/CharacterController.h"
#include "platform/engine/RVOController.h"
#include "platform/engine/Time.h"

namespace Orvex::Data {

void AutoMoveHero::ActiveMove(bool active) {
    _moveEnabled = active;
    if (!active)
        _currentSpeed = 0;
}

void AutoMoveHero::Update() {
    if (_inputVelocity == platform::Vector3::Zero())
        return;
    if (auto* controller = GetComponent<platform::CharacterController>()) {
        if (controller->enabled())
            controller->SimpleMove(_inputVelocity);
        return;
    }
    auto* transform = cachedTransform();
    platform::Vector3 velocity = _inputVelocity;
    if (auto* agent = GetComponent<platform::RVOController>()) {
        agent->moveDisabled = false;
        velocity = agent->Avoid(_inputVelocity);
    }
    transform->SetPosition(transform->Position() + velocity * platform::Time::deltaTime());
}

}  // namespace Orvex::Data
