// A 3D body moved on the fixed step: a non-kinematic body falls with gravity (when it uses it) and
// travels by its velocity; a kinematic one is moved by its owner only. No collision response: thrown
// weapons and projectiles fly through, and their triggers report what they pass.
#pragma once

#include "platform/base/Vector3.h"
#include "platform/engine/Component.h"

namespace platform {

class Rigidbody final : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;
    PLATFORM_CLONABLE(Rigidbody)

    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value) { isKinematic_ = value; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value) { useGravity_ = value; }
    float mass() const { return mass_; }
    void SetMass(float mass) { mass_ = mass > 0 ? mass : mass_; }
    const Vector3& velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity) { velocity_ = velocity; }
    // Force: over the step, by mass; Impulse: at once, by mass; VelocityChange: at once.
    enum class ForceMode { Force, Impulse, VelocityChange };
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    void Integrate(float seconds);

private:
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1;
    Vector3 velocity_;
    Vector3 force_;
};

}  // namespace platform
