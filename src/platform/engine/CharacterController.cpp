#include "platform/engine/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace platform {

namespace {

constexpr float Epsilon = 1e-5f;
constexpr int MaxSlides = 4;

// What blocks the mover: live, solid, colliding with its layer, not itself.
bool Blocks(const btBroadphaseProxy* proxy, const btCollisionObject* self, int layer) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == self) {
        return false;
    }
    const auto* c = static_cast<const Collider*>(object->getUserPointer());
    return c && c->IsLive() && !c->isTrigger() &&
           PhysicsWorld::Get().Collides(layer, c->GetGameObject()->Layer());
}

struct Blocking final : btCollisionWorld::ClosestConvexResultCallback {
    Blocking(const btCollisionObject* self, int layer, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self), layer_(layer) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(proxy, self_, layer_);
    }

private:
    const btCollisionObject* self_;
    int layer_;
};

struct GroundRay final : btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const btCollisionObject* self, int layer, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), self_(self), layer_(layer) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(proxy, self_, layer_);
    }

private:
    const btCollisionObject* self_;
    int layer_;
};

}  // namespace

CharacterController::CharacterController() : Collider(ColliderShape::Capsule) {
    upright_ = true;
}

void CharacterController::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

int CharacterController::Move(const Vector3& motion) {
    Transform* t = GetTransform();
    const float dt = Time::deltaTime();
    if (!IsLive()) {
        t->SetPosition(t->Position() + motion);
        return flags_ = CollisionNone;
    }
    if (motion.Magnitude() < minMoveDistance_) {
        return flags_;
    }
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.SyncIfStale();
    SyncTransform();
    auto* self = static_cast<btCollisionObject*>(NativeObject());
    const auto* shape = static_cast<const btConvexShape*>(self->getCollisionShape());
    const int layer = GetGameObject()->Layer();
    const Vector3 start = t->Position();
    Vector3 pos = start + Vector3::Scale(t->LossyScale(), center());
    const Vector3 offset = pos - start;
    const float walkable = std::cos(slopeLimit_ * Mathf::Deg2Rad);
    const bool wasGrounded = isGrounded();
    int flags = CollisionNone;

    // Sweeps from `pos` by `delta`; returns the fraction travelled, the normal and the point hit.
    Vector3 contact;
    const auto sweep = [&](const Vector3& delta, Vector3& normal) -> float {
        const float length = delta.Magnitude();
        if (length < Epsilon) {
            return 1.0f;
        }
        const btTransform from(btQuaternion::getIdentity(), ToBt(pos));
        const btTransform to(btQuaternion::getIdentity(), ToBt(pos + delta));
        Blocking hit(self, layer, from.getOrigin(), to.getOrigin());
        physics.World().convexSweepTest(shape, from, to, hit, 0.0f);
        if (!hit.hasHit()) {
            return 1.0f;
        }
        normal = FromBt(hit.m_hitNormalWorld.normalized());
        contact = FromBt(hit.m_hitPointWorld);
        // Stop skinWidth short of the surface.
        return std::max(0.0f, (hit.m_closestHitFraction * length - skinWidth_) / length);
    };

    const Vector3 horizontal(motion.x, 0, motion.z);
    const bool moving = horizontal.Magnitude() > Epsilon;
    // 1. Up: the motion's rise, plus the step lift when moving sideways.
    const float lift = moving ? stepOffset_ : 0.0f;
    const float up = std::max(0.0f, motion.y) + lift;
    float lifted = 0;
    if (up > 0) {
        Vector3 n;
        const float f = sweep({0, up, 0}, n);
        lifted = up * f;
        if (f < 1.0f && motion.y > 0) {
            flags |= CollidedAbove;
        }
        pos.y += lifted;
    }
    const float stepLifted = std::min(lifted, lift);
    // 2. Across, sliding along whatever it meets by the surface's horizontal normal (slopes are climbed
    // by the step lift and the settle below, as steps are).
    Vector3 remaining = horizontal;
    for (int i = 0; i < MaxSlides && remaining.Magnitude() > Epsilon; ++i) {
        Vector3 n;
        const float f = sweep(remaining, n);
        pos += remaining * f;
        if (f >= 1.0f) {
            break;
        }
        flags |= CollidedSides;
        remaining = remaining * (1.0f - f);
        const Vector3 side = Vector3(n.x, 0, n.z).Normalized();
        if (side.SqrMagnitude() < Epsilon) {
            break;
        }
        remaining = remaining - side * Vector3::Dot(remaining, side);
        remaining.y = 0;
    }
    // 3. Down: back over the step lift and the motion's fall, plus a snap onto slopes when walking on.
    const float fall = std::max(0.0f, -motion.y);
    const float snap = (wasGrounded && motion.y <= 0 && moving) ? stepOffset_ : 0.0f;
    Vector3 landing;  // the normal settled on
    const auto settle = [&](float lifted, float extra) {
        const float down = lifted + fall + extra;
        if (down <= 0) {
            return false;
        }
        Vector3& n = landing;
        const float f = sweep({0, -down, 0}, n);
        if (f < 1.0f) {
            pos.y -= down * f;
            return true;
        }
        pos.y -= lifted + fall;
        return false;
    };
    const float halfHeight = std::max(height_ * 0.5f, radius_);
    // The ground under the centre: what says whether the place reached is walkable (a step's edge
    // holding the capsule is, the face of a steep slope is not).
    const auto normalY = [&](const Vector3& from, const Vector3& to) -> float {
        GroundRay ray(self, layer, ToBt(from), ToBt(to));
        physics.World().rayTest(ToBt(from), ToBt(to), ray);
        return ray.hasHit() ? ray.m_hitNormalWorld.normalized().y() : 1.0f;
    };
    const auto groundNormalY = [&]() -> float {
        const float under =
            normalY(pos, pos - Vector3(0, halfHeight + 2 * radius_ + stepOffset_, 0));
        // Just beside the contact, on the capsule's side: a slope's face there, nothing at a step's edge.
        Vector3 inward = Vector3(pos.x - contact.x, 0, pos.z - contact.z).Normalized() * 0.02f;
        const Vector3 at = contact + inward;
        const float beside = normalY(at + Vector3(0, 0.05f, 0), at - Vector3(0, 0.1f, 0));
        return std::min(under, beside);
    };
    const float startY = pos.y - lifted;
    const float startFoot = startY - halfHeight;
    const auto undoSideways = [&]() {
        pos = start + offset;
        pos.y = std::max(pos.y, startY - fall);
        flags = (flags & ~CollidedBelow) | CollidedSides;
        if (settle(0, 0) && groundNormalY() >= walkable - Epsilon) {
            flags |= CollidedBelow;
        }
    };
    if (settle(stepLifted, snap)) {
        if (moving && contact.y > startFoot + stepOffset_ + skinWidth_ + Epsilon) {
            // Held up by an edge higher than a step: that is a wall, not ground.
            undoSideways();
        } else if (landing.y >= walkable - Epsilon || groundNormalY() >= walkable - Epsilon) {
            // Settled on a walkable face, or held by an edge over walkable ground.
            flags |= CollidedBelow;
        } else if (pos.y > start.y + offset.y + Epsilon && moving) {
            // Climbing a slope beyond the limit: the sideways part of the move is undone.
            undoSideways();
        }
    }
    t->SetPosition(pos - offset);
    SyncTransform();
    flags_ = flags;
    velocity_ = dt > 0 ? (t->Position() - start) * (1.0f / dt) : Vector3::Zero();
    return flags_;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    const float dt = Time::deltaTime();
    fallSpeed_ = isGrounded() ? 0.0f : fallSpeed_ + PhysicsWorld::Get().gravity.y() * dt;
    // A grounded controller still presses down a little, so it stays on the ground it walks over.
    const float vertical = isGrounded() ? -stepOffset_ * 0.5f : fallSpeed_ * dt;
    Move({speed.x * dt, vertical, speed.z * dt});
    if (isGrounded()) {
        fallSpeed_ = 0;
    }
    return isGrounded();
}

}  // namespace platform
