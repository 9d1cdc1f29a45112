// Where an object is: its place in the tree (parent, children in sibling order) and its local position,
// rotation and scale, from which the world placement follows. Every object has exactly one.
//
// World placement composes like the engine's matrices: a point in this object's space maps to its
// parent's space as localRotation * (localScale * p) + localPosition, and so on up to the root.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Component.h"

namespace platform {

class Collider;
class Scene;

enum class Space { World, Self };

class Transform final : public Component {
public:
    ~Transform() override;

    // --- tree -----------------------------------------------------------------------------------

    Transform* Parent() const { return parent_; }
    // Re-parents keeping the world placement (the engine's default).
    void SetParent(Transform* parent) { SetParent(parent, true); }
    // Re-parents as the last child of `parent` (a root of the current scene when null); with
    // `worldPositionStays` false the local values are kept instead of the world ones.
    void SetParent(Transform* parent, bool worldPositionStays);

    Transform* Root() const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& Children() const { return children_; }

    // Position among the parent's children (or among the scene's roots).
    int GetSiblingIndex() const;
    // Moves among the siblings; clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A child by name, or a descendant by slash path of child names ("a/b/c"); nullptr when none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    // Makes every child a root, keeping world placement.
    void DetachChildren();

    // --- local placement ------------------------------------------------------------------------

    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position) {
        // The very bits it holds: every cached world value stays right (as for SetPosition).
        if (std::memcmp(&position, &localPosition_, sizeof position) == 0) {
            return;
        }
        localPosition_ = position;
        Moved();
    }
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation) {
        if (std::memcmp(&rotation, &localRotation_, sizeof rotation) == 0) {
            return;
        }
        localRotation_ = rotation;
        Moved();
    }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) {
        // Pooled effects are scaled at every play, nearly always to the scale they have.
        if (std::memcmp(&scale, &localScale_, sizeof scale) == 0) {
            return;
        }
        localScale_ = scale;
        Moved();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        localRotation_ = Quaternion::Euler(degrees);
        Moved();
    }

    // --- world placement ------------------------------------------------------------------------

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The product of the scales up the tree (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // Changes at the first write of local values at or above this object (or a new parent) after
    // its world placement was read: equal across two reads, the placement read the same.
    std::uint32_t PlacementRevision() const { return revision_; }
    // The revision, read so that the next such write changes it even when nothing read the
    // placement in between: a value worked out from the placement is right while it stays equal.
    std::uint32_t WatchedRevision() const {
        MarkPlaced();
        return revision_;
    }

    Vector3 Forward() const;  // world +z of this object
    Vector3 Right() const;    // world +x
    Vector3 Up() const;       // world +y

    // Turns so that Forward points at the target, with up kept in the plane of `worldUp`.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up());

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);

    // --- conversions ----------------------------------------------------------------------------

    Vector3 TransformPoint(const Vector3& localPoint) const;  // local -> world, full placement
    // `count` points at once, each the very bits TransformPoint gives, in one walk up the tree.
    void TransformPoints(const Vector3* localPoints, Vector3* world, int count) const;
    // As TransformPoints with `localPosition` in place of this object's own, which stays as it is.
    void TransformPointsAt(const Vector3& localPosition, const Vector3* localPoints, Vector3* world,
                           int count) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    Vector3 TransformVector(const Vector3& localVector) const;  // rotation and scale
    Vector3 InverseTransformVector(const Vector3& worldVector) const;

private:
    friend class Collider;
    friend class GameObject;
    friend class World;

    Transform() = default;

    void Unlink();                              // out of the parent's children / scene roots
    void LinkAt(Transform* parent, int index);  // into the parent's children, at index (-1: last)
    void LinkRoot(Scene* scene, int index);     // into the scene's roots, at index (-1: last)

    // A write of local values: the world values read since, here and below, are stale.
    void Moved() {
        if (placed_) {
            Unplace();
        }
    }
    void Unplace();
    void MarkPlaced() const;
    // Quaternion::Inverse(Rotation()), kept with it: a child placed in world space divides by it.
    const Quaternion& InverseRotation() const;

    Transform* parent_ = nullptr;       // nullptr: a root of its scene
    std::vector<Transform*> children_;  // in sibling order
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    // World values cached since the last write here or above. Placed implies a placed parent, so
    // a write stops its walk down at an object already unplaced.
    mutable bool placed_ = false;
    mutable bool positionKnown_ = false;
    mutable bool rotationKnown_ = false;
    mutable bool scaleKnown_ = false;
    mutable bool inverseRotationKnown_ = false;
    std::uint32_t revision_ = 0;
    // The colliders placed from this transform (linked through the colliders), told of every
    // change of revision so that a fixed step syncs only the colliders that moved.
    Collider* colliders_ = nullptr;
    mutable Vector3 position_;
    mutable Quaternion rotation_;
    mutable Quaternion inverseRotation_;
    mutable Vector3 scale_;

    // The matrices that turn a point by the local rotation and by its inverse, each kept with the
    // very rotation it was built from (any write of it, here or by a clone, shows as other bits):
    // built by the rotation operators' own arithmetic, so a conversion reads the same bits without
    // rebuilding them, or the inverse's divisions, at every step of a walk up the tree.
    struct Turn {
        Quaternion of;
        float m[9];
        bool known = false;
    };
    const Turn& LocalTurn() const;
    const Turn& LocalUnturn() const;
    mutable Turn turn_;
    mutable Turn unturn_;
};

}  // namespace platform
