/*
 * Keeps 2D bodies listed in the physics world and moves them in x and y, leaving depth alone.
 * AddForce either changes velocity at once or stores force for Integrate, which applies gravity
 * and force, then drag, then the move.
 */
#include "platform/engine/Rigidbody2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Transform.h"

namespace platform {

Rigidbody2D::Rigidbody2D() {
    PhysicsWorld::Get().bodies2D.Add(this);
}

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      isKinematic_(other.isKinematic_),
      gravityScale_(other.gravityScale_),
      mass_(other.mass_),
      drag_(other.drag_),
      velocity_(other.velocity_) {
    PhysicsWorld::Get().bodies2D.Add(this);
}

Rigidbody2D::~Rigidbody2D() {
    PhysicsWorld::Get().bodies2D.Remove(this);
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    if (mode == ForceMode2D::Impulse) {
        velocity_ = velocity_ + force * (1.0f / mass_);
    } else {
        force_ = force_ + force;
    }
}

void Rigidbody2D::Integrate(float seconds) {
    GameObject* object = GetGameObject();
    if (!object || !object->ActiveInHierarchy() || isKinematic_) {
        // A body that is not simulated loses its pending force, so none builds up for later.
        force_ = Vector2();
        return;
    }
    const btVector3& g = PhysicsWorld::Get().gravity;
    // Gravity is scaled but not divided by mass; only the pending force is.
    velocity_ =
        velocity_ + Vector2(g.x(), g.y()) * (gravityScale_ * seconds) + force_ * (seconds / mass_);
    if (drag_ > 0) {
        // Dividing by 1 + drag * seconds never flips the direction, however large the drag: drag 2
        // over 0.5 s halves the velocity.
        velocity_ = velocity_ * (1.0f / (1.0f + drag_ * seconds));
    }
    force_ = Vector2();
    Transform* t = GetTransform();
    const Vector3 p = t->Position();
    t->SetPosition({p.x + velocity_.x * seconds, p.y + velocity_.y * seconds, p.z});
}

}  // namespace platform
