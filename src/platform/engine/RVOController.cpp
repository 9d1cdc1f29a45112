#include "platform/engine/RVOController.h"

#include "platform/engine/ComponentList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace platform {

namespace {

ComponentList<RVOController>& Agents() {
    static ComponentList<RVOController> agents;
    return agents;
}

// The ring around each agent inside which neighbours push, as a share of the radii.
constexpr float Comfort = 1.5f;

}  // namespace

RVOController::RVOController(const RVOController& other)
    : Behaviour(other),
      radius(other.radius),
      height(other.height),
      center(other.center),
      moveDisabled(other.moveDisabled),
      collidesWith(other.collidesWith) {}

RVOController::~RVOController() {
    Agents().Remove(this);
}

void RVOController::OnEnable() {
    Agents().Add(this);
}

void RVOController::OnDisable() {
    Agents().Remove(this);
}

Vector3 RVOController::Avoid(const Vector3& desired) {
    desired_ = desired;
    if (moveDisabled) {
        return Vector3::Zero();
    }
    const Vector3 self = GetTransform()->Position();
    const float speed = desired.Magnitude();
    Vector3 push;
    Agents().ForEach([&](RVOController& other) {
        if (&other == this) {
            return;
        }
        const int layer = other.GetGameObject()->Layer();
        if (!((static_cast<unsigned>(collidesWith) >> layer) & 1u)) {
            return;
        }
        Vector3 away = self - other.GetTransform()->Position();
        away.y = 0;
        const float distance = away.Magnitude();
        const float ring = (radius + other.radius) * Comfort;
        if (distance >= ring) {
            return;
        }
        // Exactly on top of each other: part along x by join order, so both do not pick one side.
        const Vector3 direction =
            distance > 1e-4f ? away * (1.0f / distance)
                             : Vector3(InstanceId() < other.InstanceId() ? -1.0f : 1.0f, 0, 0);
        const float overlap = (ring - distance) / ring;
        push +=
            direction * (overlap * (speed > 0 ? speed : 1.0f) * (other.moveDisabled ? 2.0f : 1.0f));
    });
    Vector3 result = desired + push;
    result.y = desired.y;
    return result;
}

}  // namespace platform
