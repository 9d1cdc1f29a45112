// The path-following base: searches a path to its target through the object's Seeker (at once when
// asked, then every repathRate seconds while canSearch and the previous answer came), and each fixed
// step walks it: the next waypoint within pickNextWaypointDist is passed, the velocity points at the
// next one at `speed` (bent by an RVOController on the object), the object turns towards it at
// turningSpeed, and moves through its CharacterController when it has one. A non-zero InputVelocity
// replaces path following while it is set. Within endReachedDistance of the path's end it stops and
// calls OnTargetReached once per arrival.
#pragma once

#include <functional>

#include "platform/base/Vector3.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/CachedComponent.h"
#include "platform/engine/NavPath.h"
#include "platform/engine/WeakRef.h"

namespace platform {

class CharacterController;
class RVOController;
class Seeker;
class Transform;

class AIPath : public Behaviour {
public:
    AIPath() = default;
    AIPath(const AIPath& other);
    ~AIPath() override;
    PLATFORM_CLONABLE(AIPath)

    float repathRate = 0.5f;
    bool canSearch = true;
    bool canMove = true;
    float speed = 3;
    float turningSpeed = 5;
    float endReachedDistance = 0.2f;
    float pickNextWaypointDist = 0.5f;
    Vector3 InputVelocity;

    Transform* target() const { return target_.Get(); }
    void SetTarget(Transform* target) { target_ = target; }
    // Searches now (when a target is set).
    void SearchPath();
    bool canSearchAgain() const { return canSearchAgain_; }
    void SetCanSearchAgain(bool value) { canSearchAgain_ = value; }
    const NavPath& path() const { return path_; }
    bool hasPath() const { return hasPath_; }
    bool TargetReached() const { return targetReached_; }
    const Vector3& velocity() const { return velocity_; }
    const Vector3& targetDirection() const { return targetDirection_; }

    std::function<void()> OnTargetReached;

    // Called with each answer (errors included); the base keeps a path without error.
    virtual void OnPathComplete(NavPath& path);
    // One fixed step of following (the agents' point calls it).
    virtual void Step(float deltaTime);
    // Applies a velocity for the step (through the controller when there is one).
    virtual void Move(const Vector3& velocity, float deltaTime);
    void RotateTowards(const Vector3& direction, float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

    Seeker* seeker();
    CharacterController* controller();
    RVOController* rvoController();

private:
    WeakRef<Transform> target_;
    NavPath path_;
    bool hasPath_ = false;
    size_t waypoint_ = 0;
    bool canSearchAgain_ = true;
    bool targetReached_ = false;
    float lastRepath_ = -1e9f;
    float clock_ = 0;
    Vector3 velocity_;
    Vector3 targetDirection_;
    // Read every step: looked up once, not by a scan of the object's components each time.
    CachedComponent<Seeker> seeker_;
    CachedComponent<CharacterController> controller_;
    CachedComponent<RVOController> rvoController_;
};

}  // namespace platform
