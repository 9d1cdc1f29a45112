/*
 * Turns searched paths into the movement of an actor, frame by frame. SetTarget stores the goal
 * and starts a search, whose result reaches OnPathComplete and becomes the path that Update
 * follows. Update adjusts the speed, derives a velocity and a facing direction from the path,
 * turns the actor and hands the velocity to Move, which also detects arrival. While an input
 * velocity is set, Move applies only that, so arrival and the animation event wait. The stuck
 * check comes last in the frame.
 */
#include "battle/team/AutoMoveHero.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/CharacterController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RVOController.h"
#include "platform/engine/Seeker.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data {

namespace {

using platform::Vector3;

float Flat(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Facing away from the next waypoint the actor slows to a twentieth while it turns.
constexpr float MinMoveScale = 0.05f;

}  // namespace

// A mover made at run time starts at rest.
AutoMoveHero::AutoMoveHero() {
    canMove = false;
    speed = 0;
}

// MoveSpeed is built from the other mover's current value, so the copy has a property of its own.
// The path, arrival distance, events and ramp handle start at their defaults.
AutoMoveHero::AutoMoveHero(const AutoMoveHero& other)
    : platform::AIPath(other),
      sleepVelocity(other.sleepVelocity),
      MoveSpeed(other.MoveSpeed.Value()),
      OnlyCanTurn(other.OnlyCanTurn),
      EnableErrCheck(other.EnableErrCheck),
      _moveEnabled(other._moveEnabled) {
    canMove = false;
}

AutoMoveHero::~AutoMoveHero() = default;

void AutoMoveHero::Awake() {
    if (auto* smooth = GetComponent<platform::SimpleSmoothModifier>()) {
        smooth->uniformLength = true;
        smooth->maxSegmentLength = 1.25f;
        smooth->iterations = 8;
        smooth->strength = 0.5f;
    }
}

void AutoMoveHero::OnEnable() {
    platform::AIPath::OnEnable();
}

void AutoMoveHero::OnDisable() {
    platform::AIPath::OnDisable();
    if (auto* agent = GetComponent<platform::RVOController>())
        agent->Avoid(Vector3::Zero());
    speed = 0;
}

void AutoMoveHero::Step(float deltaTime) {
    canMove = false;
    platform::AIPath::InputVelocity = Vector3::Zero();
    platform::AIPath::Step(deltaTime);
}

// --- targets and searches ---------------------------------------------------------------------

void AutoMoveHero::SetTarget(platform::Transform* target, float minDis, const Vector3& offset) {
    if (target == nullptr) {
        _hasPath = false;
        _path = {};
        _waypoint = 0;
        return;
    }
    if (target == this->target())
        return;
    platform::AIPath::SetTarget(target);
    _minDisFromTarget = minDis;
    _pathOffset = offset;
    Flint::FlintLog::LogFormat("{0} set new target {1}", GetGameObject()->Name(),
                               target->GetGameObject()->Name());
    // The search comes last because OnPathComplete adds _pathOffset to the path that arrives.
    SearchPath();
}

platform::rx::Observable<platform::Transform*> AutoMoveHero::SetTargetAsObservable(
    platform::Transform* target, float minDis) {
    SetTarget(target, minDis, Vector3::Zero());
    // A wait that is still open is reused, so an earlier subscriber is completed by the next
    // arrival, with whatever target is set by then.
    if (!_onMoveCompletedSubject)
        _onMoveCompletedSubject.emplace();
    return *_onMoveCompletedSubject;
}

void AutoMoveHero::SearchPath() {
    try {
        platform::AIPath::SearchPath();
    } catch (...) {
        // A search that cannot start leaves the old path in use.
    }
}

void AutoMoveHero::SearchPathWithoutModifier() {
    auto* goal = target();
    if (goal == nullptr)
        return;
    Flint::FlintLog::Log("SearchPathWithoutModifier,target =" + goal->GetGameObject()->Name());
    // Smoothing stays off for the later periodic searches too, until RestoreModifiler turns it on
    // again.
    if (auto* smooth = GetComponent<platform::SimpleSmoothModifier>())
        smooth->SetEnabled(false);
    SearchPath();
}

void AutoMoveHero::RestoreModifiler() {
    if (auto* smooth = GetComponent<platform::SimpleSmoothModifier>())
        smooth->SetEnabled(true);
}

void AutoMoveHero::OnPathComplete(platform::NavPath& path) {
    if (!path.error && _pathOffset != Vector3::Zero()) {
        // Point 0 keeps its place so that the path still begins where the search did. The shift is
        // made before the base and _path receive the points, so both see the same path.
        for (std::size_t i = 1; i < path.vectorPath.size(); ++i)
            path.vectorPath[i] += _pathOffset;
    }
    platform::AIPath::OnPathComplete(path);
    if (!path.error) {
        _path = path;
        _hasPath = true;
        _waypoint = 0;
    }
    // Listeners are told of failed searches as well and have to look at path.error; in that case
    // _path still holds the previous path.
    OnSearchPathComplete.Invoke(target(), path);
}

// --- the frame --------------------------------------------------------------------------------

void AutoMoveHero::ActiveMove(bool active) {
    _moveEnabled = active;
    if (!active)
        speed = 0;
}

void AutoMoveHero::Update() {
    if (!_moveEnabled) {
        // Move runs even with path movement off, so that an input velocity still takes effect and
        // arrival is still noticed.
        Move(Vector3::Zero());
        return;
    }
    if (!OnlyCanTurn)
        SetMoveVelocity();
    // This has to come before RotateTowards because it also writes _targetDirection. For the same
    // reason it is called when the actor may only turn.
    Vector3 velocity = CalculateVelocity(GetTransform()->Position());
    RotateTowards(_targetDirection, platform::Time::deltaTime());
    velocity.y = 0;
    // Squares are compared to save a root. Facing away at speed 6 gives 6 * 0.05 = 0.3, which is
    // under the default 0.4, so the actor turns on the spot; at speed 12 it gives 0.6 and the
    // actor creeps forward while turning.
    if (velocity.SqrMagnitude() <= sleepVelocity * sleepVelocity || OnlyCanTurn)
        velocity = Vector3::Zero();
    Move(velocity);
    ErrCheck();
}

Vector3 AutoMoveHero::CalculateVelocity(const Vector3& feet) {
    _targetDirection = Vector3::Zero();
    if (!_hasPath || _path.vectorPath.empty())
        return Vector3::Zero();
    const auto& points = _path.vectorPath;
    // Skips the waypoints already reached, measured without height. The index stops at the last
    // point, so points[_waypoint] below stays valid.
    while (_waypoint + 1 < points.size() && Flat(feet, points[_waypoint]) < pickNextWaypointDist)
        ++_waypoint;
    const float remaining = Flat(feet, points.back());
    if (remaining <= endReachedDistance)
        return Vector3::Zero();
    Vector3 toward = points[_waypoint] - feet;
    toward.y = 0;
    _targetDirection = toward.Normalized();
    Vector3 forward = GetTransform()->Forward();
    forward.y = 0;
    forward = forward.Normalized();
    const float facing = std::max(Vector3::Dot(forward, _targetDirection), MinMoveScale);
    // Never past the end of the path within one frame.
    const float frame = std::max(platform::Time::deltaTime(), 1e-4f);
    // The actor moves along its current facing, not straight at the waypoint, and so walks a curve
    // while it turns. With speed 12, facing 1, 0.3 units left and a frame of 0.05 s, the cap is
    // 0.3 / 0.05 = 6. The lower bound on the frame time avoids a division by zero.
    return forward * std::min(speed * facing, remaining / frame);
}

void AutoMoveHero::Move(const Vector3& velocity) {
    auto* controller = _controller.Get(GetGameObject());
    if (_inputVelocity != Vector3::Zero()) {
        if (controller != nullptr) {
            if (controller->enabled())
                controller->SimpleMove(_inputVelocity);
        } else {
            MoveWithoutController(_inputVelocity, false);
        }
        return;
    }
    Vector3 step = velocity;
    if (auto* goal = target()) {
        const float reach = _minDisFromTarget * _minDisFromTarget;
        // An arrival distance of 2 is compared as 4 with the squared distance. Unlike the path
        // tests, this one includes the height difference.
        if ((GetTransform()->Position() - goal->Position()).SqrMagnitude() <= reach) {
            step = Vector3::Zero();
            Arrive();
        }
    }
    if (controller != nullptr) {
        if (controller->enabled() && GetGameObject()->ActiveInHierarchy())
            controller->SimpleMove(step);
    } else {
        MoveWithoutController(step, true);
    }
    OnLocomotionAnimation.Invoke(step);
}

void AutoMoveHero::MoveWithoutController(const Vector3& velocity, bool setDisabled) {
    Vector3 applied = velocity;
    if (auto* agent = _agent.Get(GetGameObject())) {
        // Only a path step of zero marks the agent as disabled; an input velocity passes
        // setDisabled as false and clears the mark.
        agent->moveDisabled = setDisabled && velocity == Vector3::Zero();
        applied = agent->Avoid(velocity);
    }
    if (applied == Vector3::Zero())
        return;
    auto* transform = GetTransform();
    transform->SetPosition(transform->Position() + applied * platform::Time::deltaTime());
}

void AutoMoveHero::Arrive() {
    try {
        OnMoveCompleted.Invoke();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("OnMoveCompleted: ") + e.what());
    }
    if (!_onMoveCompletedSubject)
        return;
    // The subject is taken out of the member before it emits, so a subscriber that calls
    // SetTargetAsObservable again gets a new subject instead of the one being completed.
    auto subject = std::move(*_onMoveCompletedSubject);
    _onMoveCompletedSubject.reset();
    try {
        subject.OnNext(target());
        subject.OnCompleted();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("OnMoveCompleted: ") + e.what());
    }
}

// --- speed ramp -------------------------------------------------------------------------------

void AutoMoveHero::SetMoveVelocity() {
    if (isError)
        return;
    const float wanted = MoveSpeed.Value();
    const bool below = speed < wanted - 0.5f;
    // Within half a unit of the wanted speed no ramp is needed: with 6 wanted, anything from 5.5
    // to 6.5 becomes 6.
    if (!below && speed <= wanted + 0.5f) {
        SpeedCor.reset();
        speed = wanted;
        return;
    }
    if (SpeedCor && (!below || speed != 0)) {
        speed = wanted;
        return;
    }
    speed += below ? 0.1f : -0.1f;
    // A ramp no longer recorded runs to its end; the next frames put the speed back at once.
    SpeedCor =
        StartCoroutine(Flint::FlintExtensions::LerpValue(speed, wanted, 1, [this, wanted](float v) {
            speed = v;
            if (v == wanted)
                SpeedCor.reset();
        }));
}

// --- stuck check ------------------------------------------------------------------------------

void AutoMoveHero::ErrCheck() {
    if (!EnableErrCheck)
        return;
    const float now = platform::Time::time();
    if (now - lastCheckTime <= 0.33f)
        return;
    CheckPosition();
    lastCheckTime = now;
}

void AutoMoveHero::CheckPosition() {
    auto* controller = _controller.Get(GetGameObject());
    if (controller == nullptr)
        return;
    const Vector3 position = GetTransform()->Position();
    // Less than half a unit since the last check, while on the ground, counts as no progress. The
    // second such check in a row reports it, and later ones repeat the report until the actor gets
    // further, leaves the ground or isError is set.
    if (Vector3::Distance(position, lastCheckPos) < 0.5f && controller->isGrounded()) {
        ++posErrCount;
        if (posErrCount >= 2 && !isError)
            OnErrCheckProc.Invoke(target());
    } else {
        posErrCount = 0;
    }
    lastCheckPos = position;
}

}  // namespace Orvex::Data
