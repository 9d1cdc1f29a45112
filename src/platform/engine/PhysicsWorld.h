// Internal to the engine's sources: Bullet's collision world and the state behind Physics, Collider
// and the bodies. Never included by a header.
#pragma once

#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/engine/Collider.h"
#include "platform/engine/ComponentList.h"

namespace platform {

class Rigidbody;
class Rigidbody2D;

struct Collider::Native {
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> triangles;
    bool inWorld = false;
    // The placement is a function of the transform's world values and the centre alone: while the
    // transform's placement revision and the centre are unchanged, a sync leaves the object (and
    // the broadphase) as it is.
    // The collider's transform, kept at its first sync: a component never changes object.
    const Transform* transform = nullptr;
    bool placed = false;  // false: not placed since the shape was built
    std::uint32_t placedRevision = 0;
    Vector3 placedCenter;
    // Its place in the colliders' joining order, and whether it waits in the list of moved ones.
    std::uint64_t order = 0;
    bool listed = false;
    // The trigger slots whose broadphase box its own meets (kept at every move of either), and its
    // slot when it is a trigger (-1: none, or every slot taken: found through the broadphase).
    std::uint64_t nearTriggers = 0;
    int triggerSlot = -1;
    // Its broadphase box's cells on the ground grid (or on the wide list), and the latest gather
    // that met it.
    bool gridded = false;
    bool wide = false;
    int cellX0 = 0, cellZ0 = 0, cellX1 = -1, cellZ1 = -1;
    std::uint64_t gathered = 0;
};

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    btCollisionWorld& World() { return *world_; }
    bool Collides(int layerA, int layerB) const {
        return (matrix_[static_cast<size_t>(layerA & 31)] >> (layerB & 31)) & 1u;
    }
    void SetCollides(int layerA, int layerB, bool collide);
    void ResetMatrix();

    // Syncs every collider once per frame or fixed step (or always when forced).
    void SyncIfStale(bool force = false);

    ComponentList<Collider> colliders;
    // The colliders whose transform or centre changed since their last sync (each once): a sync
    // visits these alone, in the joining order, so the broadphase is updated as by a full walk.
    std::vector<Collider*> moved;
    std::uint64_t joined = 0;  // colliders that joined so far
    // Trigger volumes by slot (null: free). A trigger's candidates are the colliders whose boxes
    // meet its box, a superset of those it overlaps, gathered without a walk of the broadphase.
    static constexpr int TriggerSlots = 64;
    std::vector<Collider*> triggerSlots;
    std::vector<std::vector<Collider*>> slotCandidates;
    std::vector<Collider*> unslotted;
    // A cell's colliders, and the stamp of its latest change: a box on it moved, joined or left.
    struct Cell {
        std::vector<Collider*> members;
        std::uint64_t changed = 0;
    };
    std::unordered_map<std::uint64_t, Cell> cells;
    std::vector<Collider*> wideBoxes;
    std::uint64_t wideChanged = 0;
    std::uint64_t boxChanges = 0;  // the latest stamp given to a change of the grid
    std::uint64_t gathers = 0;
    // A collider's broadphase box changed: its meetings with the triggers are found again (with
    // every collider, when it is a trigger itself).
    void BoxChanged(Collider& c);
    // The colliders whose broadphase boxes meet a small box, each once, in no set order: a superset
    // of those whose volumes reach into it, as a walk of the broadphase finds them, from the grid of
    // boxes on the ground plane (a box spanning many cells is on a list of its own).
    void GatherBoxes(const btVector3& lo, const btVector3& hi, btBroadphaseAabbCallback& callback);
    void Ungrid(Collider& c);
    // The colliders on the grid's cells under a box and on the wide list (one on several cells
    // once for each), in an order that holds while no box there changes; false, leaving `out` as
    // it is, when the box is too wide for the grid. With no box there changed after a stamp, every
    // query within the box's columns meets the same shapes in the same places.
    bool Around(const btVector3& lo, const btVector3& hi, std::vector<const Collider*>& out) const;
    bool UnchangedAround(const btVector3& lo, const btVector3& hi, std::uint64_t stamp) const;
    static std::uint64_t NearTriggers(const Collider& c) { return c.native_->nearTriggers; }
    static int TriggerSlot(const Collider& c) { return c.native_->triggerSlot; }
    void TakeTriggerSlot(Collider& c);
    void FreeTriggerSlot(Collider& c);
    ComponentList<Rigidbody> bodies;
    ComponentList<Rigidbody2D> bodies2D;
    // (trigger collider id, other collider id), in order.
    std::vector<std::pair<int, int>> triggerPairs;
    // Overlap tests of the latest step by (trigger id, other id): a pair whose two objects kept
    // their placement and shape since is not tested again.
    struct OverlapTest {
        std::uint64_t key;  // the pair's ids, the trigger's in the high half; in order
        int triggerRevision;
        int otherRevision;
        bool overlaps;
    };
    std::vector<OverlapTest> overlapTests;
    // A step's lists as they are built, kept for their buffers: a step allocates nothing.
    std::vector<std::pair<int, int>> nextTriggerPairs;
    std::vector<OverlapTest> nextOverlapTests;
    std::vector<Collider*> candidates;
    bool queriesHitTriggers = true;
    btVector3 gravity{0, -9.81f, 0};
    std::uint64_t syncedStamp = ~0ull;
    std::uint64_t fixedSteps = 0;

private:
    PhysicsWorld();
    void Rebuild();

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::array<std::uint32_t, 32> matrix_{};
};

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

}  // namespace platform
