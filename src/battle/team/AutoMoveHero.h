// The mover of every fighter in battle, on the engine's path follower: an actor gives it a target
// node and an arrival distance; the base searches a path to it (at once and again every repath
// interval on its fixed steps, which are left to search only), and each frame, in Update, the mover
// ramps its speed towards MoveSpeed, turns the path into a ground velocity, drives the character
// controller (else the avoidance agent, else the transform), reports the velocity for the run
// animation, announces arrival and watches for an actor that is stuck. A non-zero InputVelocity
// (dashes, pulls, knock-backs) replaces path movement, even while moving is switched off.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/base/Event.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/engine/AIPath.h"
#include "platform/engine/CachedComponent.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/NavPath.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

namespace platform {
class CharacterController;
class RVOController;
}  // namespace platform

namespace Orvex::Data {

class AutoMoveHero final : public platform::AIPath {
public:
    static constexpr float PLAYER_MOVE_SPEED = 12;
    static constexpr float PLAYER_SPEEDUP_SPEED = 15;
    static constexpr float PLAYER_TRUNING_SPEED = 25;

    AutoMoveHero();
    AutoMoveHero(const AutoMoveHero& other);  // the settings, without callbacks or state
    ~AutoMoveHero() override;
    PLATFORM_CLONABLE(AutoMoveHero)

    // No target: the current path goes, the target stays (the periodic search finds it again). A
    // new target: kept with its arrival distance and path offset, logged, searched at once. The
    // same target again: nothing (distance and offset stay).
    void SetTarget(platform::Transform* target, float minDis, const platform::Vector3& offset);
    // SetTarget with no offset; the observable emits the target once on arrival and completes.
    platform::rx::Observable<platform::Transform*> SetTargetAsObservable(
        platform::Transform* target, float minDis);
    // Switches path movement; off also drops the current speed.
    void ActiveMove(bool active);
    void ResetAutoSearch() { SetCanSearchAgain(true); }
    // Searches again without path smoothing (a stuck actor's recovery); nothing without a target.
    void SearchPathWithoutModifier();
    void RestoreModifiler();
    // Searches now; a failure is swallowed and the old path kept.
    void SearchPath();

    const platform::Vector3& InputVelocity() const { return _inputVelocity; }
    void SetInputVelocity(const platform::Vector3& velocity) { _inputVelocity = velocity; }
    bool MoveEnabled() const { return _moveEnabled; }
    float CurrentSpeed() const { return speed; }
    bool CanSearchAgain() const { return canSearchAgain(); }
    // The last path found without error; null when there is none.
    const platform::NavPath* CompletePath() const { return _hasPath ? &_path : nullptr; }
    float MinDisFromTarget() const { return _minDisFromTarget; }
    const platform::Vector3& PathOffset() const { return _pathOffset; }

    static platform::Vector2 IgnoreYAxis(const platform::Vector3& v) { return {v.x, v.z}; }

    // One frame of movement by `velocity` (the per-frame step calls it).
    void Move(const platform::Vector3& velocity);

    void OnPathComplete(platform::NavPath& path) override;
    // The base's fixed step, left to search only: the mover moves once a frame in Update.
    void Step(float deltaTime) override;

    float sleepVelocity = 0.4f;  // below this ground speed a frame's velocity counts as zero
    platform::rx::ReactiveProperty<float> MoveSpeed{6};  // wanted speed
    bool OnlyCanTurn = false;                            // turn along the path, never move
    bool EnableErrCheck = false;                         // the stuck check runs
    bool isError = false;  // a recovery runs: no speed ramp, no stuck report
    platform::Event<platform::Vector3> OnLocomotionAnimation;
    platform::Event<platform::Transform*> OnErrCheckProc;
    platform::Event<platform::Transform*, const platform::NavPath&> OnSearchPathComplete;
    platform::Event<> OnMoveCompleted;
    float lastCheckTime = 0;                      // game time of the last stuck check
    platform::Vector3 lastCheckPos;               // own position then
    int posErrCount = 0;                          // checks in a row without progress
    std::optional<platform::Coroutine> SpeedCor;  // the speed ramp in progress

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetMoveVelocity();
    platform::Vector3 CalculateVelocity(const platform::Vector3& feet);
    void ErrCheck();
    void CheckPosition();
    // Moves the object by `velocity` through its avoidance agent, else straight.
    void MoveWithoutController(const platform::Vector3& velocity, bool setDisabled);
    void Arrive();

    platform::Vector3 _inputVelocity;
    bool _moveEnabled = true;
    float _minDisFromTarget = 0;
    platform::Vector3 _pathOffset;
    std::optional<platform::rx::Subject<platform::Transform*>> _onMoveCompletedSubject;
    platform::NavPath _path;
    bool _hasPath = false;
    std::size_t _waypoint = 0;
    platform::Vector3 _targetDirection;
    platform::CachedComponent<platform::CharacterController> _controller;
    platform::CachedComponent<platform::RVOController> _agent;
};

}  // namespace Orvex::Data
