#include "platform/engine/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/base/Mathf.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace platform {

namespace {

constexpr float Epsilon = 1e-5f;
constexpr int MaxSlides = 4;
// How far a shape must stay from the capsule's path for a cast to be sure to miss it: well past the
// distance at which Bullet's convex cast calls a touch.
constexpr float Clearance = 0.01f;
// A contact normal closer than this to horizontal is a touch at the side.
constexpr float SideTouch = 0.01f;
// A flat box top whose edge lies this far beside a settling capsule's axis is met by its round
// bottom a few millimetres after a top right under the axis at the same height: far more than the
// cast's tolerance, so the top under the axis is the one hit.
constexpr float EdgeApart = 0.05f;

bool castEverySweep = false;
std::uint64_t castCount = 0;
std::uint64_t stillCount = 0;
// How far past a move's gathered box the columns it reads reach: its ground rays start beside the
// contact, which a cast may put a hair outside the box.
constexpr float ColumnSlack = 0.1f;

bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

// While a teleport looks for the ground under the new place, the root of the teleported object:
// other movers and the object's own colliders (still where it was) are no ground to land on.
const Transform* landingRoot = nullptr;

bool IsActorPart(const Collider& c) {
    if (dynamic_cast<const CharacterController*>(&c) != nullptr) {
        return true;
    }
    for (const Transform* t = c.GetTransform(); t != nullptr; t = t->Parent()) {
        if (t == landingRoot) {
            return true;
        }
    }
    return false;
}

// What blocks the mover: live, solid, colliding with its layer, not itself.
bool Blocks(const btBroadphaseProxy* proxy, const btCollisionObject* self, int layer) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == self) {
        return false;
    }
    const auto* c = static_cast<const Collider*>(object->getUserPointer());
    return c && c->IsLive() && !c->isTrigger() &&
           PhysicsWorld::Get().Collides(layer, c->GetGameObject()->Layer()) &&
           (landingRoot == nullptr || !IsActorPart(*c));
}

struct Blocking final : btCollisionWorld::ClosestConvexResultCallback {
    Blocking(const btCollisionObject* self, int layer, const btVector3& from, const btVector3& to,
             bool leaving = false)
        : ClosestConvexResultCallback(from, to),
          self_(self),
          layer_(layer),
          vertical_(from.x() == to.x() && from.z() == to.z()),
          leaving_(leaving),
          way_(to - from) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(proxy, self_, layer_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        // Going straight up or down, a face beside the capsule (a wall it grazes, a corner a slide
        // cut into) cannot stop it: only what is above or below can.
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        if (vertical_ && std::fabs(normal.y()) < SideTouch * normal.length()) {
            return m_closestHitFraction;
        }
        // Stepping off a surface, a face the step moves away from cannot stop it.
        if (leaving_ && normal.dot(way_) > 0) {
            return m_closestHitFraction;
        }
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject* self_;
    int layer_;
    bool vertical_;
    bool leaving_;
    btVector3 way_;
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

// A blocking shape near a move, as far as the shortcuts need to know it.
struct NearShape {
    enum Kind { Other, UprightCapsule, FlatBox };
    btVector3 lo, hi;  // its box
    Kind kind = Other;
    btScalar radius = 0;  // an upright capsule: its axis is the box's vertical middle line
    btScalar inset = 0;   // a flat box: its top face is flat over the box inset by this margin
};

NearShape Describe(const btCollisionObject& object) {
    NearShape s;
    const btTransform& t = object.getWorldTransform();
    const btCollisionShape* shape = object.getCollisionShape();
    shape->getAabb(t, s.lo, s.hi);
    const btMatrix3x3& basis = t.getBasis();
    if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
        static_cast<const btCapsuleShape*>(shape)->getUpAxis() == 1 &&
        basis.getColumn(1) == btVector3(0, 1, 0)) {
        s.kind = NearShape::UprightCapsule;
        s.radius = static_cast<const btCapsuleShape*>(shape)->getRadius();
    } else if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE &&
               basis == btMatrix3x3::getIdentity()) {
        s.kind = NearShape::FlatBox;
        s.inset = shape->getMargin();
    }
    return s;
}

// Where a capsule of half size `extent` at `centre`, settling down, rests on the top of a flat box:
// `skin` above it when its lowest point is over the flat part of the face and not below it already.
bool RestsOnTop(const NearShape& box, const btVector3& centre, const btVector3& extent,
                btScalar skin, btScalar& rest) {
    if (box.kind != NearShape::FlatBox || centre.x() < box.lo.x() + box.inset ||
        centre.x() > box.hi.x() - box.inset || centre.z() < box.lo.z() + box.inset ||
        centre.z() > box.hi.z() - box.inset || centre.y() - extent.y() < box.hi.y()) {
        return false;
    }
    rest = std::min(centre.y(), box.hi.y() + skin + extent.y());
    return true;
}

btScalar FlatDistanceToSegment(btScalar x, btScalar z, const btVector3& a, const btVector3& b) {
    const btScalar dx = b.x() - a.x();
    const btScalar dz = b.z() - a.z();
    const btScalar lengthSq = dx * dx + dz * dz;
    btScalar t = 0;
    if (lengthSq > 0) {
        t = std::clamp(((x - a.x()) * dx + (z - a.z()) * dz) / lengthSq, btScalar(0), btScalar(1));
    }
    const btScalar px = a.x() + dx * t - x;
    const btScalar pz = a.z() + dz * t - z;
    return std::sqrt(px * px + pz * pz);
}

// How far the vertical line through `at` passes from a box, seen from above.
btScalar FlatDistanceToBox(const NearShape& box, const btVector3& at) {
    const btScalar dx = std::max({box.lo.x() - at.x(), at.x() - box.hi.x(), btScalar(0)});
    const btScalar dz = std::max({box.lo.z() - at.z(), at.z() - box.hi.z(), btScalar(0)});
    return std::sqrt(dx * dx + dz * dz);
}

bool Overlaps(const NearShape& s, const btVector3& lo, const btVector3& hi) {
    return s.lo.x() <= hi.x() && s.hi.x() >= lo.x() && s.lo.y() <= hi.y() && s.hi.y() >= lo.y() &&
           s.lo.z() <= hi.z() && s.hi.z() >= lo.z();
}

// The blocking shapes around one move, gathered once from the broadphase, so that a sweep whose
// outcome is certain is answered without a cast: one that no shape comes near misses, and a settle
// whose only shape near is a flat box top under the capsule's lowest point rests on it.
class Surroundings {
public:
    void Clear() {
        shapes_.clear();
        gathered_ = false;
    }

    void Gather(const btCollisionObject* self, int layer, const btVector3& lo, const btVector3& hi,
                const btVector3& extent) {
        shapes_.clear();
        lo_ = lo;
        hi_ = hi;
        extent_ = extent;
        struct Callback final : btBroadphaseAabbCallback {
            Callback(const btCollisionObject* s, int l, std::vector<NearShape>& out)
                : self(s), layer(l), shapes(out) {}
            bool process(const btBroadphaseProxy* proxy) override {
                if (Blocks(proxy, self, layer)) {
                    shapes.push_back(
                        Describe(*static_cast<const btCollisionObject*>(proxy->m_clientObject)));
                }
                return true;
            }
            const btCollisionObject* self;
            int layer;
            std::vector<NearShape>& shapes;
        } callback(self, layer, shapes_);
        PhysicsWorld::Get().GatherBoxes(lo, hi, callback);
        gathered_ = true;
    }

    // The capsule swept from `from` by `delta` comes near no shape.
    bool Misses(const btVector3& from, const btVector3& delta) const {
        btVector3 lo;
        btVector3 hi;
        if (!Span(from, delta, lo, hi)) {
            return false;
        }
        const btVector3 to = from + delta;
        for (const NearShape& s : shapes_) {
            if (Overlaps(s, lo, hi) && !Apart(s, from, to)) {
                return false;
            }
        }
        return true;
    }

    // Settling from `from` by `down` certainly ends on a flat box top: the height it rests at.
    bool Lands(const btVector3& from, btScalar down, btScalar skin, btScalar& rest,
               btScalar& top) const {
        btVector3 lo;
        btVector3 hi;
        if (!Span(from, btVector3(0, -down, 0), lo, hi)) {
            return false;
        }
        int landings = 0;
        // Flat box tops the capsule's round bottom meets only after the top it lands on: the
        // highest of them.
        btScalar later = -BT_LARGE_FLOAT;
        for (const NearShape& s : shapes_) {
            if (!Overlaps(s, lo, hi) || Apart(s, from, from) || Beside(s, from, down)) {
                continue;
            }
            const btScalar travel = from.y() - extent_.y() - s.hi.y();
            if (s.kind == NearShape::FlatBox && travel >= down + Clearance) {
                continue;  // passes above it
            }
            if (travel >= Clearance && travel <= down - Clearance && s.kind == NearShape::FlatBox &&
                FlatDistanceToBox(s, from) >= EdgeApart) {
                later = std::max(later, s.hi.y());
                continue;
            }
            if (travel < Clearance || travel > down - Clearance ||
                !RestsOnTop(s, from, extent_, skin, rest) || ++landings > 1) {
                return false;
            }
            top = s.hi.y();
        }
        return landings == 1 && later <= top;
    }

private:
    // The box the sweep covers, when it lies inside what was gathered.
    bool Span(const btVector3& from, const btVector3& delta, btVector3& lo, btVector3& hi) const {
        if (!gathered_) {
            return false;
        }
        const btVector3 margin = extent_ + btVector3(Clearance, Clearance, Clearance);
        const btVector3 to = from + delta;
        lo = from;
        lo.setMin(to);
        lo -= margin;
        hi = from;
        hi.setMax(to);
        hi += margin;
        return lo_.x() <= lo.x() && lo_.y() <= lo.y() && lo_.z() <= lo.z() && hi_.x() >= hi.x() &&
               hi_.y() >= hi.y() && hi_.z() >= hi.z();
    }
    // A flat box beside the capsule, not cut into, reaching over the height of the capsule's core
    // all along a settle (a wall beside): touched, if at all, only at a side face, which a vertical
    // sweep ignores.
    bool Beside(const NearShape& s, const btVector3& from, btScalar down) const {
        if (s.kind != NearShape::FlatBox) {
            return false;
        }
        // The capsule's core: the segment its round ends are centred on.
        const btScalar core = extent_.y() - extent_.x();
        return from.y() - core <= s.hi.y() && from.y() - down + core >= s.lo.y() &&
               FlatDistanceToBox(s, from) >= extent_.x();
    }
    // An upright capsule whose axis stays out of reach of the capsule's path.
    bool Apart(const NearShape& s, const btVector3& from, const btVector3& to) const {
        if (s.kind != NearShape::UprightCapsule) {
            return false;
        }
        const btScalar x = (s.lo.x() + s.hi.x()) * 0.5f;
        const btScalar z = (s.lo.z() + s.hi.z()) * 0.5f;
        return FlatDistanceToSegment(x, z, from, to) >= extent_.x() + s.radius + Clearance;
    }

    std::vector<NearShape> shapes_;
    btVector3 lo_{0, 0, 0};
    btVector3 hi_{0, 0, 0};
    btVector3 extent_{0, 0, 0};
    bool gathered_ = false;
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

void CharacterController::SetCastEverySweep(bool every) {
    castEverySweep = every;
}

std::uint64_t CharacterController::CastCount() {
    return castCount;
}

std::uint64_t CharacterController::StillCount() {
    return stillCount;
}

bool CharacterController::SameAsStill(const Vector3& start, const Vector3& scale,
                                      const Vector3& motion) const {
    const StillMove& s = still_;
    const float shape[5] = {radius_, height_, skinWidth_, slopeLimit_, stepOffset_};
    return s.valid && SameBits(s.start, start) && SameBits(s.scale, scale) &&
           SameBits(s.center, center()) && SameBits(s.motion, motion) && s.flags == flags_ &&
           s.layer == GetGameObject()->Layer() && std::memcmp(s.shape, shape, sizeof shape) == 0;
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
    const Vector3 scale = t->LossyScale();
    // What a query of this move can meet: live, solid, colliding with its layer, not itself.
    const auto blocks = [&](const Collider& c) {
        return &c != this && c.IsLive() && !c.isTrigger() &&
               physics.Collides(layer, c.GetGameObject()->Layer());
    };
    const bool canRepeat = !castEverySweep && landingRoot == nullptr;
    if (canRepeat && SameAsStill(start, scale, motion) &&
        physics.UnchangedAround(ToBt(still_.lo), ToBt(still_.hi), still_.stamp) &&
        std::all_of(still_.blockers.begin(), still_.blockers.end(),
                    [&](const auto& b) { return blocks(*b.first) == b.second; })) {
        // The same move from the same place among the same shapes: it ends where it started.
        ++stillCount;
        t->SetPosition(start);
        SyncTransform();
        velocity_ = dt > 0 ? (t->Position() - start) * (1.0f / dt) : Vector3::Zero();
        return flags_;
    }
    still_.valid = false;
    Vector3 pos = start + Vector3::Scale(scale, center());
    const Vector3 offset = pos - start;
    const float walkable = std::cos(slopeLimit_ * Mathf::Deg2Rad);
    const bool wasGrounded = isGrounded();
    int flags = CollisionNone;

    const Vector3 horizontal(motion.x, 0, motion.z);
    const bool moving = horizontal.Magnitude() > Epsilon;
    // Up: the motion's rise, plus the step lift when moving sideways.
    const float lift = moving ? stepOffset_ : 0.0f;
    const float up = std::max(0.0f, motion.y) + lift;
    // Down: back over the step lift and the motion's fall, plus a snap onto slopes when walking on.
    const float fall = std::max(0.0f, -motion.y);
    const float snap = (wasGrounded && motion.y <= 0 && moving) ? stepOffset_ : 0.0f;

    btVector3 extent;
    {
        btVector3 lo;
        shape->getAabb(btTransform::getIdentity(), lo, extent);
    }
    static Surroundings near;  // kept for its buffer: moves never nest
    near.Clear();
    btVector3 gatheredLo(0, 0, 0);
    btVector3 gatheredHi(0, 0, 0);
    if (!castEverySweep) {
        // Every sweep below stays within this reach of the start; the slack keeps rounding from
        // putting one just outside.
        const float reach = horizontal.Magnitude() + skinWidth_;  // a step off a surface too
        const btVector3 margin = extent + btVector3(3, 3, 3) * Clearance;
        gatheredLo = ToBt(pos - Vector3(reach, fall + snap, reach)) - margin;
        gatheredHi = ToBt(pos + Vector3(reach, up, reach)) + margin;
        near.Gather(self, layer, gatheredLo, gatheredHi, extent);
    }

    // Sweeps from `pos` by `delta`; returns the fraction travelled, the normal and the point hit.
    Vector3 contact;
    const btCollisionObject* touched = nullptr;
    const auto sweep = [&](const Vector3& delta, Vector3& normal, bool leaving = false) -> float {
        const float length = delta.Magnitude();
        if (length < Epsilon || near.Misses(ToBt(pos), ToBt(delta))) {
            return 1.0f;
        }
        ++castCount;
        const btTransform from(btQuaternion::getIdentity(), ToBt(pos));
        const btTransform to(btQuaternion::getIdentity(), ToBt(pos + delta));
        Blocking hit(self, layer, from.getOrigin(), to.getOrigin(), leaving);
        physics.World().convexSweepTest(shape, from, to, hit, 0.0f);
        if (!hit.hasHit()) {
            return 1.0f;
        }
        normal = FromBt(hit.m_hitNormalWorld.normalized());
        contact = FromBt(hit.m_hitPointWorld);
        touched = hit.m_hitCollisionObject;
        // Stop skinWidth short of the surface.
        return std::max(0.0f, (hit.m_closestHitFraction * length - skinWidth_) / length);
    };

    // 1. Up.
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
    bool steppedOff = false;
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
        if (!steppedOff && Vector3::Dot(remaining.Normalized(), side) > -SideTouch) {
            // A touch across the way cannot stop the capsule, yet the cast stops at it again and
            // again (the end of a wall met flush by the one slid along, closer than the skin):
            // step off by the skin and go on.
            steppedOff = true;
            const Vector3 off = side * skinWidth_;
            Vector3 unused;
            pos += off * sweep(off, unused, true);
            continue;
        }
        remaining = remaining - side * Vector3::Dot(remaining, side);
        remaining.y = 0;
    }
    // 3. Down. On a flat box top the rest height is exact (the cast stops within its tolerance), so
    // a settle there needs no cast to be answered the same.
    Vector3 landing;  // the normal settled on
    const auto settle = [&](float lifted, float extra) {
        const float down = lifted + fall + extra;
        if (down <= 0) {
            return false;
        }
        const auto restOn = [&](btScalar rest, btScalar top) {
            landing = Vector3(0, 1, 0);
            contact = Vector3(pos.x, top, pos.z);
            pos.y = rest;
            return true;
        };
        btScalar rest = 0;
        btScalar top = 0;
        if (near.Lands(ToBt(pos), down, skinWidth_, rest, top)) {
            return restOn(rest, top);
        }
        Vector3& n = landing;
        touched = nullptr;
        const float f = sweep({0, -down, 0}, n);
        if (f < 1.0f) {
            const NearShape ground = Describe(*touched);
            if (RestsOnTop(ground, ToBt(pos), extent, skinWidth_, rest)) {
                return restOn(rest, ground.hi.y());
            }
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
        ++castCount;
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
    const Vector3 end = pos - offset;
    const int flagsBefore = flags_;
    t->SetPosition(end);
    SyncTransform();
    flags_ = flags;
    velocity_ = dt > 0 ? (t->Position() - start) * (1.0f / dt) : Vector3::Zero();
    if (canRepeat && flags == flagsBefore && SameBits(end, start)) {
        // Kept with the boxes on the columns the move read (the grid's cells are whole columns,
        // so the ground rays below the gathered box are in them too).
        StillMove& s = still_;
        s.blockers.clear();
        const btVector3 slack(ColumnSlack, 0, ColumnSlack);
        static std::vector<const Collider*> around;  // kept for its buffer
        around.clear();
        if (physics.Around(gatheredLo - slack, gatheredHi + slack, around)) {
            for (const Collider* c : around) {
                s.blockers.emplace_back(c, blocks(*c));
            }
            s.valid = true;
            s.start = start;
            s.scale = scale;
            s.center = center();
            s.motion = motion;
            s.flags = flags;
            s.layer = layer;
            const float shape[5] = {radius_, height_, skinWidth_, slopeLimit_, stepOffset_};
            std::memcpy(s.shape, shape, sizeof shape);
            s.lo = FromBt(gatheredLo - slack);
            s.hi = FromBt(gatheredHi + slack);
            s.stamp = physics.boxChanges;
        }
    }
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

void CharacterController::Teleport(const Vector3& position) {
    Transform* t = GetTransform();
    still_.valid = false;
    fallSpeed_ = 0;
    velocity_ = Vector3::Zero();
    flags_ = CollisionNone;
    t->SetPosition(position);
    if (!IsLive()) {
        return;
    }
    // A sweep starting inside a surface misses it: start above whatever the placement cut into.
    const float rise = std::max(height_, 2 * radius_);
    t->SetPosition(position + Vector3(0, rise, 0));
    SyncTransform();
    landingRoot = t->Root();
    Move({0, -(rise + stepOffset_), 0});
    landingRoot = nullptr;
    if (!isGrounded()) {
        t->SetPosition(position);
        SyncTransform();
        flags_ = CollisionNone;
    }
    velocity_ = Vector3::Zero();
}

}  // namespace platform
