// The collider shapes: a box of a size, a sphere and a y-axis capsule of a radius (and height), and a
// static triangle mesh.
#pragma once

#include <memory>

#include "platform/engine/Collider.h"
#include "platform/engine/Mesh.h"

namespace platform {

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    // The base constructor has already built a unit box when SetSize runs, so the shape is built
    // twice and the second one stays.
    explicit BoxCollider(const Vector3& size) : Collider(ColliderShape::Box) { SetSize(size); }
    // The base copy constructor builds the copy's own Bullet shape from the copied size, so
    // nothing more is needed here.
    BoxCollider(const BoxCollider& other) = default;
    PLATFORM_CLONABLE(BoxCollider)
    const Vector3& size() const { return size_; }
    // There is no test for an equal size: each call rebuilds the shape and registers the object
    // again, so call it on a change rather than every frame.
    void SetSize(const Vector3& size) {
        size_ = size;
        ShapeChanged();
    }
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    explicit SphereCollider(float radius) : Collider(ColliderShape::Sphere) { SetRadius(radius); }
    SphereCollider(const SphereCollider& other) = default;
    PLATFORM_CLONABLE(SphereCollider)
    float radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        ShapeChanged();
    }
};

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    CapsuleCollider(float radius, float height) : Collider(ColliderShape::Capsule) {
        SetSize(radius, height);
    }
    CapsuleCollider(const CapsuleCollider& other) = default;
    PLATFORM_CLONABLE(CapsuleCollider)
    float radius() const { return radius_; }
    float height() const { return height_; }
    // Takes both values together so that the shape is rebuilt once. The height is the full one,
    // caps included; below twice the radius the capsule becomes a sphere.
    void SetSize(float radius, float height) {
        radius_ = radius;
        height_ = height;
        ShapeChanged();
    }
};

class MeshCollider final : public Collider {
public:
    MeshCollider() : Collider(ColliderShape::Mesh) {}
    explicit MeshCollider(std::shared_ptr<Mesh> mesh) : Collider(ColliderShape::Mesh) {
        SetSharedMesh(std::move(mesh));
    }
    MeshCollider(const MeshCollider& other) = default;
    PLATFORM_CLONABLE(MeshCollider)
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    // The triangles are copied out of the mesh during the rebuild, so later edits to its vertices
    // do not reach the collider until the mesh is set again. Null is allowed and leaves a collider
    // that touches nothing.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        ShapeChanged();
    }
};

}  // namespace platform
