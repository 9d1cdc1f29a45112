// The physics queries and settings: rays (closest hit, all hits by distance, up to a buffer's size by
// distance), the collision matrix of named layers, gravity, whether queries hit triggers. Bullet's
// collision world is behind it. Each fixed step (the engine's fixed-step pass) syncs the colliders
// from their transforms, moves the rigid bodies and reports trigger enters and exits, so a battle
// outruns real time and replays alike. Main thread only.
#pragma once

#include <limits>
#include <span>
#include <vector>

#include "platform/base/Ray.h"
#include "platform/base/Vector3.h"
#include "platform/engine/RaycastHit.h"

namespace platform {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = Infinity, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hits, as many as fit, into the caller's buffer; returns how many.
    static int RaycastNonAlloc(
        const Ray& ray, std::span<RaycastHit> results, float maxDistance = Infinity,
        int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The collision matrix (symmetric); by default every pair collides except "OnlyGround" with the
    // actors' layers ("Player", "Monster", "Support", "OnlyGround"): it stands on ground and walls only;
    // "HeroTrigger" meets the hero's layers ("Player", "OnlyGround") alone.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);

    // Places every collider from its transform now.
    static void SyncTransforms();
    // One fixed step of `seconds`: sync, bodies, triggers (the fixed-step pass calls it).
    static void Simulate(float seconds);
};

}  // namespace platform
