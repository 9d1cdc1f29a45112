// A 2D body in the x-y plane moved on the fixed step: forces and impulses change its velocity,
// gravity pulls by its scale, drag slows it; a kinematic body is moved by its owner only.
#pragma once

#include "platform/base/Vector2.h"
#include "platform/engine/Component.h"

namespace platform {

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Component {
public:
    Rigidbody2D();
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;
    PLATFORM_CLONABLE(Rigidbody2D)

    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value) { isKinematic_ = value; }
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale) { gravityScale_ = scale; }
    float mass() const { return mass_; }
    void SetMass(float mass) { mass_ = mass > 0 ? mass : mass_; }
    float drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag; }
    const Vector2& velocity() const { return velocity_; }
    void SetVelocity(const Vector2& velocity) { velocity_ = velocity; }
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);

    void Integrate(float seconds);

private:
    bool isKinematic_ = false;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    Vector2 velocity_;
    Vector2 force_;
};

}  // namespace platform
