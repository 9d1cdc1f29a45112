/*
 * Registers each 3D body with the physics world for its lifetime and turns forces, gravity and
 * velocity into movement of its transform. Impulses and velocity changes take effect at once,
 * while plain forces gather in force_ until Integrate spends and clears them.
 */
#include "platform/engine/Rigidbody.h"

#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Transform.h"

namespace platform {

Rigidbody::Rigidbody() {
    PhysicsWorld::Get().bodies.Add(this);
}

// Copies settings and velocity but not the force still pending, and registers the copy itself,
// since the default constructor does not run here.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      mass_(other.mass_),
      velocity_(other.velocity_) {
    PhysicsWorld::Get().bodies.Add(this);
}

Rigidbody::~Rigidbody() {
    PhysicsWorld::Get().bodies.Remove(this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Impulse:
            velocity_ += force * (1.0f / mass_);
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
}

void Rigidbody::Integrate(float seconds) {
    GameObject* object = GetGameObject();
    if (!object || !object->ActiveInHierarchy() || isKinematic_) {
        // Drop forces gathered while inactive or kinematic, or they would kick the body once it
        // moves again.
        force_ = Vector3::Zero();
        return;
    }
    if (useGravity_) {
        velocity_ += FromBt(PhysicsWorld::Get().gravity) * seconds;
    }
    // A force of 10 on mass 2 over 0.02 s adds 0.1 to the velocity. The position below uses this
    // new velocity.
    velocity_ += force_ * (seconds / mass_);
    force_ = Vector3::Zero();
    Transform* t = GetTransform();
    t->SetPosition(t->Position() + velocity_ * seconds);
}

}  // namespace platform
