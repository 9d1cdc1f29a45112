/*
 * Runs collision queries and trigger events on a Bullet collision world without Bullet's dynamics.
 * In a fixed step the bodies integrate themselves, the moved colliders are synced, and then the
 * trigger overlaps are found and told to listeners. Ray casts sync first if the frame or step has
 * changed, then gather and sort their hits. Beside Bullet's broadphase stand a grid of x-z cells
 * and, on each collider, a bit mask of the trigger volumes whose boxes meet its own; BoxChanged
 * updates both, and ReportTriggers starts from the masks. Enter and exit events are the difference
 * between two steps' sorted id pairs.
 */
#include "platform/engine/Physics.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EnginePasses.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ITriggerListener.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace platform {

namespace {

// The cast is unchecked: the user pointer of an object in this world has to be a Collider or null.
Collider* Of(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

// Pairs are considered only between live colliders whose layers collide.
struct LayerFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const Collider* ca = Of(static_cast<const btCollisionObject*>(a->m_clientObject));
        const Collider* cb = Of(static_cast<const btCollisionObject*>(b->m_clientObject));
        // A collider without a game object has no layer to look up, so its pairs are refused
        // before the matrix is asked.
        if (!ca || !cb || !ca->GetGameObject() || !cb->GetGameObject()) {
            return false;
        }
        return PhysicsWorld::Get().Collides(ca->GetGameObject()->Layer(),
                                            cb->GetGameObject()->Layer());
    }
};

bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && PhysicsWorld::Get().queriesHitTriggers);
}

bool Accepts(const Collider* c, int layerMask, bool triggers) {
    if (!c || !c->IsLive() || (c->isTrigger() && !triggers)) {
        return false;
    }
    const int layer = c->GetGameObject()->Layer();
    // The range is tested before the shift, which is undefined for a negative count or one of 32
    // and more. With mask 5 (bits 0 and 2), layer 2 gives 5 >> 2 = 1 and is accepted; layer 1
    // gives 2, whose lowest bit is 0, and is refused.
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u);
}

// Gathers the hits along the whole ray, one per collider, in whatever order Bullet reports them;
// Cast sorts them afterwards.
struct AllHits final : btCollisionWorld::RayResultCallback {
    AllHits(const btVector3& from, const btVector3& to, int mask, bool triggers)
        : from_(from), to_(to), mask_(mask), triggers_(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(Of(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask_,
                       triggers_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        const btCollisionObject* object = r.m_collisionObject;
        // Bullet says whether the normal is already in world space; if not, the object's rotation
        // turns it there.
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = Of(object);
        // The fraction runs from 0 at the start to 1 at the end of the ray: 0.25 of a 20 metre ray
        // is a hit at distance 5.
        hit.point = FromBt(from_.lerp(to_, r.m_hitFraction));
        hit.normal = FromBt(normal.normalized());
        hit.distance = static_cast<float>(r.m_hitFraction) * (to_ - from_).length();
        // One hit per collider: a mesh reports several triangles, keep its nearest.
        for (auto& h : hits) {
            if (h.collider == hit.collider) {
                if (hit.distance < h.distance) {
                    h = hit;
                }
                return m_closestHitFraction;
            }
        }
        hits.push_back(hit);
        // The closest fraction is handed back unchanged. Returning this hit's own fraction would
        // shorten the ray, and colliders behind it would be missed.
        return m_closestHitFraction;
    }
    std::vector<RaycastHit> hits;

private:
    btVector3 from_;
    btVector3 to_;
    int mask_;
    bool triggers_;
};

std::vector<RaycastHit> Cast(const Ray& ray, float maxDistance, int layerMask,
                             QueryTriggerInteraction q) {
    PhysicsWorld& physics = PhysicsWorld::Get();
    // Without this the ray would meet colliders where they stood at the last sync.
    physics.SyncIfStale();
    // An unbounded ray reaches far past any map.
    const float length = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    // A length of zero or less gives no hits, and Bullet is never asked about a ray without
    // extent.
    if (!(length > 0)) {
        return {};
    }
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.GetPoint(length));
    AllHits callback(from, to, layerMask, HitsTriggers(q));
    physics.World().rayTest(from, to, callback);
    // Nearest first; equal distances by collider age, so the order never depends on the broadphase.
    std::stable_sort(callback.hits.begin(), callback.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) {
                         if (a.distance != b.distance) {
                             return a.distance < b.distance;
                         }
                         return a.collider->InstanceId() < b.collider->InstanceId();
                     });
    // A member of a local is not moved by a plain return, so without the move the hits would be
    // copied.
    return std::move(callback.hits);
}

template <class Call>
void TellListeners(GameObject* object, Call call) {
    if (!object) {
        return;
    }
    // Count and component are fetched anew on each turn, since a callback may change what the
    // object holds.
    for (int i = 0; i < object->ComponentCount(); ++i) {
        // The cross-cast fails for most components: the second cast only for a listener.
        auto* listener = dynamic_cast<ITriggerListener*>(object->GetComponentAt(i));
        if (!listener) {
            continue;
        }
        auto* behaviour = dynamic_cast<Behaviour*>(object->GetComponentAt(i));
        // A listener that is no Behaviour, or one that is disabled, hears nothing.
        if (behaviour && behaviour->IsActiveAndEnabled()) {
            try {
                call(*listener);
            } catch (...) {
                // Caught per listener, so one that throws does not keep the event from the
                // listeners and pairs after it.
                EngineLog::Exception(std::current_exception(), "a trigger callback");
            }
        }
    }
}

// Whether one pair's narrow phase (Bullet's contact test) finds them touching or inside.
struct Touching final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // The test may report several points for a pair, and one is enough. A negative distance
        // means the shapes are inside each other, zero that they just touch.
        touching = touching || point.getDistance() <= 0;
        return 0;
    }
    bool touching = false;
};

// Overlap alone, without the penetration depth a contact needs: for two convex volumes their cores'
// distance against their margins (GJK, no EPA: a capsule deep inside a room's box ends at once);
// other shapes, or a GJK that does not settle, go through the full contact test.
bool Overlaps(btCollisionWorld& world, btCollisionObject* a, btCollisionObject* b) {
    const btCollisionShape* sa = a->getCollisionShape();
    const btCollisionShape* sb = b->getCollisionShape();
    if (sa->isConvex() && sb->isConvex()) {
        const auto* ca = static_cast<const btConvexShape*>(sa);
        const auto* cb = static_cast<const btConvexShape*>(sb);
        btGjkEpaSolver2::sResults result;
        // The line between the two centres is the direction GJK begins its search with.
        const btVector3 guess =
            b->getWorldTransform().getOrigin() - a->getWorldTransform().getOrigin();
        if (btGjkEpaSolver2::Distance(ca, a->getWorldTransform(), cb, b->getWorldTransform(), guess,
                                      result)) {
            // The distance is between the shapes without their margins. A Bullet sphere is a point
            // with its radius as margin, so radii 1 and 0.5 with centres 1.4 apart overlap, as 1.4
            // <= 1.5; at 1.6 apart they do not.
            return result.distance <= ca->getMargin() + cb->getMargin();
        }
        // Distance also returns false when the cores themselves meet, and only the status tells
        // that from a search that failed. Here the answer is already known, so the full contact
        // test is skipped.
        if (result.status == btGjkEpaSolver2::sResults::Penetrating) {
            return true;
        }
    }
    Touching touching;
    world.contactPairTest(a, b, touching);
    return touching.touching;
}

// The live colliders whose boxes meet one trigger volume's box and whose layers meet its layer.
struct Candidates final : btBroadphaseAabbCallback {
    Candidates(const Collider* trigger, std::vector<Collider*>& found)
        : found_(found), trigger_(trigger) {
        // The vector is scratch space shared by one trigger after another, so the finds of the
        // last one must go first.
        found_.clear();
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const Collider* other = Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (other && other != trigger_ && other->IsLive() && other->GetGameObject() &&
            PhysicsWorld::Get().Collides(trigger_->GetGameObject()->Layer(),
                                         other->GetGameObject()->Layer())) {
            found_.push_back(const_cast<Collider*>(other));
        }
        return true;
    }

private:
    std::vector<Collider*>& found_;
    const Collider* trigger_;
};

// Whether two broadphase boxes meet (as the broadphase's own test, faces touching included).
bool BoxesMeet(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
    return a->m_aabbMin.x() <= b->m_aabbMax.x() && a->m_aabbMax.x() >= b->m_aabbMin.x() &&
           a->m_aabbMin.y() <= b->m_aabbMax.y() && a->m_aabbMax.y() >= b->m_aabbMin.y() &&
           a->m_aabbMin.z() <= b->m_aabbMax.z() && a->m_aabbMax.z() >= b->m_aabbMin.z();
}

// Null while the collider has no box in the broadphase; BoxChanged and TakeTriggerSlot test for
// that.
const btBroadphaseProxy* ProxyOf(const Collider& c) {
    return static_cast<const btCollisionObject*>(c.NativeObject())->getBroadphaseHandle();
}

// Packs an ordered pair so that keys sort by the first id, then the second: (3, 7) gives
// 0x0000000300000007. Going through 32 unsigned bits keeps a negative id from spreading its sign
// over the other half. (a, b) and (b, a) differ, so two triggers that overlap have one entry each.
std::uint64_t PairKey(int a, int b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
           static_cast<std::uint32_t>(b);
}

void ReportTriggers(PhysicsWorld& physics) {
    btCollisionWorld& world = physics.World();
    // Only the trigger volumes are tested (against what overlaps their boxes), never solid pairs;
    // a pair where neither side moved keeps the answer of the step before.
    using OverlapTest = PhysicsWorld::OverlapTest;
    const auto byKey = [](const OverlapTest& a, const OverlapTest& b) { return a.key < b.key; };
    // These two refer to buffers kept in the world, so their memory is reused from step to step.
    std::vector<std::pair<int, int>>& now = physics.nextTriggerPairs;
    std::vector<OverlapTest>& tests = physics.nextOverlapTests;
    now.clear();
    tests.clear();
    // Each trigger's candidates: the colliders whose boxes meet its box. Whatever a trigger
    // overlaps lies in its box, so the pairs found are those a walk of the broadphase finds.
    for (auto& candidates : physics.slotCandidates) {
        candidates.clear();
    }
    physics.unslotted.clear();
    physics.colliders.ForEach([&](Collider& c) {
        // Each turn takes the lowest set bit as a slot number and then clears it: a mask of binary
        // 10100 puts the collider on the lists of slots 2 and 4.
        for (std::uint64_t near = PhysicsWorld::NearTriggers(c); near != 0; near &= near - 1) {
            physics.slotCandidates[static_cast<size_t>(std::countr_zero(near))].push_back(&c);
        }
        // Triggers that got no slot have no bit in the masks, so their candidates come from the
        // broadphase further down.
        if (c.isTrigger() && PhysicsWorld::TriggerSlot(c) < 0) {
            physics.unslotted.push_back(&c);
        }
    });
    const auto test = [&](Collider& c, const std::vector<Collider*>& candidates) {
        auto* object = static_cast<btCollisionObject*>(c.NativeObject());
        for (Collider* other : candidates) {
            // The masks speak of boxes only, so liveness and layers are tested here. Both may have
            // changed since the bit was set.
            if (!other->IsLive() || !other->GetGameObject() ||
                !physics.Collides(c.GetGameObject()->Layer(), other->GetGameObject()->Layer())) {
                continue;
            }
            auto* otherObject = static_cast<btCollisionObject*>(other->NativeObject());
            // Only the key matters in the probe, as the search compares nothing else.
            const OverlapTest probe{PairKey(c.InstanceId(), other->InstanceId()), 0, 0, false};
            const auto found = std::lower_bound(physics.overlapTests.begin(),
                                                physics.overlapTests.end(), probe, byKey);
            // Bullet raises an object's revision when its world transform is set. If both
            // revisions match the stored ones, the earlier answer still holds and the narrow phase
            // is skipped.
            const bool known = found != physics.overlapTests.end() && found->key == probe.key &&
                               found->triggerRevision == object->getUpdateRevisionInternal() &&
                               found->otherRevision == otherObject->getUpdateRevisionInternal();
            const bool overlaps = known ? found->overlaps : Overlaps(world, object, otherObject);
            // Reused answers are stored again as well, because this list replaces the old one
            // below. A pair left out would have to be tested afresh in the next step.
            tests.push_back({probe.key, object->getUpdateRevisionInternal(),
                             otherObject->getUpdateRevisionInternal(), overlaps});
            if (overlaps) {
                now.emplace_back(c.InstanceId(), other->InstanceId());
            }
        }
    };
    for (size_t slot = 0; slot < physics.triggerSlots.size(); ++slot) {
        Collider* c = physics.triggerSlots[slot];
        if (c && c->IsLive()) {
            test(*c, physics.slotCandidates[slot]);
        }
    }
    for (Collider* c : physics.unslotted) {
        if (!c->IsLive()) {
            continue;
        }
        auto* object = static_cast<btCollisionObject*>(c->NativeObject());
        btVector3 lo;
        btVector3 hi;
        // The box is worked out from the shape at its present transform, not read from the
        // broadphase.
        object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
        Candidates candidates(c, physics.candidates);
        world.getBroadphase()->aabbTest(lo, hi, candidates);
        test(*c, physics.candidates);
    }
    // Each pair is met once a step (a trigger's candidates are distinct): sorting is all the
    // order a set would give.
    std::sort(tests.begin(), tests.end(), byKey);
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    // The lists trade buffers: these tests become the ones the next step searches, and the old
    // ones its scratch space. The binary search relies on the sort above.
    std::swap(physics.overlapTests, tests);
    std::vector<std::pair<int, int>> entered;
    std::vector<std::pair<int, int>> exited;
    // Both inputs must be sorted. From (1,5), (1,6) before to (1,6), (2,5) now, (2,5) has entered
    // and (1,5) has exited, while (1,6) stays and causes no call.
    std::set_difference(now.begin(), now.end(), physics.triggerPairs.begin(),
                        physics.triggerPairs.end(), std::back_inserter(entered));
    std::set_difference(physics.triggerPairs.begin(), physics.triggerPairs.end(), now.begin(),
                        now.end(), std::back_inserter(exited));
    // The new pairs are in place before any callback runs, and the callbacks are driven by the two
    // local lists.
    std::swap(physics.triggerPairs, now);
    // Callbacks may destroy or disable colliders: every pair is looked up again by id before its call.
    const auto dispatch = [](const std::vector<std::pair<int, int>>& pairs, bool enter) {
        for (const auto& [triggerId, otherId] : pairs) {
            // The cast of a null pointer is null, so one test covers an id that finds nothing and
            // one that finds no collider. Such a pair is dropped without a call, an exit included.
            auto* trigger = dynamic_cast<Collider*>(EngineObject::FindById(triggerId));
            auto* other = dynamic_cast<Collider*>(EngineObject::FindById(otherId));
            if (!trigger || !other) {
                continue;
            }
            TellListeners(trigger->GetGameObject(), [&](ITriggerListener& l) {
                enter ? l.OnTriggerEnter(*other) : l.OnTriggerExit(*other);
            });
            // The listeners on the trigger's side may have destroyed either collider, so the
            // pointers from before those calls are not used again.
            trigger = dynamic_cast<Collider*>(EngineObject::FindById(triggerId));
            other = dynamic_cast<Collider*>(EngineObject::FindById(otherId));
            // When both colliders sit on one object, its listeners were already told by the first
            // call.
            if (trigger && other && other->GetGameObject() != trigger->GetGameObject()) {
                TellListeners(other->GetGameObject(), [&](ITriggerListener& l) {
                    enter ? l.OnTriggerEnter(*trigger) : l.OnTriggerExit(*trigger);
                });
            }
        }
    };
    // Exits go out before enters, so a listener that passes from one volume to another in one step
    // leaves the first before it enters the second.
    dispatch(exited, false);
    dispatch(entered, true);
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders leave it from their destructors, also during static tear-down.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    Rebuild();
    ResetMatrix();
    // The hook keeps a pointer to this world, which stays valid because the world is never
    // destroyed.
    Engine::Instance().AddResetHook([this] {
        // A fresh collision world, so a replay meets the same broadphase history.
        if (colliders.Count() == 0) {
            Rebuild();
        }
        // The pairs are forgotten without exit events, so an overlap that lasts through the reset
        // is reported as entered again.
        triggerPairs.clear();
        overlapTests.clear();
        queriesHitTriggers = true;
        gravity = btVector3(0, -9.81f, 0);
        fixedSteps = 0;
        // All bits set matches no frame and step near the start of a run, so the next query syncs.
        syncedStamp = ~0ull;
        ResetMatrix();
    });
    EnginePasses::Add(EnginePass::FixedStep, PassRank::Physics,
                      [] { Physics::Simulate(Time::fixedDeltaTime()); });
}

void PhysicsWorld::Rebuild() {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    // Bullet keeps plain pointers to the parts it is given, so the members must own them for as
    // long as the world uses them.
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // Every query reads the broadphase's trees, never its cache of overlapping pairs, which it would
    // otherwise update each time an object moves: the trees are built the same either way.
    broadphase_->m_deferedcollide = true;
    world_ = std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(),
                                                configuration_.get());
    filter_ = std::make_unique<LayerFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

namespace {

constexpr float GridCell = 2;   // metres a side
constexpr int WideCells = 256;  // a box over more cells than this is on the wide list

int CellOf(float at) {
    return static_cast<int>(std::floor(at / GridCell));
}

// Each index fills its own 32 bits, so negative cells get distinct keys too: -1 becomes 0xffffffff
// in its half.
std::uint64_t CellKey(int x, int z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(z);
}

// The cells a box covers, when it is small enough for the grid.
bool CellsOf(const btVector3& lo, const btVector3& hi, int& x0, int& z0, int& x1, int& z1) {
    const float reach = GridCell * 1e6f;
    // Keeps the cell numbers well inside an int. Written as a negated test, it also turns away a
    // box with NaN in one of these bounds.
    if (!(lo.x() > -reach && hi.x() < reach && lo.z() > -reach && hi.z() < reach)) {
        return false;
    }
    x0 = CellOf(lo.x());
    z0 = CellOf(lo.z());
    x1 = CellOf(hi.x());
    z1 = CellOf(hi.z());
    // Both end cells count, hence the + 1. Cells 0 to 15 on both axes are 256 and still fit; 17 by
    // 16 are 272 and go to the wide list.
    return (static_cast<long>(x1 - x0) + 1) * (static_cast<long>(z1 - z0) + 1) <= WideCells;
}

}  // namespace

void PhysicsWorld::Ungrid(Collider& c) {
    Collider::Native& n = *c.native_;
    if (!n.gridded) {
        return;
    }
    // Fills the gap with the last entry, so the list's order is not kept. The collider has to be
    // in the list, as the find is not checked; the gridded flag and the stored cells vouch for
    // that.
    const auto drop = [&c](std::vector<Collider*>& list) {
        const auto at = std::find(list.begin(), list.end(), &c);
        *at = list.back();
        list.pop_back();
    };
    const std::uint64_t stamp = ++boxChanges;
    if (n.wide) {
        drop(wideBoxes);
        wideChanged = stamp;
    } else {
        // Walks the cells stored at the last listing, not those of the present box, which may have
        // moved on already.
        for (int x = n.cellX0; x <= n.cellX1; ++x) {
            for (int z = n.cellZ0; z <= n.cellZ1; ++z) {
                Cell& cell = cells[CellKey(x, z)];
                drop(cell.members);
                // An emptied cell stays in the map, since its stamp is how UnchangedAround learns
                // that something left.
                cell.changed = stamp;
            }
        }
    }
    n.gridded = false;
}

bool PhysicsWorld::Around(const btVector3& lo, const btVector3& hi,
                          std::vector<const Collider*>& out) const {
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    // False means the box is too large or too far out for the grid; `out` is then untouched.
    if (!CellsOf(lo, hi, x0, z0, x1, z1)) {
        return false;
    }
    // Appends without clearing `out`. Wide boxes are added whatever their place, and a collider
    // over several cells comes once for each, so a caller has to expect repeats and boxes that do
    // not meet its own.
    out.insert(out.end(), wideBoxes.begin(), wideBoxes.end());
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) {
            const auto cell = cells.find(CellKey(x, z));
            if (cell != cells.end()) {
                out.insert(out.end(), cell->second.members.begin(), cell->second.members.end());
            }
        }
    }
    return true;
}

bool PhysicsWorld::UnchangedAround(const btVector3& lo, const btVector3& hi,
                                   std::uint64_t stamp) const {
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    // False can also mean that the grid cannot tell: the box does not fit it, or some wide box
    // changed, wherever that box lies.
    if (!CellsOf(lo, hi, x0, z0, x1, z1) || wideChanged > stamp) {
        return false;
    }
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) {
            const auto cell = cells.find(CellKey(x, z));
            // Only a later change counts. Against stamp 40, a cell changed at 41 is news, and one
            // changed at 40 is not.
            if (cell != cells.end() && cell->second.changed > stamp) {
                return false;
            }
        }
    }
    return true;
}

void PhysicsWorld::GatherBoxes(const btVector3& lo, const btVector3& hi,
                               btBroadphaseAabbCallback& callback) {
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    if (!CellsOf(lo, hi, x0, z0, x1, z1)) {
        // A box too large for the grid is answered by the broadphase's own trees.
        broadphase_->aabbTest(lo, hi, callback);
        return;
    }
    // A fresh number for each call marks the colliders already met, so one lying over four cells
    // reaches the callback once and no set is needed.
    const std::uint64_t stamp = ++gathers;
    const auto meet = [&](Collider* c) {
        Collider::Native& n = *c->native_;
        if (n.gathered == stamp) {
            return;
        }
        n.gathered = stamp;
        const btBroadphaseProxy* box = n.object->getBroadphaseHandle();
        // Sharing a cell is only a rough match, and cells say nothing of height, so the real boxes
        // are compared on all three axes.
        if (box->m_aabbMin.x() <= hi.x() && box->m_aabbMax.x() >= lo.x() &&
            box->m_aabbMin.y() <= hi.y() && box->m_aabbMax.y() >= lo.y() &&
            box->m_aabbMin.z() <= hi.z() && box->m_aabbMax.z() >= lo.z()) {
            // The callback's return value is not read, so it cannot end the search early.
            callback.process(box);
        }
    };
    for (Collider* c : wideBoxes) {
        meet(c);
    }
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) {
            const auto cell = cells.find(CellKey(x, z));
            if (cell != cells.end()) {
                for (Collider* c : cell->second.members) {
                    meet(c);
                }
            }
        }
    }
}

// Brings the grid and the trigger masks in line with the collider's box. The box is read from the
// broadphase, so it must have been set there first.
void PhysicsWorld::BoxChanged(Collider& c) {
    Collider::Native& n = *c.native_;
    const btBroadphaseProxy* box = ProxyOf(c);
    {
        int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
        const bool small = CellsOf(box->m_aabbMin, box->m_aabbMax, x0, z0, x1, z1);
        // `wide` and `small` are opposites, so equal values mean the collider has to change lists.
        // It is listed anew only then, when it was not listed yet, or when its cells differ.
        if (!n.gridded || n.wide == small || x0 != n.cellX0 || z0 != n.cellZ0 || x1 != n.cellX1 ||
            z1 != n.cellZ1) {
            // Must come before the new cells are stored, because it finds the old entries by the
            // old ones.
            Ungrid(c);
            n.gridded = true;
            n.wide = !small;
            if (small) {
                n.cellX0 = x0;
                n.cellZ0 = z0;
                n.cellX1 = x1;
                n.cellZ1 = z1;
                const std::uint64_t stamp = ++boxChanges;
                for (int x = x0; x <= x1; ++x) {
                    for (int z = z0; z <= z1; ++z) {
                        Cell& cell = cells[CellKey(x, z)];
                        cell.members.push_back(&c);
                        cell.changed = stamp;
                    }
                }
            } else {
                wideBoxes.push_back(&c);
                wideChanged = ++boxChanges;
            }
        } else if (n.wide) {
            wideChanged = ++boxChanges;  // moved within the cells it covers
        } else {
            // The cells still list it correctly, but its box moved inside them, so they are
            // stamped for UnchangedAround.
            const std::uint64_t stamp = ++boxChanges;
            for (int x = x0; x <= x1; ++x) {
                for (int z = z0; z <= z1; ++z) {
                    cells[CellKey(x, z)].changed = stamp;
                }
            }
        }
    }
    // The collider's own mask is built afresh from all slots. It never holds the collider's own
    // slot, so a trigger is not tested against itself.
    std::uint64_t near = 0;
    for (size_t slot = 0; slot < triggerSlots.size(); ++slot) {
        const Collider* trigger = triggerSlots[slot];
        if (trigger && trigger != &c) {
            const btBroadphaseProxy* other = ProxyOf(*trigger);
            if (other && BoxesMeet(box, other)) {
                near |= std::uint64_t{1} << slot;
            }
        }
    }
    n.nearTriggers = near;
    if (n.triggerSlot < 0) {
        return;
    }
    // A slotted trigger has moved against the others as well, so its bit is set or cleared in
    // their masks: slot 3 is the bit of value 8. Without this, a collider standing still would
    // miss a volume that moves onto it.
    const std::uint64_t bit = std::uint64_t{1} << n.triggerSlot;
    colliders.ForEach([&](Collider& other) {
        const btBroadphaseProxy* otherBox = ProxyOf(other);
        std::uint64_t& bits = other.native_->nearTriggers;
        bits =
            (&other != &c && otherBox && BoxesMeet(box, otherBox)) ? (bits | bit) : (bits & ~bit);
    });
}

void PhysicsWorld::TakeTriggerSlot(Collider& c) {
    Collider::Native& n = *c.native_;
    if (n.triggerSlot >= 0) {
        return;
    }
    // A freed slot is taken before a new one is added, which keeps the numbers low. Each is a bit
    // position in a 64-bit mask, so they must stay below 64.
    const auto free = std::find(triggerSlots.begin(), triggerSlots.end(), nullptr);
    if (free != triggerSlots.end()) {
        n.triggerSlot = static_cast<int>(free - triggerSlots.begin());
        *free = &c;
    } else if (triggerSlots.size() < static_cast<size_t>(TriggerSlots)) {
        n.triggerSlot = static_cast<int>(triggerSlots.size());
        triggerSlots.push_back(&c);
        // ReportTriggers indexes both lists by slot, so they have to grow together.
        slotCandidates.resize(triggerSlots.size());
    } else {
        return;  // found through the broadphase
    }
    // Placed already: the colliders its box meets now. Else its first placement finds them.
    if (ProxyOf(c)) {
        BoxChanged(c);
    }
}

void PhysicsWorld::FreeTriggerSlot(Collider& c) {
    Collider::Native& n = *c.native_;
    if (n.triggerSlot < 0) {
        return;
    }
    const std::uint64_t bit = std::uint64_t{1} << n.triggerSlot;
    // The bit goes from all masks before the slot is free; otherwise the next trigger to take it
    // would inherit this one's neighbours.
    colliders.ForEach([&](Collider& other) { other.native_->nearTriggers &= ~bit; });
    // Emptied rather than erased, as erasing would renumber the slots behind it and the masks
    // would point at the wrong triggers.
    triggerSlots[static_cast<size_t>(n.triggerSlot)] = nullptr;
    n.triggerSlot = -1;
}

void PhysicsWorld::SetCollides(int layerA, int layerB, bool collide) {
    // A layer outside 0 to 31 is ignored without an error, as it has no row or bit in the matrix.
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
        return;
    }
    // Used on both rows to keep the matrix symmetric: switching off layers 3 and 5 clears bit 5 of
    // row 3 and bit 3 of row 5.
    const auto set = [collide](std::uint32_t& row, int bit) {
        row = collide ? (row | (1u << bit)) : (row & ~(1u << bit));
    };
    set(matrix_[static_cast<size_t>(layerA)], layerB);
    set(matrix_[static_cast<size_t>(layerB)], layerA);
}

void PhysicsWorld::ResetMatrix() {
    // Everything collides at first, and the exceptions below are taken out.
    matrix_.fill(0xffffffffu);
    const int onlyGround = LayerMask::NameToLayer("OnlyGround");
    for (const char* actor : {"Player", "Monster", "Support", "OnlyGround"}) {
        SetCollides(onlyGround, LayerMask::NameToLayer(actor), false);
    }
    // The hero and its supporters walk through each other: a team that blocks itself stalls.
    SetCollides(LayerMask::NameToLayer("Player"), LayerMask::NameToLayer("Support"), false);
    // A volume only the hero sets off (a room's entry) meets the hero's layers alone, walking or
    // dashing, so the crowd in a room never reaches its overlap tests.
    const int heroTrigger = LayerMask::NameToLayer("HeroTrigger");
    // Switches the layer off against all others, so the pairs it does meet have to be switched on
    // after this loop.
    for (int layer = 0; layer < LayerMask::Count; ++layer) {
        SetCollides(heroTrigger, layer, false);
    }
    SetCollides(heroTrigger, LayerMask::NameToLayer("Player"), true);
    SetCollides(heroTrigger, onlyGround, true);
}

void PhysicsWorld::SyncIfStale(bool force) {
    // The frame is in the high half and the fixed step in the low half, so either one moving on
    // makes the stamp differ. Further queries in the same frame and step skip the sync, and do not
    // see a transform moved in between unless the sync is forced.
    const std::uint64_t stamp =
        (static_cast<std::uint64_t>(Time::frameCount()) << 32) | (fixedSteps & 0xffffffffu);
    if (!force && stamp == syncedStamp) {
        return;
    }
    syncedStamp = stamp;
    // Most colliders stand still; the moved ones are synced in the order a walk over all of them
    // meets them (one already synced since it moved keeps its place).
    if (moved.size() > 1) {
        std::sort(moved.begin(), moved.end(), [](const Collider* a, const Collider* b) {
            return a->native_->order < b->native_->order;
        });
    }
    // A sync moves nothing else: the list is not added to while it is walked. One that could not
    // be placed (no object yet) is tried again at the next sync.
    size_t kept = 0;
    for (Collider* c : moved) {
        Collider::Native& n = *c->native_;
        // Being listed does not prove a change: a placed collider is synced only if its
        // transform's revision or its centre differs from what was last placed. An unplaced one is
        // decided by the first test, before its transform is read.
        if (!n.placed || n.placedRevision != n.transform->PlacementRevision() ||
            std::memcmp(&n.placedCenter, &c->center_, sizeof(Vector3)) != 0) {
            c->SyncTransform();
        }
        // Clearing the flag belongs with leaving the list, and one that stays keeps it.
        if (n.placed) {
            n.listed = false;
        } else {
            // Packs the ones to retry at the front of the same list. `kept` never runs ahead of
            // the walk, so no entry is overwritten before it is read.
            moved[kept++] = c;
        }
    }
    moved.resize(kept);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    const auto hits = Cast(ray, maxDistance, layerMask, triggers);
    if (hits.empty()) {
        return false;
    }
    // The hits are sorted, so the first is the nearest. On a miss the caller's `hit` is left as it
    // was.
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return Cast(ray, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
    const auto hits = Cast(ray, maxDistance, layerMask, triggers);
    // What does not fit is dropped from the far end: five hits with room for three give the three
    // nearest and return 3.
    const size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The matrix stores which layers collide, so the flag is turned round here and in the getter
    // below.
    PhysicsWorld::Get().SetCollides(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !PhysicsWorld::Get().Collides(layer1, layer2);
}

bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Get().queriesHitTriggers = hit;
}

Vector3 Physics::gravity() {
    return FromBt(PhysicsWorld::Get().gravity);
}

void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Get().gravity = ToBt(gravity);
}

void Physics::SyncTransforms() {
    // Forced, so that moves made since this frame's last sync reach the world before the next
    // query.
    PhysicsWorld::Get().SyncIfStale(true);
}

// The order matters: the bodies move first, the sync then carries their new places into the
// collision world, and only then are the overlaps tested. Testing before the sync would report the
// positions of the step before.
void Physics::Simulate(float seconds) {
    PhysicsWorld& physics = PhysicsWorld::Get();
    physics.bodies.ForEach([seconds](Rigidbody& b) { b.Integrate(seconds); });
    physics.bodies2D.ForEach([seconds](Rigidbody2D& b) { b.Integrate(seconds); });
    // Counted before the sync, so the stamp stored there already belongs to this step and a ray
    // cast from a trigger callback does not sync again.
    ++physics.fixedSteps;
    physics.SyncIfStale(true);
    ReportTriggers(physics);
}

}  // namespace platform
