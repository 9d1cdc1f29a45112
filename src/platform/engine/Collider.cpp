/*
 * Keeps one Bullet collision object per collider in step with the component's sizes, flags and
 * transform. Build makes the shape and registers the object with PhysicsWorld; the constructors
 * and ShapeChanged both go through it. A change of centre or shape only queues the collider
 * through Moved, and SyncTransform does the placing, returning early when the transform's revision
 * and the centre are those last placed. A synced collider also sits in a linked list that starts
 * at its transform, and the destructor unhooks it there.
 */
#include "platform/engine/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Transform.h"

namespace platform {

namespace {

// Exact, unlike the vectors' own ==, which forgives small differences: the same bits (a zero that
// changed its sign is placed again, which places it as before).
bool Same(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

// The same placement to the bit, the basis rows' and the origin's three values (Bullet's fourth
// lane is padding).
bool Same(const btTransform& a, const btTransform& b) {
    for (int row = 0; row < 3; ++row) {
        if (std::memcmp(&a.getBasis()[row], &b.getBasis()[row], 3 * sizeof(btScalar)) != 0) {
            return false;
        }
    }
    return std::memcmp(&a.getOrigin(), &b.getOrigin(), 3 * sizeof(btScalar)) == 0;
}

}  // namespace

Collider::Collider(ColliderShape shape) : shape_(shape), native_(std::make_unique<Native>()) {
    Build();
}

// A copy gets its own Native and is on no transform's list until its first sync; only the mesh is
// shared. The sizes are copied before Build runs because Build reads them.
Collider::Collider(const Collider& other)
    : Component(other),
      size_(other.size_),
      radius_(other.radius_),
      height_(other.height_),
      mesh_(other.mesh_),
      upright_(other.upright_),
      shape_(other.shape_),
      enabled_(other.enabled_),
      isTrigger_(other.isTrigger_),
      center_(other.center_),
      native_(std::make_unique<Native>()) {
    Build();
}

Collider::~Collider() {
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.Ungrid(*this);
    if (native_->inWorld) {
        physics.World().removeCollisionObject(native_->object.get());
    }
    physics.FreeTriggerSlot(*this);
    physics.colliders.Remove(this);
    // The moved list holds raw pointers, so an entry left behind would dangle. Moved adds nothing
    // while `listed` is set, so one erase is enough.
    if (native_->listed) {
        physics.moved.erase(std::find(physics.moved.begin(), physics.moved.end(), this));
    }
    if (native_->transform) {
        // Walks the links rather than the colliders, so unhooking the head is the same write as
        // unhooking one in the middle. The loop has no end test: it relies on this collider being
        // on the list whenever native_->transform is set.
        auto* t = const_cast<Transform*>(native_->transform);
        Collider** link = &t->colliders_;
        while (*link != this) {
            link = &(*link)->nextOnTransform_;
        }
        *link = nextOnTransform_;
    }
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    Moved();
}

void Collider::Moved() {
    if (!native_->listed) {
        native_->listed = true;
        PhysicsWorld::Get().moved.push_back(this);
    }
}

// Forgetting the transform keeps the destructor from walking a list whose head has been freed.
// With `placed` cleared, a later sync places the volume anew.
void Collider::TransformGone() {
    native_->transform = nullptr;
    native_->placed = false;
    nextOnTransform_ = nullptr;
}

void Collider::ShapeChanged() {
    Build();
}

// Needs native_->object, so Build calls it only once that exists. Just the one flag bit changes;
// the object's other collision flags stay.
void Collider::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    int flags = native_->object->getCollisionFlags();
    flags = trigger ? (flags | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                    : (flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    native_->object->setCollisionFlags(flags);
    PhysicsWorld& physics = PhysicsWorld::Get();
    if (trigger) {
        physics.TakeTriggerSlot(*this);
    } else {
        physics.FreeTriggerSlot(*this);
    }
}

void Collider::Build() {
    PhysicsWorld& physics = PhysicsWorld::Get();
    // The world lets go of the object first: assigning native_->shape below frees the old shape
    // while the object still points to it.
    if (native_->inWorld) {
        physics.World().removeCollisionObject(native_->object.get());
        native_->inWorld = false;
    }
    switch (shape_) {
        case ColliderShape::Box:
            // Bullet takes half extents, so a size of (2, -4, 1) becomes (1, 2, 0.5).
            native_->shape = std::make_unique<btBoxShape>(
                btVector3(std::fabs(size_.x), std::fabs(size_.y), std::fabs(size_.z)) * 0.5f);
            break;
        case ColliderShape::Sphere:
            native_->shape = std::make_unique<btSphereShape>(std::max(1e-4f, radius_));
            break;
        case ColliderShape::Capsule: {
            const float r = std::max(1e-4f, radius_);
            // Bullet's capsule height leaves out the caps: radius 0.5 and height 2 give 1 between
            // the cap centres. Height 0.8 would give -0.2 and is clamped to 0, which leaves a
            // sphere.
            native_->shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, height_ - 2 * r));
            break;
        }
        case ColliderShape::Mesh: {
            native_->triangles = std::make_unique<btTriangleMesh>();
            if (mesh_) {
                const auto& v = mesh_->vertices;
                const auto& t = mesh_->triangles;
                for (size_t i = 0; i + 2 < t.size(); i += 3) {
                    const auto a = static_cast<size_t>(t[i]);
                    const auto b = static_cast<size_t>(t[i + 1]);
                    const auto c = static_cast<size_t>(t[i + 2]);
                    // A negative index turns into a huge size_t, so this test rejects it too. One
                    // bad index drops the whole triangle and the rest of the mesh still collides.
                    if (a < v.size() && b < v.size() && c < v.size()) {
                        native_->triangles->addTriangle(ToBt(v[a]), ToBt(v[b]), ToBt(v[c]));
                    }
                }
            }
            if (native_->triangles->getNumTriangles() > 0) {
                native_->shape =
                    std::make_unique<btBvhTriangleMeshShape>(native_->triangles.get(), true);
            } else {
                // With no mesh, or no usable triangle in it, an empty shape stands in, so the
                // object still has a shape to be given below.
                native_->shape = std::make_unique<btEmptyShape>();
            }
            break;
        }
    }
    if (!native_->object) {
        native_->object = std::make_unique<btCollisionObject>();
        native_->object->setUserPointer(this);
    }
    native_->object->setCollisionShape(native_->shape.get());
    // Repeated on every build so that a copied trigger flag reaches the new Bullet object and the
    // trigger slots.
    SetIsTrigger(isTrigger_);
    physics.World().addCollisionObject(native_->object.get());
    native_->inWorld = true;
    physics.BoxChanged(*this);
    // Numbered on the first build only; a rebuild keeps the collider's place in the order.
    if (native_->order == 0) {
        native_->order = ++physics.joined;
    }
    physics.colliders.Add(this);
    // The new shape starts at scale 1 while the transform and centre may be unchanged; without
    // this, SyncTransform would return early and leave it unscaled.
    native_->placed = false;
    Moved();
    physics.syncedStamp = ~0ull;  // the new shape is placed at the next query
}

bool Collider::IsLive() const {
    const GameObject* object = GetGameObject();
    return enabled_ && object && object->ActiveInHierarchy() && !IsDestroying();
}

void Collider::SyncTransform() {
    Native& n = *native_;
    if (!n.transform) {
        Transform* own = GetTransform();
        if (!own) {
            return;
        }
        n.transform = own;
        nextOnTransform_ = own->colliders_;
        own->colliders_ = this;
    }
    const Transform* t = n.transform;
    if (n.placed && n.placedRevision == t->PlacementRevision() && Same(n.placedCenter, center_)) {
        return;
    }
    const Vector3 scale = t->LossyScale();
    const Quaternion rotation = upright_ ? Quaternion::Identity() : t->Rotation();
    // The centre offset keeps the sign of the scale while the shape takes its absolute value:
    // scale x -2 with centre x 1 shifts the volume by -2 along the rotated axis but sizes it by 2.
    const Vector3 origin = t->Position() + rotation * Vector3::Scale(scale, center_);
    btVector3 scaling(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    // Round shapes stay round by taking the largest axis: scale (1, -3, 2) scales them by 3 all
    // round.
    if (shape_ == ColliderShape::Sphere || shape_ == ColliderShape::Capsule) {
        const float s = std::max({scaling.x(), scaling.y(), scaling.z()});
        scaling = btVector3(s, s, s);
    }
    const bool rescaled = !(native_->shape->getLocalScaling() == scaling);
    if (rescaled) {
        native_->shape->setLocalScaling(scaling);
    }
    const btTransform placement(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                                ToBt(origin));
    // A write that left the placement as it was (an object set where it stands) keeps the object's
    // update revision, so its trigger pairs keep their answers, and the broadphase untouched.
    const bool moved =
        !n.placed || rescaled || !Same(placement, native_->object->getWorldTransform());
    // Read after the world values above: the reads mark the transform placed, and a later move
    // changes its revision.
    n.placed = true;
    n.placedRevision = t->PlacementRevision();
    n.placedCenter = center_;
    if (!moved) {
        return;
    }
    native_->object->setWorldTransform(placement);
    if (native_->inWorld) {
        PhysicsWorld& physics = PhysicsWorld::Get();
        physics.World().updateSingleAabb(native_->object.get());
        physics.BoxChanged(*this);
    }
}

Bounds Collider::bounds() const {
    btVector3 lo;
    btVector3 hi;
    // Uses the Bullet object's stored placement, so a SetCenter not yet synced does not show here.
    native_->shape->getAabb(native_->object->getWorldTransform(), lo, hi);
    Bounds b;
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

void* Collider::NativeObject() const {
    return native_->object.get();
}

}  // namespace platform
