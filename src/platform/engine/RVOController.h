// Local avoidance for an agent: its desired velocity is bent away from nearby agents (those whose
// layers are in the avoided mask) in proportion to how far they overlap a comfort ring of both radii,
// so crowds spread instead of stacking. A locked agent (moveDisabled) is avoided but does not yield.
// Agents are considered in the order they joined, so the result is the same on every run.
#pragma once

#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"

namespace platform {

class RVOController final : public Behaviour {
public:
    RVOController() = default;
    RVOController(const RVOController& other);
    ~RVOController() override;
    PLATFORM_CLONABLE(RVOController)

    float radius = 0.5f;
    float height = 2;
    Vector3 center;
    bool moveDisabled = false;  // locked in place
    int collidesWith = -1;      // layers whose agents it avoids; 0: none

    const Vector3& desiredVelocity() const { return desired_; }
    // The velocity to use this step for the wanted one.
    Vector3 Avoid(const Vector3& desired);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 desired_;
};

}  // namespace platform
