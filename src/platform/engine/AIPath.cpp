/*
 * Moves an agent over the ground along a searched path, driven by the fixed-step list that
 * OnEnable joins and OnDisable leaves. Step keeps its own clock, asks SearchPath for a fresh route
 * when one is due, then turns the stored path into a velocity for RotateTowards and Move. The
 * answer comes back through a callback into OnPathComplete, which swaps the path and restarts the
 * waypoint index.
 */
#include "platform/engine/AIPath.h"

#include <cmath>

#include "platform/engine/CharacterController.h"
#include "platform/engine/EnginePasses.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RVOController.h"
#include "platform/engine/Seeker.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace platform {

namespace {

ComponentList<AIPath>& LiveAIPaths() {
    return TickedList<AIPath>(EnginePass::FixedStep, PassRank::Agents,
                              [](AIPath& a) { a.Step(Time::fixedDeltaTime()); });
}

float Flat(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// Only settings are copied: the copy has no target, path or OnTargetReached and starts its own
// clock.
AIPath::AIPath(const AIPath& other)
    : Behaviour(other),
      repathRate(other.repathRate),
      canSearch(other.canSearch),
      canMove(other.canMove),
      speed(other.speed),
      turningSpeed(other.turningSpeed),
      endReachedDistance(other.endReachedDistance),
      pickNextWaypointDist(other.pickNextWaypointDist) {}

AIPath::~AIPath() {
    LiveAIPaths().Remove(this);
}

void AIPath::OnEnable() {
    LiveAIPaths().Add(this);
}

void AIPath::OnDisable() {
    LiveAIPaths().Remove(this);
}

Seeker* AIPath::seeker() {
    return seeker_.Get(GetGameObject());
}

CharacterController* AIPath::controller() {
    return controller_.Get(GetGameObject());
}

RVOController* AIPath::rvoController() {
    return rvoController_.Get(GetGameObject());
}

void AIPath::SearchPath() {
    Transform* goal = target_.Get();
    Seeker* s = seeker();
    if (!goal || !s) {
        return;
    }
    // Both fields change before the request, so an answer delivered inside StartPath is not
    // overwritten afterwards.
    lastRepath_ = clock_;
    canSearchAgain_ = false;
    // The answer may outlive the agent, so the callback holds a weak reference and does nothing
    // once it is gone.
    WeakRef<AIPath> self(this);
    s->StartPath(GetTransform()->Position(), goal->Position(), [self](NavPath& p) {
        if (AIPath* a = self.Get()) {
            a->canSearchAgain_ = true;
            a->OnPathComplete(p);
        }
    });
}

void AIPath::OnPathComplete(NavPath& path) {
    if (path.error) {
        return;
    }
    // A failed search returned above, so the agent goes on along its earlier path.
    path_ = path;
    hasPath_ = true;
    waypoint_ = 0;
    targetReached_ = false;
}

void AIPath::RotateTowards(const Vector3& direction, float deltaTime) {
    Vector3 flat(direction.x, 0, direction.z);
    // A direction with almost no horizontal part gives no heading, so the rotation is kept.
    if (flat.SqrMagnitude() < 1e-8f) {
        return;
    }
    Transform* t = GetTransform();
    const Quaternion wanted = Quaternion::LookRotation(flat.Normalized());
    t->SetRotation(Quaternion::Slerp(t->Rotation(), wanted, turningSpeed * deltaTime));
}

void AIPath::Move(const Vector3& v, float deltaTime) {
    if (CharacterController* c = controller(); c && c->enabled()) {
        // Pressed down a little, so it follows the ground it walks over.
        c->Move(v * deltaTime + Vector3(0, -c->stepOffset() * 0.5f, 0));
    } else {
        Transform* t = GetTransform();
        t->SetPosition(t->Position() + v * deltaTime);
    }
}

void AIPath::Step(float deltaTime) {
    clock_ += deltaTime;
    // lastRepath_ starts at -1e9, so the first step with a target searches without waiting out
    // repathRate.
    if (canSearch && canSearchAgain_ && target_.Get() && clock_ - lastRepath_ >= repathRate) {
        SearchPath();
    }
    if (InputVelocity.SqrMagnitude() > 0) {
        velocity_ = InputVelocity;
        Move(InputVelocity, deltaTime);
        return;
    }
    velocity_ = Vector3::Zero();
    if (!canMove || !hasPath_ || path_.vectorPath.empty()) {
        return;
    }
    const Vector3 position = GetTransform()->Position();
    const auto& points = path_.vectorPath;
    // Several close waypoints can be passed in one step; the last is never passed, so waypoint_
    // stays a valid index.
    while (waypoint_ + 1 < points.size() &&
           Flat(position, points[waypoint_]) < pickNextWaypointDist) {
        ++waypoint_;
    }
    if (Flat(position, points.back()) <= endReachedDistance) {
        if (!targetReached_) {
            targetReached_ = true;
            if (OnTargetReached) {
                OnTargetReached();
            }
        }
        return;
    }
    Vector3 toward = points[waypoint_] - position;
    toward.y = 0;
    targetDirection_ = toward.Normalized();
    // Slow on the last stretch so the end is not overshot in one step.
    const float remaining = Flat(position, points.back());
    // With speed 20, 0.3 left and a 0.02 step, 0.3 / 0.02 caps the speed at 15. The 1e-4 floor
    // prevents division by zero.
    const float stepSpeed = std::min(speed, remaining / std::max(deltaTime, 1e-4f));
    Vector3 wanted = targetDirection_ * stepSpeed;
    if (RVOController* rvo = rvoController(); rvo && rvo->Enabled()) {
        wanted = rvo->Avoid(wanted);
    }
    velocity_ = wanted;
    RotateTowards(wanted, deltaTime);
    Move(wanted, deltaTime);
}

}  // namespace platform
