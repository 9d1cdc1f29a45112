// A collision volume on an object, in Bullet's collision world behind our names: enabled and trigger
// flags, the object's layer against the collision matrix, placed from the object's transform (centre
// offset, rotation, lossy scale). Shapes: BoxCollider, SphereCollider, CapsuleCollider, MeshCollider
// (Colliders.h) and the CharacterController. Disabled or on an inactive object it answers no query.
#pragma once

#include <memory>

#include "platform/base/Bounds.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Component.h"

namespace platform {

class Mesh;
class Transform;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
public:
    ~Collider() override;

    ColliderShape shape() const { return shape_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);

    // Enabled on an active object: what queries and triggers see.
    bool IsLive() const;
    // The world box around the volume, as of the latest sync.
    Bounds bounds() const;
    // Places the volume from its transform now (queries sync every collider once per frame and fixed
    // step; call this, or Physics::SyncTransforms, after moving objects within a step).
    void SyncTransform();

    // The Bullet object (opaque to callers: a btCollisionObject*).
    void* NativeObject() const;

protected:
    explicit Collider(ColliderShape shape);
    Collider(const Collider& other);
    // Rebuilds the native shape after a size change.
    void ShapeChanged();
    // Size parameters the shape is built from.
    Vector3 size_{1, 1, 1};  // box size
    float radius_ = 0.5f;    // sphere and capsule
    float height_ = 2;       // capsule, along y
    std::shared_ptr<Mesh> mesh_;
    bool upright_ = false;  // placed without the object's rotation (the character controller)

private:
    friend class Physics;
    friend class PhysicsWorld;
    friend class Transform;
    struct Native;

    void Build();
    // Its placement may have changed: the next sync of the colliders visits it.
    void Moved();
    // Its transform is being freed before it.
    void TransformGone();

    ColliderShape shape_;
    bool enabled_ = true;
    bool isTrigger_ = false;
    Vector3 center_;
    std::unique_ptr<Native> native_;
    Collider* nextOnTransform_ = nullptr;  // the next collider placed from the same transform
};

}  // namespace platform
