/*
 * Keeps the tree of transforms and answers world placement from local values. Only the local
 * position, rotation and scale are stored truth; world values are computed on the first read after
 * a change and cached until Unplace drops them, here and down the tree. A transform sits either in
 * its parent's child list or, through its object, in a scene's root list, and moves between them
 * by Unlink followed by LinkAt or LinkRoot. Code that writes a local value directly must call
 * Moved() afterwards, or stale world values would be served.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParentChangeHook.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace platform {

namespace {

// A single hook for the whole process; null means nobody listens.
ParentChangeHook parentChangeHook = nullptr;

// A negative index, or one at or past the end, appends; SetParent passes -1 for that.
template <class List, class Item>
void Insert(List& list, Item item, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        list.push_back(item);
    } else {
        list.insert(list.begin() + index, item);
    }
}

// Component-wise a / b, with 0 where b is 0 (a collapsed axis cannot be undone).
Vector3 Divide(const Vector3& a, const Vector3& b) {
    return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f,
            b.z != 0.0f ? a.z / b.z : 0.0f};
}

// The matrix of `rotation * point`, each entry by the same operations in the same order as the
// operator, so that Apply gives its very bits.
void BuildTurn(const Quaternion& rotation, float* m) {
    const float x2 = rotation.x * 2.0f;
    const float y2 = rotation.y * 2.0f;
    const float z2 = rotation.z * 2.0f;
    const float xx = rotation.x * x2;
    const float yy = rotation.y * y2;
    const float zz = rotation.z * z2;
    const float xy = rotation.x * y2;
    const float xz = rotation.x * z2;
    const float yz = rotation.y * z2;
    const float wx = rotation.w * x2;
    const float wy = rotation.w * y2;
    const float wz = rotation.w * z2;
    // Row by row, so m[0] to m[2] make the new x. For 90 degrees about z, zz and wz are 1 and the
    // rest 0: m[0] is 0, m[1] is -1 and m[3] is 1, which turns (1, 0, 0) into (0, 1, 0).
    m[0] = 1.0f - (yy + zz);
    m[1] = xy - wz;
    m[2] = xz + wy;
    m[3] = xy + wz;
    m[4] = 1.0f - (xx + zz);
    m[5] = yz - wx;
    m[6] = xz - wy;
    m[7] = yz + wx;
    m[8] = 1.0f - (xx + yy);
}

// The sums run left to right on purpose; regrouping them could change the last bits.
inline Vector3 Apply(const float* m, const Vector3& p) {
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z, m[3] * p.x + m[4] * p.y + m[5] * p.z,
            m[6] * p.x + m[7] * p.y + m[8] * p.z};
}

// An exact comparison, since only a division by exactly one may be skipped without changing the
// result.
bool IsOne(const Vector3& v) {
    return v.x == 1.0f && v.y == 1.0f && v.z == 1.0f;
}

// Deeper trees than this convert by recursion.
constexpr int MaxWalk = 32;

}  // namespace

// Replaces the earlier hook; null switches it off.
void SetParentChangeHook(ParentChangeHook hook) {
    parentChangeHook = hook;
}

// --- tree ---------------------------------------------------------------------------------------

namespace {

// The one entry of `item`, searched from the end: the lists hold each once, and what leaves them
// (pooled objects parked and taken again, the last children made) mostly sits near the end, where a
// remove over the whole list would still read every entry before it.
template <class List, class Item>
void RemoveOne(List& list, Item item) {
    for (auto it = list.end(); it != list.begin();) {
        --it;
        if (*it == item) {
            // Leaves at once, because erasing has made the iterator invalid. An item that is not
            // in the list changes nothing.
            list.erase(it);
            return;
        }
    }
}

}  // namespace

// Afterwards the object has neither parent nor scene, so callers save whichever they need before
// calling. The scene_ pointer is set on roots only, which is why the parent is tested first.
void Transform::Unlink() {
    if (parent_) {
        RemoveOne(parent_->children_, this);
        parent_ = nullptr;
    } else if (Scene* scene = GetGameObject()->scene_) {
        RemoveOne(scene->roots_, GetGameObject());
        GetGameObject()->scene_ = nullptr;
    }
}

// Expects an unlinked transform; otherwise it would stay in its old list as well.
void Transform::LinkAt(Transform* parent, int index) {
    parent_ = parent;
    // World values hang on the parent, so they go stale here even though no local value changed.
    Moved();
    GetGameObject()->scene_ = nullptr;
    Insert(parent->children_, this, index);
}

// The counterpart for roots; the scene must not be null, as its list is written to.
void Transform::LinkRoot(Scene* scene, int index) {
    parent_ = nullptr;
    Moved();
    GetGameObject()->scene_ = scene;
    Insert(scene->roots_, GetGameObject(), index);
}

// Moves the object to the end of the new parent's children, or of its scene's roots for null. With
// worldPositionStays the local values are recomputed to hold its place in the world; without it
// they are kept, and the object takes up the same local placement under the new parent.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // IsChildOf counts the transform itself, so parenting to itself is refused too. A cycle would
    // make every walk up the tree endless.
    if (parent && parent->IsChildOf(this)) {
        EngineLog::Error("Can't make '" + GetGameObject()->Name() +
                         "' a child of its own descendant '" + parent->GetGameObject()->Name() +
                         "'.");
        return;
    }
    // All of this has to be read before Unlink, which cuts the links these answers come from.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    Scene* scene = GetGameObject()->GetScene();
    const bool wasActive = GetGameObject()->activeInHierarchy_;

    Unlink();
    if (parent) {
        LinkAt(parent, -1);
    } else {
        LinkRoot(scene, -1);
    }
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // A world scale of 2 under a parent whose world scale is 4 becomes 0.5. Axes the parent
        // has collapsed to 0 get 0.
        localScale_ = parent ? Divide(scale, parent->LossyScale()) : scale;
        Moved();
    }

    // An object is active only if its own flag and its whole chain of parents are; the world is
    // told only when the move changes that.
    const bool nowActive =
        GetGameObject()->activeSelf_ && (!parent || parent->GetGameObject()->activeInHierarchy_);
    if (nowActive != wasActive) {
        Engine::Instance().GetWorld().SetHierarchyActive(*GetGameObject(), nowActive);
    }
    // Runs last, so the hook sees the finished links, placement and active state. The early
    // returns above do not reach it.
    if (parentChangeHook) {
        parentChangeHook(*this);
    }
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return const_cast<Transform*>(t);
}

// A linear search of the list it sits in; an object with neither parent nor scene answers 0.
int Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& list = parent_->children_;
        return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    if (Scene* scene = GetGameObject()->scene_) {
        const auto& list = scene->roots_;
        return static_cast<int>(std::find(list.begin(), list.end(), GetGameObject()) -
                                list.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    const int size = parent_ ? ChildCount()
                             : (GetGameObject()->scene_ ? GetGameObject()->scene_->RootCount() : 1);
    index = std::clamp(index, 0, size - 1);
    if (parent_) {
        // Unlink clears parent_, so the parent is kept aside for linking again.
        Transform* parent = parent_;
        Unlink();
        LinkAt(parent, index);
    } else if (Scene* scene = GetGameObject()->scene_) {
        Unlink();
        LinkRoot(scene, index);
    }
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_
                        ? ChildCount() - 1
                        : (GetGameObject()->scene_ ? GetGameObject()->scene_->RootCount() - 1 : 0));
}

// Goes down one name per step, looking at direct children only: "Arm/Hand" finds the child Arm,
// then Hand under it. An empty path gives this transform. Among children of the same name the
// first is taken with no going back, so a Hand that exists only under a second Arm is not found.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            if (child->GetGameObject()->Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        at = next;
    }
    return const_cast<Transform*>(at);
}

// True for the transform itself as well; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::DetachChildren() {
    // SetParent takes the child out of the list, which is what ends the loop. Working from the
    // back makes each removal quick, and the children join the roots in reverse order.
    while (!children_.empty()) {
        children_.back()->SetParent(nullptr, true);
    }
}

// --- world placement ----------------------------------------------------------------------------

Transform::~Transform() {
    // An object's components go after its transform when it is freed whole.
    while (Collider* c = colliders_) {
        // Steps to the next collider before telling this one, as the list runs through the
        // colliders themselves.
        colliders_ = c->nextOnTransform_;
        c->TransformGone();
    }
}

// Drops the cached world values and passes the news on to the colliders here and to the children,
// whose placement depends on this one. The turn matrices stay, since they depend on the local
// rotation alone and check it themselves.
void Transform::Unplace() {
    placed_ = false;
    positionKnown_ = false;
    rotationKnown_ = false;
    scaleKnown_ = false;
    inverseRotationKnown_ = false;
    ++revision_;
    for (Collider* c = colliders_; c; c = c->nextOnTransform_) {
        c->Moved();
    }
    for (Transform* child : children_) {
        child->Moved();
    }
}

// Marks this transform and its ancestors as having been read for a cached world value. It can stop
// at the first one already marked, because an earlier walk marked everything above it.
void Transform::MarkPlaced() const {
    for (const Transform* t = this; t && !t->placed_; t = t->parent_) {
        t->placed_ = true;
    }
}

// The cached values are the very results of the walks up the tree, computed once per move: the
// same bits as without the cache.
Vector3 Transform::Position() const {
    if (!positionKnown_) {
        position_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
        MarkPlaced();
        positionKnown_ = true;
    }
    return position_;
}

void Transform::SetPosition(const Vector3& position) {
    // The stored value is relative to the parent, so the wanted world point is first carried into
    // the parent's space.
    const Vector3 local = parent_ ? parent_->InverseTransformPoint(position) : position;
    // A write of the very bits it holds leaves every cached world value right: followers placed
    // each frame on an unmoved target do not unplace their children and colliders.
    if (std::memcmp(&local, &localPosition_, sizeof local) == 0)
        return;
    localPosition_ = local;
    Moved();
}

Quaternion Transform::Rotation() const {
    if (!rotationKnown_) {
        // The parent's rotation stands on the left: the local turn applies first, then the
        // parent's. Swapping them gives another rotation.
        rotation_ = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
        MarkPlaced();
        rotationKnown_ = true;
    }
    return rotation_;
}

const Quaternion& Transform::InverseRotation() const {
    if (!inverseRotationKnown_) {
        // Needs no MarkPlaced of its own, since Rotation() has marked the chain.
        inverseRotation_ = Quaternion::Inverse(Rotation());
        inverseRotationKnown_ = true;
    }
    return inverseRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // Undoes the parent's turn, so that parent times local gives the wanted rotation: 120 degrees
    // about y under a parent turned 90 about y is stored as 30.
    const Quaternion local = parent_ ? parent_->InverseRotation() * rotation : rotation;
    // As for positions: facers turned each frame to the way they already face unplace nothing.
    if (std::memcmp(&local, &localRotation_, sizeof local) == 0)
        return;
    localRotation_ = local;
    Moved();
}

Vector3 Transform::LossyScale() const {
    if (!scaleKnown_) {
        // Multiplies axis by axis up the tree and takes no account of rotations between the
        // levels.
        scale_ = parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
        MarkPlaced();
        scaleKnown_ = true;
    }
    return scale_;
}

// The order is free, as turning a transform does not shift its own position.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::Forward() const {
    return Rotation() * Vector3::Forward();
}

Vector3 Transform::Right() const {
    return Rotation() * Vector3::Right();
}

Vector3 Transform::Up() const {
    return Rotation() * Vector3::Up();
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - Position();
    // The limit is on the squared length: a target nearer than 1e-5 units leaves the rotation as
    // it is.
    if (direction.SqrMagnitude() < 1e-10f) {
        return;  // no direction to face
    }
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.Position(), worldUp);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // In Self space the step is turned but not scaled, so 1 unit forward is 1 world unit whatever
    // the object's scale.
    SetPosition(Position() +
                (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // The turn on the right acts about the object's own axes, and the parent plays no part. In
        // the other branch it stands on the left of the world rotation and acts about the world's
        // axes.
        localRotation_ = localRotation_ * turn;
        Moved();
    } else {
        SetRotation(turn * Rotation());
    }
}

// --- conversions --------------------------------------------------------------------------------

const Transform::Turn& Transform::LocalTurn() const {
    // The matrix remembers the rotation it was built from and is rebuilt when the bits differ, so
    // writers of localRotation_ need not reset it.
    if (!turn_.known || std::memcmp(&turn_.of, &localRotation_, sizeof localRotation_) != 0) {
        turn_.of = localRotation_;
        BuildTurn(localRotation_, turn_.m);
        turn_.known = true;
    }
    return turn_;
}

// The same cache for the inverse rotation, which InverseTransformPoint reads at each level.
const Transform::Turn& Transform::LocalUnturn() const {
    if (!unturn_.known || std::memcmp(&unturn_.of, &localRotation_, sizeof localRotation_) != 0) {
        unturn_.of = localRotation_;
        BuildTurn(Quaternion::Inverse(localRotation_), unturn_.m);
        unturn_.known = true;
    }
    return unturn_;
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    // Up the tree in a loop, each step the rotation and scale operators' own arithmetic: every
    // world position read walks it.
    Vector3 p = localPoint;
    for (const Transform* t = this; t; t = t->parent_) {
        // Scale, then turn, then shift; the order matters. With scale 2, 90 degrees about z and
        // position (10, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and finally (10,
        // 2, 0).
        p = Apply(t->LocalTurn().m,
                  {t->localScale_.x * p.x, t->localScale_.y * p.y, t->localScale_.z * p.z}) +
            t->localPosition_;
    }
    return p;
}

void Transform::TransformPoints(const Vector3* localPoints, Vector3* world, int count) const {
    TransformPointsAt(localPosition_, localPoints, world, count);
}

// Answers as if this transform stood at localPosition, without moving it or dropping any cache.
// Only its own level uses the given position; ancestors keep theirs. The output needs room for
// count points.
void Transform::TransformPointsAt(const Vector3& localPosition, const Vector3* localPoints,
                                  Vector3* world, int count) const {
    // TransformPoint's steps point by point, the tree walked once for all of them.
    std::copy(localPoints, localPoints + count, world);
    for (const Transform* t = this; t; t = t->parent_) {
        const float* m = t->LocalTurn().m;
        const Vector3& s = t->localScale_;
        const Vector3& position = t == this ? localPosition : t->localPosition_;
        for (int i = 0; i < count; ++i) {
            // This refers to the entry about to be overwritten; the new value is computed in full
            // before it is stored.
            const Vector3& p = world[i];
            world[i] = Apply(m, {s.x * p.x, s.y * p.y, s.z * p.z}) + position;
        }
    }
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    // Down from the root, each step as Divide(Quaternion::Inverse(r) * (p - position), scale); a
    // unit scale divides by ones, which changes no bits.
    const Transform* walk[MaxWalk];
    int depth = 0;
    for (const Transform* t = this; t; t = t->parent_) {
        // The array is full, so the parent converts the point by its own call and only this
        // level's step is left to do. A chain of 33 recurses once, as the parent's chain of 32
        // just fits.
        if (depth == MaxWalk) {
            const Vector3 inParent = parent_->InverseTransformPoint(worldPoint);
            return Divide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_),
                          localScale_);
        }
        walk[depth++] = t;
    }
    Vector3 p = worldPoint;
    while (depth > 0) {
        // Taken from the back of the array, so the root is undone first and this transform last.
        const Transform* t = walk[--depth];
        p = Apply(t->LocalUnturn().m, p - t->localPosition_);
        if (!IsOne(t->localScale_)) {
            p = Divide(p, t->localScale_);
        }
    }
    return p;
}

// Rotation only: position and scale play no part, so the length is kept.
Vector3 Transform::TransformDirection(const Vector3& localDirection) const {
    return Rotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return InverseRotation() * worldDirection;
}

// Unlike a direction, a vector is also scaled at every level, so its length may change; positions
// are still left out.
Vector3 Transform::TransformVector(const Vector3& localVector) const {
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, localVector);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(const Vector3& worldVector) const {
    // Ancestors are undone first, from the root down, then this level's turn and scale. An axis
    // scaled to 0 comes back as 0.
    const Vector3 inParent = parent_ ? parent_->InverseTransformVector(worldVector) : worldVector;
    return Divide(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

}  // namespace platform
