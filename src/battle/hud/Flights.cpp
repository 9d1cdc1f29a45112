/*
 * Moves objects step by step from the battle world towards the HUD or the hero and runs a callback
 * at the end. World points pass through the main camera to screen space and from there into the
 * HUD's space. Coins and boxes share one small jump simulation: Init fills its state, FixedUpdate
 * advances it, and a coroutine started by Init times the callback. The coin's coroutine also ends
 * the simulation before its flight, since both write the same position.
 */
#include "battle/hud/Flights.h"

#include <algorithm>
#include <cmath>

#include "framework/FlintExtensions.h"
#include "battle/flow/GameManager.h"
#include "platform/base/Mathf.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Random.h"
#include "platform/base/SystemRandom.h"
#include "platform/base/Ray.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiLabel.h"
#include "ui/widgets/HudPlane.h"

namespace Orvex::Data {
namespace {

// Longest flight into the target, in seconds. At a FlySpeed of 18 it takes over from 10.8 units
// on.
constexpr float PickupFlightCap = 0.6f;
constexpr float FirstWait = 0.1f;
constexpr float SlowBounce = 0.1f;

// Without a main camera the world point is handed back unchanged and then used as if it were a
// screen point.
platform::Vector3 ScreenOf(const platform::Vector3& world) {
    platform::Camera* camera = platform::Camera::main();
    return camera != nullptr ? camera->WorldToScreenPoint(world) : world;
}

}  // namespace

// ---- MoveFromWorldToUI ----

void MoveFromWorldToUI::FlyBezier(float minDuration, float maxDuration, float minLocalRotation,
                                  float maxLocalRotation, const platform::Vector3& centerPosWorld,
                                  const platform::Vector3& targetPosOfUI, Reached onTargetReached) {
    platform::Transform* t = cachedTransform();
    t->SetLocalScale(platform::Vector3::One());
    t->SetLocalRotation(platform::Quaternion::Euler(
        0, 0, platform::Random::Range(minLocalRotation, maxLocalRotation)));
    _duration = platform::Random::Range(minDuration, maxDuration);
    // The mover's own depth is read before it is moved, so that the start point stays on its
    // layer; the curve then runs towards z = 0.
    const float depth = t->Position().z;
    _p0 = t->Position();
    if (const platform::ui::UiCamera* ui = platform::ui::UiCamera::Main()) {
        const platform::Vector3 s = ScreenOf(centerPosWorld);
        _p0 = UI::HudPlane::FromScreen(*ui, platform::Vector2{s.x, s.y}, depth);
        _p0.z = depth;
    }
    t->SetPosition(_p0);
    const platform::Vector2 r = platform::Random::InsideUnitCircle();
    // The bend lies within 0.6 of the start, shifted down by 0.4: x by -0.6 to 0.6, y by -1.0 to
    // 0.2. Most flights therefore dip before they head for the target.
    _p1 = _p0 + platform::Vector3{r.x * 0.6f, r.y * 0.6f - 0.4f, 0};
    // Must be stored before the coroutine starts, because a duration of 0 goes straight to Report.
    OnMoveFinish = std::move(onTargetReached);
    platform::RoutineRunner::Main().StartCoroutine(
        Bezier(this, _p0, _p1, platform::Vector3{targetPosOfUI.x, targetPosOfUI.y, 0}, _duration));
}

// Runs on the shared runner and not on the mover, so it holds the mover weakly and looks it up
// again after each frame. A mover destroyed on the way ends the flight without a report. The
// points come by value since the caller's references are gone by the second frame.
platform::Routine MoveFromWorldToUI::Bezier(platform::WeakRef<MoveFromWorldToUI> self,
                                            platform::Vector3 p0, platform::Vector3 p1,
                                            platform::Vector3 p2, float duration) {
    const float start = platform::Time::time();
    while (platform::Time::time() - start < duration) {
        MoveFromWorldToUI* mover = self.Get();
        if (mover == nullptr)
            co_return;
        const float u = (platform::Time::time() - start) / duration;
        // Quadratic Bezier weights, which add up to 1: at u = 0.5 they are 0.25, 0.5 and 0.25. A
        // zero duration never enters the loop, so u is never divided by 0.
        mover->cachedTransform()->SetPosition(p0 * ((1 - u) * (1 - u)) + p1 * (2 * u * (1 - u)) +
                                              p2 * (u * u));
        co_await platform::NextFrame{};
    }
    if (MoveFromWorldToUI* mover = self.Get())
        mover->Report();
}

void MoveFromWorldToUI::Report() {
    if (OnMoveFinish) {
        // The copy keeps the callable alive while it runs, even if it assigns a new OnMoveFinish
        // or destroys the mover.
        auto reached = OnMoveFinish;
        reached(this);
    }
}

void MoveFromWorldToUI::Fly(float minLocalScale, float maxLocalScale, float minDuration,
                            float maxDuration, float minLocalRotation, float maxLocalRotation,
                            const platform::Vector3&, const platform::Vector3& startPosOfWorld,
                            const platform::Vector3& targetPosOfUI,
                            platform::GameObject* RayCastObj, Reached onTargetReached) {
    platform::Transform* t = cachedTransform();
    t->SetLocalScale(platform::Vector3::One() *
                     platform::Random::Range(minLocalScale, maxLocalScale));
    t->SetLocalRotation(platform::Quaternion::Euler(
        0, 0, platform::Random::Range(minLocalRotation, maxLocalRotation)));
    _duration = platform::Random::Range(minDuration, maxDuration);
    platform::Vector3 from = startPosOfWorld;
    if (const platform::ui::UiCamera* ui = platform::ui::UiCamera::Main()) {
        const platform::Vector3 s = ScreenOf(startPosOfWorld);
        from = ui->ScreenToWorldPoint(platform::Vector2{s.x, s.y});
        const platform::Vector3 eye = ui->GetTransform()->Position();
        // The HUD point is only a direction here: a ray from the HUD camera's eye through it is
        // tested against the colliders, and the flight starts where it meets RayCastObj. Without
        // such a hit the projected point stays the start.
        for (const auto& hit : platform::Physics::RaycastAll(platform::Ray{eye, from - eye})) {
            if (hit.collider != nullptr && hit.collider->GetGameObject() == RayCastObj) {
                from = hit.point;
                break;
            }
        }
    }
    OnMoveFinish = std::move(onTargetReached);
    StartCoroutine(
        Straight(from, platform::Vector3{targetPosOfUI.x, targetPosOfUI.y, 0}, _duration));
}

// Started on the mover itself, so unlike Bezier it works on its own members without a weak
// reference. Equal steps in time give equal steps in distance.
platform::Routine MoveFromWorldToUI::Straight(platform::Vector3 from, platform::Vector3 to,
                                              float duration) {
    const float start = platform::Time::time();
    while (platform::Time::time() - start < duration) {
        const float k = (platform::Time::time() - start) / duration;
        cachedTransform()->SetPosition(from + (to - from) * k);
        co_await platform::NextFrame{};
    }
    Report();
}

// ---- FlyCoin ----

FlyCoin::FlyCoin(const FlyCoin& other)
    : Flint::FlintBehaviour(other),
      StartSpeed(other.StartSpeed),
      MinWaitTime(other.MinWaitTime),
      MaxWaitTime(other.MaxWaitTime),
      AddForce(other.AddForce),
      UpAngle(other.UpAngle),
      FlySpeed(other.FlySpeed),
      forceBackToTarget(other.forceBackToTarget),
      _colliderRadius(other._colliderRadius),
      _randomRotate(other._randomRotate) {}

float FlyCoin::Draw(float min, float max) {
    if (!Draws)
        return platform::Random::Range(min, max);
    return min + (max - min) * static_cast<float>(Draws->NextDouble());
}

void FlyCoin::StartJump(const platform::Vector3& startPos, const platform::Vector3& speed,
                        float groundHeight) {
    cachedTransform()->SetPosition(startPos);
    // The simulation tracks the centre, so the ground is raised by the radius: ground 0 and radius
    // 0.5 give a bounce at y = 0.5.
    _simGroundHeight = _colliderRadius + groundHeight;
    _startSimSpeed = speed;
    // Fixed time, because FixedUpdate measures its first step from here.
    _startSimTime = platform::Time::fixedTime();
    _startSim = true;
}

void FlyCoin::Init(const platform::Vector3& startPos, platform::GameObject* flyTarget,
                   Finished flyFinish, float groundHeight, bool useMaxWaitTime) {
    _useMaxWaitTime = useMaxWaitTime;
    _flyFinish = std::move(flyFinish);
    platform::Transform* target = flyTarget != nullptr ? flyTarget->GetTransform() : nullptr;
    // Unit vector from the target to the start point; zero without a target, which switches the
    // sideways push off.
    _backToTargetNormal = target != nullptr ? (startPos - target->Position()).Normalized()
                                            : platform::Vector3::Zero();
    cachedTransform()->SetRotation(
        platform::Quaternion::Euler(0, std::floor(Draw(0.0f, 180.0f)), 0));
    // A heading around the vertical, a tilt of at most UpAngle and a lift factor. With a tilt of 8
    // degrees, a lift of 0.7 and a StartSpeed of 20 the coin rises at about 13.9 and drifts at
    // about 2.8. With a seeded stream the order of the draws decides the look, so reordering them
    // changes replayed flights.
    const float a = Draw(0.0f, 2 * platform::Mathf::PI);
    const float b = Draw(0.0f, UpAngle * platform::Mathf::Deg2Rad);
    const float h = Draw(0.6f, 0.8f);
    const platform::Vector3 direction{std::sin(b) * std::cos(a), h * std::cos(b),
                                      std::sin(b) * std::sin(a)};
    StartJump(startPos, direction * StartSpeed, groundHeight);
    if (Draws) {
        do {
            // Draws a point in the cube and rejects it outside the unit sphere, to match
            // InsideUnitSphere. The braces fix the order x, y, z, which function arguments would
            // not.
            _randomRotation = {Draw(-1, 1), Draw(-1, 1), Draw(-1, 1)};
        } while (_randomRotation.SqrMagnitude() > 1);
    } else {
        _randomRotation = platform::Random::InsideUnitSphere();
    }
    StartCoroutine(WaitAndFly(target));
}

void FlyCoin::FixedUpdate() {
    if (!_startSim)
        return;
    const float now = platform::Time::fixedTime();
    const float dt = now - _startSimTime;
    platform::Transform* t = cachedTransform();
    // The position moves with the old speed first; gravity and push then count from the next step.
    t->SetPosition(t->Position() + _startSimSpeed * dt);
    // The push runs from the target towards the start point.
    _startSimSpeed = _startSimSpeed +
                     (platform::Vector3{0, -G, 0} + _backToTargetNormal * forceBackToTarget) * dt;
    _startSimTime = now;
    if (_simGroundHeight >= t->Position().y) {
        // The absolute value sends the coin upwards even if it is still below the ground and
        // already rising, where a change of sign would drive it down again. A fall at 10 returns
        // at 6; one at 0.15 returns at 0.09, which is below SlowBounce and becomes 0.
        _startSimSpeed.y = std::abs(_startSimSpeed.y * BounceReduce);
        if (_startSimSpeed.y < SlowBounce)
            _startSimSpeed.y = 0;
    }
    if (_randomRotate)
        t->Rotate(_randomRotation * 5.0f);
}

void FlyCoin::Finish() {
    if (_flyFinish) {
        auto finish = _flyFinish;
        finish(this);
    }
}

platform::Routine FlyCoin::WaitAndFly(platform::WeakRef<platform::Transform> target) {
    _waitTime = _useMaxWaitTime ? MaxWaitTime : Draw(MinWaitTime, MaxWaitTime);
    co_await platform::WaitForSeconds{FirstWait};
    if (_waitTime > FirstWait)
        co_await platform::WaitForSeconds{_waitTime - FirstWait};
    // Ends the simulation, or FixedUpdate would go on moving the coin against the flight below.
    _startSim = false;
    const float start = platform::Time::time();
    const platform::Vector3 from = cachedTransform()->Position();
    // The target may have gone during the wait; the callback still runs, so that the caller can
    // count the coin as done.
    if (!target) {
        Finish();
        co_return;
    }
    // 9 units at speed 18 take 0.5 s; 18 units would take 1 s and are cut to 0.6 s.
    _flightTime =
        std::min(platform::Vector3::Distance(from, target->Position()) / FlySpeed, PickupFlightCap);
    while (platform::Time::time() - start < _flightTime && target) {
        const float k = (platform::Time::time() - start) / _flightTime;
        // Read anew each frame to follow a moving target, and aimed 2 units above its origin.
        const platform::Vector3 to = target->Position() + platform::Vector3{0, 2, 0};
        cachedTransform()->SetPosition(from + (to - from) * k);
        co_await platform::NextFrame{};
    }
    Finish();
}

// ---- FlyBossBox, FlyBlessBox ----

void FlyBossBox::Init(const platform::Vector3& startPos, platform::GameObject*, Finished flyFinish,
                      float groundHeight, bool) {
    _flyFinish = std::move(flyFinish);
    cachedTransform()->SetPosition(startPos);
    if (HudLook::HasPlayerCamera()) {
        const platform::Vector3 camera = HudLook::WorldCamera()->GetTransform()->Position();
        // Looks at the camera from the box's own height, so the box turns without tilting.
        cachedTransform()->LookAt(platform::Vector3{camera.x, startPos.y, camera.z});
    }
    _backToTargetNormal = platform::Vector3::Zero();
    // Straight up at 12 to 16 units per second, with no push from a target.
    StartJump(startPos, platform::Vector3{0, platform::Random::Range(0.6f, 0.8f), 0} * 20.0f,
              groundHeight);
    // OpenBox is virtual, so a derived box changes its timing here without an Init of its own.
    StartCoroutine(OpenBox());
}

// Reports 2.5 s after Init, whether or not there is an animator to play the opening.
platform::Routine FlyBossBox::OpenBox() {
    co_await platform::WaitForSeconds{OpenAfter};
    if (platform::Animator* anim = _anim())
        anim->Play("open");
    co_await platform::WaitForSeconds{ReportAfterOpen};
    Finish();
}

platform::Routine FlyBlessBox::OpenBox() {
    co_await platform::WaitForSeconds{OpenAfter};
    Finish();
}

// ---- FlyPerGot ----

FlyPerGot::FlyPerGot(const FlyPerGot& other)
    : Flint::FlintBehaviour(other),
      _startScale(other._startScale),
      _targetScale(other._targetScale),
      _targetPos(other._targetPos),
      _flyTime(other._flyTime) {}

platform::ui::UiLabel* FlyPerGot::_flyText() const {
    return GetGameObject()->GetComponentInChildren<platform::ui::UiLabel>(true);
}

// The first call takes the current local position as home, so it has to come before the first
// flight.
void FlyPerGot::Reset() {
    platform::Transform* t = cachedTransform();
    if (_startPos == platform::Vector3::Zero())
        _startPos = t->LocalPosition();
    t->SetLocalPosition(_startPos);
    t->SetLocalScale(platform::Vector3::One() * _startScale);
}

void FlyPerGot::SetToTarget(const std::string& flyText) {
    if (platform::ui::UiLabel* label = _flyText())
        label->SetText(flyText);
}

void FlyPerGot::Fly(const std::string& flyText, std::function<void()> flyFinish) {
    const platform::Vector3 to =
        _targetPos ? _targetPos->Position() : cachedTransform()->Position();
    // The manager runs the flight; without one the callback runs at once, while scaling and text
    // go ahead either way.
    if (GameManager* manager = GameManager::Instance()) {
        manager->StartCoroutine(Flint::FlintExtensions::MoveFromOneToOther(
            GetGameObject(), cachedTransform()->Position(), to, _flyTime, std::move(flyFinish)));
    } else if (flyFinish) {
        flyFinish();
    }
    platform::ui::TweenScale::Begin(GetGameObject(), _flyTime,
                                    platform::Vector3::One() * _targetScale);
    SetToTarget(flyText);
}

}  // namespace Orvex::Data
